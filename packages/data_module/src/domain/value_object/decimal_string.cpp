/*
 * Brings decimal text to one spelling by editing characters, never converting to a number, so no
 * digit is rounded.
 */
#include "data_module/src/domain/value_object/decimal_string.h"

#include "data_module/src/domain/value_object/lenient_json.h"

namespace data_module {

std::string normalizeDecimalString(std::optional<std::string_view> value) {
    if (!value) return "0";
    const std::string_view text = lenient::trimmed(*value);
    if (text.empty()) return "0";
    // Without a point the final zeros carry value: "100" would shrink to "1". With an exponent
    // they may belong to it, as in "1.5E10".
    if (text.find('.') == std::string_view::npos || text.find_first_of("eE") != std::string_view::npos)
        return std::string(text);
    std::string result(text);
    while (!result.empty() && result.back() == '0') result.pop_back();
    if (!result.empty() && result.back() == '.') result.pop_back();
    if (result == "-0") return "0";
    return result;
}

}  // namespace data_module
