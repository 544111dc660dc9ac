// Reading a stored window edge: decimal text of a number, anything else counts as "0".
#include "windows/dropzone/WindowPosition.h"

#include "core/rules/Centring.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

// Far beyond any screen, yet small enough that the pixel conversion cannot overflow.
constexpr double kLargestEdge = 1.0e7;

double StoredNumber(std::wstring_view stored) {
    const std::wstring text(stored);
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    const double value = std::wcstod(begin, &end);
    while (end != nullptr && (*end == L' ' || *end == L'\t')) {
        ++end;
    }
    if (end == begin || end == nullptr || *end != L'\0' || !std::isfinite(value) ||
        std::fabs(value) > kLargestEdge) {
        return 0.0;
    }
    return value;
}

} // namespace

double PositionFromSetting(std::wstring_view stored, double screenTwips, double windowTwips) {
    const double value = StoredNumber(stored);
    if (value != 0.0) {
        return value;
    }
    return CentredEdge(screenTwips, windowTwips);
}
