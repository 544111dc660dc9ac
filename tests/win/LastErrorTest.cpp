// The platform's last error as the program's error, as a text and as a COM result.
#include "app/LastError.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

TEST(LastError, CodesBecomeTheirComResults) {
    const struct {
        DWORD code;
        HRESULT expected;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, static_cast<HRESULT>(0x80070002)},
        {ERROR_ACCESS_DENIED, E_ACCESSDENIED},
        {ERROR_INVALID_MENU_HANDLE, static_cast<HRESULT>(0x80070579)},
        // A call that failed without leaving a code must not turn into S_OK.
        {ERROR_SUCCESS, E_FAIL},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.code);
        EXPECT_EQ(ResultFromLastError(each.code), each.expected);
        ::SetLastError(each.code);
        EXPECT_EQ(ResultFromLastError(), each.expected);
    }
}

TEST(LastError, TextIsThePlatformsOwnWithoutItsLineBreak) {
    std::set<std::wstring> seen;
    for (const DWORD code :
         {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_DISK_FULL}) {
        SCOPED_TRACE(code);
        const std::wstring text = SystemErrorText(code);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.back(), L'\n');
        EXPECT_NE(text.back(), L'\r');
        EXPECT_EQ(text.find(L"Windows error"), std::wstring::npos) << "no system text was found";
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 4u) << "two codes were given the same text";
}

TEST(LastError, CodeWithoutSystemTextIsGivenByNumber) {
    // The customer bit: the system defines no message for such codes.
    constexpr DWORD kUnknown = 0x20001234;
    EXPECT_EQ(SystemErrorText(kUnknown), L"Windows error " + std::to_wstring(kUnknown));
}

TEST(LastError, ErrorCarriesTheThreadsLastCodeItsSourceAndText) {
    ::SetLastError(ERROR_SHARING_VIOLATION);
    const Error error = LastError("Test.Open");
    EXPECT_EQ(error.number, static_cast<std::int32_t>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(error.source, "Test.Open");
    EXPECT_EQ(error.description, SystemErrorText(ERROR_SHARING_VIOLATION));

    const Error given = LastError("Test.Read", ERROR_HANDLE_EOF);
    EXPECT_EQ(given.number, static_cast<std::int32_t>(ERROR_HANDLE_EOF));
    EXPECT_EQ(given.description, SystemErrorText(ERROR_HANDLE_EOF));

    ::SetLastError(ERROR_ACCESS_DENIED);
    try {
        ThrowLastError("Test.Create");
        ADD_FAILURE() << "nothing was thrown";
    } catch (const Error& thrown) {
        EXPECT_EQ(thrown.number, static_cast<std::int32_t>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(thrown.source, "Test.Create");
    }
}

} // namespace
