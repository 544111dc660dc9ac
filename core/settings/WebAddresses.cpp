// The web addresses, composed from the base address of the site.
#include "core/settings/WebAddresses.h"

#include "core/settings/modINI.h"

namespace {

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
