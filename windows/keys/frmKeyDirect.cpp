// The decryption key dialog's controls, confirm handler and closing rules.
#include "windows/keys/frmKeyDirect.h"

#include "base/MessageBox.h"
#include "core/crypto/SecureWipe.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "parts/controls/TahomaFont.h"
#include "parts/services/modAllgemein.h"
#include "windows/common/DialogParts.h"
#include "windows/keys/OnScreenKeyboard.h"

#include <string>

namespace {

enum : int {
    kIdFrame = 100,
    kIdLblKeySmall,
    kIdTxtKeyDirect,
    kIdCmdCharDirect,
    kIdRule,
    kIdLblBezeichnerKeyDirect,
    kIdLblDelHinweis2,
    kIdCmdKeyDirect,
    kIdPicKeyDirectOSK,
};

// About 287 × 171 pixels: 8 more than the 163 the original layout gives, whose confirm button
// reached 6 pixels into the status bar.
constexpr int kWidth = 4305;
constexpr int kHeight = 2565;

constexpr Place kFramePlace{105, 45, 4005, 1080};
constexpr Place kLblKeySmallPlace{195, 225, 3780, 240};
constexpr Place kTxtKeyDirectPlace{555, 510, 2700, 300};
constexpr Place kCmdCharDirectPlace{3315, 510, 330, 300};
constexpr Place kRulePlace{195, 900, 3780, 30};
constexpr Place kLblBezeichnerKeyDirectPlace{195, 1185, 1275, 225};
constexpr Place kLblDelHinweis2Place{1530, 1185, 2445, 225};
constexpr Place kPicKeyDirectOSKPlace{2700, 1500, 375, 375};
constexpr Place kCmdKeyDirectPlace{3150, 1500, 960, 375};

} // namespace

frmKeyDirect::frmKeyDirect() : KeyDialog(L"ZYR.frmKeyDirect", kWidth, kHeight) {}

void frmKeyDirect::OnLoad() {
    const HWND window = Hwnd();
    m_formFont = TahomaFont(9.75, true);
    m_font = TahomaFont(8.25, false);
    m_boldFont = TahomaFont(8.25, true);
    m_buttonFont = TahomaFont(9, false);

    const HWND frame = CreateFrame(window, kIdFrame, kFramePlace, m_font.get());
    AddLabel(kIdLblKeySmall, kLblKeySmallPlace, SS_CENTER, m_boldFont.get());
    m_txtKeyDirect.Create(window, kIdTxtKeyDirect, kTxtKeyDirectPlace, m_font.get(), false);
    m_txtKeyDirect.onEnter = [this] { cmdKeyDirect_Click(); };
    AddRevealButton(kIdCmdCharDirect, kCmdCharDirectPlace);
    AddRule(kIdRule, kRulePlace);
    AddOption(kIdLblBezeichnerKeyDirect, kLblBezeichnerKeyDirectPlace, kIdLblDelHinweis2,
              kLblDelHinweis2Place);
    AddKeyboardButton(kIdPicKeyDirectOSK, kPicKeyDirectOSKPlace, true);
    m_cmdKeyDirect.Create(window, kIdCmdKeyDirect, kCmdKeyDirectPlace);
    m_cmdKeyDirect.SetFont(m_buttonFont.get());
    m_cmdKeyDirect.onClick = [this] { cmdKeyDirect_Click(); };

    StartCapsLockWatch();
    StatusBar().AddPanel(L"", PanelAlignment::Left, false, false, 150);
    SendToBack(frame);
    SetKeyTabOrder({m_txtKeyDirect.Hwnd()}, m_cmdKeyDirect.Hwnd());
    SetTexts();
    SetFieldsMasked(true);
    CentreOnScreen();
}

std::vector<TextRow> frmKeyDirect::TextRows() {
    const HWND window = Hwnd();
    return {
        {TooltipPlace(KeyboardButton()), kEntryKeyboardTooltip},
        {WindowTextPlace(window), kEntryDecryptTitle},
        {WindowTextPlace(::GetDlgItem(window, kIdLblKeySmall)), kEntryKeyCaption},
        {CaptionPlace(m_cmdKeyDirect), kEntryDecryptButton},
        {WindowTextPlace(::GetDlgItem(window, kIdLblBezeichnerKeyDirect)), kEntryOriginalsCaption},
    };
}

void frmKeyDirect::SetTexts() {
    ApplyTextRows(TextRows());
}

void frmKeyDirect::SetFieldsMasked(bool masked) {
    m_txtKeyDirect.SetMasked(masked);
}

void frmKeyDirect::FocusKeyField() {
    ::SetFocus(m_txtKeyDirect.Hwnd());
}

void frmKeyDirect::cmdKeyDirect_Click() {
    if (RefusedWhileRunGoing()) {
        return;
    }
    if (::GetWindowTextLengthW(m_txtKeyDirect.Hwnd()) == 0) {
        ShowMessage(Text(kEntryEnterKey), Text(kEntryRefusalTitle), MessageIcon::Exclamation);
        KeepMainOffTaskbar();
        return;
    }
    std::wstring key = m_txtKeyDirect.Text();
    if (RefusedUnrepresentable(key)) {
        SecureWipe(key.data(), key.size() * sizeof(wchar_t));
        m_txtKeyDirect.Wipe();
        KeepMainOffTaskbar();
        FocusKeyField();
        return;
    }
    Hide();
    const SecureText passPhrase(key);
    SecureWipe(key.data(), key.size() * sizeof(wchar_t));
    m_txtKeyDirect.Wipe();
    if (links.run) {
        links.run(passPhrase);
    }
    if (State().runMode != RunMode::Interactive) {
        EndOnScreenKeyboard();
        CloseSoon();
    }
}

void frmKeyDirect::CloseNow() {
    Unload();
}

LRESULT frmKeyDirect::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE && State().autostartMarker &&
        State().runMode == RunMode::FavouritesOnExit) {
        if (links.showMainWindow) {
            links.showMainWindow();
        }
    }
    return KeyDialog::OnMessage(message, wParam, lParam);
}

void frmKeyDirect::OnUnload() {
    StopAll();
    m_txtKeyDirect.Wipe();
    switch (State().runMode) {
    case RunMode::Interactive:
        KeepMainOffTaskbar();
        if (links.clearList) {
            links.clearList();
        }
        ShowMain();
        break;
    case RunMode::CommandLine:
        UnloadAllWindows();
        ::PostQuitMessage(0);
        break;
    case RunMode::FavouritesFromMenu:
    case RunMode::FavouritesOnExit:
        KeepMainOffTaskbar();
        if (links.clearList) {
            links.clearList();
        }
        break;
    case RunMode::FavouritesAtStart:
        if (links.showMainWindow) {
            links.showMainWindow();
        }
        // The start-up run is over: a later drop's dialog must show the drop zone again.
        State().runMode = RunMode::Interactive;
        break;
    }
}
