// The owner-drawn menus: the module's registries, the subclassed window procedure, converting
// popups and menu bars, and measuring and drawing the items.
#include "parts/menus/modODMenus.h"

#include "base/FormRegistry.h"
#include "base/Twips.h"
#include "base/WinHandles.h"
#include "base/WindowClass.h"
#include "parts/controls/DrawnGdi.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

constexpr const wchar_t* kOrigProcProperty = L"ODMenuOrigProc";
constexpr int kCaptionCapacity = 128; // captions are read up to 127 characters

struct MenuDrawing {
    PictureRegistry pictures;
    std::map<int, UniqueHbitmap> loadedPictures; // by resource number, loaded on first use
    std::map<std::wstring, std::wstring> captions;
    bool useBackground = false;
    UniqueHbitmap background;
    UniqueHbitmap checkMark;
    bool checkMarkLoaded = false;
    UniqueHfont font;
    UINT lastBarId = 0;
    RECT previousBarRect{};
    UINT previousBarId = 0;
    std::set<HWND> windows;
    int dotsPerInch = kMenuNormalDpi;
    MenuGeometry geometry;
};

// The registries live from the first attach to the last detach, never to the static teardown: a
// window still attached when the program ends is destroyed there by its form's owner, which was
// made before this holder and so goes after it, and the window's procedure reaches the registries
// until its last message. What is left then goes with the process.
std::unique_ptr<MenuDrawing>& Drawing() {
    static auto* const drawing = new std::unique_ptr<MenuDrawing>();
    return *drawing;
}

UniqueHfont MakeMenuFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return UniqueHfont(); // the device context's own font draws then
    }
    LOGFONTW font = metrics.lfMenuFont;
    font.lfHeight = MenuFontCellHeight(font.lfHeight);
    return UniqueHfont(::CreateFontIndirectW(&font));
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0) {
        return SIZE{0, 0};
    }
    return SIZE{info.bmWidth, info.bmHeight};
}

UniqueHbitmap LoadBitmapResource(int resource) {
    if (resource <= 0) {
        return UniqueHbitmap();
    }
    return UniqueHbitmap(static_cast<HBITMAP>(
        ::LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, 0)));
}

