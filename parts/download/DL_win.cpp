// DL over WinINet: each fetch on a detached worker that shares its state with the control, so a
// cancelled or abandoned fetch may finish whenever its server answers without touching the
// control.
#include "parts/download/DL.h"

#include "core/common/Error.h"
#include "core/common/UniqueHandle.h"
#include "core/files/DestroyFile.h"
#include "core/files/FileIo.h"
#include "core/settings/WebAddresses.h"

#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <span>
#include <thread>
#include <utility>
#include <vector>

struct DL::Fetch {
    std::wstring address;
    std::filesystem::path destination;
    HWND window = nullptr;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::atomic<bool> progressPosted{false};
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> total{0};
    // Written by the worker before `done`.
    std::uint64_t bytes = 0;
    std::string data;
};

namespace {

constexpr UINT kProgressMessage = WM_APP + 1;
constexpr UINT kCompleteMessage = WM_APP + 2;
constexpr DWORD kTimeoutMilliseconds = 10000;
constexpr DWORD kChunk = 16384;
// What is fetched is a version file of a few hundred bytes: an answer larger than this, or one
// still coming after the deadline, is no version file and must not keep the fetch busy, since a
// busy fetch makes every later check start nothing.
constexpr std::uint64_t kLargestAnswer = 64 * 1024;
constexpr std::chrono::seconds kDeadline{30};

struct InternetTraits {
    using Type = HINTERNET;
    static Type Invalid() { return nullptr; }
    static void Close(Type handle) { ::InternetCloseHandle(handle); }
};
using UniqueInternet = UniqueHandle<InternetTraits>;

DWORD QueryNumber(HINTERNET request, DWORD what) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    DWORD index = 0;
    if (!::HttpQueryInfoW(request, what | HTTP_QUERY_FLAG_NUMBER, &value, &size, &index)) {
        return 0;
    }
    return value;
}

// Where the answer came from once the server's redirections were followed.
std::wstring AnsweringAddress(HINTERNET request) {
    DWORD size = 0;
    ::InternetQueryOptionW(request, INTERNET_OPTION_URL, nullptr, &size);
    if (size == 0) {
        return {};
    }
    std::vector<wchar_t> address(size / sizeof(wchar_t) + 1);
    if (!::InternetQueryOptionW(request, INTERNET_OPTION_URL, address.data(), &size)) {
        return {};
    }
    return std::wstring(address.data());
}

// The whole response into `file` and `fetch.data`; the number of bytes, or 0 when the transfer
// failed, the answer came from an address that is not allowed, the server answered with another
// status than 200 or too much, the deadline passed or the fetch was cancelled.
std::uint64_t Transfer(DL::Fetch& fetch, AtomicOutputFile& file) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    const UniqueInternet session(
        ::InternetOpenW(L"Murvello", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) {
        return 0;
    }
    DWORD timeout = kTimeoutMilliseconds;
    for (const DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                               INTERNET_OPTION_SEND_TIMEOUT}) {
        ::InternetSetOptionW(session.get(), option, &timeout, sizeof(timeout));
    }
    // Never an answer from the cache, and nothing put there: an update check must see what the
    // site publishes now.
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                        INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES |
                        INTERNET_FLAG_NO_UI;
    const UniqueInternet request(
        ::InternetOpenUrlW(session.get(), fetch.address.c_str(), nullptr, 0, flags, 0));
    if (!request) {
        return 0;
    }
    // A redirection may lead anywhere: to plain http, or to a host the address did not name.
    if (!IsAllowedWebAddress(AnsweringAddress(request.get()))) {
        return 0;
    }
    // An error page is no update information, and an answer without a status (not from an HTTP
    // server) is none either.
    if (QueryNumber(request.get(), HTTP_QUERY_STATUS_CODE) != HTTP_STATUS_OK) {
        return 0;
    }
    fetch.total = QueryNumber(request.get(), HTTP_QUERY_CONTENT_LENGTH);
    if (fetch.total > kLargestAnswer) {
        return 0;
    }
    std::vector<char> buffer(kChunk);
    std::uint64_t count = 0;
    for (;;) {
        if (fetch.cancelled || std::chrono::steady_clock::now() > deadline) {
            return 0;
        }
        // Only what has arrived is read, so that a server sending a byte at a time cannot hold a
        // read past the deadline; a silent one is ended by the receive timeout.
        DWORD available = 0;
        if (!::InternetQueryDataAvailable(request.get(), &available, 0, 0)) {
            return 0;
        }
        DWORD read = 0;
        if (!::InternetReadFile(request.get(), buffer.data(), std::min(available, kChunk), &read)) {
            return 0;
        }
        if (read == 0) {
            return count;
        }
        if (count + read > kLargestAnswer) {
            return 0;
        }
        const std::span<const std::uint8_t> arrived(
            reinterpret_cast<const std::uint8_t*>(buffer.data()), read);
        if (!file.Write(arrived)) {
            return 0;
        }
        fetch.data.append(buffer.data(), read);
        count += read;
        fetch.received = count;
        if (!fetch.progressPosted.exchange(true)) {
            ::PostMessageW(fetch.window, kProgressMessage, 0, 0);
        }
    }
}

