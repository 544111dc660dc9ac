// A fresh folder in the temporary folder holding a copy of zyr.dll and, when asked, the stand-in
// program under the name ZYR.exe; removed with everything in it at the end.
#pragma once

#include <string>

class TestFolder {
  public:
    // Its name holds a letter outside the ANSI code page, so wide paths are exercised throughout.
    explicit TestFolder(bool withProgram);
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder();

    // With its trailing backslash.
    const std::wstring& Path() const { return m_path; }
    std::wstring Library() const { return m_path + L"zyr.dll"; }
    std::wstring Program() const { return m_path + L"ZYR.exe"; }

    // Makes an empty file or a folder at this path below the folder; returns the full path.
    std::wstring MakeFile(const std::wstring& name) const;
    std::wstring MakeFolder(const std::wstring& name) const;

  private:
    std::wstring m_path;
};

// The folder of the test program, where the build puts zyr.dll and the stand-in.
std::wstring BuildFolder();

// The whole content of a file; throws when it cannot be read.
std::string ReadWholeFile(const std::wstring& path);
