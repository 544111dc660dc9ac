// The path-text routines work on the whole text: a dot in a folder name counts like any other.
#include "app/PathText.h"

#include <gtest/gtest.h>

TEST(PathText, ExtensionStripAndFileNameFollowTheLastSeparator) {
    const struct {
        const wchar_t* path;
        const wchar_t* extension;
        const wchar_t* stripped;
        const wchar_t* fileName;
    } cases[] = {
        {L"C:\\Data\\Report.ZYR", L"zyr", L"C:\\Data\\Report", L"Report.ZYR"},
        {L"C:\\Data\\archive.", L"", L"C:\\Data\\archive", L"archive."},
        {L"C:\\my.dir\\file", L"dir\\file", L"C:\\my", L"file"},
        {L"C:\\Data\\doc.txt.zyr", L"zyr", L"C:\\Data\\doc.txt", L"doc.txt.zyr"},
        {L"C:\\Data\\file", L"", L"C:\\Data\\file", L"file"},
        {L"doc.txt", L"txt", L"doc", L"doc.txt"},
        {L"C:\\Data\\", L"", L"C:\\Data\\", L""},
        {L".hidden", L"hidden", L"", L".hidden"},
        {L"", L"", L"", L""},
        {L"C:\\X\\\u00C4RGER.\u00C4\u00D6Z", L"\u00E4\u00F6z", L"C:\\X\\\u00C4RGER",
         L"\u00C4RGER.\u00C4\u00D6Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "path index " << (&c - cases));
        EXPECT_EQ(GetExtension(c.path), c.extension);
        EXPECT_EQ(StripExtension(c.path), c.stripped);
        EXPECT_EQ(GetFileName(c.path), c.fileName);
    }
}
