// The file layer's guarantees on Windows where only a moment between two of its system calls shows
// them: the test program's imports of the calls are pointed through SystemCalls_win.h.
#include "SystemCalls_win.h"
#include "TestFiles.h"
#include "core/files/DestroyFile.h"
#include "core/files/FileIo.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> kData = PatternBytes(70000, 5);
const std::vector<std::uint8_t> kNewcomer = PatternBytes(3000, 6);

// Another program moves a file onto the source's name at every moment it can: after the cut's
// flush and after each handle the destruction closes. The destruction deletes the file it checked
// and cut, never the newcomer, whenever the system lets the newcomer in.
TEST(FileLayer, AFileRenamedOntoTheNameAfterTheCutSurvives) {
    ScratchFolder folder;
    const fs::path name = folder / "a.bin";
    const fs::path newcomer = folder / "newcomer";
    WriteWholeFile(name, kData);
    WriteWholeFile(newcomer, kNewcomer);
    const auto processed = IdentityOf(name);
    ASSERT_TRUE(processed);
    bool flushed = false;
    bool moved = false;
    const auto tryToMoveIn = [&](HANDLE) {
        if (flushed && !moved) {
            moved = ::MoveFileExW(newcomer.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING);
        }
    };
    AfterHandleCall(HandleCall::FlushFileBuffers, [&](HANDLE file) {
        flushed = true;
        tryToMoveIn(file);
    });
    AfterHandleCall(HandleCall::CloseHandle, tryToMoveIn);
    const auto destroyed = DestroyFile(name, *processed);
    AfterHandleCall(HandleCall::CloseHandle, {});
    AfterHandleCall(HandleCall::FlushFileBuffers, {});

    EXPECT_TRUE(flushed) << "the cut was never flushed";
    ASSERT_TRUE(moved) << "the name was never free for the newcomer";
    EXPECT_TRUE(destroyed) << destroyed.error().source;
    EXPECT_EQ(ReadWholeFile(name), kNewcomer);
}

} // namespace
