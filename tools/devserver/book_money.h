#pragma once

#include "core_base/src/helper/decimal.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

// A figure as the books keep it: the exact decimal of its text, or of the number as written
// (4692.625 stays 4692.625); anything else is 0.
template <class JsonValue>
core_module::Decimal bookDecimal(const JsonValue& value) {
    if (value.is_number()) return core_module::parseDecimalOrZero(value.dump());
    if (value.is_string()) return core_module::parseDecimalOrZero(value.template get<std::string>());
    return core_module::parseDecimalOrZero("0");
}

// Money to the cent, halves away from zero, always two places ("4692.63", "10.00").
inline std::string bookCents(const core_module::Decimal& amount) {
    std::string text = core_module::roundedDecimalText(amount, 2);
    const auto point = text.find('.');
    if (point == std::string::npos) return text + ".00";
    return text + std::string(2 - (text.size() - point - 1), '0');
}

}  // namespace devserver
