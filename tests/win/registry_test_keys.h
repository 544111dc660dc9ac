// Reading the class root back through the registry functions themselves, for the registry tests.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The text value of a key under the class root; nothing when the key or value is missing or is not
// of type REG_SZ.
std::optional<std::wstring> StoredText(const std::wstring& subKey,
                                       const std::wstring& valueName = L"");

bool KeyExists(const std::wstring& subKey);

// The names of the key's direct sub-keys.
std::vector<std::wstring> SubKeys(const std::wstring& subKey);

// Removes a key tree under the class root; missing keys are fine.
void RemoveTree(const std::wstring& subKey);
