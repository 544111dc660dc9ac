// The frame's painting and the notifications it passes up.
#include "parts/controls/Frame.h"

#include "base/WinHandles.h"
#include "parts/controls/DrawnGdi.h"
#include "parts/controls/DrawnStyle.h"

namespace {

constexpr COLORREF kBorder = RGB(157, 185, 213);
constexpr int kCornerPixels = 8;

} // namespace

void Frame::Create(HWND parent, int id, Place place, bool bordered) {
    m_bordered = bordered;
    CreateWindowFor(parent, id, place, WS_VISIBLE | WS_CLIPCHILDREN);
}

bool Frame::Visible() const {
    return (::GetWindowLongW(Hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Frame::Paint(HDC dc, const RECT& client) {
    FillSolid(dc, client, kDrawnWhite);
    if (onPaintPicture) {
        onPaintPicture(dc, client);
    }
    if (!m_bordered) {
        return;
    }
    const UniqueHandle<GdiObjectTraits<HPEN>> pen(::CreatePen(PS_SOLID, 1, kBorder));
    if (!pen) {
        return;
    }
    const SelectGuard selectedPen(dc, pen.get());
    const SelectGuard selectedBrush(dc, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(dc, client.left, client.top, client.right, client.bottom, kCornerPixels,
                kCornerPixels);
}

LRESULT Frame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return ::SendMessageW(::GetParent(Hwnd()), message, wParam, lParam);
    default:
        return DefaultMessage(message, wParam, lParam);
    }
}

AccessibleFacts Frame::Accessibility() const {
    return AccessibleFacts{.name = AccessibleName(L""), .role = ROLE_SYSTEM_GROUPING};
}
