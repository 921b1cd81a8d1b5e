#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One tax type. Carts store it under "saleTaxType" in this written form.
struct TaxTypeEntity {
    PAVU_ENTITY(TaxTypeEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, taxName);
    PAVU_FIELD(std::string, taxRate);  // percent, decimal text
    PAVU_FIELD(int64_t, emptyRateFlag) = 0;  // 1: a type without a rate
};

}  // namespace data_module
