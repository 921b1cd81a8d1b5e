#pragma once

#include "data_module/src/entity/store_place_fields.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A payment method of a store (the point of sale has its own class of this name).
struct StorePaymentEntity {
    PAVU_ENTITY(StorePaymentEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<int64_t>, status);
    PAVU_FIELD(Opt<int64_t>, isDefault);  // an integer, not a flag: "1" reads as 1
};

// A store of the company with its address, contact and payment methods (the point of sale has its
// own class of this name).
struct StoreEntity {
    PAVU_ENTITY(StoreEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, storeName);
    PAVU_FIELD(Opt<int64_t>, storeWarehouseId);
    PAVU_FIELD(Opt<int64_t>, provinceId);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_STORE_PLACE_FIELDS;
    PAVU_FIELD(Opt<List<StorePaymentEntity>>, payTypeList);
};

}  // namespace erp_module
