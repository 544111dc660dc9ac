// ZYR.exe started with no language configured: the language chooser comes first, driven with real
// window messages, and confirming it starts the program in the chosen language.
#include "ProgramFolder.h"
#include "ZyrProcess.h"

#include "core/i18n/modSprache.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The helpers look at the program from outside: its windows through messages, its settings file
// through the profile functions. No test writes a language setting, so the program has to ask for
// one or, with both language files removed, give up. Where the chooser appears, a test waits for
// it to select a language by itself, then calls Pick and Confirm, and follows what the program
// does next.
constexpr const wchar_t* kChooserClass = L"ZYR.frmSpracheinstellung";
constexpr const wchar_t* kMainWindowClass = L"ZYR.frmMain";

// Read back through the platform, as another program would see the file.
std::wstring Setting(const ProgramFolder& folder, const wchar_t* key) {
    wchar_t value[256] = {};
    // The default tells an absent key from one with an empty value; the last test relies on it.
    // The returned length leaves out the terminating null.
    const DWORD length = ::GetPrivateProfileStringW(L"Einstellungen", key, L"<missing>", value, 256,
                                                    (folder.AppFolder() / L"ZYR.ini").c_str());
    return std::wstring(value, length);
}

// The buffer starts zeroed, so a window without a caption, or one already gone, gives an empty
// string.
std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

// The chooser finishes its set-up when it becomes active, which the display reports a little after
// the window appears; what activation sets is therefore waited for, up to a generous limit.
bool Eventually(const std::function<bool()>& condition) {
    // 600 tries with 100 ms between them make about a minute, plus the time the condition itself
    // takes.
    for (int tries = 0; tries < 600; ++tries) {
        if (condition()) {
            return true;
        }
        ::Sleep(100);
    }
    // One more check, so that a change during the last sleep still counts.
    return condition();
}

// Gives the names in the list's own order. If the count fails it is CB_ERR, which is -1, so the
// loop does not run and the result is empty.
std::vector<std::wstring> Listed(HWND list) {
    std::vector<std::wstring> names;
    const auto count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t name[256] = {};
        ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
        names.emplace_back(name);
    }
    return names;
}

