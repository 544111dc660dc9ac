// The favourites window: the sorted list of favourites that takes dropped files, the path mode in
// its menu and status bar, and the favourites file read at load and written at unload.
#pragma once

#include "base/Controls.h"
#include "base/Form.h"
#include "base/WinHandles.h"
#include "parts/controls/ucStatusBar.h"
#include "windows/common/DropTarget.h"
#include "windows/common/TextTable.h"

#include <ole2.h>
#include <wrl/client.h>

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// Command ids of the menu bar's mnuPath and the list's context menu's mnuDelete.
inline constexpr int kMnuPath = 3001;
inline constexpr int kMnuDelete = 3002;

// The message of a save that failed at the unload, with the system's reason; no language entry
// exists for it, so it is fixed and bilingual.
std::wstring FavouritesNotSavedText(std::wstring_view reason);

// Work that grows with the list, for a thread of its own.
using ListWork = std::function<void(std::stop_token stop)>;

// What the favourites window asks of the program.
struct FavouritesLinks {
    // The program's handling of files dropped on the list.
    std::function<void(const std::vector<std::wstring>& paths)> dropItems;
    // While a run is going, drops are refused.
    std::function<bool()> runGoing;
    // The drop zone's two favourites-run entries, enabled while the list holds an entry.
    std::function<void(bool enabled)> enableRuns;
    // The window the favourites window is centred over when first shown.
    std::function<HWND()> owner;
    // Runs the work on a thread of its own under the run lock while this thread handles its
    // events; false when it was stopped (Exit).
    std::function<bool(const ListWork& work)> offThread;
};

// The list box lstFavoriten: sorted, extended selection, its keys and right button reported to
// the window.
class FavouritesList final : public Control {
  public:
    void Create(HWND parent, int id);
    void AddItem(std::wstring_view text);
    void Clear();
    int Count() const;
    std::wstring Item(int index) const;
    bool Selected(int index) const;
    void Remove(int index);
    void SelectAll();
    // The list's own order and equality: the locale's, ignoring case.
    int Compare(std::wstring_view a, std::wstring_view b) const;

    std::function<void(const std::vector<std::wstring>& paths)> onDropFiles;
    std::function<void()> onRightButton;

  private:
    WindowSubclass m_messages;
};

class frmFavoriten final : public Form {
  public:
    frmFavoriten();

    FavouritesLinks links;

    // Loads the window and sets its captions (the rows of TextRows) and the status text from the
    // string table.
    void SetTexts();
    // Where each of the window's captions shows and the language entry it shows; loads the window.
    std::vector<TextRow> TextRows();

    // The favourites in list order; any still on their way into the list (see AddEntry) follow.
    std::vector<std::wstring> Entries();
    int Count();
    // Exact comparison ignoring case, as every duplicate test makes it.
    bool Holds(std::wstring_view entry);
    // Counts every change of the entries: what was read of them before is stale once it moved.
    unsigned Changes() const { return m_changes; }
    // Lands in its sorted place. Many entries at once go into the list a slice at a time, each
    // slice on its own turn of the message loop; every operation here counts them in at once.
    void AddEntry(std::wstring_view entry);
    // Removes the selected entries, the last first; an empty list disables the two runs.
    void ListboxDelSel();
    // Switches between relative and full entries, all or none, and writes "Pfad" at once.
    void mnuPath_Click();
    void mnuDelete_Click();

    FavouritesList& lstFavoriten() {
        Load();
        return m_lstFavoriten;
    }
    ucStatusBar& ucSBFav() {
        Load();
        return m_ucSBFav;
    }
    HMENU MenuBar() {
        Load();
        return m_menuBar.get();
    }
    HMENU mnuKontext() {
        Load();
        return m_mnuKontext.get();
    }
    IDropTarget* DropTargetOf() {
        Load();
        return m_dropTarget.Get();
    }
    // FavIcon: index 0 the icon of full paths, 1 that of relative paths.
    HICON FavIcon(int index) const;

  private:
    void OnLoad() override;
    void OnUnload() override;
    void OnCommand(int id, int notification, HWND control) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void BuildMenus();
    void ShowPathMode();
    void Resize(int width, int height);
    void CentreOverOwner();
    // Both drop roads: the paths are kept and handled on the next turn of the message loop, so the
    // dropping program is not held meanwhile.
    void Dropped(const std::vector<std::wstring>& paths);
    bool TakesDrops() const;
    void FillSlice();
    void PostFillSlice();
    // The whole list replaced by these entries.
    void ReplaceEntries(std::vector<std::wstring> entries);
    void lstFavoriten_MouseDown();
    // LBS_WANTKEYBOARDINPUT reports each key; -2 when handled here, -1 for the list's own.
    LRESULT lstFavoriten_KeyDown(WPARAM key);

    FavouritesList m_lstFavoriten;
    ucStatusBar m_ucSBFav;
    UniqueHfont m_font;
    UniqueHmenu m_menuBar;
    UniqueHmenu m_mnuKontext;
    UniqueHicon m_favIcon[2];
    Microsoft::WRL::ComPtr<IDropTarget> m_dropTarget;
    bool m_oleStarted = false;
    bool m_resizing = false;
    bool m_shownOnce = false;
    // Entries not yet in the list box, from m_nextPending on.
    std::vector<std::wstring> m_pending;
    std::size_t m_nextPending = 0;
    bool m_fillPosted = false;
    unsigned m_changes = 0;
    // m_changes when the list was as the file holds it: at the load.
    unsigned m_savedChanges = 0;
    bool m_switching = false;
    ArrivedDrop m_arrived;
};