// A copy of the bitmap at the given size, pixel for pixel without blending: the menus' pictures
// mark their background with pure white, which blending would smear into the edges.
UniqueHbitmap Stretched(HBITMAP bitmap, SIZE size) {
    const SIZE from = BitmapSize(bitmap);
    const WindowDc screen(nullptr);
    if (from.cx <= 0 || from.cy <= 0 || screen.Get() == nullptr) {
        return UniqueHbitmap();
    }
    UniqueHbitmap result(::CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    const UniqueMemoryDc source(::CreateCompatibleDC(screen.Get()));
    const UniqueMemoryDc target(::CreateCompatibleDC(screen.Get()));
    if (!result || !source || !target) {
        return UniqueHbitmap();
    }
    {
        const SelectGuard selectedSource(source.get(), bitmap);
        const SelectGuard selectedTarget(target.get(), result.get());
        ::SetStretchBltMode(target.get(), COLORONCOLOR);
        ::StretchBlt(target.get(), 0, 0, size.cx, size.cy, source.get(), 0, 0, from.cx, from.cy,
                     SRCCOPY);
    }
    return result;
}

// A bitmap resource for the screen's resolution: at 96 dots per inch the resource itself;
// otherwise its drawing for the larger size when the program has one, else the resource stretched.
UniqueHbitmap LoadForScreen(int resource, int dotsPerInch, bool square) {
    UniqueHbitmap normal = LoadBitmapResource(resource);
    if (!normal || dotsPerInch == kMenuNormalDpi) {
        return normal;
    }
    const SIZE from = BitmapSize(normal.get());
    const SIZE wanted{MenuPixels(from.cx, dotsPerInch), MenuPixels(from.cy, dotsPerInch)};
    if (square && from.cx == from.cy) {
        UniqueHbitmap drawn = LoadBitmapResource(SizedPictureResource(resource, wanted.cx));
        const SIZE drawnSize = BitmapSize(drawn.get());
        if (drawn && drawnSize.cx == wanted.cx && drawnSize.cy == wanted.cy) {
            return drawn;
        }
    }
    UniqueHbitmap stretched = Stretched(normal.get(), wanted);
    return stretched ? std::move(stretched) : std::move(normal);
}

HBITMAP Picture(MenuDrawing& drawing, int resource) {
    auto found = drawing.loadedPictures.find(resource);
    if (found == drawing.loadedPictures.end()) {
        found = drawing.loadedPictures
                    .emplace(resource, LoadForScreen(resource, drawing.dotsPerInch, true))
                    .first;
    }
    return found->second.get();
}

// The bitmap named "checked", or its drawing for the menu's size ("checked20", "checked24"), else
// "checked" stretched: a check mark of 16 pixels would look lost beside larger captions.
HBITMAP CheckMark(MenuDrawing& drawing) {
    if (!drawing.checkMarkLoaded) {
        drawing.checkMarkLoaded = true;
        const auto load = [](const std::wstring& name) {
            return UniqueHbitmap(static_cast<HBITMAP>(
                ::LoadImageW(ProgramInstance(), name.c_str(), IMAGE_BITMAP, 0, 0, 0)));
        };
        UniqueHbitmap normal = load(L"checked");
        const SIZE from = BitmapSize(normal.get());
        const int wanted = MenuPixels(from.cx, drawing.dotsPerInch);
        if (!normal || wanted == from.cx) {
            drawing.checkMark = std::move(normal);
        } else if (UniqueHbitmap drawn = load(L"checked" + std::to_wstring(wanted));
                   drawn && BitmapSize(drawn.get()).cx == wanted) {
            drawing.checkMark = std::move(drawn);
        } else {
            UniqueHbitmap stretched =
                Stretched(normal.get(), SIZE{wanted, MenuPixels(from.cy, drawing.dotsPerInch)});
            drawing.checkMark = stretched ? std::move(stretched) : std::move(normal);
        }
    }
    return drawing.checkMark.get();
}

std::wstring StoredCaption(const MenuDrawing& drawing, HWND window, UINT id) {
    const auto found =
        drawing.captions.find(CaptionStoreKey(id, reinterpret_cast<std::intptr_t>(window)));
    return found == drawing.captions.end() ? std::wstring() : found->second;
}

void StoreCaption(MenuDrawing& drawing, HWND window, UINT id, std::wstring caption) {
    drawing.captions[CaptionStoreKey(id, reinterpret_cast<std::intptr_t>(window))] =
        std::move(caption);
}

std::wstring ItemCaption(HMENU menu, UINT position) {
    std::array<wchar_t, kCaptionCapacity> text{};
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING;
    item.dwTypeData = text.data();
    item.cch = kCaptionCapacity - 1;
    if (!::GetMenuItemInfoW(menu, position, TRUE, &item)) {
        return {};
    }
    return std::wstring(text.data());
}

void ConvertPopup(MenuDrawing& drawing, HWND window, HMENU popup) {
    const int count = ::GetMenuItemCount(popup);
    for (int position = 0; position < count; ++position) {
        const UINT at = static_cast<UINT>(position);
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_ID;
        if (!::GetMenuItemInfoW(popup, at, TRUE, &item)) {
            continue;
        }
        const OpeningCaption opening = ReadOpeningCaption(ItemCaption(popup, at));
        MENUITEMINFOW changed{};
        changed.cbSize = sizeof(changed);
        changed.fMask = MIIM_FTYPE;
        changed.fType = item.fType | MFT_OWNERDRAW;
        std::wstring caption = opening.caption;
        if (opening.newColumn) {
            // The marker goes for good, so the next opening does not see it again.
            changed.fMask |= MIIM_STRING;
            changed.fType |= MFT_MENUBREAK;
            changed.dwTypeData = caption.data();
        }
        ::SetMenuItemInfoW(popup, at, TRUE, &changed);
        if (!opening.caption.empty()) {
            StoreCaption(drawing, window, item.wID, opening.caption);
        }
    }
}

void ConvertMenuBar(MenuDrawing& drawing, HWND window) {
    const HMENU bar = ::GetMenu(window);
    if (bar == nullptr) {
        return;
    }
    const int count = ::GetMenuItemCount(bar);
    if (count <= 0) {
        return;
    }
    // A maximised child window puts its system menu first in the bar.
    for (int position = ::IsZoomed(window) ? 1 : 0; position < count; ++position) {
        const UINT at = static_cast<UINT>(position);
        const UINT id = static_cast<UINT>(position + kBarIdentifierBase);
        StoreCaption(drawing, window, id, ItemCaption(bar, at));
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE;
        if (!::GetMenuItemInfoW(bar, at, TRUE, &item)) {
            continue;
        }
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
        item.fType |= MFT_OWNERDRAW;
        item.wID = id;
        item.dwItemData = kBarItemData;
        ::SetMenuItemInfoW(bar, at, TRUE, &item);
    }
    drawing.lastBarId = static_cast<UINT>(count + kBarIdentifierBase - 1);
    ::DrawMenuBar(window);
}

// The background, pattern aligned to the origin given in the target's coordinates.
void FillBackground(const MenuDrawing& drawing, HDC dc, const RECT& area, POINT origin) {
    if (drawing.useBackground && drawing.background) {
        const UniqueHbrush pattern(::CreatePatternBrush(drawing.background.get()));
        if (pattern) {
            POINT previous{};
            ::SetBrushOrgEx(dc, origin.x, origin.y, &previous);
            ::FillRect(dc, &area, pattern.get());
            ::SetBrushOrgEx(dc, previous.x, previous.y, nullptr);
            return;
        }
    }
    FillSolid(dc, area, MenuColour(L"menubg"));
}

// Text in the given colour, or embossed grey when disabled.
void DrawItemText(HDC dc, const std::wstring& text, RECT area, UINT format, COLORREF colour,
                  bool disabled) {
    std::wstring copy = text;
    if (disabled) {
        RECT raised = area;
        ::OffsetRect(&raised, 1, 1);
        ::SetTextColor(dc, ::GetSysColor(COLOR_3DHILIGHT));
        ::DrawTextW(dc, copy.data(), static_cast<int>(copy.size()), &raised, format);
        colour = ::GetSysColor(COLOR_3DSHADOW);
    }
    ::SetTextColor(dc, colour);
    ::DrawTextW(dc, copy.data(), static_cast<int>(copy.size()), &area, format);
}

void DrawPicture(HDC dc, const MenuGeometry& geometry, HBITMAP picture, HBITMAP mask, int height,
                 bool disabled) {
    const SIZE size = BitmapSize(picture);
    const int top = (height - size.cy) / 2;
    const int left = geometry.pictureLeft;
    if (disabled) {
        ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(picture), 0,
                     (geometry.pictureColumnWidth - size.cx) / 2, top, size.cx, size.cy,
                     DST_BITMAP | DSS_DISABLED);
        return;
    }
    const UniqueMemoryDc source(::CreateCompatibleDC(dc));
    if (!source) {
        return;
    }
    if (mask != nullptr) {
        const SelectGuard selected(source.get(), mask);
        ::BitBlt(dc, left, top, size.cx, size.cy, source.get(), 0, 0, MERGEPAINT);
    }
    const SelectGuard selected(source.get(), picture);
    if (mask != nullptr) {
        ::BitBlt(dc, left, top, size.cx, size.cy, source.get(), 0, 0, SRCAND);
    } else {
        // Without a mask the picture's white marks the background, as a mask's white would.
        ::TransparentBlt(dc, left, top, size.cx, size.cy, source.get(), 0, 0, size.cx, size.cy,
                         RGB(255, 255, 255));
    }
}

