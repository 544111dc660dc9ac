// Whether another process holds a file open in a way that forbids sharing.
#pragma once

#include <string_view>

// True only for the sharing violation (error 32); a missing file, a folder or any other error is
// false.
bool FileInUse(std::wstring_view path);
