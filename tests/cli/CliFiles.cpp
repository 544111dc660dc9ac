// Setting up and checking work folders; containers are made and read with the engine itself.
#include "CliFiles.h"

#include "FileTree.h"
#include "TestFiles.h"
#include "core/common/Utf8.h"
#include "core/common/Windows1252.h"
#include "core/crypto/clsTwofish.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

// Writes a list of TreeFile entries to disk and later compares a folder with such a list.
// CreateFiles works through the list in order and encrypts the entries marked as containers.
// CompareFiles looks at the names first and reads contents only when these agree, decrypting
// containers on the way. Both build paths with PathOf and pass phrases with PassPhraseOf, which
// makes one Windows-1252 byte of each wide character, so a two-byte UTF-8 "é" counts as one
// character.
PassPhrase PassPhraseOf(const std::string& utf8) {
    PassPhrase passPhrase;
    const auto wide = FromUtf8(utf8).value();
    for (const wchar_t c : wide) {
        passPhrase.ansi.push_back(Windows1252Byte(c).value());
    }
    passPhrase.characters = wide.size();
    return passPhrase;
}

fs::path PathOf(const fs::path& folder, const std::string& name) {
    // Going through u8string makes the path read the name as UTF-8; a narrow string would be read
    // in the system's code page on Windows.
    return folder / fs::path(std::u8string(name.begin(), name.end()));
}

void CreateFiles(const fs::path& folder, const std::vector<TreeFile>& files) {
    clsTwofish cipher;
    for (const auto& file : files) {
        const auto path = PathOf(folder, file.name);
        fs::create_directories(path.parent_path());
        // The target must stand earlier in the list, since it has to exist by now. The entry's own
        // content and container flag play no part.
        if (!file.linkTo.empty()) {
            if (!LinkFile(PathOf(folder, file.linkTo), path)) {
                throw std::runtime_error("cannot make the hard link " + file.name);
            }
            continue;
        }
        // Encryption changes this copy in place, so the entry keeps its plain text.
        std::vector<std::uint8_t> bytes(file.plain.begin(), file.plain.end());
        if (file.container && !cipher.EncryptByte(bytes, PassPhraseOf(file.passPhrase))) {
            throw std::runtime_error("cannot make a container");
        }
        WriteWholeFile(path, bytes);
    }
}

std::vector<std::string> ListFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& file : FilesBelow(folder)) {
        // The generic form has "/" on Windows too, as the expected names do.
        const auto name = file.lexically_relative(folder).generic_u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string CompareFiles(const fs::path& folder, const std::vector<TreeFile>& expected) {
    std::vector<std::string> names;
    for (const auto& file : expected) {
        names.push_back(file.name);
    }
    // Sorted like the result of ListFiles, so the order of the expected list does not matter.
    std::sort(names.begin(), names.end());
    const auto present = ListFiles(folder);
    if (present != names) {
        std::string text = "files present:";
        for (const auto& name : present) {
            text += " " + name;
        }
        return text;
    }
    clsTwofish cipher;
    for (const auto& file : expected) {
        const auto bytes = ReadWholeFile(PathOf(folder, file.name));
        std::string content(bytes.begin(), bytes.end());
        if (file.container) {
            // Drops the encrypted bytes read above, as the callback appends the decrypted ones
            // piece by piece.
            content.clear();
            const auto read =
                cipher.ReadContainer(PathOf(folder, file.name), PassPhraseOf(file.passPhrase),
                                     [&](std::span<const std::uint8_t> plain) {
                                         content.append(plain.begin(), plain.end());
                                     });
            if (!read) {
                return file.name + " is no container of its pass phrase";
            }
        }
        if (content != file.plain) {
            return file.name + " holds \"" + content + "\"";
        }
    }
    return {};
}
