// The settings window: its two layers, the load steps, the tooltips, the menus and the painting;
// the option handlers and the hot-region editor are in frmSettingsOptions_win.cpp.
#include "windows/settings/frmSettings.h"

#include "base/AccessibleWindow.h"
#include "base/FormRegistry.h"
#include "base/PaintGuard.h"
#include "base/Twips.h"
#include "core/common/Error.h"
#include "core/common/LastError.h"
#include "core/i18n/Entries.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/controls/DrawnGdi.h"
#include "parts/controls/DrawnStyle.h"
#include "parts/controls/TahomaFont.h"
#include "parts/services/OpenAddress.h"
#include "parts/services/modTransparenz.h"
#include "windows/common/DialogParts.h"
#include "windows/settings/frmSettingsArtwork.h"

#include <commctrl.h>

#include <cwchar>
#include <string>
#include <string_view>

namespace {

constexpr int kIdFraForm = 100;
constexpr int kIdFraSettings = 101;
constexpr int kIdChkFileDel = 110;
constexpr int kIdChkRegister = 111;
constexpr int kIdChkHotRegion = 112;
constexpr int kIdChkContextMenue = 113;
constexpr int kIdChkMinimized = 114;
constexpr int kIdChkFavStart = 115;
constexpr int kIdCmdHotRegionSet = 116;
constexpr int kIdHsbTransparent = 117;
constexpr int kIdLblTransparenz = 118;
constexpr int kIdCmdSettingsOK = 119;
constexpr int kIdLblStatus = 120; // 120 to 123, by edge index
constexpr int kIdCmdHotRegionOK = 124;
constexpr int kIdLblHinweis = 125;
constexpr int kIdMnuSprachen = 201;
constexpr int kIdMnuLiveUpdate = 202;
constexpr int kIdMnuWebsite = 203;
constexpr int kIdMnuInfoAbout = 204;

// A fixed single border with a close box only.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
// The window is 3270 x 3705 twips without its caption and menu bars: the controls reach down to
// 3555 twips, so as an outer size it would cut off the OK button and the editor's hint.
constexpr int kOuterWidth = 3270;
constexpr int kOuterHeightBelowBars = 3705;

constexpr Place kFraForm{-40, -100, 3340, 3825};
constexpr Place kFraSettings{240, 200, 2895, 2960};
constexpr Place kChkFileDel{120, 180, 2700, 255};
constexpr Place kChkRegister{120, 440, 2700, 375};
constexpr Place kChkHotRegion{120, 820, 2000, 255};
constexpr Place kCmdHotRegionSet{2210, 758, 550, 375};
constexpr Place kChkContextMenue{120, 1160, 2700, 255};
constexpr Place kChkMinimized{120, 1490, 2700, 255};
constexpr Place kChkFavStart{120, 1820, 2700, 255};
constexpr int kLine1Top = 2160;
constexpr Place kHsbTransparent{126, 2325, 2640, 255};
constexpr Place kLblTransparenz{100, 2620, 2680, 255};
constexpr Place kCmdSettingsOK{1088, 3280, 1095, 375};

constexpr Place kLblStatus[kEdgeCount] = {
    {1395, 645, 495, 255},  // top
    {585, 1245, 495, 255},  // left
    {2160, 1245, 495, 255}, // right
    {1395, 1845, 495, 255}, // bottom
};
constexpr POINT kLinieFrom[kEdgeCount] = {{2425, 735}, {855, 720}, {2430, 735}, {855, 1980}};
constexpr POINT kLinieTo[kEdgeCount] = {{855, 735}, {855, 1970}, {2430, 1985}, {2415, 1980}};
constexpr RECT kEdgeLines{855, 720, 2430, 1985};
constexpr int kLinieWidth = 2;
constexpr Place kCmdHotRegionOK{1380, 1120, 495, 495};
// 30 twips taller than the 255 of the original layout: its bold 11.25-point caption needs 18 of
// the 17 pixels those give at 96 dots per inch, and 28 of 26 at 144.
constexpr Place kLblHinweis{100, 3060, 3060, 285};

constexpr COLORREF kLine1 = RGB(192, 192, 192);

// The names a reader hears for the edges, by index; their labels read only "on" or "off".
constexpr int kEdgeNames[kEdgeCount] = {kEntryEdgeTop, kEntryEdgeLeft, kEntryEdgeRight,
                                        kEntryEdgeBottom};

// As lblStatus_Click reads a label: hot when it reads kEntryEdgeOn and not kEntryEdgeOff, which
// is the same text while no language is loaded.
bool ShowsHot(const LinkLabel& label) {
    const std::wstring caption = label.Text();
    return caption != Text(kEntryEdgeOff) && caption == Text(kEntryEdgeOn);
}

constexpr std::uint32_t kBalloonTooltips = 64;
constexpr int kTooltipWidth = 220;

// A stored option as a box state: its leading number ("1" ticked, "0" or no number cleared); a
// number other than 0 and 1 ticks the box, whose handler then stores "1".
int BoxValue(const std::wstring& stored) {
    return std::wcstol(stored.c_str(), nullptr, 10) != 0 ? 1 : 0;
}

} // namespace

