#pragma once

#include <cstdint>
#include <string>

namespace erp_module {

// The legacy tax type of ERP goods and document lines (the data module has another class of this
// name). Compared by value.
struct TaxTypeEntity {
    std::string id;  // the tax item's id as text
    std::string taxName;
    std::string taxRate;        // percent, decimal text
    int64_t emptyRateFlag = 0;  // 1: a tax without rate

    bool operator==(const TaxTypeEntity&) const = default;
};

}  // namespace erp_module
