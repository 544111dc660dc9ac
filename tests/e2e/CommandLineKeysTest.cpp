// ZYR.exe started with a file, its key dialog used only through the keyboard: the dialog comes up
// in front with the focus in its key field, the pass phrase typed, the repetition field reached by
// Tab or Enter, Enter confirms; then the container decrypted back the same way.
#include "Engine.h"
#include "KeyboardRoad.h"
#include "TypedKeys.h"
#include "WindowWaits.h"

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPassPhrase = L"Sommer7!Regen";

using CommandLineKeys = KeyboardRoad;

TEST_F(CommandLineKeys, AFileIsEncryptedAndDecryptedBackWithTypedKeysOnly) {
    Folder().WriteSettings("Sprache=English\r\nDelete=0\r\n");
    std::string content = "typed, never clicked\r\n";
    for (int i = 0; i < 256; ++i) {
        content += static_cast<char>(i);
    }
    const struct {
        WORD toRepetition;
        const wchar_t* name;
    } roads[] = {{VK_TAB, L"tab.txt"}, {VK_RETURN, L"enter.txt"}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.toRepetition == VK_TAB ? "Tab to the repetition field"
                                                 : "Enter to the repetition field");
        const fs::path plain = Folder().MakeFile(road.name, content);
        const fs::path container = plain.wstring() + L".zyr";

        Start(Quoted(plain));
        const HWND encrypt = Foreground(kEncryptClass);
        ASSERT_NE(encrypt, nullptr);
        ASSERT_NO_FATAL_FAILURE(EncryptWith(encrypt, kPassPhrase, road.toRepetition));
        ASSERT_NO_FATAL_FAILURE(ExpectEnd());
        EXPECT_EQ(OpenContainer(container, kPassPhrase), content);
        EXPECT_EQ(ReadAll(plain), content) << "Delete=0 keeps the original";

        fs::remove(plain);
        Start(Quoted(container));
        const HWND decrypt = Foreground(kDecryptClass);
        ASSERT_NE(decrypt, nullptr);
        ASSERT_TRUE(WaitForFocus(decrypt, kTxtKeyDirectId))
            << "the key field has no focus; " << KeysGoTo();
        TypeText(kPassPhrase);
        Press(VK_RETURN);
        ASSERT_NO_FATAL_FAILURE(ExpectEnd());
        EXPECT_EQ(ReadAll(plain), content);
    }
}

} // namespace
