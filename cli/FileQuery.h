// What the checks before a run ask of the file system: what a name leads to, whether anything
// stands under a name, and a name to compare paths by. On Windows every question goes through the
// long form of the path, so the checks work on paths of any length; the standard library's queries
// on that platform take neither long paths nor the long form reliably.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <system_error>

enum class FileKind {
    None, // nothing under the name, or a link that leads nowhere
    RegularFile,
    Folder,
    Other, // a device, a pipe or a socket
};

// What a name leads to, links followed.
struct FileFacts {
    FileKind kind = FileKind::None;
    std::uint64_t size = 0;   // of a regular file
    std::uint64_t volume = 0; // with `file`: which file or folder it is
    std::uint64_t file = 0;
};

// A name that does not exist, or whose folder does not, is of kind None; any other failure to
// look is the error.
std::expected<FileFacts, std::error_code> FactsOf(const std::filesystem::path& path);

// The same file or folder under both names, hard links included; never for None.
bool SameFile(const FileFacts& a, const FileFacts& b);

// Whether anything stands under the name itself: a link counts, even one that leads nowhere. A
// name that cannot be looked at counts too, as writing there could replace something.
bool NameTaken(const std::filesystem::path& path);

// The path made full, with links and "." and ".." resolved as far as it exists, in one spelling
// for all names of it (letter case folded on Windows, where names ignore it): two paths that lead
// to the same place compare equal, whether or not the last parts exist yet.
std::filesystem::path ComparableName(const std::filesystem::path& path);

// A folder entry's name as ComparableName spells it, for a name the folder's listing gave: an
// entry listed in a folder, that is no link, has the comparable name ComparableName(folder) /
// ComparableEntryName(name), and so does a name that is not in the folder at all.
std::filesystem::path ComparableEntryName(const std::filesystem::path& name);

// ComparableName for the many names of one run: each folder's part is worked out once and kept for
// every name in it. `exists` says whether anything stands under the name (NameTaken): a name that
// is not there has no spelling to look up. The answers are those ComparableName gives.
class ComparableNames {
  public:
    std::filesystem::path Of(const std::filesystem::path& path, bool exists);

  private:
    std::map<std::filesystem::path::string_type, std::filesystem::path::string_type> m_folders;
};