bool IsSeparator(HMENU menu, UINT id) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE;
    return ::IsMenu(menu) && ::GetMenuItemInfoW(menu, id, FALSE, &item) &&
           (item.fType & MFT_SEPARATOR) != 0;
}

void DrawPopupItem(MenuDrawing& drawing, HDC dc, const DRAWITEMSTRUCT& draw, int width, int height,
                   const SplitCaption& text) {
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool checked = (draw.itemState & ODS_CHECKED) != 0;
    const bool disabled = (draw.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    HBITMAP picture = nullptr;
    HBITMAP mask = nullptr;
    if (const std::vector<int>* resources = drawing.pictures.Find(text.caption)) {
        picture = resources->empty() ? nullptr : Picture(drawing, resources->front());
        mask = resources->size() > 1 ? Picture(drawing, (*resources)[1]) : nullptr;
    }
    const MenuGeometry& geometry = drawing.geometry;
    if (checked) {
        // The check mark replaces the picture; a program without one draws none.
        picture = CheckMark(drawing);
        mask = nullptr;
    }
    if (selected && !disabled) {
        FillSolid(dc, RECT{picture != nullptr ? geometry.pictureColumnWidth : 0, 0, width, height},
                  MenuColour(L"Selected"));
        if (picture != nullptr && !checked) {
            RECT column{0, 0, geometry.pictureColumnWidth, height};
            ::DrawEdge(dc, &column, BDR_RAISEDINNER, BF_RECT);
        }
    }
    ::SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = selected ? MenuColour(L"SelectedText") : MenuColour(L"menutext");
    DrawItemText(dc, text.caption, RECT{geometry.captionLeft, 0, width, height},
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT, colour, disabled);
    if (!text.shortcut.empty()) {
        DrawItemText(dc, text.shortcut,
                     RECT{geometry.captionLeft, 0, width - geometry.shortcutRightMargin, height},
                     DT_SINGLELINE | DT_VCENTER | DT_RIGHT, colour, disabled);
    }
    if (picture != nullptr) {
        DrawPicture(dc, geometry, picture, mask, height, disabled);
    }
}

void DrawBarItem(HDC dc, const DRAWITEMSTRUCT& draw, int width, int height,
                 const std::wstring& caption) {
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool disabled = (draw.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    RECT whole{0, 0, width, height};
    COLORREF colour = MenuColour(L"GeneralText");
    if ((draw.itemState & ODS_HOTLIGHT) != 0) {
        ::DrawEdge(dc, &whole, BDR_RAISEDINNER, BF_RECT);
    } else if (selected && !disabled) {
        FillSolid(dc, whole, MenuColour(L"Selected"));
        FrameSolid(dc, whole, MenuColour(L"BorderColor"));
        colour = MenuColour(L"SelectedText");
    }
    ::SetBkMode(dc, TRANSPARENT);
    DrawItemText(dc, caption, whole, DT_SINGLELINE | DT_VCENTER | DT_CENTER, colour, disabled);
}

// The bar right of the last item of a row gets the background too, up to the window's inner width.
// A bar is painted plain: the background picture is a popup's band behind its picture column,
// which on a bar would stand as stripes behind the captions and across the empty rest.
void FillBarRowEnd(HWND window, HDC dc, const RECT& item) {
    RECT frame{};
    if (!::GetWindowRect(window, &frame)) {
        return;
    }
    const int right = (frame.right - frame.left) - 2 * ::GetSystemMetrics(SM_CXFRAME) - 2;
    if (right > item.right) {
        FillSolid(dc, RECT{item.right, item.top, right, item.bottom}, MenuColour(L"menubg"));
    }
}

void DrawItem(MenuDrawing& drawing, HWND window, const DRAWITEMSTRUCT& draw) {
    const RECT& place = draw.rcItem;
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    const UniqueMemoryDc memory(::CreateCompatibleDC(draw.hDC));
    const UniqueHbitmap canvas(::CreateCompatibleBitmap(draw.hDC, width, height));
    if (!memory || !canvas) {
        return;
    }
    const bool barItem = draw.itemData == kBarItemData;
    {
        const SelectGuard selectedCanvas(memory.get(), canvas.get());
        const HDC dc = memory.get();
        const RECT whole{0, 0, width, height};
        if (barItem) {
            FillSolid(dc, whole, MenuColour(L"menubg"));
        } else {
            // The pattern runs on across items: its origin is the menu's, not the item's.
            FillBackground(drawing, dc, whole, POINT{-place.left, -place.top});
        }
        const bool disabled = (draw.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
        if ((draw.itemState & ODS_SELECTED) != 0 && (draw.itemState & ODS_CHECKED) != 0 &&
            !disabled) {
            FillSolid(dc, whole, MenuColour(L"Selected"));
        }
        if (barItem) {
            if (drawing.previousBarId != 0 && place.top > drawing.previousBarRect.top) {
                FillBarRowEnd(window, draw.hDC, drawing.previousBarRect);
            }
            if (draw.itemID == drawing.lastBarId) {
                FillBarRowEnd(window, draw.hDC, place);
            }
            drawing.previousBarRect = place;
            drawing.previousBarId = draw.itemID;
        }
        const HMENU menu = reinterpret_cast<HMENU>(draw.hwndItem);
        if (!barItem && IsSeparator(menu, draw.itemID)) {
            const int y = SeparatorLineY(height);
            const int inset = drawing.geometry.separatorInset;
            RECT line{inset, y, width - inset, y + 2};
            ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        } else {
            const SplitCaption text = SplitAtTab(StoredCaption(drawing, window, draw.itemID));
            const SelectGuard selectedFont(dc, drawing.font.get());
            if (barItem) {
                DrawBarItem(dc, draw, width, height, text.caption);
            } else {
                DrawPopupItem(drawing, dc, draw, width, height, text);
            }
        }
        ::BitBlt(draw.hDC, place.left, place.top, width, height, dc, 0, 0, SRCCOPY);
    }
    if (!barItem && place.left > 0) {
        FillBackground(
            drawing, draw.hDC,
            RECT{place.left - drawing.geometry.columnGap, place.top, place.left, place.bottom},
            POINT{0, 0});
    }
}

void MeasureItem(MenuDrawing& drawing, HWND window, MEASUREITEMSTRUCT& measure) {
    const std::wstring stored = StoredCaption(drawing, window, measure.itemID);
    const std::wstring text = MeasuredText(stored);
    SIZE extent{0, 0};
    // The extent of an empty text is nothing: a separator is only as tall as its extra.
    if (!text.empty()) {
        const WindowDc dc(window);
        if (dc.Get() != nullptr) {
            const SelectGuard selectedFont(dc.Get(), drawing.font.get());
            ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
        }
    }
    int pictureHeight = 0;
    if (const std::vector<int>* resources = drawing.pictures.Find(SplitAtTab(stored).caption);
        resources != nullptr && !resources->empty()) {
        pictureHeight = BitmapSize(Picture(drawing, resources->front())).cy;
    }
    const ItemSize size = MeasuredItemSize(extent.cx, extent.cy, pictureHeight,
                                           measure.itemData == kBarItemData, drawing.geometry);
    measure.itemWidth = static_cast<UINT>(size.width);
    measure.itemHeight = static_cast<UINT>(size.height);
}

// The class name of the window that owns the device context holds "toolbar" past its start.
bool IsToolbarDc(HDC dc) {
    const HWND owner = ::WindowFromDC(dc);
    std::array<wchar_t, 256> name{};
    if (owner == nullptr ||
        ::GetClassNameW(owner, name.data(), static_cast<int>(name.size())) == 0) {
        return false;
    }
    const std::wstring_view className(name.data());
    const std::size_t at = className.find(L"toolbar");
    return at != std::wstring_view::npos && at > 0;
}

void Unsubclass(HWND window) {
    const auto previous = reinterpret_cast<WNDPROC>(::GetPropW(window, kOrigProcProperty));
    if (previous != nullptr) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        ::RemovePropW(window, kOrigProcProperty);
    }
}

LRESULT CALLBACK MenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(::GetPropW(window, kOrigProcProperty));
    if (previous == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    MenuDrawing* drawing = Drawing().get();
    switch (message) {
    case WM_DRAWITEM: {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (drawing != nullptr && draw != nullptr && draw->CtlType == ODT_MENU) {
            DrawItem(*drawing, window, *draw);
            return 0;
        }
        break;
    }
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (drawing != nullptr && measure != nullptr && measure->CtlType == ODT_MENU) {
            MeasureItem(*drawing, window, *measure);
            return 0;
        }
        break;
    }
    case WM_INITMENUPOPUP: {
        const LRESULT answer = ::CallWindowProcW(previous, window, message, wParam, lParam);
        if (drawing != nullptr && HIWORD(lParam) == 0) {
            ConvertPopup(*drawing, window, reinterpret_cast<HMENU>(wParam));
        }
        return answer;
    }
    case WM_ERASEBKGND: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        if (drawing != nullptr && IsToolbarDc(dc)) {
            RECT client{};
            ::GetClientRect(::WindowFromDC(dc), &client);
            FillBackground(*drawing, dc, client, POINT{0, 0});
            return 1;
        }
        break;
    }
    case WM_NCDESTROY:
        // A window destroyed while attached must not leave its property or its place behind.
        Unsubclass(window);
        if (drawing != nullptr) {
            drawing->windows.erase(window);
        }
        return ::CallWindowProcW(previous, window, message, wParam, lParam);
    default:
        break;
    }
    return ::CallWindowProcW(previous, window, message, wParam, lParam);
}

} // namespace

