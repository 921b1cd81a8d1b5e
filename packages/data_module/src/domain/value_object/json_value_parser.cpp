/*
 * Converts loosely typed JSON to integers, texts, flags and text lists by testing the stored type
 * first and parsing trimmed text last. The text helpers accept a string only when the whole of it
 * is a number, so a partial match moves parsing on to the next reading or the fallback. Doubles
 * reach int64_t only through one range-checked truncation. Nothing is shared between calls.
 */
#include "data_module/src/domain/value_object/json_value_parser.h"

#include "data_module/src/domain/value_object/lenient_json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace data_module {

namespace {

// 2^63 as a double: the first value beyond the 64-bit range.
constexpr double kInt64Bound = 9223372036854775808.0;

std::optional<int64_t> truncatedOf(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    const double whole = std::trunc(number);
    // Casting an out-of-range double is undefined behaviour. The limits differ because -2^63 fits
    // in int64_t and 2^63 does not.
    if (whole >= kInt64Bound || whole < -kInt64Bound) return std::nullopt;
    return static_cast<int64_t>(whole);
}

std::optional<int64_t> parserIntegerText(std::string_view text) {
    // std::from_chars rejects a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early counts as failure: "12.5" halts at the point, so parseInt goes on to the
    // decimal reading and gets 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parserDecimalText(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int64_t JsonValueParser::parseInt(const Json& value, int64_t fallback) {
    // Must precede the next test, since is_number_integer() is also true for unsigned values and
    // get<int64_t>() would wrap a large one to a negative number.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        return number > static_cast<uint64_t>(INT64_MAX) ? fallback : static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) return truncatedOf(value.get<double>()).value_or(fallback);
    if (!value.is_string()) return fallback;
    const auto text = lenient::trimmed(value.get_ref<const std::string&>());
    // Read as an integer first because a double is exact only up to 2^53: "9007199254740993" would
    // come back ending in 2.
    if (const auto whole = parserIntegerText(text)) return *whole;
    if (const auto decimal = parserDecimalText(text)) return truncatedOf(*decimal).value_or(fallback);
    return fallback;
}

std::string JsonValueParser::textForm(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "null";
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonValueParser::parseString(const Json& value, const std::string& fallback) {
    if (value.is_null()) return fallback;
    return textForm(value);
}

bool JsonValueParser::parseBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // An unsigned value above INT64_MAX wraps here, but never to zero, so the flag stays true.
    if (value.is_number_integer() || value.is_number_unsigned()) return value.get<int64_t>() != 0;
    if (value.is_number_float()) return value.get<double>() != 0.0;
    if (!value.is_string()) return false;
    const auto text = lenient::trimmed(value.get_ref<const std::string&>());
    if (text == "true") return true;
    if (text == "false") return false;
    // Text with a fraction such as "1.5" gives false, although the JSON number 1.5 gives true.
    const auto whole = parserIntegerText(text);
    return whole && *whole != 0;
}

std::vector<std::string> JsonValueParser::parseStringList(const Json& value) {
    std::vector<std::string> texts;
    if (!value.is_array()) return texts;
    for (const auto& element : value) {
        // textForm would turn null into the word "null"; as empty text it is dropped, so [null,
        // "", 5] gives only "5".
        std::string text = element.is_null() ? std::string() : textForm(element);
        if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace data_module
