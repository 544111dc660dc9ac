// A drawn status bar along the bottom of its window, divided into panels of text and an icon.
#pragma once

#include "core/common/Error.h"
#include "parts/controls/DrawnControl.h"

#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class PanelAlignment { Left = 0, Centre = 1, Right = 2 };

class ucStatusBar final : public DrawnControl {
  public:
    // Only the height of the place counts: the bar spans the bottom of its parent. A bar made
    // anew has no panels.
    void Create(HWND parent, int id, Place place);
    // Puts the bar back along the bottom after the parent changed its size.
    void AlignToParent();
    // The font is the caller's and must outlive the bar; null gives the default font.
    void SetFont(HFONT font);

    // Appends a panel and returns its number (1, 2, ...). The width is in pixels at 96 DPI;
    // auto-size panels share the width the others leave.
    int AddPanel(std::wstring_view text, PanelAlignment alignment = PanelAlignment::Left,
                 bool autoSize = false, bool editable = false, int width = 40);
    // Panels are numbered from 1; another number fails with error 380.
    std::expected<void, Error> PanelText(int panel, std::wstring_view text);
    // The icon is the caller's and must outlive the bar; null removes it.
    std::expected<void, Error> PanelIcon(int panel, HICON icon);
    // The colour the panel's text is drawn in (black until set).
    std::expected<void, Error> PanelTextColor(int panel, COLORREF color);
    COLORREF PanelTextColor(int panel) const;
    std::wstring PanelText(int panel) const;
    int PanelCount() const { return static_cast<int>(m_panels.size()); }

    // The panel under a horizontal position in pixels, 0 for none.
    int PanelAt(int x) const;
    // The panel's left and right edges in pixels within the bar.
    RECT PanelRect(int panel) const;
    // The text as the panel draws it: on one line, cut with "..." when too long.
    std::wstring ShownPanelText(int panel) const;

    // A bar that acts on a click: Tab reaches it, and Space or Enter click it (as its first panel).
    void SetTabStop();

    // Raised by a click, then onPanelClick with the number of the panel under the pointer.
    std::function<void()> onClick;
    std::function<void(int)> onPanelClick;

  private:
    struct Panel {
        std::wstring text;
        PanelAlignment alignment;
        bool autoSize;
        bool editable;
        int width;
        HICON icon;
        COLORREF textColor;
    };

    void Paint(HDC dc, const RECT& client) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A status bar whose value is its panels' texts, trimmed, the empty ones left out, joined
    // with ", ": a reader pauses there as it does at a gap between panels. The name is the one
    // set.
    AccessibleFacts Accessibility() const override;
    std::vector<RECT> Layout(const RECT& client) const;
    RECT TextRect(const Panel& panel, RECT box) const;
    HFONT CurrentFont() const;

    std::vector<Panel> m_panels;
    HFONT m_font = nullptr;
    int m_heightTwips = 0;
    bool m_pressed = false;
};
