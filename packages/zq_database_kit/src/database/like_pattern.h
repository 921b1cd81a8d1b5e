#pragma once

#include <string>
#include <string_view>

namespace zq_database_kit {

// What follows `column LIKE ?` when the bound pattern comes from likeContains.
inline constexpr std::string_view kLikeEscape = " ESCAPE '\\'";

// A LIKE pattern matching values that contain `text` as typed: its "%" and "_" are letters, not
// wildcards. Use with kLikeEscape.
inline std::string likeContains(std::string_view text) {
    std::string pattern = "%";
    pattern.reserve(text.size() + 2);
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

}  // namespace zq_database_kit
