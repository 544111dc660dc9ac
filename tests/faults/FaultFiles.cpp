/*
 * Supplies the fault cases with known contents and with checks on what a run left on disk. A case
 * fills a fresh folder with Pattern bytes or a ready-made container, lets a run work on it, then
 * compares bytes, opened containers and file lists with what it expects. Making and opening a
 * container agree because both take the pass phrase from kPassPhraseText, as the runs do.
 */
#include "FaultFiles.h"

#include "FaultRuns.h"

#include "core/crypto/Cbc.h"
#include "core/crypto/Container.h"
#include "core/crypto/TwofishKey.h"
#include "core/crypto/clsTwofish.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

PassPhrase FaultPassPhrase() {
    const std::string text = kPassPhraseText;
    return PassPhrase::FromText(std::wstring(text.begin(), text.end()));
}

} // namespace

fs::path FreshFolder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // Unsigned arithmetic wraps, so size and seed alone fix the bytes and a case can make its
    // expected contents again. With seed 0 the value starts at 1, becomes 1103527590, and its top
    // byte gives 65, 'A'.
    unsigned value = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<char>(value >> 24);
    }
    return bytes;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write shows here at the latest; a flush left to the destructor would fail
    // unnoticed.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::optional<std::string> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ContainerOf(const std::string& plain) {
    std::vector<std::uint8_t> buffer(plain.begin(), plain.end());
    clsTwofish cipher;
    if (!cipher.EncryptByte(buffer, FaultPassPhrase())) {
        throw std::runtime_error("the cipher refused to make a container");
    }
    return std::string(buffer.begin(), buffer.end());
}

std::string ContainerClaiming(const std::string& plain, std::int32_t storedLength) {
    std::vector<std::uint8_t> buffer(
        static_cast<std::size_t>(container::ContainerLength(plain.size())), 0);
    // The cast lets a negative length be shifted as plain bits. 200000, or 0x30D40, goes in from
    // byte 8 as 40 0D 03 00, and -1 as four FF bytes. This has to precede the encryption, which
    // covers the header too.
    const auto stored = static_cast<std::uint32_t>(storedLength);
    for (std::size_t i = 0; i < 4; ++i) {
        buffer[8 + i] = static_cast<std::uint8_t>(stored >> (8 * i));
    }
    std::copy(plain.begin(), plain.end(), buffer.begin() + container::kHeaderSize);
    twofish::KeySchedule key;
    twofish::ScheduleKey(KeyBytesFor(FaultPassPhrase()), key);
    CbcEncryptor(key).Process(buffer);
    return std::string(buffer.begin(), buffer.end());
}

std::optional<std::string> PlainOf(const fs::path& container) {
    clsTwofish cipher;
    std::string plain;
    const auto read = cipher.ReadContainer(
        container, FaultPassPhrase(),
        [&](std::span<const std::uint8_t> bytes) { plain.append(bytes.begin(), bytes.end()); });
    if (!read) {
        return std::nullopt;
    }
    return plain;
}

std::vector<fs::path> TemporariesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        // "~XXXXXXXX.tmp" has 13 characters, so the tilde sits 13 from the end: index 2 in
        // "a.~12345678.tmp", which is 15 long.
        if (name.size() > 14 && name.ends_with(".tmp") && name[name.size() - 13] == '~') {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            names.push_back(fs::relative(entry.path(), folder).generic_string());
        }
    }
    // Directory order is unspecified; only sorted names can be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
