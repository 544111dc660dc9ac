// A run list: the paths queued for one kind of run, in the order they were queued.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class RunList {
  public:
    void AddItem(std::wstring_view path) { m_entries.emplace_back(path); }
    void Clear() { m_entries.clear(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    const std::wstring& Item(int index) const {
        return m_entries.at(static_cast<std::size_t>(index));
    }
    const std::vector<std::wstring>& Entries() const { return m_entries; }

  private:
    std::vector<std::wstring> m_entries;
};
