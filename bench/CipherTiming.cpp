// The in-memory cases of the benchmark without Google Benchmark, which has no build for 32-bit
// Windows here: the same binary is built natively and for i686 (run under Wine), so the two builds'
// figures come from one program. libgcrypt's Twofish-CBC runs beside ours where the build has it.
// Prints one line per case: name, MB/s (or thousands of keys a second, or the threaded decryption's
// rate over the pool's threads times one thread's).
#include "core/crypto/Cbc.h"
#include "core/crypto/TwofishKey.h"
#include "core/files/WorkerPool.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#ifdef ZYR_TIMING_GCRYPT
#include <gcrypt.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kBytes = 64u << 20;
constexpr double kLeast = 1.0; // seconds of work per case

// Repeats `once` for at least kLeast seconds and returns the repetitions per second.
double RepetitionsPerSecond(const std::function<void()>& once) {
    once(); // warm the caches and the pages
    std::size_t repetitions = 0;
    const auto start = Clock::now();
    double seconds = 0;
    while (seconds < kLeast) {
        once();
        ++repetitions;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return static_cast<double>(repetitions) / seconds;
}

std::vector<std::uint8_t> KeyOf(std::size_t bytes) {
    std::vector<std::uint8_t> key(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        key[i] = static_cast<std::uint8_t>(0x30 + i);
    }
    return key;
}

void Print(const char* name, double rate, const char* unit) {
    std::printf("%-28s %10.3f %s\n", name, rate, unit);
    std::fflush(stdout);
}

// As many threads as `workers`, each decrypting a buffer of its own (together as large as `data`),
// all at once: their summed rate is what the machine gives this moment to that many threads
// that share nothing but the key, the ceiling of the threaded figure. Well below `workers` times
// one thread's rate, it says the other work on the machine spoilt the run, not the sharing out.
double ApartRate(const twofish::KeySchedule& key, std::size_t bytes, unsigned workers) {
    const std::size_t each = bytes / workers / 16 * 16;
    std::vector<double> rates(workers);
    std::vector<std::thread> threads;
    std::latch start(workers);
    for (unsigned t = 0; t < workers; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::uint8_t> own(each, static_cast<std::uint8_t>(t));
            start.arrive_and_wait();
            rates[t] = RepetitionsPerSecond([&] { CbcDecryptor(key).Process(own); }) *
                       static_cast<double>(each) / 1e6;
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    double sum = 0;
    for (const double rate : rates) {
        sum += rate;
    }
    return sum;
}

#ifdef ZYR_TIMING_GCRYPT
void TimeGcrypt(std::vector<std::uint8_t>& data, std::size_t keyBytes) {
    gcry_cipher_hd_t handle = nullptr;
    gcry_cipher_open(&handle, keyBytes == 16 ? GCRY_CIPHER_TWOFISH128 : GCRY_CIPHER_TWOFISH,
                     GCRY_CIPHER_MODE_CBC, 0);
    const auto key = KeyOf(keyBytes);
    gcry_cipher_setkey(handle, key.data(), key.size());
    const std::uint8_t iv[16] = {};
    const double mb = static_cast<double>(data.size()) / 1e6;
    const auto encrypt = RepetitionsPerSecond([&] {
        gcry_cipher_setiv(handle, iv, sizeof iv);
        gcry_cipher_encrypt(handle, data.data(), data.size(), nullptr, 0);
    });
    const auto decrypt = RepetitionsPerSecond([&] {
        gcry_cipher_setiv(handle, iv, sizeof iv);
        gcry_cipher_decrypt(handle, data.data(), data.size(), nullptr, 0);
    });
    const auto setup =
        RepetitionsPerSecond([&] { gcry_cipher_setkey(handle, key.data(), key.size()); });
    char name[64];
    std::snprintf(name, sizeof name, "gcrypt_encrypt_%zu", keyBytes * 8);
    Print(name, encrypt * mb, "MB/s");
    std::snprintf(name, sizeof name, "gcrypt_decrypt_%zu", keyBytes * 8);
    Print(name, decrypt * mb, "MB/s");
    std::snprintf(name, sizeof name, "gcrypt_keysetup_%zu", keyBytes * 8);
    Print(name, setup / 1000, "k/s");
    gcry_cipher_close(handle);
}
#endif

} // namespace

int main() {
#ifdef ZYR_TIMING_GCRYPT
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
#endif
    std::vector<std::uint8_t> data(kBytes);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
    }
    const double mb = static_cast<double>(data.size()) / 1e6;
    std::printf("threads %u\n", WorkerPool::HardwareWorkers());
    WorkerPool pool(WorkerPool::HardwareWorkers());
    for (const std::size_t keyBytes : {std::size_t{16}, std::size_t{32}}) {
        twofish::KeySchedule key;
        const auto bytes = KeyOf(keyBytes);
        twofish::ScheduleKey(bytes, key);
        char name[64];
        std::snprintf(name, sizeof name, "ours_encrypt_%zu", keyBytes * 8);
        Print(name, RepetitionsPerSecond([&] { CbcEncryptor(key).Process(data); }) * mb, "MB/s");
        std::snprintf(name, sizeof name, "ours_decrypt_threaded_%zu", keyBytes * 8);
        const double threaded =
            RepetitionsPerSecond([&] { CbcDecryptor(key).Process(data, &pool); }) * mb;
        Print(name, threaded, "MB/s");
        std::snprintf(name, sizeof name, "ours_decrypt_one_thread_%zu", keyBytes * 8);
        const double one = RepetitionsPerSecond([&] { CbcDecryptor(key).Process(data); }) * mb;
        Print(name, one, "MB/s");
        // The threads' decryption against as many times one thread's, measured side by side.
        std::snprintf(name, sizeof name, "ours_decrypt_scaling_%zu", keyBytes * 8);
        Print(name, threaded / (pool.Size() * one), "of_threads_x_one");
        std::snprintf(name, sizeof name, "ours_decrypt_apart_%zu", keyBytes * 8);
        Print(name, ApartRate(key, data.size(), pool.Size()) / (pool.Size() * one),
              "of_threads_x_one");
        std::snprintf(name, sizeof name, "ours_keysetup_%zu", keyBytes * 8);
        Print(name, RepetitionsPerSecond([&] { twofish::ScheduleKey(bytes, key); }) / 1000, "k/s");
#ifdef ZYR_TIMING_GCRYPT
        TimeGcrypt(data, keyBytes);
#endif
    }
    std::vector<std::uint8_t> copy(data.size());
    Print("memcpy",
          RepetitionsPerSecond([&] { std::memcpy(copy.data(), data.data(), data.size()); }) * mb,
          "MB/s");
    return 0;
}
