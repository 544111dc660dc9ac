// A cipher object and a record of its Progress events.
#pragma once

#include "crypto/Cbc.h"
#include "crypto/Container.h"
#include "crypto/PassPhrase.h"
#include "crypto/TwofishKey.h"
#include "crypto/clsTwofish.h"

#include <gtest/gtest.h>

#include <vector>

class CipherFixture : public ::testing::Test {
  protected:
    CipherFixture() {
        cipher.SetProgressHandler([this](std::int32_t p) { events.push_back(p); });
    }

    static PassPhrase Phrase(const std::wstring& text) { return PassPhrase::FromText(text); }

    // The whole-buffer algorithm written out: header with the given fillers, data, zero tail, CBC.
    static std::vector<std::uint8_t>
    BuildContainer(const PassPhrase& phrase, std::uint32_t filler1, std::uint32_t filler2,
                   std::int32_t storedLength, std::vector<std::uint8_t> body, std::size_t total) {
        std::vector<std::uint8_t> bytes(total, 0);
        for (int i = 0; i < 4; ++i) {
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(filler1 >> (8 * i));
            bytes[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(filler2 >> (8 * i));
            bytes[static_cast<std::size_t>(8 + i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(storedLength) >> (8 * i));
        }
        std::copy(body.begin(), body.end(), bytes.begin() + 12);
        twofish::KeySchedule key;
        twofish::ScheduleKey(KeyBytesFor(phrase), key);
        CbcEncryptor(key).Process(bytes);
        return bytes;
    }

    static std::vector<std::int32_t> AllPercentages() {
        std::vector<std::int32_t> all;
        for (int i = 0; i <= 100; ++i) {
            all.push_back(i);
        }
        return all;
    }

    clsTwofish cipher;
    std::vector<std::int32_t> events;
};
