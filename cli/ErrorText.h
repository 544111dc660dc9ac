// The tool's words for each kind of error: the one place where an Error becomes the one-line
// reason zyrcli prints.
#pragma once

#include "core/common/Error.h"

#include <string>

// UTF-8, on one line.
std::string ErrorText(const Error& error);
