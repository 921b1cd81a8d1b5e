#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/sku_data_leve_price_data.h"
#include "erp_module/src/entity/sku_relation_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/pricing/sku_price.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace erp_module {

struct SkuItemChanges;
struct SkuData;
struct SpuData;

// One goods line of an ERP sales document (sales order, delivery, invoice, stock documents).
struct SkuItem {
    std::optional<int64_t> savedLineId;  // of a line read from a saved document
    int64_t goodsId = 0;
    std::string goodsName;
    int64_t skuId = 0;
    int64_t unitId = 0;  // the goods unit (goodUnitId)
    std::string unitName;
    SkuPrice price;
    core_module::QuantityElement quantity;
    std::string sellerPrice;  // the wholesale price
    std::string modifyPrice;
    std::vector<SkuDataLevePriceData> priceLevelData;
    int64_t warehouseId = 0;
    std::string warehouse;  // the warehouse's name
    core_module::QuantityElement stock;
    std::string taxRate;                   // the legacy sale tax rate, canonical decimal text
    std::optional<TaxTypeEntity> taxType;  // the legacy tax type
    std::optional<SaleTaxSelection> saleTaxSelection;
    std::optional<SaleLineTaxSnapshot> taxSnapshot;  // saved with the line
    std::string note;
    std::string attributeValue;  // the SKU's specification values as one text
    bool serialManaged = false;  // the goods are serial-managed: the serials are the quantity
    std::vector<std::string> serials;
    std::optional<BatchEntity> batch;  // the chosen batch
    std::optional<SkuRelationEntity> relation;
    std::optional<std::string> invoiceAmount;
    std::optional<std::string> invoiceRate;
    // Of lines read from a saved stock document:
    std::string image;
    core_module::QuantityElement loadedQuantity;  // the quantity the document was saved with
    int64_t unitNum = 1;                          // base units in the line's unit
    int64_t baseUnitId = 0;
    bool isBatch = false;  // the goods are batch-managed
    bool validityStatus = false;
    int64_t expirationDate = 0;
    std::optional<std::string> expenses;  // the line's share of the document's expenses, decimal text
    std::string cost;                     // the last known unit cost of other-stock documents
    std::string attributeName;
    int64_t warningDays = 0;

    // A new line for one SKU of a goods: quantity 0, the sell price divided by the rate at 9 places
    // with no discount, the wholesale price as sellerPrice, the goods' tax type and its rate.
    static SkuItem fromSpuSku(std::string_view exchangeRate, const SkuData& sku, const SpuData& spu,
                              core_module::QuantityElement stock, std::string warehouseName,
                              int64_t warehouseId, std::optional<TaxTypeEntity> taxType);

    int64_t goodUnitId() const { return unitId; }
    // skuId "_" goodUnitId: finds the line of the same SKU and unit.
    std::string id() const;
    // The goods and its specification ("Cane Spirit 750ml"): what tells a line's controls from
    // another's.
    std::string shownName() const;
    // price less its discount, both steps rounded to 9 places; unreadable texts count as 0.
    std::string discountedPrice() const;
    // The line amount: the discounted price times the quantity, rounded to 9 places.
    std::string totalAmount() const;
    // The selection the line is taxed by: the saved snapshot's when there is one (it wins over the
    // goods' current selection), else the line's own. An incomplete saved snapshot fails with
    // taxSelectionSyncRequired("Saved tax snapshot is incomplete").
    data_module::PricingResult<std::optional<SaleTaxSelection>> effectiveTaxSelection() const;

    SkuItem copyWith(const SkuItemChanges& changes) const;

    // Quantity, stock, sellerPrice and priceLevelData do not take part; rates compare as decimals.
    bool operator==(const SkuItem& other) const;
};

// The values a copy replaces; an absent one (and an empty modifyPrice) keeps the old value.
struct SkuItemChanges {
    std::optional<std::string> expenses;
    std::optional<std::string> modifyPrice;
    std::optional<std::string> note;
    std::optional<SkuPrice> price;
    std::optional<std::vector<SkuDataLevePriceData>> priceLevelData;
    std::optional<core_module::QuantityElement> quantity;
    std::optional<SaleTaxSelection> saleTaxSelection;
    std::optional<std::string> sellerPrice;
    std::optional<int64_t> skuId;
    std::optional<core_module::QuantityElement> stock;
    std::optional<std::string> taxRate;
    std::optional<TaxTypeEntity> taxType;
    std::optional<int64_t> unitId;
    std::optional<std::string> unitName;
    std::optional<std::string> warehouse;
    std::optional<int64_t> warehouseId;
};

}  // namespace erp_module