frmSettings::frmSettings()
    : Form(FormClass{L"ZYR.frmSettings", kStyle, kExStyle, kOuterWidth, kOuterHeightBelowBars}) {}

void frmSettings::OnLoad() {
    CreateControls();
    CreateMenus();
    FitOuterSize();

    if (links.applyTexts) {
        links.applyTexts();
    }
    ApplyTransparency(links.dropZone ? links.dropZone() : nullptr, [this](int value) {
        // The value comes checked against the slider's range.
        static_cast<void>(m_hsbTransparent.SetValue(value));
    });
    CentreOnScreen();

    const StoredFlag deleteOption = ReadFlag(Setting::Delete);
    State().deleteOption = deleteOption;
    m_chkFileDel.SetValue(deleteOption != StoredFlag::Off ? 1 : 0);

    m_chkRegister.SetValue(BoxValue(ReadText(Setting::Register)));
    m_chkHotRegion.SetValue(BoxValue(ReadText(Setting::HotRegion)));
    m_chkContextMenue.SetValue(BoxValue(ReadText(Setting::ContextMenue)));
    m_chkMinimized.SetValue(BoxValue(ReadText(Setting::Minimiert)));
    const std::wstring autostart = ReadText(Setting::Autostart);
    State().autostartMarker = FlagFromText(autostart) == StoredFlag::On;
    m_chkFavStart.SetValue(BoxValue(autostart));
}

