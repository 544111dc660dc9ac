// The web addresses of the about window and the update check: one base address for the product's
// site and the social-network page, each with an https default that an optional key of the
// settings file replaces (the program reads these keys and never writes them).
#pragma once

#include <string>
#include <string_view>

// Optional keys of section "Einstellungen".
inline constexpr const wchar_t* kWebSiteKey = L"WebSite";
inline constexpr const wchar_t* kSocialPageKey = L"SocialPage";

inline constexpr const wchar_t* kDefaultWebSite = L"https://www.murvello.net";
inline constexpr const wchar_t* kDefaultSocialPage = L"https://www.facebook.com/murvello";

enum class WebPage {
    WebSite,      // the link label and the settings window's menu
    DownloadPage, // after a positive update check
    ContactForm,
    UpdateInformation, // "version.ini", through the site's download counter
};

// The page's address on the site at `base` (a trailing "/" of the base is dropped).
std::wstring WebAddress(WebPage page, std::wstring_view base);

// The same on the site the settings file names, or on the default site.
std::wstring WebAddress(WebPage page);

std::wstring SocialPageAddress();

// Whether the program may fetch or open the address: "https://", a host of letters, digits, dots
// and hyphens with an optional port, then printable characters that leave it one web address (no
// blanks, quotes, backslashes or angle brackets). An address from the settings file is outside
// input: anything else given to the shell could start a program or open a local file.
bool IsAllowedWebAddress(std::wstring_view address);

// For test programs, whose local site speaks plain http: from the call on, "http://127.0.0.1:PORT"
// addresses pass as well. The program itself never calls it, and no setting reaches it.
void AllowLocalTestSite();
