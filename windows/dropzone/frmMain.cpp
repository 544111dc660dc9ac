// The drop zone's load and unload steps, its picture, pointers and mouse rules, the tray icon's
// messages and the hot-region timer.
#include "windows/dropzone/frmMain.h"

#include "base/FormRegistry.h"
#include "base/PopUpMenu.h"
#include "base/Twips.h"
#include "base/WindowClass.h"
#include "core/i18n/Entries.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/menus/modODMenus.h"
#include "parts/services/HotRegionWatch.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modFormInTaskbar.h"
#include "parts/services/modPlacement.h"
#include "parts/services/modTransparenz.h"
#include "parts/services/modTray.h"
#include "res/resource.h"
#include "windows/common/DropTarget.h"
#include "windows/dropzone/WindowPosition.h"

#include <windowsx.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kSizeTwips = 870;
constexpr int kIdPicDropZone = 103;
constexpr UINT_PTR kIdTmrHotRegion = 1;
constexpr UINT kHotRegionInterval = 100;

// The tray icon's mouse messages, as the icon reports them.
constexpr UINT kTrayLeftUp = WM_LBUTTONUP;         // 514
constexpr UINT kTrayLeftDouble = WM_LBUTTONDBLCLK; // 515
constexpr UINT kTrayRightUp = WM_RBUTTONUP;        // 517

constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

template <class Handle> Handle LoadArtwork(int id, UINT type, int width, int height, UINT flags) {
    return static_cast<Handle>(
        ::LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(id), type, width, height, flags));
}

// The drawing made for the zone's size on this screen, of 56 pixels (96 dots per inch), 71 (125 %)
// and 85 (150 %): the nearest to the client's width; the picture window stretches what is left.
int DropZonePictureFor(HWND window) {
    struct Drawn {
        int pixels;
        int resource;
    };
    constexpr Drawn kDrawn[] = {{56, IDB_DROPZONE}, {71, IDB_DROPZONE_125}, {85, IDB_DROPZONE_150}};
    RECT client{};
    ::GetClientRect(window, &client);
    const Drawn* nearest = &kDrawn[0];
    for (const Drawn& drawn : kDrawn) {
        if (std::abs(drawn.pixels - client.right) < std::abs(nearest->pixels - client.right)) {
            nearest = &drawn;
        }
    }
    return nearest->resource;
}

} // namespace

frmMain::frmMain()
    : Form(FormClass{L"ZYR.frmMain", WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                     kSizeTwips, kSizeTwips}) {}

void frmMain::picDropZone_MouseIcon(bool grabbing) {
    m_picDropZone.SetPointer(grabbing ? m_grabPointer : m_normalPointer);
}

void frmMain::EnableHotRegionWatch(bool enabled) {
    const HWND window = Hwnd();
    if (enabled) {
        m_hotRegionWatch = ::SetTimer(window, kIdTmrHotRegion, kHotRegionInterval, nullptr) != 0;
    } else {
        ::KillTimer(window, kIdTmrHotRegion);
        m_hotRegionWatch = false;
    }
}

void frmMain::tmrHotRegion_Timer() {
    WatchHotRegion(Hwnd(), State().hotRegionEdges, DesktopSize{m_desktopWidth, m_desktopHeight});
}

