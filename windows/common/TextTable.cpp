// The places a window's texts show in, and the table put in them.
#include "windows/common/TextTable.h"

#include "core/state/AppState.h"

TextPlace WindowTextPlace(HWND window) {
    return TextPlace{[window](const std::wstring& text) { ::SetWindowTextW(window, text.c_str()); },
                     [window] {
                         std::wstring text(
                             static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
                         text.resize(static_cast<std::size_t>(
                             ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
                         return text;
                     }};
}

TextPlace MenuItemPlace(HMENU menu, UINT item, UINT by) {
    const BOOL byPosition = by == MF_BYPOSITION ? TRUE : FALSE;
    return TextPlace{
        [menu, item, byPosition](const std::wstring& text) {
            std::wstring caption = text;
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_STRING;
            info.dwTypeData = caption.data();
            ::SetMenuItemInfoW(menu, item, byPosition, &info);
        },
        [menu, item, by] {
            const int length = ::GetMenuStringW(menu, item, nullptr, 0, by);
            std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                ::GetMenuStringW(menu, item, text.data(), static_cast<int>(text.size()), by)));
            return text;
        }};
}

TextPlace CaptionPlace(CandyButton& button) {
    return TextPlace{[&button](const std::wstring& text) { button.SetCaption(text); },
                     [&button] { return button.Caption(); }};
}

TextPlace TooltipPlace(PictureButton& button) {
    return TextPlace{[&button](const std::wstring& text) { button.SetTooltip(text); },
                     [&button] { return button.Tooltip(); }};
}

void ApplyTextRows(const std::vector<TextRow>& rows) {
    for (const TextRow& row : rows) {
        row.place.write(Text(row.entry));
    }
}
