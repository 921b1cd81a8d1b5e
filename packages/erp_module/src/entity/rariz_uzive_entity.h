#pragma once

// What the order assistant recognised: one order (customer, price grade, salesperson) with its
// goods as the ERP catalogue describes them and the recognised quantities.

#include "erp_module/src/entity/rariz_uzive_goods_data.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/json/erp_json_field.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// One recognised goods item; identified when "goodSpecificsInfoId" is there.
struct RarizUziveEntity {
    PAVU_ENTITY(RarizUziveEntity);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);  // the recognised SKU
    PAVU_FIELD(Opt<int64_t>, id);                   // the goods
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, brandId);
    PAVU_FIELD(Opt<RarizUziveBrandData>, brandData);
    PAVU_FIELD(Opt<int64_t>, categoryId);
    PAVU_FIELD(Opt<RarizUziveCategoryData>, categoryData);
    PAVU_FIELD(JsonValue, buyPrice);  // the prices in use stand in priceData
    PAVU_FIELD(JsonValue, sellPrice);
    PAVU_FIELD(JsonValue, code);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, attributeType);
    PAVU_FIELD(Opt<std::string>, mdl);
    PAVU_FIELD(Opt<List<RarizUziveSkuData>>, skuData);
    PAVU_FIELD(Opt<int64_t>, baseUnitId);  // the order line's unit
    PAVU_FIELD(Opt<RarizUziveGoodUnitData>, goodUnitData);
    PAVU_FIELD(Opt<int64_t>, unitType);
    PAVU_FIELD(Opt<List<RarizUziveMultiUnitData>>, multiUnitData);
    PAVU_FIELD(JsonValue, field);
    PAVU_FIELD(JsonValue, warningDays);
    PAVU_FIELD(JsonValue, inventoryWarning);
    PAVU_FIELD(Opt<bool>, batch);
    PAVU_FIELD(Opt<bool>, serial);
    PAVU_FIELD(Opt<bool>, serialGoodStatus);
    PAVU_FIELD(Opt<bool>, validityStatus);
    PAVU_FIELD(Opt<int64_t>, expirationDate);
    PAVU_FIELD(Opt<std::string>, purchaseTaxRate);
    PAVU_FIELD(Opt<std::string>, saleTaxRate);  // decimal text
    PAVU_FIELD(Opt<bool>, attributePrice);
    PAVU_FIELD(Opt<bool>, levelPrice);
    PAVU_FIELD(Opt<List<RarizUzivePriceData>>, priceData);  // one row per SKU and unit
    PAVU_FIELD(JsonValue, specData);
    PAVU_FIELD(Opt<QuantityElement>, nums);  // the recognised quantity
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<std::string>, warehouseName);
    PAVU_FIELD(Opt<std::string>, mainImg);
    PAVU_FIELD(Opt<std::string>, originalMainImg);
    PAVU_FIELD(Opt<TaxTypeEntity>, purchaseTaxTypeData);
    PAVU_FIELD(Opt<TaxTypeEntity>, saleTaxTypeData);
    // Read from an object only, after the other keys, and never written: the server owns it.
    std::optional<SaleTaxSelection> saleTaxSelectionData;

    static void afterRead(RarizUziveEntity& goods, const Json& map);
};

// One recognised order; the customer is identified when "customerId" is there.
struct RarizUziveTotalEntity {
    PAVU_ENTITY(RarizUziveTotalEntity);
    PAVU_FIELD(Opt<std::string>, customerName);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<int64_t>, priceGradeId);
    PAVU_FIELD(Opt<int64_t>, peopleId);  // the customer's salesperson
    PAVU_FIELD(Opt<std::string>, salesmanName);
    PAVU_FIELD(Opt<List<RarizUziveEntity>>, goodVOs);
};

}  // namespace erp_module
