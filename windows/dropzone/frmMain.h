// The main window, the drop zone: a small topmost square that takes dropped files and folders and
// carries the context menu and the tray icon's messages.
#pragma once

#include "base/AccessibleWindow.h"
#include "base/Controls.h"
#include "base/Form.h"
#include "base/WinHandles.h"
#include "parts/snapping/clsSnap.h"
#include "windows/common/DropTarget.h"
#include "windows/common/TextTable.h"
#include "windows/dropzone/picDropZone.h"

#include <ole2.h>
#include <wrl/client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Command ids of the context menu mnuKontext's entries.
inline constexpr int kMnuSettings = 2001;
inline constexpr int kMnuFavoriten = 2002;
inline constexpr int kMnuFavoritenDec = 2003;
inline constexpr int kMnuFavoritenEnc = 2004;
inline constexpr int kMnuAbout = 2005;
inline constexpr int kMnuExit = 2006;

// Exit chosen during a run, carried out once the run has returned.
inline constexpr UINT kExitAfterRun = WM_APP + 2;
// A drop, handled once the dropping program has been let go.
inline constexpr UINT kDropArrived = WM_APP + 3;

// What the drop zone asks of the run that the program owns.
struct DropZoneLinks {
    // The drop handler: the dropped paths classified into the run lists (the program's part).
    std::function<void(const std::vector<std::wstring>& paths)> dropItems;
    // While a run is going, drops are refused.
    std::function<bool()> runGoing;
    // During a run: the run ends after its current file, then posts `message` to `window`; false
    // when no run is going.
    std::function<bool(HWND window, UINT message)> exitAfterRun;
    // The session ends: the file being processed is finished before this returns.
    std::function<void()> finishCurrentFileNow;
    // The settings window: shown from the menu with the current edge display, its slider set at
    // the drop zone's load, closed by the exit run.
    std::function<void()> showSettings;
    std::function<void(int opacity)> setTransparencySlider;
    std::function<void()> closeSettings;
    // Whether the favourites list holds an entry (asking loads the favourites window, hidden).
    std::function<bool()> favouritesListed;
    // The favourites entries: the window shown, the two runs, and the exit run with Autostart.
    std::function<void()> showFavourites;
    std::function<void()> decryptFavourites;
    std::function<void()> encryptFavourites;
    std::function<void()> exitWithFavourites;
};

class frmMain final : public Form {
  public:
    frmMain();

    DropZoneLinks links;
    // The menu's about window, owned by the drop zone.
    std::function<void(HWND owner)> showAbout;

    // True shows the grabbing pointer over the drop zone, false the normal one.
    void picDropZone_MouseIcon(bool grabbing);

    // Loads the window and sets the context menu's captions from the string table: the rows of
    // TextRows.
    void SetTexts();
    // Where each of the window's texts shows and the language entry it shows; loads the window.
    std::vector<TextRow> TextRows();

    // Gives the owner-drawn menus their background and the pictures of four entries, keyed by
    // the current captions; every failure is ignored.
    void GetMenuIcons();

    // mnuFavoritenDec and mnuFavoritenEnc, enabled only while the favourites list holds an entry.
    void EnableFavouriteRuns(bool enabled);

    // tmrHotRegion: the 100 ms hot-region watch.
    void EnableHotRegionWatch(bool enabled);
    bool HotRegionWatchEnabled() const { return m_hotRegionWatch; }

    // Set by every refusal of the item classification.
    bool FailureFlag() const { return m_failure; }
    void SetFailureFlag(bool failed) { m_failure = failed; }

    // The context menu and the drop target, made by the load step.
    HMENU mnuKontext() {
        Load();
        return m_mnuKontext.get();
    }
    IDropTarget* DropTargetOf() {
        Load();
        return m_dropTarget.Get();
    }
    picDropZone& DropZonePicture() {
        Load();
        return m_picDropZone;
    }
    // imgIcon: the notification-area icon's picture.
    HICON imgIcon() {
        Load();
        return m_imgIcon;
    }

    // The desktop's size in pixels, taken at load.
    int DesktopWidth() const { return m_desktopWidth; }
    int DesktopHeight() const { return m_desktopHeight; }

  private:
    void OnLoad() override;
    void OnUnload() override;
    void OnCommand(int id, int notification, HWND control) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Both drop roads end here: the paths are kept, and the program's drop handler takes them on
    // the next turn of the message loop, so that the dropping program is not held meanwhile.
    void Dropped(const std::vector<std::wstring>& paths);
    bool TakesDrops() const;
    void BuildContextMenu();
    void PopUpContextMenu();
    // The menu opened from the keyboard: Enter, the context-menu key, Shift+F10.
    void PopUpContextMenuOverZone();
    void OnEnterKey() override;
    void OnTrayMessage(UINT mouseMessage);
    void picDropZone_Mouse(UINT message, WPARAM buttons, LPARAM position);
    void tmrHotRegion_Timer();
    void mnuSettings_Click();
    void mnuAbout_Click();
    void mnuExit_Click();

    std::unique_ptr<clsSnap> m_snap;
    picDropZone m_picDropZone;
    // A reader hears the zone by the program's name, as the client of a window: a graphic would
    // pass for decoration, and the zone is where the focus and the dropped files go.
    AccessibleWindow m_dropZoneReader;
    UniqueHbitmap m_picture;
    Microsoft::WRL::ComPtr<IDropTarget> m_dropTarget;
    bool m_oleStarted = false;
    UniqueHmenu m_mnuKontext;
    // imgCur's two pointers and imgIcon's picture are shared resources: never destroyed.
    HCURSOR m_normalPointer = nullptr;
    HCURSOR m_grabPointer = nullptr;
    HICON m_imgIcon = nullptr;
    int m_desktopWidth = 0;
    int m_desktopHeight = 0;
    bool m_failure = false;
    ArrivedDrop m_arrived;
    bool m_trayBusy = false;
    bool m_hotRegionWatch = false;
};

// Hides the drop zone when "Minimiert" is neither empty nor "0", shows it otherwise.
void ShowMainWindow();