void AttachMenuDrawing(HWND window, bool convertBar) {
    if (window == nullptr) {
        return;
    }
    std::unique_ptr<MenuDrawing>& drawing = Drawing();
    if (!drawing) {
        drawing = std::make_unique<MenuDrawing>();
        drawing->dotsPerInch = ScreenDpiY();
        drawing->geometry = MenuGeometryFor(drawing->dotsPerInch);
        drawing->font = MakeMenuFont();
    }
    if (convertBar) {
        ConvertMenuBar(*drawing, window);
    }
    // Subclassing twice would store the menu procedure as its own predecessor.
    if (::GetPropW(window, kOrigProcProperty) != nullptr) {
        return;
    }
    const auto previous = reinterpret_cast<HANDLE>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (previous == nullptr || !::SetPropW(window, kOrigProcProperty, previous)) {
        return;
    }
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuProc));
    drawing->windows.insert(window);
}

void DetachMenuDrawing(HWND window) {
    std::unique_ptr<MenuDrawing>& drawing = Drawing();
    if (drawing) {
        drawing->windows.erase(window);
        // Other loaded windows keep the registries, so a language change keeps earlier captions.
        if (drawing->windows.empty() && !Forms().AnyLoadedBesides(window)) {
            drawing.reset();
        }
    }
    Unsubclass(window);
}

