// The single instance of the process-wide values.
#include "app/AppState.h"

AppState& State() {
    static AppState state;
    return state;
}

const std::wstring& Text(int entry) {
    return State().texts.Text(entry);
}
