// The layout check: rectangles against the parent's client area and the siblings, and the extent
// of each caption measured the way the control draws it.
#include "LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

std::wstring ClassOf(HWND window) {
    std::array<wchar_t, 64> name{};
    ::GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

std::wstring TextOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t c : text) {
        out += c < 128 ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string Describe(HWND control) {
    const std::wstring text = TextOf(control);
    return Narrow(ClassOf(control)) + " #" + std::to_string(::GetDlgCtrlID(control)) +
           (text.empty() ? std::string() : " \"" + Narrow(text.substr(0, 30)) + "\"");
}

std::string Rect(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// The control's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Meets(const RECT& a, const RECT& b) {
    RECT common{};
    return ::IntersectRect(&common, &a, &b) != FALSE;
}

// The visible children of a window, not the grandchildren.
std::vector<HWND> VisibleChildren(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0) {
            children.push_back(child);
        }
    }
    return children;
}

// Width and height the text takes in the font; wrapped at `width` unless single is set.
SIZE Extent(HWND control, const std::wstring& text, HFONT font, int width, bool single,
            UINT prefix) {
    const HDC dc = ::GetDC(control);
    const HGDIOBJ previous =
        ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    RECT area{0, 0, width, 0};
    std::wstring copy = text;
    ::DrawTextW(dc, copy.data(), static_cast<int>(copy.size()), &area,
                DT_CALCRECT | prefix | (single ? DT_SINGLELINE : DT_WORDBREAK));
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return SIZE{area.right - area.left, area.bottom - area.top};
}

// Room the standard controls keep beside their caption: the box of a check box or option, the
// edges of a push button, the ends of a group box's line.
struct CaptionRoom {
    bool checked = false; // a caption at all
    bool single = true;
    int besides = 0;
    UINT prefix = 0;
    bool textOnly = false; // paints nothing but its caption (and a check box's box)
    bool ellipsis = false;
};

CaptionRoom RoomFor(HWND control) {
    const std::wstring name = ClassOf(control);
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    CaptionRoom room;
    if (_wcsicmp(name.c_str(), L"Static") == 0) {
        const LONG kind = style & SS_TYPEMASK;
        room.checked = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT ||
                       kind == SS_LEFTNOWORDWRAP || kind == SS_SIMPLE;
        // A caption that ends in an ellipsis stays on its line and may be shortened.
        room.ellipsis = (style & SS_ELLIPSISMASK) != 0;
        room.single = kind == SS_LEFTNOWORDWRAP || kind == SS_SIMPLE || room.ellipsis;
        room.prefix = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
        room.textOnly = room.checked;
    } else if (_wcsicmp(name.c_str(), L"Button") == 0) {
        const LONG kind = style & BS_TYPEMASK;
        room.checked = true;
        room.single = (style & BS_MULTILINE) == 0;
        if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
            kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE) {
            room.besides = ::GetSystemMetrics(SM_CXMENUCHECK) + ::GetSystemMetrics(SM_CXEDGE);
            room.textOnly = true;
        } else if (kind == BS_GROUPBOX) {
            room.besides = 2 * ::GetSystemMetrics(SM_CXEDGE) + 8;
        } else {
            room.besides = 2 * ::GetSystemMetrics(SM_CXEDGE);
        }
    }
    return room;
}

void CheckCaption(HWND control, const std::wstring& text, HFONT font, const CaptionRoom& room,
                  std::vector<std::string>& faults) {
    if (text.empty()) {
        return;
    }
    RECT client{};
    ::GetClientRect(control, &client);
    const int width = client.right - room.besides;
    const SIZE needed =
        Extent(control, text, font, width > 0 ? width : 1, room.single, room.prefix);
    const LONG kind = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    // A group box's caption stands on its top line: only its width has to fit.
    const bool groupBox = _wcsicmp(ClassOf(control).c_str(), L"Button") == 0 && kind == BS_GROUPBOX;
    if ((needed.cx > width && !room.ellipsis) || (!groupBox && needed.cy > client.bottom)) {
        faults.push_back(Describe(control) + ": its caption needs " + std::to_string(needed.cx) +
                         " x " + std::to_string(needed.cy) + " but has " + std::to_string(width) +
                         " x " + std::to_string(client.bottom));
    }
}

// The part of its rectangle a control paints on: a label or a check box only as far as its caption
// reaches (their windows are often wider than the text), anything else all of it.
RECT Occupied(HWND control) {
    const RECT place = PlaceInParent(control);
    const CaptionRoom room = RoomFor(control);
    const std::wstring text = TextOf(control);
    if (!room.textOnly || text.empty()) {
        return place;
    }
    const int width = place.right - place.left;
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    const SIZE needed =
        Extent(control, text, font, std::max(width - room.besides, 1), room.single, room.prefix);
    const int used = std::min<int>(width, needed.cx + room.besides);
    RECT occupied = place;
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    const bool label = _wcsicmp(ClassOf(control).c_str(), L"Static") == 0;
    if (label && (style & SS_TYPEMASK) == SS_CENTER) {
        occupied.left += (width - used) / 2;
        occupied.right = occupied.left + used;
    } else if (label && (style & SS_TYPEMASK) == SS_RIGHT) {
        occupied.left = occupied.right - used;
    } else {
        occupied.right = occupied.left + used;
    }
    if (label) {
        occupied.bottom = std::min<LONG>(occupied.bottom, occupied.top + needed.cy);
    } else {
        // A check box centres its box and caption on its height.
        const int height = std::max<int>(needed.cy, ::GetSystemMetrics(SM_CYMENUCHECK));
        occupied.top += std::max<int>(0, (place.bottom - place.top - height) / 2);
        occupied.bottom = std::min<LONG>(occupied.bottom, occupied.top + height);
    }
    return occupied;
}

} // namespace

std::vector<std::string> LayoutFaults(HWND window, const std::vector<DrawnCaption>& drawn) {
    std::vector<std::string> faults;
    RECT client{};
    ::GetClientRect(window, &client);
    const std::vector<HWND> children = VisibleChildren(window);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const HWND child = children[i];
        const RECT place = PlaceInParent(child);
        // A panel behind everything may reach past the window's edges to hide its own.
        const bool background = Contains(place, client);
        if (!Contains(client, place) && !background) {
            faults.push_back(Describe(child) + " at " + Rect(place) + " is not inside " +
                             Rect(client));
        }
        const RECT painted = Occupied(child);
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            const RECT other = Occupied(children[j]);
            // A frame holds the controls drawn on it; anything else must stand apart.
            if (Meets(painted, other) && !Contains(painted, other) && !Contains(other, painted)) {
                faults.push_back(Describe(child) + " at " + Rect(painted) + " overlaps " +
                                 Describe(children[j]) + " at " + Rect(other));
            }
        }
        const CaptionRoom room = RoomFor(child);
        if (room.checked) {
            const auto font = reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0));
            CheckCaption(child, TextOf(child), font, room, faults);
        }
        for (const std::string& inner : LayoutFaults(child)) {
            faults.push_back("in " + Describe(child) + ": " + inner);
        }
    }
    for (const DrawnCaption& caption : drawn) {
        if (::IsWindowVisible(caption.control)) {
            CaptionRoom room;
            room.besides = 2 * ::GetSystemMetrics(SM_CXEDGE);
            CheckCaption(caption.control, caption.text, caption.font, room, faults);
        }
    }
    return faults;
}
