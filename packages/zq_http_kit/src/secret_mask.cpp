/*
 * Decides what must be masked in text bound for a log and does the masking. Names are lowercased
 * and searched for telltale substrings, while free text is scanned by hand in one forward pass.
 * maskedFreeText works on whole words first and then hands its result to maskedAddressSecrets, so
 * both kinds of masking apply to it.
 */
#include "zq_http_kit/src/secret_mask.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zq_http_kit {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which UTF-8 bytes can be.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

template <std::size_t N>
bool holdsAny(const std::string& name, const std::array<std::string_view, N>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](std::string_view part) { return name.find(part) != std::string::npos; });
}

bool endsQueryName(char c) {
    return c == '=' || c == '&' || c == '?' || c == ';' || c == '#' || c == '"' || c == '\'' ||
           std::isspace(static_cast<unsigned char>(c));
}

// Unlike a name, a value may hold '?' or '=', so "?token=a?b=c" is masked up to its end.
bool endsQueryValue(char c) {
    return c == '&' || c == ';' || c == '#' || c == '"' || c == '\'' || c == ',' || c == ')' || c == '>' ||
           std::isspace(static_cast<unsigned char>(c));
}

}  // namespace

bool isSecretQueryName(std::string_view name) {
    // The parts must be lower case, as they are compared with a lowered name.
    static constexpr std::array<std::string_view, 10> kParts{
        "key", "token", "secret", "password", "pwd", "code", "sign", "auth", "ticket", "session"};
    return holdsAny(lowered(name), kParts);
}

std::string maskedAddressSecrets(std::string text) {
    std::size_t at = 0;
    while ((at = text.find_first_of("?&;", at)) != std::string::npos) {
        const std::size_t nameStart = at + 1;
        std::size_t nameEnd = nameStart;
        while (nameEnd < text.size() && !endsQueryName(text[nameEnd])) ++nameEnd;
        if (nameEnd >= text.size() || text[nameEnd] != '=' || nameEnd == nameStart ||
            !isSecretQueryName(std::string_view(text).substr(nameStart, nameEnd - nameStart))) {
            // Resumes just after the separator rather than after the value, so an address nested
            // in a harmless parameter is still searched: "?next=/a?token=x" becomes
            // "?next=/a?token=******".
            at = nameStart;
            continue;
        }
        const std::size_t valueStart = nameEnd + 1;
        std::size_t valueEnd = valueStart;
        while (valueEnd < text.size() && !endsQueryValue(text[valueEnd])) ++valueEnd;
        if (valueEnd > valueStart) text.replace(valueStart, valueEnd - valueStart, kSecretMask);
        // The mask holds no separator, so the search moves on to the next parameter; after an
        // empty value, as in "?token=&key=1", it finds the '&' right here.
        at = valueStart;
    }
    return text;
}

bool isPrivateMember(std::string_view name, const zq_json_kit::Json& value) {
    static constexpr std::array<std::string_view, 4> kCredential{"token", "password", "secret", "passwd"};
    static constexpr std::array<std::string_view, 4> kContact{"phone", "mobile", "email", "tel"};
    const std::string lower = lowered(name);
    if (value.is_string() && holdsAny(lower, kCredential)) return true;
    return (value.is_string() || value.is_number()) && holdsAny(lower, kContact);
}

bool looksLikeEmail(std::string_view text) {
    const auto atSign = text.find('@');
    if (atSign == 0 || atSign == std::string_view::npos || text.size() > 320) return false;
    const auto dot = text.find('.', atSign + 2);
    return dot != std::string_view::npos && dot + 1 < text.size() &&
           std::none_of(text.begin(), text.end(),
                        [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::string maskedFreeText(std::string text) {
    const auto isWordEnd = [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '<' || c == '>' ||
               c == ',' || c == ';' || c == '(' || c == ')';
    };
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && !isWordEnd(text[end])) ++end;
        const std::string_view word(text.data() + at, end - at);
        out += looksLikeEmail(word) ? std::string_view(kSecretMask) : word;
        if (end < text.size()) out += text[end];
        // Steps over the separator already copied; after the last word this passes the end and
        // stops the loop.
        at = end + 1;
    }
    return maskedAddressSecrets(std::move(out));
}

}  // namespace zq_http_kit
