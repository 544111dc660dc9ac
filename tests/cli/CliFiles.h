// Files for the tool's tests: a work folder set up from a list of plain files and containers, and
// its contents afterwards compared with such a list (containers checked by decrypting them).
#pragma once

#include "core/crypto/PassPhrase.h"

#include <filesystem>
#include <string>
#include <vector>

inline const std::string kPassPhrase = "correct horse";

struct TreeFile {
    std::string name; // relative, "/" between folders
    std::string plain;
    bool container = false;
    std::string passPhrase = kPassPhrase;
    std::string linkTo = {}; // made as a second name of this earlier file
};

inline TreeFile Plain(std::string name, std::string content) {
    return {std::move(name), std::move(content)};
}
// Another name of a file made before it, by a hard link: the same content under both names.
inline TreeFile HardLink(std::string name, std::string to) {
    return {std::move(name), "", false, kPassPhrase, std::move(to)};
}
inline TreeFile Zyr(std::string name, std::string content, std::string passPhrase = kPassPhrase) {
    return {std::move(name), std::move(content), true, std::move(passPhrase)};
}

// The key bytes the tool makes of a UTF-8 pass phrase.
PassPhrase PassPhraseOf(const std::string& utf8);

std::filesystem::path PathOf(const std::filesystem::path& folder, const std::string& name);

void CreateFiles(const std::filesystem::path& folder, const std::vector<TreeFile>& files);

// Every regular file below the folder, sorted, "/" between folders.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

// Empty when the folder holds exactly these files with these contents; otherwise what differs.
std::string CompareFiles(const std::filesystem::path& folder,
                         const std::vector<TreeFile>& expected);
