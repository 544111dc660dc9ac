// A drawn horizontal slider: a value between Min and Max set by dragging, by stepping with the
// right mouse button or with the keys (SliderValueAfterKey).
#pragma once

#include "core/common/Error.h"
#include "parts/controls/DrawnControl.h"

#include <expected>
#include <functional>

// The value a pointer at a horizontal position gives on a slider of a width: the position kept
// within the control, then position / width × (max − min) + min, rounded half to even.
int SliderValueAt(int x, int width, int min, int max);
// The value a key press gives: the arrows step by one (right and up more), Page Up and Page Down
// by a tenth of the range, Home and End go to the ends; other keys leave it.
int SliderValueAfterKey(WPARAM key, int value, int min, int max);

class ucProgressBar final : public DrawnControl {
  public:
    void Create(HWND parent, int id, Place place);

    // Fails with error 380 when the value lies outside Min…Max; a new value redraws and raises
    // onChange, then onMax or onMin when it reaches an end.
    std::expected<void, Error> SetValue(int value);
    // Fail with error 380 when Min would exceed Max; a value outside the new range moves to its
    // nearest end (and raises the events of that change).
    std::expected<void, Error> SetMin(int min);
    std::expected<void, Error> SetMax(int max);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    bool Dragging() const { return m_dragging; }

    std::function<void()> onChange;
    std::function<void()> onMax;
    std::function<void()> onMin;

  private:
    void Paint(HDC dc, const RECT& client) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A slider whose value is its position as a number; the name is the one set.
    AccessibleFacts Accessibility() const override;
    void Change(int value);
    int ValueAtPointer(LPARAM lParam) const;

    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    bool m_dragging = false;
};
