#pragma once

#include <string>
#include <string_view>

namespace zq_database_kit {

// What follows a column to match it against a bound pattern of likeContains. SQLite plans a LIKE of
// a bound pattern for the pattern's value (an index may serve its prefix) and so prepares the
// statement again at each new binding; "+" spares that, and a pattern beginning with "%" has no
// prefix an index could serve.
inline constexpr std::string_view kLikeContains = " LIKE +? ESCAPE '\\'";

// A LIKE pattern matching values that contain `text` as typed: its "%" and "_" are letters, not
// wildcards. Use with kLikeContains.
inline std::string likeContains(std::string_view text) {
    std::string pattern = "%";
    pattern.reserve(text.size() + 2);
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

// A text as LIKE compares it: its ASCII letters lowercased (LIKE folds no other case).
std::string likeFolded(std::string_view text);
// The same in place, for the text's bytes from `from` on.
void likeFold(std::string& text, std::size_t from = 0);

// Whether LIKE reads the text as the bytes it holds: valid UTF-8 without a NUL (SQLite decodes a
// malformed sequence its own way and stops at a NUL). Where a value and `text` both are,
// `value LIKE likeContains(text)` holds exactly when likeFolded(value) contains likeFolded(text).
bool likeReadsAsBytes(std::string_view text);

}  // namespace zq_database_kit
