#pragma once

#include "erp_module/src/tax/sale_tax_amount_item.h"

#include <string>
#include <vector>

namespace erp_module {

// The money of one tax-group line, computed at 2 places.
struct ErpSaleTaxLinePreview {
    std::string unitPriceExcludingTax;
    std::string unitPriceIncludingTax;
    std::string totalExcludingTax;
    std::string taxAmount;
    std::string totalIncludingTax;
    std::string discountRate;                 // percent, as given
    std::vector<SaleTaxAmountItem> taxItems;  // one per component, in the selection's order

    bool operator==(const ErpSaleTaxLinePreview&) const = default;
};

}  // namespace erp_module
