// Finished outputs of several threads moved in as groups: the data of every output of a group is
// made durable, with one flush of each file system the group is on, before any of them takes its
// name or replaces a file; then the names are given and flushed, one flush of each folder, and only
// then is each output's owner told that it has landed. Whatever an owner does on the strength of
// that (destroying the source) comes after its output is safe on the disk, and no output waits on
// a flush of its own: small files cost a few flushes for a whole group instead of two each.
#pragma once

#include "core/common/Error.h"
#include "core/files/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

// How an output ended: `named` holds why it did not take its name (its temporary is removed and
// the destination is as it was), otherwise its data is on the disk under its name; `nameFlushed`
// is FlushFolderOf's answer for that name.
struct Landing {
    std::expected<void, Error> named;
    std::expected<void, Error> nameFlushed;
};

class OutputLanding {
  public:
    using Landed = std::function<void(Landing)>;

    // At most `waiting` outputs wait for their group at once; an output that finds no room, like
    // every output where the system cannot tell a failed flush of a whole file system (and on
    // Windows, which moves outputs in with write-through), commits on its own on the caller's
    // thread, as AtomicOutputFile::Commit does, and flushes its folder.
    explicit OutputLanding(std::size_t waiting);
    // Lands every output still waiting before it returns.
    ~OutputLanding();
    OutputLanding(const OutputLanding&) = delete;
    OutputLanding& operator=(const OutputLanding&) = delete;

    // Takes an output with all its data written, not committed, and the time and permissions
    // Commit would give it. `landed` is called once: from the landing's own thread, or from this
    // one before Add returns when the output commits on its own.
    void Add(AtomicOutputFile output, const std::optional<ModifiedTime>& modified,
             const std::optional<std::uint32_t>& permissions, Landed landed);

    struct Group;

  private:
    std::unique_ptr<Group> m_group;
};