// As the user picks from the list: the selection moves, and the list tells its window.
void Pick(HWND chooser, const wchar_t* name) {
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the notification is sent by hand
    // afterwards; without it the chooser would not be told of the new selection.
    const HWND list = ::GetDlgItem(chooser, kCboSprachenId);
    ASSERT_NE(list, nullptr);
    // The start index -1 searches the whole list from the top, and the entire entry has to match,
    // not just its beginning.
    const LRESULT index = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(name));
    ASSERT_NE(index, CB_ERR) << "not listed";
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(chooser, WM_COMMAND, MAKEWPARAM(kCboSprachenId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

// A failed assertion here or in Pick returns only from the helper; the test carries on, already
// marked as failed.
void Confirm(HWND chooser) {
    const HWND button = ::GetDlgItem(chooser, kCmdSpracheSetId);
    ASSERT_NE(button, nullptr);
    ClickControl(button);
}

TEST(FirstStart, ChooserComesFirstAndConfirmingStartsTheDropZoneInThatLanguage) {
    const ProgramFolder folder(L"FirstStartGerman");
    StringTable german;
    // The expected captions come from the same language file the program reads, so rewording a
    // text there does not break the test.
    ASSERT_EQ(LoadLanguage(german, folder.AppFolder() / L"Deutsch.lng"), 0);
    RunningProgram program(folder.Program(), L"");

    const HWND chooser = program.WaitForWindow(kChooserClass);
    ASSERT_NE(chooser, nullptr) << "the language chooser did not appear";
    // The main window may already exist at this point; it only must not be visible.
    const HWND hiddenMain = program.FindWindowNow(kMainWindowClass);
    EXPECT_TRUE(hiddenMain == nullptr || !::IsWindowVisible(hiddenMain))
        << "nothing else shows before a language is chosen";
    EXPECT_TRUE(Eventually([&] { return WindowText(chooser) == L" "; }))
        << "caption: '" << testing::PrintToString(WindowText(chooser)) << "'";
    const HWND list = ::GetDlgItem(chooser, kCboSprachenId);
    std::vector<std::wstring> names = Listed(list);
    // Sorted because the order of the entries is not what is checked here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Deutsch", L"English"}));
    EXPECT_TRUE(Eventually([&] { return ::SendMessageW(list, CB_GETCURSEL, 0, 0) != CB_ERR; }))
        << "activation selects one";

    Pick(chooser, L"Deutsch");
    Confirm(chooser);
    const HWND main = program.WaitForWindow(kMainWindowClass);
    ASSERT_NE(main, nullptr) << "the drop zone did not appear";
    EXPECT_FALSE(::IsWindow(chooser) && ::IsWindowVisible(chooser)) << "the chooser closed";
    EXPECT_EQ(Setting(folder, L"Sprache"), L"Deutsch");

    // The texts were applied to every window, hidden ones included.
    const HWND key = program.FindWindowNow(L"ZYR.frmKey");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(WindowText(key), german.Text(320));
    const HWND keyDirect = program.FindWindowNow(L"ZYR.frmKeyDirect");
    ASSERT_NE(keyDirect, nullptr);
    EXPECT_EQ(WindowText(keyDirect), german.Text(350));

    ::PostMessageW(main, WM_CLOSE, 0, 0);
    // Starts as 1, so the 0 expected below has to come from the program.
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(exitCode));
    EXPECT_EQ(exitCode, 0u);
    // Read again after the end, since closing must not change the stored language.
    EXPECT_EQ(Setting(folder, L"Sprache"), L"Deutsch");
}

TEST(FirstStart, CommandLineItemsAreClassifiedOnlyOnceALanguageIsChosen) {
    const ProgramFolder folder(L"FirstStartCommandLine");
    const fs::path empty = folder.MakeFile(L"empty.txt", "");
    RunningProgram program(folder.Program(), Quoted(empty));

    const HWND chooser = program.WaitForWindow(kChooserClass);
    ASSERT_NE(chooser, nullptr) << "the language chooser did not appear";
    // #32770 is the window class of the platform's standard dialogs, message boxes included.
    EXPECT_EQ(program.FindWindowNow(L"#32770"), nullptr) << "no refusal before the choice";
    // A pick before the activation's own selection would be overridden by it.
    const HWND list = ::GetDlgItem(chooser, kCboSprachenId);
    ASSERT_TRUE(Eventually([&] { return ::SendMessageW(list, CB_GETCURSEL, 0, 0) != CB_ERR; }));
    Pick(chooser, L"English");
    Confirm(chooser);

    const std::optional<MessageSeen> refusal = program.AnswerMessage();
    ASSERT_TRUE(refusal.has_value()) << "the empty file was not refused";
    EXPECT_EQ(refusal->title, folder.English().Text(418));
    // The message is the full path, an empty line, then the text numbered 608.
    EXPECT_EQ(refusal->text, empty.wstring() + L"\r\n\r\n" + folder.English().Text(608));
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(Setting(folder, L"Sprache"), L"English") << "written when the chooser closed";
    EXPECT_TRUE(fs::exists(empty));
}

TEST(FirstStart, WithoutAnyLanguageFileTheProgramEndsWithTheBilingualMessage) {
    const ProgramFolder folder(L"FirstStartNoLanguage");
    // Both files have to be gone before the program is started, as either one would give it a
    // language to offer.
    fs::remove(folder.AppFolder() / L"English.lng");
    fs::remove(folder.AppFolder() / L"Deutsch.lng");
    const ProgramOutcome outcome = RunProgram(folder.Program(), L"");
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0u);
    ASSERT_EQ(outcome.messages.size(), 1u);
    // With no language file there is no table to take texts from, so title and text are compared
    // with literals.
    EXPECT_EQ(outcome.messages[0].title, L"Achtung / Warning");
    EXPECT_EQ(outcome.messages[0].text,
              L"Es wurde keine Sprachdatei gefunden\r\nNo valid Language File was found");
    EXPECT_EQ(Setting(folder, L"Sprache"), L"<missing>");
}

} // namespace
