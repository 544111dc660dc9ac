// The closing table of the benchmark run.
#include "RatioReport.h"

#include "BenchData.h"

#include "core/files/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

// Gathers the rates of finished benchmarks by name, then prints them as throughput and as
// quotients against a peer, a single thread, memory or a file copy. ReportRuns fills the map as
// results arrive and PrintRatios reads it through Rate, so printing has to follow the runs.
// MeasureZyrcliPeakKiB stands apart: it spawns the console tool, samples its memory from /proc and
// returns the figure that PrintRatios takes as its argument.
extern char** environ;

void RatioReport::ReportRuns(const std::vector<Run>& runs) {
    // The base class still prints the usual console lines; the loop below just records.
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
        const auto bytes = run.counters.find("bytes_per_second");
        const auto items = run.counters.find("items_per_second");
        // Names without the run-length suffixes, so that ours and the peer's pair up.
        std::string name = run.benchmark_name();
        // Cutting at the suffix drops all that follows it too:
        // "GcryptEncrypt/16/min_time:1.000/real_time" becomes "GcryptEncrypt/16", the key
        // PrintRatios asks for.
        for (const char* suffix : {"/min_time:", "/iterations:"}) {
            if (const auto at = name.find(suffix); at != std::string::npos) {
                name.erase(at);
            }
        }
        if (bytes != run.counters.end()) {
            // Bytes win over items when a run has both, and a later run of the same name replaces
            // the earlier rate.
            m_rates[name] = bytes->second;
        } else if (items != run.counters.end()) {
            m_rates[name] = items->second;
        }
    }
}

// A benchmark that did not run, for instance because it was filtered out, reads as 0.0, which the
// ratio lambda turns into 0 instead of dividing by it.
double RatioReport::Rate(const std::string& name) const {
    const auto found = m_rates.find(name);
    return found == m_rates.end() ? 0.0 : found->second;
}

void RatioReport::PrintRatios(long zyrcliPeakKiB) const {
    const auto ratio = [&](const std::string& a, const std::string& b) {
        const double denominator = Rate(b);
        return denominator > 0 ? Rate(a) / denominator : 0.0;
    };
    std::printf("\n%-28s %12s %12s %12s\n", "ratio", "ours MB/s", "/ libgcrypt", "/ memcpy");
    for (const char* direction : {"Encrypt", "Decrypt"}) {
        for (const int key : kKeyBytes) {
            const std::string ours = std::string("Ours") + direction + "/" + std::to_string(key);
            const std::string peer = std::string("Gcrypt") + direction + "/" + std::to_string(key);
            // Tells a missing peer, shown as "-", from a real quotient. The quotient is cut to
            // five characters, not rounded: 1.234567 prints as 1.234.
            const bool hasPeer = Rate(peer) > 0;
            std::printf(
                "%-28s %12.1f %12s %12.3f\n",
                (std::string(direction) + " " + std::to_string(key * 8) + "-bit key").c_str(),
                Rate(ours) / 1e6,
                hasPeer ? std::to_string(ratio(ours, peer)).substr(0, 5).c_str() : "-",
                ratio(ours, "Memcpy"));
        }
    }
    // The threads' decryption against as many times one thread's, both measured in this run.
    const unsigned threads = WorkerPool::HardwareWorkers();
    std::printf("\n%-28s %12s %12s %12s\n", "decryption on threads", "MB/s", "1 thread",
                ("/ " + std::to_string(threads) + " x 1").c_str());
    // The last column is the scaling efficiency, 1.000 being perfect: with 8 threads, 4000 MB/s
    // against 625 MB/s for one gives 6.4 / 8 = 0.800.
    for (const int key : kKeyBytes) {
        const std::string threaded = "OursDecrypt/" + std::to_string(key);
        const std::string one = "OursDecryptOneThread/" + std::to_string(key);
        std::printf(
            "%-28s %12.1f %12.1f %12.3f\n",
            (std::to_string(threads) + " threads, " + std::to_string(key * 8) + "-bit key").c_str(),
            Rate(threaded) / 1e6, Rate(one) / 1e6, ratio(threaded, one) / threads);
    }
    std::printf("\n");
    for (const int key : {16, 32}) {
        std::printf(
            "%-28s %12.0f/s %10.3f\n", ("key setup " + std::to_string(key * 8) + "-bit").c_str(),
            Rate("OursKeySetup/" + std::to_string(key)),
            ratio("OursKeySetup/" + std::to_string(key), "GcryptKeySetup/" + std::to_string(key)));
    }
    struct FileCase {
        const char* label;
        const char* file;
        const char* memory;
        const char* against;
    };
    // Each file rate is set against the in-memory rate of the same direction with the 32-byte key.
    for (const FileCase& c :
         {FileCase{"EncryptFile 1 GiB, new", "OursEncryptFile/0", "OursEncrypt/32", "encryption"},
          FileCase{"EncryptFile 1 GiB, replacing", "OursEncryptFile/1", "OursEncrypt/32",
                   "encryption"},
          FileCase{"DecryptFile 1 GiB, new", "OursDecryptFile/0", "OursDecrypt/32", "decryption"},
          FileCase{"DecryptFile 1 GiB, replacing", "OursDecryptFile/1", "OursDecrypt/32",
                   "decryption"}}) {
        std::printf("%-28s %12.1f MB/s, %.3f of in-memory %s (256-bit)\n", c.label,
                    Rate(c.file) / 1e6, ratio(c.file, c.memory), c.against);
    }
    // The disk's own rate through the same file path: a decryption near it is limited by the disk.
    std::printf("%-28s %12.1f MB/s, DecryptFile is %.3f of it\n", "copy 1 GiB, new",
                Rate("CopyFile/0") / 1e6, ratio("OursDecryptFile/0", "CopyFile/0"));
    std::printf("%-28s %12ld KiB\n", "zyrcli peak RSS, 1 GiB", zyrcliPeakKiB);
}

long MeasureZyrcliPeakKiB() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "zyr-bench";
    const fs::path phrase = folder / "phrase";
    const fs::path output = folder / "rss.zyr";
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the phrase is on file before the
    // child starts.
    std::ofstream(phrase) << "a pass phrase of 32 characters!!\n";
    fs::remove(output);
    const std::string plain = (folder / "big.bin").string();
    // The array borrows its pointers from plain, output and phrase, which must outlive the spawn,
    // and ends in the null that argv requires.
    const char* argv[] = {ZYRCLI_PATH,    "encrypt",           plain.c_str(),  "-o",
                          output.c_str(), "--passphrase-file", phrase.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, ZYRCLI_PATH, nullptr, nullptr, const_cast<char**>(argv), environ) !=
        0) {
        return -1;
    }
    // The child's own high-water mark (VmHWM) as it runs: the rusage of a spawned child also
    // counts the pages it shared with this process before exec.
    long peak = -1;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs; once it has ended, the call reaps it
    // and fills status.
    while (waitpid(child, &status, WNOHANG) == 0) {
        std::ifstream statusFile("/proc/" + std::to_string(child) + "/status");
        std::string line;
        while (std::getline(statusFile, line)) {
            // For "VmHWM:    5120 kB", substr(6) drops the label, and stol skips the blanks and
            // stops before the unit, giving 5120. As the kernel keeps the maximum, a spike between
            // two polls still shows in the next one.
            if (line.rfind("VmHWM:", 0) == 0) {
                peak = std::max(peak, std::stol(line.substr(6)));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child killed by a signal or ending with a nonzero code discards the samples, since its
    // peak would not stand for a full encryption.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    fs::remove(output);
    return peak;
}
