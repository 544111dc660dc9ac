// Test folders under "win-work" beside the test program.
#include "TestFolder.h"

#include "tests/core/FileTree.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

fs::path FreshFolder(std::wstring_view name) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const fs::path folder = fs::path(path).parent_path() / L"win-work" / fs::path(name);
    RemoveTree(folder); // as deep as the tests make folders
    fs::create_directories(folder);
    return folder;
}

fs::path MakeFile(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
