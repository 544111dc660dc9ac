// What zyr64.dll itself carries: a 64-bit image with zyr.dll's exports and ordinals and the same
// version information under its own file name.
#include "ShellExtension.h"
#include "VersionInfo.h"
#include "Win64Folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace {

// Checks the library in two ways: the first test loads it and looks at its headers and exports in
// memory, the second compares its version information with that of the 32-bit zyr.dll. Both take
// the path from here; the second also needs the folder of the win32 build.
std::wstring Library() {
    return (OwnFolder() / L"zyr64.dll").wstring();
}

} // namespace

TEST(LibraryImage64Test, IsAnX64ImageWithTheFourExportsByOrdinal) {
    const ShellExtension library(Library());
    const auto* base = reinterpret_cast<const BYTE*>(library.Module());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The module handle is the address where the image is mapped, and e_lfanew is the offset from
    // there to the NT headers.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    EXPECT_EQ(IMAGE_FILE_MACHINE_AMD64, nt->FileHeader.Machine);

    const char* const names[] = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                 "DllUnregisterServer"};
    for (WORD ordinal = 1; ordinal <= 4; ++ordinal) {
        SCOPED_TRACE(names[ordinal - 1]);
        const FARPROC byOrdinal = ::GetProcAddress(library.Module(), MAKEINTRESOURCEA(ordinal));
        // This must stop the test, since two null addresses would compare equal in the next check.
        ASSERT_NE(nullptr, byOrdinal);
        EXPECT_EQ(byOrdinal, ::GetProcAddress(library.Module(), names[ordinal - 1]));
    }
    EXPECT_EQ(nullptr, ::GetProcAddress(library.Module(), MAKEINTRESOURCEA(5)));
    EXPECT_EQ(nullptr, ::GetProcAddress(library.Module(), "DllMain"));
}

TEST(LibraryImage64Test, VersionInformationIsThe32BitLibrarysUnderItsOwnName) {
    const std::vector<BYTE> native = ReadVersionInfo(Library());
    const std::vector<BYTE> classic = ReadVersionInfo((Win32Folder() / L"zyr.dll").wstring());
    ASSERT_FALSE(native.empty());
    ASSERT_FALSE(classic.empty());
    const VS_FIXEDFILEINFO* fixed = FixedVersionInfo(native);
    const VS_FIXEDFILEINFO* classicFixed = FixedVersionInfo(classic);
    ASSERT_NE(nullptr, fixed);
    ASSERT_NE(nullptr, classicFixed);
    // MAKELONG takes the low word first: this is 0x00010002, or 1.2, and the next is 0x00020000,
    // or 2.0, which makes file version 1.2.2.0.
    EXPECT_EQ(MAKELONG(2, 1), fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(0, 2), fixed->dwFileVersionLS);
    EXPECT_EQ(classicFixed->dwProductVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(classicFixed->dwProductVersionLS, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed->dwFileType);

    for (const wchar_t* same :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"ProductName", L"ProductVersion"}) {
        // The names are plain ASCII, so narrowing them character by character loses nothing.
        SCOPED_TRACE(std::string(same, same + ::lstrlenW(same)));
        // Two empty strings would pass the comparison below.
        EXPECT_FALSE(VersionString(native, same).empty());
        EXPECT_EQ(VersionString(classic, same), VersionString(native, same));
    }
    EXPECT_EQ(L"zyr64.dll", VersionString(native, L"OriginalFilename"));
    EXPECT_EQ(L"zyr64", VersionString(native, L"InternalName"));
}
