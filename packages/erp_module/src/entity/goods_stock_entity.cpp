/*
 * Defines the stock row's codec members and flattens stock rows into a lookup table by
 * specification and unit.
 */
#include "erp_module/src/entity/goods_stock_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(GoodsStockEntity)

std::map<std::string, QuantityElement> availableStockTable(const List<GoodsStockEntity>& rows) {
    std::map<std::string, QuantityElement> table;
    for (const auto& row : rows) {
        if (!row.goodSpecificsInfoId) continue;
        const std::string unit = row.multiUnitInfoId ? std::to_string(*row.multiUnitInfoId) : "null";
        // Specification 7 with unit 3 gives "7_3", without a unit "7_null". The warehouse isn't in
        // the key, so a later row with the same key replaces the earlier one.
        table[std::to_string(*row.goodSpecificsInfoId) + "_" + unit] =
            row.availableStockCount.value_or(QuantityElement::from(0));
    }
    return table;
}

}  // namespace erp_module
