#pragma once

#include <string>

namespace erp_module {

// The money of one ERP line taxed at one rate; decimal texts at 9 places.
struct FinanceData {
    std::string unitPriceIncludingTax;
    std::string unitPriceExcludingTax;
    std::string discountRate;  // percent, as given
    std::string taxAmount;
    std::string totalIncludingTax;
    std::string totalExcludingTax;  // the taxable amount

    // The debug form: "FinanceData{\n  含税单价: ..." with one labelled line per figure.
    std::string toString() const;
    bool operator==(const FinanceData&) const = default;
};

}  // namespace erp_module
