// modTransparenz: the drop zone's opacity, from the setting "Transparenz".
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

// Makes the window layered (it stays layered, also at 255) with the given opacity, 0 to 255.
void SetTransparency(HWND window, std::uint8_t opacity);

// Reads "Transparenz": a valid value goes to the settings window's slider (when one is given) and
// becomes the drop zone's opacity; an empty value writes "255" and leaves the window as it is; a
// value the slider would refuse changes nothing, so the drop zone stays visible.
void ApplyTransparency(HWND dropZone, const std::function<void(int)>& setSlider = {});
