#pragma once

#include "data_module/src/entity/etims_tax_fields.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>
#include <vector>

namespace erp_module {

// The tax summary of an invoice as the tax authority sees it (rates in percent); the data module
// has a record of this name and these fields, read by its own converter.
struct EtimsTaxEntity {
    PAVU_ENTITY(EtimsTaxEntity);
    PAVU_ETIMS_TAX_FIELDS;
};

// One row of the printed tax summary.
struct EtimsTaxSummaryRow {
    std::string label;
    std::string taxableAmount;
    std::string taxAmount;

    bool operator==(const EtimsTaxSummaryRow&) const = default;
};

// The rows the sales documents print: bands A to E, each labelled with its name and "(rate%)"
// (the name alone at a zero rate) and with its amounts as decimal text ("0" when absent), then
// "Total" with the exact sums of the five taxable and the five tax amounts.
std::vector<EtimsTaxSummaryRow> etimsTaxSummaryRows(const EtimsTaxEntity& summary);

}  // namespace erp_module
