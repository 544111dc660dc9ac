// Message boxes through the platform's MessageBoxW, or through the handler a test installed.
#include "base/MessageBox.h"

#include <string>
#include <utility>

#include <windows.h>

namespace {

MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

QuestionHandler& Questions() {
    static QuestionHandler handler;
    return handler;
}

UINT IconFlag(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return MB_ICONERROR;
    case MessageIcon::Information:
        return MB_ICONINFORMATION;
    case MessageIcon::Exclamation:
        break;
    }
    return MB_ICONEXCLAMATION;
}

} // namespace

void SetQuestionHandler(QuestionHandler handler) {
    Questions() = std::move(handler);
}

bool AskYesNo(std::wstring_view text, std::wstring_view title, MessageIcon icon, HWND owner) {
    if (Questions()) {
        return Questions()(text, title, icon);
    }
    const std::wstring textZ(text);
    const std::wstring titleZ(title);
    return ::MessageBoxW(owner, textZ.c_str(), titleZ.c_str(),
                         MB_YESNO | IconFlag(icon) | MB_TASKMODAL | MB_SETFOREGROUND) == IDYES;
}

void SetMessageHandler(MessageHandler handler) {
    Handler() = std::move(handler);
}

void ShowMessage(std::wstring_view text, std::wstring_view title, MessageIcon icon, HWND owner) {
    if (Handler()) {
        Handler()(text, title, icon);
        return;
    }
    const std::wstring textZ(text);
    const std::wstring titleZ(title);
    // Mostly no owner: the drop zone is hidden or absent whenever a run's message appears; task
    // modality keeps the program's other windows from taking input meanwhile, as an
    // application-modal box would.
    ::MessageBoxW(owner, textZ.c_str(), titleZ.c_str(),
                  MB_OK | IconFlag(icon) | MB_TASKMODAL | MB_SETFOREGROUND);
}
