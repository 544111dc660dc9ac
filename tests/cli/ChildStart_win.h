// The two pieces of starting a console program with its standard streams in files: its arguments
// quoted for the command line, and files a child process inherits.
#pragma once

#include "base/WinHandles.h"

#include <filesystem>
#include <string>

// One argument as the C runtime and CommandLineToArgvW split it again: quoted where it holds a
// blank, a tab or a quote, backslashes doubled only before a quote.
std::wstring QuotedArgument(const std::wstring& arg);

// A file opened for reading (existing) or writing (made anew), inheritable by a child process;
// throws when it cannot be opened.
UniqueFile InheritableFile(const std::filesystem::path& path, bool write);
