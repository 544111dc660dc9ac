// The update check's version comparison, its version file, its question and addresses, and the
// about window's ticker step.
#include "TestFiles.h"

#include "core/rules/UpdateCheck.h"
#include "core/settings/WebAddresses.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr ProgramVersion kOwn{2, 3, 3};

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(UpdateCheck, ComparesMajorMinorAndRevisionAsNumbers) {
    const struct {
        const wchar_t* published;
        bool newer;
    } cases[] = {
        {L"2.3.3", false},
        {L"2.3.4", true},
        {L"2.10.0", true},
        // Run together as digits this is 30, below 233; as a major version it is newer.
        {L"3.0", true},
        {L"3", true},
        {L"2.4", true},
        {L"2.3", false},
        {L"2.2.99", false},
        {L"1.99.99", false},
        {L"2.03.0003", false},
        {L"2.3.10", true},
        {L"10.0.0", true},
        // A hand-written value or a server page instead of the file: no number, nothing newer.
        {L"", false},
        {L"abc", false},
        {L"v2.4", false},
        {L"2.3.3-beta", false},
        {L"2.3.4 ", true},
        {L"99999999999999999999.0", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNewer(ParseVersion(c.published), kOwn), c.newer)
            << std::string(c.published, c.published + std::wcslen(c.published));
    }
}

TEST(UpdateCheck, ParsesEachPartsLeadingDigits) {
    const struct {
        const wchar_t* text;
        int major, minor, revision;
    } cases[] = {
        {L"2.3.3", 2, 3, 3},   {L"3.0", 3, 0, 0},
        {L"2..5", 2, 0, 5},    {L"7", 7, 0, 0},
        {L"1.2.3.4", 1, 2, 3}, {L"4x.5y.6z", 4, 5, 6},
        {L".1", 0, 1, 0},      {L"2147483648.1", INT_MAX, 1, 0},
    };
    for (const auto& c : cases) {
        const ProgramVersion parsed = ParseVersion(c.text);
        EXPECT_EQ(parsed.major, c.major);
        EXPECT_EQ(parsed.minor, c.minor);
        EXPECT_EQ(parsed.revision, c.revision);
    }
}

TEST(UpdateCheck, ReadsOnlyTheVersionKeyOfItsSection) {
    const ScratchFolder folder;
    const struct {
        const char* what;
        std::string content;
        const wchar_t* version;
    } cases[] = {
        {"as published", "[Einstellungen]\r\nversion=2.3.4\r\n", L"2.3.4"},
        {"other keys and sections",
         "[Other]\r\nversion=9.9\r\n[Einstellungen]\r\nname=x\r\nversion=2.10.0\r\n", L"2.10.0"},
        {"without the key", "[Einstellungen]\r\nname=x\r\n", L""},
        {"a server's error page", "<html><body>Not found</body></html>", L""},
        {"an empty file", "", L""},
    };
    for (const auto& c : cases) {
        const auto file = folder / "version.ini";
        WriteWholeFile(file, Bytes(c.content));
        EXPECT_EQ(ReadPublishedVersion(file), c.version) << c.what;
    }
    EXPECT_EQ(ReadPublishedVersion(folder / "missing.ini"), L"");
}

TEST(UpdateCheck, TheQuestionShowsTheVersionInBracketsOnItsOwnLine) {
    EXPECT_EQ(NewerVersionQuestion(L"A newer version:", L"2.3.4", L"Open it?"),
              L"A newer version:\r\n[Version 2.3.4]\r\nOpen it?");
}

TEST(TickerStep, RunsFromOneDownToMinusTheWidthAndStartsAgain) {
    const int width = 3;
    int position = 1;
    std::vector<int> positions;
    for (int tick = 0; tick < 10; ++tick) {
        position = TickerStep(position, width);
        positions.push_back(position);
    }
    // The first copy has left the box at -3: back to 1 at once, never drawn at -3.
    EXPECT_EQ(positions, (std::vector<int>{0, -1, -2, 1, 0, -1, -2, 1, 0, -1}));
}

TEST(TickerStep, Edges) {
    const struct {
        const char* what;
        int position, width, next;
    } cases[] = {
        {"an empty text stays at 1", 1, 0, 1},
        {"one unit wide", 1, 1, 0},
        {"one unit wide, leaving", 0, 1, 1},
        {"just before the reset", -99, 100, 1},
        {"two before the reset", -98, 100, -99},
        // A text that got narrower (a language change) while the ticker was far to the left.
        {"beyond a narrower text", -500, 100, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TickerStep(c.position, c.width), c.next) << c.what;
    }
}

TEST(WebAddresses, EveryPageOnTheBaseAddress) {
    const struct {
        WebPage page;
        const wchar_t* base;
        const wchar_t* address;
    } cases[] = {
        {WebPage::WebSite, L"https://www.murvello.net", L"https://www.murvello.net/zyr/"},
        {WebPage::DownloadPage, L"https://x.example/", L"https://x.example/zyr/download.html"},
        {WebPage::ContactForm, L"http://127.0.0.1:8080/a",
         L"http://127.0.0.1:8080/a/zyr/cgi-bin/mailer/mailer.cgi?temp=kontakt.html"},
        {WebPage::UpdateInformation, L"http://127.0.0.1:8080/a//",
         L"http://127.0.0.1:8080/a/zyr/cgi-bin/click/download.cgi?&action=count&url="
         L"http://127.0.0.1:8080/a/zyr/version/version.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebAddress(c.page, c.base), c.address);
    }
    EXPECT_EQ(std::wstring(kDefaultWebSite).rfind(L"https://", 0), 0u);
    EXPECT_EQ(std::wstring(kDefaultSocialPage).rfind(L"https://", 0), 0u);
}
