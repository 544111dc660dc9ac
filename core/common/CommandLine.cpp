// The argument splitter: quotes removed, cut at every colon, each piece after a colon joined with
// the drive letter that ends the piece before it.
#include "core/common/CommandLine.h"

std::vector<std::wstring> SplitArguments(std::wstring_view argumentText) {
    std::wstring text;
    text.reserve(argumentText.size() + 1);
    for (const wchar_t c : argumentText) {
        if (c != L'"') {
            text += c;
        }
    }
    // The blank makes the last path end like every other: with the blank that separates two paths.
    text += L' ';

    std::vector<std::wstring_view> pieces;
    const std::wstring_view all(text);
    std::size_t start = 0;
    for (std::size_t colon = all.find(L':'); colon != std::wstring_view::npos;
         colon = all.find(L':', start)) {
        pieces.push_back(all.substr(start, colon - start));
        start = colon + 1;
    }
    pieces.push_back(all.substr(start));

    std::vector<std::wstring> items;
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        const std::wstring_view before = pieces[k - 1];
        const std::wstring_view piece = pieces[k];
        // A colon at the very start or two colons in a row leave no drive letter, and a piece
        // shorter than two characters has no second-to-last character: neither makes an item.
        if (before.empty() || piece.size() < 2) {
            continue;
        }
        // The last two characters are the separating blank and the next path's drive letter.
        const std::wstring_view rest =
            piece[piece.size() - 2] == L' ' ? piece.substr(0, piece.size() - 2) : piece;
        std::wstring item;
        item.reserve(rest.size() + 2);
        item += before.back();
        item += L':';
        item += rest;
        if (item.back() == L' ') {
            item.pop_back();
        }
        items.push_back(std::move(item));
    }
    return items;
}
