#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The currency of a customer: the keys of CurrencyEntity with "currencyId" for "id", all absent
// until read.
struct CustomerCurrencyEntity {
    PAVU_ENTITY(CustomerCurrencyEntity);
    PAVU_FIELD(Opt<int64_t>, currencyId);
    PAVU_FIELD(Opt<std::string>, currencySymbol);
    PAVU_FIELD(Opt<std::string>, currencyCode);
    PAVU_FIELD(Opt<std::string>, currencyName);
    PAVU_FIELD(Opt<int64_t>, forceCustomRateFlg);
};

}  // namespace erp_module
