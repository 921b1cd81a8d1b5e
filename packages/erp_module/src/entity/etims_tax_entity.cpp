/*
 * Builds the printed tax summary from an invoice's flat per-band fields. The fields are grouped
 * into five bands, their texts are parsed to decimals, and the total row sums those decimals.
 */
#include "erp_module/src/entity/etims_tax_entity.h"

#include "core_base/src/helper/decimal.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(EtimsTaxEntity)

namespace {

// Holds references into the summary record, so a band must not outlive it.
struct EtimsBand {
    const Opt<std::string>& name;
    const Opt<std::string>& rate;
    const Opt<std::string>& taxable;
    const Opt<std::string>& tax;
};

// An absent text is passed on as nullopt and counts as zero.
core_module::Decimal etimsAmount(const Opt<std::string>& text) {
    return core_module::parseDecimalOrZero(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

std::string etimsBandLabel(const EtimsBand& band) {
    std::string label = band.name.value_or("");
    // An absent rate reads as zero, so a nonzero one proves the text is there to dereference. Name
    // "B" with rate "16" gives "B(16%)"; rate "0.00" gives "B".
    if (!core_module::isZero(etimsAmount(band.rate))) label += "(" + *band.rate + "%)";
    return label;
}

}  // namespace

std::vector<EtimsTaxSummaryRow> etimsTaxSummaryRows(const EtimsTaxEntity& s) {
    const EtimsBand bands[] = {
        {s.taxRateAName, s.taxRateA, s.taxableAmountA, s.taxAmountA},
        {s.taxRateBName, s.taxRateB, s.taxableAmountB, s.taxAmountB},
        {s.taxRateCName, s.taxRateC, s.taxableAmountC, s.taxAmountC},
        {s.taxRateDName, s.taxRateD, s.taxableAmountD, s.taxAmountD},
        {s.taxRateEName, s.taxRateE, s.taxableAmountE, s.taxAmountE},
    };
    std::vector<EtimsTaxSummaryRow> rows;
    core_module::Decimal taxableTotal;
    core_module::Decimal taxTotal;
    for (const auto& band : bands) {
        const auto taxable = etimsAmount(band.taxable);
        const auto tax = etimsAmount(band.tax);
        // Sums the parsed values, not the printed texts.
        taxableTotal = taxableTotal + taxable;
        taxTotal = taxTotal + tax;
        rows.push_back(
            {etimsBandLabel(band), core_module::decimalText(taxable), core_module::decimalText(tax)});
    }
    rows.push_back({"Total", core_module::decimalText(taxableTotal), core_module::decimalText(taxTotal)});
    return rows;
}

}  // namespace erp_module
