/*
 * Compares prices and discounts by the value of their decimal text, through one shared helper, so
 * that 10 and 10.0 are equal.
 */
#include "erp_module/src/pricing/sku_price.h"

#include "core_base/src/helper/decimal.h"

namespace erp_module {

namespace {

// Unreadable text parses as 0 and therefore equals "0".
bool sameSkuDecimal(const std::string& a, const std::string& b) {
    return core_module::compare(core_module::parseDecimalOrZero(a), core_module::parseDecimalOrZero(b)) == 0;
}

}  // namespace

bool SkuDiscountPercentage::operator==(const SkuDiscountPercentage& other) const {
    return sameSkuDecimal(rate, other.rate);
}

bool SkuPrice::operator==(const SkuPrice& other) const {
    return sameSkuDecimal(price, other.price) && discount == other.discount;
}

}  // namespace erp_module
