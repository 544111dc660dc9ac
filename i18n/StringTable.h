// The process-wide table of 801 numbered texts that every caption and message is read from.
#pragma once

#include <array>
#include <string>

class StringTable {
  public:
    static constexpr int kEntries = 801;

    // An entry no loaded file contained, or a number outside 0..800, reads as the empty text.
    const std::wstring& Text(int entry) const;

    // A number outside 0..800 changes nothing.
    void Set(int entry, std::wstring text);

  private:
    std::array<std::wstring, kEntries> m_entries;
};
