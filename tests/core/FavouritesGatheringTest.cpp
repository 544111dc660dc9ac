// Which file each favourite stands for in the two runs, against a small fake disk.
#include "core/rules/FavouritesGathering.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct GatherCase {
    std::set<std::wstring> disk; // files and folders present
    std::wstring entry;
    std::optional<std::wstring> encrypt;
    std::vector<std::wstring> decrypt;
};

} // namespace

TEST(FavouritesGathering, EachEntryStandsForTheFileTheRulesName) {
    const std::vector<GatherCase> cases = {
        // The plain file is there: encrypted; nothing to decrypt.
        {{L"C:\\d\\report.doc"}, L"C:\\d\\report.doc", L"C:\\d\\report.doc", {}},
        // Only the container is there: nothing to encrypt; decrypted from the container.
        {{L"C:\\d\\photo.jpg.zyr"}, L"C:\\d\\photo.jpg", std::nullopt, {L"C:\\d\\photo.jpg.zyr"}},
        // An entry naming the container while only the plain file exists: its plain file.
        {{L"C:\\d\\report.doc"}, L"C:\\d\\report.doc.zyr", L"C:\\d\\report.doc", {}},
        // A manifest is never shortened, although the program beside it exists.
        {{L"C:\\d\\app.exe", L"C:\\d\\app.exe.manifest"},
         L"C:\\d\\app.exe.manifest",
         L"C:\\d\\app.exe.manifest",
         {}},
        // Any other entry whose shorter name exists is shortened.
        {{L"C:\\d\\data", L"C:\\d\\data.txt"}, L"C:\\d\\data.txt", L"C:\\d\\data", {}},
        // Both forms present: the container entry is decrypted once, the plain one from it.
        {{L"C:\\d\\report.doc", L"C:\\d\\report.doc.zyr"},
         L"C:\\d\\report.doc.zyr",
         L"C:\\d\\report.doc",
         {L"C:\\d\\report.doc.zyr"}},
        {{L"C:\\d\\report.doc", L"C:\\d\\report.doc.zyr"},
         L"C:\\d\\report.doc",
         L"C:\\d\\report.doc",
         {L"C:\\d\\report.doc.zyr"}},
        // A container entry without its plain file: nothing to encrypt.
        {{L"C:\\d\\box.zyr"}, L"C:\\d\\box.zyr", std::nullopt, {L"C:\\d\\box.zyr"}},
        // A container entry of a container: both are classified, in this order.
        {{L"C:\\d\\box.zyr", L"C:\\d\\box.zyr.zyr"},
         L"C:\\d\\box.zyr",
         std::nullopt,
         {L"C:\\d\\box.zyr", L"C:\\d\\box.zyr.zyr"}},
        // A missing file is skipped both ways.
        {{}, L"C:\\d\\gone.txt", std::nullopt, {}},
        // A relative entry is asked of the disk as it stands.
        {{L"Sub\\a.txt"}, L"Sub\\a.txt", L"Sub\\a.txt", {}},
        // A folder bearing the entry's shorter name is what the classification gets.
        {{L"C:\\d\\notes", L"C:\\d\\notes.txt"}, L"C:\\d\\notes.txt", L"C:\\d\\notes", {}},
    };
    for (const GatherCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.entry));
        std::vector<std::wstring> asked;
        const PathExists exists = [&](std::wstring_view path) {
            asked.emplace_back(path);
            return c.disk.contains(std::wstring(path));
        };
        EXPECT_EQ(EncryptionItemFor(c.entry, exists), c.encrypt);
        EXPECT_EQ(DecryptionItemsFor(c.entry, exists), c.decrypt);
        EXPECT_FALSE(asked.empty());
    }
}
