#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/tax_summary_fact.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data_module {

// Builds one tax summary (receipt, cart tax panel, ERP documents) from per-line tax facts: facts of
// the same tax item merge by id, facts without an id by name and rate. Facts that claim one tax
// item but disagree about it come from different versions of the tax contract and fail with
// taxContractSyncRequired; after a failure the accumulator is to be dropped.
class TaxSummaryAccumulator {
public:
    PricingResult<PricingDone> add(const TaxSummaryFact& fact);
    // The id entries by sortNo (present first), then taxItemId; then the name entries in the
    // order their keys first came.
    std::vector<TaxSummaryEntry> entries() const;

private:
    void merge(const TaxSummaryFact& fact);

    std::vector<TaxSummaryEntry> byId_;
    std::unordered_map<int64_t, std::size_t> idIndex_;
    std::vector<TaxSummaryEntry> byName_;
    std::unordered_map<std::string, std::size_t> nameIndex_;
};

// The canonical text of a rate: 16, 16.0, 16.00 and 1.6E1 all give "16". Unlike
// normalizeDecimalString it reads the number strictly: a text that is no decimal fails with
// taxContractSyncRequired("Tax summary contains an invalid decimal rate.").
PricingResult<std::string> canonicalTaxRate(std::optional<std::string_view> value);

}  // namespace data_module
