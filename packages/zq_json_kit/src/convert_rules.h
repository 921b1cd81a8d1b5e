#pragma once

// Value rules the modules' converters share. For converter code only (heavy: the full nlohmann
// header and QDateTime); each converter keeps the rules in which it differs.

#include "zq_json_kit/src/date_time_text.h"
#include "zq_json_kit/src/json_value.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zq_json_kit {

// The text without the white space at either end.
std::string_view trimmedText(std::string_view text);

// A real number with its fraction dropped, held to the 64-bit range; Infinity and NaN fail with
// an Error of the converter's kind.
template <class Error>
int64_t truncatedWhole(double real) {
    if (!std::isfinite(real)) throw Error("Unsupported operation: Infinity or NaN toInt");
    const double cut = std::trunc(real);
    if (cut >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (cut <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(cut);
}

// A value's JSON text as a debug line shows it: at most 120 bytes, cut at a whole character.
std::string shortenedForLine(std::string shown);

// A value that already has the requested type, for the kinds both converters take as they are.
template <class T>
std::optional<T> alreadyAPlain(const Json& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (value.is_number_integer() && !(value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX))
            return value.get<int64_t>();
    } else if constexpr (std::is_same_v<T, double>) {
        if (value.is_number_float()) return value.get<double>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_same_v<T, JsonMap>) {
        if (value.is_object()) return JsonMap(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    }
    return std::nullopt;
}

}  // namespace zq_json_kit
