#include "data_module/src/helper/try_parse_int.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace data_module {

namespace {

std::string_view trimmedIntText(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<int64_t> wholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int64_t> decimalIntegerPart(std::string_view text) {
    // only plain decimal forms: "nan", "inf" and hexadecimal floats are no quantities
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (whole <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(whole);
}

}  // namespace

std::optional<int64_t> tryParseInt(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    const std::string_view trimmed = trimmedIntText(*text);
    if (trimmed.empty()) return std::nullopt;
    if (auto whole = wholeNumber(trimmed)) return whole;
    return decimalIntegerPart(trimmed);
}

}  // namespace data_module
