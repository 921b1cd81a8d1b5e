#pragma once

#include "data_module/src/entity/etims_record.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>
#include <vector>

namespace erp_module {

// The tax summary of an invoice as the tax authority sees it (rates in percent): the summary the
// POS orders hold, read by this module's converter.
struct EtimsTaxEntity : data_module::EtimsTaxRecord {
    PAVU_ENTITY_WITH_BASE(EtimsTaxEntity, data_module::EtimsTaxRecord);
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
