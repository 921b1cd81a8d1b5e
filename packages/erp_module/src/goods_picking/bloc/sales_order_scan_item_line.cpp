#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "erp_module/src/entity/sku_entity.h"

#include <algorithm>
#include <utility>

namespace erp_module {

SkuItem skuItemFromScannedSku(const SkuEntity& sku, std::string_view rate, std::string warehouseName,
                              int64_t warehouseId) {
    SkuItem line;
    line.goodsId = sku.goodsId;
    line.skuId = sku.skuId;
    line.goodsName = sku.name;
    line.image = sku.mainImg;
    line.attributeValue = sku.attributeValue;
    line.warehouse = std::move(warehouseName);
    line.warehouseId = warehouseId;
    // rounded to the currency's places, then written without trailing zeros
    const std::string price = core_module::CalculatorCore(sku.sellPrice).divide(rate).raw();
    line.price.price = price.empty() ? "0" : core_module::decimalText(core_module::parseDecimalOrZero(price));
    line.price.discount.rate = "0";
    line.quantity = sku.count;
    line.loadedQuantity = sku.count;
    line.unitId = sku.goodUnitId;
    line.baseUnitId = sku.goodUnitId;
    line.unitName = sku.goodUnitName;
    line.unitNum = sku.unitNum;
    line.sellerPrice = sku.wholesalePrice;
    line.priceLevelData = sku.levePriceData;
    line.taxRate = core_module::decimalText(core_module::parseDecimalOrZero(sku.saleTaxRate));
    line.taxType = sku.saleTaxTypeData;
    line.saleTaxSelection = sku.saleTaxSelectionData;
    line.isBatch = sku.batch;
    line.serialManaged = sku.serial;
    line.validityStatus = sku.validityStatus;
    line.expirationDate = sku.expirationDate;
    line.stock = core_module::QuantityElement::from(0);
    line.expenses = std::string();
    return line;
}

SkuItem mergeScannedLine(std::vector<SkuItem>& items, const SkuItem& line, bool fromCache) {
    SkuItem shown = line;
    // the ids first: the full comparison reads decimals
    const auto found = std::find_if(items.begin(), items.end(), [&line](const SkuItem& present) {
        return present.skuId == line.skuId && present.goodsId == line.goodsId && present == line;
    });
    if (found == items.end()) {
        items.push_back(line);
        return shown;
    }
    found->quantity = found->quantity + core_module::QuantityElement::from(1);
    if (fromCache)
        shown = *found;
    else
        shown.quantity = found->quantity;
    return shown;
}

bool ScannedSkuLine::sameLine(const core_module::ScannedItem& other) const {
    const auto* scanned = dynamic_cast<const ScannedSkuLine*>(&other);
    return scanned && scanned->line_ == line_;
}

}  // namespace erp_module
