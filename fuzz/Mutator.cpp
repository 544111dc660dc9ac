// Stacked mutations: bit flips, random and interesting bytes and words, inserts, deletes,
// duplicated ranges, the target's tokens, splices of two corpus entries and boundary lengths.
#include "Mutator.h"

#include <algorithm>
#include <array>

namespace {

// Produces an endless, repeatable stream of inputs by stacking random edits on corpus entries.
// Next starts from a corpus entry or from its own last result, applies one to six edits through
// Mutate and cuts the outcome to the target's maximum. Every choice draws from the single
// generator state behind Random, so the same seed, target and corpus order give the same stream,
// and adding, dropping or reordering a draw changes all that follows.
constexpr std::array<std::uint8_t, 14> kInterestingBytes = {
    0x00, 0x01, 0x7F, 0x80, 0xFF, 0x0D, 0x0A, 0x20, 0x22, 0x3A, 0x3D, 0x5B, 0x5D, 0x5F};
constexpr std::array<std::uint32_t, 10> kInterestingWords = {
    0, 1, 12, 16, 27, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7FFFFFF0, 0x7FFFFFE4};
// Large lengths are slow under the sanitizers: only one boundary length in kLargeChance may be
// one, and one in kHugeChance one of a megabyte or more.
constexpr std::size_t kLargeLength = 16 * 1024;
constexpr std::size_t kLargeChance = 16;
constexpr std::size_t kHugeLength = 1024 * 1024;
constexpr std::size_t kHugeChance = 512;
constexpr int kWalkLength = 8;

} // namespace

Mutator::Mutator(std::uint64_t seed, const FuzzTarget& target, std::vector<Bytes> corpus)
    : m_state(seed), m_target(target), m_corpus(std::move(corpus)) {
    // Next and the splice index the corpus without a test, so it must hold at least one entry, if
    // only an empty one.
    if (m_corpus.empty()) {
        m_corpus.emplace_back();
    }
}

// splitmix64
std::uint64_t Mutator::Random() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// Gives 0 to bound - 1. A bound of 0 gives 0 without drawing, which is no valid index into an
// empty container.
std::size_t Mutator::Below(std::size_t bound) {
    return bound == 0 ? 0 : static_cast<std::size_t>(Random() % bound);
}

Bytes Mutator::Next() {
    Bytes data;
    // A corpus entry is followed by up to eight inputs that each build on the one before, so edits
    // pile up. A result of 16 KiB or more ends the walk early, which keeps slow inputs from being
    // carried on.
    if (m_walkSteps > 0 && m_walk.size() < kLargeLength) {
        data = m_walk;
        --m_walkSteps;
    } else {
        data = m_corpus[Below(m_corpus.size())];
        m_walkSteps = kWalkLength;
    }
    const std::size_t count = 1 + Below(6);
    for (std::size_t i = 0; i < count; ++i) {
        Mutate(data);
    }
    // Edits may overshoot the limit while they stack; the cut comes once, before the result is
    // stored for the walk.
    if (data.size() > m_target.maxLength) {
        data.resize(m_target.maxLength);
    }
    m_walk = data;
    return data;
}

void Mutator::Mutate(Bytes& data) {
    // The size itself is a possible value, so an insert can append, and empty data gives 0.
    const std::size_t at = Below(data.size() + 1);
    switch (Below(11)) {
    case 0:
        if (!data.empty()) {
            data[Below(data.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
        }
        break;
    case 1:
        if (!data.empty()) {
            data[Below(data.size())] = static_cast<std::uint8_t>(Random());
        }
        break;
    case 2:
        if (!data.empty()) {
            data[Below(data.size())] = kInterestingBytes[Below(kInterestingBytes.size())];
        }
        break;
    case 3:
        if (data.size() >= 4) {
            const std::uint32_t word = kInterestingWords[Below(kInterestingWords.size())];
            // The last start is size - 4, leaving room for the whole word. It is stored low byte
            // first: 0x7FFFFFF0 becomes F0 FF FF 7F.
            const std::size_t where = Below(data.size() - 3);
            for (std::size_t k = 0; k < 4; ++k) {
                data[where + k] = static_cast<std::uint8_t>(word >> (8 * k));
            }
        }
        break;
    case 4: {
        Bytes inserted(1 + Below(8));
        for (auto& byte : inserted) {
            byte = static_cast<std::uint8_t>(Random());
        }
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(),
                    inserted.end());
        break;
    }
    case 5:
        if (!data.empty()) {
            const std::size_t from = Below(data.size());
            // The length is held to what remains: with 10 bytes and from 7 it is 1 to 3, so the
            // erase ends at 10 at the latest.
            const std::size_t length = 1 + Below(std::min<std::size_t>(data.size() - from, 32));
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(from),
                       data.begin() + static_cast<std::ptrdiff_t>(from + length));
        }
        break;
    case 6:
        if (!data.empty()) {
            const std::size_t from = Below(data.size());
            const std::size_t length = 1 + Below(std::min<std::size_t>(data.size() - from, 64));
            // Copied out first, because inserting a vector's own range into itself is not allowed.
            const Bytes range(data.begin() + static_cast<std::ptrdiff_t>(from),
                              data.begin() + static_cast<std::ptrdiff_t>(from + length));
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), range.begin(), range.end());
        }
        break;
    // Two of the eleven cases, so tokens come up twice as often as any other edit.
    case 7:
    case 8:
        if (!m_target.tokens.empty()) {
            const std::string& token = m_target.tokens[Below(m_target.tokens.size())];
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
        }
        break;
    case 9: {
        const Bytes& other = m_corpus[Below(m_corpus.size())];
        const std::size_t from = Below(other.size() + 1);
        // Keeps the first at bytes and appends the other entry's tail; either part may be empty.
        data.resize(at);
        data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
    }
    default:
        ToBoundaryLength(data);
        break;
    }
}

void Mutator::ToBoundaryLength(Bytes& data) {
    const auto& lengths = m_target.boundaryLengths;
    if (lengths.empty()) {
        return;
    }
    std::size_t length = lengths[Below(lengths.size())];
    // A length of 65536 is kept once in 16 draws; otherwise the list's first entry replaces it, so
    // that entry should be a small one.
    if (length >= kLargeLength && Below(length >= kHugeLength ? kHugeChance : kLargeChance) != 0) {
        length = lengths[0];
    }
    // Grown by repeating the input itself, so a line or a section goes on rather than zeros.
    const Bytes original = data.empty() ? Bytes{0} : data;
    // The copy keeps the pattern fixed while data grows: abc taken to 8 becomes abcabcab. Empty
    // data repeats a single zero byte, which avoids a remainder by zero.
    while (data.size() < length) {
        data.push_back(original[data.size() % original.size()]);
    }
    data.resize(length);
}
