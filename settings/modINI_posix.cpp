// The settings file through the program's own reader and writer of the format, in the ANSI code
// page's stand-in; the program folder from /proc.
#include "settings/modINI.h"

#include "app/AnsiCodePage.h"
#include "settings/IniFormat.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace {
// Empty when the file cannot be read; a missing file reads as empty text.
std::optional<std::wstring> ReadFileText(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::wstring();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return FromAnsi(bytes);
}
} // namespace

std::filesystem::path ProgramPath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

std::filesystem::path ProgramFolder() {
    return ProgramPath().parent_path();
}

std::wstring ReadSetting(const std::filesystem::path& iniFile, std::wstring_view section,
                         std::wstring_view key) {
    if (key.empty()) {
        return {};
    }
    const std::optional<std::wstring> text = ReadFileText(iniFile);
    return text ? ReadIniValue(*text, section, key) : std::wstring();
}

void WriteSetting(const std::filesystem::path& iniFile, std::wstring_view section,
                  std::wstring_view key, std::wstring_view value) {
    if (key.empty()) {
        return;
    }
    const std::optional<std::wstring> text = ReadFileText(iniFile);
    if (!text) {
        return; // rewriting an unreadable file would lose every other setting
    }
    const std::string bytes = ToAnsi(WriteIniValue(*text, section, key, value));
    std::ofstream out(iniFile, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
