#pragma once

#include "core_module/src/helper/text_input_formatters.h"

#include <vector>

class QLineEdit;

namespace erp_module {

// Runs every edit typed into the box through the rules; a refused edit leaves the previous text.
// Bind after the box holds its first text; the rules live as long as the box.
void bindSaleSheetInputRules(QLineEdit* box, std::vector<core_module::InputFormatter> rules);

// An adjustment amount: digits (and "." with decimals), 9 integer digits, no minus.
std::vector<core_module::InputFormatter> adjustmentInputRules(int decimalDigits);
// An exchange rate: digits and ".", 9 digits on either side of the point.
std::vector<core_module::InputFormatter> exchangeRateInputRules();

}  // namespace erp_module
