#pragma once

#include <string_view>

namespace pos_module {

// Whether a price text is zero: "0", "0.00", "", and any text that is not a number.
bool isZeroPrice(std::string_view text);

}  // namespace pos_module
