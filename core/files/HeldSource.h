// A source held open from before it is processed until its destruction is decided. Appending to it,
// writing it, or putting another file in its place under its name between the two is seen, and
// such a source is kept: it holds data the output does not.
#pragma once

#include "core/common/Error.h"
#include "core/files/FileIo.h"

#include <expected>
#include <filesystem>
#include <optional>

class HeldSource {
  public:
    // Never fails: a source that cannot be opened is processed, or refused, as the cipher decides,
    // and can only be found changed afterwards.
    static HeldSource Open(const std::filesystem::path& source);

    // The open source, for the processing to read from its start (so that the file is opened
    // once); empty when it could not be opened. Reading does not change what Release sees.
    InputFile* File();

    // Lets go of the source. Its identity now when it is still the file opened, unchanged and
    // under its name; otherwise an error of kind SourceChanged.
    std::expected<FileIdentity, Error> Release();

  private:
    HeldSource(std::filesystem::path source, std::optional<InputFile> file,
               std::optional<FileIdentity> opened);

    std::filesystem::path m_source;
    std::optional<InputFile> m_file;
    std::optional<FileIdentity> m_opened;
};
