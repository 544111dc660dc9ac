// Relative favourites: a path made relative resolves back to itself (spelled as the base spells the
// components they share), the case of letters never changes a verdict, every failure is one the
// paths explain, and an empty base is the current folder.
#include "Target.h"

#include "core/common/Windows1252.h"
#include "core/common/modRelativePaths.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Conversion = std::expected<std::wstring, RelativePathError>;

constexpr std::wstring_view kUp = L"..";

// The input, one part a line: the separator (a backslash when the line is empty), the base, the
// path to make relative and a relative path to resolve.
struct Case {
    std::wstring separator;
    std::wstring base;
    std::wstring path;
    std::wstring relative;
};

Case CaseOf(Input input) {
    const std::wstring text = DecodeWindows1252(
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    std::vector<std::wstring> lines(4);
    std::size_t line = 0;
    for (const wchar_t c : text) {
        if (c == L'\n' && line + 1 < lines.size()) {
            ++line;
        } else {
            lines[line] += c;
        }
    }
    return {lines[0].empty() ? L"\\" : lines[0], lines[1], lines[2], lines[3]};
}

std::vector<std::wstring> Components(std::wstring_view text, std::wstring_view separator) {
    std::vector<std::wstring> parts;
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    for (;;) {
        const std::size_t found = text.find(separator);
        parts.emplace_back(text.substr(0, found));
        if (found == std::wstring_view::npos) {
            return parts;
        }
        text.remove_prefix(found + separator.size());
    }
}

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Every ASCII letter in the other case: a change the comparison of components must not see.
std::wstring OtherCase(std::wstring text) {
    for (wchar_t& c : text) {
        if (IsAsciiLetter(c)) {
            c ^= 0x20;
        }
    }
    return text;
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<std::wint_t>(x)) ==
                      std::towlower(static_cast<std::wint_t>(y));
           });
}

bool SameComponents(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameIgnoringCase);
}

bool StartsWithTwo(std::wstring_view text, std::wstring_view separator) {
    return !separator.empty() && text.starts_with(separator) &&
           text.substr(separator.size()).starts_with(separator);
}

std::wstring_view WithoutTwo(std::wstring_view text, std::wstring_view separator) {
    return StartsWithTwo(text, separator) ? text.substr(2 * separator.size()) : text;
}

// The base as both conversions read it: one trailing separator dropped first, then two leading
// ones, which make it a network path.
std::wstring_view BaseFolder(std::wstring_view base, std::wstring_view separator) {
    if (base.ends_with(separator)) {
        base.remove_suffix(separator.size());
    }
    return base;
}

bool IsNetworkBase(std::wstring_view base, std::wstring_view separator) {
    return StartsWithTwo(BaseFolder(base, separator), separator);
}

std::vector<std::wstring> BaseComponents(std::wstring_view base, std::wstring_view separator) {
    return Components(WithoutTwo(BaseFolder(base, separator), separator), separator);
}

// A separator that no case change touches.
bool IsCaseless(std::wstring_view separator) {
    return std::none_of(separator.begin(), separator.end(), IsAsciiLetter);
}

// A caseless separator that the ".." steps cannot hold; a self-overlapping one (such as "::")
// could match across the seam between the base and a component.
bool IsPlainSeparator(std::wstring_view separator) {
    return separator.size() == 1 && separator[0] != L'.' && IsCaseless(separator);
}

std::wstring CurrentFolder() {
    std::error_code failure;
    const std::filesystem::path current = std::filesystem::current_path(failure);
    return failure ? std::wstring() : current.wstring();
}

bool SameResult(const Conversion& a, const Conversion& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return a ? *a == *b : a.error().failure == b.error().failure;
}

void CheckFailure(const RelativePathError& error, bool sameDrive, const Case& c,
                  std::wstring_view base) {
    const auto p = Components(WithoutTwo(c.path, c.separator), c.separator);
    const auto b = BaseComponents(base, c.separator);
    switch (error.failure) {
    case RelativePathFailure::OtherDrive:
        Expect(error.number == kErrorOtherDrive && sameDrive && !SameIgnoringCase(p[0], b[0]),
               "another drive was reported without the requirement or for the same drive");
        return;
    case RelativePathFailure::FolderAboveBase:
        // The first components (drives or servers) were compared only with the requirement.
        Expect(p.size() < b.size() &&
                   std::equal(p.begin() + 1, p.end(), b.begin() + 1, SameIgnoringCase),
               "a path was called a folder above the base that does not hold the base");
        return;
    case RelativePathFailure::AboveRoot:
    case RelativePathFailure::NotStorable:
        break;
    }
    Expect(false, "making a path relative failed for a reason of another conversion");
}

// The components that name a folder or file: the system drops empty ones and ".".
std::vector<std::wstring> Named(std::vector<std::wstring> parts) {
    std::erase_if(parts, [](const std::wstring& part) { return part.empty() || part == L"."; });
    return parts;
}

// ResolvePath gives the path back, normalised as the system reads it, except that the components it
// shares with the base come back spelled as the base spells them.
void CheckRoundTrip(std::wstring_view path, std::wstring_view relative, const Case& c,
                    std::wstring_view base) {
    const Conversion resolved = ResolvePath(relative, base, c.separator);
    Expect(resolved.has_value(), "a relative path made from a path does not resolve");
    const auto p = Named(Components(WithoutTwo(path, c.separator), c.separator));
    const auto b = BaseComponents(base, c.separator);
    const auto r = Named(Components(WithoutTwo(*resolved, c.separator), c.separator));
    Expect(StartsWithTwo(*resolved, c.separator) == StartsWithTwo(path, c.separator) &&
               SameComponents(r, p),
           "a relative path resolves to another path");
    for (std::size_t i = 0; i < r.size(); ++i) {
        Expect(r[i] == p[i] || (i < b.size() && r[i] == b[i]),
               "a resolved component is spelled neither as in the path nor as in the base");
    }
}

