// The owner-drawn menus' platform-free rules: the colour names, the caption store's keys, the
// caption forms, the item measuring arithmetic and the picture registry's first-key-wins table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// An RGB value laid out as the platform's COLORREF (red in the low byte).
using MenuRgb = std::uint32_t;

// The colour of a name, ignoring case; an unknown name gives black.
MenuRgb MenuColour(std::wstring_view name);

// The geometry of the drawn items, in pixels at 96 dots per inch.
inline constexpr int kPictureColumnWidth = 20;
inline constexpr int kPictureLeft = 2;
inline constexpr int kCaptionLeft = 26;
inline constexpr int kShortcutRightMargin = 10;
inline constexpr int kMeasureExtra = 6;
inline constexpr int kSeparatorInset = 5;
inline constexpr int kColumnGap = 4;
inline constexpr int kMenuNormalDpi = 96;

// The same geometry on a screen of another resolution: every length grows with the font, so a
// larger screen shows the menu as the normal one does, only bigger.
struct MenuGeometry {
    int pictureColumnWidth = kPictureColumnWidth;
    int pictureLeft = kPictureLeft;
    int captionLeft = kCaptionLeft;
    int shortcutRightMargin = kShortcutRightMargin;
    int measureExtra = kMeasureExtra;
    int separatorInset = kSeparatorInset;
    int columnGap = kColumnGap;
};
MenuGeometry MenuGeometryFor(int dotsPerInch);

// A length of pixels at 96 dots per inch at the given resolution, rounded.
int MenuPixels(int normalPixels, int dotsPerInch);

// The bitmap resource that holds a picture drawn at the given size (its number times 100 plus the
// size, for square pictures); 0 when no such number fits a resource identifier.
int SizedPictureResource(int resource, int pixels);
// Bar items get command identifiers from this number on, by position.
inline constexpr int kBarIdentifierBase = 666;
// The item data that marks a converted bar item.
inline constexpr std::uintptr_t kBarItemData = 2;

// "M", the command identifier, "-", the window handle in decimal.
std::wstring CaptionStoreKey(unsigned int commandId, std::intptr_t window);

struct SplitCaption {
    std::wstring caption;  // before the first tab
    std::wstring shortcut; // after it; empty without a tab
};
SplitCaption SplitAtTab(std::wstring_view stored);

// What is measured: the caption and its shortcut together, each tab replaced by one blank.
std::wstring MeasuredText(std::wstring_view stored);

// A caption read from a popup as it opens: a leading "|" starts a new column and is dropped.
struct OpeningCaption {
    std::wstring caption;
    bool newColumn = false;
};
OpeningCaption ReadOpeningCaption(std::wstring_view raw);

struct ItemSize {
    int width = 0;
    int height = 0;
};
// Bar items have no picture column.
ItemSize MeasuredItemSize(int textWidth, int textHeight, int pictureHeight, bool barItem,
                          const MenuGeometry& geometry);

// The etched line's y within an item of this height.
int SeparatorLineY(int itemHeight);

// The cell height of the drawn menus' font from the system menu font's height. That height is in
// pixels of the screen already, so it is read as points at 96 dots per inch whatever the screen:
// scaling it by the screen's resolution as well would count a larger screen twice.
int MenuFontCellHeight(int systemFontHeight);

// Menu captions to lists of bitmap resource numbers: first the picture, optionally a mask.
class PictureRegistry {
  public:
    // False, and the table unchanged, when the caption is already registered.
    bool Add(const std::wstring& caption, std::vector<int> resources);
    // Null when the caption has no pictures.
    const std::vector<int>* Find(const std::wstring& caption) const;
    std::size_t Size() const { return m_pictures.size(); }

  private:
    std::map<std::wstring, std::vector<int>> m_pictures;
};
