// The owner-drawn menus' platform-free rules.
#include "core/rules/ODMenuLayout.h"

#include <array>
#include <cmath>
#include <cwctype>
#include <utility>

namespace {

constexpr MenuRgb Rgb(unsigned red, unsigned green, unsigned blue) {
    return red | (green << 8) | (blue << 16);
}

struct NamedColour {
    std::wstring_view name;
    MenuRgb colour;
};

constexpr std::array<NamedColour, 10> kColours{{
    {L"body", Rgb(58, 110, 165)},
    {L"selected", Rgb(186, 186, 204)},
    {L"selectedtext", Rgb(0, 0, 0)},
    {L"generaltext", Rgb(0, 0, 0)},
    {L"bordercolor", Rgb(85, 85, 118)},
    {L"table1bg", Rgb(223, 223, 223)},
    {L"table2bg", Rgb(241, 241, 241)},
    {L"headingbg", Rgb(128, 128, 166)},
    {L"headingtext", Rgb(231, 231, 255)},
    {L"menubg", Rgb(255, 255, 255)},
}};

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

MenuRgb MenuColour(std::wstring_view name) {
    for (const NamedColour& entry : kColours) {
        if (SameIgnoringCase(entry.name, name)) {
            return entry.colour;
        }
    }
    return Rgb(0, 0, 0);
}

std::wstring CaptionStoreKey(unsigned int commandId, std::intptr_t window) {
    return L"M" + std::to_wstring(commandId) + L"-" + std::to_wstring(window);
}

SplitCaption SplitAtTab(std::wstring_view stored) {
    const std::size_t tab = stored.find(L'\t');
    if (tab == std::wstring_view::npos) {
        return {std::wstring(stored), {}};
    }
    return {std::wstring(stored.substr(0, tab)), std::wstring(stored.substr(tab + 1))};
}

std::wstring MeasuredText(std::wstring_view stored) {
    std::wstring text(stored);
    for (wchar_t& character : text) {
        if (character == L'\t') {
            character = L' ';
        }
    }
    return text;
}

OpeningCaption ReadOpeningCaption(std::wstring_view raw) {
    if (!raw.empty() && raw.front() == L'|') {
        return {std::wstring(raw.substr(1)), true};
    }
    return {std::wstring(raw), false};
}

int MenuPixels(int normalPixels, int dotsPerInch) {
    if (dotsPerInch <= 0) {
        return normalPixels;
    }
    return static_cast<int>(
        std::lround(static_cast<double>(normalPixels) * dotsPerInch / kMenuNormalDpi));
}

MenuGeometry MenuGeometryFor(int dotsPerInch) {
    MenuGeometry geometry;
    geometry.pictureColumnWidth = MenuPixels(kPictureColumnWidth, dotsPerInch);
    geometry.pictureLeft = MenuPixels(kPictureLeft, dotsPerInch);
    geometry.captionLeft = MenuPixels(kCaptionLeft, dotsPerInch);
    geometry.shortcutRightMargin = MenuPixels(kShortcutRightMargin, dotsPerInch);
    geometry.measureExtra = MenuPixels(kMeasureExtra, dotsPerInch);
    geometry.separatorInset = MenuPixels(kSeparatorInset, dotsPerInch);
    geometry.columnGap = MenuPixels(kColumnGap, dotsPerInch);
    return geometry;
}

int SizedPictureResource(int resource, int pixels) {
    constexpr int kLargestResource = 0xFFFF;
    if (resource <= 0 || pixels <= 0 || pixels >= 100 ||
        resource > (kLargestResource - pixels) / 100) {
        return 0;
    }
    return resource * 100 + pixels;
}

ItemSize MeasuredItemSize(int textWidth, int textHeight, int pictureHeight, bool barItem,
                          const MenuGeometry& geometry) {
    const int column = barItem ? 0 : geometry.pictureColumnWidth;
    const int tallest = textHeight > pictureHeight ? textHeight : pictureHeight;
    return {textWidth + column + geometry.measureExtra, tallest + geometry.measureExtra};
}

int SeparatorLineY(int itemHeight) {
    return static_cast<int>(std::lround(static_cast<double>(itemHeight - 2) / 2.0));
}

int MenuFontCellHeight(int systemFontHeight) {
    constexpr double kPointsPerInch = 72.0;
    return static_cast<int>(
        std::lround(static_cast<double>(-systemFontHeight) * kMenuNormalDpi / kPointsPerInch));
}

bool PictureRegistry::Add(const std::wstring& caption, std::vector<int> resources) {
    return m_pictures.emplace(caption, std::move(resources)).second;
}

const std::vector<int>* PictureRegistry::Find(const std::wstring& caption) const {
    const auto found = m_pictures.find(caption);
    return found == m_pictures.end() ? nullptr : &found->second;
}
