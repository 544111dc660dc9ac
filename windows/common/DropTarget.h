// A drop target for file lists: takes them dragged over OLE or sent as WM_DROPFILES and hands the
// paths on whole, in their order.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

using DropHandler = std::function<void(const std::vector<std::wstring>& paths)>;
// Whether drops are taken now; while not, the pointer shows that nothing can be dropped.
using DropGate = std::function<bool()>;

// The names of a file list, wide, so any name arrives whole.
std::vector<std::wstring> DroppedPaths(HDROP list);

// The paths of the data object's file list; empty when it holds none.
std::vector<std::wstring> DroppedPaths(IDataObject* data);

// The file list on the clipboard, as the file manager's Copy puts it there; empty when it holds
// none or cannot be opened.
std::vector<std::wstring> ClipboardPaths();

// Ctrl+V, with no other modifier held: the key that pastes.
bool IsPasteKey(WPARAM key);

// A drop kept for the next turn of the message loop, so that the dropping program (a file manager
// waiting in its drag loop) is let go at once.
class ArrivedDrop {
  public:
    // Keeps the paths and posts `message` to the window; nothing is kept while a drop waits.
    void Keep(HWND window, UINT message, const std::vector<std::wstring>& paths);
    bool Waiting() const { return m_waiting; }
    // The paths kept, once the message has come; nothing waits any more.
    std::vector<std::wstring> Take();

  private:
    std::vector<std::wstring> m_paths;
    bool m_waiting = false;
};

// A drop target that offers to copy while the data holds a file list and the gate is open, and
// calls the handler at such a drop (with no paths when the data holds none). A drop while the gate
// is shut reaches nobody. Reference count 1 for the caller.
IDropTarget* NewDropTarget(DropHandler handler, DropGate open);
