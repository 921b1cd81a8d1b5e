#pragma once

#include <string>

#include <string_view>
#include <vector>

namespace data_module {
struct SkuItem;
struct SkuVoItem;
}  // namespace data_module

namespace pos_module {

struct OrderDiscountItem;

// Sums the order discount spreads over.
class OrderUtils {
public:
    // sum + the taxable amounts of the item's child lines + the item's own, at 9 places.
    static std::string addTaxableAmount(const std::string& sum, const data_module::SkuVoItem& item);
    // The amount payable after the order discount (tax included): taxable amounts when exempt,
    // totals otherwise. A failed allocation counts as no line.
    static OrderDiscountItem calculateOrderDiscount(bool isExempt,
                                                    const std::vector<data_module::SkuItem>& skuItems,
                                                    std::string_view discountText);
};

}  // namespace pos_module
