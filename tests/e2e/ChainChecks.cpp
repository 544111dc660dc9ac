// Registry reads through the wide registry functions, and the run checks in GoogleTest terms.
#include "ChainChecks.h"

#include <gtest/gtest.h>

#include <windows.h>

// Reads a registry default value into a fixed buffer, and judges a finished run by its recorded
// end, messages and key dialogs.
std::optional<std::wstring> ClassRootValue(const std::wstring& subKey) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t data[2048] = {};
    DWORD type = 0;
    DWORD bytes = sizeof(data) - sizeof(wchar_t); // a zero always stays at the end
    const LONG read =
        ::RegQueryValueExW(key, L"", nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes);
    ::RegCloseKey(key);
    // Other types, including expandable strings, count as nothing, and so does a value too long
    // for the buffer, because the query then fails.
    if (read != ERROR_SUCCESS || type != REG_SZ) {
        return std::nullopt;
    }
    return std::wstring(data);
}

void ExpectCleanRun(const ProgramOutcome& outcome, const wchar_t* dialogClass) {
    EXPECT_TRUE(outcome.ended) << "the program did not end and was stopped";
    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_TRUE(outcome.messages.empty())
        << "first message: "
        << testing::PrintToString(outcome.messages.empty() ? std::wstring()
                                                           : outcome.messages[0].text);
    // The count must hold before the first entry is read; a failure leaves this helper, not the
    // calling test.
    ASSERT_EQ(outcome.keyDialogs.size(), 1u);
    EXPECT_EQ(outcome.keyDialogs[0], dialogClass);
}
