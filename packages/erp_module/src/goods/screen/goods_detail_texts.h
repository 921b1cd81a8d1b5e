#pragma once

// The texts of the goods detail's rows, free of widgets.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace core_module {
class QuantityElement;
}

namespace erp_module {

struct GoodsInfoV3Entity;
struct GoodsInfoV3FormData;

// "VAT (16%)" from the tax selection, else the sales tax type's label, else "--".
QString goodsDetailSalesTaxText(const GoodsInfoV3FormData& form);
// The purchase tax type's label, or "--".
QString goodsDetailPurchaseTaxText(const GoodsInfoV3FormData& form);
// The unit after each price: the current price entry's unit name, else the base unit's name.
QString goodsDetailUnitText(const GoodsInfoV3Entity& goods, std::optional<int64_t> selectedUnitID);
// "2 Warehouse, Total 160.5 Packet".
QString goodsDetailInventoryText(int64_t warehouses, const core_module::QuantityElement& total,
                                 const QString& unitName);
// A price of the price-and-inventory page: money without padding, "0" without a price.
QString goodsDetailPriceText(const std::optional<std::string>& price);
// The first 18 characters and "..." for a longer name; characters, not bytes.
QString goodsWarehouseNameText(const std::string& name);
// Whether the description is worth a card: not empty and not the editor's empty paragraph.
bool goodsDetailShowsDescription(const std::string& detail);

}  // namespace erp_module
