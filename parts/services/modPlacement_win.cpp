// KeepInWorkArea on the platform: the work area from the system, the window's place in twips.
#include "parts/services/modPlacement.h"

#include "base/Twips.h"
#include "core/settings/PlacementArithmetic.h"

void KeepInWorkArea(HWND window) {
    RECT area{};
    RECT place{};
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) == FALSE ||
        ::GetWindowRect(window, &place) == FALSE) {
        return;
    }
    const TwipsPosition now{PixelsToTwipsX(place.left), PixelsToTwipsY(place.top)};
    const TwipsPosition kept = KeepInWorkArea(
        now, PixelsToTwipsX(place.right - place.left), PixelsToTwipsY(place.bottom - place.top),
        WorkAreaPixels{area.left, area.top, area.right, area.bottom}, PixelsToTwipsX(1),
        PixelsToTwipsY(1));
    if (kept.left == now.left && kept.top == now.top) {
        return;
    }
    ::SetWindowPos(window, nullptr, TwipsToPixelsX(kept.left), TwipsToPixelsY(kept.top), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
