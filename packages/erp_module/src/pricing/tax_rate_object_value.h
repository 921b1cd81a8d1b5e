#pragma once

#include "erp_module/src/entity/tax_type_entity.h"

#include <string>

namespace erp_module {

// One tax row of an ERP document's totals block.
struct TaxRateObjectValue {
    std::string rate;
    TaxTypeEntity taxType;  // made for the row
    std::string taxAmount;  // two decimals

    bool operator==(const TaxRateObjectValue&) const = default;
};

}  // namespace erp_module
