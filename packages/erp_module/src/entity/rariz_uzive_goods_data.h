#pragma once

// The records nested in an order-assistant goods record: price rows, units, SKUs, category and
// brand. Every field is absent until read; values typed as any JSON value stay as they came.

#include "data_module/src/entity/goods_line_fields.h"
#include "erp_module/src/entity/sku_data_leve_price_data.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One price row: one SKU in one unit.
struct RarizUzivePriceData {
    PAVU_ENTITY(RarizUzivePriceData);
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, skuCode);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);
    PAVU_FIELD(JsonValue, goodUnitData);
    PAVU_FIELD(Opt<int64_t>, cost);
    PAVU_FIELD(Opt<std::string>, buyPrice);
    PAVU_FIELD(Opt<std::string>, sellPrice);                     // decimal text
    PAVU_FIELD(Opt<List<SkuDataLevePriceData>>, levePriceData);  // by price grade
    PAVU_FIELD(Opt<std::string>, retailPrice);
    PAVU_FIELD(Opt<std::string>, barcode);
};

struct RarizUziveMultiUnitData {
    PAVU_ENTITY(RarizUziveMultiUnitData);
    PAVU_GOODS_MULTI_UNIT_FIELDS(int64_t);
};

struct RarizUziveGoodUnitData {
    PAVU_ENTITY(RarizUziveGoodUnitData);
    PAVU_GOODS_UNIT_FIELDS;
};

struct RarizUziveSkuData {
    PAVU_ENTITY(RarizUziveSkuData);
    PAVU_GOODS_SKU_FIELDS(Opt<List<JsonValue>>);  // attributes as they came
};

struct RarizUziveCategoryData {
    PAVU_ENTITY(RarizUziveCategoryData);
    PAVU_GOODS_CATEGORY_FIELDS;
};

struct RarizUziveBrandData {
    PAVU_ENTITY(RarizUziveBrandData);
    PAVU_GOODS_BRAND_FIELDS(JsonValue);
};

}  // namespace erp_module
