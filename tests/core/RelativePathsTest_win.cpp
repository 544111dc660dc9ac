// The full form of an entry against the system's own reading of it: for each form, ResolvePath
// against the working folder gives what GetFullPathNameW gives, so an entry names the file the
// runs open.
#include "core/common/modRelativePaths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring SystemFullPath(const std::wstring& entry) {
    std::wstring full(32768, L'\0');
    const DWORD length =
        ::GetFullPathNameW(entry.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    full.resize(length < full.size() ? length : 0);
    return full;
}

} // namespace

TEST(ResolvePath, ReadsAnEntryAsTheSystemDoes) {
    wchar_t drive[MAX_PATH] = {};
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, drive), 2u);
    // The working folder's own drive without a separator is that folder.
    const std::wstring here(drive, 2);
    const std::vector<std::wstring> entries = {
        L"Sub\\a.txt",
        L"..\\x\\..\\y.txt",
        L"a\\..\\b.txt",
        L".\\a.txt",
        L"Sub\\.\\.\\a.txt",
        L"Sub\\\\a.txt",
        L".",
        L"..",
        L"a/../b.txt",
        L"C:\\Windows\\x",
        L"d:\\Data\\..\\a.txt",
        L"\\\\server\\share\\a.txt",
        L"\\\\srv\\share\\x\\..\\a.txt",
        L"\\Windows\\x",
        here + L"a.txt",
        here + L"..\\a.txt",
    };
    for (const std::wstring& entry : entries) {
        SCOPED_TRACE(testing::PrintToString(entry));
        const std::wstring system = SystemFullPath(entry);
        ASSERT_FALSE(system.empty());
        const auto resolved = ResolvePath(entry, L"", L"\\");
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(*resolved, system);
    }
}
