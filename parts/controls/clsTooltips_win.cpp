// The tooltip window and its tools, through the common controls' tooltip messages.
#include "parts/controls/clsTooltips.h"

#include "base/WindowClass.h"
#include "core/common/Error.h"
#include "core/common/LastError.h"

#include <commctrl.h>

#include <string>

clsTooltips::clsTooltips(HWND owner, std::uint32_t style) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
    m_window.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                     WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | style, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                     ProgramInstance(), nullptr));
    if (!m_window) {
        ThrowLastError("clsTooltips.Create");
    }
    ::SetWindowPos(m_window.get(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void clsTooltips::AddTool(HWND control, std::wstring_view text) {
    std::wstring tip(text);
    TOOLINFOW tool{};
    // The size of the first record form: older common controls refuse the longer one.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = tip.data();
    ::SendMessageW(m_window.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring clsTooltips::ToolText(HWND control) const {
    constexpr int kLongest = 1024;
    wchar_t text[kLongest] = {};
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    ::SendMessageW(m_window.get(), TTM_GETTEXTW, kLongest, reinterpret_cast<LPARAM>(&tool));
    return text;
}

void clsTooltips::SetMaxTipWidth(int pixels) {
    ::SendMessageW(m_window.get(), TTM_SETMAXTIPWIDTH, 0, pixels);
}

void clsTooltips::SetTitle(std::wstring_view title, int icon) {
    const std::wstring text(title);
    ::SendMessageW(m_window.get(), TTM_SETTITLEW, static_cast<WPARAM>(icon),
                   reinterpret_cast<LPARAM>(text.c_str()));
}
