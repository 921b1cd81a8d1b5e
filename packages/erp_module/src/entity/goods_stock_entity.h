#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <map>
#include <string>

namespace erp_module {

// The stock of one goods specification in one unit and one warehouse ("getGoodsStock").
struct GoodsStockEntity {
    PAVU_ENTITY(GoodsStockEntity);
    PAVU_FIELD(JsonValue, id);
    PAVU_FIELD(JsonValue, storeId);
    PAVU_FIELD(JsonValue, storeName);
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(JsonValue, warehouseName);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);  // the goods specification
    PAVU_FIELD(JsonValue, goodSpecificsInfoName);
    PAVU_FIELD(Opt<int64_t>, multiUnitInfoId);  // the unit of the quantities
    PAVU_FIELD(Opt<QuantityElement>, nums);
    PAVU_FIELD(Opt<QuantityElement>, reservedStockCount);
    PAVU_FIELD(Opt<QuantityElement>, availableStockCount);  // what the transfer screens offer
    PAVU_FIELD(JsonValue, companyId);
    PAVU_FIELD(JsonValue, enterpriseId);
    PAVU_FIELD(JsonValue, gmtCreate);
    PAVU_FIELD(JsonValue, gmtModified);
};

// The available stock of the transfer screens, keyed by the specification id, "_" and the unit id
// (an absent unit id reads "null"). Rows without a specification id are left out; a row without
// available stock offers 0.
std::map<std::string, QuantityElement> availableStockTable(const List<GoodsStockEntity>& rows);

}  // namespace erp_module
