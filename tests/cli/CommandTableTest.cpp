// zyrcli run as its own program over a table of command lines: exit code, what it printed and the
// files left afterwards. The same table runs natively and, in the Windows build, against
// zyrcli.exe under Wine.
#include "CliFiles.h"
#include "FileTree.h"
#include "Spawn.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace fs = std::filesystem;

namespace {

// Runs the command-line tool as a separate process in a fresh folder and checks its exit code, its
// output and the files it leaves. Most cases are rows: AllRows joins the shared rows with those
// that depend on letter case, and CommandTable turns each into a test. For a row, the test creates
// the files, writes the pass-phrase file, fills in the placeholders, runs the tool and compares
// the folder with the expected list. Separate tests cover help and version, several jobs against
// one, and modification times. CommandBench holds the folders for all of them.
struct Row {
    const char* what;
    // Created in this order, so a HardLink entry has to follow the file it links to.
    std::vector<TreeFile> before;
    // "{pp}" is replaced as a whole argument or in "--passphrase-file={pp}", "{full}" at the start
    // of an argument; anywhere else they would reach the tool as typed.
    std::vector<std::string>
        args; // "{pp}" stands for the pass-phrase file (outside the work folder)
    // The rows expect 0 when every item succeeded, 1 when an item was refused or failed, and 2
    // when the command line or the pass phrase cannot be used.
    int exitCode;
    // The complete list of regular files in the work folder, so a source that stays must be listed
    // again. A hard link is expected as a Plain entry with the shared content, because the
    // comparison reads contents and does not look at links.
    std::vector<TreeFile> after;
    // Pieces of text that must each occur somewhere in standard error, in no particular order.
    // When left empty, a failing row still has to print something there.
    std::vector<std::string> errorMentions = {};
    // Written for every row, also for those that pass "-" and read the pass phrase from standard
    // input. The default ends in a newline, while the containers are made with the bare phrase, so
    // the tool has to drop the line end for them to match.
    std::string passPhraseFile = kPassPhrase + "\n";
    // What the tool gets on standard input. The rows that fill it use "--passphrase-file -".
    std::string input = "";
};

// Encrypts the containers that must fail to open, since the runs using them give the tool
// kPassPhrase.
const std::string kWrong = "not the right one";

// How the files a folder walk finds are named in messages: the folder as given, then the names.
#ifdef _WIN32
const std::string kSeparator = "\\";
#else
const std::string kSeparator = "/";
#endif

// Builds the rows that are the same on each platform. The values stand in the order of Row's
// fields, so a row that sets a late field has to fill the ones before it: one that gives its own
// pass-phrase file but expects no message puts {} for errorMentions, and one that gives standard
// input also puts "" for the file.
std::vector<Row> Rows() {
    // Shared by many rows. The same value in both the before and the after list says that the file
    // must be unchanged.
    const auto a = Plain("a.txt", "alpha");
    const auto b = Plain("b.txt", "bravo");
    const auto c = Plain("c.txt", "charlie");
    // Beyond 260 characters whatever the work folder's own path.
    const std::string deep = "tree/" + DeepName(300) + "/";
    // 200 folders, one inside the other: the walk goes down and comes back up at every level.
    std::string nested = "nest/";
    // Gives "nest/d1/d2/.../d200/". The folder parts take 9 * 3 + 90 * 4 + 101 * 5 = 892
    // characters, 897 with "nest/", so this path is also far beyond 260 characters.
    for (int level = 1; level <= 200; ++level) {
        nested += "d" + std::to_string(level) + "/";
    }
    // Where a check refuses the run, the after list repeats the contents of the before list. This
    // shows that no item was started: with "a.txt" present and "gone.txt" missing, no "a.txt.zyr"
    // may appear. An item that fails during the run does not stop the others: of three containers
    // with a wrong pass phrase on the second, the first and third are still restored. A row that
    // adds --force or --delete to a refusal shows that neither option gets round the check or
    // costs the user a file.
    return {
        {"a tree 200 folders deep encrypted with --delete",
         {Plain("nest/top.txt", "top"), Plain(nested + "bottom.txt", "bottom")},
         {"encrypt", "nest", "--delete", "--passphrase-file", "{pp}"},
         0,
         {Zyr("nest/top.txt.zyr", "top"), Zyr(nested + "bottom.txt.zyr", "bottom")}},
        {"a folder deeper than 260 characters encrypted with --delete",
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "sub/b.txt", "bravo")},
         {"encrypt", "tree", "--delete", "--passphrase-file", "{pp}"},
         0,
         {Zyr(deep + "a.txt.zyr", "alpha"), Zyr(deep + "sub/b.txt.zyr", "bravo")}},
        {"a folder deeper than 260 characters decrypted with --delete",
         {Zyr(deep + "a.txt.zyr", "alpha"), Zyr(deep + "sub/b.txt.zyr", "bravo")},
         {"decrypt", "tree", "--delete", "--passphrase-file", "{pp}"},
         0,
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "sub/b.txt", "bravo")}},
        {"a file deeper than 260 characters named as it stands",
         {Plain(deep + "a.txt", "alpha")},
         {"encrypt", deep + "a.txt", "--passphrase-file", "{pp}"},
         0,
         {Plain(deep + "a.txt", "alpha"), Zyr(deep + "a.txt.zyr", "alpha")}},
        {"a deep output that exists is named as the user named it",
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "a.txt.zyr", "old")},
         {"encrypt", deep + "a.txt", "--passphrase-file", "{pp}"},
         1,
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "a.txt.zyr", "old")},
         {"zyrcli: " + deep + "a.txt: the output " + deep + "a.txt.zyr exists"}},
        // Each check before a run on a path beyond 260 characters. Wine opens such paths without
        // the long form as well, so under Wine these rows show that every check reaches a deep
        // file and decides as on a short one, not that the long form is what makes it work on
        // Windows without long paths switched on system-wide.
        {"a deep input that does not exist",
         {Plain(deep + "a.txt", "alpha")},
         {"encrypt", deep + "a.txt", deep + "gone.txt", "--passphrase-file", "{pp}"},
         1,
         {Plain(deep + "a.txt", "alpha")},
         {"zyrcli: " + deep + "gone.txt: no such file or folder"}},
        {"a deep empty input",
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "empty", "")},
         {"encrypt", deep + "a.txt", deep + "empty", "--passphrase-file", "{pp}"},
         1,
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "empty", "")},
         {"zyrcli: " + deep + "empty: the file is empty"}},
        {"a deep output that is a folder, even with --force",
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "a.txt.zyr/inside", "kept")},
         {"encrypt", "--force", deep + "a.txt", "--passphrase-file", "{pp}"},
         1,
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "a.txt.zyr/inside", "kept")},
         {"the output " + deep + "a.txt.zyr is a folder"}},
        {"a deep existing output replaced with --force",
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "a.txt.zyr", "old")},
         {"encrypt", "--force", deep + "a.txt", "--passphrase-file", "{pp}"},
         0,
         {Plain(deep + "a.txt", "alpha"), Zyr(deep + "a.txt.zyr", "alpha")}},
        {"a deep file named twice",
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "sub/b.txt", "bravo")},
         {"encrypt", deep + "a.txt", deep + "sub/../a.txt", "--passphrase-file", "{pp}"},
         1,
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "sub/b.txt", "bravo")},
         {"the file is named more than once"}},
        {"a deep output that is another item's source",
         {Zyr(deep + "a.zyr.zyr", "inner"), Zyr(deep + "a.zyr", "outer")},
         {"decrypt", "--force", deep + "a.zyr.zyr", deep + "a.zyr", "--passphrase-file", "{pp}"},
         1,
         {Zyr(deep + "a.zyr.zyr", "inner"), Zyr(deep + "a.zyr", "outer")},
         {"the output " + deep + "a.zyr is another item's source"}},
        {"a deep output that is a hard link of its source, even with --force",
         {Plain(deep + "a.txt", "alpha"), HardLink(deep + "a.txt.zyr", deep + "a.txt")},
         {"encrypt", "--force", "--delete", deep + "a.txt", "--passphrase-file", "{pp}"},
         1,
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "a.txt.zyr", "alpha")},
         {"the output would replace the source itself"}},
        {"a deep pass-phrase file",
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "pp", kPassPhrase + "\n")},
         {"encrypt", deep + "a.txt", "--passphrase-file", deep + "pp"},
         0,
         {Plain(deep + "a.txt", "alpha"), Plain(deep + "pp", kPassPhrase + "\n"),
          Zyr(deep + "a.txt.zyr", "alpha")}},
        {"a deep pass-phrase file that does not exist",
         {Plain(deep + "a.txt", "alpha")},
         {"encrypt", deep + "a.txt", "--passphrase-file", deep + "pp"},
         2,
         {Plain(deep + "a.txt", "alpha")},
         {"cannot read the pass-phrase file " + deep + "pp"}},
        // "{full}" is the work folder's full path with a separator after it, on Windows in the
        // long form ("\\?\"), which the standard library there takes for a relative path: these
        // rows show under Wine too that the checks read such names as the file calls do.
        {"a file by its full name",
         {a},
         {"encrypt", "{full}a.txt", "--passphrase-file", "{pp}"},
         0,
         {a, Zyr("a.txt.zyr", "alpha")}},
        {"a file by its name and by its full name",
         {a},
         {"encrypt", "a.txt", "{full}a.txt", "--passphrase-file", "{pp}"},
         1,
         {a},
         {"the file is named more than once"}},
        {"an existing output of a file named by its full name",
         {a, Plain("a.txt.zyr", "old")},
         {"encrypt", "{full}a.txt", "--passphrase-file", "{pp}"},
         1,
         {a, Plain("a.txt.zyr", "old")},
         {"a.txt.zyr exists"}},
        {"a full-named output that is another item's source",
         {Zyr("a.zyr.zyr", "inner"), Zyr("a.zyr", "outer")},
         {"decrypt", "--force", "{full}a.zyr.zyr", "a.zyr", "--passphrase-file", "{pp}"},
         1,
         {Zyr("a.zyr.zyr", "inner"), Zyr("a.zyr", "outer")},
         {"is another item's source"}},
        {"a missing file by its full name",
         {a},
         {"encrypt", "a.txt", "{full}gone.txt", "--passphrase-file", "{pp}"},
         1,
         {a},
         {"gone.txt: no such file or folder"}},

        {"encrypt one file",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}"},
         0,
         {a, Zyr("a.txt.zyr", "alpha")}},
        {"options before the verb and the paths",
         {a, b},
         {"-q", "--passphrase-file", "{pp}", "encrypt", "a.txt", "b.txt"},
         0,
         {a, b, Zyr("a.txt.zyr", "alpha"), Zyr("b.txt.zyr", "bravo")}},
        {"options between and after the paths",
         {a, b},
         {"encrypt", "a.txt", "--quiet", "b.txt", "--passphrase-file={pp}"},
         0,
         {a, b, Zyr("a.txt.zyr", "alpha"), Zyr("b.txt.zyr", "bravo")}},
        {"-- ends the options",
         {Plain("-q", "dash")},
         {"encrypt", "--passphrase-file", "{pp}", "--", "-q"},
         0,
         {Plain("-q", "dash"), Zyr("-q.zyr", "dash")}},
        {"an unknown option",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}", "--fast"},
         2,
         {a},
         {"--fast"}},
        {"no verb", {a}, {"a.txt", "--passphrase-file", "{pp}"}, 2, {a}},
        {"no path", {a}, {"encrypt", "--passphrase-file", "{pp}"}, 2, {a}},
        {"an option without its value", {a}, {"encrypt", "a.txt", "--passphrase-file"}, 2, {a}},
        {"no pass phrase and no terminal", {a}, {"encrypt", "a.txt"}, 2, {a}, {"pass phrase"}},

        {"decrypt restores the name",
         {Zyr("a.txt.zyr", "alpha")},
         {"decrypt", "a.txt.zyr", "--passphrase-file", "{pp}"},
         0,
         {Zyr("a.txt.zyr", "alpha"), a}},
        {"the extension in capitals",
         {Zyr("A.ZYR", "alpha")},
         {"decrypt", "A.ZYR", "--passphrase-file", "{pp}"},
         0,
         {Zyr("A.ZYR", "alpha"), Plain("A", "alpha")}},
        {"one bad container in three",
         {Zyr("a.txt.zyr", "alpha"), Zyr("b.txt.zyr", "bravo", kWrong),
          Zyr("c.txt.zyr", "charlie")},
         {"decrypt", "a.txt.zyr", "b.txt.zyr", "c.txt.zyr", "--passphrase-file", "{pp}"},
         1,
         {Zyr("a.txt.zyr", "alpha"), Zyr("b.txt.zyr", "bravo", kWrong), Zyr("c.txt.zyr", "charlie"),
          a, c},
         {"b.txt.zyr", "wrong pass phrase"}},
        {"a damaged container next to a good one",
         {Plain("x.zyr", "twenty-three bytes long"), Zyr("a.txt.zyr", "alpha")},
         {"decrypt", "x.zyr", "a.txt.zyr", "--passphrase-file", "{pp}"},
         1,
         {Plain("x.zyr", "twenty-three bytes long"), Zyr("a.txt.zyr", "alpha"), a},
         {"x.zyr"}},
        {"decrypt a name without .zyr",
         {a},
         {"decrypt", "a.txt", "--passphrase-file", "{pp}"},
         1,
         {a},
         {"a.txt"}},

        {"a missing input refuses the whole run",
         {a},
         {"encrypt", "a.txt", "gone.txt", "--passphrase-file", "{pp}"},
         1,
         {a},
         {"gone.txt"}},
        {"an empty input refuses the whole run",
         {a, Plain("empty", "")},
         {"encrypt", "a.txt", "empty", "--passphrase-file", "{pp}"},
         1,
         {a, Plain("empty", "")},
         {"empty"}},
        {"every refused item is named",
         {a},
         {"encrypt", "gone1", "a.txt", "gone2", "--passphrase-file", "{pp}"},
         1,
         {a},
         {"gone1", "gone2"}},
        {"an existing output is refused",
         {a, b, Plain("b.txt.zyr", "keep me")},
         {"encrypt", "a.txt", "b.txt", "--passphrase-file", "{pp}"},
         1,
         {a, b, Plain("b.txt.zyr", "keep me")},
         {"b.txt.zyr"}},
        {"--force replaces an existing output",
         {a, Plain("a.txt.zyr", "old")},
         {"encrypt", "--force", "a.txt", "--passphrase-file", "{pp}"},
         0,
         {a, Zyr("a.txt.zyr", "alpha")}},
        {"the same file twice",
         {a},
         {"encrypt", "a.txt", "./a.txt", "--passphrase-file", "{pp}"},
         1,
         {a}},
        {"a decrypted name that is another input",
         {Zyr("a.zyr.zyr", "inner"), Zyr("a.zyr", "outer")},
         {"decrypt", "--force", "a.zyr.zyr", "a.zyr", "--passphrase-file", "{pp}"},
         1,
         {Zyr("a.zyr.zyr", "inner"), Zyr("a.zyr", "outer")},
         {"a.zyr.zyr"}},

        {"-o names the output",
         {a},
         {"encrypt", "a.txt", "-o", "secret.bin", "--passphrase-file", "{pp}"},
         0,
         {a, Zyr("secret.bin", "alpha")}},
        {"-o on decryption",
         {Plain("a.bin", ""), Zyr("blob", "alpha")},
         {"decrypt", "blob", "-o", "a.bin", "--force", "--passphrase-file", "{pp}"},
         0,
         {Plain("a.bin", "alpha"), Zyr("blob", "alpha")}},
        {"-o with several inputs",
         {a, b},
         {"encrypt", "a.txt", "b.txt", "-o", "out", "--passphrase-file", "{pp}"},
         2,
         {a, b}},
        {"-o with a folder",
         {Plain("d/a.txt", "alpha")},
         {"encrypt", "d", "-o", "out", "--passphrase-file", "{pp}"},
         2,
         {Plain("d/a.txt", "alpha")}},
        {"-o naming the source itself",
         {a},
         {"encrypt", "a.txt", "-o", "a.txt", "--force", "--delete", "--passphrase-file", "{pp}"},
         1,
         {a}},

        {"a folder: every file below it",
         {Plain("d/a.txt", "alpha"), Plain("d/sub/b.txt", "bravo")},
         {"encrypt", "d", "--passphrase-file", "{pp}"},
         0,
         {Plain("d/a.txt", "alpha"), Plain("d/sub/b.txt", "bravo"), Zyr("d/a.txt.zyr", "alpha"),
          Zyr("d/sub/b.txt.zyr", "bravo")}},
        {"a folder: every .zyr below it",
         {Zyr("d/a.txt.zyr", "alpha"), Plain("d/note", "left alone"),
          Zyr("d/sub/b.txt.ZYR", "bravo")},
         {"decrypt", "d", "--passphrase-file", "{pp}"},
         0,
         {Zyr("d/a.txt.zyr", "alpha"), Plain("d/note", "left alone"),
          Zyr("d/sub/b.txt.ZYR", "bravo"), Plain("d/a.txt", "alpha"),
          Plain("d/sub/b.txt", "bravo")}},
        {"a folder without files",
         {a},
         {"encrypt", "a.txt", "emptyfolder", "--passphrase-file", "{pp}"},
         1,
         {a},
         {"emptyfolder"}},
        {"a folder with an empty file",
         {Plain("d/a.txt", "alpha"), Plain("d/z", "")},
         {"encrypt", "d", "--passphrase-file", "{pp}"},
         1,
         {Plain("d/a.txt", "alpha"), Plain("d/z", "")}},
        {"a folder without containers",
         {Plain("d/a.txt", "alpha")},
         {"decrypt", "d", "--passphrase-file", "{pp}"},
         1,
         {Plain("d/a.txt", "alpha")}},

        {"--delete after encrypting",
         {a, b},
         {"encrypt", "a.txt", "b.txt", "--delete", "--passphrase-file", "{pp}"},
         0,
         {Zyr("a.txt.zyr", "alpha"), Zyr("b.txt.zyr", "bravo")}},
        {"--delete after decrypting",
         {Zyr("d/a.txt.zyr", "alpha")},
         {"decrypt", "--delete", "d", "--passphrase-file", "{pp}"},
         0,
         {Plain("d/a.txt", "alpha")}},
        {"--delete of a file one byte over 1 MiB",
         {Plain("big", std::string((1 << 20) + 1, 'b'))},
         {"encrypt", "big", "--delete", "--passphrase-file", "{pp}"},
         0,
         {Zyr("big.zyr", std::string((1 << 20) + 1, 'b'))}},
        {"--delete after restoring a file one byte over the read-back buffer",
         {Zyr("big.zyr", std::string((1 << 20) + 1, 'b'))},
         {"decrypt", "big.zyr", "--delete", "--passphrase-file", "{pp}"},
         0,
         {Plain("big", std::string((1 << 20) + 1, 'b'))}},
        {"--delete keeps the source of a failed item",
         {Zyr("a.txt.zyr", "alpha", kWrong), Zyr("b.txt.zyr", "bravo")},
         {"decrypt", "--delete", "a.txt.zyr", "b.txt.zyr", "--passphrase-file", "{pp}"},
         1,
         {Zyr("a.txt.zyr", "alpha", kWrong), b}},

        {"the pass phrase from standard input",
         {Zyr("a.txt.zyr", "alpha")},
         {"decrypt", "a.txt.zyr", "--passphrase-file", "-"},
         0,
         {Zyr("a.txt.zyr", "alpha"), a},
         {},
         "",
         kPassPhrase + "\r\nsecond line\n"},
        {"only the first line counts, CR LF removed",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}"},
         0,
         {a, Zyr("a.txt.zyr", "alpha")},
         {},
         kPassPhrase + "\r\nsomething else\r\n"},
        {"the pass phrase as Windows-1252 bytes",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}"},
         0,
         {a, Zyr("a.txt.zyr", "alpha", "caf\xC3\xA9 cr\xC3\xA8me")},
         {},
         "caf\xC3\xA9 cr\xC3\xA8me\n"},
        {"a character without a Windows-1252 byte",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}"},
         2,
         {a},
         {"Windows-1252"},
         "\xCE\xA9mega-phrase\n"},
        {"four characters are too short to encrypt",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}"},
         2,
         {a},
         {"5"},
         "abcd\n"},
        {"five characters encrypt",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}"},
         0,
         {a, Zyr("a.txt.zyr", "alpha", "abcde")},
         {},
         "abcde\n"},
        {"four characters decrypt an older container",
         {Zyr("a.txt.zyr", "alpha", "abcd")},
         {"decrypt", "a.txt.zyr", "--passphrase-file", "{pp}"},
         0,
         {Zyr("a.txt.zyr", "alpha", "abcd"), a},
         {},
         "abcd\n"},
        {"an empty pass phrase",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}"},
         2,
         {a},
         {"empty"},
         "\n"},
        {"a 16 MiB pass-phrase file named by mistake",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "{pp}"},
         2,
         {a},
         {"65536"},
         std::string(16 << 20, 'x')},
        {"a first line beyond the limit on standard input",
         {Zyr("a.txt.zyr", "alpha")},
         {"decrypt", "a.txt.zyr", "--passphrase-file", "-"},
         2,
         {Zyr("a.txt.zyr", "alpha")},
         {"65536"},
         "",
         std::string(16 << 20, 'x') + "\n"},
        {"a missing pass-phrase file",
         {a},
         {"encrypt", "a.txt", "--passphrase-file", "nowhere"},
         2,
         {a},
         {"nowhere"}},

        // Folder inputs: the walk's listing tells what a file in the folder is and what stands
        // beside it, so each check here decides on what the listing found, not on a look of its
        // own at the name.
        {"a folder and one of its files",
         {Plain("dir/a.txt", "alpha"), Plain("dir/b.txt", "bravo")},
         {"encrypt", "dir", "dir/a.txt", "--passphrase-file", "{pp}"},
         1,
         {Plain("dir/a.txt", "alpha"), Plain("dir/b.txt", "bravo")},
         {"the file is named more than once"}},
        {"a deep folder and one of its files",
         {Plain(deep + "a.txt", "alpha")},
         {"encrypt", "tree", deep + "a.txt", "--passphrase-file", "{pp}"},
         1,
         {Plain(deep + "a.txt", "alpha")},
         {"the file is named more than once"}},
        {"a folder whose file's output exists",
         {Zyr("dir/a.zyr", "alpha"), Plain("dir/a", "old")},
         {"decrypt", "dir", "--passphrase-file", "{pp}"},
         1,
         {Zyr("dir/a.zyr", "alpha"), Plain("dir/a", "old")},
         {"the output dir" + kSeparator + "a exists"}},
        {"a folder whose file's output is a folder, even with --force",
         {Plain("dir/a.txt", "alpha"), Plain("dir/a.txt.zyr/inside", "kept")},
         {"encrypt", "--force", "dir", "--passphrase-file", "{pp}"},
         1,
         {Plain("dir/a.txt", "alpha"), Plain("dir/a.txt.zyr/inside", "kept")},
         {"the output dir" + kSeparator + "a.txt.zyr is a folder"}},
        {"a folder whose file's output is a hard link of it, even with --force",
         {Plain("dir/a.txt", "alpha"), HardLink("dir/a.txt.zyr", "dir/a.txt")},
         {"decrypt", "--force", "--delete", "dir", "--passphrase-file", "{pp}"},
         1,
         {Plain("dir/a.txt", "alpha"), Plain("dir/a.txt.zyr", "alpha")},
         {"the output would replace the source itself"}},
        {"a folder whose file's output is another file's source in it",
         {Zyr("dir/a.zyr.zyr", "inner"), Zyr("dir/a.zyr", "outer")},
         {"decrypt", "--force", "dir", "--passphrase-file", "{pp}"},
         1,
         {Zyr("dir/a.zyr.zyr", "inner"), Zyr("dir/a.zyr", "outer")},
         {"the output dir" + kSeparator + "a.zyr is another item's source"}},
        {"a folder whose outputs are new",
         {Plain("dir/a.txt", "alpha"), Plain("dir/sub/b.txt", "bravo")},
         {"encrypt", "dir", "--passphrase-file", "{pp}"},
         0,
         {Plain("dir/a.txt", "alpha"), Plain("dir/sub/b.txt", "bravo"),
          Zyr("dir/a.txt.zyr", "alpha"), Zyr("dir/sub/b.txt.zyr", "bravo")}},

        {"names in any script",
         {Plain("\xC3\xBCn\xC3\xAF \xE5\x90\x8D\xE5\x89\x8D.txt", "intl")},
         {"encrypt", "\xC3\xBCn\xC3\xAF \xE5\x90\x8D\xE5\x89\x8D.txt", "--passphrase-file", "{pp}"},
         0,
         {Plain("\xC3\xBCn\xC3\xAF \xE5\x90\x8D\xE5\x89\x8D.txt", "intl"),
          Zyr("\xC3\xBCn\xC3\xAF \xE5\x90\x8D\xE5\x89\x8D.txt.zyr", "intl")}},
    };
}

