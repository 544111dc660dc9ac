// Container operations on buffers: layout, the length test, progress and the key's use.
#include "CipherFixture.h"
#include "TestFiles.h"

using ContainerTest = CipherFixture;

TEST_F(ContainerTest, ContainerSizeIsPlainLengthPlusTwelveRoundedUp) {
    const struct {
        std::size_t plain, container;
    } cases[] = {{0, 16}, {4, 16}, {5, 32}, {20, 32}, {21, 48}, {36, 48}, {37, 64}, {1000, 1024}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> buffer = PatternBytes(c.plain);
        ASSERT_TRUE(cipher.EncryptByte(buffer, Phrase(L"size-test")));
        EXPECT_EQ(buffer.size(), c.container) << c.plain;
    }
}

TEST_F(ContainerTest, RoundTripsAcrossLengthsAndPassPhraseLengths) {
    for (std::size_t phraseLength = 1; phraseLength <= 40; ++phraseLength) {
        std::wstring text;
        for (std::size_t i = 0; i < phraseLength; ++i) {
            text += static_cast<wchar_t>(L'!' + (i * 7 + phraseLength) % 90);
        }
        for (std::size_t length : {0u, 1u, 3u, 4u, 5u, 15u, 16u, 20u, 21u, 100u, 1013u}) {
            const auto plain = PatternBytes(length, static_cast<std::uint32_t>(phraseLength));
            auto buffer = plain;
            ASSERT_TRUE(cipher.EncryptByte(buffer, Phrase(text)));
            ASSERT_NE(buffer.size(), plain.size());
            ASSERT_TRUE(cipher.DecryptByte(buffer, Phrase(text))) << phraseLength << "/" << length;
            EXPECT_EQ(buffer, plain) << phraseLength << "/" << length;
        }
    }
}

TEST_F(ContainerTest, CraftedSingleBlockAcceptsOverheadTwelveAndRefusesEleven) {
    const auto phrase = Phrase(L"crafted-key");
    const std::vector<std::uint8_t> data = {'a', 'b', 'c', 'd'};

    auto accepted = BuildContainer(phrase, 7, 9, 4, data, 16);
    ASSERT_TRUE(cipher.DecryptByte(accepted, phrase));
    EXPECT_EQ(accepted, data);

    auto refused = BuildContainer(phrase, 7, 9, 5, data, 16);
    const auto result = cipher.DecryptByte(refused, phrase);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, ErrorKind::WrongPassPhrase);
}

TEST_F(ContainerTest, StoredLengthOutsideTheOverheadWindowIsRefused) {
    const auto phrase = Phrase(L"window-key");
    const struct {
        std::int32_t stored;
        bool accepted;
    } cases[] = {{-1, false}, {0, false},  {20, false},        {21, true},
                 {36, true},  {37, false}, {0x7FFFFFFF, false}};
    for (const auto& c : cases) { // 48 bytes hold 21 to 36 plain bytes
        auto container = BuildContainer(phrase, 1, 2, c.stored, PatternBytes(36), 48);
        EXPECT_EQ(static_cast<bool>(cipher.DecryptByte(container, phrase)), c.accepted) << c.stored;
    }
}

TEST_F(ContainerTest, ReaderIgnoresFillerWordsAndTailBytes) {
    const auto phrase = Phrase(L"ignore-test");
    const auto data = PatternBytes(10);
    for (const std::uint32_t filler : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        auto body = data;
        body.resize(20, 0xEE); // ten junk bytes after the data
        auto container = BuildContainer(phrase, filler, ~filler, 10, body, 32);
        ASSERT_TRUE(cipher.DecryptByte(container, phrase)) << filler;
        EXPECT_EQ(container, data);
    }
}

TEST_F(ContainerTest, FillerWordsAreFreshAndNonNegative) {
    const auto phrase = Phrase(L"filler-test");
    const auto plain = PatternBytes(100);
    auto first = plain;
    auto second = plain;
    ASSERT_TRUE(cipher.EncryptByte(first, phrase));
    ASSERT_TRUE(cipher.EncryptByte(second, phrase));
    for (std::size_t block = 0; block < first.size(); block += 16) {
        EXPECT_FALSE(std::equal(first.begin() + static_cast<long>(block),
                                first.begin() + static_cast<long>(block + 16),
                                second.begin() + static_cast<long>(block)))
            << "block at " << block;
    }
    twofish::KeySchedule key;
    twofish::ScheduleKey(KeyBytesFor(phrase), key);
    for (int i = 0; i < 50; ++i) {
        auto container = std::vector<std::uint8_t>(4, 0);
        ASSERT_TRUE(cipher.EncryptByte(container, phrase));
        CbcDecryptor(key).Process(container);
        EXPECT_EQ(container[3] & 0x80, 0);
        EXPECT_EQ(container[7] & 0x80, 0);
    }
}

