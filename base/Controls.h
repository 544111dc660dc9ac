// Thin wrappers over the standard controls a form places on itself; the form's window owns them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Left, top, width, height in twips, relative to the parent's client area.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

class Control {
  public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Hwnd() const { return m_hwnd; }
    int Id() const { return m_id; }
    void SetText(std::wstring_view text);
    std::wstring Text() const;
    void SetVisible(bool visible);

    // The parent destroys its children; the wrapper only forgets the handle.
    void Forget() { m_hwnd = nullptr; }

  protected:
    void Create(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle, int id,
                Place place);

  private:
    HWND m_hwnd = nullptr;
    int m_id = 0;
};

class ListBox : public Control {
  public:
    void Create(HWND parent, int id, Place place, bool visible);
    void AddItem(std::wstring_view text);
    void Clear();
    int Count() const;
    std::wstring Item(int index) const;
};

class ComboBox : public Control {
  public:
    // A drop-down list the user can pick from but not type into, unsorted.
    void Create(HWND parent, int id, Place place);
    void AddItem(std::wstring_view text);
    void Clear();
    int Count() const;
    std::wstring Item(int index) const;
};
