// The language loader: lines cut at CR (a following LF belongs to the line end), each line's number
// from its first three characters, its text from the fifth with "_" standing for a line break.
#include "i18n/modSprache.h"

#include "app/AnsiCodePage.h"
#include "i18n/Entries.h"
#include "i18n/LanguageNumber.h"

#include <fstream>
#include <new>
#include <optional>
#include <system_error>

namespace {
// Cuts bytes into lines across read chunks; a lone LF stays inside its line.
class LineCutter {
  public:
    explicit LineCutter(StringTable& table) : m_table(table) {}

    void Feed(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            if (m_afterCr && bytes[i] == '\n') {
                m_afterCr = false;
                ++i;
                continue;
            }
            m_afterCr = false;
            const std::size_t cr = bytes.find('\r', i);
            if (cr == std::string_view::npos) {
                m_line.append(bytes.substr(i));
                return;
            }
            m_line.append(bytes.substr(i, cr - i));
            EndLine();
            m_afterCr = true;
            i = cr + 1;
        }
    }

    // The last line needs no line end.
    void Finish() {
        if (!m_line.empty()) {
            EndLine();
        }
    }

  private:
    void EndLine() {
        ReadLanguageLine(FromAnsi(m_line), m_table);
        m_line.clear();
    }

    StringTable& m_table;
    std::string m_line;
    bool m_afterCr = false;
};

bool IsBlank(std::wstring_view line) {
    return line.find_first_not_of(L' ') == std::wstring_view::npos;
}

constexpr std::size_t kNumberLength = 3;
constexpr std::size_t kTextStart = 4;
constexpr std::size_t kChunkSize = 64 * 1024;
} // namespace

void ReadLanguageLine(std::wstring_view line, StringTable& table) {
    if (IsBlank(line) || line.front() == L';') {
        return;
    }
    const std::optional<long long> number = ReadEntryNumber(line.substr(0, kNumberLength));
    if (!number || *number < 0 || *number >= StringTable::kEntries) {
        return;
    }
    std::wstring text;
    if (line.size() > kTextStart) {
        text = line.substr(kTextStart);
        for (wchar_t& c : text) {
            if (c == L'_') {
                c = L'\r';
            }
        }
    }
    table.Set(static_cast<int>(*number), std::move(text));
}

void ReadLanguageText(std::string_view ansiBytes, StringTable& table) {
    LineCutter cutter(table);
    cutter.Feed(ansiBytes);
    cutter.Finish();
}

bool IsValidLanguage(const StringTable& table) {
    return table.Text(kEntryLanguageFileMark) == kLanguageFileMark;
}

int LoadLanguage(StringTable& table, const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        return 1;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return 1;
        }
        LineCutter cutter(table);
        std::string chunk(kChunkSize, '\0');
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
               in.gcount() > 0) {
            cutter.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
        }
        if (in.bad()) {
            return 1;
        }
        cutter.Finish();
    } catch (const std::bad_alloc&) {
        // A line too long for memory ends the load like a read error; earlier entries stay.
        return 1;
    }
    return IsValidLanguage(table) ? 0 : 1;
}
