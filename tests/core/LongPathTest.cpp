// The extended-length form of full paths and back: drives, network paths, paths already extended,
// and relative paths, which the form cannot take.
#include "core/common/LongPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(LongPath, FullPathsTakeTheExtendedFormResolvedAndRelativeOnesAreRefused) {
    const struct {
        const wchar_t* path;
        std::optional<std::wstring> extended;
    } cases[] = {
        {L"C:\\Data\\doc.txt", L"\\\\?\\C:\\Data\\doc.txt"},
        {L"d:\\", L"\\\\?\\d:\\"},
        {L"C:\\Data\\", L"\\\\?\\C:\\Data\\"},
        {L"C:/Data//sub\\\\doc.txt", L"\\\\?\\C:\\Data\\sub\\doc.txt"},
        {L"C:\\Data\\.\\old\\..\\doc.txt", L"\\\\?\\C:\\Data\\doc.txt"},
        {L"C:\\..\\..\\doc.txt", L"\\\\?\\C:\\doc.txt"},
        {L"C:\\Data\\sub\\..", L"\\\\?\\C:\\Data"},
        {L"C:\\my.dir\\..doc", L"\\\\?\\C:\\my.dir\\..doc"},
        {L"\\\\server\\share\\doc.txt", L"\\\\?\\UNC\\server\\share\\doc.txt"},
        {L"//server/share/a/../doc.txt", L"\\\\?\\UNC\\server\\share\\doc.txt"},
        {L"\\\\server\\share\\..\\..\\doc.txt", L"\\\\?\\UNC\\server\\share\\doc.txt"},
        {L"\\\\server\\share", L"\\\\?\\UNC\\server\\share"},
        {L"\\\\?\\C:\\Data\\..\\doc.txt", L"\\\\?\\C:\\Data\\..\\doc.txt"},
        {L"\\\\?\\UNC\\server\\share\\doc.txt", L"\\\\?\\UNC\\server\\share\\doc.txt"},
        {L"\\\\.\\COM1", L"\\\\.\\COM1"},
        {L"doc.txt", std::nullopt},
        {L"..\\doc.txt", std::nullopt},
        {L".", std::nullopt},
        {L"C:doc.txt", std::nullopt},
        {L"C:", std::nullopt},
        {L"\\Data\\doc.txt", std::nullopt},
        {L"\\\\server", std::nullopt},
        {L"\\\\\\server\\share", std::nullopt},
        {L"1:\\doc.txt", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "path index " << (&c - cases));
        EXPECT_EQ(LongPathForm(c.path), c.extended);
    }
}

TEST(LongPath, TheShownFormLosesOnlyTheExtendedPrefix) {
    const struct {
        const wchar_t* path;
        const wchar_t* shown;
    } cases[] = {
        {L"\\\\?\\C:\\Data\\doc.txt", L"C:\\Data\\doc.txt"},
        {L"\\\\?\\UNC\\server\\share\\doc.txt", L"\\\\server\\share\\doc.txt"},
        {L"C:\\Data\\doc.txt", L"C:\\Data\\doc.txt"},
        {L"\\\\server\\share\\doc.txt", L"\\\\server\\share\\doc.txt"},
        {L"\\\\.\\COM1", L"\\\\.\\COM1"},
        {L"doc.txt", L"doc.txt"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "path index " << (&c - cases));
        EXPECT_EQ(DisplayPathForm(c.path), c.shown);
    }
    // Every full path comes back as it was written, once it is in its plain form.
    for (const wchar_t* path : {L"C:\\Data\\doc.txt", L"\\\\server\\share\\sub\\doc.txt"}) {
        EXPECT_EQ(DisplayPathForm(*LongPathForm(path)), path);
    }
}
