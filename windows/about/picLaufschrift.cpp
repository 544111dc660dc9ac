// The ticker box: drawn from its state at every paint, so it keeps its picture between repaints.
#include "windows/about/picLaufschrift.h"

#include "base/WinHandles.h"
#include "parts/controls/DrawnGdi.h"

namespace {

constexpr COLORREF kTickerBack = RGB(0, 0, 0);
constexpr COLORREF kTickerText = RGB(0, 255, 255);

} // namespace

void picLaufschrift::Create(HWND parent, int id, Place place, HFONT font) {
    m_font = font;
    CreateWindowFor(parent, id, place, WS_VISIBLE);
}

void picLaufschrift::SetText(std::wstring_view text) {
    m_text = text;
    Invalidate();
}

int picLaufschrift::TextWidth() const {
    if (m_text.empty()) {
        return 0;
    }
    const WindowDc screen(nullptr);
    const SelectGuard font(screen.Get(), m_font);
    SIZE size{};
    if (!::GetTextExtentPoint32W(screen.Get(), m_text.c_str(), static_cast<int>(m_text.size()),
                                 &size)) {
        return 0;
    }
    return size.cx;
}

void picLaufschrift::SetPosition(int position) {
    m_position = position;
    Invalidate();
}

void picLaufschrift::Paint(HDC dc, const RECT& client) {
    FillSolid(dc, client, kTickerBack);
    const SelectGuard font(dc, m_font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kTickerText);
    // Twice in a row: the end of the line runs on into its beginning.
    const std::wstring twice = m_text + m_text;
    ::TextOutW(dc, m_position, 1, twice.c_str(), static_cast<int>(twice.size()));
}

AccessibleFacts picLaufschrift::Accessibility() const {
    // Without the blanks that start the text off the box's edge.
    const std::size_t first = m_text.find_first_not_of(L' ');
    const std::wstring text = first == std::wstring::npos ? L"" : m_text.substr(first);
    return AccessibleFacts{.name = AccessibleName(text), .role = ROLE_SYSTEM_GRAPHIC};
}
