// A source changed, grown or replaced by another process while it is encrypted with its
// destruction asked for. Windows lets no other process write to or replace a file the run holds
// open for reading; where a change gets through all the same, the run sees it and keeps the
// source (outside_changes.py makes such changes from outside Wine). Either way the data that was
// last written to the file still exists afterwards.
#include "FaultCase.h"

#include <chrono>
#include <functional>
#include <thread>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSourceSize = 48 << 20; // long enough to be acted on while it is read

struct Change {
    const char* name;
    // Makes the change as another program would; false when the system refused it.
    std::function<bool(const fs::path& source, std::string& expected)> make;
};

bool Append(const fs::path& source, std::string& expected) {
    const HANDLE file = ::CreateFileW(source.c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const std::string more = Pattern(1 << 20, 21);
    DWORD written = 0;
    const bool done =
        ::WriteFile(file, more.data(), static_cast<DWORD>(more.size()), &written, nullptr) &&
        written == more.size();
    ::CloseHandle(file);
    if (done) {
        expected += more;
    }
    return done;
}

bool Overwrite(const fs::path& source, std::string& expected) {
    const HANDLE file = ::CreateFileW(source.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const std::string middle(4096, 'M');
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(expected.size() / 2);
    DWORD written = 0;
    const bool done =
        ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
        ::WriteFile(file, middle.data(), static_cast<DWORD>(middle.size()), &written, nullptr) &&
        written == middle.size();
    ::CloseHandle(file);
    if (done) {
        expected.replace(expected.size() / 2, middle.size(), middle);
    }
    return done;
}

bool Replace(const fs::path& source, std::string& expected) {
    const auto other = source.parent_path() / "newer.bin";
    const std::string newer = Pattern(100000, 22);
    WriteBytes(other, newer);
    if (!::MoveFileExW(other.c_str(), source.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        fs::remove(other);
        return false;
    }
    expected = newer;
    return true;
}

const Change kChanges[] = {{"grown", Append}, {"changed", Overwrite}, {"replaced", Replace}};

// After the run: the source as it was last written is there; an output decrypts to what was
// read. A change that got through is reported and keeps the source.
void ExpectNothingLost(Tool tool, const RunOutcome& outcome, bool changed, const fs::path& source,
                       const std::string& original, const std::string& expected) {
    const auto container = fs::path(source) += ".zyr";
    if (changed) {
        EXPECT_FALSE(outcome.succeeded);
        if (tool == Tool::Zyrcli) {
            EXPECT_EQ(outcome.exitCode, 3) << outcome.report;
            EXPECT_NE(outcome.report.find("changed or was replaced"), std::string::npos)
                << outcome.report;
        } else {
            EXPECT_EQ(outcome.failureKind, ErrorKind::SourceChanged) << outcome.report;
        }
        EXPECT_TRUE(Holds(source, expected));
        if (fs::exists(container)) {
            EXPECT_TRUE(Restores(container, original));
        }
    } else {
        EXPECT_TRUE(outcome.succeeded) << outcome.report;
        EXPECT_FALSE(fs::exists(source));
        EXPECT_TRUE(Restores(container, original));
    }
    EXPECT_TRUE(NoTemporaries(source.parent_path()));
}

// The engine, changed at the point where it is most exposed: the output is complete and about
// to be read back, and the source is next to go.
TEST(ChangedSource, EngineKeepsASourceChangedBeforeItGoes) {
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.name);
        const auto folder =
            FreshFolder(fs::temp_directory_path() / "zyr-faults" / "changed-engine");
        const auto source = folder / "doc.bin";
        const std::string original = Pattern(300000, 23);
        WriteBytes(source, original);
        std::string expected = original;
        bool changed = false;

        RunRequest request{Way::Encrypt, {source}};
        request.afterOutputWritten = [&](const fs::path&) {
            changed = change.make(source, expected);
        };
        const auto outcome = RunWith(Tool::Engine, request);

        ExpectNothingLost(Tool::Engine, outcome, changed, source, original, expected);
    }
}

// zyrcli in its own process, changed as soon as its output has begun.
TEST(ChangedSource, ZyrcliKeepsASourceChangedWhileItIsRead) {
    const std::string original = Pattern(kSourceSize, 24);
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.name);
        const auto folder =
            FreshFolder(fs::temp_directory_path() / "zyr-faults" / "changed-zyrcli");
        const auto source = folder / "doc.bin";
        WriteBytes(source, original);
        std::string expected = original;

        ZyrcliRun run({Way::Encrypt, {source}});
        // At most ten seconds for the tool to start writing; a tool that never does fails here.
        for (int i = 0; i < 1000 && TemporariesIn(folder).empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(TemporariesIn(folder).empty()) << "zyrcli.exe wrote no output";
        const bool changed = change.make(source, expected);
        const auto outcome = run.Wait();

        ExpectNothingLost(Tool::Zyrcli, outcome, changed, source, original, expected);
    }
}

} // namespace
