/*
 * Folds ASCII case the way LIKE does and checks whether LIKE compares a text byte for byte, so
 * that matches can be worked out outside SQL.
 */
#include "zq_database_kit/src/database/like_pattern.h"

#include "zq_json_kit/src/utf8_sequence.h"

#include <algorithm>

namespace zq_database_kit {

std::string likeFolded(std::string_view text) {
    std::string folded(text);
    likeFold(folded);
    return folded;
}

void likeFold(std::string& text, std::size_t from) {
    // A `from` past the end is cut to the size, so the loop then changes nothing.
    for (auto at = text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())); at != text.end();
         ++at)
        if (*at >= 'A' && *at <= 'Z') *at = static_cast<char>(*at - 'A' + 'a');
}

bool likeReadsAsBytes(std::string_view text) {
    while (!text.empty()) {
        if (text.front() > '\0') {  // ASCII (char is signed here or not: both read below 0x80)
            text.remove_prefix(1);
            continue;
        }
        if (text.front() == '\0') return false;
        const int length = zq_json_kit::utf8SequenceLength(text);
        // A length of zero would never shorten the text, and the loop would not end.
        if (length <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(length));
    }
    return true;
}

}  // namespace zq_database_kit
