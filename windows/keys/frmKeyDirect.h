// The decryption key dialog: the pass phrase once, then the decryption run.
#pragma once

#include "windows/common/TextTable.h"
#include "windows/keys/KeyDialog.h"

#include <vector>

class frmKeyDirect final : public KeyDialog {
  public:
    frmKeyDirect();

    KeyField& txtKeyDirect() {
        Load();
        return m_txtKeyDirect;
    }
    CandyButton& cmdKeyDirect() {
        Load();
        return m_cmdKeyDirect;
    }

    // Loads the dialog and puts the string table's texts on its caption, labels and buttons: the
    // rows of TextRows.
    void SetTexts();
    // Where each of the dialog's texts shows and the language entry it shows; loads the dialog.
    std::vector<TextRow> TextRows();

    void cmdKeyDirect_Click();

  private:
    void OnLoad() override;
    void OnUnload() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetFieldsMasked(bool masked) override;
    void FocusKeyField() override;
    void CloseNow() override;

    KeyField m_txtKeyDirect;
    CandyButton m_cmdKeyDirect;
    UniqueHfont m_formFont;
};
