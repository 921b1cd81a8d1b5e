/*
 * Compares money texts by value, not spelling, by parsing both to decimals: "1.50" equals "1.5".
 * The positive check is a comparison with zero.
 */
#include "data_module/src/helper/amount_compare.h"

#include "core_base/src/helper/decimal.h"

namespace data_module {

int compareAmounts(std::string_view a, std::optional<std::string_view> b) {
    return core_module::compare(core_module::parseDecimalOrZero(a),
                                core_module::parseDecimalOrZero(b.value_or("0")));
}

bool isPositiveAmount(std::string_view a) {
    return compareAmounts(a, "0") > 0;
}

}  // namespace data_module
