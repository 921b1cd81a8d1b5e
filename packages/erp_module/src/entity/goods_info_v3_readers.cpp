/*
 * Turns loosely typed JSON values into texts, whole numbers, switches and unit factors without
 * failing on the wrong kind. The readers that take several keys try them in order and stop at the
 * first usable value, so key order sets priority. What counts as usable differs: jsonRawText
 * accepts any value that is not null, while jsonText passes over blank ones.
 */
#include "erp_module/src/entity/goods_info_v3_readers.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/json/json_convert_content.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace erp_module {

namespace {

// Absent and null read as the empty text.
std::string goodsV3TextForm(const Json& value) {
    return value.is_null() ? std::string() : textForm(value);
}

// A decimal integer with an optional sign; nothing for any other text.
std::optional<int64_t> goodsV3ParseWhole(std::string_view text) {
    text = data_module::lenient::trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters and overflow both give nothing, so "12.5" is not cut to 12 here.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int64_t goodsV3Truncate(double real) {
    if (!std::isfinite(real)) return 0;
    const double cut = std::trunc(real);
    // As a double this limit rounds up to 2^63, one past the largest int64_t. Casting such a value
    // would be undefined, so it is clamped first.
    if (cut >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (cut <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(cut);
}

}  // namespace

namespace goods_v3 {

const Json& valueAt(const Json& object, std::string_view key) {
    return data_module::lenient::member(object, key);
}

Json jsonObject(const Json& v) {
    // ordered_json keys are texts already; a copy keeps the entries in order.
    return v.is_object() ? v : Json::object();
}

std::string jsonText(const Json& object, Keys keys) {
    for (std::string_view key : keys) {
        const std::string text(data_module::lenient::trimmed(goodsV3TextForm(valueAt(object, key))));
        // A blank text or the word "null" sends the search on to the next key.
        if (!text.empty() && text != "null") return text;
    }
    return {};
}

int64_t jsonInt(const Json& object, Keys keys) {
    for (std::string_view key : keys) {
        const Json& value = valueAt(object, key);
        // Fractions are cut toward zero: 3.9 gives 3 and -3.9 gives -3. A number ends the search
        // even when it is 0.
        if (value.is_number_float()) return goodsV3Truncate(value.get<double>());
        // Tested before is_number_integer, which is also true for unsigned values.
        if (value.is_number_unsigned()) return static_cast<int64_t>(value.get<uint64_t>());
        if (value.is_number_integer()) return value.get<int64_t>();
        if (auto whole = goodsV3ParseWhole(goodsV3TextForm(value))) return *whole;
    }
    return 0;
}

bool jsonBool(const Json& object, Keys keys) {
    for (std::string_view key : keys) {
        const Json& value = valueAt(object, key);
        if (value.is_boolean()) return value.get<bool>();
        if (value.is_number()) return value.get<double>() != 0;
        std::string text(data_module::lenient::trimmed(goodsV3TextForm(value)));
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (text == "true" || text == "1") return true;
        // Any other text, such as "yes", decides nothing and lets the next key speak.
        if (text == "false" || text == "0") return false;
    }
    return false;
}

GoodsInfoV3Number jsonNum(const Json& object, std::string_view key) {
    const Json& value = valueAt(object, key);
    if (value.is_number_float()) return value.get<double>();
    if (value.is_number_unsigned()) return static_cast<int64_t>(value.get<uint64_t>());
    if (value.is_number_integer()) return value.get<int64_t>();
    const std::string text = goodsV3TextForm(value);
    // Whole texts are tried first so that "12" stays an exact integer; only texts such as "1.5"
    // become a double.
    if (auto whole = goodsV3ParseWhole(text)) return *whole;
    if (auto real = data_module::parseNumberText(text)) return *real;
    return int64_t{0};
}

std::string jsonRawText(const Json& object, Keys keys) {
    for (std::string_view key : keys) {
        const Json& value = valueAt(object, key);
        // An empty text is returned as it is and ends the search; nothing is trimmed.
        if (!value.is_null()) return textForm(value);
    }
    return {};
}

}  // namespace goods_v3

std::string numToText(const GoodsInfoV3Number& number) {
    if (const auto* whole = std::get_if<int64_t>(&number)) return std::to_string(*whole);
    const double real = std::get<double>(number);
    // A double of 12.0 prints as "12". The bound keeps the cast within int64_t; larger values and
    // fractions go to numberText.
    if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9.2e18)
        return std::to_string(static_cast<int64_t>(real));
    return data_module::numberText(real);
}

}  // namespace erp_module
