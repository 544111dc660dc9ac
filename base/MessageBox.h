// The one way the program shows a message box, so in-process tests can answer it.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

enum class MessageIcon { Error, Exclamation, Information };

// A message with an OK button; returns when the user has closed it. The box belongs to the active
// window of the program (else to the owner named) and comes up above all windows.
void ShowMessage(std::wstring_view text, std::wstring_view title, MessageIcon icon,
                 HWND owner = nullptr);

using MessageHandler =
    std::function<void(std::wstring_view text, std::wstring_view title, MessageIcon icon)>;

// Tests take the messages here instead of the platform's box; an empty handler restores the box.
void SetMessageHandler(MessageHandler handler);

// A question with Yes and No buttons; true only for Yes.
bool AskYesNo(std::wstring_view text, std::wstring_view title, MessageIcon icon,
              HWND owner = nullptr);

using QuestionHandler =
    std::function<bool(std::wstring_view text, std::wstring_view title, MessageIcon icon)>;

// Tests answer the questions here; an empty handler restores the platform's box.
void SetQuestionHandler(QuestionHandler handler);
