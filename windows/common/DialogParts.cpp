// Child-control creation and frames for the dialogs.
#include "windows/common/DialogParts.h"

#include "base/Twips.h"
#include "base/WindowClass.h"
#include "core/common/Error.h"
#include "core/common/LastError.h"

#include <string>

HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle, int id,
                 Place place, std::wstring_view text) {
    const std::wstring caption(text);
    const HWND child = ::CreateWindowExW(
        exStyle, className, caption.c_str(), style | WS_CHILD, TwipsToPixelsX(place.left),
        TwipsToPixelsY(place.top), TwipsToPixelsX(place.width), TwipsToPixelsY(place.height),
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ProgramInstance(), nullptr);
    if (child == nullptr) {
        ThrowLastError("DialogParts.CreateChild");
    }
    return child;
}

HWND CreateFrame(HWND parent, int id, Place place, HFONT font) {
    const HWND frame =
        CreateChild(parent, L"BUTTON", WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, id, place);
    SetFont(frame, font);
    return frame;
}

void SendToBack(HWND frame) {
    ::SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SetFont(HWND control, HFONT font) {
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}
