// The progress window of a run: the name of the file being processed above the cipher's progress.
#pragma once

#include "base/Form.h"
#include "base/WinHandles.h"
#include "parts/controls/XP_ProgressBar.h"

class frmProgress final : public Form {
  public:
    frmProgress();

    XP_ProgressBar& ProgressBar();
    HWND lblDateiName();

    // Shows the file name and paints it at once: a run does not return to the message loop.
    void ShowFile(std::wstring_view fileName);

  private:
    void OnLoad() override;
    void OnUnload() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FitFrame();

    UniqueHwnd m_fraProgress;
    UniqueHwnd m_lblDateiName;
    XP_ProgressBar m_progressBar;
};

// The bar of the progress window at the percentage, limited to 100 and rounded.
void SetProgress(double percentage);
