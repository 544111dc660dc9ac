// ZYR.exe started with real command lines on real files: the refusal messages it shows, its exit
// code, and that no file is changed or lost on the way.
#include "ProgramFolder.h"
#include "ZyrProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Starts the real program on files in a folder made for the test and compares what it showed and
// left behind. A test writes the settings first, then the files, then calls Run, which returns the
// messages, key dialogs and exit code as one outcome for the Expect helpers. Expected message
// texts are put together from numbered language entries and the path concerned, with this break
// between them. Afterwards many tests read the files again, since a correct message alone does not
// show that the data survived.
constexpr const wchar_t* kBreak = L"\r\n\r\n";

// GoogleTest creates a new fixture object for each test, and the folder is named after the running
// test, so settings and files of one test do not reach another.
class CommandLineStart : public ::testing::Test {
  protected:
    CommandLineStart() : m_folder(CurrentTestFolderName(L"")) {}

    std::wstring Text(int entry) const { return m_folder.English().Text(entry); }
    // The path stands between entries 110 and 112, set apart by a blank line on each side.
    std::wstring OutputExists(const fs::path& existing) const {
        return Text(110) + kBreak + existing.wstring() + kBreak + Text(112);
    }
    // The argument text is passed on as it is; callers add the quotes, because unquoted and
    // malformed texts are cases of their own.
    ProgramOutcome Run(const std::wstring& argumentText) const {
        return RunProgram(m_folder.Program(), argumentText);
    }

    ProgramFolder m_folder;
};

void ExpectOneMessage(const ProgramOutcome& outcome, const std::wstring& title,
                      const std::wstring& text) {
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0u);
    // Stops the helper before messages[0] is read from an empty list; the calling test still goes
    // on to its own file checks.
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].title, title);
    EXPECT_EQ(outcome.messages[0].text, text);
}

// Looks only at the end of the run and its messages. Key dialogs are left to the caller, which is
// why ExpectKeyDialogClosed adds that check.
void ExpectSilentEnd(const ProgramOutcome& outcome) {
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_TRUE(outcome.messages.empty())
        << "first message: "
        << testing::PrintToString(outcome.messages.empty() ? std::wstring()
                                                           : outcome.messages[0].text);
}

// A queued start opens the key dialog without any message; closing it ends the program.
void ExpectKeyDialogClosed(const ProgramOutcome& outcome, const wchar_t* dialogClass) {
    ExpectSilentEnd(outcome);
    ASSERT_EQ(outcome.keyDialogs.size(), 1u);
    EXPECT_EQ(outcome.keyDialogs[0], dialogClass);
}

constexpr const wchar_t* kEncryptionDialog = L"ZYR.frmKey";
constexpr const wchar_t* kDecryptionDialog = L"ZYR.frmKeyDirect";

TEST_F(CommandLineStart, EmptyFileIsRefusedWithM1AndKept) {
    // Deleting is switched on so that the file's survival is due to the refusal and not to the
    // setting.
    m_folder.WriteSettings("Sprache=English\r\nDelete=1\r\n");
    const fs::path empty = m_folder.MakeFile(L"empty.txt", "");
    const ProgramOutcome outcome = Run(Quoted(empty));
    ExpectOneMessage(outcome, Text(418), empty.wstring() + kBreak + Text(608));
    EXPECT_TRUE(fs::exists(empty));
}

TEST_F(CommandLineStart, ExistingOutputIsRefusedWithM3WhileOriginalsStay) {
    struct Case {
        const wchar_t* item;
        const wchar_t* existing;
    };
    // Encrypting would write the item plus ".zyr"; decrypting would write it without its extension,
    // whatever the item's own extension is.
    const Case cases[] = {
        {L"doc.txt", L"doc.txt.zyr"},
        {L"b.txt.zyr", L"b.txt"},
        {L"report.txt", L"report"},
    };
    m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.item)));
        const fs::path item = m_folder.MakeFile(c.item, "item content");
        const fs::path existing = m_folder.MakeFile(c.existing, "existing content");
        const ProgramOutcome outcome = Run(Quoted(item));
        ExpectOneMessage(outcome, Text(418), OutputExists(existing));
        EXPECT_EQ(ReadAll(item), "item content");
        EXPECT_EQ(ReadAll(existing), "existing content");
        // The rows share one folder, so both files are removed and the next row meets only its own
        // pair.
        fs::remove(item);
        fs::remove(existing);
    }
}

