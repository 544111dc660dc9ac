// The named language entries against the language files that ship: a name whose number is mistyped
// would show an empty caption or message in every language.
#include "i18n/Entries.h"
#include "EntriesData.h"
#include "i18n/modSprache.h"
#include "settings/modINI.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace {

// Every name the header gives, read from its text, so a name added later is checked as well.
std::map<std::string, int> NamedEntries() {
    const std::string header = kEntriesHeaderText;
    const std::regex declaration(R"(inline constexpr int (kEntry\w+) = (\d+);)");
    std::map<std::string, int> named;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        named.emplace((*it)[1].str(), std::stoi((*it)[2].str()));
    }
    return named;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(NamedEntries, EachNamesItsOwnNumber) {
    const std::map<std::string, int> named = NamedEntries();
    // Every declaration was read: one written another way would escape the check below.
    ASSERT_EQ(named.size(), Occurrences(kEntriesHeaderText, "inline constexpr"));
    ASSERT_FALSE(named.empty());
    std::map<int, std::string> byNumber;
    for (const auto& [name, entry] : named) {
        const auto [first, added] = byNumber.emplace(entry, name);
        EXPECT_TRUE(added) << name << " and " << first->second << " both name entry " << entry;
    }
    // The text is read as the compiler reads it.
    EXPECT_EQ(named.at("kEntryRefusalTitle"), kEntryRefusalTitle);
    EXPECT_EQ(named.at("kEntryLanguageFileMark"), kEntryLanguageFileMark);
}

TEST(NamedEntries, EveryOneHasATextInEachShippedLanguage) {
    const std::map<std::string, int> named = NamedEntries();
    ASSERT_FALSE(named.empty());
    for (const char* language : {"English.lng", "Deutsch.lng"}) {
        SCOPED_TRACE(language);
        StringTable table;
        ASSERT_EQ(LoadLanguage(table, ProgramFolder() / language), 0);
        EXPECT_TRUE(IsValidLanguage(table));
        for (const auto& [name, entry] : named) {
            EXPECT_FALSE(table.Text(entry).empty()) << name << " = " << entry;
        }
    }
}
