// The window framework's own parts on real windows: the window base's binding of a window to its
// object and its exception barrier, class registration, the paint guard, the chain of subclasses,
// the children's notifications routed to their objects and the wrappers' end with their windows.
#include "base/Controls.h"
#include "base/Form.h"
#include "base/MessageBox.h"
#include "base/PaintGuard.h"
#include "base/WindowBase.h"
#include "base/WindowClass.h"
#include "base/WindowSubclass.h"
#include "core/common/Error.h"
#include "parts/controls/CheckBox.h"
#include "parts/controls/Frame.h"
#include "parts/controls/LinkLabel.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The object is on its way out: from here a message reaching it would reach a dead object.
bool g_probeGoing = false;

// A window of the base's own kind that keeps what reached it.
class ProbeWindow final : public WindowBase {
  public:
    ~ProbeWindow() override { g_probeGoing = true; }

    void Create() {
        // A frame the user can size: the platform asks its limits before WM_NCCREATE.
        CreateBoundWindow({.className = L"ZYR.Test.ProbeWindow",
                           .style = WS_OVERLAPPED | WS_THICKFRAME,
                           .place = RECT{100, 100, 200, 180},
                           .source = "ProbeWindow"});
    }
    HWND Hwnd() const { return Window(); }

    std::vector<UINT> dispatched;
    HWND windowAtNcCreate = nullptr;
    LONG_PTR userDataAtNcCreate = 0;
    // What WM_APP does before it is answered with 7.
    std::function<void()> onApp;

  private:
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override {
        dispatched.push_back(message);
        if (message == WM_NCCREATE) {
            windowAtNcCreate = Window();
            userDataAtNcCreate = ::GetWindowLongPtrW(Window(), GWLP_USERDATA);
        }
        if (message == WM_APP) {
            if (onApp) {
                onApp();
            }
            return 7;
        }
        return ::DefWindowProcW(Window(), message, wParam, lParam);
    }
};

// Put over the base's procedure: sees the end of the window from outside the base.
WNDPROC g_baseProcedure = nullptr;
LONG_PTR g_userDataAtDestroy = -1;
LONG_PTR g_userDataAfterLast = -1;

LRESULT CALLBACK WatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LONG_PTR userData = ::GetWindowLongPtrW(window, GWLP_USERDATA);
    if (message == WM_DESTROY) {
        g_userDataAtDestroy = userData;
    }
    // A window still bound to an object on its way out would call into it: the fault is kept
    // above, and the message kept from the base.
    if (g_probeGoing && userData != 0) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    const LRESULT answer = ::CallWindowProcW(g_baseProcedure, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        g_userDataAfterLast = ::GetWindowLongPtrW(window, GWLP_USERDATA);
    }
    return answer;
}

void WatchTheEnd(HWND window) {
    g_userDataAtDestroy = -1;
    g_userDataAfterLast = -1;
    g_baseProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProcedure)));
}

TEST(WindowBase, TheWindowIsBoundFromWmNcCreateAndLetGoAtWmNcDestroy) {
    g_probeGoing = false;
    ProbeWindow probe;
    probe.Create();
    const HWND window = probe.Hwnd();
    ASSERT_NE(window, nullptr) << "no display: the window tests need Xvfb";
    ASSERT_FALSE(probe.dispatched.empty());
    EXPECT_EQ(probe.dispatched.front(), static_cast<UINT>(WM_NCCREATE))
        << "a message before WM_NCCREATE reached the object";
    EXPECT_EQ(probe.windowAtNcCreate, window);
    EXPECT_NE(probe.userDataAtNcCreate, 0) << "the user data is bound during creation";
    EXPECT_EQ(::SendMessageW(window, WM_APP, 0, 0), 7);

    WatchTheEnd(window);
    ASSERT_TRUE(::DestroyWindow(window));
    EXPECT_EQ(g_userDataAtDestroy, probe.userDataAtNcCreate) << "bound until the last message";
    EXPECT_EQ(g_userDataAfterLast, 0) << "WM_NCDESTROY leaves the user data bound";
    EXPECT_EQ(probe.Hwnd(), nullptr);
    EXPECT_EQ(probe.dispatched.back(), static_cast<UINT>(WM_DESTROY))
        << "the base answers WM_NCDESTROY itself";
}

