// A folder of this process for the files the targets write, removed when the process ends. On
// memory (/dev/shm) where there is one: the container writes flush every output to its disk.
#pragma once

#include "Property.h"

#include <filesystem>

const std::filesystem::path& ScratchFolder();

// Removes what an earlier input left in the folder.
void ClearScratchFolder();

void WriteWholeFile(const std::filesystem::path& file, Input bytes);

Bytes ReadWholeFile(const std::filesystem::path& file);
