// The about window: the scrolling credits, the links to the web site, the contact form and the
// social-network page, and the check for a newer version.
#pragma once

#include "base/Form.h"
#include "base/WinHandles.h"
#include "core/i18n/CreditsText.h"
#include "parts/controls/CandyButton.h"
#include "parts/controls/LinkLabel.h"
#include "parts/controls/PictureButton.h"
#include "parts/controls/clsTooltips.h"
#include "parts/download/DL.h"
#include "windows/about/picLaufschrift.h"
#include "windows/common/TextTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// What the about window asks of the program; set by the program.
struct AboutLinks {
    // The load step puts the string table on every window of the program.
    std::function<void()> applyTexts;
    // Yes to the download offer closes the settings window too.
    std::function<void()> closeSettings;
    ProgramVersion ownVersion{};
};

class frmInfo final : public Form {
  public:
    frmInfo();

    AboutLinks links;

    // Loads the window and sets the ticker's text (the credits of ApplyTexts) and the tooltips:
    // the rows of TextRows.
    void SetTexts();
    // Where each of the window's texts shows and the language entry it shows; loads the window.
    std::vector<TextRow> TextRows();

    // tmrLaufschrift: one ticker step every 12 ms while enabled.
    void EnableTicker(bool enabled);
    bool TickerEnabled() const { return m_tickerEnabled; }
    void tmrLaufschrift_Timer();

    // The update check: "version.ini" fetched into the program folder; the answer comes with the
    // download's completion, also when the window has been closed meanwhile, and is read from the
    // data fetched.
    void StartUpdateCheck();
    void dlLiveUpdate_DownloadComplete(std::uint64_t bytes, std::string_view data);

    // Each accessor loads the window when it is not loaded.
    picLaufschrift& Ticker() {
        Load();
        return m_picLaufschrift;
    }
    PictureButton& pbLiveUpdate() {
        Load();
        return m_pbLiveUpdate;
    }
    PictureButton& pbFacebook() {
        Load();
        return m_pbFacebook;
    }
    PictureButton& pbEmail() {
        Load();
        return m_pbEmail;
    }
    LinkLabel& lblURL() {
        Load();
        return m_lblURL;
    }
    CandyButton& cmdOK() {
        Load();
        return m_cmdOK;
    }
    DL& dlLiveUpdate() { return m_dlLiveUpdate; }
    // The tooltip of lblURL's, null before the texts are set.
    clsTooltips* Tooltips() { return m_tooltips.get(); }

  private:
    void OnLoad() override;
    void OnUnload() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void CreateControls();
    void FitOuterSize();
    void Paint();
    // Opens the address, then closes the window.
    void FollowLink(const std::wstring& address);
    // The owner of the windows the check opens: this window while it is loaded.
    HWND OwnerIfLoaded();
    // The owner of the check's messages: this window while it is shown.
    HWND VisibleOwner();

    picLaufschrift m_picLaufschrift;
    PictureButton m_pbLiveUpdate;
    PictureButton m_pbFacebook;
    PictureButton m_pbEmail;
    LinkLabel m_lblURL;
    CandyButton m_cmdOK;
    // Not a child of the window: a check may end after the window has closed.
    DL m_dlLiveUpdate;
    std::unique_ptr<clsTooltips> m_tooltips;
    bool m_tickerEnabled = false;
    UniqueHfont m_font;
    UniqueHfont m_tickerFont;
    UniqueHfont m_urlFont;
    // Rest, hover and down pictures of the three picture buttons.
    UniqueHbitmap m_pictures[3][3];
};
