// Keeps a file open in another process (FileHolder.exe) for the lifetime of the object.
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

class HeldFile {
  public:
    enum class Access { Read, Write };
    HeldFile(const std::filesystem::path& file, Access access);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

  private:
    HANDLE m_ready = nullptr;
    HANDLE m_release = nullptr;
    PROCESS_INFORMATION m_process{};
};
