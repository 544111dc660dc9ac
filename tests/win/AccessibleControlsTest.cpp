// The drawn controls and the clickable labels as a screen reader reads them through the platform:
// name, role, state, value and default action, and an object kept after its control has gone.
#include "AccessibleRead.h"
#include "ControlHost.h"

#include "base/AccessibleWindow.h"
#include "parts/controls/CandyButton.h"
#include "parts/controls/Frame.h"
#include "parts/controls/LinkLabel.h"
#include "parts/controls/PictureButton.h"
#include "parts/controls/XP_ProgressBar.h"
#include "parts/controls/ucProgressBar.h"
#include "parts/controls/ucStatusBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr Place kPlace{300, 300, 1500, 450};

struct Event {
    DWORD event;
    HWND window;
    LONG object;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& event) {
    return out << "event " << std::hex << event.event << " of " << event.window << " object "
               << std::dec << event.object;
}

// The name and value changes this process tells, as a reader's hook outside the process sees
// them; they arrive through the message loop.
class EventsHeard {
  public:
    EventsHeard() {
        s_heard = &m_events;
        m_hook = ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                   &Heard, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~EventsHeard() {
        if (m_hook != nullptr) {
            ::UnhookWinEvent(m_hook);
        }
        s_heard = nullptr;
    }
    EventsHeard(const EventsHeard&) = delete;
    EventsHeard& operator=(const EventsHeard&) = delete;

    bool Hooked() const { return m_hook != nullptr; }
    // The events of one window heard so far, the older ones forgotten.
    std::vector<Event> Take(HWND window) {
        PumpMessages();
        std::vector<Event> taken;
        for (const Event& event : m_events) {
            if (event.window == window) {
                taken.push_back(event);
            }
        }
        m_events.clear();
        return taken;
    }

  private:
    static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD,
                               DWORD) {
        if (s_heard != nullptr) {
            s_heard->push_back({event, window, object});
        }
    }

    static inline std::vector<Event>* s_heard = nullptr;
    std::vector<Event> m_events;
    HWINEVENTHOOK m_hook = nullptr;
};

class ReaderOnControls : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_com.Started());
        m_host = CreateControlHost(200, 200, 400, 300);
        ASSERT_NE(m_host, nullptr) << "no display: the control tests need Xvfb";
        ::SetForegroundWindow(m_host);
    }
    void TearDown() override {
        if (m_host != nullptr) {
            ::DestroyWindow(m_host);
        }
    }

    // A label a person clicks, as the windows make them.
    void CreateLink(LinkLabel& label, const wchar_t* text) {
        label.Create(m_host, 30, kPlace, SS_NOPREFIX, LinkLook{RGB(0, 0, 255), RGB(255, 255, 255)});
        label.SetText(text);
    }

    ComStarted m_com;
    HWND m_host = nullptr;
};

} // namespace

TEST(LabelName, IsTheCaptionWithoutItsClosingColon) {
    const struct {
        const wchar_t* text;
        const wchar_t* name;
    } cases[] = {
        {L"Key quality:", L"Key quality"},
        {L"Originals: ", L"Originals"},
        {L"Transparency", L"Transparency"},
        {L"Time: 10:30", L"Time: 10:30"},
        {L":", L""},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LabelName(c.text), c.name) << c.text;
    }
}

