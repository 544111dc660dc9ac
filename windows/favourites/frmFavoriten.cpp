// The favourites window's load and unload, its list, menus, status bar and the path-mode switch.
#include "windows/favourites/frmFavoriten.h"

#include "base/MessageBox.h"
#include "base/PopUpMenu.h"
#include "base/Twips.h"
#include "core/common/FavouritesFile.h"
#include "core/common/modRelativePaths.h"
#include "core/files/FavouritesSave.h"
#include "core/files/FileIo.h"
#include "core/i18n/Entries.h"
#include "core/i18n/RelativePathText.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/controls/TahomaFont.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modListBox.h"
#include "parts/services/modPlacement.h"
#include "windows/common/DropTarget.h"
#include "windows/favourites/FavIcon.h"

#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

constexpr int kWidthTwips = 7875;
constexpr int kHeightTwips = 5085;
constexpr int kStatusBarTwips = 360;
constexpr int kIdLstFavoriten = 101;
constexpr int kIdUcSBFav = 102;
constexpr int kKeyDelete = 46;
constexpr int kKeyA = 65;
constexpr std::wstring_view kSeparator = L"\\";
// The list fills a slice at a time; each slice keeps the window's thread this long at most.
constexpr auto kFillSliceTime = std::chrono::milliseconds(20);
constexpr UINT kFillSlice = WM_APP + 11;
// A drop, handled once the dropping program has been let go.
constexpr UINT kDropArrived = WM_APP + 12;
constexpr std::wstring_view kWorkingFolder = L"";

std::filesystem::path FavouritesFile() {
    return ProgramFolder() / kFavouritesFileName;
}

bool RelativeMode() {
    return State().favouritesPathMode == L"1";
}

void ShowFailure(const RelativePathError& error) {
    ShowMessage(RelativePathText(error, State().texts), Text(kEntryRefusalTitle),
                MessageIcon::Exclamation);
}

void ShowSaveFailure(const Error& error) {
    ShowMessage(FavouritesNotSavedText(FileErrorText(error.number)), Text(kEntryRefusalTitle),
                MessageIcon::Error);
}

} // namespace

std::wstring FavouritesNotSavedText(std::wstring_view reason) {
    const std::wstring because(reason);
    return L"Die Favoriten konnten nicht gespeichert werden (" + because +
           L"). Die Datei \u201EZYR-Fav\u201C bleibt, wie sie war; die \u00C4nderungen der Liste "
           L"sind verloren.\r\n"
           L"The favourites could not be saved (" +
           because + L"). The file \"ZYR-Fav\" stays as it was; the changes to the list are lost.";
}

void FavouritesList::Create(HWND parent, int id) {
    Control::Create(parent, L"LISTBOX",
                    WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_EXTENDEDSEL |
                        LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                    WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, id, Place{0, 0, 0, 0});
    m_messages.Attach(Hwnd(),
                      [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                          if (message == WM_DROPFILES) {
                              const HDROP list = reinterpret_cast<HDROP>(wParam);
                              const std::vector<std::wstring> paths = DroppedPaths(list);
                              ::DragFinish(list);
                              if (onDropFiles) {
                                  onDropFiles(paths);
                              }
                              return 0;
                          }
                          if (message == WM_RBUTTONDOWN && onRightButton) {
                              onRightButton();
                              return 0;
                          }
                          return std::nullopt;
                      });
}

