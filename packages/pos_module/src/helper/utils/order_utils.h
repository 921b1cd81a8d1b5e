#pragma once

#include <string>

namespace data_module {
struct SkuVoItem;
}

namespace pos_module {

// Sums the order discount spreads over.
class OrderUtils {
public:
    // sum + the taxable amounts of the item's child lines + the item's own, at 9 places.
    static std::string addTaxableAmount(const std::string& sum, const data_module::SkuVoItem& item);
};

}  // namespace pos_module