// The same kind of pair as in the first row of the test above, but with Delete=1 the start goes on
// to the key dialog. Closing the dialog must leave both files as they were, including the one that
// encryption would replace.
TEST_F(CommandLineStart, ExistingOutputPassesWhenOriginalsAreDeleted) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=1\r\n");
    const fs::path item = m_folder.MakeFile(L"doc.txt", "item content");
    const fs::path existing = m_folder.MakeFile(L"doc.txt.zyr", "existing content");
    ExpectKeyDialogClosed(Run(Quoted(item)), kEncryptionDialog);
    EXPECT_EQ(ReadAll(item), "item content");
    EXPECT_EQ(ReadAll(existing), "existing content");
}

TEST_F(CommandLineStart, FileHeldByAnotherProcessIsRefusedWithM2OnlyWhenDeleting) {
    const fs::path busy = m_folder.MakeFile(L"busy.txt", "still here");
    // Share mode 0 makes other attempts to open the file fail for as long as this handle is open.
    const HANDLE held = ::CreateFileW(busy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    m_folder.WriteSettings("Sprache=English\r\nDelete=1\r\n");
    // Both runs take place while the file is held and differ only in the Delete setting. The
    // checks follow after the handle is closed, since ReadAll could not open the file before that.
    const ProgramOutcome deleting = Run(Quoted(busy));
    m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\n");
    const ProgramOutcome keeping = Run(Quoted(busy));
    ::CloseHandle(held);

    ExpectOneMessage(deleting, Text(418), busy.wstring() + kBreak + Text(606));
    EXPECT_TRUE(deleting.keyDialogs.empty());
    ExpectKeyDialogClosed(keeping, kEncryptionDialog);
    EXPECT_EQ(ReadAll(busy), "still here");
}

TEST_F(CommandLineStart, QueuedItemsOpenTheKeyDialogAndClosingItEndsWithoutChanges) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=1\r\n");
    // Blanks in both the folder and the file name: the path has to survive once in quotes among
    // other items and once bare as the whole argument text.
    const fs::path plain = m_folder.MakeFile(L"with blank\\a b.txt", "plain");
    const fs::path container = m_folder.MakeFile(L"x.zyr", "container");
    const fs::path folder = m_folder.Data() / L"tree";
    m_folder.MakeFile(L"tree\\a.txt", "a");
    m_folder.MakeFile(L"tree\\sub\\b.zyr", "b");

    // The shell extension quotes each path after a blank; the file association passes one bare
    // path. Queued containers take precedence: the decryption key dialog opens.
    ExpectKeyDialogClosed(
        Run(L" " + Quoted(plain) + L" " + Quoted(container) + L" " + Quoted(folder)),
        kDecryptionDialog);
    ExpectKeyDialogClosed(Run(plain.wstring()), kEncryptionDialog);

    EXPECT_EQ(ReadAll(plain), "plain");
    EXPECT_EQ(ReadAll(container), "container");
    EXPECT_EQ(ReadAll(folder / L"sub" / L"b.zyr"), "b");
    // No container may appear, since the dialog was closed without a key being entered.
    EXPECT_FALSE(fs::exists(plain.wstring() + L".zyr"));
}

TEST_F(CommandLineStart, RefusalEndsTheStartBeforeLaterItems) {
    m_folder.WriteSettings("Sprache=English\r\n");
    const fs::path good = m_folder.MakeFile(L"good.txt", "good");
    const fs::path first = m_folder.MakeFile(L"first.txt", "");
    const fs::path second = m_folder.MakeFile(L"second.txt", "");
    const ProgramOutcome outcome = Run(Quoted(good) + L" " + Quoted(first) + L" " + Quoted(second));
    // second.txt is empty as well, so a start that went on after the first refusal would show two
    // messages and fail the count of one.
    ExpectOneMessage(outcome, Text(418), first.wstring() + kBreak + Text(608));
}

// Unlike an empty file named directly, an empty file found while walking a folder does not end the
// start.
TEST_F(CommandLineStart, FolderRefusalEmptiesTheListsAndTheStartGoesOn) {
    m_folder.WriteSettings("Sprache=English\r\n");
    const fs::path folder = m_folder.Data() / L"tree";
    m_folder.MakeFile(L"tree\\a.txt", "a");
    const fs::path empty = m_folder.MakeFile(L"tree\\deep\\empty.dat", "");
    const fs::path after = m_folder.MakeFile(L"after.txt", "after");
    // The walk shows its refusal; the next item is still classified and then the start ends.
    const ProgramOutcome outcome = Run(Quoted(folder) + L" " + Quoted(after));
    ExpectOneMessage(outcome, Text(418), empty.wstring() + kBreak + Text(608));
    // The one encryption dialog shows that after.txt was still queued after the refusal.
    EXPECT_EQ(outcome.keyDialogs, std::vector<std::wstring>{kEncryptionDialog});
    EXPECT_EQ(ReadAll(after), "after");
}