TEST_F(ReaderOnControls, EachKindReadsWithItsRoleNameValueAndAction) {
    CandyButton encrypt;
    encrypt.Create(m_host, 10, kPlace);
    encrypt.SetCaption(L"Encrypt");
    CandyButton reveal;
    reveal.Create(m_host, 11, kPlace);
    reveal.SetCaption(L"A");
    reveal.SetAccessibleName([] { return std::wstring(L"Show the key"); });
    CandyButton unnamed;
    unnamed.Create(m_host, 12, kPlace);
    unnamed.SetCaption(L"OK");
    unnamed.SetAccessibleName([] { return std::wstring(); });
    PictureButton keyboard;
    keyboard.Create(m_host, 13, kPlace);
    keyboard.SetTooltip(L"Open the on-screen keyboard");
    ucProgressBar slider;
    slider.Create(m_host, 14, kPlace);
    ASSERT_TRUE(slider.SetMin(40));
    ASSERT_TRUE(slider.SetMax(255));
    ASSERT_TRUE(slider.SetValue(200));
    slider.SetAccessibleName([] { return std::wstring(L"Transparency"); });
    XP_ProgressBar quality;
    quality.Create(m_host, 15, kPlace);
    quality.SetValue(45);
    quality.SetAccessibleName([] { return std::wstring(L"Key quality"); });
    XP_ProgressBar overfull;
    overfull.Create(m_host, 16, kPlace);
    overfull.SetMax(32);
    overfull.SetValue(40);
    ucStatusBar bar;
    bar.Create(m_host, 17, Place{0, 0, 0, 285});
    bar.AddPanel(L" Caps Lock is off");
    bar.AddPanel(L"6");
    bar.AddPanel(L"");
    Frame frame;
    frame.Create(m_host, 18, kPlace, true);
    LinkLabel link;
    CreateLink(link, L"Website");
    LinkLabel edgeOn;
    CreateLink(edgeOn, L"on");
    edgeOn.SetAccessibleName([] { return std::wstring(L"Top edge"); });
    edgeOn.SetAccessibleCheck([] { return true; });
    LinkLabel edgeOff;
    CreateLink(edgeOff, L"off");
    edgeOff.SetAccessibleName([] { return std::wstring(L"Left edge"); });
    edgeOff.SetAccessibleCheck([] { return false; });

    const struct {
        const char* what;
        HWND window;
        const wchar_t* name;
        long role;
        const wchar_t* value;
        const wchar_t* action;
        long has;
        long lacks;
    } cases[] = {
        {"button", encrypt.Hwnd(), L"Encrypt", ROLE_SYSTEM_PUSHBUTTON, L"", L"Press",
         STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_PRESSED | STATE_SYSTEM_UNAVAILABLE},
        {"button named in place of its caption", reveal.Hwnd(), L"Show the key",
         ROLE_SYSTEM_PUSHBUTTON, L"", L"Press", STATE_SYSTEM_FOCUSABLE, 0},
        {"button whose set name is empty", unnamed.Hwnd(), L"OK", ROLE_SYSTEM_PUSHBUTTON, L"",
         L"Press", 0, 0},
        {"picture button", keyboard.Hwnd(), L"Open the on-screen keyboard", ROLE_SYSTEM_PUSHBUTTON,
         L"", L"Press", STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_PRESSED},
        {"slider", slider.Hwnd(), L"Transparency", ROLE_SYSTEM_SLIDER, L"200", L"",
         STATE_SYSTEM_FOCUSABLE, 0},
        {"progress bar", quality.Hwnd(), L"Key quality", ROLE_SYSTEM_PROGRESSBAR, L"45%", L"", 0,
         STATE_SYSTEM_FOCUSABLE},
        {"progress bar past its end", overfull.Hwnd(), L"", ROLE_SYSTEM_PROGRESSBAR, L"100%", L"",
         0, 0},
        {"status bar", bar.Hwnd(), L"", ROLE_SYSTEM_STATUSBAR, L"Caps Lock is off, 6", L"", 0,
         STATE_SYSTEM_FOCUSABLE},
        {"frame", frame.Hwnd(), L"", ROLE_SYSTEM_GROUPING, L"", L"", 0, 0},
        {"link", link.Hwnd(), L"Website", ROLE_SYSTEM_LINK, L"", L"Jump",
         STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_CHECKED},
        {"ticked label", edgeOn.Hwnd(), L"Top edge", ROLE_SYSTEM_CHECKBUTTON, L"on", L"Uncheck",
         STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_LINKED},
        {"cleared label", edgeOff.Hwnd(), L"Left edge", ROLE_SYSTEM_CHECKBUTTON, L"off", L"Check",
         0, STATE_SYSTEM_CHECKED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReaderView read = ReadClient(c.window);
        EXPECT_EQ(read.name, c.name);
        EXPECT_EQ(read.role, c.role) << RoleText(read.role);
        EXPECT_EQ(read.value, c.value);
        EXPECT_EQ(read.defaultAction, c.action);
        EXPECT_EQ(read.state & c.has, c.has) << std::hex << read.state;
        EXPECT_EQ(read.state & c.lacks, 0) << std::hex << read.state;
    }
}

TEST_F(ReaderOnControls, StatesFollowTheWindowAndTheFace) {
    CandyButton button;
    button.Create(m_host, 10, kPlace);
    button.SetCaption(L"Encrypt");
    CandyButton other;
    other.Create(m_host, 11, kPlace);
    const Microsoft::WRL::ComPtr<IAccessible> object = ClientObject(button.Hwnd());
    ASSERT_NE(object, nullptr);

    ::SetFocus(button.Hwnd());
    ASSERT_EQ(::GetFocus(), button.Hwnd());
    EXPECT_TRUE(Read(object.Get()).state & STATE_SYSTEM_FOCUSED);
    ::SetFocus(other.Hwnd());
    EXPECT_FALSE(Read(object.Get()).state & STATE_SYSTEM_FOCUSED);

    ::SendMessageW(button.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(Read(object.Get()).state & STATE_SYSTEM_PRESSED);
    ::SendMessageW(button.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(Read(object.Get()).state & STATE_SYSTEM_PRESSED);

    button.SetEnabled(false);
    long state = Read(object.Get()).state;
    EXPECT_TRUE(state & STATE_SYSTEM_UNAVAILABLE) << std::hex << state;
    EXPECT_FALSE(state & STATE_SYSTEM_FOCUSABLE) << std::hex << state;
    button.SetEnabled(true);
    EXPECT_FALSE(Read(object.Get()).state & STATE_SYSTEM_UNAVAILABLE);

    button.SetVisible(false);
    EXPECT_TRUE(Read(object.Get()).state & STATE_SYSTEM_INVISIBLE);
    button.SetVisible(true);
    state = Read(object.Get()).state;
    EXPECT_FALSE(state & STATE_SYSTEM_INVISIBLE) << std::hex << state;
}

TEST_F(ReaderOnControls, TheNameIsAskedAnewEachTime) {
    XP_ProgressBar bar;
    bar.Create(m_host, 10, kPlace);
    std::wstring caption = L"Key quality:";
    bar.SetAccessibleName([&caption] { return LabelName(caption); });
    const Microsoft::WRL::ComPtr<IAccessible> object = ClientObject(bar.Hwnd());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Read(object.Get()).name, L"Key quality");
    caption = L"Schl\u00FCsselqualit\u00E4t:";
    bar.SetValue(24);
    const ReaderView read = Read(object.Get());
    EXPECT_EQ(read.name, L"Schl\u00FCsselqualit\u00E4t");
    EXPECT_EQ(read.value, L"24%");
}

TEST_F(ReaderOnControls, TheDefaultActionRunsOnTheNextTurnOfTheLoop) {
    CandyButton button;
    button.Create(m_host, 10, kPlace);
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    LinkLabel link;
    CreateLink(link, L"Website");
    int followed = 0;
    link.onClick = [&followed] { ++followed; };
    XP_ProgressBar bar;
    bar.Create(m_host, 12, kPlace);
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;

    const Microsoft::WRL::ComPtr<IAccessible> press = ClientObject(button.Hwnd());
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->accDoDefaultAction(self), S_OK);
    EXPECT_EQ(clicks, 0) << "the reader's call returns before the click";
    PumpMessages();
    EXPECT_EQ(clicks, 1);

    button.SetEnabled(false);
    EXPECT_EQ(press->accDoDefaultAction(self), S_OK);
    PumpMessages();
    EXPECT_EQ(clicks, 1) << "a disabled button is not clicked";

    const Microsoft::WRL::ComPtr<IAccessible> jump = ClientObject(link.Hwnd());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->accDoDefaultAction(self), S_OK);
    PumpMessages();
    EXPECT_EQ(followed, 1);

    const Microsoft::WRL::ComPtr<IAccessible> none = ClientObject(bar.Hwnd());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->accDoDefaultAction(self), DISP_E_MEMBERNOTFOUND);
}

