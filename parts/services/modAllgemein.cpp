// File queries on the wide-character file API, and the window helpers built on the form registry.
#include "parts/services/modAllgemein.h"

#include "base/FormRegistry.h"
#include "core/common/LongPath_win.h"

#include <limits>
#include <string>

namespace {

bool Attributes(std::wstring_view path, WIN32_FILE_ATTRIBUTE_DATA& data) {
    const std::wstring pathZ = LongPath(path);
    return ::GetFileAttributesExW(pathZ.c_str(), GetFileExInfoStandard, &data) != FALSE;
}

} // namespace

std::int32_t FileLength(std::wstring_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !Attributes(path, data)) {
        return -1;
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return 0;
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(size > kLargest ? kLargest : size);
}

bool FileExists(std::wstring_view path) {
    return FileLength(path) != -1;
}

bool FolderExists(std::wstring_view path) {
    const std::wstring pathZ = LongPath(path);
    const DWORD attributes = ::GetFileAttributesW(pathZ.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SetTopMost(HWND window, std::int16_t state, bool activate) {
    HWND insertAfter = HWND_TOP;
    if (state == -1) {
        insertAfter = HWND_TOPMOST;
    } else if (state == 0) {
        insertAfter = HWND_NOTOPMOST;
    }
    UINT flags = SWP_NOMOVE | SWP_NOSIZE;
    // A window still hidden (one being loaded) would take the keyboard from the window the user
    // types in, and keep it where no one sees it.
    if (!activate || !::IsWindowVisible(window)) {
        flags |= SWP_NOACTIVATE;
    }
    return ::SetWindowPos(window, insertAfter, 0, 0, 0, 0, flags) != FALSE;
}

void UnloadAllWindows() {
    Forms().UnloadAll();
}
