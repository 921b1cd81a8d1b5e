/*
 * Holds the value rules that entities share when they read some keys themselves.
 */
#include "data_module/src/entity/own_read_steps.h"

#include <cmath>

namespace data_module::detail {

const json::Json* presentValue(const json::Json& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() || it->is_null() ? nullptr : &*it;
}

std::optional<int64_t> truncatedNumber(const json::Json& value) {
    // Tested first because an unsigned value also counts as an integer, and one above INT64_MAX
    // would wrap in the signed read below.
    if (value.is_number_unsigned()) {
        const auto whole = value.get<uint64_t>();
        if (whole > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(whole);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (!value.is_number_float()) return std::nullopt;
    // NaN fails both comparisons below and gives nothing; casting it, or a number out of range,
    // would be undefined.
    const double cut = std::trunc(value.get<double>());
    // 2^63 is the first double past the range
    if (!(cut >= -9223372036854775808.0 && cut < 9223372036854775808.0)) return std::nullopt;
    return static_cast<int64_t>(cut);
}

}  // namespace data_module::detail
