// Alt+F4 on the progress window while a run goes: the window stays and the run finishes its
// container, since the run, not the user, decides when the window goes.
#include "Engine.h"
#include "KeyboardRoad.h"
#include "TypedKeys.h"
#include "WindowWaits.h"

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPassPhrase = L"Sommer7!Regen";
// Some 1.5 s of encryption under Wine: long enough to press a key during it.
constexpr std::size_t kLargeFileBytes = 200u * 1024 * 1024;

using ProgressKeys = KeyboardRoad;

// Waits until the window's thread has handled what was queued for it before: the run gives its
// events a turn between blocks, and a sent message is answered only on such a turn. False when
// the window neither answered nor went.
bool Handled(HWND window) {
    DWORD_PTR answer = 0;
    for (int turn = 0; turn < 2; ++turn) {
        if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kKeyEffectMs, &answer) == 0) {
            return !::IsWindow(window);
        }
    }
    return true;
}

TEST_F(ProgressKeys, AltF4DuringARunLeavesTheProgressWindowAndTheRunFinishes) {
    Folder().WriteSettings("Sprache=English\r\nDelete=0\r\n");
    std::string content(kLargeFileBytes, '\0');
    for (std::size_t i = 0; i < content.size(); i += 4096) {
        content[i] = static_cast<char>(i / 4096);
    }
    const fs::path big = Folder().MakeFile(L"large.bin", content);
    Start(Quoted(big));
    const HWND encrypt = Foreground(kEncryptClass);
    ASSERT_NE(encrypt, nullptr);
    ASSERT_NO_FATAL_FAILURE(EncryptWith(encrypt, kPassPhrase));

    const HWND progress = Foreground(kProgressClass);
    ASSERT_NE(progress, nullptr) << "no progress window in front during the run";
    Press(VK_F4, {VK_MENU});
    ASSERT_TRUE(Handled(progress)) << "the progress window did not answer";
    const bool stayed = ::IsWindow(progress) && ::IsWindowVisible(progress);
    const fs::path container = big.wstring() + L".zyr";
    // A run that ended before the key was handled would prove nothing either way.
    ASSERT_FALSE(!stayed && fs::exists(container)) << "the run ended before Alt+F4 reached it";
    EXPECT_TRUE(stayed) << "Alt+F4 closed or hid the progress window during the run";

    ASSERT_NO_FATAL_FAILURE(ExpectEnd());
    EXPECT_EQ(OpenContainer(container, kPassPhrase), content);
}

} // namespace
