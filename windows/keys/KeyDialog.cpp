// The shared behaviour of the key dialogs.
#include "windows/keys/KeyDialog.h"

#include "base/AccessibleWindow.h"
#include "base/MessageBox.h"
#include "core/common/AnsiCodePage.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "parts/controls/DrawnStyle.h"
#include "parts/services/modFormInTaskbar.h"
#include "windows/common/DialogParts.h"
#include "windows/keys/DeleteHint.h"
#include "windows/keys/OnScreenKeyboard.h"

#include <string>

namespace {

constexpr UINT_PTR kCapsLockTimer = 1;
constexpr UINT kCloseAfterRun = WM_APP + 1;
constexpr COLORREF kRed = RGB(255, 0, 0);

// No language entry exists for this: a fixed bilingual text, like the engine's size limit.
constexpr const wchar_t* kRunGoingText =
    L"Es l\u00E4uft gerade ein Vorgang. Diese Dateien k\u00F6nnen bearbeitet werden, sobald er "
    L"beendet ist.\r\nA run is going. These files can be processed once it has ended.";

} // namespace

KeyDialog::KeyDialog(const wchar_t* className, int widthTwips, int heightTwips)
    : Form(FormClass{className, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, widthTwips,
                     heightTwips}) {}

HWND KeyDialog::AddLabel(int id, Place place, DWORD alignment, HFONT font) {
    const HWND label =
        CreateChild(Hwnd(), L"STATIC", WS_VISIBLE | SS_NOPREFIX | alignment, 0, id, place);
    SetFont(label, font);
    return label;
}

void KeyDialog::AddRule(int id, Place place) {
    CreateChild(Hwnd(), L"STATIC", WS_VISIBLE | SS_ETCHEDHORZ, 0, id, place);
}

void KeyDialog::AddOption(int idCaption, Place captionPlace, int idHint, Place hintPlace) {
    const HWND caption = AddLabel(idCaption, captionPlace, SS_RIGHT, m_boldFont.get());
    m_lblDelHinweis.Create(Hwnd(), idHint, hintPlace, SS_NOPREFIX | SS_LEFT,
                           LinkLook{kRed, ::GetSysColor(COLOR_BTNFACE)});
    // A reader hears "Originals", ticked while its text says they will be deleted.
    m_lblDelHinweis.SetAccessibleName([caption] { return NameFromText(caption); });
    m_lblDelHinweis.SetAccessibleCheck(
        [this] { return m_lblDelHinweis.Text() == Text(kEntryOriginalsDeleted); });
    SetFont(m_lblDelHinweis.Hwnd(), m_boldFont.get());
    m_lblDelHinweis.onClick = [this] {
        if (links.toggleDeleteOption) {
            links.toggleDeleteOption();
        }
    };
    SetDeleteHintText(DeleteHintText());
}

void KeyDialog::AddRevealButton(int id, Place place) {
    m_cmdChar.Create(Hwnd(), id, place);
    m_cmdChar.SetFont(m_buttonFont.get());
    m_cmdChar.SetCaption(L"A");
    m_cmdChar.SetAccessibleName(
        [this] { return Text(m_cmdChar.Caption() == L"A" ? kEntryShowKey : kEntryHideKey); });
    m_cmdChar.onClick = [this] {
        const bool masked = m_cmdChar.Caption() != L"A";
        SetFieldsMasked(masked);
        m_cmdChar.SetCaption(masked ? L"A" : L"*");
    };
}

void KeyDialog::AddKeyboardButton(int id, Place place, bool byName) {
    m_keyboardByName = byName;
    m_picOSK.Create(Hwnd(), id, place);
    m_keyboardRest = KeyboardPicture(ScaledPixels(25), ScaledPixels(25), kDrawnShadow);
    m_keyboardHover = KeyboardPicture(ScaledPixels(25), ScaledPixels(25), kDrawnThumb);
    m_picOSK.SetPictures(m_keyboardRest.get(), m_keyboardHover.get(), m_keyboardHover.get());
    m_picOSK.SetVisible(false);
    m_picOSK.onClick = [this] {
        StartOnScreenKeyboard(m_keyboardByName);
        FocusKeyField();
    };
}

void KeyDialog::ShowKeyboardButton(bool visible) {
    KeyboardButton().SetVisible(visible);
}

void KeyDialog::StartCapsLockWatch() {
    m_statusBar.Create(Hwnd(), 0x7F00, Place{0, 0, 0, kStatusBarTwips});
    m_statusBar.SetFont(m_font.get());
    ::SetTimer(Hwnd(), kCapsLockTimer, 100, nullptr);
}

void KeyDialog::SetKeyTabOrder(std::vector<HWND> fields, HWND confirm) {
    fields.insert(fields.end(),
                  {confirm, m_cmdChar.Hwnd(), m_lblDelHinweis.Hwnd(), m_picOSK.Hwnd()});
    SetTabOrder(std::move(fields));
    SetDefaultButton(confirm);
}

void KeyDialog::CapsLockTick() {
    const bool on = (::GetKeyState(VK_CAPITAL) & 1) != 0;
    const std::wstring& text = Text(on ? kEntryCapsOn : kEntryCapsOff);
    if (m_statusBar.PanelText(1) != text) {
        (void)m_statusBar.PanelText(1, text);
    }
    const COLORREF color = on ? RGB(255, 0, 0) : RGB(0, 0, 0);
    if (m_statusBar.PanelTextColor(1) != color) {
        (void)m_statusBar.PanelTextColor(1, color);
    }
}

void KeyDialog::SetDeleteHintText(std::wstring_view text) {
    const std::wstring caption(text);
    ::SetWindowTextW(DeleteHintLabel(), caption.c_str());
}

bool KeyDialog::RefusedWhileRunGoing() {
    if (!links.runGoing || !links.runGoing()) {
        return false;
    }
    ShowMessage(kRunGoingText, Text(kEntryRefusalTitle), MessageIcon::Exclamation);
    return true;
}

bool KeyDialog::RefusedUnrepresentable(std::wstring_view passPhrase) {
    if (AnsiHoldsExactly(passPhrase)) {
        return false;
    }
    ShowMessage(kUnrepresentableKeyText, Text(kEntryRefusalTitle), MessageIcon::Exclamation);
    return true;
}

void KeyDialog::KeepMainOffTaskbar() {
    if (links.mainWindow) {
        ShowInTaskbar(links.mainWindow(), 0, false);
    }
}

void KeyDialog::ShowMain() {
    if (links.mainWindow) {
        ::ShowWindow(links.mainWindow(), SW_SHOW);
    }
}

void KeyDialog::StopAll() {
    EndOnScreenKeyboard();
    if (IsLoaded()) {
        ::KillTimer(Hwnd(), kCapsLockTimer);
    }
}

void KeyDialog::CloseSoon() {
    ::PostMessageW(Hwnd(), kCloseAfterRun, 0, 0);
}

LRESULT KeyDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kCapsLockTimer) {
            CapsLockTick();
            return 0;
        }
        break;
    case kCloseAfterRun:
        CloseNow();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            ::InvalidateRect(m_lblDelHinweis.Hwnd(), nullptr, TRUE);
        }
        break;
    default:
        break;
    }
    return Form::OnMessage(message, wParam, lParam);
}
