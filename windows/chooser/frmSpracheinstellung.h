// The language chooser: lists the language files of the program folder, loads the one picked and
// keeps the choice in the setting "Sprache".
#pragma once

#include "base/AccessibleWindow.h"
#include "base/Controls.h"
#include "base/Form.h"
#include "base/WinHandles.h"
#include "parts/controls/CandyButton.h"
#include "windows/common/TextTable.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class frmSpracheinstellung final : public Form {
  public:
    frmSpracheinstellung();

    // What confirming leads to outside this window, wired by the start-up.
    // Before anything else: take the owner-drawn menu handling off the drop zone.
    std::function<void()> onDetachMenuDrawing;
    // First start: run the entry procedure again (the chooser is closed by then).
    std::function<void()> onFirstStartConfirmed;
    // Later starts: apply the texts to every window, refresh the edge display, attach the menu
    // drawing again and put the icons on the drop zone's menu.
    std::function<void()> onLanguageConfirmed;
    // The load step puts the string table on every window of the program.
    std::function<void()> onApplyTexts;
    // A load check failed after its message: the program ends at once (by default it does so).
    std::function<void()> onEndProgram;

    // Loads the window and puts the string table's text on its caption: the rows of TextRows.
    void SetTexts();
    // Where each of the window's texts shows and the language entry it shows; loads the window.
    std::vector<TextRow> TextRows();

    // The folder searched for language files; the program folder unless set otherwise.
    void SetLanguageFolder(std::filesystem::path folder);

    ComboBox& cboSprachen() { return m_cboSprachen; }
    CandyButton& cmdSpracheSet() { return m_cmdSpracheSet; }

    void cboSprachen_Click();
    void cmdSpracheSet_Click();

  private:
    void OnLoad() override;
    void OnUnload() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void Form_Activate();
    void FitClientArea();
    void EndProgram();
    void Select(int index);

    std::filesystem::path m_folder;
    ComboBox m_cboSprachen;
    CandyButton m_cmdSpracheSet;
    UniqueHwnd m_frmSprachen;
    UniqueHfont m_font;
    UniqueHfont m_buttonFont;
    AccessibleWindow m_reader;
};
