#pragma once

#include "erp_module/src/entity/goods_attribute_group_data.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/json/erp_json_field.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// The goods (SPU) record of the goods information answer. Every field but the tax data holds a
// value from the start.
struct SpuData {
    PAVU_ENTITY(SpuData);
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(std::string, name) = "";
    PAVU_FIELD(int64_t, goodUnitId) = 0;  // the base unit
    PAVU_FIELD(std::string, goodUnitName) = "";
    PAVU_FIELD(std::string, brandName) = "";
    PAVU_FIELD(std::string, saleTaxRate) = "";  // decimal text
    PAVU_FIELD(std::string, purchaseTaxRate) = "";
    PAVU_FIELD(List<GoodsUnitData>, multiUnitData);  // units with their multiple of the base unit
    PAVU_FIELD(List<GoodsAttributeGroupData>, attributeData);
    PAVU_FIELD(std::string, note) = "";
    PAVU_FIELD(List<std::string>, img);  // image addresses
    PAVU_FIELD(std::string, mainImg) = "";
    PAVU_FIELD(std::string, originalMainImg) = "";
    PAVU_FIELD(std::string, attributeName) = "";
    PAVU_FIELD(List<std::string>, attributeValue);
    PAVU_FIELD(std::string, detail) = "";
    PAVU_FIELD(bool, serial) = false;  // managed by serial number
    PAVU_FIELD(bool, batch) = false;   // managed by batch
    PAVU_FIELD(int64_t, unitType) = 0;
    PAVU_FIELD(int64_t, attributeType) = 0;
    PAVU_FIELD(bool, levelPrice) = false;  // level prices in use
    PAVU_FIELD(std::string, number) = "";
    PAVU_FIELD(std::string, categoryName) = "";
    PAVU_FIELD(QuantityElement, totalStock) = QuantityElement::from(0);
    PAVU_FIELD(bool, validityStatus) = false;  // managed by shelf life
    PAVU_FIELD(int64_t, expirationDate) = 0;   // shelf life in days
    PAVU_FIELD(int64_t, warningDays) = 0;
    PAVU_FIELD(int64_t, inventoryWarning) = 0;
    PAVU_FIELD(Opt<TaxTypeEntity>, saleTaxTypeData);
    PAVU_FIELD(Opt<TaxTypeEntity>, purchaseTaxTypeData);
    PAVU_FIELD(int64_t, redeemPointsRequired) = 0;
    // Read from a map only, after the other keys, and never written: the server owns it.
    std::optional<SaleTaxSelection> saleTaxSelectionData;

    static void afterRead(SpuData& spu, const Json& map);
};

}  // namespace erp_module
