// The encryption key dialog's controls, rating display, confirm handler and closing rules.
#include "windows/keys/frmKey.h"

#include "base/AccessibleWindow.h"
#include "base/MessageBox.h"
#include "base/Twips.h"
#include "core/i18n/Entries.h"
#include "core/rules/KeyRating.h"
#include "core/state/AppState.h"
#include "parts/controls/TahomaFont.h"
#include "parts/services/modAllgemein.h"
#include "windows/common/DialogParts.h"

#include "core/crypto/SecureWipe.h"

#include <string>

namespace {

enum : int {
    kIdFrame = 100,
    kIdLblKeyQuality,
    kIdUcPBKey,
    kIdLblSchluessel,
    kIdTxtKey0,
    kIdCmdChar,
    kIdLblWiederholen,
    kIdTxtKey1,
    kIdRule,
    kIdLblBezeichnerKey,
    kIdLblDelHinweis,
    kIdCmdKey,
    kIdPicKeyOSK,
    kIdImgInfo,
    kIdLblHinweis,
    kIdUcPBCount,
};

constexpr int kWidth = 4290; // about 286 × 234 pixels
constexpr int kHeight = 3510;
constexpr int kCaptionWidth = 1275;
constexpr int kFieldLeft = 1530;

constexpr Place kFramePlace{105, 45, 4005, 1995};
constexpr Place kLblKeyQualityPlace{195, 285, kCaptionWidth, 225};
constexpr Place kUcPBKeyPlace{kFieldLeft, 255, 2445, 270};
constexpr Place kLblSchluesselPlace{195, 690, kCaptionWidth, 225};
constexpr Place kTxtKey0Place{kFieldLeft, 645, 2055, 300};
constexpr Place kCmdCharPlace{3645, 645, 330, 300};
constexpr Place kLblWiederholenPlace{195, 1095, kCaptionWidth, 225};
constexpr Place kTxtKey1Place{kFieldLeft, 1050, 2055, 300};
constexpr Place kRulePlace{195, 1485, 3780, 30};
constexpr Place kLblBezeichnerKeyPlace{195, 1635, kCaptionWidth, 225};
constexpr Place kLblDelHinweisPlace{kFieldLeft, 1635, 2055, 225};
constexpr Place kImgInfoPlace{165, 2190, 480, 480};
constexpr Place kLblHinweisPlace{690, 2130, 2400, 540};
constexpr Place kPicKeyOSKPlace{3645, 1590, 330, 330};
constexpr Place kCmdKeyPlace{3150, 2190, 960, 375};

constexpr int kMinimumLength = 6;
constexpr int kTypedLimit = 32;

} // namespace

frmKey::frmKey() : KeyDialog(L"ZYR.frmKey", kWidth, kHeight) {}

