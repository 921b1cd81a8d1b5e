/*
 * Splits an expense over lines in two passes, first by a common unit cost and then by correcting
 * the last share.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_expense_spread.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/algorithm_utils.h"

namespace erp_module {

std::vector<std::string> transferExpenseShares(const std::string& total,
                                               const std::vector<core_module::QuantityElement>& quantities) {
    core_module::QuantityElement quantitySum = core_module::QuantityElement::from(0);
    for (const auto& quantity : quantities) quantitySum = quantitySum + quantity;
    // A sum of 0 would mean dividing by zero, so the unit is 0 and the correction below gives the
    // last line everything.
    const std::string unit =
        quantitySum.value == 0 ? std::string("0") : data_module::pricingQuotient(total, quantitySum.toJson());
    std::vector<std::string> shares;
    shares.reserve(quantities.size());
    core_module::CalculatorCore allocated("0");
    for (const auto& quantity : quantities) {
        shares.push_back(core_module::CalculatorCore(unit).multiply(quantity.toJson()).exactText());
        allocated.add(shares.back());
    }
    const std::string allocatedText = allocated.exactText();
    // Compared as decimals, so 10 and 10.00 count as equal. A total of 10 over quantities 1, 1, 1
    // allocates 9.999999999999999999, and the last share becomes 3.333333333333333334. An empty
    // list has no last share to correct.
    if (!shares.empty() && core_module::compare(core_module::parseDecimalOrZero(allocatedText),
                                                core_module::parseDecimalOrZero(total)) != 0)
        shares.back() =
            core_module::CalculatorCore(total).subtract(allocatedText).add(shares.back()).exactText();
    return shares;
}

}  // namespace erp_module
