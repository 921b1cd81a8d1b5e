#pragma once

#include "core_base/src/value_object/quantity_element.h"

#include <string>
#include <vector>

namespace erp_module {

// A transfer expense spread over lines by their quantities: the total over the quantity sum (cut
// at 18 places) times each quantity, exact; what the cut leaves goes to the last line, so the
// shares always add up to the total. Without quantities every share is 0 but the last, which
// takes the whole total.
std::vector<std::string> transferExpenseShares(const std::string& total,
                                               const std::vector<core_module::QuantityElement>& quantities);

}  // namespace erp_module
