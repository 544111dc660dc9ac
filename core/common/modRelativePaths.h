// The two conversions of favourites between a full path and one relative to a base folder (the
// program's current working folder when the base is empty), as plain text on any separator.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

enum class RelativePathFailure {
    OtherDrive,      // the path lies on another drive or server than the base
    AboveRoot,       // the relative path climbs above the base's root
    FolderAboveBase, // the path is a folder that holds the base
    NotStorable,     // the favourites file's code page cannot hold the path
};

struct RelativePathError {
    std::int32_t number = 0;
    std::string source; // module.procedure
    RelativePathFailure failure = RelativePathFailure::OtherDrive;
};

inline constexpr std::int32_t kErrorOtherDrive = 50011;
inline constexpr std::int32_t kErrorAboveRoot = 50001;

// The relative form of the path. With sameDrive the first components (drives, or servers of
// network paths) must match, ignoring case; without it they are never compared.
std::expected<std::wstring, RelativePathError> MakeRelativePath(std::wstring_view path,
                                                                bool sameDrive,
                                                                std::wstring_view base,
                                                                std::wstring_view separator);

// The full form of an entry, normalised as the system reads a path: "." and empty components are
// dropped, each ".." climbs one folder from where it stands, a path with a drive and separator or
// a network path stands as it is, and one starting with a separator lies below the base's root.
// Climbing above the root is AboveRoot; a drive without separator ("D:x") on another drive than
// the base is OtherDrive, its working folder being known only to the system.
std::expected<std::wstring, RelativePathError>
ResolvePath(std::wstring_view relative, std::wstring_view base, std::wstring_view separator);
