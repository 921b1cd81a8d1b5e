#pragma once

// The records nested in an order-assistant goods record: price rows, units, SKUs, category and
// brand. Every field is absent until read; values typed as any JSON value stay as they came.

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
    PAVU_FIELD(Opt<int64_t>, nums);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);
    PAVU_FIELD(Opt<bool>, disabled);
};

struct RarizUziveGoodUnitData {
    PAVU_ENTITY(RarizUziveGoodUnitData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<std::string>, data);
};

struct RarizUziveSkuData {
    PAVU_ENTITY(RarizUziveSkuData);
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, skuCode);
    PAVU_FIELD(Opt<List<JsonValue>>, attributeList);  // elements as they came
    PAVU_FIELD(Opt<std::string>, attributeValue);     // the specification text
};

struct RarizUziveCategoryData {
    PAVU_ENTITY(RarizUziveCategoryData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, pid);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<int64_t>, sort);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(JsonValue, pname);
    PAVU_FIELD(JsonValue, pcode);
};

struct RarizUziveBrandData {
    PAVU_ENTITY(RarizUziveBrandData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<int64_t>, brandCategoryId);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(JsonValue, gmtCreateStr);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(JsonValue, gmtModifiedStr);
};

}  // namespace erp_module