bool MenuDrawingActive() {
    return Drawing() != nullptr;
}

COLORREF MenuColourRef(const std::wstring& name) {
    return MenuColour(name);
}

bool RegisterMenuPicture(const std::wstring& caption, std::vector<int> resources) {
    // No item is stored under an empty caption, but separators are measured under one: texts
    // applied before a language is loaded must not give them a picture's height.
    MenuDrawing* drawing = Drawing().get();
    return drawing != nullptr && !caption.empty() &&
           drawing->pictures.Add(caption, std::move(resources));
}

std::vector<int> MenuPictures(const std::wstring& caption) {
    const MenuDrawing* drawing = Drawing().get();
    if (drawing == nullptr) {
        return {};
    }
    const std::vector<int>* found = drawing->pictures.Find(caption);
    return found == nullptr ? std::vector<int>{} : *found;
}

void SetMenuBackground(bool useBackground, int bitmapResource) {
    MenuDrawing* drawing = Drawing().get();
    if (drawing == nullptr) {
        return;
    }
    drawing->useBackground = useBackground;
    // Scaled with the menu, so a wider menu does not run into the pattern's next repetition.
    drawing->background = LoadForScreen(bitmapResource, drawing->dotsPerInch, false);
}

std::optional<std::wstring> StoredMenuCaption(HWND window, UINT commandId) {
    const MenuDrawing* drawing = Drawing().get();
    if (drawing == nullptr) {
        return std::nullopt;
    }
    const auto found =
        drawing->captions.find(CaptionStoreKey(commandId, reinterpret_cast<std::intptr_t>(window)));
    if (found == drawing->captions.end()) {
        return std::nullopt;
    }
    return found->second;
}
