// The two favourites path conversions as tables of cases, their failures, and the round trip from
// a full path to its relative form and back over generated paths.
#include "core/common/modRelativePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kSep = L"\\";

struct MakeCase {
    const wchar_t* base;
    const wchar_t* path;
    bool sameDrive;
    const wchar_t* relative;
};

struct ResolveCase {
    const wchar_t* base;
    const wchar_t* relative;
    const wchar_t* path;
};

struct FailureCase {
    const wchar_t* base;
    const wchar_t* path;
    bool sameDrive;
    std::int32_t number;
    const char* source;
    RelativePathFailure failure;
};

} // namespace

TEST(MakeRelativePath, GivesTheRelativeFormOfEachCase) {
    const std::vector<MakeCase> cases = {
        {L"C:\\Prog\\Tool", L"C:\\Prog\\Tool\\a.txt", true, L"a.txt"},
        {L"C:\\Prog\\Tool", L"C:\\Prog\\Tool\\Sub\\a.txt", true, L"Sub\\a.txt"},
        {L"C:\\Prog\\Tool", L"C:\\Data\\report.doc", true, L"..\\..\\Data\\report.doc"},
        {L"C:\\Prog\\Tool", L"C:\\Prog\\Other\\a.txt", true, L"..\\Other\\a.txt"},
        // A trailing separator on the base changes nothing.
        {L"C:\\Prog\\Tool\\", L"C:\\Data\\a.txt", true, L"..\\..\\Data\\a.txt"},
        // Components compare ignoring case, the drive too.
        {L"C:\\PROG\\tool", L"C:\\prog\\Tool\\a.txt", true, L"a.txt"},
        {L"c:\\Prog", L"C:\\Prog\\a.txt", true, L"a.txt"},
        // A drive root as base.
        {L"C:\\", L"C:\\a.txt", true, L"a.txt"},
        {L"C:\\", L"C:\\Sub\\a.txt", true, L"Sub\\a.txt"},
        // Network paths: the server is the first component.
        {L"\\\\server\\share\\x", L"\\\\server\\share\\dir\\a.txt", true, L"..\\dir\\a.txt"},
        {L"\\\\server\\share", L"\\\\SERVER\\Share\\a.txt", true, L"a.txt"},
        // Without the same-drive requirement the first components are never compared.
        {L"C:\\Prog\\Tool", L"D:\\a.txt", false, L"..\\..\\a.txt"},
        {L"C:\\Prog\\Tool", L"D:\\Prog\\Tool\\a.txt", false, L"a.txt"},
        // The base itself gives its last component.
        {L"C:\\Prog\\Tool", L"C:\\Prog\\Tool", true, L"Tool"},
        // A comma is a character like any other.
        {L"C:\\Prog", L"C:\\Prog\\a,b.txt", true, L"a,b.txt"},
    };
    for (const MakeCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "base " << testing::PrintToString(std::wstring(c.base)) << " path "
                     << testing::PrintToString(std::wstring(c.path)));
        const auto relative = MakeRelativePath(c.path, c.sameDrive, c.base, kSep);
        ASSERT_TRUE(relative.has_value());
        EXPECT_EQ(*relative, c.relative);
    }
}

TEST(ResolvePath, GivesTheFullFormOfEachCase) {
    const std::vector<ResolveCase> cases = {
        {L"C:\\Prog\\Tool", L"..\\..\\Data\\report.doc", L"C:\\Data\\report.doc"},
        {L"C:\\Prog\\Tool", L"Sub\\a.txt", L"C:\\Prog\\Tool\\Sub\\a.txt"},
        {L"C:\\Prog\\Tool\\", L"a.txt", L"C:\\Prog\\Tool\\a.txt"},
        {L"C:\\Prog\\Tool", L"..\\a.txt", L"C:\\Prog\\a.txt"},
        {L"C:\\", L"a.txt", L"C:\\a.txt"},
        {L"C:\\Prog", L"..\\a.txt", L"C:\\a.txt"},
        {L"\\\\server\\share\\x", L"..\\dir\\a.txt", L"\\\\server\\share\\dir\\a.txt"},
        {L"\\\\server\\share\\x", L"a.txt", L"\\\\server\\share\\x\\a.txt"},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "base " << testing::PrintToString(std::wstring(c.base)) << " relative "
                     << testing::PrintToString(std::wstring(c.relative)));
        const auto path = ResolvePath(c.relative, c.base, kSep);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, c.path);
    }
}

