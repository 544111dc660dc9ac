#include "core/files/FavouritesSave.h"

#include "core/common/FavouritesFile.h"
#include "core/files/FileIo.h"

#include <cstdint>
#include <span>
#include <system_error>

std::expected<void, Error> SaveFavouritesFile(const std::filesystem::path& file,
                                              const std::vector<std::wstring>& entries) {
    if (entries.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return {};
    }
    auto output = AtomicOutputFile::Create(file, ExistingFile::Replace);
    if (!output) {
        return std::unexpected(output.error());
    }
    const std::string bytes = FormatFavourites(entries);
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    if (auto written = output->Write(data); !written) {
        return written;
    }
    // The file keeps the access it had; a new one stays the user's alone, as the list names the
    // files the user protects.
    if (auto committed = output->Commit(std::nullopt, PermissionsOf(file)); !committed) {
        return committed;
    }
    // The old list or the new one survives a crash, each whole: a folder that cannot be flushed
    // is no reason to call the save failed.
    static_cast<void>(FlushFolderOf(file));
    return {};
}
