// The main window's load and unload steps and its hidden run lists.
#include "batch/frmMain.h"

#include "app/AppState.h"
#include "app/modAllgemein.h"
#include "app/modFormInTaskbar.h"
#include "batch/WindowPosition.h"
#include "controls/Twips.h"
#include "settings/modINI.h"

#include <cmath>
#include <string>

namespace {

constexpr int kSizeTwips = 870;
constexpr int kIdLstDateienDec = 101;
constexpr int kIdLstDateienEnc = 102;

std::wstring TwipsText(double twips) {
    return std::to_wstring(static_cast<long long>(std::llround(twips)));
}

} // namespace

frmMain::frmMain()
    : Form(FormClass{L"ZYR.frmMain", WS_POPUP | WS_BORDER, 0, kSizeTwips, kSizeTwips}) {}

ListBox& frmMain::lstDateienDec() {
    Load();
    return m_lstDateienDec;
}

ListBox& frmMain::lstDateienEnc() {
    Load();
    return m_lstDateienEnc;
}

clsTwofish& frmMain::EncryptTwofish() {
    Load();
    return *m_encryptTwofish;
}

void frmMain::OnLoad() {
    m_encryptTwofish = std::make_unique<clsTwofish>(State().texts);
    m_encryptTwofish->SetProgressHandler(
        [this](std::int32_t percentage) { EncryptTwofish_Progress(percentage); });
    const HWND window = Hwnd();
    m_lstDateienDec.Create(window, kIdLstDateienDec, Place{0, 0, kSizeTwips, kSizeTwips}, false);
    m_lstDateienEnc.Create(window, kIdLstDateienEnc, Place{0, 0, kSizeTwips, kSizeTwips}, false);

    ShowInTaskbar(window, 0, false);

    RECT desktop{};
    if (::GetWindowRect(::GetDesktopWindow(), &desktop)) {
        m_desktopWidth = desktop.right - desktop.left;
        m_desktopHeight = desktop.bottom - desktop.top;
    }

    SetTopMost(window, -1, true);

    const double left = PositionFromSetting(ReadSetting(L"Left"), PixelsToTwipsX(m_desktopWidth),
                                            Width());
    const double top = PositionFromSetting(ReadSetting(L"Top"), PixelsToTwipsY(m_desktopHeight),
                                           Height());
    Move(left, top);
}

void frmMain::OnUnload() {
    m_encryptTwofish.reset();
    WriteSetting(L"Left", TwipsText(Left()));
    WriteSetting(L"Top", TwipsText(Top()));
    m_lstDateienDec.Forget();
    m_lstDateienEnc.Forget();
    UnloadAllWindows();
    ::PostQuitMessage(0);
}
