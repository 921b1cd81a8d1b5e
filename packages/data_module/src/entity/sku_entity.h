#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"

namespace data_module {

// One price-level price of a goods specification.
struct SkuDataLevePriceData {
    PAVU_ENTITY(SkuDataLevePriceData);
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(double, price) = 0;
};

// One goods specification (SKU); every field always holds a value.
struct SkuEntity {
    PAVU_ENTITY(SkuEntity);
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(int64_t, skuId) = 0;
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(int64_t, stock) = 0;
    PAVU_FIELD(int64_t, totalStock) = 0;
    PAVU_FIELD(std::string, minPrice) = "0";
    PAVU_FIELD(std::string, maxPrice) = "0";
    PAVU_FIELD(std::string, attributeName);
    PAVU_FIELD(int64_t, unitNum) = 0;
    PAVU_FIELD(std::string, attributeValue);
    PAVU_FIELD(std::string, mainImg);
    PAVU_FIELD(std::string, originalMainImg);
    PAVU_FIELD(std::string, goodUnitName);
    PAVU_FIELD(int64_t, unitType) = 0;
    PAVU_FIELD(int64_t, goodUnitId) = 0;
    PAVU_FIELD(int64_t, attributeType) = 0;
    PAVU_FIELD(core_module::QuantityElement, count) = {10000, false};
    PAVU_FIELD(std::string, saleTaxRate) = "0";
    PAVU_FIELD(std::string, sellPrice) = "0";
    PAVU_FIELD(std::string, wholesalePrice) = "0";
    PAVU_FIELD(List<SkuDataLevePriceData>, levePriceData);
    PAVU_FIELD(bool, serialGoodStatus) = false;  // tracked by serial number
};

}  // namespace data_module
