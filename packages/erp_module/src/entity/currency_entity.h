#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A currency a document can be made out in. Every field holds a value: a currency is never
// written with null.
struct CurrencyEntity {
    PAVU_ENTITY(CurrencyEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, currencySymbol) = "";
    PAVU_FIELD(std::string, currencyCode) = "";
    PAVU_FIELD(std::string, currencyName) = "";
    PAVU_FIELD(int64_t, forceCustomRateFlg) = 0;  // 1: the rate must be typed
};

}  // namespace erp_module
