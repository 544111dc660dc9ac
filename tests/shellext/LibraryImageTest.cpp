// What the file zyr.dll itself carries: exports by ordinal, its version information and the
// menu emblem as the shell will load it.
#include "ShellExtension.h"
#include "TestFolder.h"
#include "VersionInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

TEST(LibraryImageTest, ExportsTheFourEntriesByOrdinalAndNothingElse) {
    const TestFolder folder(false);
    const ShellExtension library(folder.Library());
    const char* const names[] = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                 "DllUnregisterServer"};
    for (WORD ordinal = 1; ordinal <= 4; ++ordinal) {
        SCOPED_TRACE(names[ordinal - 1]);
        const FARPROC byOrdinal = ::GetProcAddress(library.Module(), MAKEINTRESOURCEA(ordinal));
        ASSERT_NE(nullptr, byOrdinal);
        EXPECT_EQ(byOrdinal, ::GetProcAddress(library.Module(), names[ordinal - 1]));
    }
    EXPECT_EQ(nullptr, ::GetProcAddress(library.Module(), MAKEINTRESOURCEA(5)));
    EXPECT_EQ(nullptr, ::GetProcAddress(library.Module(), "DllMain"));
    EXPECT_EQ(nullptr, ::GetProcAddress(library.Module(), "DllGetClassObject@12"));
}

TEST(LibraryImageTest, VersionInformationNamesTheExtension) {
    const std::vector<BYTE> info = ReadVersionInfo(BuildFolder() + L"zyr.dll");
    ASSERT_FALSE(info.empty());
    const VS_FIXEDFILEINFO* fixed = FixedVersionInfo(info);
    ASSERT_NE(nullptr, fixed);
    EXPECT_EQ(MAKELONG(2, 1), fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(0, 2), fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed->dwFileType);

    EXPECT_EQ(L"1.2.2", VersionString(info, L"FileVersion"));
    EXPECT_EQ(L"1.2.2", VersionString(info, L"ProductVersion"));
    EXPECT_EQ(L"Context Menu Extension for ZYR", VersionString(info, L"FileDescription"));
    EXPECT_EQ(L"zyr.dll", VersionString(info, L"OriginalFilename"));
}

TEST(LibraryImageTest, MenuEmblemIsA13By13PictureWith256Colours) {
    const HMODULE module =
        ::LoadLibraryExW((BuildFolder() + L"zyr.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
    const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(102), MAKEINTRESOURCEW(2));
    ASSERT_NE(nullptr, resource);
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(module, resource)));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(13, header->biWidth);
    EXPECT_EQ(13, header->biHeight);
    EXPECT_EQ(8, header->biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), header->biCompression);
    EXPECT_TRUE(header->biClrUsed == 0 || header->biClrUsed == 256);

    // Not a blank square: the emblem has a disc colour and the corners show the background.
    const auto* palette = reinterpret_cast<const RGBQUAD*>(header + 1);
    const auto* pixels = reinterpret_cast<const BYTE*>(palette + 256);
    const int rowBytes = 16;
    const BYTE corner = pixels[0];
    const BYTE centreRow = pixels[6 * rowBytes + 2];
    EXPECT_NE(corner, centreRow);
    const RGBQUAD disc = palette[centreRow];
    EXPECT_GT(disc.rgbRed, disc.rgbBlue); // orange: much red, little blue
    ::FreeLibrary(module);
}
