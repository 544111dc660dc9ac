// What a screen reader is told of one window: its name, role, state, value and default action.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

struct AccessibleFacts {
    // Empty for a control without a name.
    std::wstring name{};
    long role = ROLE_SYSTEM_CLIENT;
    // The states only the control knows (pressed, checked, linked); focused, focusable,
    // unavailable and invisible are added from the window itself.
    long state = 0;
    // Empty for a control without a value.
    std::wstring value{};
    // The name of what the default action does ("Press"); empty for none.
    std::wstring defaultAction{};
};
