// clsSnap on the platform: reads the window's place in twips, lets the arithmetic decide, and makes
// the horizontal and the vertical move separately.
#include "window/clsSnap.h"

#include "controls/Twips.h"

#include <optional>

namespace {

struct TwipsPlace {
    double left;
    double top;
    double width;
    double height;
};

std::optional<TwipsPlace> ReadPlace(HWND window) {
    RECT rect{};
    if (::GetWindowRect(window, &rect) == FALSE) {
        return std::nullopt;
    }
    return TwipsPlace{PixelsToTwipsX(rect.left), PixelsToTwipsY(rect.top),
                      PixelsToTwipsX(rect.right - rect.left),
                      PixelsToTwipsY(rect.bottom - rect.top)};
}

void MoveTo(HWND window, double leftTwips, double topTwips) {
    ::SetWindowPos(window, nullptr, TwipsToPixelsX(leftTwips), TwipsToPixelsY(topTwips), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void clsSnap::GetScreenSize() {
    RECT area{};
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) != FALSE) {
        m_workArea = WorkAreaPixels{area.left, area.top, area.right, area.bottom};
    }
}

void clsSnap::SnapWindow(HWND window, float x, float y, bool snap) const {
    if (InSnapDeadZone(x, y, MouseX, MouseY)) {
        return;
    }
    if (::IsIconic(window) != FALSE || ::IsZoomed(window) != FALSE) {
        return;
    }
    const double dx = static_cast<double>(x) - MouseX;
    const double dy = static_cast<double>(y) - MouseY;
    const std::optional<TwipsPlace> before = ReadPlace(window);
    if (!snap) {
        if (before) {
            MoveTo(window, before->left + dx, before->top + dy);
        }
        return;
    }
    if (before) {
        const double tx = PixelsToTwipsX(1);
        MoveTo(window,
               SnapAxis(before->left + dx, before->width, tx, m_workArea.left, m_workArea.right,
                        MagneticDistance, DockedDistance),
               before->top);
    }
    // The vertical candidate starts from the place the horizontal move has left.
    if (const std::optional<TwipsPlace> after = ReadPlace(window)) {
        const double ty = PixelsToTwipsY(1);
        MoveTo(window, after->left,
               SnapAxis(after->top + dy, after->height, ty, m_workArea.top, m_workArea.bottom,
                        MagneticDistance, DockedDistance));
    }
}
