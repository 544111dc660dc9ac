// Converting full paths to and from the extended-length form, as plain text work.
#include "core/common/LongPath.h"

#include <vector>

namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool IsDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::vector<std::wstring_view> Parts(std::wstring_view text) {
    std::vector<std::wstring_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsSeparator(text[i])) {
            if (i > start) {
                parts.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

// `root` has `fixed` parts that ".." does not climb above (the share of a network path).
std::wstring Joined(std::wstring root, std::wstring_view rest, std::size_t fixed) {
    std::vector<std::wstring_view> parts = Parts(rest);
    std::vector<std::wstring_view> kept;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i >= fixed && parts[i] == L".") {
            continue;
        }
        if (i >= fixed && parts[i] == L"..") {
            if (kept.size() > fixed) {
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(parts[i]);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) {
            root += L'\\';
        }
        root += kept[i];
    }
    // A trailing separator says "the folder"; a drive's root keeps the one it needs.
    if (!kept.empty() && !rest.empty() && IsSeparator(rest.back())) {
        root += L'\\';
    }
    return root;
}

} // namespace

std::optional<std::wstring> LongPathForm(std::wstring_view fullPath) {
    if (fullPath.starts_with(kExtended) || fullPath.starts_with(kDevice)) {
        return std::wstring(fullPath);
    }
    if (fullPath.size() >= 3 && IsDriveLetter(fullPath[0]) && fullPath[1] == L':' &&
        IsSeparator(fullPath[2])) {
        std::wstring root(kExtended);
        root += fullPath.substr(0, 2);
        root += L'\\';
        return Joined(std::move(root), fullPath.substr(3), 0);
    }
    if (fullPath.size() >= 2 && IsSeparator(fullPath[0]) && IsSeparator(fullPath[1])) {
        const std::wstring_view rest = fullPath.substr(2);
        // A server and a share are the least a network path names.
        if (Parts(rest).size() < 2 || IsSeparator(rest.front())) {
            return std::nullopt;
        }
        return Joined(std::wstring(kExtendedUnc), rest, 2);
    }
    return std::nullopt;
}

std::wstring DisplayPathForm(std::wstring_view path) {
    if (path.starts_with(kExtendedUnc)) {
        return L"\\\\" + std::wstring(path.substr(kExtendedUnc.size()));
    }
    if (path.starts_with(kExtended)) {
        return std::wstring(path.substr(kExtended.size()));
    }
    return std::wstring(path);
}
