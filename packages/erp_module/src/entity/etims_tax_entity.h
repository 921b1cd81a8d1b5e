#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>
#include <vector>

namespace erp_module {

// The tax summary of an invoice as the tax authority sees it: five bands A to E (name, rate in
// percent, taxable amount, tax amount) with the catering levy and the service charge; every
// amount and rate a decimal text (the data module has its own class of this name).
struct EtimsTaxEntity {
    PAVU_ENTITY(EtimsTaxEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, saleCreditId);
    PAVU_FIELD(Opt<std::string>, taxableAmountA);
    PAVU_FIELD(Opt<std::string>, taxableAmountB);
    PAVU_FIELD(Opt<std::string>, taxableAmountC);
    PAVU_FIELD(Opt<std::string>, taxableAmountD);
    PAVU_FIELD(Opt<std::string>, taxableAmountE);
    PAVU_FIELD(Opt<std::string>, taxRateA);
    PAVU_FIELD(Opt<std::string>, taxRateB);
    PAVU_FIELD(Opt<std::string>, taxRateC);
    PAVU_FIELD(Opt<std::string>, taxRateD);
    PAVU_FIELD(Opt<std::string>, taxRateE);
    PAVU_FIELD(Opt<std::string>, cateringLevyRate);
    PAVU_FIELD(Opt<std::string>, serviceChargeRate);
    PAVU_FIELD(Opt<std::string>, taxAmountA);
    PAVU_FIELD(Opt<std::string>, taxAmountB);
    PAVU_FIELD(Opt<std::string>, taxAmountC);
    PAVU_FIELD(Opt<std::string>, taxAmountD);
    PAVU_FIELD(Opt<std::string>, taxAmountE);
    PAVU_FIELD(Opt<std::string>, cateringLevyAmount);
    PAVU_FIELD(Opt<std::string>, serviceChargeAmount);
    PAVU_FIELD(Opt<std::string>, createTime);
    PAVU_FIELD(Opt<std::string>, updateTime);
    PAVU_FIELD(Opt<int64_t>, isDeleted);
    PAVU_FIELD(Opt<std::string>, taxRateAName);
    PAVU_FIELD(Opt<std::string>, taxRateBName);
    PAVU_FIELD(Opt<std::string>, taxRateCName);
    PAVU_FIELD(Opt<std::string>, taxRateDName);
    PAVU_FIELD(Opt<std::string>, taxRateEName);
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