void frmMain::OnLoad() {
    const HWND window = Hwnd();
    // A program built without the artwork (some tests) still gets a working drop zone.
    m_picture.reset(
        LoadArtwork<HBITMAP>(DropZonePictureFor(window), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!m_picture) {
        m_picture.reset(
            LoadArtwork<HBITMAP>(IDB_DROPZONE, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
    m_normalPointer = LoadArtwork<HCURSOR>(IDC_DROPZONE, IMAGE_CURSOR, 0, 0, LR_SHARED);
    m_grabPointer = LoadArtwork<HCURSOR>(IDC_DROPZONE_GRAB, IMAGE_CURSOR, 0, 0, LR_SHARED);
    m_imgIcon = LoadArtwork<HICON>(IDI_TRAY, IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                   ::GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    m_picDropZone.Create(window, kIdPicDropZone, m_picture.get());
    m_dropZoneReader.Attach(m_picDropZone.Hwnd(),
                            [] { return AccessibleFacts{.name = Text(kEntryRefusalTitle)}; });
    m_picDropZone.onMouse = [this](UINT message, WPARAM buttons, LPARAM position) {
        picDropZone_Mouse(message, buttons, position);
    };
    m_picDropZone.onDropFiles = [this](HDROP list) { Dropped(DroppedPaths(list)); };
    // Files copied in the file manager, pasted from the keyboard, count as dropped.
    m_picDropZone.onPaste = [this] {
        if (const std::vector<std::wstring> paths = ClipboardPaths(); !paths.empty()) {
            Dropped(paths);
        }
    };
    SetTabOrder({m_picDropZone.Hwnd()});
    ::DragAcceptFiles(m_picDropZone.Hwnd(), TRUE);
    // OleInitialize is counted per thread; a failure leaves the WM_DROPFILES road open.
    m_oleStarted = SUCCEEDED(::OleInitialize(nullptr));
    if (m_oleStarted) {
        m_dropTarget.Attach(
            NewDropTarget([this](const std::vector<std::wstring>& paths) { Dropped(paths); },
                          [this] { return TakesDrops(); }));
        if (m_dropTarget && FAILED(::RegisterDragDrop(m_picDropZone.Hwnd(), m_dropTarget.Get()))) {
            m_dropTarget.Reset();
        }
    }
    BuildContextMenu();

    // The load steps proper, in their order.
    m_snap = std::make_unique<clsSnap>();
    if (!(links.favouritesListed && links.favouritesListed())) {
        EnableFavouriteRuns(false);
    }
    picDropZone_MouseIcon(false);
    AttachMenuDrawing(window, true);
    GetMenuIcons();
    ShowInTaskbar(window, 0, false);
    const DesktopSize desktop = ReadDesktopSize();
    m_desktopWidth = desktop.width;
    m_desktopHeight = desktop.height;
    if (ReadFlag(Setting::HotRegion) != StoredFlag::Off) {
        EnableHotRegionWatch(true);
    }
    SetTopMost(window, -1, true);
    // A value that is no number of twips counts as "0", the centred position.
    Move(PositionFromSetting(ReadText(Setting::Left), PixelsToTwipsX(m_desktopWidth), Width()),
         PositionFromSetting(ReadText(Setting::Top), PixelsToTwipsY(m_desktopHeight), Height()));
    KeepInWorkArea(window);
    HotRegionEdges& edges = State().hotRegionEdges;
    // Kept as stored: the watch takes only "1" as hot, the settings window all but "0" and empty.
    edges.oben = ReadStored(Setting::HotRegionOben);
    edges.unten = ReadStored(Setting::HotRegionUnten);
    edges.links = ReadStored(Setting::HotRegionLinks);
    edges.rechts = ReadStored(Setting::HotRegionRechts);
    // The settings window's slider shows the value too (it loads that window).
    ApplyTransparency(window, [this](int opacity) {
        if (links.setTransparencySlider) {
            links.setTransparencySlider(opacity);
        }
    });
}

void frmMain::OnUnload() {
    const HWND window = Hwnd();
    m_snap.reset();
    DetachMenuDrawing(window);
    EnableHotRegionWatch(false);
    if (m_dropTarget) {
        ::RevokeDragDrop(m_picDropZone.Hwnd());
        m_dropTarget.Reset();
    }
    if (m_oleStarted) {
        ::OleUninitialize();
        m_oleStarted = false;
    }
    SetTransparency(window, 0);
    WriteNumber(Setting::Left, std::llround(Left()));
    WriteNumber(Setting::Top, std::llround(Top()));
    SetTrayIcon(false);
    m_mnuKontext.reset();
    UnloadAllWindows();
    ::PostQuitMessage(0);
}

void frmMain::picDropZone_Mouse(UINT message, WPARAM buttons, LPARAM position) {
    const HWND picture = m_picDropZone.Hwnd();
    const float x = static_cast<float>(PixelsToTwipsX(GET_X_LPARAM(position)));
    const float y = static_cast<float>(PixelsToTwipsY(GET_Y_LPARAM(position)));
    const WPARAM pressed = buttons & kAnyButton;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (pressed == MK_LBUTTON) {
            picDropZone_MouseIcon(false);
            m_snap->MouseX = static_cast<std::int32_t>(std::lround(x));
            m_snap->MouseY = static_cast<std::int32_t>(std::lround(y));
            m_snap->GetScreenSize();
            picDropZone_MouseIcon(true);
            // The drag goes on when the pointer leaves the picture faster than the window follows.
            ::SetCapture(picture);
        } else if (pressed == MK_RBUTTON) {
            PopUpContextMenu();
        }
        break;
    case WM_MOUSEMOVE:
        if (pressed == MK_LBUTTON) {
            m_snap->SnapWindow(Hwnd(), x, y, true);
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        picDropZone_MouseIcon(false);
        if (::GetCapture() == picture && pressed == 0) {
            ::ReleaseCapture();
        }
        break;
    case WM_LBUTTONDBLCLK:
        Hide();
        break;
    default:
        break;
    }
}

void frmMain::OnTrayMessage(UINT mouseMessage) {
    if (m_trayBusy) {
        return;
    }
    m_trayBusy = true;
    const HWND window = Hwnd();
    switch (mouseMessage) {
    case kTrayLeftUp:
        if (Visible()) {
            SetTopMost(window, -1, true);
        }
        break;
    case kTrayLeftDouble:
        if (!Visible()) {
            if (::IsIconic(window) || ::IsZoomed(window)) {
                ::ShowWindow(window, SW_RESTORE);
            }
            ShowFromHotRegion(window);
        } else {
            Hide();
        }
        SetTopMost(window, -1, true);
        break;
    case kTrayRightUp:
        PopUpContextMenu();
        break;
    default:
        break;
    }
    m_trayBusy = false;
}

LRESULT frmMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kTrayCallbackMessage:
        // The picture covers the client area, so a pointer move reaching the window itself is the
        // tray icon's report; its x is the mouse message.
        OnTrayMessage(static_cast<UINT>(GET_X_LPARAM(lParam)));
        return 0;
    case WM_TIMER:
        if (wParam == kIdTmrHotRegion) {
            tmrHotRegion_Timer();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing the drop zone during a run ends the program once the current file is done.
        if (links.exitAfterRun && links.exitAfterRun(Hwnd(), WM_CLOSE)) {
            return 0;
        }
        break;
    case kExitAfterRun:
        mnuExit_Click();
        return 0;
    case WM_CONTEXTMENU:
        if (FromKeyboard(lParam)) {
            PopUpContextMenuOverZone();
            return 0;
        }
        break;
    case kDropArrived:
        if (links.dropItems) {
            links.dropItems(m_arrived.Take());
        }
        return 0;
    case WM_ENDSESSION:
        // The system ends the process after this message: the file being processed is finished
        // first, so it is left complete and its source as the run's rules say.
        if (wParam != FALSE && links.finishCurrentFileNow) {
            links.finishCurrentFileNow();
        }
        break;
    default:
        if (message == TaskbarCreatedMessage()) {
            RestoreTrayIcon();
            return 0;
        }
        break;
    }
    return Form::OnMessage(message, wParam, lParam);
}

void frmMain::OnEnterKey() {
    PopUpContextMenuOverZone();
}

bool frmMain::TakesDrops() const {
    return !m_arrived.Waiting() && !(links.runGoing && links.runGoing());
}

void frmMain::Dropped(const std::vector<std::wstring>& paths) {
    if (!TakesDrops()) {
        return;
    }
    m_arrived.Keep(Hwnd(), kDropArrived, paths);
}

void ShowMainWindow() {
    frmMain& main = Forms().Get<frmMain>();
    if (ReadFlag(Setting::Minimiert) != StoredFlag::Off) {
        main.Hide();
    } else {
        main.Show();
    }
}
