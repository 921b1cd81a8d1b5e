/*
 * Parses a rate and writes it back, so "16" and "16.000" give the same text.
 */
#include "erp_module/src/text/decimal_rate_text.h"

#include "core_base/src/helper/decimal.h"

namespace erp_module {

std::string decimalRateText(std::string_view text) {
    return core_module::decimalText(core_module::parseDecimalOrZero(text));
}

}  // namespace erp_module
