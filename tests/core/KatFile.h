// Reads the outside answers kept as Markdown tables: the published Twofish tables (single blocks
// and the iterated table's checkpoints), the CBC vectors of the same shape, and plain table rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// One row of key, plain data and cipher data: a single block, or several in the CBC vectors.
struct KatBlock {
    Bytes key, plain, cipher;
};

struct KatIteration {
    std::size_t keyBytes;
    int step;
    Bytes cipher;
};

struct KatFile {
    std::vector<KatBlock> blocks;
    std::vector<KatIteration> iterations;
};

KatFile ParseKatFile(std::string_view text);

// The cells of every data row (a row after a |---| line), trimmed, without enclosing ` or ".
std::vector<std::vector<std::string>> TableRows(std::string_view text);

Bytes FromHex(std::string_view hex);
