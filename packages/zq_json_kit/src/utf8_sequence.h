#pragma once

// The one reading of UTF-8 sequences the text writers and readers share: the sequences JSON,
// SQLite and Qt take as they are (no overlong form, no surrogate, nothing past U+10FFFF).

#include <string_view>

namespace zq_json_kit {

// The text ends inside a sequence that is well-formed so far: more bytes may complete it.
inline constexpr int kUtf8Incomplete = 0;
// The first byte starts no sequence, or a later one breaks it.
inline constexpr int kUtf8Malformed = -1;

// The length of the sequence that starts `text` (1 for an ASCII byte, NUL included), or
// kUtf8Incomplete (also for an empty text) or kUtf8Malformed.
constexpr int utf8SequenceLength(std::string_view text) {
    if (text.empty()) return kUtf8Incomplete;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80;   // of the second byte
    unsigned char high = 0xBF;  // of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below
        if (lead == 0xED) high = 0x9F;  // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF above
    } else {
        return kUtf8Malformed;
    }
    for (int k = 1; k < length; ++k) {
        if (static_cast<std::size_t>(k) >= text.size()) return kUtf8Incomplete;
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(k)]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return kUtf8Malformed;
    }
    return length;
}

}  // namespace zq_json_kit
