// The errors of a destruction, the same on every platform.
#include "core/files/DestroyFile.h"

Error DestroyStepFailed(const char* step, const std::filesystem::path& path, std::int32_t code) {
    Error error;
    error.number = code;
    error.source = step;
    error.kind = ErrorKind::Io;
    error.path = path;
    return error;
}

Error DestroyRefused(const std::filesystem::path& path) {
    Error error;
    error.source = kDestroyCheck;
    error.kind = ErrorKind::SourceChanged;
    error.path = path;
    return error;
}
