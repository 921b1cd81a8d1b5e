#pragma once

#include "erp_module/src/entity/sku_data_leve_price_data.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One specification value carried by a SKU ("Red" of the group "Colour").
struct SkuDataAttribute {
    PAVU_ENTITY(SkuDataAttribute);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, name) = "";
    PAVU_FIELD(int64_t, attributeGroupId) = 0;
    PAVU_FIELD(std::string, attributeGroupName) = "";
};

// One SKU of a goods item with its codes, unit, specification values and prices (decimal texts).
struct SkuData {
    PAVU_ENTITY(SkuData);
    PAVU_FIELD(int64_t, skuId) = 0;
    PAVU_FIELD(std::string, skuCode) = "";
    PAVU_FIELD(std::string, barcode) = "";
    PAVU_FIELD(int64_t, goodUnitId) = 0;  // the unit the prices are given in
    PAVU_FIELD(std::string, goodUnitName) = "";
    PAVU_FIELD(std::string, attributeValue) = "";  // the specification values as one text
    PAVU_FIELD(List<SkuDataAttribute>, attributeList);
    PAVU_FIELD(List<SkuDataLevePriceData>, levePriceData);
    PAVU_FIELD(std::string, sellPrice) = "";
    PAVU_FIELD(std::string, buyPrice) = "";
    PAVU_FIELD(std::string, retailPrice) = "";
    PAVU_FIELD(std::string, wholesalePrice) = "";
    PAVU_FIELD(int64_t, redeemPointsRequired) = 0;
};

}  // namespace erp_module
