// The wildcard rules of file-name patterns.
#include "core/i18n/FindFiles.h"

namespace {

enum class TokenKind { AnyRun, AnyOne, Digit, List, Literal };

struct Token {
    TokenKind kind = TokenKind::Literal;
    wchar_t literal = L'\0';
    std::wstring_view list; // the text between "[" and "]"
};

// One token starting at the pattern's position; moves the position past it.
Token NextToken(std::wstring_view pattern, std::size_t& position) {
    const wchar_t c = pattern[position++];
    switch (c) {
    case L'*':
        return {TokenKind::AnyRun, c, {}};
    case L'?':
        return {TokenKind::AnyOne, c, {}};
    case L'#':
        return {TokenKind::Digit, c, {}};
    case L'[': {
        const std::size_t close = pattern.find(L']', position);
        if (close == std::wstring_view::npos) {
            return {TokenKind::Literal, c, {}};
        }
        const std::wstring_view list = pattern.substr(position, close - position);
        position = close + 1;
        return {TokenKind::List, c, list};
    }
    default:
        return {TokenKind::Literal, c, {}};
    }
}

bool InList(wchar_t c, std::wstring_view list) {
    bool negate = false;
    if (!list.empty() && list.front() == L'!') {
        negate = true;
        list.remove_prefix(1);
    }
    bool found = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // "a-z" is a range; a "-" first or last in the list stands for itself.
        if (i + 2 < list.size() && list[i + 1] == L'-') {
            found = found || (list[i] <= c && c <= list[i + 2]);
            i += 2;
        } else {
            found = found || list[i] == c;
        }
    }
    return found != negate;
}

// Whether one token that takes exactly one character takes this one.
bool TakesOne(const Token& token, wchar_t c) {
    switch (token.kind) {
    case TokenKind::AnyOne:
        return true;
    case TokenKind::Digit:
        return c >= L'0' && c <= L'9';
    case TokenKind::List:
        return InList(c, token.list);
    case TokenKind::Literal:
        return token.literal == c;
    case TokenKind::AnyRun:
        break;
    }
    return false;
}

} // namespace

bool MatchesPattern(std::wstring_view name, std::wstring_view pattern) {
    std::vector<Token> tokens;
    for (std::size_t position = 0; position < pattern.size();) {
        Token token = NextToken(pattern, position);
        // "[]" is an empty list that takes no character at all.
        if (token.kind == TokenKind::List && token.list.empty()) {
            continue;
        }
        tokens.push_back(token);
    }

    // Every token but "*" takes exactly one character, so backtracking to the last "*" suffices.
    std::size_t t = 0;
    std::size_t n = 0;
    std::size_t starToken = std::wstring_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (t < tokens.size() && tokens[t].kind == TokenKind::AnyRun) {
            starToken = t++;
            starName = n;
        } else if (t < tokens.size() && TakesOne(tokens[t], name[n])) {
            ++t;
            ++n;
        } else if (starToken != std::wstring_view::npos) {
            t = starToken + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (t < tokens.size() && tokens[t].kind == TokenKind::AnyRun) {
        ++t;
    }
    return t == tokens.size();
}
