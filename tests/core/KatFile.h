// Reads the published Twofish test tables: single blocks and the iterated table's checkpoints.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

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

Bytes FromHex(std::string_view hex);
