// The favourites window: the sorted list of favourites that takes dropped files, the path mode in
// its menu and status bar, and the favourites file read at load and written at unload.
#pragma once

#include "base/Controls.h"
#include "base/Form.h"
#include "base/WinHandles.h"
#include "parts/controls/ucStatusBar.h"

#include <ole2.h>
#include <wrl/client.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Command ids of the menu bar's mnuPath and the list's context menu's mnuDelete.
inline constexpr int kMnuPath = 3001;
inline constexpr int kMnuDelete = 3002;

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

    std::function<void(const std::vector<std::wstring>& paths)> onDropFiles;
    std::function<void()> onRightButton;

  private:
    WindowSubclass m_messages;
};

class frmFavoriten final : public Form {
  public:
    frmFavoriten();

    FavouritesLinks links;

    // Loads the window and sets its captions and the status text from the string table.
    void SetTexts();

    // The favourites in list order.
    std::vector<std::wstring> Entries();
    int Count();
    // Exact comparison ignoring case, as every duplicate test makes it.
    bool Holds(std::wstring_view entry);
    // Lands in its sorted place.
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
    void Dropped(const std::vector<std::wstring>& paths);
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
};
