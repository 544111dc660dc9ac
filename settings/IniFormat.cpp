// Reading and editing initialisation-file text line by line, the way the profile functions do.
#include "settings/IniFormat.h"

#include <vector>

namespace {
struct Line {
    std::size_t begin = 0;     // offset of the line in the text
    std::size_t end = 0;       // offset after its line end
    std::wstring_view content; // without line end and surrounding blanks
};

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

wchar_t FoldCase(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

// Lines end with CR LF, LF or a lone CR, as the platform reads them.
std::vector<Line> SplitLines(std::wstring_view text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t contentEnd = text.find_first_of(L"\r\n", begin);
        std::size_t end = text.size();
        if (contentEnd == std::wstring_view::npos) {
            contentEnd = text.size();
        } else {
            end = contentEnd + 1;
            if (text[contentEnd] == L'\r' && end < text.size() && text[end] == L'\n') {
                ++end;
            }
        }
        lines.push_back({begin, end, Trim(text.substr(begin, contentEnd - begin))});
        begin = end;
    }
    return lines;
}

// The name of a section header line; a "[" without a closing "]" makes no header.
bool SectionName(std::wstring_view content, std::wstring_view& name) {
    if (content.empty() || content.front() != L'[') {
        return false;
    }
    const std::size_t close = content.rfind(L']');
    if (close == std::wstring_view::npos) {
        return false;
    }
    name = Trim(content.substr(1, close - 1));
    return true;
}

struct Entry {
    std::wstring_view name;
    std::wstring_view value;
};

Entry SplitEntry(std::wstring_view content) {
    const std::size_t equals = content.find(L'=');
    if (equals == std::wstring_view::npos) {
        return {content, {}};
    }
    return {Trim(content.substr(0, equals)), Trim(content.substr(equals + 1))};
}

struct Location {
    bool sectionFound = false;
    std::size_t sectionLast = 0; // index of the section's header or its last entry line
    bool keyFound = false;
    std::size_t keyLine = 0;
};

Location Find(const std::vector<Line>& lines, std::wstring_view section, std::wstring_view key) {
    Location location;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::wstring_view name;
        if (SectionName(lines[i].content, name)) {
            if (location.sectionFound) {
                break; // only the first section of that name counts
            }
            inSection = SameName(name, section);
            if (inSection) {
                location.sectionFound = true;
                location.sectionLast = i;
            }
            continue;
        }
        if (!inSection || lines[i].content.empty()) {
            continue;
        }
        location.sectionLast = i;
        if (SameName(SplitEntry(lines[i].content).name, key)) {
            location.keyFound = true;
            location.keyLine = i;
            return location;
        }
    }
    return location;
}

std::wstring_view StripQuotes(std::wstring_view value) {
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}
} // namespace

std::wstring ReadIniValue(std::wstring_view fileText, std::wstring_view section,
                          std::wstring_view key) {
    const std::vector<Line> lines = SplitLines(fileText);
    const Location location = Find(lines, section, key);
    if (!location.keyFound) {
        return {};
    }
    const std::wstring_view value = StripQuotes(SplitEntry(lines[location.keyLine].content).value);
    return std::wstring(value.substr(0, kMaxSettingLength));
}

std::wstring WriteIniValue(std::wstring_view fileText, std::wstring_view section,
                           std::wstring_view key, std::wstring_view value) {
    const std::vector<Line> lines = SplitLines(fileText);
    const Location location = Find(lines, section, key);
    std::wstring result;
    result.reserve(fileText.size() + section.size() + key.size() + value.size() + 8);
    if (location.keyFound) {
        const Line& line = lines[location.keyLine];
        result.append(fileText.substr(0, line.begin));
        result.append(SplitEntry(line.content).name).append(L"=").append(value).append(L"\r\n");
        result.append(fileText.substr(line.end));
        return result;
    }
    const std::wstring newEntry = std::wstring(key) + L"=" + std::wstring(value) + L"\r\n";
    if (location.sectionFound) {
        const Line& last = lines[location.sectionLast];
        result.append(fileText.substr(0, last.end));
        if (last.end == fileText.size() && fileText.back() != L'\n' && fileText.back() != L'\r') {
            result.append(L"\r\n");
        }
        result.append(newEntry);
        result.append(fileText.substr(last.end));
        return result;
    }
    result.append(fileText);
    if (!result.empty() && result.back() != L'\n' && result.back() != L'\r') {
        result.append(L"\r\n");
    }
    result.append(L"[").append(section).append(L"]\r\n").append(newEntry);
    return result;
}
