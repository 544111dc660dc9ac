// One tick of the hot-region watch: the key and pointer states go to the decision, its answer to
// the drop zone.
#include "parts/services/HotRegionWatch.h"

#include "parts/services/modAllgemein.h"
#include "parts/services/modFormInTaskbar.h"
#include "parts/services/modPlacement.h"

#include <optional>

DesktopSize ReadDesktopSize() {
    RECT desktop{};
    if (::GetWindowRect(::GetDesktopWindow(), &desktop) == FALSE) {
        return DesktopSize{};
    }
    return DesktopSize{desktop.right, desktop.bottom};
}

void ShowFromHotRegion(HWND dropZone) {
    KeepInWorkArea(dropZone);
    ShowInTaskbar(dropZone, 0, false);
    ::ShowWindow(dropZone, SW_SHOW);
    SetTopMost(dropZone, -1, true);
}

void WatchHotRegion(HWND dropZone, const HotRegionEdges& edges, DesktopSize desktop) {
    const HotRegionKeys keys{::GetAsyncKeyState(VK_ESCAPE), ::GetAsyncKeyState(VK_CONTROL),
                             ::GetAsyncKeyState(VK_SHIFT)};
    std::optional<ScreenPoint> pointer;
    POINT position{};
    if (::GetCursorPos(&position) != FALSE) {
        pointer = ScreenPoint{position.x, position.y};
    }
    const HotRegionStep step =
        DecideHotRegionTick(keys, ::IsWindowVisible(dropZone) != FALSE, pointer, edges, desktop);
    if (step.hide) {
        ::ShowWindow(dropZone, SW_HIDE);
    }
    if (step.show) {
        ShowFromHotRegion(dropZone);
    }
}
