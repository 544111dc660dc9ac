// Each window's texts as its table of rows says, in process: in every language the program ships,
// once ApplyTexts has run, every row of every window shows its entry, and the entry is there.
#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/ApplyTexts.h"
#include "program/ConnectWindows.h"
#include "windows/about/frmInfo.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Loads each language in turn, lets ApplyTexts put it over the windows, and compares what each row
// reads back from its place with the loaded entry. EveryWindow pairs a window's name with a
// function that fetches its rows, and the test walks that table once per language. The fixture
// first sets the state and settings to fixed values, collects message boxes and connects the
// windows; at the end it unloads windows and fails if a message was collected.
struct WindowRows {
    const char* window;
    std::function<std::vector<TextRow>()> rows;
};

// The functions reach for their window only when called, so building the table touches no window,
// and each pass asks for its rows anew.
const std::vector<WindowRows>& EveryWindow() {
    static const std::vector<WindowRows> windows = {
        {"frmSpracheinstellung", [] { return Forms().Get<frmSpracheinstellung>().TextRows(); }},
        {"frmMain", [] { return Forms().Get<frmMain>().TextRows(); }},
        {"frmFavoriten", [] { return Forms().Get<frmFavoriten>().TextRows(); }},
        {"frmKey", [] { return Forms().Get<frmKey>().TextRows(); }},
        {"frmKeyDirect", [] { return Forms().Get<frmKeyDirect>().TextRows(); }},
        {"frmSettings", [] { return Forms().Get<frmSettings>().TextRows(); }},
        {"frmInfo", [] { return Forms().Get<frmInfo>().TextRows(); }},
    };
    return windows;
}

class WindowTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        State().runMode = RunMode::Interactive;
        State().autostartMarker = false;
        State().deleteOption = StoredFlag::Off;
        State().hotRegionEdges = HotRegionEdges{L"0", L"0", L"0", L"0"};
        WriteSetting(L"Delete", L"0");
        WriteSetting(L"Pfad", L"0");
        // The handler holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        SetMessageHandler([this](std::wstring_view text, std::wstring_view, MessageIcon) {
            m_messages.emplace_back(text);
        });
        ConnectWindows();
        Forms().Get<frmSpracheinstellung>().SetLanguageFolder(ProgramFolder());
    }
    void TearDown() override {
        for (Form* form : std::initializer_list<Form*>{
                 &Forms().Get<frmKey>(), &Forms().Get<frmKeyDirect>(), &Forms().Get<frmSettings>(),
                 &Forms().Get<frmInfo>(), &Forms().Get<frmFavoriten>(),
                 &Forms().Get<frmSpracheinstellung>()}) {
            form->Unload();
        }
        // Pending messages run while the handler is still in place, so a message box raised by the
        // unloading is counted too.
        DoEvents();
        SetMessageHandler({});
        // The text after << is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(m_messages.empty()) << "a message box: " << m_messages.front();
    }

    std::vector<std::wstring> m_messages;
};

} // namespace

TEST_F(WindowTexts, AfterApplyTextsEveryRowOfEveryWindowShowsItsEntryInEachLanguage) {
    // German after English: the second pass puts its texts over windows already loaded.
    for (const wchar_t* language : {L"English.lng", L"Deutsch.lng"}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / language), 0);
        ApplyTexts();
        for (const WindowRows& window : EveryWindow()) {
            const std::vector<TextRow> rows = window.rows();
            // Without rows the loop below would check nothing and the window would pass.
            ASSERT_FALSE(rows.empty()) << window.window;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const std::wstring& entry = Text(rows[i].entry);
                // Checked on its own, because an empty entry and an empty place would compare
                // equal below.
                EXPECT_FALSE(entry.empty()) << window.window << " row " << i << ": entry "
                                            << rows[i].entry << " is missing";
                EXPECT_EQ(rows[i].place.read(), entry)
                    << window.window << " row " << i << " (entry " << rows[i].entry << ")";
            }
        }
    }
}
