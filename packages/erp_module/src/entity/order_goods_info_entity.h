#pragma once

#include "erp_module/src/entity/goods_batch_entity.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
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
struct SkuItem;

// The fields a copy of an order goods line may replace; an absent one keeps the source's value.
struct OrderGoodsInfoChanges {
    std::optional<QuantityElement> outWarehouseNums;
    std::optional<List<std::string>> serial;
    std::optional<std::string> batch;
    std::optional<QuantityElement> receiptNums;
    std::optional<std::string> productionDate;
    std::optional<std::string> dueDate;
};

// One goods line of an invoice or of a stock transfer. The transfer editor makes lines itself and
// sets none of the prices, so they are preset (0.0) and such a line is written with them; the SKU
// is the one field a line cannot be written without.
struct OrderGoodsInfoEntity {
    PAVU_ENTITY(OrderGoodsInfoEntity);
    PAVU_DOCUMENT_GOODS_LINE_FIELDS;
    PAVU_FIELD(Opt<int64_t>, outWarehouseId);  // source of a transfer
    PAVU_FIELD(Opt<int64_t>, inWarehouseId);   // destination of a transfer
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<QuantityElement>, baseUnitNums);
    PAVU_FIELD(Opt<QuantityElement>, outWarehouseNums);  // shipped out of the source
    PAVU_FIELD(Opt<std::string>, multiUnitInfoName);
    PAVU_FIELD(List<std::string>, serial);
    PAVU_FIELD(Opt<List<std::string>>, outSerial);
    PAVU_FIELD(Opt<List<std::string>>, receiptSerial);
    PAVU_FIELD(Opt<std::string>, batch);
    PAVU_FIELD(Opt<QuantityElement>, receiptNums);
    PAVU_FIELD(Opt<std::string>, productionDate);
    PAVU_FIELD(Opt<std::string>, dueDate);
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
    static void afterRead(OrderGoodsInfoEntity& line, const Json& map);

    // The name of the line's unit in the goods' unit list; none without goods data or match.
    std::optional<std::string> unitName() const;
    // Base units in the line's unit; 1 without goods data or match.
    int64_t unitNums() const;
    SaleDocumentSavedTaxFact savedTaxFact() const;
    // The editable line (domain/value_object/sku_item_from_order_line.cpp); its price is
    // "priceIncludingTax" when includeTax, else "price".
    SkuItem toSkuItem(bool includeTax) const;
    // Every field of the source but the replaced ones; never the tax snapshot.
    OrderGoodsInfoEntity copyWith(const OrderGoodsInfoChanges& changes) const;
};

}  // namespace erp_module
