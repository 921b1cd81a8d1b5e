#pragma once

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"
#include "erp_module/src/pricing/sales_document_pricing.h"
#include "erp_module/src/pricing/sku_item.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace erp_module {

// The figures of a document being edited, each line's share (its amount and its tax) kept by what
// it is computed from: a key typed into one line computes that line alone, the others' shares are
// read back, and the tax summary takes out that line's old tax and puts in its new one. The
// figures are computeSalesDocumentTotals' of the same lines, to the last place.
class SalesDocumentRunningTotals {
public:
    data_module::PricingResult<SalesDocumentTotals> totals(bool includeTax, const std::vector<SkuItem>& lines,
                                                           const std::string& adjustment,
                                                           SalesDocumentLog log);

    // Shares computed since this was made: what a test reads to see the other lines left alone.
    std::size_t sharesComputed() const { return computed_; }
    // Lines whose tax the summary took in again since this was made (every line after a failure).
    std::size_t summaryLinesPut() const { return summaryPuts_; }

private:
    // What a line's share is computed from.
    struct ShareInputs {
        core_module::QuantityElement quantity;
        SkuPrice price;
        std::string taxRate;
        std::optional<TaxTypeEntity> taxType;
        std::optional<SaleTaxSelection> saleTaxSelection;
        std::optional<SaleLineTaxSnapshot> taxSnapshot;
    };
    struct KeptShare {
        ShareInputs inputs;
        SalesDocumentLineShare share;
        uint64_t usedInRound = 0;
        uint64_t serial = 0;  // tells a share apart from one made later at the same address
    };
    struct ReadShare {
        const SalesDocumentLineShare* share;
        uint64_t serial;
    };

    data_module::PricingResult<ReadShare> shareOf(bool includeTax, const SkuItem& line);
    data_module::PricingResult<std::vector<TaxRateObjectValue>> taxRowsOf(
        const std::vector<ReadShare>& shares);
    std::string subTotalOf(const std::vector<ReadShare>& shares) const;
    void unplace(std::size_t place);
    void dropUnused();

    std::unordered_multimap<std::size_t, KeptShare> kept_;  // by the hash of their inputs
    std::optional<bool> includeTax_;
    uint64_t round_ = 0;
    uint64_t serials_ = 0;
    std::size_t computed_ = 0;
    // The tax summary of the last figures, and the share each place holds in it; none after a failure.
    struct Placed {
        uint64_t serial = 0;
        core_module::Decimal amount;
    };
    std::optional<data_module::TaxSummaryAccumulator> summary_;
    std::vector<Placed> summarized_;
    // The placed shares' amounts summed exactly, and how many of them have more than the subtotal's
    // places (then the subtotal is rounded line by line, as afresh).
    core_module::Decimal amounts_;
    std::size_t finerAmounts_ = 0;
    std::size_t summaryPuts_ = 0;
};

}  // namespace erp_module
