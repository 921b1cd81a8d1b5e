#pragma once

#include <string>
#include <vector>

namespace data_module {

// One component's share of a tax split.
struct TaxComponentFinanceData {
    std::string taxableAmount;  // the whole line's taxable amount
    std::string taxAmount;
    bool operator==(const TaxComponentFinanceData&) const = default;
};

// The result of a tax split (AlgorithmUtils).
struct TaxGroupFinanceData {
    std::string grossAmount;
    std::string discountAmount;
    std::string taxableAmount;
    std::string taxAmount;                            // the sum of the component taxes
    std::vector<TaxComponentFinanceData> components;  // one per rate, in the order of the rates
    bool operator==(const TaxGroupFinanceData&) const = default;
};

}  // namespace data_module
