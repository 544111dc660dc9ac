// The progress window's controls and the routine that moves its bar.
#include "windows/progress/frmProgress.h"

#include "base/AccessibleWindow.h"
#include "base/FormRegistry.h"
#include "base/Twips.h"
#include "parts/controls/DrawnStyle.h"
#include "windows/common/DialogParts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kIdFrame = 100;
constexpr int kIdFileName = 101;
constexpr int kIdBar = 102;

constexpr Place kFramePlace{200, 100, 4935, 1060};
// The label and the bar sit in the frame; as the window's children their places add the frame's.
constexpr Place kFileNamePlace{200 + 150, 100 + 240, 4575, 220};
constexpr Place kBarPlace{200 + 120, 100 + 500, 4695, 375};

} // namespace

frmProgress::frmProgress()
    : Form(FormClass{L"ZYR.frmProgress", WS_POPUP | WS_CAPTION, 0, 5310, 1350}) {}

XP_ProgressBar& frmProgress::ProgressBar() {
    Load();
    return m_progressBar;
}

HWND frmProgress::lblDateiName() {
    Load();
    return m_lblDateiName.get();
}

void frmProgress::ShowFile(std::wstring_view fileName) {
    Show();
    const std::wstring text(fileName);
    ::SetWindowTextW(lblDateiName(), text.c_str());
    ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void frmProgress::OnLoad() {
    SetCaption(L" ");
    const HWND window = Hwnd();
    m_fraProgress.reset(CreateFrame(window, kIdFrame, kFramePlace, DrawnDefaultFont()));
    m_lblDateiName.reset(CreateChild(window, L"STATIC",
                                     WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0,
                                     kIdFileName, kFileNamePlace));
    SetFont(m_lblDateiName.get(), DrawnDefaultFont());
    m_progressBar.Create(window, kIdBar, kBarPlace);
    m_progressBar.SetMin(0);
    m_progressBar.SetMax(100);
    m_progressBar.SetColor(RGB(255, 0, 0));
    // The caption says what the run does ("Encrypting...") once the run has set it.
    m_progressBar.SetAccessibleName([window] { return NameFromText(window); });
    SendToBack(m_fraProgress.get());
    FitFrame();
    CentreOnScreen();
}

void frmProgress::FitFrame() {
    // The window's height counts its caption, whose height differs between systems and screens:
    // the frame would lose its lower edge. The client area is made to hold it whole instead, with
    // the margin below that it has above.
    const HWND window = Hwnd();
    RECT client{};
    ::GetClientRect(window, &client);
    RECT outer{0, 0, client.right, TwipsToPixelsY(2 * kFramePlace.top + kFramePlace.height)};
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(window, GWL_EXSTYLE));
    if (::AdjustWindowRectEx(&outer, style, FALSE, exStyle)) {
        ::SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void frmProgress::OnUnload() {
    // The children go with the window.
    m_fraProgress.release();
    m_lblDateiName.release();
}

LRESULT frmProgress::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The window has no close box and the run decides when it goes: Alt+F4 would hide it while
    // the run goes on.
    if (message == WM_CLOSE) {
        return 0;
    }
    return Form::OnMessage(message, wParam, lParam);
}

void SetProgress(double percentage) {
    const double limited = std::min(percentage, 100.0);
    Forms().Get<frmProgress>().ProgressBar().SetValue(static_cast<int>(std::nearbyint(limited)));
}
