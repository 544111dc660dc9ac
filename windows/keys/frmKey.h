// The encryption key dialog: the pass phrase twice, its rating and length, then the encryption run.
#pragma once

#include "parts/controls/XP_ProgressBar.h"
#include "windows/common/TextTable.h"
#include "windows/keys/KeyDialog.h"

#include <vector>

class frmKey final : public KeyDialog {
  public:
    frmKey();

    KeyField& txtKey(int index) {
        Load();
        return m_txtKey[index];
    }
    CandyButton& cmdKey() {
        Load();
        return m_cmdKey;
    }
    XP_ProgressBar& ucPBKey() {
        Load();
        return m_ucPBKey;
    }
    XP_ProgressBar& ucPBCount() {
        Load();
        return m_ucPBCount;
    }

    // Loads the dialog and puts the string table's texts on its caption, labels and buttons: the
    // rows of TextRows.
    void SetTexts();
    // Where each of the dialog's texts shows and the language entry it shows; loads the dialog.
    std::vector<TextRow> TextRows();

    void cmdKey_Click();
    // After every change of the key field: the button, the counters, the rating.
    void txtKey_Change();

  private:
    void OnLoad() override;
    void OnUnload() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetFieldsMasked(bool masked) override;
    void FocusKeyField() override;
    void CloseNow() override;
    void WipeFields();

    KeyField m_txtKey[2];
    CandyButton m_cmdKey;
    XP_ProgressBar m_ucPBKey;
    XP_ProgressBar m_ucPBCount;
};