// Names that differ only in letter case: two files where the file system tells them apart, one
// file named twice on Windows.
std::vector<Row> LetterCaseRows() {
    // Both branches below use this folder, and it is built as in Rows, so the deep cases meet the
    // same kind of path.
    const std::string deep = "tree/" + DeepName(300) + "/";
#ifdef _WIN32
    // Here "a.txt" and "A.TXT" open the same file, so naming both must be refused as a duplicate.
    // The last row expects the message to say "a", the name derived from "a.zyr", although the
    // file in the way is stored as "A". The after lists keep the spelling the files were created
    // with, since CompareFiles compares names exactly.
    return {{"a deep file named twice in different letter case",
             {Plain(deep + "a.txt", "alpha")},
             {"encrypt", deep + "a.txt", deep + "A.TXT", "--passphrase-file", "{pp}"},
             1,
             {Plain(deep + "a.txt", "alpha")},
             {"the file is named more than once"}},
            {"a folder and one of its files in different letter case",
             {Plain("dir/a.txt", "alpha")},
             {"encrypt", "dir", "DIR/A.TXT", "--passphrase-file", "{pp}"},
             1,
             {Plain("dir/a.txt", "alpha")},
             {"the file is named more than once"}},
            {"a folder and a file in its subfolder in different letter case",
             {Plain("dir/a.txt", "alpha"), Plain("dir/sub/b.txt", "bravo")},
             {"encrypt", "dir", "DIR/SUB/B.TXT", "--passphrase-file", "{pp}"},
             1,
             {Plain("dir/a.txt", "alpha"), Plain("dir/sub/b.txt", "bravo")},
             {"the file is named more than once"}},
            {"a folder whose file's output exists in different letter case",
             {Zyr("dir/a.zyr", "alpha"), Plain("dir/A", "old")},
             {"decrypt", "dir", "--passphrase-file", "{pp}"},
             1,
             {Zyr("dir/a.zyr", "alpha"), Plain("dir/A", "old")},
             {"the output dir" + kSeparator + "a exists"}}};
#else
    // These rows need a file system that tells letter case apart. "a.zyr" and "a.ZYR" are then two
    // sources, and as the extension counts in either case, both would be restored as "a", which
    // must be refused before either is written. In the second row the output "a" is free although
    // "A" exists, so the run succeeds and both files are there afterwards.
    return {{"a deep output that is another item's output",
             {Zyr(deep + "a.zyr", "one"), Zyr(deep + "a.ZYR", "two")},
             {"decrypt", deep + "a.zyr", deep + "a.ZYR", "--passphrase-file", "{pp}"},
             1,
             {Zyr(deep + "a.zyr", "one"), Zyr(deep + "a.ZYR", "two")},
             {"the output " + deep + "a is another item's output"}},
            {"a folder whose file's output differs from a file there in letter case",
             {Zyr("dir/a.zyr", "alpha"), Plain("dir/A", "other")},
             {"decrypt", "dir", "--passphrase-file", "{pp}"},
             0,
             {Zyr("dir/a.zyr", "alpha"), Plain("dir/A", "other"), Plain("dir/a", "alpha")}}};
#endif
}

