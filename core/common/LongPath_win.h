// The path handed to the Windows file calls, so that paths longer than 260 characters work.
#pragma once

#include <string>
#include <string_view>

// The extended-length form of a path, made full first as the platform would (against the current
// folder, "/" to "\", "." and ".." resolved). A path that cannot be made full is returned as it
// is, so the call it is meant for fails with the platform's own error.
std::wstring LongPath(std::wstring_view path);