TEST_F(CommandLineStart, FolderWithoutFilesSaysSo) {
    m_folder.WriteSettings("Sprache=English\r\n");
    const fs::path folder = m_folder.Data() / L"hollow";
    // Creates both levels, so the walk does find folders, just no file in them.
    fs::create_directories(folder / L"only" / L"folders");
    ExpectOneMessage(Run(Quoted(folder)), Text(418), Text(516));
}

TEST_F(CommandLineStart, ArgumentTextWithoutDrivePathsQueuesNothing) {
    m_folder.WriteSettings("Sprache=English\r\n");
    m_folder.MakeFile(L"relative.txt", "r");
    // The long row stays below the limit of 32767 characters for a Windows command line, so the
    // process can still be created and the text reaches the program.
    const std::wstring cases[] = {
        L"relative.txt",
        L"-switch",
        std::wstring(32000, L':'),
        L"::::\"\"\"::: : :",
    };
    for (const std::wstring& argumentText : cases) {
        // Only the first 40 characters go into the trace, which keeps a failure in the long row
        // readable.
        SCOPED_TRACE(argumentText.substr(0, 40));
        ExpectSilentEnd(Run(argumentText));
    }
}

TEST_F(CommandLineStart, JunkSettingsNeitherStopTheStartNorLoseFiles) {
    // Words where numbers belong, a number beyond the range of a double, control characters, and a
    // language name that points out of its folder.
    m_folder.WriteSettings("Left=abc\r\nTop=1e999\r\nDelete=yes\r\nPfad=\x01\x02\r\n"
                           "Sprache=..\\..\\nowhere\r\nMinimiert=x\r\nAutostart=1\r\n");
    const fs::path item = m_folder.MakeFile(L"doc.txt", "doc");
    // The output already exists, yet the run is expected to reach the key dialog without a
    // message, the same outcome as with Delete=1 and not the refusal that Delete=0 brings.
    m_folder.MakeFile(L"doc.txt.zyr", "zyr");
    ExpectKeyDialogClosed(Run(Quoted(item)), kEncryptionDialog);
    EXPECT_EQ(ReadAll(item), "doc");
}

TEST_F(CommandLineStart, BrokenLanguageFileLeavesTextsEmptyButStillRefuses) {
    struct Case {
        const char* name;
        std::string content; // empty name of content with remove: the file is missing
        bool remove;
    };
    std::string binary(70000, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) {
        // Because 131 is odd, each run of 256 bytes contains every byte value once, starting 7,
        // 138, 13. The content is the same in each run, so a failure can be repeated.
        binary[i] = static_cast<char>((i * 131u + 7u) % 256u);
    }
    const Case cases[] = {
        {"missing", "", true},
        {"empty", "", false},
        {"binary", binary, false},
        {"lf only", "000 MURVELLO LANGUAGEFILE\n418 Title\n608 Empty\n", false},
    };
    m_folder.WriteSettings("Sprache=English\r\n");
    const fs::path empty = m_folder.MakeFile(L"empty.txt", "");
    const fs::path language = m_folder.AppFolder() / L"English.lng";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before left behind; removing a file that is already gone is not an
        // error here.
        fs::remove(language);
        if (!c.remove) {
            // Binary mode keeps the line ends as written; text mode would turn LF into CR LF and
            // undo the "lf only" row. The temporary stream closes at the end of the statement, so
            // the file is complete before the program starts.
            std::ofstream(language, std::ios::binary) << c.content;
        }
        const ProgramOutcome outcome = Run(Quoted(empty));
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.exitCode, 0u);
        // Even without usable texts the refusal has to appear exactly once, and the path in it
        // still tells which file was meant.
        ASSERT_EQ(outcome.messages.size(), 1u);
        // Entry 418 and 608 were never stored, so the title and the entry text are empty.
        EXPECT_EQ(outcome.messages[0].title, L"");
        EXPECT_EQ(outcome.messages[0].text, empty.wstring() + kBreak);
        EXPECT_TRUE(fs::exists(empty));
    }
}

} // namespace