// Puts the rows for letter case after the shared ones. RowName uses the position in this list, so
// the shared rows have the same test names on Windows and elsewhere.
std::vector<Row> AllRows() {
    auto rows = Rows();
    for (auto& row : LetterCaseRows()) {
        // Moving is fine here: the vector is a temporary that lives until the loop ends, and
        // nothing else refers to its rows.
        rows.push_back(std::move(row));
    }
    return rows;
}

// Copies the UTF-8 bytes of the path one by one into a plain string, the form in which the
// arguments are kept. The path's own string() would use the system's code page on Windows and
// could lose characters.
std::string Utf8(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A scratch folder with a work folder (the tool's working folder) and a pass-phrase file beside it.
class CommandBench {
  public:
    // m_scratch is already constructed when this body runs, so Work() can be used. The one call
    // makes the work folder along with "emptyfolder", which the row about a folder without files
    // names. Every bench has that folder, but it does not disturb the comparisons, since ListFiles
    // reports regular files and not folders.
    CommandBench() { fs::create_directories(Work() / "emptyfolder"); }

    // The tool runs in this folder, so a relative name such as "a.txt" in a row means the file
    // CreateFiles put here. What lies beside it in the scratch folder stays out of CompareFiles.
    fs::path Work() const { return m_scratch.Path() / "work"; }

    // The work folder as "{full}" stands for it.
    std::string FullWork() const {
#ifdef _WIN32
        // Windows takes a name that starts with "\\?\" as it stands and does not turn "/" into
        // "\", so each separator has to be replaced first. The prefix also needs a full path after
        // it, so this relies on the scratch folder's path being absolute.
        std::wstring full = Work().native();
        std::replace(full.begin(), full.end(), L'/', L'\\');
        return Utf8(L"\\\\?\\" + full + L"\\");
#else
        // The closing separator lets a row write "{full}a.txt" with nothing in between, which
        // becomes the work folder's path followed by "/a.txt".
        return Utf8(fs::absolute(Work())) + "/";
#endif
    }

    // Writes the content exactly as the row gives it, line ends included, and returns the path as
    // an argument for the tool. The file lies beside the work folder, so it does not count among
    // the files left there. Its name is fixed, so a bench is meant to hold one such file at a
    // time.
    std::string PassPhraseFile(const std::string& content) {
        const auto file = m_scratch / "passphrase";
        WriteWholeFile(file, {content.begin(), content.end()});
        return Utf8(file);
    }

    // Starts the tool once in the work folder, so the files have to be in place before the call.
    // It may be called repeatedly on one bench, and a later run then sees what the earlier ones
    // left, as the test of modification times needs.
    SpawnResult Run(const std::vector<std::string>& args, const std::string& input = "") {
        return Spawn(ZyrcliPath(), args, input, Work(), m_scratch.Path());
    }

  private:
    // Owned by the bench, so a test that makes its own bench does not meet the files of another
    // one. Work() and PassPhraseFile() both take their paths from it.
    ScratchFolder m_scratch;
};

// Has no state of its own; it ties the test below to Row as its parameter. As every row is a
// separate test, a failing row does not keep the rest from running.
class CommandTable : public ::testing::TestWithParam<Row> {};

// Runs one row from start to end. The checks are EXPECT rather than ASSERT, so a wrong exit code
// does not hide what happened to the files, and most print the tool's standard error to show its
// reason.
TEST_P(CommandTable, ExitCodeOutputAndFiles) {
    const Row& row = GetParam();
    CommandBench bench;
    // Must come before the run. The work folder itself exists already, made by the bench's
    // constructor.
    CreateFiles(bench.Work(), row.before);
    const std::string passPhraseFile = bench.PassPhraseFile(row.passPhraseFile);
    std::vector<std::string> args;
    for (const auto& arg : row.args) {
        // The first two cases compare the whole argument, so the form with "=" needs its own line.
        // "{full}" is six characters long, so substr(6) leaves the name: "{full}gone.txt" becomes
        // the full work folder followed by "gone.txt". Any other argument goes through unchanged.
        args.push_back(arg == "{pp}"                     ? passPhraseFile
                       : arg == "--passphrase-file={pp}" ? "--passphrase-file=" + passPhraseFile
                       : arg.starts_with("{full}")       ? bench.FullWork() + arg.substr(6)
                                                         : arg);
    }
    const auto result = bench.Run(args, row.input);
    EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
    EXPECT_EQ(result.out, "") << "only --help and --version print on standard output";
    // CompareFiles returns a description of the first difference, or nothing when all agree.
    // Comparing with "" therefore puts that description into the test's output.
    EXPECT_EQ(CompareFiles(bench.Work(), row.after), "") << result.err;
    // Each text is searched from the start, so the order of the messages is not checked here;
    // ItemsAtOnceEndAsOneByOne does that.
    for (const auto& mention : row.errorMentions) {
        EXPECT_NE(result.err.find(mention), std::string::npos) << "stderr: " << result.err;
    }
    // Covers rows that expect a failure without naming any text, such as the one without a verb.
    if (row.exitCode != 0) {
        EXPECT_NE(result.err, "") << "a failure always says why";
    }
}

// GoogleTest wants parameter names that are unique and free of spaces and punctuation. Other
// characters therefore become "_", and the index in front keeps two descriptions apart that would
// end up alike: "no verb" at index 7 would become "7_no_verb".
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char c : std::string(info.param.what)) {
        // Plain ranges instead of isalnum, so the result does not depend on the locale and a byte
        // above 127 simply becomes "_".
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return std::to_string(info.index) + "_" + name;
}

// The index counts through AllRows, so a row added in the middle changes the test names of all
// rows after it. Filters that pick a test by its full name have to follow.
INSTANTIATE_TEST_SUITE_P(Rows, CommandTable, ::testing::ValuesIn(AllRows()), RowName);

TEST(Command, HelpAndVersionPrintOnStandardOutput) {
    CommandBench bench;
    // "x" does not exist and no pass phrase is given, so each would be an error in a real run.
    // --help has to win over both and end with 0.
    const auto help = bench.Run({"encrypt", "x", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--passphrase-file"), std::string::npos);
    // Matches the help text literally, with its two spaces after the exit code, so a new layout of
    // that text needs a change here as well.
    EXPECT_NE(help.out.find("3  an I/O error"), std::string::npos);
    // The same limit that the table's rows with an overlong pass phrase look for in the error
    // message.
    EXPECT_NE(help.out.find("at most 65536 bytes"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    const auto version = bench.Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // asks whether the output begins with "zyrcli ". The version after it is left open.
    EXPECT_EQ(version.out.rfind("zyrcli ", 0), 0u) << version.out;
    EXPECT_EQ(version.err, "");
}

// Several items at once against one after another, as separate programs: mixed runs end with the
// same exit code, the same files and the same standard error, reports in the items' order.
TEST(Command, ItemsAtOnceEndAsOneByOne) {
    // 6 << 20 is 6,291,456 bytes. In the mixed runs this item is named first, so small items named
    // after it can finish earlier and would show up in the wrong order if their reports were
    // printed as they ended.
    const std::string big(6 << 20, 'q'); // still at work when the small items after it are done
    // The two lists grow in step: what the folder holds before the run, and what it must hold
    // after encrypting with --delete, when the sources are gone.
    std::vector<TreeFile> folder = {Plain("d/big", big)};
    std::vector<TreeFile> folderEncrypted = {Zyr("d/big.zyr", big)};
    // Adds "d/0" to "d/19", each with its own text. "d/7" holds "file 7" and must end as "d/7.zyr"
    // with the same text inside, so contents swapped between jobs would be noticed.
    for (int i = 0; i < 20; ++i) {
        folder.push_back(Plain("d/" + std::to_string(i), "file " + std::to_string(i)));
        folderEncrypted.push_back(
            Zyr("d/" + std::to_string(i) + ".zyr", "file " + std::to_string(i)));
    }
    // The table below picks entries by position, so the order matters. Positions 0 and 3 can be
    // decrypted; 1 and 4 have another pass phrase and 2 is no container. Failures thus stand
    // before, between and after items that succeed.
    const std::vector<TreeFile> mixed = {Zyr("big.zyr", big), Zyr("w.zyr", "whiskey", kWrong),
                                         Plain("x.zyr", "twenty-three bytes long"),
                                         Zyr("c.txt.zyr", "charlie"),
                                         Zyr("v.zyr", "victor", kWrong)};
    const std::vector<std::string> mixedNames = {"big.zyr", "w.zyr", "x.zyr", "c.txt.zyr", "v.zyr"};
    // Like Row, but without fields for the pass phrase, because each run here uses kPassPhrase.
    // The arguments leave out -j and the pass-phrase file, which the loop adds.
    const struct {
        const char* what;
        std::vector<TreeFile> before;
        std::vector<std::string> args;
        int exitCode;
        // With --delete, just the sources of restored items may go. The second row therefore keeps
        // mixed[1], mixed[2] and mixed[4] next to the restored "big" and "c.txt".
        std::vector<TreeFile> after;
        // Each name is looked up with ": " after it, the way a report starts. An empty list skips
        // this search, but the two runs still have to print the same.
        std::vector<std::string> reported; // in this order on standard error
    } table[] = {
        {"decrypting good, wrong and damaged containers",
         mixed,
         {"decrypt", "big.zyr", "w.zyr", "x.zyr", "c.txt.zyr", "v.zyr"},
         1,
         {mixed[0], mixed[1], mixed[2], mixed[3], mixed[4], Plain("big", big),
          Plain("c.txt", "charlie")},
         {"w.zyr", "x.zyr", "v.zyr"}},
        {"the same with --delete",
         mixed,
         {"decrypt", "--delete", "big.zyr", "w.zyr", "x.zyr", "c.txt.zyr", "v.zyr"},
         1,
         {mixed[1], mixed[2], mixed[4], Plain("big", big), Plain("c.txt", "charlie")},
         {"w.zyr", "x.zyr", "v.zyr"}},
        {"refusals before the run",
         {Plain("a.txt", "alpha"), Plain("b.txt", "bravo"), Plain("b.txt.zyr", "in the way")},
         {"encrypt", "a.txt", "gone.txt", "b.txt"},
         1,
         {Plain("a.txt", "alpha"), Plain("b.txt", "bravo"), Plain("b.txt.zyr", "in the way")},
         {"gone.txt", "b.txt"}},
        {"a folder with --delete", folder, {"encrypt", "--delete", "d"}, 0, folderEncrypted, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // Holds the standard error of the run with one job, against which the run with four is
        // compared. It is declared inside the loop over the rows, so each row starts anew.
        std::string firstError;
        // One job has to come first, since its output is the measure for the second pass.
        for (const char* jobs : {"1", "4"}) {
            SCOPED_TRACE(std::string("-j ") + jobs);
            // A new bench for each pass: the first run leaves its outputs behind and, with
            // --delete, removes sources, so a second run in the same folder would start from other
            // files.
            CommandBench bench;
            CreateFiles(bench.Work(), row.before);
            // A copy, because the options added next contain this bench's pass-phrase path and
            // must not stay in the row for the next pass.
            auto args = row.args;
            args.insert(args.end(),
                        {"-j", jobs, "--passphrase-file", bench.PassPhraseFile(kPassPhrase)});
            const auto result = bench.Run(args);
            EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
            EXPECT_EQ(CompareFiles(bench.Work(), row.after), "") << result.err;
            // Where the next search begins. It moves past every name found, so a report that comes
            // too early is not found and the test fails. For "gone.txt" and "b.txt", the text
            // "b.txt: " has to occur after "gone.txt".
            std::size_t from = 0;
            for (const auto& name : row.reported) {
                const auto at = result.err.find(name + ": ", from);
                // ASSERT, because npos plus the name's length would wrap round to a small number
                // and the next search would start from a meaningless place. It ends the whole
                // test, including the rows still to come.
                ASSERT_NE(at, std::string::npos) << name << " in order in\n" << result.err;
                from = at + name.size();
            }
            // jobs is a pointer to characters, so one side is made a std::string to compare the
            // text and not the addresses.
            if (jobs == std::string("1")) {
                firstError = result.err;
            } else {
                // The two runs have different scratch folders, so this also relies on messages
                // that name the items as given on the command line, relative to the work folder. A
                // message with a full path would differ between the passes.
                EXPECT_EQ(result.err, firstError);
            }
        }
    }
}

// The container carries the source's modification time, the restored file the container's.
TEST(Command, ModificationTimesAreKeptBothWays) {
    CommandBench bench;
    CreateFiles(bench.Work(), {Plain("a.txt", "alpha")});
    // Both paths are used twice: after encryption the source is gone, and after decryption the
    // same path is the restored file.
    const auto source = bench.Work() / "a.txt", container = bench.Work() / "a.txt.zyr";
    // 400 days back, so a container that merely had the time of its own creation could not match
    // by chance.
    fs::last_write_time(source, fs::last_write_time(source) - std::chrono::hours(24 * 400));
    const auto sourceTime = fs::last_write_time(source); // as the file system stores it
    const auto passPhraseFile = bench.PassPhraseFile(kPassPhrase);

    // --delete removes "a.txt", which lets the later decryption write that name without --force.
    // It also means that the time read at the end belongs to the restored file and not to the
    // first one. ASSERT, since without a container the rest has nothing to look at.
    ASSERT_EQ(
        bench.Run({"encrypt", "a.txt", "--delete", "--passphrase-file", passPhraseFile}).exitCode,
        0);
    EXPECT_EQ(fs::last_write_time(container), sourceTime);

    // Moves the container 30 days further back, so its time differs from the source's. Otherwise
    // the last check could not tell whether the restored file took its time from the container
    // file or got the first source's time in some other way.
    fs::last_write_time(container, sourceTime - std::chrono::hours(24 * 30));
    // Read back like the source's time, so that rounding by the file system does not spoil the
    // comparison.
    const auto containerTime = fs::last_write_time(container);
    ASSERT_EQ(bench.Run({"decrypt", "a.txt.zyr", "--passphrase-file", passPhraseFile}).exitCode, 0);
    EXPECT_EQ(fs::last_write_time(source), containerTime);
}

} // namespace
