// The source's identity taken twice: through the handle held open, which sees writes, and through
// the name, which sees a replacement.
#include "core/files/HeldSource.h"

#include <utility>

HeldSource::HeldSource(std::filesystem::path source, std::optional<InputFile> file,
                       std::optional<FileIdentity> opened)
    : m_source(std::move(source)), m_file(std::move(file)), m_opened(opened) {}

HeldSource HeldSource::Open(const std::filesystem::path& source) {
    auto file = InputFile::Open(source);
    if (!file) {
        return HeldSource(source, std::nullopt, std::nullopt);
    }
    const auto opened = file->Identity();
    return HeldSource(source, std::move(*file), opened);
}

InputFile* HeldSource::File() {
    return m_file ? &*m_file : nullptr;
}

std::expected<FileIdentity, Error> HeldSource::Release() {
    // The open file tells whether it was written; the name tells whether it still leads there.
    const auto held = m_file ? m_file->Identity() : std::nullopt;
    m_file.reset();
    const auto named = IdentityOf(m_source);
    if (!m_opened || !held || !named || !SameFileUnchanged(*m_opened, *held) ||
        !SameFileUnchanged(*m_opened, *named)) {
        Error error;
        error.source = "HeldSource.Release";
        error.kind = ErrorKind::SourceChanged;
        error.path = m_source;
        return std::unexpected(error);
    }
    return *named;
}
