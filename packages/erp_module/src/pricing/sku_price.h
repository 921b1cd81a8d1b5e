#pragma once

#include <string>

namespace erp_module {

// The discount of an ERP document line in percent. Equal when the percentages are equal as
// decimals (10 and 10.0).
struct SkuDiscountPercentage {
    std::string rate = "0";  // decimal text

    bool operator==(const SkuDiscountPercentage& other) const;
};

// The unit price of an ERP document line with its discount. Prices compare as decimals.
struct SkuPrice {
    std::string price = "0";  // decimal text
    SkuDiscountPercentage discount;

    bool operator==(const SkuPrice& other) const;
};

}  // namespace erp_module
