// Names on the terminal: control characters in a name are shown as escapes, so a name cannot move
// the cursor, rewrite the line or set the terminal's title; every other character shows as it is.
#include "cli/ConsoleName.h"

#include <gtest/gtest.h>

namespace {

// Compares fixed names with their expected escaped form, first through WithControlsEscaped on
// UTF-8 strings, then through ShownName on paths. ShownName is held to the same escapes and, on
// Windows, also to dropping the long-form prefix. No test touches a file.
TEST(ConsoleName, ControlCharactersAreEscapedAndOthersKept) {
    // A control encoded in two bytes shows as its code point, C2 9B as \x9b, while bytes that are
    // not valid UTF-8, such as a cut or overlong sequence, are escaped one by one. C2 A0 lies just
    // past the control range and stays.
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {"a\x1b[2Kb", "a\\x1b[2Kb"},
        {"\x1b]0;title\x07.txt", "\\x1b]0;title\\x07.txt"},
        {"line\rover", "line\\rover"},
        {"tab\there", "tab\\there"},
        {"two\nlines", "two\\nlines"},
        {"del\x7f", "del\\x7f"},
        {std::string("nul\x00x", 5), "nul\\x00x"},
        {"csi\xc2\x9b"
         "2J",
         "csi\\x9b2J"},
        {"nel\xc2\x85", "nel\\x85"},
        {"r\xc3\xa9sum\xc3\xa9 \xce\xb1\xce\xb2 \xe6\x97\xa5 \xf0\x9f\x94\x91",
         "r\xc3\xa9sum\xc3\xa9 \xce\xb1\xce\xb2 \xe6\x97\xa5 \xf0\x9f\x94\x91"},
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
        {"raw\x9b"
         "2J",
         "raw\\x9b2J"},
        {"cut\xe6\x97", "cut\\xe6\\x97"},
        {"long\xc1\x9b", "long\\xc1\\x9b"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(WithControlsEscaped(c.name), c.shown);
    }
}

TEST(ConsoleName, APathIsShownEscaped) {
    const std::filesystem::path path(u8"dir/x\u009b2J\u00e9.txt");
    EXPECT_EQ(ShownName(path), "dir/x\\x9b2J\xc3\xa9.txt");
}

TEST(ConsoleName, ALongFormPathIsShownAsTheUserKnowsItOnWindowsOnly) {
    const bool windows = std::filesystem::path::preferred_separator == L'\\';
    const struct {
        const char* path;
        const char* onWindows;
    } cases[] = {
        {"\\\\?\\C:\\Data\\x\x01.txt", "C:\\Data\\x\\x01.txt"},
        {"\\\\?\\UNC\\server\\share\\a.txt", "\\\\server\\share\\a.txt"},
        {"C:\\Data\\a.txt", "C:\\Data\\a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ShownName(std::filesystem::path(c.path)),
                  windows ? c.onWindows : WithControlsEscaped(c.path));
    }
}

} // namespace
