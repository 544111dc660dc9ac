// What both key dialogs share: the option label, the reveal button, the caps-lock watch, the
// on-screen keyboard button and closing after a run.
#pragma once

#include "app/WinHandles.h"
#include "controls/CandyButton.h"
#include "controls/Form.h"
#include "controls/PictureButton.h"
#include "controls/ucStatusBar.h"
#include "dialogs/KeyField.h"

#include <string_view>

class KeyDialog : public Form {
public:
    void SetDeleteHintText(std::wstring_view text);
    HWND DeleteHintLabel() { Load(); return m_lblDelHinweis.get(); }
    CandyButton& RevealButton() { Load(); return m_cmdChar; }
    PictureButton& KeyboardButton() { Load(); return m_picOSK; }
    ucStatusBar& StatusBar() { Load(); return m_statusBar; }
    void ShowKeyboardButton(bool visible);

    // Runs the caps-lock watch once (the timer calls it every 100 ms).
    void CapsLockTick();

protected:
    KeyDialog(const wchar_t* className, int widthTwips, int heightTwips);

    // The pieces of the load step; the dialog places its own fields first.
    HWND AddLabel(int id, Place place, DWORD alignment, HFONT font);
    void AddRule(int id, Place place);
    void AddOption(int idCaption, Place captionPlace, int idHint, Place hintPlace);
    void AddRevealButton(int id, Place place);
    void AddKeyboardButton(int id, Place place, bool byName);
    void StartCapsLockWatch();
    // Closing on every path: the keyboard, the run pass phrase, the timer.
    void StopAll();

    // Fields the reveal button masks and unmasks.
    virtual void SetFieldsMasked(bool masked) = 0;
    virtual void FocusKeyField() = 0;
    // After a run: close on the next turn of the message loop, outside the handler that ran it.
    void CloseSoon();
    virtual void CloseNow() = 0;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int notification, HWND control) override;
    void ForgetChildren();

    UniqueHfont m_font;
    UniqueHfont m_boldFont;
    UniqueHfont m_buttonFont;
    UniqueHbitmap m_keyboardRest;
    UniqueHbitmap m_keyboardHover;

private:
    UniqueHwnd m_lblDelHinweis;
    int m_idDelHinweis = 0;
    CandyButton m_cmdChar;
    PictureButton m_picOSK;
    ucStatusBar m_statusBar;
    bool m_keyboardByName = false;
};

// Both dialogs' status bars are this high.
inline constexpr int kStatusBarTwips = 285;
