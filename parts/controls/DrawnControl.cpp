// One window class for every drawn control, made through the window base; the control paints
// through an off-screen bitmap.
#include "parts/controls/DrawnControl.h"

#include "base/PaintGuard.h"
#include "base/Twips.h"
#include "core/common/Error.h"
#include "parts/controls/DrawnGdi.h"
#include "parts/controls/DrawnStyle.h"

#include <algorithm>

#include <string>
#include <utility>

namespace {

constexpr std::int32_t kInvalidPropertyValue = 380;
constexpr const wchar_t* kClassName = L"ZYR.DrawnControl";

} // namespace

Error InvalidPropertyValue(const char* source) {
    Error error;
    error.number = kInvalidPropertyValue;
    error.source = source;
    error.description = L"Invalid property value";
    return error;
}

namespace {

// Corner and size are converted separately, so a control keeps its pixel size wherever it stands.
// At 15 twips to the pixel, left 150 and width 300 give 10 and 30.
RECT PixelPlace(Place place) {
    const int left = TwipsToPixelsX(place.left);
    const int top = TwipsToPixelsY(place.top);
    return RECT{left, top, left + TwipsToPixelsX(place.width), top + TwipsToPixelsY(place.height)};
}

} // namespace

void DrawnControl::CreateWindowFor(HWND parent, int id, Place place, DWORD style) {
    m_id = id;
    CreateBoundWindow({.className = kClassName,
                       .cursor = ::LoadCursorW(nullptr, IDC_ARROW),
                       .style = style | WS_CHILD | WS_CLIPSIBLINGS,
                       .place = PixelPlace(place),
                       .parent = parent,
                       .id = id,
                       .source = "DrawnControl.Create"});
    // Attached once the window exists. Both functions hold this object's address, so it must stay
    // in place while attached. Accessibility is virtual and runs at each request, giving the
    // derived control's current facts.
    m_accessible.Attach(
        Window(), [this] { return Accessibility(); },
        [this] { ::SendMessageW(Window(), BM_CLICK, 0, 0); });
}

void DrawnControl::SetAccessibleName(std::function<std::wstring()> name) {
    m_accessibleName = std::move(name);
}

AccessibleFacts DrawnControl::Accessibility() const {
    return AccessibleFacts{.name = AccessibleName(L"")};
}

std::wstring DrawnControl::AccessibleName(std::wstring_view own) const {
    // The function runs at each call, so its answer may change over time. An empty answer counts
    // as no name and the control's own is used.
    std::wstring name = m_accessibleName ? m_accessibleName() : std::wstring();
    return name.empty() ? std::wstring(own) : name;
}

void DrawnControl::NotifyReader(DWORD event) const {
    // Captions and values may be set before the window is created; there is nothing to announce
    // then.
    if (Window() != nullptr) {
        ::NotifyWinEvent(event, Window(), OBJID_CLIENT, CHILDID_SELF);
    }
}

void DrawnControl::SetVisible(bool visible) {
    ::ShowWindow(Window(), visible ? SW_SHOWNA : SW_HIDE);
}

void DrawnControl::Move(Place place) {
    const RECT at = PixelPlace(place);
    ::MoveWindow(Window(), at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
}

void DrawnControl::Invalidate() {
    // Without a window there is nothing to mark, and InvalidateRect given a null handle would
    // redraw every window on the screen.
    if (Window() != nullptr) {
        ::InvalidateRect(Window(), nullptr, FALSE);
    }
}

LRESULT DrawnControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMessage(message, wParam, lParam);
}

// The text and background colours set here stay on the device context, so anything drawn
// afterwards must set its own.
void DrawnControl::DrawFocusFrame(HDC dc, const RECT& client) const {
    RECT focus = client;
    const int inset = std::max(2, ScaledPixels(2));
    ::InflateRect(&focus, -inset, -inset);
    ::SetTextColor(dc, kDrawnText);
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    ::DrawFocusRect(dc, &focus);
}

LRESULT DrawnControl::DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(Window(), message, wParam, lParam);
}

void DrawnControl::PaintNow(HDC target) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    // A client area starts at 0,0, so right and bottom are its width and height. If the bitmap
    // cannot be made, the control paints straight to the target: it may flicker but still appears.
    OffscreenDc offscreen(target, client.right, client.bottom);
    if (offscreen.Valid()) {
        Paint(offscreen.Dc(), client);
        offscreen.CopyTo(target);
    } else {
        Paint(target, client);
    }
}

// Painting and focus tracking are settled here, so a derived control's OnMessage never sees
// WM_PAINT, WM_ERASEBKGND or WM_PRINTCLIENT.
LRESULT DrawnControl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // The paint covers every pixel; erasing first is what would flicker.
        return 1;
    case WM_PAINT: {
        const PaintGuard paint(Window());
        if (paint.Dc() != nullptr) {
            PaintNow(paint.Dc());
        }
        return 0;
    }
    case WM_PRINTCLIENT:
        // The sender supplies the device context in wParam, so no BeginPaint is involved.
        PaintNow(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Set before the message is passed on, so the control's own handler and the next paint
        // already find the new focus. The redraw adds or removes the focus frame.
        m_focused = message == WM_SETFOCUS;
        Invalidate();
        return OnMessage(message, wParam, lParam);
    default:
        return OnMessage(message, wParam, lParam);
    }
}
