// A fresh folder beside the test program for one test, and small file helpers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path FreshFolder(std::wstring_view name);

std::filesystem::path MakeFile(const std::filesystem::path& file, std::string_view content);

std::string ReadAll(const std::filesystem::path& file);
