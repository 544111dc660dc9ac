// ZYR.exe started with files, its key dialog typed into and confirmed: the containers and plain
// files it leaves on disk, checked with the engine, and the failure message of a wrong pass phrase.
#include "ChainChecks.h"
#include "Engine.h"
#include "ProgramFolder.h"
#include "ZyrProcess.h"

#include "tests/core/FileTree.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the real program in a private folder and judges it by its exit, its messages and the files
// it leaves. A test writes the settings first, lays out plain files or containers sealed by the
// engine, then starts the program with their quoted paths and has a pass phrase typed into its
// dialog. Plain files alone lead to ZYR.frmKey, and a container among the paths leads to
// ZYR.frmKeyDirect. Containers are read back through the engine, so the program's encryption is
// not judged by its own decryption.
constexpr const wchar_t* kPassPhrase = L"Sommer7!Regen";

class KeyDialogRun : public ::testing::Test {
  protected:
    // The folder is named after the running test, so no two tests of this fixture share files or
    // settings.
    KeyDialogRun() : m_folder(CurrentTestFolderName(L"KeyDialogRun")) {}

    std::wstring Text(int entry) const { return m_folder.English().Text(entry); }
    ProgramOutcome RunWith(const std::wstring& argumentText, const std::wstring& passPhrase) const {
        return RunProgram(m_folder.Program(), argumentText, EnterPassPhrase(passPhrase));
    }
    // Gives the decrypted content, or nullopt when the pass phrase does not fit, so a test can
    // compare either result directly.
    std::optional<std::string> Open(const fs::path& container, std::wstring_view passPhrase) const {
        return OpenContainer(container, passPhrase);
    }
    // The plain file carries an extra ".src" so that the name the container decrypts to stays
    // free: Seal(L"notes") writes notes.src, seals it as notes.zyr and removes notes.src, leaving
    // no file called notes. A failed seal is recorded as a failure, but the path is returned all
    // the same and the test goes on.
    fs::path Seal(std::wstring_view name, std::string_view content,
                  std::wstring_view passPhrase) const {
        const fs::path plain = m_folder.MakeFile(std::wstring(name) + L".src", content);
        const fs::path container = m_folder.Data() / (std::wstring(name) + L".zyr");
        EXPECT_TRUE(SealFile(plain, container, passPhrase));
        fs::remove(plain);
        return container;
    }

    ProgramFolder m_folder;
};

TEST_F(KeyDialogRun, TwoFilesBecomeContainersOfTheTypedPassPhraseAndTheOriginalsStay) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\n");
    const fs::path first = m_folder.MakeFile(L"doc.txt", "first document");
    // The content is 300003 bytes long; the "end" after the run of equal bytes makes a lost or cut
    // tail visible. The two dots in the name check that .zyr is appended and replaces nothing.
    const fs::path second = m_folder.MakeFile(L"sub\\x.tar.gz", std::string(300000, 'q') + "end");

    ExpectCleanRun(RunWith(L" " + Quoted(first) + L" " + Quoted(second), kPassPhrase),
                   L"ZYR.frmKey");

    EXPECT_EQ(Open(first.wstring() + L".zyr", kPassPhrase), "first document");
    EXPECT_EQ(Open(second.wstring() + L".zyr", kPassPhrase), std::string(300000, 'q') + "end");
    // Only the case of the first letter differs from the typed pass phrase.
    EXPECT_EQ(Open(first.wstring() + L".zyr", L"sommer7!Regen"), std::nullopt);
    EXPECT_EQ(ReadAll(first), "first document");
    EXPECT_TRUE(fs::exists(second));
}

TEST_F(KeyDialogRun, DeleteOptionOneDestroysTheOriginalsAfterTheirContainersAreComplete) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=1\r\n");
    const fs::path item = m_folder.MakeFile(L"a.txt", "to be destroyed");
    const fs::path readOnly = m_folder.MakeFile(L"b.txt", "read-only original");
    // Without the owner's write permission Windows marks the file read-only and refuses a plain
    // delete, so the program has to deal with the attribute before the original can go.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);

    ExpectCleanRun(RunWith(Quoted(item) + L" " + Quoted(readOnly), kPassPhrase), L"ZYR.frmKey");

    EXPECT_FALSE(fs::exists(item));
    EXPECT_FALSE(fs::exists(readOnly));
    EXPECT_EQ(Open(item.wstring() + L".zyr", kPassPhrase), "to be destroyed");
    EXPECT_EQ(Open(readOnly.wstring() + L".zyr", kPassPhrase), "read-only original");
}

// A folder deeper than 260 characters on the command line, with the delete option: its files become
// containers and their sources go, then the containers are decrypted back and go in turn.
TEST_F(KeyDialogRun, AFolderBeyondTheShortPathLimitGoesBothWaysWithTheDeleteOption) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=1\r\n");
    const std::wstring deep = fs::path(DeepName(300)).make_preferred().wstring();
    const fs::path first = m_folder.MakeFile(deep + L"\\a.txt", "first document");
    const fs::path second = m_folder.MakeFile(deep + L"\\sub\\b.txt", std::string(300000, 'q'));
    // With a shorter path the rest of the test would pass without touching the long-path case, so
    // it stops here.
    ASSERT_GT(first.native().size(), 300u);
    // Only the first component of the deep path is passed; the program has to find both files by
    // walking down from it.
    const fs::path top = m_folder.Data() / fs::path(deep).begin()->wstring();

    ExpectCleanRun(RunWith(Quoted(top), kPassPhrase), L"ZYR.frmKey");
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(Open(first.wstring() + L".zyr", kPassPhrase), "first document");
    EXPECT_EQ(Open(second.wstring() + L".zyr", kPassPhrase), std::string(300000, 'q'));

    // The same argument now takes the other road: the first run removed the sources, so the folder
    // holds nothing but containers.
    ExpectCleanRun(RunWith(Quoted(top), kPassPhrase), L"ZYR.frmKeyDirect");
    EXPECT_EQ(ReadAll(first), "first document");
    EXPECT_EQ(ReadAll(second), std::string(300000, 'q'));
    EXPECT_EQ(FilesBelow(m_folder.Data()).size(), 2u) << "the containers went, nothing was left";
}

