// The scratch folder: one per process, so replays that ctest runs side by side never meet.
#include "Scratch.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Gives the process one private folder and moves whole files in and out of it. The first call of
// ScratchFolder builds the static Folder; its destructor removes the tree at normal exit.
// ClearScratchFolder empties the folder but keeps it, and the two file functions throw
// std::runtime_error when a file cannot be opened or written.
class Folder {
  public:
    Folder() {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error)) {
            base = std::filesystem::temp_directory_path();
        }
        m_path = base / ("zyr-fuzz-" + std::to_string(::getpid()));
        // Process ids are reused, so a killed process may have left a folder of this name; its
        // files must not reach the new run.
        std::filesystem::remove_all(m_path, error);
        std::filesystem::create_directories(m_path);
    }
    ~Folder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

} // namespace

const std::filesystem::path& ScratchFolder() {
    static const Folder folder;
    return folder.Path();
}

void ClearScratchFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
        std::filesystem::remove_all(entry.path());
    }
}

void WriteWholeFile(const std::filesystem::path& file, Input bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the scratch file " + file.string());
    }
}

Bytes ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the scratch file " + file.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
