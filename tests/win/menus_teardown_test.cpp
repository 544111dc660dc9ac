// A form whose menus are still drawn when the program ends, as a start-up that fails after the drop
// zone has loaded leaves it: the forms' registry, made before the menu drawing, destroys the window
// in the static teardown, and the window's procedure still reaches the drawing then. The program
// runs under Wine's heap checking, which overwrites freed blocks, so a drawing already freed faults
// at its first use. The test framework has reported by then: a check that fails in the teardown
// ends the program with a failure of its own.
#include "base/Form.h"
#include "base/FormRegistry.h"
#include "core/rules/ODMenuLayout.h"
#include "parts/menus/modODMenus.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr const wchar_t* kCaption = L"Options";
constexpr const wchar_t* kProperty = L"ODMenuOrigProc";

[[noreturn]] void FailAtTheEnd(const char* what) {
    std::fprintf(stderr, "at the program's end: %s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

// The window the teardown destroyed, looked at once everything made after this record has gone.
struct TeardownRecord {
    HWND window = nullptr;

    ~TeardownRecord() {
        if (window == nullptr) {
            FailAtTheEnd("the form was not destroyed in the teardown");
        }
        if (::IsWindow(window)) {
            FailAtTheEnd("the window outlived its form");
        }
        const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
        if (!::HeapValidate(heap, 0, nullptr) || !::HeapValidate(::GetProcessHeap(), 0, nullptr)) {
            FailAtTheEnd("the teardown damaged the heap");
        }
    }
};

TeardownRecord& Record() {
    static TeardownRecord record;
    return record;
}

class DrawnMenuForm final : public Form {
  public:
    DrawnMenuForm() : Form(FormClass{L"ZYR.DrawnMenuForm", WS_OVERLAPPEDWINDOW, 0, 4500, 3000}) {}

    // Runs in the registry's teardown, just before the base destroys the window.
    ~DrawnMenuForm() override {
        if (!IsLoaded()) {
            FailAtTheEnd("the form was unloaded before the teardown");
        }
        const HWND window = Hwnd();
        if (StoredMenuCaption(window, kBarIdentifierBase) !=
            std::optional<std::wstring>(kCaption)) {
            FailAtTheEnd("the menu drawing went before the window it draws");
        }
        Record().window = window;
    }

  protected:
    void OnLoad() override {
        const HMENU bar = ::CreateMenu();
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), kCaption);
        ::SetMenu(Hwnd(), bar);
        AttachMenuDrawing(Hwnd(), true);
    }
};

TEST(MenuDrawingAtTheEnd, AFormLeftAttachedIsDestroyedInTheTeardownWithItsDrawingIntact) {
    // Made first, so it is looked at last.
    Record();
    DrawnMenuForm& form = Forms().Get<DrawnMenuForm>();
    form.Load();
    ASSERT_TRUE(MenuDrawingActive());
    EXPECT_NE(::GetPropW(form.Hwnd(), kProperty), nullptr);
    EXPECT_EQ(StoredMenuCaption(form.Hwnd(), kBarIdentifierBase), kCaption);
}

} // namespace
