// Removing the live temporaries on Linux: unlink is async-signal-safe; a file still open elsewhere
// in the process loses its name at once and its data when the process ends.
#include "core/files/LiveTemporaries.h"

#include <unistd.h>

void RemoveLiveTemporaries() noexcept {
    ClaimLiveTemporaries([](const char* name) noexcept { ::unlink(name); });
}
