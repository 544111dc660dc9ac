// The product's engine: CBC in memory, key setup, and whole-file operations.
#include "BenchData.h"

#include "core/crypto/Cbc.h"
#include "core/crypto/PassPhrase.h"
#include "core/crypto/SecureBuffer.h"
#include "core/crypto/TwofishKey.h"
#include "core/crypto/clsTwofish.h"
#include "core/files/ChunkPipeline.h"
#include "core/files/FileIo.h"
#include "core/files/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::vector<std::uint8_t>& MemoryBuffer() {
    static std::vector<std::uint8_t> buffer = [] {
        std::vector<std::uint8_t> bytes(kMemoryBytes);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
        }
        return bytes;
    }();
    return buffer;
}

namespace {

std::vector<std::uint8_t> KeyOf(std::size_t bytes) {
    std::vector<std::uint8_t> key(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        key[i] = static_cast<std::uint8_t>(0x30 + i);
    }
    return key;
}

void OursEncrypt(benchmark::State& state) {
    twofish::KeySchedule key;
    twofish::ScheduleKey(KeyOf(static_cast<std::size_t>(state.range(0))), key);
    auto& data = MemoryBuffer();
    for (auto _ : state) {
        CbcEncryptor(key).Process(data);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

// Decryption as the engine runs it: shared out over one worker per hardware thread.
void OursDecrypt(benchmark::State& state) {
    twofish::KeySchedule key;
    twofish::ScheduleKey(KeyOf(static_cast<std::size_t>(state.range(0))), key);
    auto& data = MemoryBuffer();
    WorkerPool pool(WorkerPool::HardwareWorkers());
    for (auto _ : state) {
        CbcDecryptor(key).Process(data, &pool);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

// One thread's decryption, in the same run: the threaded rate is measured against it.
void OursDecryptOneThread(benchmark::State& state) {
    twofish::KeySchedule key;
    twofish::ScheduleKey(KeyOf(static_cast<std::size_t>(state.range(0))), key);
    auto& data = MemoryBuffer();
    for (auto _ : state) {
        CbcDecryptor(key).Process(data);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void OursKeySetup(benchmark::State& state) {
    const auto bytes = KeyOf(static_cast<std::size_t>(state.range(0)));
    twofish::KeySchedule key;
    for (auto _ : state) {
        twofish::ScheduleKey(bytes, key);
        benchmark::DoNotOptimize(key.g[3][255]);
    }
    state.SetItemsProcessed(state.iterations());
}

struct BigFile {
    fs::path folder = fs::temp_directory_path() / "zyr-bench";
    fs::path plain = folder / "big.bin";
    fs::path container = folder / "big.bin.zyr";
    fs::path restored = folder / "big.back";
    fs::path copy = folder / "big.copy";

    BigFile() {
        fs::create_directories(folder);
        if (!fs::exists(plain) || fs::file_size(plain) != kFileBytes) {
            std::ofstream out(plain, std::ios::binary | std::ios::trunc);
            const auto& chunk = MemoryBuffer();
            for (std::uint64_t done = 0; done < kFileBytes; done += chunk.size()) {
                out.write(reinterpret_cast<const char*>(chunk.data()),
                          static_cast<std::streamsize>(chunk.size()));
            }
        }
    }
};

BigFile& TheBigFile() {
    static BigFile file;
    return file;
}

// Argument 0: each run writes a new output, as zyrcli does unless --force is given (the output of
// the run before is removed with the clock stopped). Argument 1: each run replaces the output of
// the run before, and the file system frees the replaced file's blocks within the final move.
void PrepareOutput(benchmark::State& state, const fs::path& output) {
    if (state.range(0) == 0) {
        state.PauseTiming();
        fs::remove(output);
        state.ResumeTiming();
    }
}

void OursEncryptFile(benchmark::State& state) {
    clsTwofish cipher;
    const auto phrase = PassPhrase::FromText(L"a pass phrase of 32 characters!!");
    auto& file = TheBigFile();
    for (auto _ : state) {
        PrepareOutput(state, file.container);
        if (!cipher.EncryptFile(file.plain, file.container, phrase)) {
            state.SkipWithError("EncryptFile failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}

void OursDecryptFile(benchmark::State& state) {
    clsTwofish cipher;
    const auto phrase = PassPhrase::FromText(L"a pass phrase of 32 characters!!");
    auto& file = TheBigFile();
    if (!fs::exists(file.container)) {
        (void)cipher.EncryptFile(file.plain, file.container, phrase);
    }
    for (auto _ : state) {
        PrepareOutput(state, file.restored);
        if (!cipher.DecryptFile(file.container, file.restored, phrase)) {
            state.SkipWithError("DecryptFile failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}

// The file path without the cipher: the container read and written through the same pipeline
// and chunk size as DecryptFile, flushed and moved in the same way, into a new output. A
// decryption limited by the disk, not the cipher, runs at this rate. Replacing an output is left
// out: on the development machine's virtual disk a copy replacing its output ran slower than a
// decryption replacing its own, run after run, so it gave no bound.
void CopyFile(benchmark::State& state) {
    clsTwofish cipher;
    auto& file = TheBigFile();
    if (!fs::exists(file.container)) {
        (void)cipher.EncryptFile(file.plain, file.container,
                                 PassPhrase::FromText(L"a pass phrase of 32 characters!!"));
    }
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        PrepareOutput(state, file.copy);
        auto input = InputFile::Open(file.container);
        auto output = AtomicOutputFile::Create(file.copy, ExistingFile::Replace);
        if (!input || !output) {
            state.SkipWithError("cannot open the copy's files");
            break;
        }
        bytes += input->Size();
        const auto read = [&](std::span<std::uint8_t> chunk, std::uint64_t) {
            return input->Read(chunk);
        };
        const auto keep = [](std::span<std::uint8_t>, std::uint64_t) -> std::expected<void, Error> {
            return {};
        };
        const auto write = [&](std::span<std::uint8_t> chunk, std::uint64_t) {
            return output->Write(chunk);
        };
        if (!RunChunkPipeline<SecureBytes>(input->Size(), 4 << 20, read, keep, write) ||
            !output->Commit(input->LastModified(), std::nullopt)) {
            state.SkipWithError("the copy failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

} // namespace

BENCHMARK(OursEncrypt)
    ->DenseRange(8, 32, 8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(OursDecrypt)
    ->DenseRange(8, 32, 8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(OursDecryptOneThread)
    ->DenseRange(8, 32, 8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(OursKeySetup)->DenseRange(8, 32, 8);
BENCHMARK(OursEncryptFile)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(OursDecryptFile)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(CopyFile)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