void frmSettings::CreateControls() {
    m_font = TahomaFont(8.25, false);
    m_boldFont = TahomaFont(8.25, true);
    m_hintFont = TahomaFont(11.25, true);
    m_white.reset(::CreateSolidBrush(kDrawnWhite));
    const HWND window = Hwnd();

    // The editor first, the options panel above it.
    for (int i = 0; i < kEdgeCount; ++i) {
        LinkLabel& label = m_lblStatus[static_cast<std::size_t>(i)];
        label.Create(window, kIdLblStatus + i, kLblStatus[i],
                     SS_CENTER | SS_CENTERIMAGE | WS_BORDER | WS_CLIPSIBLINGS,
                     LinkLook{kDrawnText, kDrawnWhite});
        SetFont(label.Hwnd(), m_boldFont.get());
        label.onClick = [this, i] { lblStatus_Click(i); };
        label.SetAccessibleName([i] { return Text(kEdgeNames[i]); });
        label.SetAccessibleCheck([&label] { return ShowsHot(label); });
        m_linie[static_cast<std::size_t>(i)] =
            Line{kLinieFrom[i], kLinieTo[i], kEdgeNotHot, kLinieWidth};
    }
    m_cmdHotRegionOK.Create(window, kIdCmdHotRegionOK, kCmdHotRegionOK);
    m_cmdHotRegionOK.SetColors(kCandyHotRegion);
    m_cmdHotRegionOK.onClick = [this] { cmdHotRegionOK_Click(); };
    m_cmdHotRegionOK.SetAccessibleName([] { return Text(kEntrySettingsOK); });
    m_lblHinweis.Create(window, kIdLblHinweis, kLblHinweis, SS_CENTER | WS_CLIPSIBLINGS);
    SetFont(m_lblHinweis.Hwnd(), m_hintFont.get());

    m_fraForm.Create(window, kIdFraForm, kFraForm, false);
    m_fraForm.onPaintPicture = [](HDC dc, const RECT& client) {
        DrawOptionsPicture(dc, client, kFraSettings.top + kFraSettings.height);
    };
    const HWND panel = m_fraForm.Hwnd();
    m_fraSettings.Create(panel, kIdFraSettings, kFraSettings, true);
    m_fraSettings.onPaintPicture = [](HDC dc, const RECT& client) {
        DrawLine(dc, Line{{60, kLine1Top},
                          {static_cast<LONG>(PixelsToTwipsX(client.right)) - 60, kLine1Top},
                          kLine1,
                          1});
    };
    const HWND options = m_fraSettings.Hwnd();

    const struct {
        CheckBox& box;
        int id;
        Place place;
        void (frmSettings::*handler)();
    } boxes[] = {
        {m_chkFileDel, kIdChkFileDel, kChkFileDel, &frmSettings::chkFileDel_Click},
        {m_chkRegister, kIdChkRegister, kChkRegister, &frmSettings::chkRegister_Click},
        {m_chkHotRegion, kIdChkHotRegion, kChkHotRegion, &frmSettings::chkHotRegion_Click},
        {m_chkContextMenue, kIdChkContextMenue, kChkContextMenue,
         &frmSettings::chkContextMenue_Click},
        {m_chkMinimized, kIdChkMinimized, kChkMinimized, &frmSettings::chkMinimized_Click},
        {m_chkFavStart, kIdChkFavStart, kChkFavStart, &frmSettings::chkFavStart_Click},
    };
    for (const auto& entry : boxes) {
        entry.box.Create(options, entry.id, entry.place);
        SetFont(entry.box.Hwnd(), m_font.get());
        entry.box.onClick = [this, handler = entry.handler] { (this->*handler)(); };
    }
    // chkRegister is taller than the others: its caption may take two lines.
    ::SetWindowLongW(m_chkRegister.Hwnd(), GWL_STYLE,
                     ::GetWindowLongW(m_chkRegister.Hwnd(), GWL_STYLE) | BS_MULTILINE);

    m_cmdHotRegionSet.Create(options, kIdCmdHotRegionSet, kCmdHotRegionSet);
    m_cmdHotRegionSet.onClick = [this] { cmdHotRegionSet_Click(); };
    m_cmdHotRegionSet.SetAccessibleName([] { return Text(kEntryHotRegionTitle); });

    // The design-time range and value come back at every load without being reported: the
    // handler of the previous load must not see them.
    m_hsbTransparent.onChange = nullptr;
    m_hsbTransparent.Create(options, kIdHsbTransparent, kHsbTransparent);
    static_cast<void>(m_hsbTransparent.SetMax(255));
    static_cast<void>(m_hsbTransparent.SetMin(40));
    static_cast<void>(m_hsbTransparent.SetValue(40));
    m_hsbTransparent.onChange = [this] { hsbTransparent_Change(); };
    m_hsbTransparent.SetAccessibleName([this] { return LabelName(m_lblTransparenz.Text()); });

    m_lblTransparenz.Create(options, kIdLblTransparenz, kLblTransparenz, SS_CENTER);
    SetFont(m_lblTransparenz.Hwnd(), m_font.get());

    m_cmdSettingsOK.Create(panel, kIdCmdSettingsOK, kCmdSettingsOK);
    m_cmdSettingsOK.SetFont(m_font.get());
    m_cmdSettingsOK.onClick = [this] { Unload(); };

    ::SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UseOptionsKeys();
}

