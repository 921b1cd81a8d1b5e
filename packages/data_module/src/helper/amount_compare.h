#pragma once

#include <optional>
#include <string_view>

namespace data_module {

// Exact comparison of two money texts: negative, 0 or positive as a is below, equal to or above b.
// A text that is no decimal (sign, digits, fraction, exponent, nothing around) counts as 0, and
// so does an absent b.
int compareAmounts(std::string_view a, std::optional<std::string_view> b);
// Whether the text is a decimal above 0.
bool isPositiveAmount(std::string_view a);

}  // namespace data_module
