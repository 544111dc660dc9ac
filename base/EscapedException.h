// The barrier between the program's handlers and the platform that called them: no exception may
// cross into the platform, which knows nothing of them.
#pragma once

#include <exception>

// Tells the user of an exception that reached a window procedure or a subclass; the program goes
// on.
void ReportEscapedException(std::exception_ptr caught) noexcept;