void frmSettings::UseOptionsKeys() {
    SetTabOrder({m_chkFileDel.Hwnd(), m_chkRegister.Hwnd(), m_chkHotRegion.Hwnd(),
                 m_chkContextMenue.Hwnd(), m_chkMinimized.Hwnd(), m_chkFavStart.Hwnd(),
                 m_cmdHotRegionSet.Hwnd(), m_hsbTransparent.Hwnd(), m_cmdSettingsOK.Hwnd()});
    SetDefaultButton(m_cmdSettingsOK.Hwnd());
}

void frmSettings::UseHotRegionKeys() {
    // The options panel covers the editor without hiding it: the editor's controls take part in
    // Tab only while it is the page shown.
    std::vector<HWND> order;
    for (const LinkLabel& label : m_lblStatus) {
        order.push_back(label.Hwnd());
    }
    order.push_back(m_cmdHotRegionOK.Hwnd());
    SetTabOrder(std::move(order));
    SetDefaultButton(m_cmdHotRegionOK.Hwnd());
}

void frmSettings::CreateMenus() {
    UniqueHmenu bar(::CreateMenu());
    UniqueHmenu info(::CreatePopupMenu());
    const bool built =
        bar && info && ::AppendMenuW(bar.get(), MF_STRING, kIdMnuSprachen, L"") &&
        ::AppendMenuW(info.get(), MF_STRING, kIdMnuLiveUpdate, L"") &&
        ::AppendMenuW(info.get(), MF_SEPARATOR, 0, nullptr) &&
        ::AppendMenuW(info.get(), MF_STRING, kIdMnuWebsite, L"") &&
        ::AppendMenuW(info.get(), MF_SEPARATOR, 0, nullptr) &&
        ::AppendMenuW(info.get(), MF_STRING, kIdMnuInfoAbout, L"") &&
        ::AppendMenuW(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(info.get()), L"?");
    if (!built) {
        ThrowLastError("frmSettings.CreateMenus");
    }
    // The bar owns the pop-up from here, and the window owns the bar.
    info.release();
    if (!::SetMenu(Hwnd(), bar.get())) {
        ThrowLastError("frmSettings.CreateMenus");
    }
    m_menu = bar.release();
}

