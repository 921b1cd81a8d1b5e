#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/goods_line_fields.h"

namespace data_module {

// The goods data under a line of a goods-receipt document. The receiving detail reads only the
// goods' name, serial flag, units and specifications (see ReceiptInfoInfo); the rest is carried.

struct ReceiptInfoInfoGoodsDataBrandData {
    PAVU_ENTITY(ReceiptInfoInfoGoodsDataBrandData);
    PAVU_GOODS_BRAND_FIELDS(Opt<std::string>);
};

struct ReceiptInfoInfoGoodsDataCategoryData {
    PAVU_ENTITY(ReceiptInfoInfoGoodsDataCategoryData);
    PAVU_GOODS_CATEGORY_FIELDS;
};

// The goods' own unit.
struct ReceiptInfoInfoGoodsDataGoodUnitData {
    PAVU_ENTITY(ReceiptInfoInfoGoodsDataGoodUnitData);
    PAVU_GOODS_UNIT_FIELDS;
};

// One unit of the goods with its conversion count.
struct ReceiptInfoInfoGoodsDataMultiUnitData {
    PAVU_ENTITY(ReceiptInfoInfoGoodsDataMultiUnitData);
    PAVU_GOODS_MULTI_UNIT_FIELDS(int64_t);
};

// One attribute of a specification.
struct ReceiptInfoInfoGoodsDataSkuDataAttributeList {
    PAVU_ENTITY(ReceiptInfoInfoGoodsDataSkuDataAttributeList);
    PAVU_GOODS_ATTRIBUTE_FIELDS;
};

// One specification of the goods.
struct ReceiptInfoInfoGoodsDataSkuData {
    PAVU_ENTITY(ReceiptInfoInfoGoodsDataSkuData);
    PAVU_GOODS_SKU_FIELDS(Opt<List<ReceiptInfoInfoGoodsDataSkuDataAttributeList>>);
};

// The prices of one specification in one unit. cost, buyPrice and sellPrice are held as exact
// decimal text and written back as JSON numbers with their decimals.
struct ReceiptInfoInfoGoodsDataPriceData {
    PAVU_ENTITY(ReceiptInfoInfoGoodsDataPriceData);
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, skuCode);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);
    PAVU_FIELD(JsonValue, goodUnitName);
    PAVU_FIELD(JsonValue, goodUnitData);  // kept as it came, not a unit record
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, buyPrice);
    PAVU_FIELD(Opt<std::string>, sellPrice);
    PAVU_FIELD(JsonValue, levePriceData);
    PAVU_FIELD(JsonValue, retailPrice);
    PAVU_FIELD(Opt<std::string>, barcode);

    static void afterRead(ReceiptInfoInfoGoodsDataPriceData& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// The master data of the goods on a line.
struct ReceiptInfoInfoGoodsData {
    PAVU_ENTITY(ReceiptInfoInfoGoodsData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, brandId);
    PAVU_FIELD(Opt<bool>, serialGoodStatus);  // received by serial number
    PAVU_FIELD(Opt<ReceiptInfoInfoGoodsDataBrandData>, brandData);
    PAVU_FIELD(Opt<int64_t>, categoryId);
    PAVU_FIELD(Opt<ReceiptInfoInfoGoodsDataCategoryData>, categoryData);
    PAVU_FIELD(JsonValue, minBuyPrice);
    PAVU_FIELD(JsonValue, maxBuyPrice);
    PAVU_FIELD(JsonValue, minSellPrice);
    PAVU_FIELD(JsonValue, maxSellPrice);
    PAVU_FIELD(JsonValue, minRetailPrice);
    PAVU_FIELD(JsonValue, maxRetailPrice);
    PAVU_FIELD(JsonValue, code);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<List<std::string>>, img);
    PAVU_FIELD(Opt<int64_t>, attributeType);
    PAVU_FIELD(Opt<std::string>, mdl);
    PAVU_FIELD(Opt<List<ReceiptInfoInfoGoodsDataSkuData>>, skuData);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);
    PAVU_FIELD(Opt<ReceiptInfoInfoGoodsDataGoodUnitData>, goodUnitData);
    PAVU_FIELD(Opt<int64_t>, unitType);  // 1: lines carry a unit of their own
    PAVU_FIELD(Opt<List<ReceiptInfoInfoGoodsDataMultiUnitData>>, multiUnitData);
    PAVU_FIELD(JsonValue, spell);
    PAVU_FIELD(Opt<std::string>, detail);
    PAVU_FIELD(JsonValue, file);
    PAVU_FIELD(JsonValue, field);
    PAVU_FIELD(JsonValue, warningDays);
    PAVU_FIELD(JsonValue, inventoryWarning);
    PAVU_FIELD(Opt<bool>, batch);
    PAVU_FIELD(Opt<bool>, validityStatus);
    PAVU_FIELD(JsonValue, expirationDate);
    PAVU_FIELD(Opt<int64_t>, purchaseTaxRate);
    PAVU_FIELD(Opt<int64_t>, saleTaxRate);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<bool>, attributePrice);
    PAVU_FIELD(Opt<bool>, levelPrice);
    PAVU_FIELD(Opt<List<ReceiptInfoInfoGoodsDataPriceData>>, priceData);
    PAVU_FIELD(Opt<std::string>, mainImg);
    PAVU_FIELD(Opt<std::string>, originalMainImg);
};

// One attribute of the line's specification.
struct ReceiptInfoInfoSpecDataAttributeList {
    PAVU_ENTITY(ReceiptInfoInfoSpecDataAttributeList);
    PAVU_GOODS_ATTRIBUTE_FIELDS;
};

// The specification that the line carries.
struct ReceiptInfoInfoSpecData {
    PAVU_ENTITY(ReceiptInfoInfoSpecData);
    PAVU_GOODS_SKU_FIELDS(Opt<List<ReceiptInfoInfoSpecDataAttributeList>>);
};

// The line's relation record.
struct ReceiptInfoInfoRelation {
    PAVU_ENTITY(ReceiptInfoInfoRelation);
    PAVU_LINE_RELATION_FIELDS;
};

}  // namespace data_module
