// Pass-phrase input: the first line as Windows-1252 key bytes, and the reasons it is refused.
#include "cli/PassPhraseInput.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct Case {
    std::string text;
    PassPhraseUse use;
    std::vector<std::uint8_t> bytes; // empty: refused
    std::size_t characters;
};

TEST(PassPhraseInput, FirstLineAsWindows1252) {
    const auto E = PassPhraseUse::Encrypt;
    const auto D = PassPhraseUse::Decrypt;
    const std::vector<Case> table = {
        {"abcde", E, {'a', 'b', 'c', 'd', 'e'}, 5},
        {"abcde\n", E, {'a', 'b', 'c', 'd', 'e'}, 5},
        {"abcde\r\nrest", E, {'a', 'b', 'c', 'd', 'e'}, 5},
        {"ab de\nfghij\n", E, {'a', 'b', ' ', 'd', 'e'}, 5},
        {"caf\xC3\xA9!", E, {'c', 'a', 'f', 0xE9, '!'}, 5}, // e acute is 0xE9
        {"\xE2\x82\xAC"
         "1234",
         E,
         {0x80, '1', '2', '3', '4'},
         5}, // the euro sign is 0x80
        {"abcd", D, {'a', 'b', 'c', 'd'}, 4},
        {"a", D, {'a'}, 1},
        {"abcd", E, {}, 0},        // too short to encrypt
        {"abc\xC3\xA9", E, {}, 0}, // four characters, five bytes of UTF-8: still too short
        {"", D, {}, 0},
        {"\r\n", D, {}, 0},
        {"\nabcdef", E, {}, 0},      // an empty first line
        {"\xCE\xA9mega1", E, {}, 0}, // Greek capital omega has no Windows-1252 byte
        {"abc\xFF\xFE"
         "def",
         E,
         {},
         0},
        {"abcde\xC3", E, {}, 0},         // a character cut short at the end
        {"abcde\xC0\xAF", E, {}, 0},     // an overlong form of '/'
        {"abcde\xED\xA0\x80", E, {}, 0}, // a surrogate
    };
    for (const auto& row : table) {
        const auto got = PassPhraseFromText(Bytes(row.text), row.use);
        if (row.bytes.empty()) {
            EXPECT_FALSE(got) << row.text;
            continue;
        }
        ASSERT_TRUE(got) << row.text << ": " << got.error();
        EXPECT_EQ(std::vector<std::uint8_t>(got->ansi.begin(), got->ansi.end()), row.bytes)
            << row.text;
        EXPECT_EQ(got->characters, row.characters) << row.text;
    }
}

TEST(PassPhraseInput, ReasonsNameTheFault) {
    EXPECT_NE(PassPhraseFromText(Bytes("\xCE\xA9mega1"), PassPhraseUse::Encrypt)
                  .error()
                  .find("Windows-1252"),
              std::string::npos);
    // Text that is not UTF-8 is named so even when a character without a byte comes first.
    EXPECT_NE(PassPhraseFromText(Bytes("\xCE\xA9mega\xFF"), PassPhraseUse::Encrypt)
                  .error()
                  .find("not UTF-8"),
              std::string::npos);
    EXPECT_NE(PassPhraseFromText(Bytes("abcd"), PassPhraseUse::Encrypt).error().find("5"),
              std::string::npos);
    EXPECT_NE(PassPhraseFromText(Bytes(""), PassPhraseUse::Decrypt).error().find("empty"),
              std::string::npos);
}

// A first line longer than any read buffer the tool might use must come through whole.
TEST(PassPhraseInput, LongFirstLineOfAFile) {
    ScratchFolder folder;
    const std::string line(1000, 'x');
    const std::string content = line + "\r\n" + std::string(5000, 'y');
    WriteWholeFile(folder / "pp", {content.begin(), content.end()});
    const auto got = ReadPassPhraseFile(folder / "pp", PassPhraseUse::Encrypt);
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(got->characters, 1000u);
    EXPECT_EQ(std::vector<std::uint8_t>(got->ansi.begin(), got->ansi.end()),
              std::vector<std::uint8_t>(line.begin(), line.end()));
}

// Only the first line counts, and it may be at most kLongestPassPhraseBytes long: a large file
// named by mistake is refused with the limit in the reason, whatever follows its first line.
TEST(PassPhraseInput, FirstLineOfAFileUpToTheLimit) {
    constexpr std::size_t kLimit = kLongestPassPhraseBytes;
    const std::string huge(16 << 20, 'y');
    const struct {
        const char* what;
        std::string content;
        std::size_t characters; // 0: refused
    } cases[] = {
        {"a short line before 16 MiB", "abcdef\n" + huge, 6},
        {"the longest line with CR LF", std::string(kLimit, 'x') + "\r\n" + huge, kLimit},
        {"the longest line, the file's end", std::string(kLimit, 'x'), kLimit},
        {"one byte more", std::string(kLimit + 1, 'x') + "\n", 0},
        {"one byte more with CR LF", std::string(kLimit + 1, 'x') + "\r\n", 0},
        {"16 MiB without a line end", huge, 0},
        {"16 MiB before a line end", huge + "\nabcdef\n", 0},
    };
    ScratchFolder folder;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        WriteWholeFile(folder / "pp", {row.content.begin(), row.content.end()});
        const auto got = ReadPassPhraseFile(folder / "pp", PassPhraseUse::Decrypt);
        if (row.characters == 0) {
            ASSERT_FALSE(got);
            EXPECT_NE(got.error().find(std::to_string(kLimit)), std::string::npos) << got.error();
            continue;
        }
        ASSERT_TRUE(got) << got.error();
        EXPECT_EQ(got->characters, row.characters);
        EXPECT_EQ(got->ansi.size(), row.characters);
    }
}

TEST(PassPhraseInput, MissingFileIsNamed) {
    ScratchFolder folder;
    const auto got = ReadPassPhraseFile(folder / "absent-pp", PassPhraseUse::Decrypt);
    ASSERT_FALSE(got);
    EXPECT_NE(got.error().find("absent-pp"), std::string::npos) << got.error();
}

} // namespace