// A file under the destination name gives way to the fresh one: a plain file, read-only or not,
// is destroyed as originals are; a link, which that refuses, is replaced as a name by the move,
// and what it leads to stays as it was.
bool MoveIn(AtomicOutputFile& file, const std::filesystem::path& destination) {
    if (const auto leftover = IdentityOf(destination)) {
        static_cast<void>(DestroyFile(destination, *leftover));
    }
    return file.Commit(std::nullopt, std::nullopt).has_value();
}

void RunFetch(const std::shared_ptr<DL::Fetch>& fetch) {
    std::uint64_t bytes = 0;
    // Marked for deletion and held among the live temporaries while it fills, as the outputs of a
    // run are: a program that ends in the middle of a fetch leaves no part of one behind.
    if (auto file = AtomicOutputFile::Create(fetch->destination, ExistingFile::Supersede)) {
        bytes = Transfer(*fetch, *file);
        if (bytes != 0 && (fetch->cancelled || !MoveIn(*file, fetch->destination))) {
            bytes = 0;
        }
    }
    if (bytes == 0) {
        fetch->data.clear();
    }
    fetch->bytes = bytes;
    fetch->done = true;
    if (!fetch->cancelled) {
        ::PostMessageW(fetch->window, kCompleteMessage, 0, 0);
    }
}

} // namespace

DL::~DL() {
    for (auto& [id, fetch] : m_fetches) {
        fetch->cancelled = true;
    }
}

HWND DL::MessageWindow() {
    if (Window() == nullptr) {
        try {
            CreateBoundWindow(
                {.className = L"ZYR.DL", .parent = HWND_MESSAGE, .source = "DL.Window"});
        } catch (const Error&) {
            // Without the window no fetch could report: Download starts none.
        }
    }
    return Window();
}

void DL::Download(std::wstring_view sWWWFile, std::wstring_view sDestination,
                  std::wstring_view sID) {
    if (Busy(sID)) {
        return;
    }
    auto fetch = std::make_shared<Fetch>();
    fetch->address = sWWWFile;
    fetch->destination = std::filesystem::path(sDestination);
    fetch->window = MessageWindow();
    if (fetch->window == nullptr) {
        return;
    }
    m_fetches.emplace(std::wstring(sID), fetch);
    if (!IsAllowedWebAddress(fetch->address)) {
        fetch->done = true;
        ::PostMessageW(fetch->window, kCompleteMessage, 0, 0);
        return;
    }
    try {
        std::thread(RunFetch, fetch).detach();
    } catch (const std::system_error&) {
        // No thread: the fetch ends as one that failed.
        fetch->done = true;
        ::PostMessageW(fetch->window, kCompleteMessage, 0, 0);
    }
}

void DL::CancelDownload(std::wstring_view sID) {
    const auto found = m_fetches.find(sID);
    if (found != m_fetches.end()) {
        found->second->cancelled = true;
        m_fetches.erase(found);
    }
}

bool DL::Busy(std::wstring_view sID) const {
    return m_fetches.find(sID) != m_fetches.end();
}

void DL::RaiseProgress() {
    std::vector<std::pair<std::wstring, std::shared_ptr<Fetch>>> going(m_fetches.begin(),
                                                                       m_fetches.end());
    for (const auto& [id, fetch] : going) {
        fetch->progressPosted = false;
        // A fetch that has just ended still reports what arrived: its completion comes next.
        if (onProgress) {
            onProgress(id, fetch->received, fetch->total);
        }
    }
}

void DL::RaiseCompletions() {
    // Each finished fetch is forgotten before its event, so the handler may start the next one
    // under the same identifier.
    std::vector<std::pair<std::wstring, std::shared_ptr<Fetch>>> finished;
    for (auto it = m_fetches.begin(); it != m_fetches.end();) {
        if (it->second->done) {
            finished.emplace_back(it->first, it->second);
            it = m_fetches.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, fetch] : finished) {
        if (onComplete) {
            onComplete(id, fetch->bytes, fetch->data);
        }
    }
}

LRESULT DL::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kProgressMessage:
        RaiseProgress();
        return 0;
    case kCompleteMessage:
        RaiseCompletions();
        return 0;
    default:
        return ::DefWindowProcW(Window(), message, wParam, lParam);
    }
}