TEST_F(ReaderOnControls, AnObjectKeptAfterItsControlHasGoneAnswersDisconnected) {
    auto button = std::make_unique<CandyButton>();
    button->Create(m_host, 10, kPlace);
    button->SetCaption(L"Encrypt");
    const Microsoft::WRL::ComPtr<IAccessible> ofButton = ClientObject(button->Hwnd());
    auto label = std::make_unique<LinkLabel>();
    CreateLink(*label, L"Website");
    const Microsoft::WRL::ComPtr<IAccessible> ofLabel = ClientObject(label->Hwnd());
    ASSERT_NE(ofButton, nullptr);
    ASSERT_NE(ofLabel, nullptr);
    EXPECT_EQ(Read(ofButton.Get()).name, L"Encrypt");

    // The button's object goes with its window; the label's window goes with its parent and
    // leaves the object behind.
    button.reset();
    ::DestroyWindow(label->Hwnd());
    label.reset();

    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (IAccessible* object : {ofButton.Get(), ofLabel.Get()}) {
        BSTR text = nullptr;
        EXPECT_EQ(object->get_accName(self, &text), RPC_E_DISCONNECTED);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(object->get_accValue(self, &text), RPC_E_DISCONNECTED);
        EXPECT_EQ(object->get_accDefaultAction(self, &text), RPC_E_DISCONNECTED);
        VARIANT number;
        ::VariantInit(&number);
        EXPECT_EQ(object->get_accRole(self, &number), RPC_E_DISCONNECTED);
        EXPECT_EQ(object->get_accState(self, &number), RPC_E_DISCONNECTED);
        EXPECT_EQ(object->accDoDefaultAction(self), RPC_E_DISCONNECTED);
    }
}

