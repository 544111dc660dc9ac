// The program's DestroyFile: the file layer's, its reason dropped, as the program's callers leave a
// file that resists where it is without a message.
#include "parts/services/modDestroyFile.h"

#include "core/files/DestroyFile.h"

#include <filesystem>

std::int32_t DestroyFile(std::wstring_view path, const FileIdentity& expected) {
    return ::DestroyFile(std::filesystem::path(path), expected) ? 0 : -1;
}
