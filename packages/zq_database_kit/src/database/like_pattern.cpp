#include "zq_database_kit/src/database/like_pattern.h"

#include <algorithm>

namespace zq_database_kit {

std::string likeFolded(std::string_view text) {
    std::string folded(text);
    likeFold(folded);
    return folded;
}

void likeFold(std::string& text, std::size_t from) {
    for (auto at = text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())); at != text.end();
         ++at)
        if (*at >= 'A' && *at <= 'Z') *at = static_cast<char>(*at - 'A' + 'a');
}

namespace {

// The length of the well-formed UTF-8 sequence at the text's start (no overlong form, no surrogate,
// nothing past U+10FFFF); 0 when there is none.
std::size_t likeSequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

bool likeReadsAsBytes(std::string_view text) {
    while (!text.empty()) {
        if (text.front() > '\0') {  // ASCII (char is signed here or not: both read below 0x80)
            text.remove_prefix(1);
            continue;
        }
        if (text.front() == '\0') return false;
        const auto length = likeSequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace zq_database_kit