void CheckMakeRelative(const Case& c, std::wstring_view base, bool sameDrive) {
    const Conversion relative = MakeRelativePath(c.path, sameDrive, base, c.separator);
    if (IsCaseless(c.separator)) {
        Expect(SameResult(
                   MakeRelativePath(c.path, sameDrive, OtherCase(std::wstring(base)), c.separator),
                   relative),
               "the case of the base changed the relative path");
        const Conversion otherCase =
            MakeRelativePath(OtherCase(c.path), sameDrive, base, c.separator);
        Expect(otherCase.has_value() == relative.has_value() &&
                   (!relative || *otherCase == OtherCase(*relative)),
               "the case of the path changed more than the case of its relative form");
    }
    if (!relative) {
        CheckFailure(relative.error(), sameDrive, c, base);
        return;
    }
    if (!sameDrive) {
        const Conversion required = MakeRelativePath(c.path, true, base, c.separator);
        Expect(!required || *required == *relative,
               "the same-drive requirement changed a relative path it allowed");
    }
    const auto p = Components(WithoutTwo(c.path, c.separator), c.separator);
    const auto b = BaseComponents(base, c.separator);
    if (SameComponents(p, b)) {
        Expect(*relative == p.back(), "the base itself is not its last component");
        return;
    }
    // Paths as the file manager delivers them: no ".." among their components, and of the same
    // kind as the base (a network path against a network base, a drive path against a drive).
    const bool fullPath = std::find(p.begin(), p.end(), kUp) == p.end() &&
                          StartsWithTwo(c.path, c.separator) == IsNetworkBase(base, c.separator);
    if (sameDrive && IsPlainSeparator(c.separator) && fullPath) {
        CheckRoundTrip(c.path, *relative, c, base);
    }
}

bool HasDrive(std::wstring_view text) {
    return text.size() >= 2 && text[1] == L':' && IsAsciiLetter(text[0]);
}

// The entry as the system reads it: a slash is a backslash.
std::wstring AsRead(std::wstring text, std::wstring_view separator) {
    if (separator == L"\\") {
        std::replace(text.begin(), text.end(), L'/', L'\\');
    }
    return text;
}

void CheckResolve(const Case& c, std::wstring_view base) {
    const Conversion resolved = ResolvePath(c.relative, base, c.separator);
    Expect(SameResult(ResolvePath(c.relative, L"", c.separator),
                      ResolvePath(c.relative, CurrentFolder(), c.separator)),
           "an empty base resolved against something other than the current folder");
    const std::wstring relative = AsRead(c.relative, c.separator);
    const auto q = Components(relative, c.separator);
    const auto b = BaseComponents(base, c.separator);
    const bool drive = HasDrive(relative);
    const bool standsAlone = StartsWithTwo(relative, c.separator) ||
                             (drive && relative.substr(2).starts_with(c.separator));
    if (!resolved) {
        const RelativePathError& error = resolved.error();
        const bool climbs = std::find(q.begin(), q.end(), kUp) != q.end() ||
                            (drive && relative.substr(2).starts_with(kUp));
        Expect((error.failure == RelativePathFailure::AboveRoot &&
                error.number == kErrorAboveRoot && climbs) ||
                   (error.failure == RelativePathFailure::OtherDrive &&
                    error.number == kErrorOtherDrive && drive && !standsAlone),
               "a resolve failed that neither climbs above a root nor names another drive's "
               "working folder");
        return;
    }
    if (!standsAlone) {
        const std::wstring root =
            (IsNetworkBase(base, c.separator) ? c.separator + c.separator : L"") + b[0] +
            c.separator;
        Expect(resolved->starts_with(root), "a resolved path left the base's root");
    }
    // Every step climbs from where it stands: none is left in the path, only the base's own.
    if (IsPlainSeparator(c.separator)) {
        const auto r = Components(WithoutTwo(*resolved, c.separator), c.separator);
        Expect(std::count(r.begin(), r.end(), kUp) <= std::count(b.begin(), b.end(), kUp),
               "a resolved path kept a step of the relative path");
    }
    // A resolved path is a path like any other: made relative, it resolves to itself again.
    if (IsPlainSeparator(c.separator)) {
        const Case again{c.separator, c.base, *resolved, L""};
        CheckMakeRelative(again, base, true);
    }
}

void CheckRelativePaths(Input input) {
    const Case c = CaseOf(input);
    const std::wstring base = c.base.empty() ? CurrentFolder() : c.base;
    for (const bool sameDrive : {true, false}) {
        CheckMakeRelative(c, base, sameDrive);
        Expect(SameResult(MakeRelativePath(c.path, sameDrive, L"", c.separator),
                          MakeRelativePath(c.path, sameDrive, CurrentFolder(), c.separator)),
               "an empty base was read as something other than the current folder");
    }
    CheckResolve(c, base);
}

} // namespace

FuzzTarget RelativePathsTarget() {
    return {"relative_paths",
            "MakeRelativePath and ResolvePath: round trip, case ignored, failures explained "
            "(lines: separator, base, path, relative path)",
            4096,
            {"\\", "\\\\", "..", "..\\", "\\..\\", "\n", "C:", "c:", "C:\\", "D:\\", "\\\\server\\",
             "/", "::", ".", "Prog", "PROG", "\xC4", "\xE4", std::string(1, '\0')},
            {0, 1, 2, 3, 4, 260, 4096},
            CheckRelativePaths};
}
