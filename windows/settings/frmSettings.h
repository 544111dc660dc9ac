// The settings window: every option of the program as a check box that takes effect and is written
// at once, the drop zone's opacity slider and the editor of the four hot-region edges.
#pragma once

#include "base/Form.h"
#include "base/WinHandles.h"
#include "parts/controls/CandyButton.h"
#include "parts/controls/CheckBox.h"
#include "parts/controls/Frame.h"
#include "parts/controls/Label.h"
#include "parts/controls/Line.h"
#include "parts/controls/LinkLabel.h"
#include "parts/controls/clsTooltips.h"
#include "parts/controls/ucProgressBar.h"
#include "windows/common/TextTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The four edges of the hot-region editor, by the index of their label and line.
inline constexpr int kEdgeOben = 0;
inline constexpr int kEdgeLinks = 1;
inline constexpr int kEdgeRechts = 2;
inline constexpr int kEdgeUnten = 3;
inline constexpr int kEdgeCount = 4;
// An edge line's colour while the edge is hot and while it is not.
inline constexpr COLORREF kEdgeHot = RGB(255, 0, 0);
inline constexpr COLORREF kEdgeNotHot = RGB(0, 0, 0);

// What the settings window's options do to the other windows; set by the program.
struct SettingsLinks {
    // The load step puts the string table on every window of the program.
    std::function<void()> applyTexts;
    // The drop zone, whose opacity the slider sets.
    std::function<HWND()> dropZone;
    // The drop zone's 100 ms hot-region watch.
    std::function<void(bool enabled)> enableHotRegionWatch;
    // The option labels of both key dialogs.
    std::function<void(std::wstring_view text)> setDeleteHint;
    // The language chooser, shown owned by this window.
    std::function<void(HWND owner)> showLanguageChooser;
};

class frmSettings final : public Form {
  public:
    frmSettings();

    SettingsLinks links;
    // The "?" menu's update check and about window.
    std::function<void()> checkForUpdate;
    std::function<void()> showAbout;

    // Loads the window and sets every caption from the string table: the rows of TextRows.
    void SetTexts();
    // Where each of the window's texts shows and the language entry it shows; loads the window.
    std::vector<TextRow> TextRows();

    // A new tooltip object of the given style with the warning tip on the two boxes that change
    // the system outside the program folder.
    void Init(std::uint32_t style);

    // Each accessor loads the window when it is not loaded.
    CheckBox& chkFileDel() {
        Load();
        return m_chkFileDel;
    }
    CheckBox& chkRegister() {
        Load();
        return m_chkRegister;
    }
    CheckBox& chkHotRegion() {
        Load();
        return m_chkHotRegion;
    }
    CheckBox& chkContextMenue() {
        Load();
        return m_chkContextMenue;
    }
    CheckBox& chkMinimized() {
        Load();
        return m_chkMinimized;
    }
    CheckBox& chkFavStart() {
        Load();
        return m_chkFavStart;
    }
    ucProgressBar& hsbTransparent() {
        Load();
        return m_hsbTransparent;
    }
    Label& lblTransparenz() {
        Load();
        return m_lblTransparenz;
    }
    Label& lblHinweis() {
        Load();
        return m_lblHinweis;
    }
    LinkLabel& lblStatus(int index) {
        Load();
        return m_lblStatus[static_cast<std::size_t>(index)];
    }
    const Line& Linie(int index) {
        Load();
        return m_linie[static_cast<std::size_t>(index)];
    }
    CandyButton& cmdHotRegionSet() {
        Load();
        return m_cmdHotRegionSet;
    }
    CandyButton& cmdHotRegionOK() {
        Load();
        return m_cmdHotRegionOK;
    }
    CandyButton& cmdSettingsOK() {
        Load();
        return m_cmdSettingsOK;
    }
    Frame& fraForm() {
        Load();
        return m_fraForm;
    }
    Frame& fraSettings() {
        Load();
        return m_fraSettings;
    }
    HMENU Menu() {
        Load();
        return m_menu;
    }
    // The tooltip object, null while the window has not been activated since it loaded.
    clsTooltips* Tooltips() { return m_tooltips.get(); }

    // Shows an edge as hot (kEntryEdgeOn, red line) or not (kEntryEdgeOff, black line).
    void ShowEdge(int index, bool hot);

    void lblStatus_Click(int index);

  private:
    void OnLoad() override;
    void OnUnload() override;
    void OnCommand(int id, int notification, HWND control) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void CreateControls();
    void CreateMenus();
    // The tab order and default button of the page shown: the options or the hot-region editor.
    void UseOptionsKeys();
    void UseHotRegionKeys();
    void FitOuterSize();
    void Form_Activate();
    void Paint();

    void chkFileDel_Click();
    void chkRegister_Click();
    void chkHotRegion_Click();
    void chkContextMenue_Click();
    void chkMinimized_Click();
    void chkFavStart_Click();
    void hsbTransparent_Change();
    void cmdHotRegionSet_Click();
    void cmdHotRegionOK_Click();
    void mnuSprachen_Click();
    void mnuWebsite_Click();
    void mnuLiveUpdate_Click();
    void mnuInfoAbout_Click();

    Frame m_fraForm;
    Frame m_fraSettings;
    CheckBox m_chkFileDel;
    CheckBox m_chkRegister;
    CheckBox m_chkHotRegion;
    CheckBox m_chkContextMenue;
    CheckBox m_chkMinimized;
    CheckBox m_chkFavStart;
    CandyButton m_cmdHotRegionSet;
    ucProgressBar m_hsbTransparent;
    Label m_lblTransparenz;
    CandyButton m_cmdSettingsOK;
    std::array<LinkLabel, kEdgeCount> m_lblStatus;
    std::array<Line, kEdgeCount> m_linie;
    CandyButton m_cmdHotRegionOK;
    Label m_lblHinweis;
    HMENU m_menu = nullptr; // the window's menu bar, destroyed with the window
    std::unique_ptr<clsTooltips> m_tooltips;
    UniqueHfont m_font;
    UniqueHfont m_boldFont;
    UniqueHfont m_hintFont;
    UniqueHbrush m_white;
};

// Shows each hot-region edge in the settings window: red line and kEntryEdgeOn when its
// in-memory value is neither "0" nor empty, else black and kEntryEdgeOff.
void ShowHotRegionStatus();
