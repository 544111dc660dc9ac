// Windows moves each output in with write-through as it commits, so there is no flush to group:
// every output commits on the caller's thread.
#include "core/files/OutputLanding.h"

#include <utility>

struct OutputLanding::Group {};

OutputLanding::OutputLanding(std::size_t) {}

OutputLanding::~OutputLanding() = default;

void OutputLanding::Add(AtomicOutputFile output, const std::optional<ModifiedTime>& modified,
                        const std::optional<std::uint32_t>& permissions, Landed landed) {
    Landing landing;
    landing.named = output.Commit(modified, permissions);
    landed(std::move(landing));
}