void frmSettings::FitOuterSize() {
    const int frame = ::GetSystemMetrics(SM_CXFIXEDFRAME);
    RECT outer{0, 0, TwipsToPixelsX(kOuterWidth) - 2 * frame,
               TwipsToPixelsY(kOuterHeightBelowBars) - 2 * frame};
    if (::AdjustWindowRectEx(&outer, kStyle, TRUE, kExStyle)) {
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

std::vector<TextRow> frmSettings::TextRows() {
    Load();
    return {
        {WindowTextPlace(Hwnd()), kEntrySettingsTitle},
        {WindowTextPlace(m_chkFileDel.Hwnd()), kEntryDeleteOriginals},
        {WindowTextPlace(m_chkRegister.Hwnd()), kEntryRegisterFileType},
        {WindowTextPlace(m_chkHotRegion.Hwnd()), kEntryHotRegion},
        {WindowTextPlace(m_chkContextMenue.Hwnd()), kEntryContextMenu},
        {WindowTextPlace(m_chkMinimized.Hwnd()), kEntryStartMinimised},
        {WindowTextPlace(m_chkFavStart.Hwnd()), kEntryFavouritesAtStart},
        {WindowTextPlace(m_lblTransparenz.Hwnd()), kEntryTransparency},
        {CaptionPlace(m_cmdSettingsOK), kEntrySettingsOK},
        {WindowTextPlace(m_lblHinweis.Hwnd()), kEntryHotRegionHint},
        {MenuItemPlace(m_menu, kIdMnuSprachen, MF_BYCOMMAND), kEntryLanguage},
        {MenuItemPlace(m_menu, kIdMnuWebsite, MF_BYCOMMAND), kEntryWebsite},
        {MenuItemPlace(m_menu, kIdMnuInfoAbout, MF_BYCOMMAND), kEntryMenuAbout},
        {MenuItemPlace(m_menu, kIdMnuLiveUpdate, MF_BYCOMMAND), kEntryLiveUpdate},
    };
}

void frmSettings::SetTexts() {
    ApplyTextRows(TextRows());
    ::DrawMenuBar(Hwnd());
}

void frmSettings::Init(std::uint32_t style) {
    m_tooltips.reset();
    m_tooltips = std::make_unique<clsTooltips>(Hwnd(), style);
    m_tooltips->AddTool(m_chkRegister.Hwnd(), Text(kEntryNeedsAdministrator));
    m_tooltips->AddTool(m_chkContextMenue.Hwnd(), Text(kEntryNeedsAdministrator));
}

void frmSettings::Form_Activate() {
    Init(kBalloonTooltips);
    m_tooltips->SetMaxTipWidth(kTooltipWidth);
    m_tooltips->SetTitle(Text(kEntryRefusalTitle), TTI_WARNING);
}

void frmSettings::OnUnload() {
    // The platform destroys owned windows with their owner, and a chooser destroyed that way skips
    // its unload step, which stores the language. It goes here, before the tooltips: its closing
    // may activate this window, which makes them anew.
    Forms().UnloadOwnedBy(Hwnd());
    m_tooltips.reset();
    // The window destroys its menu with it; the handle goes.
    m_menu = nullptr;
}

void frmSettings::mnuSprachen_Click() {
    if (links.showLanguageChooser) {
        links.showLanguageChooser(Hwnd());
    }
}

void frmSettings::mnuWebsite_Click() {
    OpenAddress(Hwnd(), WebAddress(WebPage::WebSite));
}

void frmSettings::mnuLiveUpdate_Click() {
    if (checkForUpdate) {
        checkForUpdate();
    }
}

void frmSettings::mnuInfoAbout_Click() {
    if (showAbout) {
        showAbout();
    }
}

void frmSettings::OnCommand(int id, int notification, HWND control) {
    if (control == nullptr) {
        switch (id) {
        case kIdMnuSprachen:
            mnuSprachen_Click();
            return;
        case kIdMnuWebsite:
            mnuWebsite_Click();
            return;
        case kIdMnuLiveUpdate:
            mnuLiveUpdate_Click();
            return;
        case kIdMnuInfoAbout:
            mnuInfoAbout_Click();
            return;
        default:
            break;
        }
    }
    Form::OnCommand(id, notification, control);
}

void frmSettings::Paint() {
    const PaintGuard paint(Hwnd());
    const HDC target = paint.Dc();
    if (target == nullptr) {
        return;
    }
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    OffscreenDc offscreen(target, client.right, client.bottom);
    const HDC dc = offscreen.Valid() ? offscreen.Dc() : target;
    FillSolid(dc, client, kDrawnWhite);
    DrawMonitorPicture(dc, kEdgeLines);
    for (const Line& line : m_linie) {
        DrawLine(dc, line);
    }
    if (offscreen.Valid()) {
        offscreen.CopyTo(target);
    }
}

LRESULT frmSettings::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            Form_Activate();
        }
        break;
    case WM_ERASEBKGND:
        // WM_PAINT covers every pixel.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CTLCOLORSTATIC: {
        // The editor's hint; the edge labels answer for themselves.
        const auto dc = reinterpret_cast<HDC>(wParam);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, kDrawnText);
        return reinterpret_cast<LRESULT>(m_white.get());
    }
    default:
        break;
    }
    return Form::OnMessage(message, wParam, lParam);
}
