// Layered-window opacity for the drop zone.
#include "parts/services/modTransparenz.h"

#include "core/settings/TransparencyValue.h"
#include "core/settings/modINI.h"

#include <optional>
#include <string>

void SetTransparency(HWND window, std::uint8_t opacity) {
    const LONG style = ::GetWindowLongW(window, GWL_EXSTYLE);
    ::SetWindowLongW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(window, 0, opacity, LWA_ALPHA);
}

void ApplyTransparency(HWND dropZone, const std::function<void(int)>& setSlider) {
    const std::wstring stored = ReadStored(Setting::Transparenz);
    if (stored.empty()) {
        WriteText(Setting::Transparenz, SettingOf(Setting::Transparenz).emptyValue);
        return;
    }
    const std::optional<std::uint8_t> opacity = ParseTransparency(stored);
    if (!opacity) {
        return;
    }
    if (setSlider) {
        setSlider(*opacity);
    }
    SetTransparency(dropZone, *opacity);
}
