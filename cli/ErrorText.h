// The tool's words for each kind of error: the one place where an Error becomes the one-line
// reason zyrcli prints.
#pragma once

#include "core/common/Error.h"

#include <string>

// UTF-8, on one line.
std::string ErrorText(const Error& error);

// Why a source stayed although its output was verified (core/files/DestroyFile.h): the step that
// failed and the platform's reason, in the same words on every platform.
std::string DestroyFailureText(const Error& error);
