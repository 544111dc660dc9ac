// The update check's version comparison, its version file, its question and addresses, and the
// about window's ticker step.
#include "core/rules/UpdateCheck.h"
#include "core/settings/WebAddresses.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Runs the update rules on tables of literal texts, so nothing is fetched and no window is opened.
// A version text becomes three numbers in ParseVersion, and IsNewer compares them with kOwn, the
// version that stands for the running program. The address tests first build page addresses from a
// base and then put them through the same check as hand-written ones. Most tests are independent
// of each other, but the last one switches on a permission that later address checks in the
// process also see.
constexpr ProgramVersion kOwn{2, 3, 3};

} // namespace

// The first part that differs decides: 1.99.99 is older because 1 is below 2, and 2.10.0 is newer
// because 10 is above 3, although as text "10" would sort before "3".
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
        // The wide text is narrowed character by character for the failure message only, which is
        // enough because the table holds plain ASCII.
        EXPECT_EQ(IsNewer(ParseVersion(c.published), kOwn), c.newer)
            << std::string(c.published, c.published + std::wcslen(c.published));
    }
}

// Digits are read up to the first other character, and the rest of the part is skipped up to the
// next dot, so "4x.5y.6z" gives 4, 5, 6. An absent or empty part counts as 0 and a fourth part is
// ignored. 2147483648 is one more than INT_MAX and stays at that limit instead of turning
// negative, which would make a huge version look old.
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

// The second case puts a higher 9.9 under another heading first; a search that ignored sections
// would return it instead of 2.10.0.
TEST(UpdateCheck, ReadsOnlyTheVersionKeyOfItsSection) {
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
        EXPECT_EQ(PublishedVersion(c.content), c.version) << c.what;
    }
}

TEST(UpdateCheck, TheQuestionShowsTheVersionInBracketsOnItsOwnLine) {
    // The three parts are joined by CR LF, and the caller's version text goes into the brackets as
    // it was given.
    EXPECT_EQ(NewerVersionQuestion(L"A newer version:", L"2.3.4", L"Open it?"),
              L"A newer version:\r\n[Version 2.3.4]\r\nOpen it?");
}

TEST(TickerStep, RunsFromOneDownToMinusTheWidthAndStartsAgain) {
    const int width = 3;
    int position = 1;
    std::vector<int> positions;
    for (int tick = 0; tick < 10; ++tick) {
        // Each result is the next input, so the sequence shows the whole cycle. With width 3 it
        // has four positions, 0, -1, -2 and 1; ten ticks cover it twice and begin a third round.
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
        // The step subtracts one and returns 1 once the result is at or below minus the width: -98
        // gives -99, but -99 would give -100 and starts again. The comparison must include
        // everything below the limit, because from -500 a test for exactly -100 would never be
        // met.
        EXPECT_EQ(TickerStep(c.position, c.width), c.next) << c.what;
    }
}

// A base may end with no slash, one or several; exactly one stands before "zyr" in each result,
// and a path such as "/a" is kept. The update address contains the base twice, the second time
// inside its url parameter, so both places must follow a changed base.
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
    // A search from the end limited to position 0 can only match at the start, so 0 means that the
    // text begins with https.
    EXPECT_EQ(std::wstring(kDefaultWebSite).rfind(L"https://", 0), 0u);
    EXPECT_EQ(std::wstring(kDefaultSocialPage).rfind(L"https://", 0), 0u);
}

// Scheme and host may be in capitals, and a port, query and fragment may follow. Several rows
// begin with https and fail on one detail: no host, a user part before it, an empty port or one
// beyond 65535, a host starting with a hyphen, or a blank, quote, backslash, line break or
// non-ASCII letter in the path.
TEST(WebAddresses, OnlyHttpsAddressesAreFetchedOrOpened) {
    const struct {
        const wchar_t* address;
        bool allowed;
    } cases[] = {
        {L"https://www.murvello.net/zyr/", true},
        {L"HTTPS://Www.Murvello.NET:8443/zyr/download.html?a=b&c=%20#top", true},
        {L"https://social.example", true},
        // What an edited settings file can hold in place of a web address.
        {L"http://www.murvello.net/zyr/", false},
        {L"C:\\Windows\\System32\\calc.exe", false},
        {L"calc.exe", false},
        {L"\\\\server\\share\\tool.exe", false},
        {L"file:///C:/Windows/System32/calc.exe", false},
        {L"ftp://www.murvello.net/version.ini", false},
        {L"javascript:alert(1)", false},
        {L"https:calc.exe", false},
        {L"https://", false},
        {L"https:///zyr/", false},
        {L"https://user@evil.example/", false},
        {L"https://www.murvello.net:/zyr/", false},
        {L"https://www.murvello.net:99999999/", false},
        {L"https://-bad.example/", false},
        {L"https://www.murvello.net/zyr/ C:\\calc.exe", false},
        {L"https://www.murvello.net/\"x\"", false},
        {L"https://www.murvello.net/zyr/\\..\\calc.exe", false},
        {L"https://www.murvello.net/zyr/\r\nnext", false},
        {L"https://www.murvello.net/\u00e4", false},
        {L" https://www.murvello.net/", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        const std::wstring address(c.address);
        EXPECT_EQ(IsAllowedWebAddress(address), c.allowed)
            << std::string(address.begin(), address.end());
    }
    // The built-in pages must pass the same rule; a stricter check that shut them out would show
    // here.
    for (const WebPage page : {WebPage::WebSite, WebPage::DownloadPage, WebPage::ContactForm,
                               WebPage::UpdateInformation}) {
        EXPECT_TRUE(IsAllowedWebAddress(WebAddress(page, kDefaultWebSite)));
    }
    EXPECT_TRUE(IsAllowedWebAddress(kDefaultSocialPage));
}

// The local test site is plain http: it passes only once a test program has said so, and then
// only on 127.0.0.1 with a port.
TEST(WebAddresses, TheLocalTestSitePassesOnlyAfterTheTestSeamIsSet) {
    const wchar_t* local =
        L"http://127.0.0.1:8080/v234/zyr/cgi-bin/click/download.cgi?&action=count";
    // This must run before the call below, and it needs a process in which nothing has given that
    // permission yet.
    EXPECT_FALSE(IsAllowedWebAddress(local));
    AllowLocalTestSite();
    EXPECT_TRUE(IsAllowedWebAddress(local));
    // Near misses that stay refused after the call: a host name instead of the number, no port,
    // the number as the beginning of a longer host or as a user part before "@", another address
    // and another scheme.
    for (const wchar_t* other :
         {L"http://localhost:8080/v234", L"http://127.0.0.1/v234",
          L"http://127.0.0.1.evil.example:8080/", L"http://127.0.0.1:80@evil.example/",
          L"http://10.0.0.1:8080/", L"ftp://127.0.0.1:8080/"}) {
        const std::wstring address(other);
        EXPECT_FALSE(IsAllowedWebAddress(address)) << std::string(address.begin(), address.end());
    }
}