TEST(WindowBase, AnObjectGoingBeforeItsWindowLetsGoOfItFirstAndDestroysIt) {
    g_probeGoing = false;
    auto probe = std::make_unique<ProbeWindow>();
    probe->Create();
    const HWND window = probe->Hwnd();
    ASSERT_NE(window, nullptr) << "no display: the window tests need Xvfb";
    WatchTheEnd(window);
    probe.reset();
    g_probeGoing = false;
    EXPECT_EQ(g_userDataAtDestroy, 0) << "the window was destroyed still bound to its object";
    EXPECT_FALSE(::IsWindow(window)) << "the object left its window behind";
}

TEST(WindowBase, AnExceptionEscapingAHandlerIsReportedAndTheWindowGoesOn) {
    g_probeGoing = false;
    const struct {
        const char* what;
        std::function<void()> fault;
        std::wstring told;
    } cases[] = {
        {"an error of the program",
         [] {
             Error error;
             error.description = L"The handler failed";
             throw error;
         },
         L"The handler failed"},
        {"any other exception", [] { throw std::runtime_error("unforeseen"); },
         kUnexpectedErrorText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeWindow probe;
        probe.Create();
        ASSERT_NE(probe.Hwnd(), nullptr) << "no display: the window tests need Xvfb";
        std::vector<std::wstring> told;
        SetMessageHandler(
            [&told](std::wstring_view text, std::wstring_view title, MessageIcon icon) {
                told.emplace_back(text);
                EXPECT_EQ(title, L"Murvello");
                EXPECT_EQ(icon, MessageIcon::Error);
            });
        probe.onApp = c.fault;
        EXPECT_EQ(::SendMessageW(probe.Hwnd(), WM_APP, 0, 0), 0);
        SetMessageHandler({});
        EXPECT_EQ(told, std::vector<std::wstring>{c.told});

        probe.onApp = nullptr;
        EXPECT_EQ(::SendMessageW(probe.Hwnd(), WM_APP, 0, 0), 7) << "the window went with it";
    }
}

LRESULT CALLBACK FirstProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK SecondProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

WNDPROC RegisteredProcedure(const wchar_t* className) {
    WNDCLASSEXW found{};
    found.cbSize = sizeof(found);
    if (!::GetClassInfoExW(::GetModuleHandleW(nullptr), className, &found)) {
        return nullptr;
    }
    return found.lpfnWndProc;
}

TEST(WindowClassRegistration, ASecondRegistrationOfANameKeepsTheFirstAndThrowsNothing) {
    constexpr const wchar_t* kName = L"ZYR.Test.TwiceRegistered";
    EXPECT_NO_THROW(RegisterWindowClass({.name = kName, .procedure = &FirstProcedure}, "test"));
    EXPECT_NO_THROW(RegisterWindowClass({.name = kName, .procedure = &SecondProcedure}, "test"));
    EXPECT_EQ(RegisteredProcedure(kName), &FirstProcedure);
    const HWND window = ::CreateWindowExW(0, kName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(window, nullptr);
    ::DestroyWindow(window);
}

TEST(WindowClassRegistration, AClassTheModuleRegisteredBeforeIsLeftAsItIs) {
    constexpr const wchar_t* kName = L"ZYR.Test.RegisteredElsewhere";
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = &FirstProcedure;
    description.hInstance = ::GetModuleHandleW(nullptr);
    description.lpszClassName = kName;
    ASSERT_NE(::RegisterClassExW(&description), 0);
    EXPECT_NO_THROW(RegisterWindowClass({.name = kName, .procedure = &SecondProcedure}, "test"));
    EXPECT_EQ(RegisteredProcedure(kName), &FirstProcedure);
}

// What the painted window does inside its paint; the guard's device context is kept for the check.
std::function<void(const PaintGuard&)> g_paintBody;
HDC g_paintedDc = nullptr;

LRESULT CALLBACK PaintedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        const PaintGuard paint(window);
        g_paintedDc = paint.Dc();
        g_paintBody(paint);
    } catch (const std::runtime_error&) {
        // The way out by exception is one of the paths under test.
    }
    return 0;
}

struct PaintPath {
    const char* name;
    std::function<void(const PaintGuard&)> body;
};

