// The window framework's own parts on real windows: class registration and the paint guard.
#include "controls/PaintGuard.h"
#include "controls/WindowClass.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <stdexcept>

namespace {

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

} // namespace
