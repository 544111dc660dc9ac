// What both key dialogs share: the option label, the reveal button, the caps-lock watch, the
// on-screen keyboard button and closing after a run.
#pragma once

#include "base/Form.h"
#include "base/WinHandles.h"
#include "parts/controls/CandyButton.h"
#include "parts/controls/LinkLabel.h"
#include "parts/controls/PictureButton.h"
#include "parts/controls/ucStatusBar.h"
#include "windows/keys/KeyField.h"

#include "core/crypto/SecureBuffer.h"

#include <functional>
#include <string_view>
#include <vector>

// What a key dialog needs of the program around it; the program hands it in.
struct KeyDialogLinks {
    // The run over the dialog's list with the confirmed pass phrase; returns when it has ended.
    std::function<void(const SecureText& passPhrase)> run;
    // While a run is going, confirming starts nothing.
    std::function<bool()> runGoing;
    // Empties the dialog's run list.
    std::function<void()> clearList;
    // The drop zone, which the closing rules keep off the taskbar and show again.
    std::function<HWND()> mainWindow;
    // Shows or hides the drop zone as the "Minimiert" option says.
    std::function<void()> showMainWindow;
    // The label's click switches the delete option (the settings window holds it).
    std::function<void()> toggleDeleteOption;
};

class KeyDialog : public Form {
  public:
    KeyDialogLinks links;

    void SetDeleteHintText(std::wstring_view text);
    HWND DeleteHintLabel() {
        Load();
        return m_lblDelHinweis.Hwnd();
    }
    CandyButton& RevealButton() {
        Load();
        return m_cmdChar;
    }
    PictureButton& KeyboardButton() {
        Load();
        return m_picOSK;
    }
    ucStatusBar& StatusBar() {
        Load();
        return m_statusBar;
    }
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
    // Tab goes through the fields, the confirm button (which Enter presses), the reveal button, the
    // option label and the keyboard button.
    void SetKeyTabOrder(std::vector<HWND> fields, HWND confirm);
    // Closing on every path: the keyboard and the timer.
    void StopAll();

    // Fields the reveal button masks and unmasks.
    virtual void SetFieldsMasked(bool masked) = 0;
    virtual void FocusKeyField() = 0;
    // True, after telling the user, while another run is going: the confirm must start nothing.
    bool RefusedWhileRunGoing();
    // True, after telling the user, when the code page would turn a character of the pass phrase
    // into a look-alike or '?': such keys collide with every other of the same length.
    bool RefusedUnrepresentable(std::wstring_view passPhrase);
    void KeepMainOffTaskbar();
    void ShowMain();

    // After a run: close on the next turn of the message loop, outside the handler that ran it.
    void CloseSoon();
    virtual void CloseNow() = 0;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    UniqueHfont m_font;
    UniqueHfont m_boldFont;
    UniqueHfont m_buttonFont;
    UniqueHbitmap m_keyboardRest;
    UniqueHbitmap m_keyboardHover;

  private:
    LinkLabel m_lblDelHinweis;
    CandyButton m_cmdChar;
    PictureButton m_picOSK;
    ucStatusBar m_statusBar;
    bool m_keyboardByName = false;
};

// The refusal of a pass phrase that the ANSI code page cannot hold exactly; no language entry
// exists for it, so it is fixed and bilingual.
inline constexpr const wchar_t* kUnrepresentableKeyText =
    L"Der Schl\u00FCssel enth\u00E4lt ein Zeichen, das die Codepage dieses Systems nicht "
    L"darstellen kann. Bitte nur Zeichen verwenden, die die Codepage darstellen kann.\r\n"
    L"The pass phrase holds a character that this system's code page cannot represent. Please use "
    L"only characters that the code page can represent.";

// Both dialogs' status bars are this high.
inline constexpr int kStatusBarTwips = 285;