TEST(PaintGuard, EveryWayOutOfThePaintEndsIt) {
    RegisterWindowClass({.name = L"ZYR.Test.Painted", .procedure = &PaintedProcedure}, "test");
    const PaintPath paths[] = {
        {"painting to the end",
         [](const PaintGuard& paint) {
             RECT box{0, 0, 5, 5};
             ::FillRect(paint.Dc(), &box, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
         }},
        {"leaving early", [](const PaintGuard&) {}},
        {"leaving by exception",
         [](const PaintGuard&) { throw std::runtime_error("paint failed"); }},
    };
    for (const PaintPath& path : paths) {
        SCOPED_TRACE(path.name);
        const HWND window =
            ::CreateWindowExW(0, L"ZYR.Test.Painted", L"", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50,
                              nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr) << "no display: the window tests need Xvfb";
        g_paintBody = path.body;
        g_paintedDc = nullptr;
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
        ASSERT_NE(g_paintedDc, nullptr) << "the window was not painted";
        EXPECT_FALSE(::GetUpdateRect(window, nullptr, FALSE)) << "the paint left a region behind";
        // A device context still held from the paint could be given back now; an ended one not.
        EXPECT_EQ(::ReleaseDC(window, g_paintedDc), 0) << "the paint was never ended";
        ::DestroyWindow(window);
    }
}

// A form with a wrapper of each kind: a check box and a label on the form itself, a check box in a
// frame, a list to pick from and a plain button no wrapper knows.
class ChildrenForm final : public Form {
  public:
    ChildrenForm()
        : Form(FormClass{L"ZYR.Test.ChildrenForm", WS_OVERLAPPEDWINDOW, 0, 6000, 4000}) {}

    CheckBox box;
    LinkLabel label;
    Frame frame;
    CheckBox boxInFrame;
    ComboBox list;
    HWND plainButton = nullptr;
    std::vector<int> formCommands;
    int boxClicks = 0;
    int labelClicks = 0;
    int frameBoxClicks = 0;
    int listPicks = 0;

  private:
    void OnLoad() override {
        const HWND window = Hwnd();
        box.Create(window, 1, Place{0, 0, 1500, 300});
        box.onClick = [this] { ++boxClicks; };
        label.Create(window, 2, Place{0, 400, 1500, 300}, 0,
                     LinkLook{RGB(0, 0, 255), ::GetSysColor(COLOR_BTNFACE)});
        label.onClick = [this] { ++labelClicks; };
        frame.Create(window, 3, Place{2000, 0, 3000, 2000}, false);
        boxInFrame.Create(frame.Hwnd(), 4, Place{100, 100, 1500, 300});
        boxInFrame.onClick = [this] { ++frameBoxClicks; };
        list.Create(window, 5, Place{0, 800, 1500, 1500});
        list.AddItem(L"first");
        list.AddItem(L"second");
        list.onClick = [this] { ++listPicks; };
        plainButton = ::CreateWindowExW(
            0, L"BUTTON", L"plain", WS_CHILD | WS_VISIBLE, 0, 2500, 60, 20, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(6)), ProgramInstance(), nullptr);
    }
    void OnCommand(int id, int, HWND) override { formCommands.push_back(id); }
};

