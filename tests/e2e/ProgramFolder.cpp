// Test folders beside the test program: app\ holds the program copy, data\ the files it is given.
#include "ProgramFolder.h"

#include "core/i18n/modSprache.h"
#include "tests/core/FileTree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Builds a fresh e2e-work folder beside the test program, with the program and its language files
// in app and the test's files in data. The constructor does all the copying, so settings and files
// can be added as soon as it returns, before the program starts. A failed copy throws and so fails
// the test.
fs::path TestProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        throw std::runtime_error("GetModuleFileNameW failed");
    }
    return fs::path(path).parent_path();
}

} // namespace

std::wstring CurrentTestFolderName(std::wstring_view prefix) {
    // There is a current test only while one runs, so this may be called from a fixture's
    // constructor or a test body, but not from a static initialiser.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return std::wstring(prefix) + std::wstring(name.begin(), name.end());
}

ProgramFolder::ProgramFolder(std::wstring_view name) {
    const fs::path source = TestProgramFolder();
    const fs::path root = source / L"e2e-work" / fs::path(name);
    // Leftovers of an earlier run must go first, since copy_file throws when its target exists.
    RemoveTree(root); // as deep as the tests make folders
    fs::create_directories(root / L"app");
    fs::create_directories(root / L"data");
    for (const wchar_t* file : {L"ZYR.exe", L"English.lng", L"Deutsch.lng"}) {
        fs::copy_file(source / file, root / L"app" / file);
    }
    m_program = root / L"app" / L"ZYR.exe";
    m_data = root / L"data";
    LoadLanguage(m_english, source / L"English.lng");
}

fs::path ProgramFolder::AddLibrary() const {
    const fs::path library = AppFolder() / L"zyr.dll";
    // Throws if the library is already there, so call it once per folder.
    fs::copy_file(TestProgramFolder() / L"zyr.dll", library);
    return library;
}

void ProgramFolder::WriteSettings(std::string_view lines) const {
    // Binary mode keeps the callers' \r\n as it is; text mode would turn it into \r\r\n. An
    // earlier ZYR.ini is replaced, not extended.
    std::ofstream out(AppFolder() / L"ZYR.ini", std::ios::binary);
    out << "[Einstellungen]\r\n" << lines;
}

fs::path ProgramFolder::MakeFile(std::wstring_view relative, std::string_view content) const {
    // The :: reaches the free function, which this member of the same name hides.
    return ::MakeFile(m_data / fs::path(relative), content);
}

std::wstring Quoted(const fs::path& path) {
    return L"\"" + path.wstring() + L"\"";
}
