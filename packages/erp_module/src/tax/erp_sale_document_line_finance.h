#pragma once

#include "erp_module/src/tax/sale_tax_amount_item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The money of one ERP document line as the save bodies write it (key in brackets).
struct ErpSaleDocumentLineFinance {
    std::string unitPriceExcludingTax;         // "price"
    std::string unitPriceIncludingTax;         // "priceIncludingTax"
    std::string totalExcludingTax;             // "total"
    std::string taxAmount;                     // "goodTaxAmount"
    std::string totalIncludingTax;             // "priceTaxIncluded"
    std::string discountRate;                  // "discount"
    std::string discountAmount;                // "discountAmount", on the tax-exclusive price
    std::string taxRate;                       // "goodTaxRate": the aggregate rate of a selection
    std::optional<std::string> taxTypeId;      // "goodTaxTypeId"; absent for tax groups
    std::optional<std::string> selectionType;  // "taxSelectionType": wire value; absent without selection
    std::optional<int64_t> selectionId;        // "taxSelectionId"
    std::vector<SaleTaxAmountItem> taxItems;   // feed the document's tax summary

    bool operator==(const ErpSaleDocumentLineFinance&) const = default;
};

}  // namespace erp_module