void FavouritesList::AddItem(std::wstring_view text) {
    const std::wstring item(text);
    ::SendMessageW(Hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void FavouritesList::Clear() {
    ::SendMessageW(Hwnd(), LB_RESETCONTENT, 0, 0);
}

int FavouritesList::Count() const {
    const LRESULT count = ::SendMessageW(Hwnd(), LB_GETCOUNT, 0, 0);
    return count < 0 ? 0 : static_cast<int>(count);
}

std::wstring FavouritesList::Item(int index) const {
    const LRESULT length = ::SendMessageW(Hwnd(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(Hwnd(), LB_GETTEXT, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return text;
}

bool FavouritesList::Selected(int index) const {
    return ::SendMessageW(Hwnd(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void FavouritesList::Remove(int index) {
    ::SendMessageW(Hwnd(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void FavouritesList::SelectAll() {
    ::SendMessageW(Hwnd(), LB_SETSEL, TRUE, -1);
}

int FavouritesList::Compare(std::wstring_view a, std::wstring_view b) const {
    // The list box sorts and finds with the locale's comparison, ignoring case.
    const auto locale = static_cast<LCID>(::SendMessageW(Hwnd(), LB_GETLOCALE, 0, 0));
    return ::CompareStringW(locale, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                            static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

frmFavoriten::frmFavoriten()
    : Form(FormClass{L"ZYR.frmFavoriten", WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX, WS_EX_TOPMOST,
                     kWidthTwips, kHeightTwips}) {}

HICON frmFavoriten::FavIcon(int index) const {
    return m_favIcon[index == 0 ? 0 : 1].get();
}

void frmFavoriten::BuildMenus() {
    m_menuBar.reset(::CreateMenu());
    const HMENU settings = ::CreatePopupMenu();
    if (m_menuBar && settings != nullptr) {
        ::AppendMenuW(settings, MF_STRING, kMnuPath, L"");
        // The bar owns the popup from here on and destroys it with itself.
        ::AppendMenuW(m_menuBar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(settings), L"");
    }
    m_mnuKontext.reset(::CreatePopupMenu());
    if (m_mnuKontext) {
        ::AppendMenuW(m_mnuKontext.get(), MF_STRING, kMnuDelete, L"");
        ::SetMenuDefaultItem(m_mnuKontext.get(), kMnuDelete, FALSE);
    }
}

void frmFavoriten::OnLoad() {
    const HWND window = Hwnd();
    m_font = TahomaFont(8.25, false);
    BuildMenus();
    ::SetMenu(window, m_menuBar.get());
    m_favIcon[0] = DrawFavIcon(0);
    m_favIcon[1] = DrawFavIcon(1);
    m_lstFavoriten.Create(window, kIdLstFavoriten);
    ::SendMessageW(m_lstFavoriten.Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), TRUE);
    m_lstFavoriten.onDropFiles = [this](const std::vector<std::wstring>& paths) { Dropped(paths); };
    m_lstFavoriten.onRightButton = [this] { lstFavoriten_MouseDown(); };
    // OleInitialize is counted per thread; a failure leaves the WM_DROPFILES road open.
    m_oleStarted = SUCCEEDED(::OleInitialize(nullptr));
    if (m_oleStarted) {
        m_dropTarget.Attach(
            NewDropTarget([this](const std::vector<std::wstring>& paths) { Dropped(paths); },
                          [this] { return TakesDrops(); }));
        if (m_dropTarget && FAILED(::RegisterDragDrop(m_lstFavoriten.Hwnd(), m_dropTarget.Get()))) {
            m_dropTarget.Reset();
        }
    }
    m_ucSBFav.Create(window, kIdUcSBFav, Place{0, 0, 0, kStatusBarTwips});
    m_ucSBFav.SetFont(m_font.get());
    m_ucSBFav.AddPanel(L"", PanelAlignment::Left, true);
    m_ucSBFav.onClick = [this] { mnuPath_Click(); };
    m_ucSBFav.SetTabStop();
    // A click does what the menu entry does.
    m_ucSBFav.SetAccessibleName([] { return Text(kEntryStoreRelative); });
    SetTabOrder({m_lstFavoriten.Hwnd(), m_ucSBFav.Hwnd()});
    RECT client{};
    ::GetClientRect(window, &client);
    Resize(client.right, client.bottom);

    // The load steps proper, in their order.
    // Its own texts only: the drop zone loads this window from its load step, and the whole pass
    // would load the settings window in the middle of it.
    SetTexts();
    SetTopMost(window, -1, true);
    State().favouritesPathMode = ReadText(Setting::Pfad);
    ShowPathMode();
    ReplaceEntries(ReadFavouritesFile(FavouritesFile()));
    m_savedChanges = m_changes;
}

void frmFavoriten::OnUnload() {
    std::vector<std::wstring> entries = Entries();
    if (m_nextPending < m_pending.size()) {
        // Entries still on their way into the list are written where the list would sort them.
        std::stable_sort(entries.begin(), entries.end(),
                         [this](const std::wstring& a, const std::wstring& b) {
                             return m_lstFavoriten.Compare(a, b) < 0;
                         });
    }
    // A list as it was read is not written: another instance may have saved its own meanwhile
    // (a context-menu run ends long after the drop zone changed the list).
    if (m_changes != m_savedChanges) {
        if (auto saved = SaveFavouritesFile(FavouritesFile(), entries); !saved) {
            ShowSaveFailure(saved.error());
        }
    }
    m_pending.clear();
    m_nextPending = 0;
    m_fillPosted = false;
    // A drop's message is lost with the window.
    m_arrived.Take();
    ++m_changes;
    if (m_dropTarget) {
        ::RevokeDragDrop(m_lstFavoriten.Hwnd());
        m_dropTarget.Reset();
    }
    if (m_oleStarted) {
        ::OleUninitialize();
        m_oleStarted = false;
    }
    ::SetMenu(Hwnd(), nullptr);
    m_menuBar.reset();
    m_mnuKontext.reset();
    m_shownOnce = false;
}

std::vector<TextRow> frmFavoriten::TextRows() {
    Load();
    return {
        {WindowTextPlace(Hwnd()), kEntryFavouritesTitle},
        {MenuItemPlace(m_menuBar.get(), 0, MF_BYPOSITION), kEntryFavouritesOptions},
        {MenuItemPlace(m_menuBar.get(), kMnuPath, MF_BYCOMMAND), kEntryStoreRelative},
        {MenuItemPlace(m_mnuKontext.get(), kMnuDelete, MF_BYCOMMAND), kEntryRemoveFavourite},
    };
}

void frmFavoriten::SetTexts() {
    ApplyTextRows(TextRows());
    ::DrawMenuBar(Hwnd());
    const std::wstring& mode = State().favouritesPathMode;
    const bool relative = !mode.empty() && mode != L"0";
    static_cast<void>(
        m_ucSBFav.PanelText(1, L" " + Text(relative ? kEntryRelativePaths : kEntryFullPaths)));
}

void frmFavoriten::ShowPathMode() {
    const bool relative = RelativeMode();
    ::CheckMenuItem(m_menuBar.get(), kMnuPath,
                    MF_BYCOMMAND | (relative ? MF_CHECKED : MF_UNCHECKED));
    static_cast<void>(m_ucSBFav.PanelIcon(1, FavIcon(relative ? 1 : 0)));
    static_cast<void>(
        m_ucSBFav.PanelText(1, L" " + Text(relative ? kEntryRelativePaths : kEntryFullPaths)));
}

std::vector<std::wstring> frmFavoriten::Entries() {
    FavouritesList& list = lstFavoriten();
    std::vector<std::wstring> entries;
    const int count = list.Count();
    entries.reserve(static_cast<std::size_t>(count) + m_pending.size() - m_nextPending);
    for (int i = 0; i < count; ++i) {
        entries.push_back(list.Item(i));
    }
    entries.insert(entries.end(), m_pending.begin() + static_cast<std::ptrdiff_t>(m_nextPending),
                   m_pending.end());
    return entries;
}

int frmFavoriten::Count() {
    return lstFavoriten().Count() + static_cast<int>(m_pending.size() - m_nextPending);
}

bool frmFavoriten::Holds(std::wstring_view entry) {
    FavouritesList& list = lstFavoriten();
    if (FindListEntry(list.Hwnd(), entry) >= 0) {
        return true;
    }
    return std::any_of(
        m_pending.begin() + static_cast<std::ptrdiff_t>(m_nextPending), m_pending.end(),
        [&](const std::wstring& pending) { return list.Compare(pending, entry) == 0; });
}

void frmFavoriten::AddEntry(std::wstring_view entry) {
    Load();
    m_pending.emplace_back(entry);
    ++m_changes;
    PostFillSlice();
}

void frmFavoriten::ReplaceEntries(std::vector<std::wstring> entries) {
    m_lstFavoriten.Clear();
    m_pending = std::move(entries);
    m_nextPending = 0;
    ++m_changes;
    PostFillSlice();
}

void frmFavoriten::PostFillSlice() {
    if (m_fillPosted || m_nextPending >= m_pending.size()) {
        return;
    }
    m_fillPosted = ::PostMessageW(Hwnd(), kFillSlice, 0, 0) != FALSE;
    if (!m_fillPosted) {
        // A full message queue: the rest goes in at once rather than never.
        const DrawingPaused paused(m_lstFavoriten);
        while (m_nextPending < m_pending.size()) {
            m_lstFavoriten.AddItem(m_pending[m_nextPending++]);
        }
        m_pending.clear();
        m_nextPending = 0;
    }
}

void frmFavoriten::FillSlice() {
    m_fillPosted = false;
    if (m_nextPending >= m_pending.size()) {
        return;
    }
    const auto until = std::chrono::steady_clock::now() + kFillSliceTime;
    {
        const DrawingPaused paused(m_lstFavoriten);
        do {
            m_lstFavoriten.AddItem(m_pending[m_nextPending++]);
        } while (m_nextPending < m_pending.size() && std::chrono::steady_clock::now() < until);
    }
    if (m_nextPending >= m_pending.size()) {
        m_pending.clear();
        m_nextPending = 0;
        return;
    }
    PostFillSlice();
}

void frmFavoriten::ListboxDelSel() {
    FavouritesList& list = lstFavoriten();
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list.Selected(i)) {
            list.Remove(i);
            ++m_changes;
        }
    }
    if (list.Count() == 0 && links.enableRuns) {
        links.enableRuns(false);
    }
}

void frmFavoriten::mnuDelete_Click() {
    ListboxDelSel();
}

void frmFavoriten::mnuPath_Click() {
    // A second switch while the first converts would convert the same entries twice.
    if (m_switching) {
        return;
    }
    m_switching = true;
    struct Done {
        bool& switching;
        ~Done() { switching = false; }
    } done{m_switching};
    const bool relative = RelativeMode();
    for (;;) {
        const unsigned changes = m_changes;
        const std::vector<std::wstring> entries = Entries();
        std::vector<std::wstring> converted;
        std::optional<RelativePathError> failure;
        const ListWork convert = [&](std::stop_token stop) {
            converted.reserve(entries.size());
            for (const std::wstring& entry : entries) {
                if (stop.stop_requested()) {
                    return;
                }
                auto changed = relative ? ResolvePath(entry, kWorkingFolder, kSeparator)
                                        : MakeRelativePath(entry, true, kWorkingFolder, kSeparator);
                if (!changed) {
                    failure = changed.error();
                    return;
                }
                converted.push_back(std::move(*changed));
            }
        };
        if (links.offThread) {
            if (!links.offThread(convert)) {
                return;
            }
        } else {
            convert(std::stop_token());
        }
        // Closed meanwhile: the file holds the list as it was.
        if (!IsLoaded()) {
            return;
        }
        // Changed meanwhile (a key, a drop): the list as it is now is converted.
        if (changes != m_changes) {
            continue;
        }
        if (failure) {
            ShowFailure(*failure);
            return;
        }
        ReplaceEntries(std::move(converted));
        break;
    }
    State().favouritesPathMode = relative ? L"0" : L"1";
    WriteText(Setting::Pfad, State().favouritesPathMode);
    ShowPathMode();
}

bool frmFavoriten::TakesDrops() const {
    return !m_arrived.Waiting() && !(links.runGoing && links.runGoing());
}

void frmFavoriten::Dropped(const std::vector<std::wstring>& paths) {
    if (!TakesDrops()) {
        return;
    }
    m_arrived.Keep(Hwnd(), kDropArrived, paths);
}

void frmFavoriten::lstFavoriten_MouseDown() {
    PopUpMenuAtPointer(m_mnuKontext.get(), Hwnd());
}

LRESULT frmFavoriten::lstFavoriten_KeyDown(WPARAM key) {
    if (key == kKeyDelete) {
        mnuDelete_Click();
        return -2;
    }
    if (IsPasteKey(key)) {
        // Files copied in the file manager, pasted, count as dropped on the list.
        if (const std::vector<std::wstring> paths = ClipboardPaths(); !paths.empty()) {
            Dropped(paths);
        }
        return -2;
    }
    if (key == kKeyA && (::GetKeyState(VK_SHIFT) & 0x8000) == 0) {
        lstFavoriten().SelectAll();
        return -2;
    }
    return -1;
}

void frmFavoriten::Resize(int width, int height) {
    if (m_resizing) {
        return;
    }
    m_resizing = true;
    m_ucSBFav.AlignToParent();
    const int listHeight = std::max(0, height - TwipsToPixelsY(kStatusBarTwips));
    ::MoveWindow(m_lstFavoriten.Hwnd(), 0, 0, width, listHeight, TRUE);
    m_resizing = false;
}

void frmFavoriten::CentreOverOwner() {
    const HWND window = Hwnd();
    const HWND owner = links.owner ? links.owner() : nullptr;
    RECT around{};
    if (owner == nullptr || !::IsWindowVisible(owner) || !::GetWindowRect(owner, &around)) {
        CentreOnScreen();
        return;
    }
    RECT own{};
    ::GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int left = around.left + ((around.right - around.left) - width) / 2;
    const int top = around.top + ((around.bottom - around.top) - height) / 2;
    ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Centred over a drop zone near an edge, the window would reach past the screen.
    KeepInWorkArea(window);
}

void frmFavoriten::OnCommand(int id, int notification, HWND control) {
    switch (id) {
    case kMnuPath:
        mnuPath_Click();
        break;
    case kMnuDelete:
        mnuDelete_Click();
        break;
    default:
        Form::OnCommand(id, notification, control);
        break;
    }
}

LRESULT frmFavoriten::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Resize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_VKEYTOITEM:
        if (reinterpret_cast<HWND>(lParam) == m_lstFavoriten.Hwnd()) {
            return lstFavoriten_KeyDown(LOWORD(wParam));
        }
        break;
    case kFillSlice:
        FillSlice();
        return 0;
    case WM_CONTEXTMENU:
        if (FromKeyboard(lParam) && reinterpret_cast<HWND>(wParam) == m_lstFavoriten.Hwnd()) {
            PopUpMenuOver(m_mnuKontext.get(), Hwnd(), m_lstFavoriten.Hwnd());
            return 0;
        }
        break;
    case kDropArrived:
        if (links.dropItems) {
            links.dropItems(m_arrived.Take());
        }
        return 0;
    case WM_SHOWWINDOW:
        if (wParam != FALSE && !m_shownOnce) {
            m_shownOnce = true;
            CentreOverOwner();
        }
        break;
    default:
        break;
    }
    return Form::OnMessage(message, wParam, lParam);
}
