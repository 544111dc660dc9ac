// What escaped is shown as an error message box with the error's description.
#include "base/EscapedException.h"

#include "base/MessageBox.h"
#include "core/common/Error.h"

void ReportEscapedException(std::exception_ptr caught) noexcept {
    try {
        ShowMessage(DescriptionOf(caught), L"Murvello", MessageIcon::Error);
    } catch (...) {
        // Not even the message could be shown: the program goes on regardless.
    }
}
