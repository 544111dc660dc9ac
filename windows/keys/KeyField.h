// A masked single-line pass-phrase box with the key dialogs' keyboard filter and whole-text paste.
#pragma once

#include <windows.h>

#include "base/Controls.h"
#include "base/WindowSubclass.h"

#include <functional>
#include <optional>
#include <string>

// The box belongs to its parent, which destroys it; the wrapper lets go of the handle by itself.
class KeyField : public NotifiedChild {
  public:
    KeyField() = default;
    ~KeyField();
    KeyField(const KeyField&) = delete;
    KeyField& operator=(const KeyField&) = delete;

    // passControlQ lets the character 17 (Ctrl+Q) through as well.
    void Create(HWND parent, int id, Place place, HFONT font, bool passControlQ);
    HWND Hwnd() const { return m_hwnd; }

    std::wstring Text() const;
    // Overwrites the box's text in memory before emptying it, without telling the parent: a wipe
    // raises no change notification.
    void Wipe();
    void SetMasked(bool masked);
    bool Masked() const;

    // Enter pressed in the box.
    std::function<void()> onEnter;
    // The text changed, by the user or by code other than a wipe.
    std::function<void()> onChange;
    std::optional<LRESULT> OnNotification(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // The box's own messages: the keyboard filter, Enter, Ctrl+V and its end.
    std::optional<LRESULT> FieldMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PasteWholeText();

    HWND m_hwnd = nullptr;
    bool m_passControlQ = false;
    WindowSubclass m_subclass;
};

// The clipboard's text, empty when it holds none.
std::wstring ClipboardText();