TEST_F(ReaderOnControls, OnlyTheClientIsAnsweredAndItsPlaceIsThePlatforms) {
    CandyButton button;
    button.Create(m_host, 10, kPlace);
    button.SetCaption(L"Encrypt");

    // Any other object (the window's frame, its caret) is left to the window's default handling,
    // which answers 0: the platform then makes its own.
    for (const LONG other : {OBJID_WINDOW, OBJID_CARET, OBJID_VSCROLL, LONG{1}}) {
        EXPECT_EQ(::SendMessageW(button.Hwnd(), WM_GETOBJECT, 0, other), 0) << other;
    }
    const LRESULT answer = ::SendMessageW(button.Hwnd(), WM_GETOBJECT, 0, OBJID_CLIENT);
    ASSERT_GT(answer, 0);
    Microsoft::WRL::ComPtr<IAccessible> answered;
    ASSERT_EQ(::ObjectFromLresult(answer, IID_IAccessible, 0,
                                  reinterpret_cast<void**>(answered.GetAddressOf())),
              S_OK);
    EXPECT_EQ(Read(answered.Get()).name, L"Encrypt");

    const Microsoft::WRL::ComPtr<IAccessible> client = ClientObject(button.Hwnd());
    ASSERT_NE(client, nullptr);
    HWND found = nullptr;
    EXPECT_EQ(::WindowFromAccessibleObject(client.Get(), &found), S_OK);
    EXPECT_EQ(found, button.Hwnd());
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    ASSERT_EQ(client->accLocation(&left, &top, &width, &height, self), S_OK);
    RECT screen{};
    ::GetWindowRect(button.Hwnd(), &screen);
    EXPECT_EQ(left, screen.left);
    EXPECT_EQ(top, screen.top);
    EXPECT_EQ(width, screen.right - screen.left);
    EXPECT_EQ(height, screen.bottom - screen.top);
}

TEST_F(ReaderOnControls, AChangedValueOrNameIsToldToTheReader) {
    EventsHeard events;
    ASSERT_TRUE(events.Hooked());
    ucProgressBar slider;
    slider.Create(m_host, 10, kPlace);
    XP_ProgressBar bar;
    bar.Create(m_host, 11, kPlace);
    ucStatusBar status;
    status.Create(m_host, 12, Place{0, 0, 0, 285});
    status.AddPanel(L"");
    CandyButton reveal;
    reveal.Create(m_host, 13, kPlace);
    events.Take(nullptr);

    const auto changed = [](HWND window, DWORD event) {
        return std::vector<Event>{{event, window, OBJID_CLIENT}};
    };
    ::SendMessageW(slider.Hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(events.Take(slider.Hwnd()), changed(slider.Hwnd(), EVENT_OBJECT_VALUECHANGE));
    ::SendMessageW(slider.Hwnd(), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(events.Take(slider.Hwnd()), changed(slider.Hwnd(), EVENT_OBJECT_VALUECHANGE));
    ::SendMessageW(slider.Hwnd(), WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_TRUE(events.Take(slider.Hwnd()).empty()) << "already at its start: no change";

    bar.SetValue(45);
    EXPECT_EQ(events.Take(bar.Hwnd()), changed(bar.Hwnd(), EVENT_OBJECT_VALUECHANGE));
    bar.SetValue(45);
    EXPECT_TRUE(events.Take(bar.Hwnd()).empty());

    ASSERT_TRUE(status.PanelText(1, L"Caps Lock is on"));
    EXPECT_EQ(events.Take(status.Hwnd()), changed(status.Hwnd(), EVENT_OBJECT_VALUECHANGE));

    reveal.SetCaption(L"*");
    EXPECT_EQ(events.Take(reveal.Hwnd()), changed(reveal.Hwnd(), EVENT_OBJECT_NAMECHANGE));
}
