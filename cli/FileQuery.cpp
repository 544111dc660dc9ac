// What the checks' file queries have in common on both systems.
#include "cli/FileQuery.h"

bool SameFile(const FileFacts& a, const FileFacts& b) {
    return a.kind != FileKind::None && b.kind != FileKind::None && a.volume == b.volume &&
           a.file == b.file;
}
