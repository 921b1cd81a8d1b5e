#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The stock of one SKU in one warehouse, in the goods' base unit.
struct GoodsStockData {
    PAVU_ENTITY(GoodsStockData);
    PAVU_FIELD(int64_t, skuId) = 0;
    PAVU_FIELD(QuantityElement, stock) = QuantityElement::from(0);
    PAVU_FIELD(int64_t, warehouseId) = 0;
    PAVU_FIELD(std::string, warehouseName) = "";
    PAVU_FIELD(int64_t, warehouseType) = 0;
};

}  // namespace erp_module
