#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace data_module {

// The text of a decimal number when no number of places is chosen: the shortest digits that read
// back to the same double, plain from 1e-6 up to below 1e21 and with a signed exponent outside
// (1e-7, 1.5e+21), ".0" after a text with neither point nor exponent (12.0, 0.0), and "NaN",
// "Infinity", "-Infinity". Prices of promotion actions and the lowest base-unit price of goods
// are shown in this form, and the converter gives it as the text of a real number.
std::string numberText(double value);

// A decimal text as a double: white space around it ignored, an optional sign, digits with an
// optional point and exponent, or "NaN" / "Infinity"; nothing for anything else. Too large a
// number is infinite, too small a one 0.
std::optional<double> parseNumberText(std::string_view text);

}  // namespace data_module
