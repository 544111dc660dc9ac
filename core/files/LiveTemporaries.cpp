// The table of live temporaries: fixed places whose state moves free -> filling -> held, and from
// held either back to free (the owner) or to claimed (a handler). Only the lock-free atomic state
// is shared; a name is written before its place is marked held and never changes while held.
#include "core/files/LiveTemporaries.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace {

using Character = std::filesystem::path::value_type;

constexpr std::size_t kPlaces = kLiveTemporaryPlaces;
// Characters, with the terminating zero: the longest path Linux takes, and on Windows the longest
// long-form path, so a temporary deep in a tree is held like any other.
constexpr std::size_t kLongestName = sizeof(Character) == 1 ? 4096 : 32768;

enum State : int { kFree, kFilling, kHeld, kClaimed };

struct Place {
    std::atomic<int> state{kFree};
    std::array<Character, kLongestName> name{};
};

static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only use lock-free state");

std::array<Place, kPlaces> g_places;

} // namespace

LiveTemporary::LiveTemporary(const std::filesystem::path& name) {
    const auto& text = name.native();
    if (text.size() >= kLongestName) {
        return;
    }
    for (std::size_t i = 0; i < kPlaces; ++i) {
        int expected = kFree;
        if (!g_places[i].state.compare_exchange_strong(expected, kFilling)) {
            continue;
        }
        std::copy(text.begin(), text.end(), g_places[i].name.begin());
        g_places[i].name[text.size()] = Character{};
        g_places[i].state.store(kHeld);
        m_place = static_cast<int>(i);
        return;
    }
}

LiveTemporary::~LiveTemporary() {
    Release();
}

void LiveTemporary::Release() {
    if (m_place < 0) {
        return;
    }
    int expected = kHeld;
    // A place a handler has claimed stays claimed: the process is ending.
    g_places[static_cast<std::size_t>(m_place)].state.compare_exchange_strong(expected, kFree);
    m_place = -1;
}

bool LiveTemporary::Claimed() const {
    return m_place >= 0 && g_places[static_cast<std::size_t>(m_place)].state.load() == kClaimed;
}

void ClaimLiveTemporaries(void (*remove)(const Character* name) noexcept) {
    for (auto& place : g_places) {
        int expected = kHeld;
        if (place.state.compare_exchange_strong(expected, kClaimed)) {
            remove(place.name.data());
        }
    }
}