void frmKey::OnLoad() {
    const HWND window = Hwnd();
    m_font = TahomaFont(8.25, false);
    m_boldFont = TahomaFont(8.25, true);
    m_buttonFont = TahomaFont(9, false);

    const HWND frame = CreateFrame(window, kIdFrame, kFramePlace, m_font.get());
    AddLabel(kIdLblKeyQuality, kLblKeyQualityPlace, SS_RIGHT, m_boldFont.get());
    m_ucPBKey.Create(window, kIdUcPBKey, kUcPBKeyPlace);
    m_ucPBKey.SetAccessibleName(
        [window] { return NameFromText(::GetDlgItem(window, kIdLblKeyQuality)); });
    m_ucPBKey.SetMax(100);
    m_ucPBKey.SetColor(RGB(0, 192, 0));
    m_ucPBKey.SetShowText(true);
    m_ucPBKey.SetFont(m_font.get());

    AddLabel(kIdLblSchluessel, kLblSchluesselPlace, SS_RIGHT, m_boldFont.get());
    m_txtKey[0].Create(window, kIdTxtKey0, kTxtKey0Place, m_font.get(), true);
    AddRevealButton(kIdCmdChar, kCmdCharPlace);
    AddLabel(kIdLblWiederholen, kLblWiederholenPlace, SS_RIGHT, m_boldFont.get());
    m_txtKey[1].Create(window, kIdTxtKey1, kTxtKey1Place, m_font.get(), true);
    m_txtKey[0].onEnter = [this] { ::SetFocus(m_txtKey[1].Hwnd()); };
    m_txtKey[0].onChange = [this] { txtKey_Change(); };
    m_txtKey[1].onEnter = [this] { cmdKey_Click(); };
    AddRule(kIdRule, kRulePlace);
    AddOption(kIdLblBezeichnerKey, kLblBezeichnerKeyPlace, kIdLblDelHinweis, kLblDelHinweisPlace);

    const HWND info =
        CreateChild(window, L"STATIC", WS_VISIBLE | SS_ICON, 0, kIdImgInfo, kImgInfoPlace);
    ::SendMessageW(info, STM_SETICON,
                   reinterpret_cast<WPARAM>(::LoadIconW(nullptr, IDI_INFORMATION)), 0);
    AddLabel(kIdLblHinweis, kLblHinweisPlace, SS_LEFT, m_font.get());
    AddKeyboardButton(kIdPicKeyOSK, kPicKeyOSKPlace, false);
    m_cmdKey.Create(window, kIdCmdKey, kCmdKeyPlace);
    m_cmdKey.SetFont(m_buttonFont.get());
    m_cmdKey.SetEnabled(false);
    m_cmdKey.onClick = [this] { cmdKey_Click(); };

    StartCapsLockWatch();
    ucStatusBar& bar = StatusBar();
    bar.AddPanel(L"", PanelAlignment::Left, false, false, 150);
    bar.AddPanel(L"0", PanelAlignment::Centre, false, false, 20);
    bar.AddPanel(L"", PanelAlignment::Centre, false, false, 60);
    const RECT panel = bar.PanelRect(3);
    RECT barRect{};
    ::GetClientRect(bar.Hwnd(), &barRect);
    ::SetWindowLongPtrW(bar.Hwnd(), GWL_STYLE,
                        ::GetWindowLongPtrW(bar.Hwnd(), GWL_STYLE) | WS_CLIPCHILDREN);
    m_ucPBCount.Create(bar.Hwnd(), kIdUcPBCount,
                       Place{static_cast<int>(PixelsToTwipsX(panel.left + 3)), 45,
                             static_cast<int>(PixelsToTwipsX(panel.right - panel.left - 6)),
                             static_cast<int>(PixelsToTwipsX(barRect.bottom)) - 90});
    m_ucPBCount.SetMax(kTypedLimit);
    m_ucPBCount.SetColor(RGB(128, 128, 128));
    m_ucPBCount.SetScrolling(4);
    SendToBack(frame);
    SetKeyTabOrder({m_txtKey[0].Hwnd(), m_txtKey[1].Hwnd()}, m_cmdKey.Hwnd());
    SetTexts();
    SetFieldsMasked(true);
    CentreOnScreen();
}

std::vector<TextRow> frmKey::TextRows() {
    const HWND window = Hwnd();
    return {
        {TooltipPlace(KeyboardButton()), kEntryKeyboardTooltip},
        {WindowTextPlace(window), kEntryEncryptTitle},
        {WindowTextPlace(::GetDlgItem(window, kIdLblKeyQuality)), kEntryKeyQuality},
        {WindowTextPlace(::GetDlgItem(window, kIdLblSchluessel)), kEntryKeyCaption},
        {WindowTextPlace(::GetDlgItem(window, kIdLblWiederholen)), kEntryRepeatCaption},
        {WindowTextPlace(::GetDlgItem(window, kIdLblHinweis)), kEntryKeepKeySafe},
        {CaptionPlace(m_cmdKey), kEntryEncryptButton},
        {WindowTextPlace(::GetDlgItem(window, kIdLblBezeichnerKey)), kEntryOriginalsCaption},
    };
}

void frmKey::SetTexts() {
    ApplyTextRows(TextRows());
}

