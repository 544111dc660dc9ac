// DL: fetches web addresses into local files on worker threads, one fetch per identifier, always
// from the network; progress and completion reach the interface thread as posted messages.
#pragma once

#include "base/WindowBase.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The window is the control's own business: a message-only window on the interface thread, which
// the workers' messages reach while the control lives and no longer once it has gone.
class DL final : private WindowBase {
  public:
    DL() = default;
    // Cancels every fetch still going; their workers end on their own and raise nothing.
    ~DL() override;

    // Starts fetching `sWWWFile` into a temporary file beside `sDestination`, moved there before
    // the completion event. An identifier whose fetch is still going starts nothing and keeps its
    // first destination. A fetch that cannot start, or of an address IsAllowedWebAddress refuses,
    // completes with 0 bytes.
    void Download(std::wstring_view sWWWFile, std::wstring_view sDestination,
                  std::wstring_view sID = {});
    // The fetch ends without its completion event; its temporary file is removed.
    void CancelDownload(std::wstring_view sID = {});
    bool Busy(std::wstring_view sID = {}) const;

    // While data arrives; the total is 0 when the server does not say it.
    std::function<void(const std::wstring& sID, std::uint64_t downLoadedBytes,
                       std::uint64_t totalBytes)>
        onProgress;
    // The fetch ended: the size fetched and the data itself, 0 bytes and no data when it failed (no
    // connection, a status other than 200 or none, an answer from an address that is not allowed
    // after a redirection, more than 64 KiB, still coming after 30 s, a write error, a file under
    // the destination name that would not give way). The destination then holds the same data: a
    // file that stood there was replaced, a link as a name, what it leads to left untouched.
    std::function<void(const std::wstring& sID, std::uint64_t bytes, std::string_view data)>
        onComplete;

    struct Fetch;

  private:
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Made at the first fetch; null when Windows refuses it.
    HWND MessageWindow();
    void RaiseProgress();
    void RaiseCompletions();

    std::map<std::wstring, std::shared_ptr<Fetch>, std::less<>> m_fetches;
};
