// What the file ZYR.exe itself carries: its version information and the program icon.
#include "core/settings/modINI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include <shellapi.h>

namespace {

std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!::VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) {
        return {};
    }
    return static_cast<const wchar_t*>(value);
}

std::wstring ProgramFile() {
    return (ProgramFolder() / L"ZYR.exe").wstring();
}

} // namespace

TEST(ProgramImage, VersionInformationGivesTheFileAndProductVersions) {
    const std::wstring path = ProgramFile();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_NE(0u, size);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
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
