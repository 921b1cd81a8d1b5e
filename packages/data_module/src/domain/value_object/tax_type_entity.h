#pragma once

#include "data_module/generated/json/json_field.h"

class QString;

namespace data_module {

// One tax type. Carts store it under "saleTaxType" in this written form.
struct TaxTypeEntity {
    PAVU_ENTITY(TaxTypeEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, taxName);
    PAVU_FIELD(std::string, taxRate);        // percent, decimal text
    PAVU_FIELD(int64_t, emptyRateFlag) = 0;  // 1: a type without a rate

    // "VAT(16.00%)" with the currency configuration's separators; the name alone for a type
    // without a rate.
    QString displayText() const;
};

}  // namespace data_module
