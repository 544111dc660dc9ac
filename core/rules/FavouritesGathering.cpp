// The favourites runs' choice of file per entry, on the path texts' extension rules.
#include "core/rules/FavouritesGathering.h"

#include "core/common/PathText.h"

namespace {

constexpr std::wstring_view kContainer = L"zyr";
// Program manifests sit beside the program they describe: shortening one would pick the program.
constexpr std::wstring_view kManifest = L"manifest";

} // namespace

std::optional<std::wstring> EncryptionItemFor(std::wstring_view entry, const PathExists& exists) {
    std::wstring item(entry);
    if (GetExtension(item) != kManifest) {
        std::wstring shorter = StripExtension(item);
        if (exists(shorter)) {
            item = std::move(shorter);
        }
    }
    if (GetExtension(item) != kContainer && exists(item)) {
        return item;
    }
    return std::nullopt;
}

std::vector<std::wstring> DecryptionItemsFor(std::wstring_view entry, const PathExists& exists) {
    std::vector<std::wstring> items;
    const std::wstring item(entry);
    if (GetExtension(item) == kContainer && exists(item)) {
        items.push_back(item);
    }
    std::wstring container = item + L".zyr";
    if (exists(container)) {
        items.push_back(std::move(container));
    }
    return items;
}
