#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/inventory_verify.h"

namespace data_module {

// The POS switches of one company (1 is on, anything else off) and the store-level "burden".
// A record without the stock-check key keeps stock checked, as a company without configuration
// does.
struct CompanyConfigEntity {
    PAVU_ENTITY(CompanyConfigEntity);
    PAVU_FIELD(int64_t, mandatoryInventoryVerification) = inventoryVerifyCode(InventoryVerify::always);
    PAVU_FIELD(int64_t, limitPriceSetting) = 0;
    PAVU_FIELD(bool, burden) = false;  // true exempts the current store from the stock check
    PAVU_FIELD(int64_t, cusInfoVerification) = 0;
    PAVU_FIELD(int64_t, posTransferReceive) = 0;
    PAVU_FIELD(int64_t, salesmanInfoVerification) = 0;
    PAVU_FIELD(int64_t, allowFutureDate) = 0;
    PAVU_FIELD(int64_t, zeroPriceSaleAllowed) = 0;
    PAVU_FIELD(int64_t, posCustomerCreditEnabled) = 0;
    PAVU_FIELD(int64_t, autoAuthorizeCustomerCredit) = 0;
};

}  // namespace data_module
