/*
 * Trims text without copying it and cuts long text for display, both working on bytes.
 */
#include "zq_json_kit/src/convert_rules.h"

namespace zq_json_kit {

namespace {
bool isJsonTextSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

// The result points into the caller's characters, so it must not outlive them.
std::string_view trimmedText(std::string_view s) {
    while (!s.empty() && isJsonTextSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isJsonTextSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string shortenedForLine(std::string shown) {
    if (shown.size() > 120) {
        // 117 bytes and three dots make 120; shown[cut] is the first byte dropped, so it must
        // start a character.
        std::size_t cut = 117;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        shown = shown.substr(0, cut) + "...";
    }
    return shown;
}

}  // namespace zq_json_kit
