// The ".zyr" association under the class root, read back through the registry functions.
#include "registry_test_keys.h"

#include "settings/modRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every test starts and ends without the keys it may write.
class Association : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        for (const wchar_t* key : {L".zyr", L"ZYR", L"Crypt", L"Other.File"}) {
            RemoveTree(key);
        }
    }
};

struct AssociationCase {
    const wchar_t* folder;
    const wchar_t* program;
    const wchar_t* command;
};

TEST_F(Association, WritesTheFourDefaultValues) {
    const AssociationCase cases[] = {
        {L"C:\\Programme\\Murvello", L"ZYR", L"\"C:\\Programme\\Murvello\\ZYR.exe\" %1"},
        {L"C:\\Programme\\Murvello\\", L"ZYR", L"\"C:\\Programme\\Murvello\\ZYR.exe\" %1"},
        // Names outside the ANSI code page survive: the values are written in wide form.
        {L"C:\\\u0420\u0430\u0431\u043e\u0442\u0430 \u03a9", L"ZYR",
         L"\"C:\\\u0420\u0430\u0431\u043e\u0442\u0430 \u03a9\\ZYR.exe\" %1"},
    };
    for (const AssociationCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "folder " << testing::PrintToString(std::wstring(c.folder)));
        CreateAssociation(L"zyr", c.folder, c.program, L"ZYR File", L"C:\\P\\ZYR_icon.ico");
        EXPECT_EQ(StoredText(L".zyr"), L"ZYR");
        EXPECT_EQ(StoredText(L"ZYR"), L"ZYR File");
        EXPECT_EQ(StoredText(L"ZYR\\DefaultIcon"), L"C:\\P\\ZYR_icon.ico,0");
        EXPECT_EQ(StoredText(L"ZYR\\shell\\open\\command"), c.command);
        Clean();
    }
}

TEST_F(Association, CreatingTwiceWritesTheSameValuesOnce) {
    CreateAssociation(L"zyr", L"C:\\A", L"ZYR", L"ZYR File", L"C:\\A\\ZYR_icon.ico");
    CreateAssociation(L"zyr", L"C:\\B", L"ZYR", L"ZYR File", L"C:\\B\\ZYR_icon.ico");
    auto keys = SubKeys(L"ZYR");
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"DefaultIcon", L"shell"}));
    EXPECT_EQ(SubKeys(L"ZYR\\shell"), std::vector<std::wstring>{L"open"});
    EXPECT_EQ(SubKeys(L"ZYR\\shell\\open"), std::vector<std::wstring>{L"command"});
    EXPECT_EQ(StoredText(L"ZYR\\shell\\open\\command"), L"\"C:\\B\\ZYR.exe\" %1");
    EXPECT_EQ(StoredText(L"ZYR\\DefaultIcon"), L"C:\\B\\ZYR_icon.ico,0");
}

TEST_F(Association, ARenamedProgramIsUsedAsTypeKeyAndInTheCommand) {
    CreateAssociation(L"zyr", L"C:\\A", L"ZYR", L"ZYR File", L"C:\\A\\ZYR_icon.ico");
    CreateAssociation(L"zyr", L"C:\\A", L"Crypt", L"ZYR File", L"C:\\A\\ZYR_icon.ico");
    EXPECT_EQ(StoredText(L".zyr"), L"Crypt");
    EXPECT_EQ(StoredText(L"Crypt"), L"ZYR File");
    EXPECT_EQ(StoredText(L"Crypt\\shell\\open\\command"), L"\"C:\\A\\Crypt.exe\" %1");
}

TEST_F(Association, AnEmptyIconPathWritesNoIconKey) {
    CreateAssociation(L"zyr", L"C:\\A", L"ZYR", L"ZYR File", L"");
    EXPECT_FALSE(KeyExists(L"ZYR\\DefaultIcon"));
    EXPECT_EQ(StoredText(L"ZYR\\shell\\open\\command"), L"\"C:\\A\\ZYR.exe\" %1");
}

TEST_F(Association, RemovalDeletesTheExtensionAndTheTypeKeyTree) {
    CreateAssociation(L"zyr", L"C:\\A", L"ZYR", L"ZYR File", L"C:\\A\\ZYR_icon.ico");
    RemoveAssociation(L"zyr");
    EXPECT_FALSE(KeyExists(L".zyr"));
    EXPECT_FALSE(KeyExists(L"ZYR"));
}

TEST_F(Association, RemovalTrustsTheExtensionKey) {
    CreateAssociation(L"zyr", L"C:\\A", L"ZYR", L"ZYR File", L"C:\\A\\ZYR_icon.ico");
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L".zyr", L"", L"Other.File"), ERROR_SUCCESS);
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L"Other.File\\shell\\edit\\command", L"", L"x"),
              ERROR_SUCCESS);
    RemoveAssociation(L"zyr");
    EXPECT_FALSE(KeyExists(L".zyr"));
    EXPECT_FALSE(KeyExists(L"Other.File"));
    // The key the extension no longer named is not the program's business any more.
    EXPECT_EQ(StoredText(L"ZYR"), L"ZYR File");
}

TEST_F(Association, AnExtensionKeyWithoutATypeNameIsLeftAlone) {
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L".zyr\\ShellNew", L"", L"kept"),
              ERROR_SUCCESS);
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR", L"", L"ZYR File"), ERROR_SUCCESS);
    RemoveAssociation(L"zyr");
    EXPECT_EQ(StoredText(L".zyr\\ShellNew"), L"kept");
    EXPECT_EQ(StoredText(L"ZYR"), L"ZYR File");
}

TEST_F(Association, HelpersReadFallbacksAndReportMissingKeys) {
    EXPECT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR", L"", L"none"), L"none");
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR", L"", L"ZYR File"), ERROR_SUCCESS);
    EXPECT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR", L"", L"none"), L"ZYR File");
    EXPECT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR", L"Missing", L"none"), L"none");
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR", L"Named", L"v"), ERROR_SUCCESS);
    EXPECT_EQ(StoredText(L"ZYR", L"Named"), L"v");
    EXPECT_EQ(StoredText(L"ZYR"), L"ZYR File");
    // Long values come back whole, not cut at a fixed buffer.
    const std::wstring longText(600, L'x');
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR\\Long", L"", longText), ERROR_SUCCESS);
    EXPECT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR\\Long", L"", L"none"), longText);
    EXPECT_EQ(DeleteRegistryKey(HKEY_CLASSES_ROOT, L"ZYR"), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists(L"ZYR"));
    EXPECT_NE(DeleteRegistryKey(HKEY_CLASSES_ROOT, L"ZYR"), ERROR_SUCCESS);
}

} // namespace