TEST(ChildNotifications, AChildsNotificationReachesItsOwnObjectWithoutTheFormForwardingIt) {
    ChildrenForm form;
    ASSERT_NE(form.Hwnd(), nullptr) << "no display: the window tests need Xvfb";

    ::SendMessageW(form.box.Hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(form.boxClicks, 1);
    EXPECT_EQ(form.box.Value(), 1) << "the click ticks the box";

    ::SendMessageW(form.boxInFrame.Hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(form.frameBoxClicks, 1) << "a child of the frame reaches its object as well";

    ::SendMessageW(form.label.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::SendMessageW(form.label.Hwnd(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(form.labelClicks, 1);

    ::SendMessageW(form.list.Hwnd(), CB_SETCURSEL, 1, 0);
    ::SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(form.list.Id(), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(form.list.Hwnd()));
    EXPECT_EQ(form.listPicks, 1);

    EXPECT_TRUE(form.formCommands.empty()) << "the form saw a notification its child took";

    // What no object takes goes on to the form: a menu's command and a child without a wrapper.
    ::SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(40, 0), 0);
    ::SendMessageW(form.plainButton, BM_CLICK, 0, 0);
    EXPECT_EQ(form.formCommands, (std::vector<int>{40, 6}));
}

TEST(ControlWrappers, DestroyingTheFormsWindowEmptiesEveryWrapperAndASecondDestroyIsHarmless) {
    ChildrenForm form;
    ASSERT_NE(form.Hwnd(), nullptr) << "no display: the window tests need Xvfb";
    const HWND boxWindow = form.box.Hwnd();
    const HWND window = form.Hwnd();

    ::DestroyWindow(window);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.box.Hwnd(), nullptr);
    EXPECT_EQ(form.label.Hwnd(), nullptr);
    EXPECT_EQ(form.frame.Hwnd(), nullptr);
    EXPECT_EQ(form.boxInFrame.Hwnd(), nullptr);
    EXPECT_EQ(form.list.Hwnd(), nullptr);
    EXPECT_FALSE(::IsWindow(boxWindow));

    form.Unload();
    EXPECT_FALSE(::DestroyWindow(window)) << "the window is gone already";
    EXPECT_FALSE(form.IsLoaded());

    // Loaded again, the form's new children are routed to the same objects.
    ASSERT_NE(form.Hwnd(), nullptr);
    EXPECT_NE(form.box.Hwnd(), nullptr);
    ::SendMessageW(form.box.Hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(form.boxClicks, 1);
    form.Unload();
    EXPECT_EQ(form.box.Hwnd(), nullptr) << "the unload step needs no call to let go of the handles";
    EXPECT_EQ(form.frame.Hwnd(), nullptr);
}

TEST(ControlWrappers, AWindowOutlivingItsWrapperNoLongerReachesIt) {
    ChildrenForm form;
    ASSERT_NE(form.Hwnd(), nullptr) << "no display: the window tests need Xvfb";
    int clicks = 0;
    HWND button = nullptr;
    {
        CheckBox shortLived;
        shortLived.Create(form.Hwnd(), 9, Place{0, 3000, 1500, 300});
        shortLived.onClick = [&clicks] { ++clicks; };
        button = shortLived.Hwnd();
    }
    ASSERT_TRUE(::IsWindow(button)) << "a wrapper never destroys its parent's child";
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(form.formCommands, std::vector<int>{9}) << "the click goes to the form instead";
    ::DestroyWindow(button);
}

// A procedure put on top of ours by someone else, as the menu drawing does.
WNDPROC g_below = nullptr;
LRESULT CALLBACK OnTopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(g_below, window, message, wParam, lParam);
}

WNDPROC ProcedureOf(HWND window) {
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
}

std::wstring TextOf(HWND window) {
    wchar_t text[32] = {};
    ::GetWindowTextW(window, text, 32);
    return text;
}

TEST(WindowSubclasses, TheNewestAsksFirstAnyMayComeOffAndTheLastMessageReachesEach) {
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP, 0, 0, 10, 10, nullptr,
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr) << "no display: the window tests need Xvfb";
    const WNDPROC own = ProcedureOf(window);
    std::vector<std::string> seen;
    const auto subclass = [&seen, window](const char* name, std::optional<LRESULT> answer) {
        auto made = std::make_unique<WindowSubclass>();
        made->Attach(window, [&seen, name, answer](UINT message, WPARAM, LPARAM) {
            if (message == WM_APP || message == WM_NCDESTROY) {
                seen.push_back(std::string(name) + (message == WM_APP ? "" : " last"));
                return answer;
            }
            return std::optional<LRESULT>{};
        });
        return made;
    };
    auto first = subclass("first", std::nullopt);
    auto second = subclass("second", std::nullopt);
    auto answering = subclass("answering", 7);
    EXPECT_EQ(::SendMessageW(window, WM_APP, 0, 0), 7);
    EXPECT_EQ(seen, std::vector<std::string>{"answering"}) << "an answer ends the chain";
    answering.reset();
    seen.clear();
    EXPECT_EQ(::SendMessageW(window, WM_APP, 0, 0), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(TextOf(window), L"plain") << "what no subclass answers reaches the window's own";

    // Off in the order they came on: the window has its own procedure back.
    first.reset();
    second.reset();
    EXPECT_EQ(ProcedureOf(window), own);

    // Under someone else's procedure ours stays as a passage when its subclasses come off.
    first = subclass("first", std::nullopt);
    g_below = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OnTopProcedure)));
    first.reset();
    EXPECT_EQ(ProcedureOf(window), &OnTopProcedure);
    EXPECT_EQ(TextOf(window), L"plain");
    second = subclass("second", std::nullopt);
    seen.clear();
    ::SendMessageW(window, WM_APP, 0, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"second"});

    auto third = subclass("third", std::nullopt);
    seen.clear();
    ::DestroyWindow(window);
    EXPECT_EQ(seen, (std::vector<std::string>{"third last", "second last"}));
    EXPECT_EQ(second->Window(), nullptr);
    EXPECT_EQ(third->Window(), nullptr);
}

} // namespace
