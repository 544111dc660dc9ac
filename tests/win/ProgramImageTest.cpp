// What the file ZYR.exe itself carries: its version information and the program icon.
#include "VersionInfo.h"
#include "core/settings/modINI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include <shellapi.h>

namespace {

std::wstring ProgramFile() {
    return (ProgramFolder() / L"ZYR.exe").wstring();
}

} // namespace

TEST(ProgramImage, VersionInformationGivesTheFileAndProductVersions) {
    const std::vector<BYTE> info = ReadVersionInfo(ProgramFile());
    ASSERT_FALSE(info.empty());
    const VS_FIXEDFILEINFO* fixed = FixedVersionInfo(info);
    ASSERT_NE(nullptr, fixed);
    EXPECT_EQ(MAKELONG(3, 2), fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(3, 0), fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);

    EXPECT_EQ(L"2.03.0003", VersionString(info, L"FileVersion"));
    EXPECT_EQ(L"2.3.3", VersionString(info, L"ProductVersion"));
    EXPECT_EQ(L"ZYR.exe", VersionString(info, L"OriginalFilename"));
}

TEST(ProgramImage, CarriesTheProgramIconForTheFileManager) {
    const std::wstring path = ProgramFile();
    EXPECT_GE(::ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), 1u);
    HICON large = nullptr;
    ASSERT_EQ(1u, ::ExtractIconExW(path.c_str(), 0, &large, nullptr, 1));
    ASSERT_NE(nullptr, large);
    ::DestroyIcon(large);
}
