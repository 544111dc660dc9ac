// A masked single-line pass-phrase box with the key dialogs' keyboard filter and whole-text paste.
#pragma once

#include <windows.h>

#include "base/Controls.h"

#include <functional>
#include <string>

class KeyField {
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

    // The parent destroys its children; the wrapper only forgets the handle.
    void Forget() { m_hwnd = nullptr; }

  private:
    static LRESULT CALLBACK FieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    void PasteWholeText();

    HWND m_hwnd = nullptr;
    bool m_passControlQ = false;
};

// The clipboard's text, empty when it holds none.
std::wstring ClipboardText();
