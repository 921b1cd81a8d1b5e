#pragma once

// The rules the selection and snapshot completeness checks share.

#include <string>
#include <string_view>
#include <vector>

namespace data_module::detail {

// The rates summed from "0", each partial sum rounded to 9 places, then normalised: compared as
// text with the aggregate rate.
std::string summedTaxRateText(const std::vector<std::string_view>& rates);
// A plain non-negative decimal: digits, optionally a point and more digits.
bool isPlainTaxRate(std::string_view rate);
// parseDecimalOrZero of the text is at least zero (a text that is no decimal counts as zero).
bool isNotNegative(std::string_view amount);

}  // namespace data_module::detail
