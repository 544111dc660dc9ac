// Windows outputs are always written under a temporary name beside the destination.
#include "OutputsBeingWritten.h"

namespace fs = std::filesystem;

std::vector<fs::path> OutputsBeingWritten(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == L".tmp") {
            found.push_back(entry.path());
        }
    }
    return found;
}