// Entries a hand-edited file can hold, resolved as the system resolves them when opening them.
TEST(ResolvePath, NormalisesAsTheSystemOpensThePath) {
    const std::vector<ResolveCase> cases = {
        // Each ".." climbs from where it stands, not from the base.
        {L"C:\\a\\b\\c", L"..\\x\\..\\y.txt", L"C:\\a\\b\\y.txt"},
        {L"C:\\Prog\\Tool", L"..\\a\\..\\b.txt", L"C:\\Prog\\b.txt"},
        {L"C:\\Prog\\Tool", L"a\\..\\b.txt", L"C:\\Prog\\Tool\\b.txt"},
        {L"C:\\Prog\\Tool", L"a\\b\\..\\..\\..\\c.txt", L"C:\\Prog\\c.txt"},
        // "." and doubled or trailing separators are dropped.
        {L"C:\\Prog\\Tool", L".\\a.txt", L"C:\\Prog\\Tool\\a.txt"},
        {L"C:\\Prog\\Tool", L"Sub\\.\\.\\a.txt", L"C:\\Prog\\Tool\\Sub\\a.txt"},
        {L"C:\\Prog\\Tool", L"Sub\\\\a.txt", L"C:\\Prog\\Tool\\Sub\\a.txt"},
        {L"C:\\Prog\\Tool", L"Sub\\", L"C:\\Prog\\Tool\\Sub"},
        {L"C:\\Prog\\Tool", L".", L"C:\\Prog\\Tool"},
        {L"C:\\Prog", L"..", L"C:\\"},
        // A slash is a separator to the system.
        {L"C:\\Prog\\Tool", L"a/../b.txt", L"C:\\Prog\\Tool\\b.txt"},
        // A drive-absolute entry stands as it is, on any drive, normalised.
        {L"C:\\Prog\\Tool", L"C:\\Windows\\x", L"C:\\Windows\\x"},
        {L"C:\\Prog\\Tool", L"D:\\Data\\a.txt", L"D:\\Data\\a.txt"},
        {L"C:\\Prog\\Tool", L"d:\\Data\\..\\a.txt", L"d:\\a.txt"},
        {L"\\\\server\\share", L"C:\\a.txt", L"C:\\a.txt"},
        {L"C:\\Prog", L"C:\\", L"C:\\"},
        // A network entry stands as it is.
        {L"C:\\Prog\\Tool", L"\\\\server\\share\\a.txt", L"\\\\server\\share\\a.txt"},
        {L"C:\\Prog", L"\\\\srv\\share\\x\\..\\a.txt", L"\\\\srv\\share\\a.txt"},
        // Rooted without a drive: below the base's root.
        {L"C:\\Prog\\Tool", L"\\Windows\\x", L"C:\\Windows\\x"},
        {L"\\\\server\\share\\x", L"\\a.txt", L"\\\\server\\share\\a.txt"},
        // A drive without a separator on the base's drive is the working folder there.
        {L"C:\\Prog\\Tool", L"C:a.txt", L"C:\\Prog\\Tool\\a.txt"},
        {L"C:\\Prog\\Tool", L"c:..\\a.txt", L"C:\\Prog\\a.txt"},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "base " << testing::PrintToString(std::wstring(c.base)) << " relative "
                     << testing::PrintToString(std::wstring(c.relative)));
        const auto path = ResolvePath(c.relative, c.base, kSep);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, c.path);
    }
}

