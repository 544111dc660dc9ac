// What a pass phrase leaves behind in memory once its copies are let go: this program replaces the
// global allocation functions, so every block freed while a case runs is searched for the pass
// phrase's bytes before it goes back to the heap.
#include "core/crypto/PassPhrase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// Each block carries its size in front of it, so that every form of delete can search it whole.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<bool> g_searching{false};
std::atomic<int> g_found{0};
const unsigned char* g_needle = nullptr;
std::size_t g_needleSize = 0;

void* Allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(block, &size, sizeof size);
    return block + kHeader;
}

void Free(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    auto* bytes = static_cast<unsigned char*>(memory);
    unsigned char* block = bytes - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    if (g_searching.load() && g_needleSize <= size &&
        std::search(bytes, bytes + size, g_needle, g_needle + g_needleSize) != bytes + size) {
        ++g_found;
    }
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    Free(memory);
}
void operator delete[](void* memory) noexcept {
    Free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Free(memory);
}

namespace {

// The ANSI copy made on the way to the key bytes goes back to the heap wiped, as does the pass
// phrase itself: no block freed holds its bytes. Long phrases live on the heap, short ones inside
// the string; both are checked, each with a character outside ASCII.
TEST(FreedMemory, HoldsNoPassPhraseBytes) {
    const struct {
        std::wstring text;
        std::string ansi;
    } rows[] = {
        {L"Quorra-Plinth-47-Marrow-Vellum-\u00e9t\u00e9-Zyx",
         "Quorra-Plinth-47-Marrow-Vellum-\xe9t\xe9-Zyx"},
        {L"Pl\u00fcnth-Marrow-Vellum-Quorra", "Pl\xfcnth-Marrow-Vellum-Quorra"},
        {L"\u00c6sir-Vellum", "\xc6sir-Vellum"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ansi);
        g_needle = reinterpret_cast<const unsigned char*>(row.ansi.data());
        g_needleSize = row.ansi.size();
        g_found = 0;
        g_searching = true;
        {
            const PassPhrase passPhrase = PassPhrase::FromText(row.text);
            // The conversion really made those bytes: the search looks for what was there.
            // Compared in place: a copy of the test's own would be freed unwiped.
            EXPECT_TRUE(std::equal(passPhrase.ansi.begin(), passPhrase.ansi.end(), g_needle,
                                   g_needle + g_needleSize));
            const SecureBytes key = KeyBytesFor(passPhrase);
            EXPECT_EQ(key.size(), KeySizeForCharacters(row.text.size()));
        }
        g_searching = false;
        EXPECT_EQ(g_found.load(), 0) << "freed blocks held the pass phrase's bytes";
    }
}

} // namespace
