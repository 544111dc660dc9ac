// A window's client read as a screen reader reads it: through AccessibleObjectFromWindow, in a
// thread with COM started.
#pragma once

#include <windows.h>

#include <oleacc.h>
#include <wrl/client.h>

#include <string>

// COM started for the calling thread while it lives; a reader's questions need it.
class ComStarted {
  public:
    ComStarted();
    ~ComStarted();
    ComStarted(const ComStarted&) = delete;
    ComStarted& operator=(const ComStarted&) = delete;
    bool Started() const { return m_started; }

  private:
    bool m_started = false;
};

// The object the platform gives a reader for the window's client; null when it gives none.
Microsoft::WRL::ComPtr<IAccessible> ClientObject(HWND window);

// What the object says of itself (CHILDID_SELF). A question that fails fails the test asking;
// "none" (S_FALSE) reads as the empty text.
struct ReaderView {
    std::wstring name;
    long role = 0;
    long state = 0;
    std::wstring value;
    std::wstring defaultAction;
};
ReaderView Read(IAccessible* object);
ReaderView ReadClient(HWND window);

// The platform's word for a role, for the messages of a failing test.
std::wstring RoleText(long role);

// The calling thread's messages until none is left, posted ones included.
void PumpMessages();
