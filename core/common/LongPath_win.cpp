// Making a path full with GetFullPathNameW before it takes the extended form, which resolves
// nothing itself.
#include "core/common/LongPath_win.h"

#include "core/common/LongPath.h"

#include <windows.h>

namespace {

std::wstring FullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return {};
        }
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length); // the length needed, with the terminating zero
    }
}

} // namespace

std::wstring LongPath(std::wstring_view path) {
    std::wstring given(path);
    // Already extended, a path is taken literally: making it full again could only change it.
    if (auto kept = LongPathForm(given); kept && *kept == given) {
        return given;
    }
    const std::wstring full = FullPath(given);
    if (full.empty()) {
        return given;
    }
    auto extended = LongPathForm(full);
    return extended ? *extended : full;
}
