// Table rows are "| cell | ... |". In the published tables cells in backquotes are hex and bare
// cells numbers; TableRows hands any table's cells over as text.
#include "KatFile.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace {

std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 1;
    while (start < line.size()) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            break;
        }
        std::string cell(line.substr(start, bar - start));
        const auto first = cell.find_first_not_of(" `");
        const auto last = cell.find_last_not_of(" `");
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        start = bar + 1;
    }
    return cells;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

} // namespace

Bytes FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        throw std::invalid_argument("odd hex length");
    }
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

KatFile ParseKatFile(std::string_view text) {
    KatFile kat;
    bool iterated = false;
    for (const std::string_view line : Lines(text)) {
        if (line.starts_with("## Iterated")) {
            iterated = true;
        }
        if (!line.starts_with("| `") && !(iterated && line.starts_with("| ") && line.size() > 2 &&
                                          std::isdigit(static_cast<unsigned char>(line[2])))) {
            continue;
        }
        const auto cells = Cells(line);
        if (cells.size() != 3) {
            throw std::runtime_error("bad table row: " + std::string(line));
        }
        if (iterated) {
            kat.iterations.push_back(
                {std::stoul(cells[0]), std::stoi(cells[1]), FromHex(cells[2])});
        } else {
            kat.blocks.push_back({FromHex(cells[0]), FromHex(cells[1]), FromHex(cells[2])});
        }
    }
    return kat;
}

std::vector<std::vector<std::string>> TableRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    for (const std::string_view line : Lines(text)) {
        if (!line.starts_with("|")) {
            inTable = false;
            continue;
        }
        if (line.starts_with("|---")) {
            inTable = true;
            continue;
        }
        if (!inTable) {
            continue; // the header row
        }
        std::vector<std::string> cells;
        std::size_t start = 1;
        for (std::size_t bar = line.find('|', start); bar != std::string_view::npos;
             bar = line.find('|', start)) {
            std::string_view cell = line.substr(start, bar - start);
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            cell = first == std::string_view::npos ? std::string_view{}
                                                   : cell.substr(first, last - first + 1);
            if (cell.size() >= 2 && (cell.front() == '`' || cell.front() == '"') &&
                cell.back() == cell.front()) {
                cell = cell.substr(1, cell.size() - 2);
            }
            cells.emplace_back(cell);
            start = bar + 1;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}
