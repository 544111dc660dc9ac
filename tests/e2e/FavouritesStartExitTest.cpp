// ZYR.exe with favourites: with the Autostart option the favourites are decrypted at the start and
// encrypted again by Exit, which then ends the program; with nothing to encrypt Exit ends it at
// once, and without the option the menu says there is nothing to encrypt.
#include "Engine.h"
#include "ProgramFolder.h"
#include "ZyrProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPassPhrase = L"Herbst9?Wind";
constexpr const wchar_t* kMainWindowClass = L"ZYR.frmMain";
// The drop zone's menu entries, as the program numbers them.
constexpr WPARAM kMnuFavoritenEnc = 2004;
constexpr WPARAM kMnuExit = 2006;

void WriteFavourites(const ProgramFolder& folder, const std::vector<fs::path>& entries) {
    std::string text;
    for (const fs::path& entry : entries) {
        for (const wchar_t c : entry.wstring()) {
            text += static_cast<char>(c);
        }
        text += "\r\n";
    }
    MakeFile(folder.AppFolder() / L"ZYR-Fav", text);
}

void Choose(HWND main, WPARAM entry) {
    ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(entry, 0), 0);
}

TEST(FavouritesStartExit, AutostartDecryptsAtTheStartAndExitEncryptsAgainAndEnds) {
    const ProgramFolder folder(L"FavouritesAutostart");
    folder.WriteSettings("Sprache=English\r\nAutostart=1\r\nDelete=1\r\n");
    const fs::path report = folder.MakeFile(L"report.doc", "quarterly report");
    const fs::path photo = folder.MakeFile(L"pictures\\photo.jpg", std::string(200000, 'p'));
    for (const fs::path& plain : {report, photo}) {
        ASSERT_TRUE(SealFile(plain, plain.wstring() + L".zyr", kPassPhrase));
        fs::remove(plain);
    }
    // One entry names the container, the other the plain file: both are decrypted. Written in
    // the list's sorted order, so the list written back is the same file.
    WriteFavourites(folder, {photo.wstring() + L".zyr", report});
    const std::string favourites = ReadAll(folder.AppFolder() / L"ZYR-Fav");

    RunningProgram program(folder.Program(), L"");
    const HWND decrypt = program.WaitForWindow(L"ZYR.frmKeyDirect");
    ASSERT_NE(decrypt, nullptr) << "the start-up did not open the decryption dialog";
    EXPECT_EQ(program.FindWindowNow(kMainWindowClass) != nullptr &&
                  ::IsWindowVisible(program.FindWindowNow(kMainWindowClass)),
              false)
        << "the drop zone waits for the decryption";
    TypeInto(decrypt, kTxtKeyDirectId, kPassPhrase, true);

    const HWND main = program.WaitForWindow(kMainWindowClass);
    ASSERT_NE(main, nullptr) << "the drop zone did not appear after the decryption";
    EXPECT_EQ(ReadAll(report), "quarterly report");
    EXPECT_EQ(ReadAll(photo), std::string(200000, 'p'));
    EXPECT_FALSE(fs::exists(report.wstring() + L".zyr"));
    EXPECT_FALSE(fs::exists(photo.wstring() + L".zyr"));

    Choose(main, kMnuExit);
    const HWND encrypt = program.WaitForWindow(L"ZYR.frmKey");
    ASSERT_NE(encrypt, nullptr) << "Exit did not open the encryption dialog";
    TypeInto(encrypt, kTxtKey0Id, kPassPhrase, false);
    TypeInto(encrypt, kTxtKey1Id, kPassPhrase, true);

    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(exitCode)) << "the program did not end after the exit run";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(OpenContainer(report.wstring() + L".zyr", kPassPhrase), "quarterly report");
    EXPECT_EQ(OpenContainer(photo.wstring() + L".zyr", kPassPhrase), std::string(200000, 'p'));
    EXPECT_FALSE(fs::exists(report));
    EXPECT_FALSE(fs::exists(photo));
    // The favourites window, loaded hidden, writes its unchanged list back as the program ends.
    EXPECT_EQ(ReadAll(folder.AppFolder() / L"ZYR-Fav"), favourites);
}

TEST(FavouritesStartExit, WithNothingToEncryptExitEndsAtOnceWithoutAMessage) {
    const ProgramFolder folder(L"FavouritesNothingOnExit");
    folder.WriteSettings("Sprache=English\r\nAutostart=1\r\n");
    const fs::path gone = folder.Data() / L"gone.txt";
    WriteFavourites(folder, {gone});

    RunningProgram program(folder.Program(), L"");
    // Nothing to decrypt either: silently, the drop zone appears.
    const HWND main = program.WaitForWindow(kMainWindowClass);
    ASSERT_NE(main, nullptr);
    Choose(main, kMnuExit);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(exitCode)) << "a message or a dialog held the program";
    EXPECT_EQ(exitCode, 0u);
}

TEST(FavouritesStartExit, WithoutAutostartTheMenuSaysNothingCanBeEncrypted) {
    const ProgramFolder folder(L"FavouritesNothingFromMenu");
    folder.WriteSettings("Sprache=English\r\nAutostart=0\r\n");
    const fs::path photo = folder.MakeFile(L"photo.jpg", "picture");
    ASSERT_TRUE(SealFile(photo, photo.wstring() + L".zyr", kPassPhrase));
    fs::remove(photo);
    WriteFavourites(folder, {photo});

    RunningProgram program(folder.Program(), L"");
    const HWND main = program.WaitForWindow(kMainWindowClass);
    ASSERT_NE(main, nullptr) << "without the option the start decrypts nothing";
    EXPECT_EQ(program.FindWindowNow(L"ZYR.frmKeyDirect") != nullptr &&
                  ::IsWindowVisible(program.FindWindowNow(L"ZYR.frmKeyDirect")),
              false);
    Choose(main, kMnuFavoritenEnc);
    const std::optional<MessageSeen> seen = program.AnswerMessage();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->text, folder.English().Text(514));
    EXPECT_EQ(seen->title, folder.English().Text(418));

    // Exit without the option ends the program without any run.
    Choose(main, kMnuExit);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(fs::exists(photo.wstring() + L".zyr"));
}

} // namespace
