// The ".zyr" association under the class root, read back through the registry functions.
#include "registry_test_keys.h"

#include "parts/services/modRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <windows.h>

namespace {

// A key the removal tests put below the class ".zyr" names, to see whether its tree survives.
constexpr const wchar_t* kProbe = L"\\ZyrTestProbe";

std::filesystem::path TestProgram() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, length));
}

std::vector<std::wstring> SortedSubKeys(const std::wstring& key) {
    std::vector<std::wstring> names = SubKeys(key);
    std::sort(names.begin(), names.end());
    return names;
}

// Every test starts and ends without the keys it may write.
class Association : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        for (const std::wstring& key :
             {std::wstring(L".zyr"), std::wstring(L"ZYR"), std::wstring(L"Crypt"),
              std::wstring(L"Other.File"), TestProgram().stem().wstring()}) {
            RemoveTree(key);
        }
        // Probes only: these classes belong to the system.
        for (const wchar_t* system : {L"CLSID", L"*", L"Directory"}) {
            RemoveTree(system + std::wstring(kProbe));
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

TEST_F(Association, RemovalDeletesOnlyTheProgramsOwnTypeKeyAndAlwaysTheExtension) {
    const struct {
        const char* name;
        const wchar_t* typeName; // what ".zyr" names
        const wchar_t* command;  // that class's open command, when it has one
        bool removed;
    } cases[] = {
        {"our own type", L"ZYR", nullptr, true},
        {"our own type in other letters", L"zyr", nullptr, true},
        {"a type that opens the program", L"Crypt", L"\"C:\\A\\ZYR.exe\" %1", true},
        {"a type that opens the program, unquoted and in other letters", L"Crypt",
         L"c:\\a\\zyr.EXE %1", true},
        {"the class identifiers", L"CLSID", nullptr, false},
        {"every file", L"*", nullptr, false},
        {"folders", L"Directory", nullptr, false},
        {"another program's type", L"Other.File", L"\"C:\\Other\\other.exe\" \"%1\"", false},
        {"a program beside ours", L"Other.File", L"\"C:\\A\\Other.exe\" %1", false},
        {"a program given ours as its argument", L"Other.File",
         L"\"C:\\Other\\viewer.exe\" \"C:\\A\\ZYR.exe\" %1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CreateAssociation(L"zyr", L"C:\\A", L"ZYR", L"ZYR File", L"C:\\A\\ZYR_icon.ico");
        const std::wstring typeKey = c.typeName;
        ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L".zyr", L"", typeKey), ERROR_SUCCESS);
        ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, typeKey + kProbe, L"", L"probe"),
                  ERROR_SUCCESS);
        if (c.command != nullptr) {
            ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, typeKey + L"\\shell\\open\\command",
                                         L"", c.command),
                      ERROR_SUCCESS);
        }
        const std::vector<std::wstring> before = SortedSubKeys(typeKey);

        RemoveAssociation(L"zyr", L"C:\\A", L"ZYR");

        EXPECT_FALSE(KeyExists(L".zyr"));
        if (c.removed) {
            EXPECT_FALSE(KeyExists(typeKey));
        } else {
            EXPECT_EQ(StoredText(typeKey + kProbe), L"probe");
            EXPECT_EQ(SortedSubKeys(typeKey), before);
            // The type key the extension no longer named is not the program's business any more.
            EXPECT_EQ(StoredText(L"ZYR"), L"ZYR File");
        }
        Clean();
    }
}

TEST_F(Association, RemovalForTheRunningProgramTakesItsOwnTypeKey) {
    const std::filesystem::path program = TestProgram();
    const std::wstring folder = program.parent_path().wstring();
    const std::wstring name = program.stem().wstring();
    CreateAssociation(L"zyr", folder, name, L"ZYR File", folder + L"\\ZYR_icon.ico");
    ASSERT_EQ(StoredText(L".zyr"), name);
    RemoveAssociation(L"zyr");
    EXPECT_FALSE(KeyExists(L".zyr"));
    EXPECT_FALSE(KeyExists(name));
}

TEST_F(Association, AnExtensionKeyWithoutATypeNameIsLeftAlone) {
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L".zyr\\ShellNew", L"", L"kept"),
              ERROR_SUCCESS);
    ASSERT_EQ(SetRegistryDefault(HKEY_CLASSES_ROOT, L"ZYR", L"", L"ZYR File"), ERROR_SUCCESS);
    RemoveAssociation(L"zyr", L"C:\\A", L"ZYR");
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
