// Exact, case-blind search in list boxes and combo boxes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Index of the first entry equal to the text; -1 when none is; -2 for a control of another kind.
std::int16_t FindListEntry(HWND control, std::wstring_view text);

// The key under which a list entry index holds a text.
std::string ListEntryKey(std::wstring_view text);

// The entries of a list as FindListEntry tells them apart, for a walk that asks about thousands of
// texts: the platform's search goes through the whole list for every question.
class ListEntryIndex {
  public:
    explicit ListEntryIndex(const std::vector<std::wstring>& entries);

    bool Holds(std::wstring_view text) const;
    void Add(std::wstring_view text);
    // With keys made beforehand (ListEntryKey), on any thread.
    bool HoldsKey(const std::string& key) const;
    void AddKey(std::string key);

  private:
    std::unordered_set<std::string> m_keys;
};
