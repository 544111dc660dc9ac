// The about window: its places, the ticker, the links and the handling of the update check's
// download.
#include "windows/about/frmInfo.h"

#include "base/MessageBox.h"
#include "base/PaintGuard.h"
#include "base/Twips.h"
#include "core/files/FileIo.h"
#include "core/i18n/Entries.h"
#include "core/rules/UpdateCheck.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/controls/DrawnGdi.h"
#include "parts/controls/Line.h"
#include "parts/controls/TahomaFont.h"
#include "parts/services/OpenAddress.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modDestroyFile.h"
#include "windows/about/frmInfoArtwork.h"
#include "windows/common/DialogParts.h"

#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr int kIdPicLaufschrift = 100;
constexpr int kIdPbLiveUpdate = 101;
constexpr int kIdPbFacebook = 102;
constexpr int kIdPbEmail = 103;
constexpr int kIdLblURL = 104;
constexpr int kIdCmdOK = 105;
constexpr UINT_PTR kTickerTimer = 1;
constexpr UINT kTickerInterval = 12;

// A fixed single border with a close box only.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
// The window is 4380 x 2430 twips without its caption bar: the OK button reaches down to 2235
// twips, so as an outer size the caption would cut it off.
constexpr int kOuterWidth = 4380;
constexpr int kOuterHeightBelowCaption = 2430;

constexpr int kTickerHeight = 370;
constexpr Place kPbLiveUpdate{810, 550, 480, 480};
constexpr Place kPbFacebook{1950, 550, 480, 480};
constexpr Place kPbEmail{3090, 550, 480, 480};
constexpr Place kLblURL{1373, 1180, 1635, 345};
constexpr Line kLine1{{0, 1640}, {4360, 1640}, RGB(128, 128, 128), 1};
constexpr Place kCmdOK{1703, 1860, 975, 375};

constexpr COLORREF kUrlColor = RGB(0, 0, 255);

// Removes the downloaded file the way originals are removed; a file that cannot be identified
// is left, and the next check's download replaces it.
void RemoveVersionFile(const std::filesystem::path& file) {
    if (const auto identity = IdentityOf(file)) {
        static_cast<void>(DestroyFile(file.wstring(), *identity));
    }
}

} // namespace

frmInfo::frmInfo()
    : Form(FormClass{L"ZYR.frmInfo", kStyle, kExStyle, kOuterWidth, kOuterHeightBelowCaption}) {
    m_dlLiveUpdate.onComplete = [this](const std::wstring&, std::uint64_t bytes,
                                       std::string_view data) {
        dlLiveUpdate_DownloadComplete(bytes, data);
    };
}

void frmInfo::OnLoad() {
    SetCaption(L"Info");
    FitOuterSize();
    CreateControls();
    if (links.applyTexts) {
        links.applyTexts();
    }
    SetTopMost(Hwnd(), -1, true);
    CentreOnScreen();
    m_picLaufschrift.SetPosition(1);
}

void frmInfo::CreateControls() {
    m_font = TahomaFont(8.25, false);
    m_tickerFont = TahomaFont(11.25, false);
    m_urlFont = TahomaFont(11.25, true);
    const HWND window = Hwnd();

    RECT client{};
    ::GetClientRect(window, &client);
    m_picLaufschrift.Create(
        window, kIdPicLaufschrift,
        Place{0, 0, static_cast<int>(PixelsToTwipsX(client.right)), kTickerHeight},
        m_tickerFont.get());

    const int size = TwipsToPixelsX(kPbLiveUpdate.width);
    const struct {
        PictureButton& button;
        int id;
        Place place;
        InfoPicture picture;
        void (frmInfo::*click)();
    } buttons[] = {
        {m_pbLiveUpdate, kIdPbLiveUpdate, kPbLiveUpdate, InfoPicture::LiveUpdate,
         &frmInfo::StartUpdateCheck},
        {m_pbFacebook, kIdPbFacebook, kPbFacebook, InfoPicture::SocialPage, nullptr},
        {m_pbEmail, kIdPbEmail, kPbEmail, InfoPicture::Email, nullptr},
    };
    int index = 0;
    for (const auto& entry : buttons) {
        auto& pictures = m_pictures[index++];
        pictures[0] = DrawInfoPicture(entry.picture, InfoFace::Rest, size);
        pictures[1] = DrawInfoPicture(entry.picture, InfoFace::Hover, size);
        pictures[2] = DrawInfoPicture(entry.picture, InfoFace::Down, size);
        entry.button.Create(window, entry.id, entry.place);
        entry.button.SetPictures(pictures[0].get(), pictures[1].get(), pictures[2].get());
        if (entry.click != nullptr) {
            entry.button.onClick = [this, click = entry.click] { (this->*click)(); };
        }
    }
    m_pbFacebook.onClick = [this] { FollowLink(SocialPageAddress()); };
    m_pbEmail.onClick = [this] { FollowLink(WebAddress(WebPage::ContactForm)); };

    m_lblURL.Create(window, kIdLblURL, kLblURL, SS_CENTER | SS_NOPREFIX,
                    LinkLook{kUrlColor, ::GetSysColor(COLOR_BTNFACE)});
    SetFont(m_lblURL.Hwnd(), m_urlFont.get());
    m_lblURL.SetText(L"ZYR Website");
    m_lblURL.onClick = [this] { FollowLink(WebAddress(WebPage::WebSite)); };

    m_cmdOK.Create(window, kIdCmdOK, kCmdOK);
    m_cmdOK.SetFont(m_font.get());
    m_cmdOK.SetCaption(L"OK");
    m_cmdOK.onClick = [this] { Unload(); };
    SetTabOrder({m_cmdOK.Hwnd(), m_lblURL.Hwnd(), m_pbLiveUpdate.Hwnd(), m_pbFacebook.Hwnd(),
                 m_pbEmail.Hwnd()});
    SetDefaultButton(m_cmdOK.Hwnd());
}

