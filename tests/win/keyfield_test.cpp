// Wiping the key boxes in process, in the encryption key dialog whose change handler warns at 32
// characters: a wipe overwrites the box's text with blanks, empties it and tells the dialog
// nothing, while the user's own changes still reach it. Messages are answered by a recording
// handler.
#include "SentInput.h"
#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "windows/keys/frmKey.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kEntryMaximum = 344;
constexpr int kEntryMismatch = 336;

void Enter(HWND field) {
    ::SendMessageW(field, WM_CHAR, VK_RETURN, 1);
}

// Sees the messages a window receives while it lives, before the window's own handling.
class MessageWatch {
  public:
    using Seen = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

    MessageWatch(HWND window, Seen seen) : m_window(window), m_seen(std::move(seen)) {
        EXPECT_TRUE(::SetWindowSubclass(m_window, &MessageWatch::Proc, kId,
                                        reinterpret_cast<DWORD_PTR>(this)));
    }
    ~MessageWatch() { ::RemoveWindowSubclass(m_window, &MessageWatch::Proc, kId); }
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

  private:
    static constexpr UINT_PTR kId = 0x7e57;

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR self) {
        reinterpret_cast<MessageWatch*>(self)->m_seen(message, wParam, lParam);
        return ::DefSubclassProc(window, message, wParam, lParam);
    }

    HWND m_window;
    Seen m_seen;
};

class KeyFieldWipe : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().runMode = RunMode::Interactive;
        State().deleteOption = StoredFlag::Off;
        SetMessageHandler([this](std::wstring_view text, std::wstring_view, MessageIcon) {
            m_seen.emplace_back(text);
        });
    }
    void TearDown() override {
        SetMessageHandler({});
        Key().Unload();
        DoEvents();
    }

    static frmKey& Key() { return Forms().Get<frmKey>(); }
    static HWND Field() { return Key().txtKey(0).Hwnd(); }

    // How many times the warning for 32 characters was shown.
    int Warnings() const {
        int count = 0;
        for (const std::wstring& text : m_seen) {
            count += text == Text(kEntryMaximum) ? 1 : 0;
        }
        return count;
    }

    std::vector<std::wstring> m_seen;
};

const std::wstring kFullKey = L"abcdefghijABCDEFGHIJ0123456789!?";

struct Fill {
    const char* name;
    void (*fill)(HWND field);
};
const Fill kFills[] = {
    {"typed", [](HWND field) { Type(field, kFullKey); }},
    {"set", [](HWND field) { ::SetWindowTextW(field, kFullKey.c_str()); }},
};

struct WayOut {
    const char* name;
    void (*wipe)(frmKey& dialog);
    std::vector<int> entries; // the messages the way out shows, in order
};

TEST_F(KeyFieldWipe, AFullKeyWarnsOnceAndItsWipeShowsNoMessage) {
    const WayOut ways[] = {
        {"wipe", [](frmKey& dialog) { dialog.txtKey(0).Wipe(); }, {}},
        {"refused repetition",
         [](frmKey& dialog) {
             Type(dialog.txtKey(1).Hwnd(), L"other key");
             Enter(dialog.txtKey(1).Hwnd());
         },
         {kEntryMismatch}},
        {"closing", [](frmKey& dialog) { dialog.Unload(); }, {}},
    };
    ASSERT_EQ(kFullKey.size(), 32u);
    for (const Fill& fill : kFills) {
        for (const WayOut& way : ways) {
            SCOPED_TRACE(std::string(fill.name) + ", " + way.name);
            m_seen.clear();
            Key().Show();
            fill.fill(Field());
            ASSERT_EQ(Key().txtKey(0).Text(), kFullKey);
            EXPECT_EQ(Warnings(), 1) << "the change to 32 characters warns once";

            m_seen.clear();
            way.wipe(Key());
            std::vector<std::wstring> expected;
            for (const int entry : way.entries) {
                expected.push_back(Text(entry));
            }
            EXPECT_EQ(m_seen, expected);
            if (Key().IsLoaded()) {
                EXPECT_EQ(Key().txtKey(0).Text(), L"");
                EXPECT_EQ(Key().txtKey(1).Text(), L"");
            }
            Key().Unload();
        }
    }
}

// What the box is told and what its dialog hears: the blanks over the whole text, then the empty
// text, and not one notification on the way.
TEST_F(KeyFieldWipe, AWipeWritesBlanksThenNothingAndNotifiesTheDialogOfNeither) {
    Key().Show();
    const HWND field = Field();
    std::vector<std::wstring> written;
    int notifications = 0;
    {
        const MessageWatch dialog(Key().Hwnd(), [&](UINT message, WPARAM, LPARAM lParam) {
            if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == field) {
                ++notifications;
            }
        });
        const MessageWatch box(field, [&](UINT message, WPARAM, LPARAM lParam) {
            if (message == WM_SETTEXT) {
                written.emplace_back(reinterpret_cast<const wchar_t*>(lParam));
            }
        });
        Type(field, kFullKey);
        ASSERT_GE(notifications, 32) << "typing reaches the dialog";

        notifications = 0;
        written.clear();
        Key().txtKey(0).Wipe();
    }
    EXPECT_EQ(written, (std::vector<std::wstring>{std::wstring(32, L' '), L""}));
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(Key().txtKey(0).Text(), L"");

    // Only the wipe was kept from the dialog: the next change reaches it again.
    m_seen.clear();
    ::SetWindowTextW(field, kFullKey.c_str());
    EXPECT_EQ(Warnings(), 1);
}

} // namespace
