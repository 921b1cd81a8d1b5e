#pragma once

#include <string>
#include <string_view>

namespace erp_module {

// The normalised text of the decimal a rate text holds: 16 for 16.000, 7.5 for 7.50, a minus
// sign kept; anything that reads as zero (unreadable text included) gives "0".
std::string decimalRateText(std::string_view text);

}  // namespace erp_module