void frmInfo::FitOuterSize() {
    const int frame = ::GetSystemMetrics(SM_CXFIXEDFRAME);
    RECT outer{0, 0, TwipsToPixelsX(kOuterWidth) - 2 * frame,
               TwipsToPixelsY(kOuterHeightBelowCaption) - 2 * frame};
    if (::AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle)) {
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

std::vector<TextRow> frmInfo::TextRows() {
    Load();
    const TextPlace urlTooltip{
        [this](const std::wstring& text) {
            // A new object: its tip is added once.
            m_tooltips.reset();
            m_tooltips = std::make_unique<clsTooltips>(Hwnd(), 0);
            m_tooltips->AddTool(m_lblURL.Hwnd(), text);
        },
        [this] { return m_tooltips ? m_tooltips->ToolText(m_lblURL.Hwnd()) : std::wstring(); }};
    return {
        {TooltipPlace(m_pbLiveUpdate), kEntryLiveUpdateTooltip},
        {TooltipPlace(m_pbFacebook), kEntrySocialPageTooltip},
        {TooltipPlace(m_pbEmail), kEntryContactTooltip},
        {urlTooltip, kEntryWebSiteTooltip},
    };
}

void frmInfo::SetTexts() {
    Load();
    m_picLaufschrift.SetText(State().creditsText);
    ApplyTextRows(TextRows());
}

void frmInfo::EnableTicker(bool enabled) {
    if (enabled == m_tickerEnabled) {
        return;
    }
    if (enabled) {
        m_tickerEnabled = ::SetTimer(Hwnd(), kTickerTimer, kTickerInterval, nullptr) != 0;
    } else {
        if (IsLoaded()) {
            ::KillTimer(Hwnd(), kTickerTimer);
        }
        m_tickerEnabled = false;
    }
}

void frmInfo::tmrLaufschrift_Timer() {
    picLaufschrift& ticker = Ticker();
    ticker.SetPosition(TickerStep(ticker.Position(), ticker.TextWidth()));
    ::UpdateWindow(ticker.Hwnd());
}

void frmInfo::OnUnload() {
    // The timer goes first: no tick may reach controls on their way out.
    EnableTicker(false);
    m_tooltips.reset();
}

void frmInfo::FollowLink(const std::wstring& address) {
    OpenAddress(Hwnd(), address);
    Unload();
}

HWND frmInfo::OwnerIfLoaded() {
    return IsLoaded() ? Hwnd() : nullptr;
}

HWND frmInfo::VisibleOwner() {
    // The window stays above all others: a box it does not own would open hidden under it.
    return IsLoaded() && Visible() ? Hwnd() : nullptr;
}

void frmInfo::StartUpdateCheck() {
    m_dlLiveUpdate.Download(WebAddress(WebPage::UpdateInformation),
                            (ProgramFolder() / L"version.ini").wstring());
}

void frmInfo::dlLiveUpdate_DownloadComplete(std::uint64_t bytes, std::string_view data) {
    if (bytes == 0) {
        ShowMessage(Text(kEntryDownloadFailed), Text(kEntryRefusalTitle), MessageIcon::Exclamation,
                    VisibleOwner());
        return;
    }
    // Whatever goes wrong from here ends the handling without a word.
    try {
        // The data the fetch brought, not what the name leads to now: the name is outside the
        // program's hands between the move and this read. The fetch takes at most 64 KiB, which
        // reads in about 2 ms in its worst shape (bench/VersionFileBench.cpp): no wait for the
        // window.
        const std::wstring version = PublishedVersion(data);
        RemoveVersionFile(ProgramFolder() / L"version.ini");
        if (!IsNewer(ParseVersion(version), links.ownVersion)) {
            ShowMessage(Text(kEntryUpToDate), Text(kEntryInformationTitle),
                        MessageIcon::Information, VisibleOwner());
            return;
        }
        const bool open = AskYesNo(
            NewerVersionQuestion(Text(kEntryNewerVersion), version, Text(kEntryOpenDownloadPage)),
            Text(kEntryInformationTitle), MessageIcon::Information, VisibleOwner());
        if (!open) {
            return;
        }
        OpenAddress(OwnerIfLoaded(), WebAddress(WebPage::DownloadPage));
        Unload();
        if (links.closeSettings) {
            links.closeSettings();
        }
    } catch (const std::exception&) {
    }
}

void frmInfo::Paint() {
    const PaintGuard paint(Hwnd());
    const HDC target = paint.Dc();
    if (target == nullptr) {
        return;
    }
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    FillSolid(target, client, ::GetSysColor(COLOR_BTNFACE));
    DrawLine(target, kLine1);
}

LRESULT frmInfo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kTickerTimer) {
            tmrLaufschrift_Timer();
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // WM_PAINT covers every pixel.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        break;
    }
    return Form::OnMessage(message, wParam, lParam);
}
