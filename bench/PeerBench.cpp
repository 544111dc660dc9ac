// The peers on the same data: libgcrypt's Twofish-CBC (128- and 256-bit keys) and memcpy.
#include "BenchData.h"

#include <benchmark/benchmark.h>
#include <gcrypt.h>

#include <cstring>

namespace {

// Times in-place CBC encryption and decryption, key schedules and a plain memory copy. The range
// argument is the key length in bytes: 16 selects the 128-bit algorithm, any other value the
// 256-bit one. The bulk benchmarks set up handle and key outside the timed loop, and the bytes or
// items they count become the rates that RatioReport looks up by name.
int AlgorithmFor(std::int64_t keyBytes) {
    return keyBytes == 16 ? GCRY_CIPHER_TWOFISH128 : GCRY_CIPHER_TWOFISH;
}

struct GcryptCbc {
    gcry_cipher_hd_t handle = nullptr;
    explicit GcryptCbc(std::int64_t keyBytes) {
        gcry_cipher_open(&handle, AlgorithmFor(keyBytes), GCRY_CIPHER_MODE_CBC, 0);
        std::uint8_t key[32];
        for (int i = 0; i < 32; ++i) {
            key[i] = static_cast<std::uint8_t>(0x30 + i);
        }
        // Takes the first keyBytes of the filled array: 0x30 to 0x3F for a 16-byte key.
        gcry_cipher_setkey(handle, key, static_cast<std::size_t>(keyBytes));
    }
    ~GcryptCbc() { gcry_cipher_close(handle); }
    // The handle carries the CBC chain from call to call, so each iteration resets it to start
    // alike.
    void ZeroIv() {
        const std::uint8_t iv[16] = {};
        gcry_cipher_setiv(handle, iv, sizeof(iv));
    }
};

void GcryptEncrypt(benchmark::State& state) {
    GcryptCbc cbc(state.range(0));
    auto& data = MemoryBuffer();
    for (auto _ : state) {
        cbc.ZeroIv();
        // Null input with length 0 means in place: each iteration encrypts the previous one's
        // output. The size must be a multiple of the 16-byte block.
        gcry_cipher_encrypt(cbc.handle, data.data(), data.size(), nullptr, 0);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void GcryptDecrypt(benchmark::State& state) {
    GcryptCbc cbc(state.range(0));
    auto& data = MemoryBuffer();
    for (auto _ : state) {
        cbc.ZeroIv();
        // Without padding to check, any whole blocks decrypt, so the buffer need not hold real
        // ciphertext.
        gcry_cipher_decrypt(cbc.handle, data.data(), data.size(), nullptr, 0);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void GcryptKeySetup(benchmark::State& state) {
    gcry_cipher_hd_t handle = nullptr;
    gcry_cipher_open(&handle, AlgorithmFor(state.range(0)), GCRY_CIPHER_MODE_CBC, 0);
    std::uint8_t key[32] = {1, 2, 3};
    for (auto _ : state) {
        gcry_cipher_setkey(handle, key, static_cast<std::size_t>(state.range(0)));
        // Gives the next setkey call a different key; the byte wraps from 255 to 0.
        ++key[0];
    }
    gcry_cipher_close(handle);
    state.SetItemsProcessed(state.iterations());
}

void Memcpy(benchmark::State& state) {
    auto& data = MemoryBuffer();
    std::vector<std::uint8_t> target(data.size());
    for (auto _ : state) {
        std::memcpy(target.data(), data.data(), data.size());
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

} // namespace

BENCHMARK(GcryptEncrypt)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(GcryptDecrypt)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(GcryptKeySetup)->Arg(16)->Arg(32);
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
