/*
 * Reads loosely typed JSON values by looking at the kind a value really has and, where that does
 * not settle it, at its text. Integers pass through integer(), which hands anything but null and
 * numbers to integerLiteral(); texts pass through optionalText(), on which requiredText() is
 * built. Both paths trim with trimmed(), so they agree on what counts as white space.
 */
#include "data_module/src/domain/value_object/lenient_json.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/decimal_string.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace data_module::lenient {

namespace {

// Compares with a fixed ASCII set, so the answer does not depend on the locale and no byte of a
// multi-byte UTF-8 character matches.
bool isLenientSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// Takes the sign off first and reads the digits as an unsigned magnitude, because the magnitude of
// the lowest int64_t does not fit an int64_t. " -0x10 " gives -16.
std::optional<int64_t> integerLiteral(std::string_view text) {
    std::string_view s = trimmed(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" stays in base 10: the reading then stops at the x and the end check below
    // refuses it.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // The end check refuses text with anything left over, such as "12abc" or "8.0".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        // kMax + 1 is 2^63, the magnitude of the lowest int64_t. It is answered directly, since
        // its positive counterpart does not exist to be negated.
        if (magnitude > kMax + 1) return std::nullopt;
        return magnitude == kMax + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isLenientSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isLenientSpace(text.back())) text.remove_suffix(1);
    return text;
}

const Json& member(const Json& object, std::string_view key) {
    // Static, so the reference returned for a missing key outlives the call. A found value is a
    // reference into the object and lasts only as long as that element does.
    static const Json kNull;
    if (!object.is_object()) return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

std::optional<int64_t> integer(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return std::nullopt;
        case Json::value_t::number_integer:
            return value.get<int64_t>();
        case Json::value_t::number_unsigned: {
            const auto v = value.get<uint64_t>();
            // Beyond this limit the cast would turn a large positive number into a negative one.
            if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
            return static_cast<int64_t>(v);
        }
        case Json::value_t::number_float: {
            const double t = std::trunc(value.get<double>());
            // 2^63 is the first double past the range; NaN fails both comparisons
            if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return std::nullopt;
            return static_cast<int64_t>(t);
        }
        default:
            return integerLiteral(json::textForm(value));
    }
}

std::optional<std::string> optionalText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    const std::string text = json::textForm(value);
    // A view into the local text, which is why the result is copied out on return. Text of white
    // space alone counts as absent.
    const std::string_view t = trimmed(text);
    if (t.empty()) return std::nullopt;
    return std::string(t);
}

std::string requiredText(const Json& value) {
    return optionalText(value).value_or(std::string());
}

bool boolean(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Neither trimmed nor case-folded: " true", "TRUE" and the number 1 are all false.
    return value.is_string() && value.get_ref<const std::string&>() == "true";
}

std::string decimal(const Json& value) {
    if (value.is_null()) return "0";
    return normalizeDecimalString(json::textForm(value));
}

}  // namespace data_module::lenient
