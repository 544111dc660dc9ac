// Planning a run: inputs are classified and checked, and clashes between items are caught before
// the first byte is written.
#include "cli/Plan.h"

#include "cli/ConsoleName.h"
#include "cli/FileQuery.h"
#include "cli/FolderFiles.h"
#include "core/crypto/Container.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

bool HasContainerExtension(const fs::path& path) {
    const auto name = path.filename().u8string();
    if (name.size() <= 4) { // ".zyr" alone names no file to restore
        return false;
    }
    std::u8string last = name.substr(name.size() - 4);
    std::transform(last.begin(), last.end(), last.begin(), [](char8_t c) {
        return (c >= u8'A' && c <= u8'Z') ? static_cast<char8_t>(c - u8'A' + u8'a') : c;
    });
    return last == u8".zyr";
}

// What the walk found of a listed file's folder: the folder's comparable name and those of the
// entries in it.
struct ListedNames {
    fs::path comparable;
    std::set<fs::path> entries;
};

// An item with the names its clashes are found by.
struct PlannedItem {
    Item item;
    fs::path comparableSource;
    fs::path comparableOutput;
};

class Planner {
  public:
    explicit Planner(const PlanRequest& request) : m_request(request) {}

    // A file named as an input, with what the look at its name found, or one the walk listed in
    // `folder`: its facts and its folder's names come from the listing where it tells them, from a
    // look at the name otherwise.
    void AddFile(const fs::path& source, const std::optional<fs::path>& named,
                 const FileFacts* known, const ListedFile* listed = nullptr,
                 const ListedNames* folder = nullptr) {
        const auto output = named ? named : DefaultOutput(m_request.direction, source);
        if (!output) {
            Refuse(source, "not a .zyr container (name the output with -o)");
            return;
        }
        const bool plain = listed != nullptr && listed->plain;
        // A named input was looked at just before; a listed file that the listing cannot tell
        // about (a link) is looked at now, and may have gone or changed since it was listed.
        std::optional<FileFacts> looked;
        if (known != nullptr) {
            looked = *known;
        } else if (!plain) {
            const auto found = FactsOf(source);
            if (!found) {
                Refuse(source, "cannot be read: " + found.error().message());
                return;
            }
            looked = *found;
            if (found->kind == FileKind::None) {
                Refuse(source, "no such file or folder");
                return;
            }
            if (found->kind != FileKind::RegularFile) {
                Refuse(source, "not a regular file");
                return;
            }
        }
        const auto size = plain ? listed->size : looked->size;
        if (size == 0) {
            Refuse(source, "the file is empty");
            return;
        }
        if (m_request.direction == Direction::Encrypt && size > container::kMaxPlainLength) {
            Refuse(source, "the file is too large for a container (2 GB at most)");
            return;
        }
        // The output of a listed file lies in the same folder, whose listing tells what is there.
        const bool taken = folder != nullptr
                               ? folder->entries.contains(ComparableEntryName(output->filename()))
                               : NameTaken(*output);
        if (taken) {
            const auto target = FactsOf(*output); // what a link there leads to
            if (!target) {
                Refuse(source, "the output " + ShownName(*output) +
                                   " cannot be checked: " + target.error().message());
                return;
            }
            if (target->kind == FileKind::Folder) {
                Refuse(source, "the output " + ShownName(*output) + " is a folder");
                return;
            }
            // --force replaces files, never a device, a pipe or a socket by a file.
            if (target->kind == FileKind::Other) {
                Refuse(source, "the output " + ShownName(*output) +
                                   " is not a regular file (a device, pipe or socket); it is "
                                   "never replaced");
                return;
            }
            // The listing tells no file's identity: only a clash needs it.
            if (!looked) {
                const auto found = FactsOf(source);
                if (!found) {
                    Refuse(source, "cannot be read: " + found.error().message());
                    return;
                }
                looked = *found;
            }
            if (SameFile(*looked, *target)) {
                Refuse(source, "the output would replace the source itself");
                return;
            }
            if (!m_request.force) {
                Refuse(source,
                       "the output " + ShownName(*output) + " exists (--force replaces it)");
                return;
            }
        }
        PlannedItem planned{{source, *output, size}, {}, {}};
        planned.comparableSource = plain
                                       ? folder->comparable / ComparableEntryName(source.filename())
                                       : m_names.Of(source, true);
        planned.comparableOutput =
            folder != nullptr && !taken
                ? folder->comparable / ComparableEntryName(output->filename())
                : m_names.Of(*output, taken);
        m_items.push_back(std::move(planned));
    }