TEST_F(KeyDialogRun, ContainersDecryptBackToTheNameWithoutTheirLastExtension) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\n");
    const fs::path notes = Seal(L"notes", "notes content", kPassPhrase);
    // The container is x.tar.gz.zyr, and only .zyr may be dropped: the result is x.tar.gz, not
    // x.tar or x.
    const fs::path archive = Seal(L"x.tar.gz", "archive content", kPassPhrase);

    ExpectCleanRun(RunWith(Quoted(notes) + L" " + Quoted(archive), kPassPhrase),
                   L"ZYR.frmKeyDirect");

    EXPECT_EQ(ReadAll(m_folder.Data() / L"notes"), "notes content");
    EXPECT_EQ(ReadAll(m_folder.Data() / L"x.tar.gz"), "archive content");
    EXPECT_TRUE(fs::exists(notes));
}

TEST_F(KeyDialogRun, WrongPassPhraseStopsAtThatContainerAndLeavesItsDestinationUntouched) {
    // With Delete "1" an existing destination may be replaced, so the test can see it kept.
    m_folder.WriteSettings("Sprache=English\r\nDelete=1\r\n");
    const fs::path first = Seal(L"one.txt", "one", kPassPhrase);
    // Sealed with another pass phrase than the one typed, and placed between two containers that
    // do open, so the test sees what happens both before and after the failure.
    const fs::path second = Seal(L"two.txt", "two", L"Another9?Key");
    const fs::path third = Seal(L"three.txt", "three", kPassPhrase);
    // Seal left no two.txt behind, so this older file is the only one at the second container's
    // destination.
    const fs::path secondDestination = m_folder.MakeFile(L"two.txt", "older two");

    const ProgramOutcome outcome =
        RunWith(Quoted(first) + L" " + Quoted(second) + L" " + Quoted(third), kPassPhrase);

    EXPECT_TRUE(outcome.ended);
    // A wrong pass phrase is reported by the message alone; the exit code stays 0.
    EXPECT_EQ(outcome.exitCode, 0u);
    // The checks below index the first message, so the test must not go on without one.
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].title, Text(418));
    // The expected text is the container's path, an empty line, then the language texts 600 and
    // 602 on a line each.
    EXPECT_EQ(outcome.messages[0].text,
              second.wstring() + L"\r\n\r\n" + Text(600) + L"\r\n" + Text(602));
    EXPECT_EQ(ReadAll(m_folder.Data() / L"one.txt"), "one");
    EXPECT_FALSE(fs::exists(first)) << "a finished container is destroyed with Delete 1";
    EXPECT_EQ(ReadAll(secondDestination), "older two");
    EXPECT_TRUE(fs::exists(second));
    EXPECT_TRUE(fs::exists(third)) << "no container goes after the failure";
    // The third container, when it was already at work beside the second, is completed and kept.
    if (fs::exists(m_folder.Data() / L"three.txt")) {
        EXPECT_EQ(ReadAll(m_folder.Data() / L"three.txt"), "three");
    }
}

TEST_F(KeyDialogRun, ContainersTakePrecedenceAndTheEncryptionListIsLeftAlone) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\n");
    const fs::path plain = m_folder.MakeFile(L"plain.txt", "plain");
    // The container comes second on the command line, so its precedence cannot come from being the
    // first path.
    const fs::path container = Seal(L"c.txt", "c content", kPassPhrase);

    ExpectCleanRun(RunWith(Quoted(plain) + L" " + Quoted(container), kPassPhrase),
                   L"ZYR.frmKeyDirect");

    EXPECT_EQ(ReadAll(m_folder.Data() / L"c.txt"), "c content");
    EXPECT_FALSE(fs::exists(plain.wstring() + L".zyr"));
}

TEST_F(KeyDialogRun, AKillDuringTheRunLeavesTheSourceAndNoPartialContainer) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\n");
    // 48 MiB keep the run going for a while. The loop marks the start of each of the 12288 blocks
    // of 4096 bytes with its number, cut to a char, so the marks repeat after 256 blocks, or 1
    // MiB; swapped or missing blocks within that distance change the content.
    std::string content(48 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < content.size(); i += 4096) {
        content[i] = static_cast<char>(i / 4096);
    }
    const fs::path big = m_folder.MakeFile(L"big.bin", content);
    const fs::path container = big.wstring() + L".zyr";
    {
        // Lives in its own block because its destructor ends the program; the files are checked
        // only after that.
        RunningProgram program(m_folder.Program(), Quoted(big));
        const HWND dialog = program.WaitForWindow(L"ZYR.frmKey");
        ASSERT_NE(dialog, nullptr);
        TypeInto(dialog, kTxtKey0Id, kPassPhrase, false);
        TypeInto(dialog, kTxtKey1Id, kPassPhrase, true);
        // The progress window shows that the run has begun; ending the program earlier would test
        // nothing but the dialog.
        ASSERT_NE(program.WaitForWindow(L"ZYR.frmProgress"), nullptr);
    } // ends the program wherever its run is
    EXPECT_EQ(ReadAll(big), content);
    // Whenever the kill came, the final name holds either nothing or the whole container.
    if (fs::exists(container)) {
        // The whole content is compared, so a container cut short under its final name fails here.
        EXPECT_EQ(Open(container, kPassPhrase), content);
    }
}

} // namespace
