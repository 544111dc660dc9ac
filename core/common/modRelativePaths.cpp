// MakeRelativePath and ResolvePath over components split at the separator; components compare
// ignoring case, as the file system does.
#include "core/common/modRelativePaths.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Paths are turned into lists of components, compared or edited there, and joined again, without
// asking the file system whether anything exists. MakeRelativePath walks path and base in step
// until they differ, then writes one ".." for each base folder left over. ResolvePath goes the
// other way: it starts from the base's components, or from the entry's own root, and applies the
// entry's components to them as to a stack. In both, component 0 is the drive or server, and the
// double separator of a network path is taken off before splitting.
constexpr std::wstring_view kUp = L"..";
constexpr std::wstring_view kHere = L".";

// The result has at least one part, so callers may use front() and size() - 1 unchecked. Empty
// parts are kept: "C:\a\" on "\" gives "C:", "a" and "". An empty separator would match everywhere
// without advancing, hence the early return.
std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view separator) {
    std::vector<std::wstring> parts;
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        if (found == std::wstring_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::wstring Join(const std::vector<std::wstring>& parts, std::size_t first,
                  std::wstring_view separator) {
    std::wstring joined;
    for (std::size_t i = first; i < parts.size(); ++i) {
        if (i > first) {
            joined += separator;
        }
        joined += parts[i];
    }
    return joined;
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<std::wint_t>(a[i])) !=
            std::towlower(static_cast<std::wint_t>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool StartsWithTwo(std::wstring_view text, std::wstring_view separator) {
    return !separator.empty() && text.size() >= 2 * separator.size() &&
           text.substr(0, separator.size()) == separator &&
           text.substr(separator.size(), separator.size()) == separator;
}

// An empty base is the process's current working folder; a failure to read it leaves it empty.
std::wstring BaseFolder(std::wstring_view base) {
    if (!base.empty()) {
        return std::wstring(base);
    }
    std::error_code failure;
    const std::filesystem::path current = std::filesystem::current_path(failure);
    return failure ? std::wstring() : current.wstring();
}

// "C:" and the like at the start: a drive, absolute when a separator follows.
bool HasDrive(std::wstring_view text) {
    return text.size() >= 2 && text[1] == L':' &&
           ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
}

// Takes off one separator at most. Without this a base of "C:\a\" would end in an empty component
// and count as one folder deeper than "C:\a".
std::wstring WithoutTrailing(std::wstring text, std::wstring_view separator) {
    if (!separator.empty() && text.ends_with(separator)) {
        text.resize(text.size() - separator.size());
    }
    return text;
}

} // namespace

std::expected<std::wstring, RelativePathError> MakeRelativePath(std::wstring_view path,
                                                                bool sameDrive,
                                                                std::wstring_view base,
                                                                std::wstring_view separator) {
    // With the double separator left on, component 0 would be empty for every network path, and
    // two different servers would pass the sameDrive test.
    if (StartsWithTwo(path, separator)) {
        path.remove_prefix(2 * separator.size());
    }
    const std::vector<std::wstring> p = Split(path, separator);
    std::wstring folder = WithoutTrailing(BaseFolder(base), separator);
    std::wstring_view folderView(folder);
    if (StartsWithTwo(folderView, separator)) {
        folderView.remove_prefix(2 * separator.size());
    }
    const std::vector<std::wstring> b = Split(folderView, separator);

    if (sameDrive && !SameIgnoringCase(p.front(), b.front())) {
        return std::unexpected(RelativePathError{kErrorOtherDrive,
                                                 "modRelativePaths.MakeRelativePath",
                                                 RelativePathFailure::OtherDrive});
    }
    const std::size_t m = b.size() - 1;
    const std::size_t n = p.size() - 1;
    // Starts at 1 because component 0 is compared only under sameDrive.
    for (std::size_t k = 1; k <= m; ++k) {
        // The path ran out while still matching: "C:\a" against the base "C:\a\b". The error
        // number is the same as for another drive; only the failure field tells the two apart.
        if (k > n) {
            return std::unexpected(RelativePathError{kErrorOtherDrive,
                                                     "modRelativePaths.MakeRelativePath",
                                                     RelativePathFailure::FolderAboveBase});
        }
        if (!SameIgnoringCase(b[k], p[k])) {
            std::wstring relative;
            // Climbs out of component k and those after it in the base. For "C:\a\x\f.txt" and the
            // base "C:\a\b", m is 2 and they differ at k = 2, so one step up gives "..\x\f.txt".
            for (std::size_t up = 0; up < m - k + 1; ++up) {
                relative += kUp;
                relative += separator;
            }
            return relative + Join(p, k, separator);
        }
    }
    if (n == m) {
        return p[n];
    }
    return Join(p, m + 1, separator);
}

std::expected<std::wstring, RelativePathError>
ResolvePath(std::wstring_view relative, std::wstring_view base, std::wstring_view separator) {
    std::wstring text(relative);
    if (separator == L"\\") {
        // The system reads a slash as a backslash.
        std::ranges::replace(text, L'/', L'\\');
    }
    std::wstring folder = WithoutTrailing(BaseFolder(base), separator);
    std::wstring prefix;
    if (StartsWithTwo(folder, separator)) {
        prefix = folder.substr(0, 2 * separator.size());
        folder.erase(0, 2 * separator.size());
    }
    std::vector<std::wstring> kept = Split(folder, separator);
    // A view into text, so text must not change from here on.
    std::wstring_view rest(text);
    // Tested before the single separator below, which a network path also starts with. Clearing
    // the list makes the server the first component pushed, and so the new root.
    if (StartsWithTwo(rest, separator)) {
        // A network path stands as it is, below its server.
        prefix.assign(rest.substr(0, 2 * separator.size()));
        rest.remove_prefix(2 * separator.size());
        kept.clear();
    } else if (HasDrive(rest)) {
        // A drive without a separator that matches the base's falls through with the list
        // untouched: "C:x" on the base "C:\a" gives "C:\a\x".
        const std::wstring_view drive = rest.substr(0, 2);
        rest.remove_prefix(2);
        if (rest.starts_with(separator)) {
            // A drive-absolute path stands as it is.
            prefix.clear();
            kept.assign(1, std::wstring(drive));
        } else if (!prefix.empty() || !SameIgnoringCase(drive, kept.front())) {
            // "D:x" names the working folder of another drive, which only the system knows.
            return std::unexpected(RelativePathError{
                kErrorOtherDrive, "modRelativePaths.ResolvePath", RelativePathFailure::OtherDrive});
        }
    } else if (!separator.empty() && rest.starts_with(separator)) {
        // Rooted without a drive: below the base's own root, a network base's share included.
        kept.resize(prefix.empty() ? 1 : std::min<std::size_t>(2, kept.size()));
    }
    for (std::wstring& part : Split(rest, separator)) {
        // Also drops the empty part that a leading separator leaves, as in "\x" after the drive of
        // "C:\x" was removed.
        if (part.empty() || part == kHere) {
            continue;
        }
        if (part != kUp) {
            kept.push_back(std::move(part));
        } else if (kept.size() > 1) {
            kept.pop_back();
        } else {
            return std::unexpected(RelativePathError{
                kErrorAboveRoot, "modRelativePaths.ResolvePath", RelativePathFailure::AboveRoot});
        }
    }
    std::wstring resolved = prefix + Join(kept, 0, separator);
    // A bare "C:" would mean the drive's working folder, so ".." on the base "C:\a" gives "C:\".
    if (kept.size() == 1) {
        resolved += separator;
    }
    return resolved;
}