TEST_F(ContainerTest, ProgressFollowsTheRuleInBothDirections) {
    const struct {
        std::size_t plain;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {4, {0, 100}},
        {20, {0, 50, 100}},
        {36, {0, 33, 66, 100}},
        {3200 - 12, AllPercentages()},
        {3216 - 12, AllPercentages()},
        {16000 - 12, AllPercentages()},
        {197520 - 12, AllPercentages()},
        {(3 << 20) + 5, AllPercentages()}, // large enough for threaded decryption
    };
    for (const auto& c : cases) {
        auto buffer = PatternBytes(c.plain);
        events.clear();
        ASSERT_TRUE(cipher.EncryptByte(buffer, Phrase(L"progress")));
        EXPECT_EQ(events, c.expected) << "encrypting " << c.plain;
        events.clear();
        ASSERT_TRUE(cipher.DecryptByte(buffer, Phrase(L"progress")));
        EXPECT_EQ(events, c.expected) << "decrypting " << c.plain;
    }
}

TEST_F(ContainerTest, WrongPassPhraseRaisesTheCipherErrorWithoutClosingProgress) {
    auto buffer = PatternBytes(300);
    ASSERT_TRUE(cipher.EncryptByte(buffer, Phrase(L"right phrase")));
    events.clear();
    const auto result = cipher.DecryptByte(buffer, Phrase(L"wrong phrase"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().number, -2147221504);
    EXPECT_EQ(result.error().kind, ErrorKind::WrongPassPhrase);
    EXPECT_EQ(result.error().source, "clsTwofish.DecryptByte");
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back(), 100);
}

TEST_F(ContainerTest, LengthsThatNoContainerHasAreRefusedUntouched) {
    for (const std::size_t length : {0u, 1u, 15u, 17u, 33u}) {
        auto buffer = PatternBytes(length);
        const auto before = buffer;
        const auto result = cipher.DecryptByte(buffer, Phrase(L"any phrase"));
        ASSERT_FALSE(result) << length;
        EXPECT_EQ(result.error().kind, ErrorKind::WrongPassPhrase);
        EXPECT_EQ(buffer, before);
    }
}

TEST_F(ContainerTest, EmptyPassPhraseUsesTheLastKey) {
    auto buffer = PatternBytes(50);
    const auto plain = buffer;
    ASSERT_TRUE(cipher.EncryptByte(buffer, Phrase(L"kept key")));
    ASSERT_TRUE(cipher.DecryptByte(buffer, PassPhrase{}));
    EXPECT_EQ(buffer, plain);

    clsTwofish unkeyed;
    auto data = plain;
    const auto refused = unkeyed.EncryptByte(data, PassPhrase{});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::NoKey);
    EXPECT_EQ(refused.error().source, "clsTwofish.EncryptByte");
    EXPECT_EQ(data, plain);
}

// A one-to-four character key never depends on what the instance was keyed with before.
TEST_F(ContainerTest, ShortPassPhraseKeyDependsOnItsBytesAlone) {
    auto buffer = PatternBytes(40);
    const auto plain = buffer;
    ASSERT_TRUE(cipher.EncryptByte(buffer, Phrase(L"abc")));
    clsTwofish fresh;
    auto earlier = PatternBytes(8);
    ASSERT_TRUE(fresh.EncryptByte(earlier, Phrase(L"a completely different and long key")));
    ASSERT_TRUE(fresh.DecryptByte(buffer, Phrase(L"abc")));
    EXPECT_EQ(buffer, plain);
}

TEST_F(ContainerTest, StringsRoundTripThroughTheCodePage) {
    const std::wstring text = L"Gr\u00FC\u00DFe, caf\u00E9 \u20AC 42";
    const auto encrypted = cipher.EncryptString(text, Phrase(L"string key"));
    ASSERT_TRUE(encrypted);
    EXPECT_NE(*encrypted, text);
    const auto decrypted = cipher.DecryptString(*encrypted, Phrase(L"string key"));
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(*decrypted, text);
}
