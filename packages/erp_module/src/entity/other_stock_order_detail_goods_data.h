#pragma once

// The goods of an other stock-in or stock-out line, with their brand, category, specifications,
// units, prices and warehouse, and the line's text and relation records.

#include "data_module/src/entity/document_header_fields.h"
#include "data_module/src/entity/document_line_texts.h"
#include "data_module/src/entity/goods_line_fields.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The warehouse of a line: the editor takes its "id" and "name".
struct OtherStockOrderDetailWarehouseData {
    PAVU_ENTITY(OtherStockOrderDetailWarehouseData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(JsonValue, people);
    PAVU_FIELD(Opt<bool>, burden);
    PAVU_FIELD(Opt<bool>, alloc);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(JsonValue, str);
    PAVU_FIELD(JsonValue, frameData);
    PAVU_FIELD(Opt<std::string>, provinceName);
    PAVU_FIELD(Opt<std::string>, cityName);
    PAVU_FIELD(Opt<std::string>, regionName);
    PAVU_FIELD(Opt<std::string>, address);
    PAVU_FIELD(Opt<std::string>, email);
    PAVU_FIELD(Opt<std::string>, postalCode);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(Opt<std::string>, countryName);
    PAVU_FIELD(Opt<std::string>, contactPhone);
    PAVU_FIELD(Opt<std::string>, contactName);
    PAVU_FIELD(Opt<int64_t>, warehouseCategoryId);
    PAVU_FIELD(Opt<std::string>, warehouseCategoryName);
    PAVU_FIELD(Opt<int64_t>, warehouseType);
};

struct OtherStockOrderDetailUnitData {
    PAVU_ENTITY(OtherStockOrderDetailUnitData);
    PAVU_GOODS_UNIT_FIELDS;
};

struct OtherStockOrderDetailPriceData {
    PAVU_ENTITY(OtherStockOrderDetailPriceData);
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, skuCode);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);
    PAVU_FIELD(Opt<std::string>, goodUnitName);
    PAVU_FIELD(Opt<OtherStockOrderDetailUnitData>, goodUnitData);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, buyPrice);
    PAVU_FIELD(Opt<std::string>, sellPrice);
    PAVU_FIELD(Opt<std::string>, retailPrice);
    PAVU_FIELD(Opt<std::string>, barcode);
};

struct OtherStockOrderDetailMultiUnitData {
    PAVU_ENTITY(OtherStockOrderDetailMultiUnitData);
    PAVU_GOODS_MULTI_UNIT_FIELDS(std::string);  // "nums": the ratio as text, not a quantity
};

struct OtherStockOrderDetailAttributeData {
    PAVU_ENTITY(OtherStockOrderDetailAttributeData);
    PAVU_GOODS_ATTRIBUTE_FIELDS;
};

// A specification (SKU) of the goods; "attributeValue" is its text when the line has none.
struct OtherStockOrderDetailSpecData {
    PAVU_ENTITY(OtherStockOrderDetailSpecData);
    PAVU_GOODS_SKU_FIELDS(List<OtherStockOrderDetailAttributeData>);  // the list never absent
    PAVU_FIELD(JsonValue, salesChannel);
    PAVU_FIELD(JsonValue, channelPrice);
    PAVU_FIELD(Opt<int64_t>, etimsPushStatus);
    PAVU_FIELD(Opt<std::string>, etimsItemCode);
    PAVU_FIELD(Opt<std::string>, etimsFailRemark);
};

struct OtherStockOrderDetailCategoryData {
    PAVU_ENTITY(OtherStockOrderDetailCategoryData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, pid);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<bool>, state);
};

struct OtherStockOrderDetailBrandData {
    PAVU_ENTITY(OtherStockOrderDetailBrandData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<bool>, state);
};

// Five free texts of a document header or of goods.
struct OtherStockOrderDetailField {
    PAVU_ENTITY(OtherStockOrderDetailField);
    PAVU_DOCUMENT_FREE_TEXT_FIELDS;
};

