// zyrcli: encrypts a file into a container or decrypts a container, with the program's engine.
#include "app/Utf8.h"
#include "app/Windows1252.h"
#include "crypto/clsTwofish.h"
#include "i18n/StringTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum Exit { kDone = 0, kRefused = 1, kUsage = 2 };

void Say(const std::string& line) { std::fprintf(stderr, "zyrcli: %s\n", line.c_str()); }

std::string Show(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The first line of the file, UTF-8, without its line end; every character must have a
// Windows-1252 byte, as the key rule takes the code-page bytes.
std::optional<PassPhrase> ReadPassPhrase(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Say("cannot read the pass-phrase file " + Show(file));
        return std::nullopt;
    }
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    const auto text = FromUtf8(line);
    SecureWipe(line.data(), line.capacity());
    if (!text || text->empty()) {
        Say(text ? "the pass phrase is empty" : "the pass-phrase file is not UTF-8");
        return std::nullopt;
    }
    PassPhrase passPhrase;
    for (const wchar_t c : *text) {
        const auto byte = Windows1252Byte(c);
        if (!byte) {
            Say("the pass phrase holds a character that Windows-1252 cannot represent");
            return std::nullopt;
        }
        passPhrase.ansi.push_back(*byte);
    }
    passPhrase.characters = text->size();
    return passPhrase;
}

int Usage() {
    Say("usage: zyrcli encrypt|decrypt FILE [-o OUT] --passphrase-file F");
    return kUsage;
}

int Run(const std::vector<fs::path>& args) {
    if (args.size() < 2) {
        return Usage();
    }
    const auto verb = args[0].u8string();
    const bool encrypt = verb == u8"encrypt";
    if (!encrypt && verb != u8"decrypt") {
        return Usage();
    }
    std::optional<fs::path> input, output, phraseFile;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto arg = args[i].u8string();
        if ((arg == u8"-o" || arg == u8"--passphrase-file") && i + 1 < args.size()) {
            (arg == u8"-o" ? output : phraseFile) = args[++i];
        } else if (!arg.starts_with(u8"-") && !input) {
            input = args[i];
        } else {
            return Usage();
        }
    }
    if (!input || !phraseFile) {
        return Usage();
    }
    if (!output) {
        output = *input;
        if (encrypt) {
            *output += ".zyr";
        } else if (input->extension() == ".zyr") {
            output->replace_extension();
        } else {
            Say(Show(*input) + ": not a .zyr container; name the output with -o");
            return kUsage;
        }
    }
    const auto passPhrase = ReadPassPhrase(*phraseFile);
    if (!passPhrase) {
        return kUsage;
    }
    StringTable texts;
    texts.Set(600, L"wrong pass phrase");
    texts.Set(602, L"or damaged container");
    texts.Set(604, L"no such file");
    clsTwofish cipher(texts);
    const auto result = encrypt ? cipher.EncryptFile(*input, *output, *passPhrase)
                                : cipher.DecryptFile(*input, *output, *passPhrase);
    if (!result) {
        std::wstring reason = result.error().description;
        for (auto& c : reason) {
            c = (c == L'\r' || c == L'\n') ? L' ' : c;
        }
        Say(Show(*input) + ": " + ToUtf8(reason));
        return result.error().kind == ErrorKind::WrongPassPhrase ? kRefused : kUsage;
    }
    return kDone;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    return Run(std::vector<fs::path>(argv + 1, argv + argc));
}
