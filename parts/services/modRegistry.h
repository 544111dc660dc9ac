// The ".zyr" file-type association under the registry's class root, and the small registry helpers
// it is written with.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Opens or creates the key and stores the data as a text value (the default value when the name is
// empty). Returns the platform's result.
LONG SetRegistryDefault(HKEY root, std::wstring_view subKey, std::wstring_view valueName,
                        std::wstring_view data);

// The stored text; the fallback when the key or the value is missing or holds no text.
std::wstring ReadRegistryDefault(HKEY root, std::wstring_view subKey, std::wstring_view valueName,
                                 std::wstring_view fallback);

// Deletes the key with everything below it; the platform's error when it cannot be opened.
LONG DeleteRegistryKey(HKEY root, std::wstring_view subKey);

// The command a double-click runs: the quoted program path, then " %1".
std::wstring AssociationCommand(std::wstring_view programFolder, std::wstring_view programName);

// Writes ".ext" = P, P = description, P\DefaultIcon = icon ",0" (skipped for an empty icon path)
// and P\shell\open\command; a step that fails does not stop the others.
void CreateAssociation(std::wstring_view extension, std::wstring_view programFolder,
                       std::wstring_view programName, std::wstring_view description,
                       std::wstring_view iconPath);

// Deletes ".ext", and the file-type key it names only when that key is the program's own: named
// programName, as CreateAssociation names it, or with an open command that runs
// programFolder\programName.exe. Any other class it names ("CLSID", "*", "Directory", another
// program's type) stays whole. An extension key naming no file type is left alone.
void RemoveAssociation(std::wstring_view extension, std::wstring_view programFolder,
                       std::wstring_view programName);

// The same for the running executable: its folder, and its name without extension.
void RemoveAssociation(std::wstring_view extension);
