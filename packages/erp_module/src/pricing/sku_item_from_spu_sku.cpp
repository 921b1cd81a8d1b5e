/*
 * Turns a goods record and one of its SKUs into a document line, together with the stock,
 * warehouse and optional tax type the caller passes in. The price, the tax rate and the unit
 * factor are worked out here; the other values are copied or fixed.
 */
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/entity/spu_data.h"
#include "erp_module/src/pricing/sku_item.h"

#include <algorithm>
#include <utility>

namespace erp_module {

SkuItem SkuItem::fromSpuSku(std::string_view exchangeRate, const SkuData& sku, const SpuData& spu,
                            core_module::QuantityElement stock, std::string warehouseName,
                            int64_t warehouseId, std::optional<TaxTypeEntity> taxType) {
    constexpr int kFromSpuSkuPlaces = 9;
    SkuItem line;
    line.goodsId = spu.goodsId;
    line.goodsName = spu.name;
    line.skuId = sku.skuId;
    line.unitId = sku.goodUnitId;
    line.unitName = sku.goodUnitName;
    line.attributeName = spu.attributeName;
    line.attributeValue = sku.attributeValue;
    // an empty, zero or unreadable rate divides to 0
    line.price.price =
        core_module::CalculatorCore(sku.sellPrice, kFromSpuSkuPlaces).divide(exchangeRate).raw();
    // The price stays readable as a decimal even when the division gives no text.
    if (line.price.price.empty()) line.price.price = "0";
    line.quantity = core_module::QuantityElement::from(0);
    line.sellerPrice = sku.wholesalePrice;
    line.priceLevelData = sku.levePriceData;
    line.stock = stock;
    line.warehouse = std::move(warehouseName);
    line.warehouseId = warehouseId;
    // This has to run before taxType is moved into the line just below. Without a tax type the
    // line keeps its own initial rate.
    if (taxType) line.taxRate = core_module::decimalText(core_module::parseDecimalOrZero(taxType->taxRate));
    line.taxType = std::move(taxType);
    line.saleTaxSelection = spu.saleTaxSelectionData;
    // The factor comes from the goods' unit list, matched on the SKU's unit id. A SKU in unit 7
    // with an entry {7, nums 12} gets 12; a unit that is not listed counts as 1.
    const auto unit = std::find_if(spu.multiUnitData.begin(), spu.multiUnitData.end(),
                                   [&sku](const GoodsUnitData& u) { return u.goodUnitId == sku.goodUnitId; });
    line.unitNum = unit != spu.multiUnitData.end() ? unit->nums : 1;
    line.baseUnitId = spu.goodUnitId;
    line.image = spu.mainImg;
    line.isBatch = spu.batch;
    line.serialManaged = spu.serial;
    line.validityStatus = spu.validityStatus;
    line.expirationDate = spu.expirationDate;
    line.warningDays = spu.warningDays;
    return line;
}

}  // namespace erp_module
