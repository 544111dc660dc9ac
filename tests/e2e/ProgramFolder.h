// A private copy of ZYR.exe with its language files in a fresh folder, plus files to pass to it.
#pragma once

#include "TestFolder.h"
#include "i18n/StringTable.h"

#include <filesystem>
#include <string>
#include <string_view>

// A folder name for the running test: the prefix followed by the test's name.
std::wstring CurrentTestFolderName(std::wstring_view prefix);

class ProgramFolder {
  public:
    // Copies the program and the language files from the folder of this test program.
    explicit ProgramFolder(std::wstring_view name);

    const std::filesystem::path& Program() const { return m_program; }
    const std::filesystem::path& Data() const { return m_data; }
    std::filesystem::path AppFolder() const { return m_program.parent_path(); }

    // Copies the context-menu library beside the program, as installed; returns its path.
    std::filesystem::path AddLibrary() const;

    // Writes ZYR.ini next to the program with these lines below the section header.
    void WriteSettings(std::string_view lines) const;

    // A file below the data folder, with its folders created.
    std::filesystem::path MakeFile(std::wstring_view relative, std::string_view content) const;

    // The English texts, read from the shipped language file.
    const StringTable& English() const { return m_english; }

  private:
    std::filesystem::path m_program;
    std::filesystem::path m_data;
    StringTable m_english;
};

// The path in double quotes, as the shell extension passes it.
std::wstring Quoted(const std::filesystem::path& path);
