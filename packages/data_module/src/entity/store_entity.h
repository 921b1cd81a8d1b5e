#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/entity/store_place_fields.h"

namespace data_module {

// One retail store of a company.
struct StoreEntity {
    PAVU_ENTITY(StoreEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, companyId);  // text: a numeric id is read as its digits
    PAVU_FIELD(Opt<std::string>, storeName);
    PAVU_FIELD(Opt<int64_t>, storeWarehouseId);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, provinceId);
    PAVU_STORE_PLACE_FIELDS;
    PAVU_FIELD(Opt<int64_t>, status);
    PAVU_FIELD(Opt<List<StorePaymentEntity>>, payTypeList);
};

}  // namespace data_module