TEST(RelativePaths, RefuseWithTheirNumberSourceAndReason) {
    const std::vector<FailureCase> cases = {
        {L"C:\\Prog\\Tool", L"D:\\a.txt", true, 50011, "modRelativePaths.MakeRelativePath",
         RelativePathFailure::OtherDrive},
        {L"\\\\server\\share", L"\\\\other\\share\\a.txt", true, 50011,
         "modRelativePaths.MakeRelativePath", RelativePathFailure::OtherDrive},
        {L"C:\\Prog\\Tool", L"\\\\server\\share\\a.txt", true, 50011,
         "modRelativePaths.MakeRelativePath", RelativePathFailure::OtherDrive},
        // A folder that holds the base has no relative form, with or without the requirement.
        {L"C:\\Prog\\Tool", L"C:\\Prog", true, 50011, "modRelativePaths.MakeRelativePath",
         RelativePathFailure::FolderAboveBase},
        {L"C:\\Prog\\Tool\\Deep", L"C:\\Prog", false, 50011, "modRelativePaths.MakeRelativePath",
         RelativePathFailure::FolderAboveBase},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        const auto relative = MakeRelativePath(c.path, c.sameDrive, c.base, kSep);
        ASSERT_FALSE(relative.has_value());
        EXPECT_EQ(relative.error().number, c.number);
        EXPECT_EQ(relative.error().source, c.source);
        EXPECT_EQ(relative.error().failure, c.failure);
    }

    const std::vector<std::pair<const wchar_t*, const wchar_t*>> aboveRoot = {
        {L"C:\\", L"..\\a.txt"},
        {L"C:\\Prog\\Tool", L"..\\..\\..\\a.txt"},
        {L"\\\\server\\share", L"..\\..\\a.txt"},
        // A ".." anywhere climbs, and a rooted entry climbs from its own root.
        {L"C:\\Prog", L"a\\..\\..\\..\\b.txt"},
        {L"C:\\Prog\\Tool", L"C:\\..\\a.txt"},
        {L"C:\\Prog\\Tool", L"\\..\\a.txt"},
    };
    for (const auto& [base, relative] : aboveRoot) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(relative)));
        const auto path = ResolvePath(relative, base, kSep);
        ASSERT_FALSE(path.has_value());
        EXPECT_EQ(path.error().number, 50001);
        EXPECT_EQ(path.error().source, "modRelativePaths.ResolvePath");
        EXPECT_EQ(path.error().failure, RelativePathFailure::AboveRoot);
    }

    // "D:x" is relative to the working folder of drive D, which only the system knows.
    for (const auto& [base, relative] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
             {L"C:\\Prog", L"D:a.txt"}, {L"\\\\server\\share", L"C:a.txt"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(relative)));
        const auto path = ResolvePath(relative, base, kSep);
        ASSERT_FALSE(path.has_value());
        EXPECT_EQ(path.error().number, 50011);
        EXPECT_EQ(path.error().source, "modRelativePaths.ResolvePath");
        EXPECT_EQ(path.error().failure, RelativePathFailure::OtherDrive);
    }
}

// Every path below or beside the base, at every depth, on a drive and on a server: the relative
// form (with the same-drive requirement) resolves to the path exactly.
TEST(RelativePaths, ARelativeFormResolvesToThePathAgain) {
    const std::vector<std::wstring> bases = {
        L"C:", L"C:\\A", L"C:\\A\\B", L"C:\\A\\B\\C", L"\\\\srv\\share", L"\\\\srv\\share\\A\\B"};
    const std::vector<std::wstring> names = {L"A", L"B", L"C", L"x.txt"};
    std::size_t checked = 0;
    for (const std::wstring& base : bases) {
        const bool network = base.starts_with(L"\\\\");
        const std::wstring root = network ? L"\\\\srv\\share" : L"C:";
        // Paths of one to four components below the root, built from the names.
        std::vector<std::wstring> paths;
        for (const std::wstring& a : names) {
            paths.push_back(root + kSep + a);
            for (const std::wstring& b : names) {
                paths.push_back(root + kSep + a + kSep + b);
                for (const std::wstring& c : names) {
                    paths.push_back(root + kSep + a + kSep + b + kSep + c + kSep + L"f.doc");
                }
            }
        }
        for (const std::wstring& path : paths) {
            const auto relative = MakeRelativePath(path, true, base, kSep);
            if (!relative) {
                EXPECT_EQ(relative.error().failure, RelativePathFailure::FolderAboveBase) << path;
                continue;
            }
            if (path == base) {
                continue;
            }
            const auto back = ResolvePath(*relative, base, kSep);
            ASSERT_TRUE(back.has_value()) << path;
            EXPECT_EQ(*back, path) << "base " << testing::PrintToString(base) << " relative "
                                   << testing::PrintToString(*relative);
            ++checked;
        }
    }
    EXPECT_GT(checked, 300u);
}

// An empty base is the process's working folder.
TEST(RelativePaths, AnEmptyBaseIsTheWorkingFolder) {
    const std::wstring separator(1, std::filesystem::path::preferred_separator);
    const std::wstring here = std::filesystem::current_path().wstring();
    const std::wstring file = here + separator + L"Sub" + separator + L"a.txt";
    const auto relative = MakeRelativePath(file, true, L"", separator);
    ASSERT_TRUE(relative.has_value());
    EXPECT_EQ(*relative, L"Sub" + separator + L"a.txt");
    const auto back = ResolvePath(*relative, L"", separator);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, file);
}
