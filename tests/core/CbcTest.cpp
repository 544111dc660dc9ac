// CBC decryption shared out over threads gives exactly the serial result, whatever the split; a
// partial block stops the process in every build.
#include "TestFiles.h"

#include "core/crypto/Cbc.h"
#include "core/crypto/TwofishKey.h"
#include "core/files/ThreadStart.h"
#include "core/files/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(Cbc, ThreadedDecryptionEqualsSerialAcrossSizesAndPoolSizes) {
    twofish::KeySchedule key;
    twofish::ScheduleKey(std::vector<std::uint8_t>(16, 0x5C), key);
    constexpr std::size_t kPart = 32 * 1024; // the smallest part handed to a thread
    constexpr std::size_t kPartsPerWorker = 8;
    for (const unsigned workers : {2u, 3u, 7u, 16u}) {
        WorkerPool pool(workers);
        // Around one part and two; around the most parts a span is cut into, beyond which the
        // parts grow instead; block counts that leave the last part shorter than the others.
        const std::size_t most = workers * kPartsPerWorker * kPart;
        for (const std::size_t size : std::initializer_list<std::size_t>{
                 16, kPart - 16, kPart, 2 * kPart - 16, 2 * kPart, 2 * kPart + 16, 7 * kPart + 48,
                 most - 16, most + 16, 16 * (4 * 4099 + 1)}) {
            auto cipher = PatternBytes(size, static_cast<std::uint32_t>(size + workers));
            CbcEncryptor(key).Process(cipher);

            // Two calls in a row check that the chaining vector carries over from a threaded call.
            auto serial = cipher;
            CbcDecryptor serialDecryptor(key);
            serialDecryptor.Process(serial);
            auto serialTail = cipher;
            serialDecryptor.Process(serialTail);

            auto threaded = cipher;
            CbcDecryptor threadedDecryptor(key);
            threadedDecryptor.Process(threaded, &pool);
            auto threadedTail = cipher;
            threadedDecryptor.Process(threadedTail, &pool);

            EXPECT_TRUE(threaded == serial) << size << " bytes, " << workers << " workers";
            EXPECT_TRUE(threadedTail == serialTail) << size << " bytes, " << workers << " workers";
        }
    }
}

TEST(WorkerPool, RunsEveryTaskOnceAndCanBeReused) {
    WorkerPool pool(5);
    for (const std::size_t count : {0u, 1u, 4u, 5u, 100u}) {
        std::vector<int> hits(count, 0);
        pool.Run(count, [&](std::size_t i) { ++hits[i]; });
        EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), static_cast<long>(count)) << count;
    }
}

// Runs back to back, most of them smaller than the pool: a thread still at one run when the next
// begins would run the old task, gone by then, or take the new run's indices for it.
TEST(WorkerPool, RunsBackToBackNeverRunATaskOutsideItsRun) {
    WorkerPool pool(8);
    std::atomic<int> current = -1;
    std::atomic<int> outside = 0;
    for (int run = 0; run < 20000; ++run) {
        const std::size_t count = static_cast<std::size_t>(run % 11);
        std::vector<std::atomic<int>> hits(count);
        current = run;
        pool.Run(count, [&, run](std::size_t i) {
            if (current != run) {
                ++outside;
            }
            ++hits[i];
        });
        current = -1;
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(hits[i], 1) << "run " << run << ", task " << i;
        }
    }
    EXPECT_EQ(outside, 0);
}

// Threads the system refuses are done without: the caller's thread takes the tasks left.
TEST(WorkerPool, RunsEveryTaskOnceWithTheThreadsTheSystemGives) {
    for (const unsigned starts : {0u, 1u, 3u}) {
        LimitThreadStarts(starts);
        WorkerPool pool(5);
        LimitThreadStarts(std::nullopt);
        EXPECT_EQ(pool.Size(), starts + 1);
        std::vector<int> hits(50, 0);
        pool.Run(hits.size(), [&](std::size_t i) { ++hits[i]; });
        EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), 50) << starts << " threads started";
    }
}

// Release builds too: a partial block is never processed, nor read past.
TEST(CbcDeathTest, PartialBlocksStopTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    twofish::KeySchedule key;
    twofish::ScheduleKey(std::vector<std::uint8_t>(16, 0x5C), key);
    WorkerPool pool(2);
    for (const std::size_t size :
         {std::size_t{8}, std::size_t{17}, std::size_t{2 * 64 * 1024 + 4}}) {
        std::vector<std::uint8_t> data(size, 0);
        EXPECT_DEATH(CbcEncryptor(key).Process(data), "") << size;
        EXPECT_DEATH(CbcDecryptor(key).Process(data, &pool), "") << size;
    }
}
