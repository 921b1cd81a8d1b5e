#pragma once

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/goods_batch_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/sku_relation_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/json/erp_json_field.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct SaleDocumentSavedTaxFact;

// Two texts of a document line: its specification and its cell.
struct SaleGoodsInfoStr {
    PAVU_ENTITY(SaleGoodsInfoStr);
    PAVU_FIELD(Opt<std::string>, spec);
    PAVU_FIELD(Opt<std::string>, cell);
};

// The goods of a document line with its units, category and brand. The screens read the preset
// fields without a test for absence, so they always hold a value.
struct SaleGoodsInfoGoodsData {
    PAVU_ENTITY(SaleGoodsInfoGoodsData);
    PAVU_FIELD(int64_t, id) = preset<int64_t>;
    PAVU_FIELD(std::string, name) = preset<std::string>;
    PAVU_FIELD(std::string, mainImg) = preset<std::string>;
    PAVU_FIELD(List<GoodsUnitData>, multiUnitData);  // never absent: written as a list
    PAVU_FIELD(bool, batch) = preset<bool>;
    PAVU_FIELD(bool, serialGoodStatus) = preset<bool>;
    PAVU_FIELD(int64_t, goodUnitId) = preset<int64_t>;
    PAVU_FIELD(Opt<bool>, validityStatus);
    PAVU_FIELD(Opt<int64_t>, expirationDate);
    PAVU_FIELD(Opt<BaseCategoryEntity>, categoryData);
    PAVU_FIELD(Opt<BrandEntity>, brandData);
};

// The fields a sales document's goods line and an invoice's or transfer's line hold alike, at their
// head: goods, quantity, prices, tax and the SKU ("goodSpecificsInfoId", required) in its unit
// ("multiUnitInfoId"). Named inside a PAVU_ENTITY body; the JSON keys are the names in this order.
// clang-format off
#define PAVU_DOCUMENT_GOODS_LINE_FIELDS                           \
    PAVU_FIELD(Opt<int64_t>, id);                                 \
    PAVU_FIELD(Opt<int64_t>, goodsId);                            \
    PAVU_FIELD(Opt<SaleGoodsInfoGoodsData>, goodsData);           \
    PAVU_FIELD(QuantityElement, nums) = QuantityElement::from(0); \
    PAVU_FIELD(std::string, total) = "0";                         \
    PAVU_FIELD(Opt<SaleGoodsInfoStr>, str);                       \
    PAVU_FIELD(double, price) = preset<double>;                   \
    PAVU_FIELD(double, goodTaxAmount) = preset<double>;           \
    PAVU_FIELD(double, discount) = preset<double>;                \
    PAVU_FIELD(double, discountAmount) = preset<double>;          \
    PAVU_FIELD(Opt<int64_t>, discountType);                       \
    PAVU_FIELD(double, goodTaxRate) = preset<double>;             \
    PAVU_FIELD(double, localGoodTaxAmount) = preset<double>;      \
    PAVU_FIELD(double, localTotal) = preset<double>;              \
    PAVU_FIELD(Opt<TaxTypeEntity>, goodTaxTypeData);              \
    PAVU_FIELD(Opt<int64_t>, goodTaxTypeId);                      \
    PAVU_FIELD(Opt<std::string>, invoiceRate);                    \
    PAVU_FIELD(Opt<std::string>, invoiceAmount);                  \
    PAVU_FIELD(double, priceIncludingTax) = preset<double>;       \
    PAVU_FIELD(double, priceTaxIncluded) = preset<double>;        \
    PAVU_FIELD(Opt<std::string>, data);                           \
    PAVU_FIELD(Opt<WarehouseEntity>, warehouseData);              \
    PAVU_ERP_REQUIRED(int64_t, goodSpecificsInfoId);              \
    PAVU_FIELD(int64_t, multiUnitInfoId) = preset<int64_t>
// clang-format on

// One goods line of a sales order or a delivery order. Prices and amounts are preset (0.0) since
// the tax calculator and the screens read them without a test; the SKU is the one field a line
// cannot be written without.
struct SaleGoodsInfoEntity {
    PAVU_ENTITY(SaleGoodsInfoEntity);
    PAVU_DOCUMENT_GOODS_LINE_FIELDS;
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<int64_t>, outWarehouseId);
    PAVU_FIELD(Opt<int64_t>, inWarehouseId);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<QuantityElement>, baseUnitNums);
    PAVU_FIELD(Opt<QuantityElement>, outWarehouseNums);
    PAVU_FIELD(Opt<std::string>, multiUnitInfoName);
    PAVU_FIELD(Opt<List<std::string>>, outSerial);
    PAVU_FIELD(Opt<List<std::string>>, receiptSerial);
    PAVU_FIELD(Opt<std::string>, batch);
    PAVU_FIELD(List<std::string>, serial);
    PAVU_FIELD(Opt<QuantityElement>, receiptNums);
    PAVU_FIELD(Opt<std::string>, productionDate);
    PAVU_FIELD(Opt<std::string>, productionDateStr);
    PAVU_FIELD(Opt<std::string>, dueDate);
    PAVU_FIELD(Opt<int64_t>, expirationDate);
    PAVU_FIELD(Opt<GoodsBatchEntity>, outBatch);
    PAVU_FIELD(Opt<GoodsBatchEntity>, receiptBatch);
    PAVU_FIELD(Opt<SkuRelationEntity>, relation);
    PAVU_FIELD(Opt<SpecDataEntity>, specData);
    // The tax breakdown the server saved with the line: read after every other field, never
    // written (the server owns it).
    std::optional<SaleLineTaxSnapshot> taxSnapshot;
    // The figures the server sent that don't read (goodsLineUnreadFigures): read as 0, never used.
    std::vector<std::string> unreadFigures;

    // Checks the line's tax selection type and reads its snapshot; an unknown type fails the line.
    static void afterRead(SaleGoodsInfoEntity& line, const Json& map);

    // The name of the line's unit in the goods' unit list; none without goods data or match.
    std::optional<std::string> unitName() const;
    // Base units in the line's unit; 1 without goods data or match.
    int64_t unitMultiple() const;
    // The line's tax data as saved, nothing rounded or parsed.
    SaleDocumentSavedTaxFact savedTaxFact() const;
};

}  // namespace erp_module
