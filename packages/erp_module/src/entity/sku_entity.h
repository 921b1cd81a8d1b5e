#pragma once

#include "erp_module/src/entity/sku_data_leve_price_data.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/json/erp_json_field.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// One SKU and unit of ERP goods as the order screens see it: prices, stock, price levels, tax
// types and sale tax selection (the point of sale has another class of this name). Every field
// but the tax data holds a value from the start, so a SKU read from any map can be written.
struct SkuEntity {
    PAVU_ENTITY(SkuEntity);
    PAVU_FIELD(int64_t, goodsId) = preset<int64_t>;
    PAVU_FIELD(int64_t, skuId) = preset<int64_t>;
    PAVU_FIELD(std::string, name) = preset<std::string>;
    PAVU_FIELD(QuantityElement, stock) = QuantityElement::from(0);
    PAVU_FIELD(QuantityElement, totalStock) = QuantityElement::from(0);
    PAVU_FIELD(std::string, minPrice) = preset<std::string>;  // lowest price
    PAVU_FIELD(std::string, maxPrice) = preset<std::string>;  // highest price
    PAVU_FIELD(std::string, attributeName) = preset<std::string>;
    PAVU_FIELD(int64_t, unitNum) = preset<int64_t>;
    PAVU_FIELD(std::string, attributeValue) = preset<std::string>;
    PAVU_FIELD(std::string, mainImg) = preset<std::string>;
    PAVU_FIELD(std::string, originalMainImg) = preset<std::string>;
    PAVU_FIELD(std::string, goodUnitName) = preset<std::string>;
    PAVU_FIELD(int64_t, unitType) = preset<int64_t>;
    PAVU_FIELD(int64_t, goodUnitId) = preset<int64_t>;
    PAVU_FIELD(int64_t, attributeType) = preset<int64_t>;
    PAVU_FIELD(QuantityElement, count) = QuantityElement::from(1);
    PAVU_FIELD(std::string, saleTaxRate) = preset<std::string>;  // decimal text
    PAVU_FIELD(std::string, sellPrice) = preset<std::string>;
    PAVU_FIELD(std::string, wholesalePrice) = preset<std::string>;
    PAVU_FIELD(bool, batch) = preset<bool>;
    PAVU_FIELD(bool, serial) = preset<bool>;
    PAVU_FIELD(int64_t, expirationDate) = preset<int64_t>;  // shelf life in days, not a date
    PAVU_FIELD(bool, validityStatus) = preset<bool>;
    PAVU_FIELD(List<SkuDataLevePriceData>, levePriceData);  // the price levels; never absent
    PAVU_FIELD(Opt<TaxTypeEntity>, saleTaxTypeData);
    PAVU_FIELD(Opt<TaxTypeEntity>, purchaseTaxTypeData);
    // Read from a map only, after the other keys, and never written: the server owns it.
    std::optional<SaleTaxSelection> saleTaxSelectionData;

    // Fails the whole SKU (JsonConvertError) on a selection of an unknown type.
    static void afterRead(SkuEntity& sku, const Json& map);
    // The three quantities as their text, not as quantity values.
    void afterWrite(Json& map) const;
};

}  // namespace erp_module
