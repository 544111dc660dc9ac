// The web addresses, composed from the base address of the site.
#include "core/settings/WebAddresses.h"

#include "core/settings/modINI.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> g_localTestSite{false};

bool StartsWithFolded(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const wchar_t c = text[i];
        const wchar_t folded = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c;
        if (folded != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

bool IsHostCharacter(wchar_t c) {
    return IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'.' ||
           c == L'-';
}

// Printable ASCII without the characters that end an address or make a shell see another thing
// in it.
bool IsAddressCharacter(wchar_t c) {
    return c > L' ' && c < 0x7F &&
           std::wstring_view(L"\"<>\\^`{|}").find(c) == std::wstring_view::npos;
}

// "HOST[:PORT]" up to the first "/", "?" or "#", then the rest of the address.
bool IsAuthorityAndRest(std::wstring_view text) {
    const std::size_t end = std::min(text.find_first_of(L"/?#"), text.size());
    std::wstring_view host = text.substr(0, end);
    if (const std::size_t colon = host.find(L':'); colon != std::wstring_view::npos) {
        const std::wstring_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            port.find_first_not_of(L"0123456789") != std::wstring_view::npos) {
            return false;
        }
        host = host.substr(0, colon);
    }
    if (host.empty() || host.front() == L'.' || host.front() == L'-') {
        return false;
    }
    for (const wchar_t c : host) {
        if (!IsHostCharacter(c)) {
            return false;
        }
    }
    for (const wchar_t c : text.substr(end)) {
        if (!IsAddressCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool IsLocalTestSiteAddress(std::wstring_view address) {
    constexpr std::wstring_view kPlain = L"http://";
    return g_localTestSite.load() && address.starts_with(L"http://127.0.0.1:") &&
           IsAuthorityAndRest(address.substr(kPlain.size()));
}

std::wstring StoredOr(const wchar_t* key, const wchar_t* fallback) {
    std::wstring stored = ReadSetting(key);
    return stored.empty() ? std::wstring(fallback) : stored;
}

} // namespace

std::wstring WebAddress(WebPage page, std::wstring_view base) {
    while (!base.empty() && base.back() == L'/') {
        base.remove_suffix(1);
    }
    std::wstring address(base);
    switch (page) {
    case WebPage::WebSite:
        return address + L"/zyr/";
    case WebPage::DownloadPage:
        return address + L"/zyr/download.html";
    case WebPage::ContactForm:
        return address + L"/zyr/cgi-bin/mailer/mailer.cgi?temp=kontakt.html";
    case WebPage::UpdateInformation:
        // The counter passes the request on to the address after "url=", which is on the same site.
        return address + L"/zyr/cgi-bin/click/download.cgi?&action=count&url=" + address +
               L"/zyr/version/version.ini";
    }
    return address;
}

std::wstring WebAddress(WebPage page) {
    return WebAddress(page, StoredOr(kWebSiteKey, kDefaultWebSite));
}

std::wstring SocialPageAddress() {
    return StoredOr(kSocialPageKey, kDefaultSocialPage);
}

bool IsAllowedWebAddress(std::wstring_view address) {
    constexpr std::wstring_view kSecure = L"https://";
    if (StartsWithFolded(address, kSecure)) {
        return IsAuthorityAndRest(address.substr(kSecure.size()));
    }
    return IsLocalTestSiteAddress(address);
}

void AllowLocalTestSite() {
    g_localTestSite = true;
}