    void AddFolder(const fs::path& folder) {
        FolderWalk walk;
        if (const auto ec = WalkFolder(folder, walk)) {
            Refuse(folder, "the folder cannot be read completely: " + ec.message());
            return;
        }
        auto& files = walk.files;
        if (m_request.direction == Direction::Decrypt) {
            std::erase_if(files,
                          [](const ListedFile& file) { return !HasContainerExtension(file.path); });
        }
        if (files.empty()) {
            Refuse(folder, m_request.direction == Direction::Encrypt
                               ? "the folder holds no file"
                               : "the folder holds no .zyr container");
            return;
        }
        // Each folder's names are spelled once for all the files in it; a folder below the input
        // is its parent's entry, whose spelling the parent's listing gave.
        std::vector<ListedNames> names;
        names.reserve(walk.folders.size());
        for (const auto& listed : walk.folders) {
            ListedNames folderNames{listed.parent ? names[*listed.parent].comparable /
                                                        ComparableEntryName(listed.path.filename())
                                                  : ComparableName(listed.path),
                                    {}};
            for (const auto& name : listed.names) {
                folderNames.entries.insert(ComparableEntryName(name));
            }
            names.push_back(std::move(folderNames));
        }
        // The platform's listing order varies; a sorted order makes runs repeatable.
        std::sort(files.begin(), files.end(),
                  [](const ListedFile& a, const ListedFile& b) { return a.path < b.path; });
        for (const auto& file : files) {
            AddFile(file.path, std::nullopt, nullptr, &file, &names[file.folder]);
        }
    }

    Plan Finish() {
        // An item may neither come twice nor write over another item's source or output.
        std::set<fs::path> sources;
        for (const auto& planned : m_items) {
            sources.insert(planned.comparableSource);
        }
        std::set<fs::path> seenSources, outputs;
        Plan plan;
        for (const auto& planned : m_items) {
            const Item& item = planned.item;
            if (!seenSources.insert(planned.comparableSource).second) {
                Refuse(item.source, "the file is named more than once");
            } else if (sources.contains(planned.comparableOutput)) {
                Refuse(item.source,
                       "the output " + ShownName(item.output) + " is another item's source");
            } else if (!outputs.insert(planned.comparableOutput).second) {
                Refuse(item.source,
                       "the output " + ShownName(item.output) + " is another item's output");
            } else {
                plan.items.push_back(item);
            }
        }
        plan.refusals = std::move(m_refusals);
        return plan;
    }

    void Refuse(const fs::path& path, std::string reason) {
        m_refusals.push_back({path, std::move(reason)});
    }

  private:
    const PlanRequest& m_request;
    std::vector<PlannedItem> m_items;
    std::vector<Refusal> m_refusals;
    ComparableNames m_names;
};

} // namespace

std::optional<fs::path> DefaultOutput(Direction direction, const fs::path& source) {
    if (direction == Direction::Encrypt) {
        auto output = source;
        output += ".zyr";
        return output;
    }
    if (!HasContainerExtension(source)) {
        return std::nullopt;
    }
    const auto text = source.u8string();
    return fs::path(text.substr(0, text.size() - 4));
}

std::expected<Plan, std::string> MakePlan(const PlanRequest& request) {
    Planner planner(request);
    for (const auto& path : request.paths) {
        const auto found = FactsOf(path);
        if (!found) {
            planner.Refuse(path, "cannot be read: " + found.error().message());
        } else if (found->kind == FileKind::Folder) {
            if (request.output) {
                return std::unexpected(
                    std::string("-o names the output of one input file, not of a folder"));
            }
            planner.AddFolder(path);
        } else if (found->kind == FileKind::RegularFile) {
            planner.AddFile(path, request.output, &*found);
        } else if (found->kind == FileKind::None) {
            planner.Refuse(path, "no such file or folder");
        } else {
            planner.Refuse(path, "not a regular file or folder");
        }
    }
    return planner.Finish();
}
