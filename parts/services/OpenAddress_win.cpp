// Web addresses through ShellExecuteW, or through the handler a test installed.
#include "parts/services/OpenAddress.h"

#include "core/settings/WebAddresses.h"

#include <shellapi.h>

#include <string>
#include <utility>

namespace {

OpenHandler& Handler() {
    static OpenHandler handler;
    return handler;
}

} // namespace

void SetOpenHandler(OpenHandler handler) {
    Handler() = std::move(handler);
}

void OpenAddress(HWND owner, std::wstring_view address) {
    if (!IsAllowedWebAddress(address)) {
        return;
    }
    if (Handler()) {
        Handler()(owner, address);
        return;
    }
    const std::wstring text(address);
    // The platform shows its own message when no browser can take the address; there is nothing
    // for the caller to add.
    ::ShellExecuteW(owner, L"open", text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
