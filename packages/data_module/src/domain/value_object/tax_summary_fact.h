#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// One line's contribution to one tax of a tax summary.
struct TaxSummaryFact {
    std::optional<int64_t> taxItemId;  // below 1 counts as absent
    std::optional<std::string> taxName;
    std::string rate = "0";  // percent
    std::optional<int64_t> sortNo;
    std::optional<std::string> externalTaxCode;
    bool fromSelection = false;  // taxed by a tax selection (not none) rather than a legacy tax type
    bool fromTaxGroup = false;
    int64_t emptyRateFlag = 0;  // of the legacy tax type; 0 for selection lines
    std::string taxableAmount = "0";
    std::string taxAmount = "0";

    bool operator==(const TaxSummaryFact&) const = default;
};

// One row of a tax summary: the same fields normalised, the amounts summed over its facts
// (taxItemId at least 1 or absent; name with white space collapsed, absent when empty; rate
// canonical; code trimmed, absent when empty).
struct TaxSummaryEntry : TaxSummaryFact {
    bool operator==(const TaxSummaryEntry&) const = default;
};

}  // namespace data_module
