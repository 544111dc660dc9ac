// Containers for secrets (key bytes, pass-phrase copies) that wipe their memory when they let it
// go.
#pragma once

#include "crypto/SecureWipe.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

template <class T> struct WipingAllocator {
    using value_type = T;
    WipingAllocator() = default;
    template <class U> WipingAllocator(const WipingAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept {
        SecureWipe(p, n * sizeof(T));
        std::allocator<T>{}.deallocate(p, n);
    }
    template <class U> bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
};

// Growth goes through the allocator, so no stale copy survives a reallocation.
using SecureBytes = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

// A pass phrase as text. Short texts live inside the string object (no allocation), so the
// destructor wipes the characters in place as well.
class SecureText {
  public:
    using String = std::basic_string<wchar_t, std::char_traits<wchar_t>, WipingAllocator<wchar_t>>;

    SecureText() = default;
    explicit SecureText(std::wstring_view text) : m_text(text.begin(), text.end()) {}
    SecureText(const SecureText&) = default;
    SecureText& operator=(const SecureText&) = default;
    ~SecureText() { Wipe(); }

    std::wstring_view View() const { return {m_text.data(), m_text.size()}; }
    bool Empty() const { return m_text.empty(); }
    void Wipe() {
        SecureWipe(m_text.data(), m_text.capacity() * sizeof(wchar_t));
        m_text.clear();
    }

  private:
    String m_text;
};