// The text record of a line.
struct OtherStockOrderDetailStr : data_module::DocumentLineTexts {
    PAVU_ENTITY_WITH_BASE(OtherStockOrderDetailStr, data_module::DocumentLineTexts);
};

// The relation record of a line; the editor saves every line with "state" false.
struct OtherStockOrderDetailRelation {
    PAVU_ENTITY(OtherStockOrderDetailRelation);
    PAVU_LINE_RELATION_FIELDS;
};

// The goods of one line. The four lists are never absent; "file" is taken as it came.
struct OtherStockOrderDetailGoodsData {
    PAVU_ENTITY(OtherStockOrderDetailGoodsData);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, brandId);
    PAVU_FIELD(Opt<OtherStockOrderDetailBrandData>, brandData);
    PAVU_FIELD(Opt<int64_t>, categoryId);
    PAVU_FIELD(Opt<OtherStockOrderDetailCategoryData>, categoryData);
    PAVU_FIELD(Opt<std::string>, minBuyPrice);
    PAVU_FIELD(Opt<std::string>, maxBuyPrice);
    PAVU_FIELD(Opt<std::string>, minSellPrice);
    PAVU_FIELD(Opt<std::string>, maxSellPrice);
    PAVU_FIELD(Opt<std::string>, minRetailPrice);
    PAVU_FIELD(Opt<std::string>, maxRetailPrice);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(List<std::string>, img);
    PAVU_FIELD(Opt<int64_t>, attributeType);
    PAVU_FIELD(Opt<std::string>, mdl);
    PAVU_FIELD(List<OtherStockOrderDetailSpecData>, skuData);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);
    PAVU_FIELD(Opt<OtherStockOrderDetailUnitData>, goodUnitData);
    PAVU_FIELD(Opt<int64_t>, unitType);
    PAVU_FIELD(List<OtherStockOrderDetailMultiUnitData>, multiUnitData);
    PAVU_FIELD(Opt<std::string>, detail);
    PAVU_FIELD(JsonValue, file);
    PAVU_FIELD(Opt<OtherStockOrderDetailField>, field);
    PAVU_FIELD(Opt<std::string>, warningDays);
    PAVU_FIELD(Opt<std::string>, inventoryWarning);
    PAVU_FIELD(Opt<bool>, batch);
    PAVU_FIELD(Opt<bool>, serialGoodStatus);
    PAVU_FIELD(Opt<bool>, validityStatus);
    PAVU_FIELD(Opt<std::string>, expirationDate);  // days; the editor reads it as a whole number
    PAVU_FIELD(Opt<std::string>, purchaseTaxRate);
    PAVU_FIELD(Opt<std::string>, saleTaxRate);
    PAVU_FIELD(Opt<int64_t>, purchaseTaxTypeId);
    PAVU_FIELD(Opt<int64_t>, saleTaxTypeId);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<bool>, attributePrice);
    PAVU_FIELD(Opt<bool>, levelPrice);
    PAVU_FIELD(List<OtherStockOrderDetailPriceData>, priceData);
    PAVU_FIELD(Opt<std::string>, mainImg);
    PAVU_FIELD(Opt<std::string>, originalMainImg);  // shown when "mainImg" is absent
    PAVU_FIELD(Opt<QuantityElement>, nums);
    PAVU_FIELD(Opt<QuantityElement>, availableStockCount);
    PAVU_FIELD(Opt<bool>, lowStock);
    PAVU_FIELD(Opt<int64_t>, type);
    PAVU_FIELD(Opt<int64_t>, productType);
    PAVU_FIELD(Opt<std::string>, etimsPushStatus);
    PAVU_FIELD(Opt<std::string>, etimsPushRate);
    PAVU_FIELD(Opt<std::string>, etimsPushCount);
};

}  // namespace erp_module
