// Message boxes through the platform's MessageBoxW, or through the handler a test installed.
#include "app/MessageBox.h"

#include <string>
#include <utility>

#include <windows.h>

namespace {

MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

} // namespace

void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }

void ShowMessage(std::wstring_view text, std::wstring_view title, MessageIcon icon) {
    if (Handler()) {
        Handler()(text, title, icon);
        return;
    }
    const std::wstring textZ(text);
    const std::wstring titleZ(title);
    const UINT iconFlag = icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONEXCLAMATION;
    // No owner: the drop zone is hidden or absent whenever a message appears; task modality keeps
    // the program's other windows from taking input meanwhile, as an application-modal box would.
    ::MessageBoxW(nullptr, textZ.c_str(), titleZ.c_str(),
                  MB_OK | iconFlag | MB_TASKMODAL | MB_SETFOREGROUND);
}
