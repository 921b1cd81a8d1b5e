/*
 * Turns a scanned barcode into a document line and merges it into a list the caller owns. The
 * lookup yields a SKU or nothing, the SKU is mapped to a line at the caller's rate and warehouse,
 * and the merge either appends that line or raises an equal one. A repeated scan is announced
 * through the event hub, where sameLine lets a receiver check whether the event concerns its own
 * line. Nothing here keeps state between calls.
 */
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "zq_http_kit/src/api_service.h"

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
    // With two decimal places, a price of 10 at rate 4 is stored as 2.5, not 2.50; an empty result
    // of the division is stored as 0.
    line.price.price = price.empty() ? "0" : core_module::decimalText(core_module::parseDecimalOrZero(price));
    line.price.discount.rate = "0";
    line.quantity = sku.count;
    line.loadedQuantity = sku.count;
    line.unitId = sku.goodUnitId;
    // The scanned unit is also the base unit, so the line starts out with no difference between
    // the two.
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

QCoro::Task<std::optional<SkuEntity>> lookUpScannedSku(core_module::BlocAlive alive, std::string barcode,
                                                       std::optional<int64_t> customerId) {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return std::nullopt;
    auto lookup = crmAppScanBarcode(*api, std::move(barcode), customerId);
    const auto answer = co_await std::move(lookup);
    if (!alive) co_return std::nullopt;
    // The left side is the failure, and its own message is shown; the right side can still be
    // empty, which is handled separately below.
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return std::nullopt;
    }
    if (!answer.right()) {
        // an answer without a SKU has no line to add
        core_module::showToast(QString::fromLatin1(zq_http_kit::kDefaultErrorMessage));
        co_return std::nullopt;
    }
    co_return *answer.right();
}

void announceRepeatedScan(const std::optional<SkuItem>& item) {
    // The event holds its own copy of the line, so a listener may keep it after the state has
    // moved on. Without a line nothing is fired.
    if (item) core_module::EventHub::fire(SalesScanItemEvent{std::make_shared<const ScannedSkuLine>(*item)});
}

// Merging adds one unit whatever the scanned count: with 2 in the list, a scan counting 5 makes it
// 3, while an appended line keeps its 5. Only the first equal line is raised.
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
    // The list's line may differ from the scanned one in fields the comparison leaves out, so the
    // choice decides whose values the card shows; the quantity is the list's either way.
    if (fromCache)
        shown = *found;
    else
        shown.quantity = found->quantity;
    return shown;
}

// Another kind of scanned item makes the cast null and counts as different. Quantities do not take
// part in line equality, so a card still matches after its count has grown.
bool ScannedSkuLine::sameLine(const core_module::ScannedItem& other) const {
    const auto* scanned = dynamic_cast<const ScannedSkuLine*>(&other);
    return scanned && scanned->line_ == line_;
}

}  // namespace erp_module