void frmKey::SetFieldsMasked(bool masked) {
    m_txtKey[0].SetMasked(masked);
    m_txtKey[1].SetMasked(masked);
}

void frmKey::FocusKeyField() {
    ::SetFocus(m_txtKey[0].Hwnd());
}

void frmKey::WipeFields() {
    m_txtKey[0].Wipe();
    m_txtKey[1].Wipe();
}

void frmKey::txtKey_Change() {
    std::wstring key = m_txtKey[0].Text();
    const int length = static_cast<int>(key.size());
    m_cmdKey.SetEnabled(length >= kMinimumLength);
    m_ucPBCount.SetValue(length);
    (void)StatusBar().PanelText(2, std::to_wstring(length));
    if (length == kTypedLimit) {
        ShowMessage(Text(kEntryMaximumLength), Text(kEntryRefusalTitle), MessageIcon::Exclamation);
    }
    m_ucPBKey.SetValue(KeyQuality(key));
    SecureWipe(key.data(), key.size() * sizeof(wchar_t));
}

void frmKey::cmdKey_Click() {
    if (RefusedWhileRunGoing()) {
        return;
    }
    AppState& state = State();
    // The confirm of the encryption on Exit answers the Autostart marker: its dialog no longer asks
    // before closing. Any other encryption leaves the marker as it is, so that Exit still
    // encrypts the favourites that the start decrypted rather than leaving them open.
    if (state.runMode == RunMode::FavouritesOnExit) {
        state.autostartMarker = false;
    }
    std::wstring key = m_txtKey[0].Text();
    std::wstring repetition = m_txtKey[1].Text();
    const auto forget = [&] {
        SecureWipe(key.data(), key.size() * sizeof(wchar_t));
        SecureWipe(repetition.data(), repetition.size() * sizeof(wchar_t));
    };
    if (RefusedUnrepresentable(key)) {
        forget();
        KeepMainOffTaskbar();
        WipeFields();
        FocusKeyField();
        return;
    }
    if (KeyQuality(key) == 0) {
        forget();
        ShowMessage(Text(kEntryTooWeak), Text(kEntryKeyTitle), MessageIcon::Exclamation);
        KeepMainOffTaskbar();
        WipeFields();
        FocusKeyField();
        return;
    }
    if (key != repetition) {
        forget();
        WipeFields();
        ShowMessage(Text(kEntryKeysDiffer), Text(kEntryKeyTitle), MessageIcon::Exclamation);
        FocusKeyField();
        KeepMainOffTaskbar();
        return;
    }
    Hide();
    const SecureText passPhrase(key);
    forget();
    WipeFields();
    if (links.run) {
        links.run(passPhrase);
    }
    CloseSoon();
}

void frmKey::CloseNow() {
    Unload();
}

// Closing the dialog while the favourites are to be encrypted on exit would leave them in the
// clear: the user must confirm, and a confirmed close ends the program like a command-line run.
LRESULT frmKey::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    AppState& state = State();
    if (message == WM_CLOSE && state.autostartMarker &&
        state.runMode == RunMode::FavouritesOnExit) {
        if (!AskYesNo(Text(kEntryFavouritesStillOpen) + L"\r\n" + Text(kEntryCloseAnyway),
                      Text(kEntryInformationTitle), MessageIcon::Exclamation)) {
            return 0;
        }
        state.runMode = RunMode::CommandLine;
    }
    return KeyDialog::OnMessage(message, wParam, lParam);
}

void frmKey::OnUnload() {
    StopAll();
    WipeFields();
    switch (State().runMode) {
    case RunMode::Interactive:
    case RunMode::FavouritesFromMenu:
        KeepMainOffTaskbar();
        if (links.clearList) {
            links.clearList();
        }
        ShowMain();
        break;
    case RunMode::CommandLine:
    case RunMode::FavouritesOnExit:
        UnloadAllWindows();
        ::PostQuitMessage(0);
        break;
    case RunMode::FavouritesAtStart:
        break;
    }
}
