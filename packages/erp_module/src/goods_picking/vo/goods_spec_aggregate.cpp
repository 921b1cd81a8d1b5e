#include "erp_module/src/goods_picking/vo/goods_spec_aggregate.h"

#include "erp_module/src/pricing/sales_document_pricing.h"

#include <algorithm>
#include <utility>

namespace erp_module {

namespace {

using GoodsSpecResult = data_module::PricingResult<GoodsSpecAggregate>;

GoodsSpecResult goodsSpecRefusal(const char* message) {
    return GoodsSpecResult(
        core_module::Left{data_module::PricingFailure::invalidArgument(message, "goodsInfo")});
}

// The stock of the first entry of the SKU in the warehouse; 0 without one.
core_module::QuantityElement goodsSpecFirstStock(const GoodsInfoEntity& goods, int64_t warehouseId,
                                                 int64_t skuId) {
    for (const auto& entry : goods.stockData)
        if (entry.warehouseId == warehouseId && entry.skuId == skuId) return entry.stock;
    return core_module::QuantityElement::from(0);
}

}  // namespace

bool sameShownLine(const SkuItem& a, const SkuItem& b) {
    return a == b && a.quantity == b.quantity && a.stock == b.stock;
}

bool GoodsMulSpecificationPanel::operator==(const GoodsMulSpecificationPanel& other) const {
    return attributeName == other.attributeName && quantity == other.quantity &&
           std::equal(lines.begin(), lines.end(), other.lines.begin(), other.lines.end(), sameShownLine);
}

GoodsSpecResult GoodsSpecAggregate::fromGoodsInfo(const GoodsInfoEntity& goodsInfo,
                                                  const std::string& exchangeRate,
                                                  const std::optional<SkuItem>& edited, int64_t warehouseId,
                                                  std::string warehouseName) {
    if (!goodsInfo.spuData) return goodsSpecRefusal("The goods information has no goods data");
    const SpuData& spu = *goodsInfo.spuData;
    if (spu.multiUnitData.empty()) return goodsSpecRefusal("The goods has no units");
    if (goodsInfo.skuData.empty()) return goodsSpecRefusal("The goods has no SKU entries");

    GoodsSpecAggregate aggregate;
    aggregate.meta_ = goodsInfo;
    aggregate.units_ = spu.multiUnitData;

    std::vector<SkuData> skus;
    if (edited)
        for (const auto& sku : goodsInfo.skuData)
            if (sku.skuId == edited->skuId) skus.push_back(sku);
    const bool matchedExactly = !skus.empty();
    if (!matchedExactly) skus = goodsInfo.skuData;

    const int64_t unitId = edited ? edited->unitId : spu.goodUnitId;
    const auto unit = std::find_if(aggregate.units_.begin(), aggregate.units_.end(),
                                   [unitId](const GoodsUnitData& u) { return u.goodUnitId == unitId; });
    aggregate.unit_ = unit != aggregate.units_.end() ? *unit : aggregate.units_.front();

    for (const auto& sku : skus)
        aggregate.skuList_.push_back(SkuItem::fromSpuSku(
            exchangeRate, sku, spu, goodsSpecFirstStock(goodsInfo, warehouseId, sku.skuId), warehouseName,
            warehouseId, spu.saleTaxTypeData));

    if (aggregate.linesOfSelectedUnit().empty())
        return goodsSpecRefusal("The goods has no SKU entry of the selected unit");

    if (edited)
        for (auto& line : aggregate.skuList_)
            if (line.unitId == edited->unitId && (!matchedExactly || line.skuId == edited->skuId)) {
                line = edited->copyWith({.skuId = line.skuId});
                break;
            }

    if (spu.attributeType == 0 || edited)
        aggregate.panel_ = GoodsSingleSpecificationPanel{aggregate.firstLineOfSelectedUnit()};
    else
        aggregate.panel_ = GoodsMulSpecificationPanel{.attributeName = spu.attributeName,
                                                      .quantity = core_module::QuantityElement::from(0),
                                                      .lines = aggregate.linesOfSelectedUnit()};

    aggregate.infoData_ = {.mainImg = spu.mainImg,
                           .name = spu.name,
                           .attributeValue = edited ? edited->attributeValue : std::string(),
                           .brandName = spu.brandName,
                           .unitName = aggregate.unit_.name};
    aggregate.warehouseName_ = std::move(warehouseName);
    aggregate.warehouseId_ = warehouseId;
    aggregate.refresh();
    return GoodsSpecResult(core_module::Right{std::move(aggregate)});
}

std::vector<SkuItem> GoodsSpecAggregate::linesOfSelectedUnit() const {
    std::vector<SkuItem> lines;
    for (const auto& line : skuList_)
        if (line.unitId == unit_.goodUnitId) lines.push_back(line);
    return lines;
}

SkuItem GoodsSpecAggregate::firstLineOfSelectedUnit() const {
    for (const auto& line : skuList_)
        if (line.unitId == unit_.goodUnitId) return line;
    return skuList_.front();  // the construction refuses goods without SKU entries
}

core_module::QuantityElement GoodsSpecAggregate::stockIn(int64_t warehouseId, int64_t skuId) const {
    core_module::QuantityElement sum;
    for (const auto& entry : meta_.stockData)
        if (entry.warehouseId == warehouseId && entry.skuId == skuId) sum = sum + entry.stock;
    return sum;
}

void GoodsSpecAggregate::refresh() {
    core_module::QuantityElement stock;
    if (std::holds_alternative<GoodsSingleSpecificationPanel>(panel_)) {
        panel_ = GoodsSingleSpecificationPanel{firstLineOfSelectedUnit()};
        // the row now shown: without specifications every row is of one SKU, but an edited line
        // whose SKU is gone leaves rows of several
        const int64_t skuId = std::get<GoodsSingleSpecificationPanel>(panel_).line.skuId;
        stock = goodsSpecFirstStock(meta_, warehouseId_, skuId) / unit_.nums;
    } else {
        auto& multi = std::get<GoodsMulSpecificationPanel>(panel_);
        multi.lines = linesOfSelectedUnit();
        multi.quantity = allQuantity_;
        for (const auto& entry : meta_.stockData)
            if (entry.warehouseId == warehouseId_) stock = stock + entry.stock;
    }
    infoData_.stock = stock;
    infoData_.unitName = unit_.name;

    const std::vector<SkuItem> chosen = filterSkus();
    skuQuantity_ = totalQuantityOf(chosen);
    std::string total = "0";
    for (const auto& line : chosen) total = subtotalFold(total, line);
    totalPrice_ = std::move(total);
    skuItemLength_ = chosen.size();
}

std::vector<SkuItem> GoodsSpecAggregate::filterSkus() const {
    std::vector<SkuItem> chosen;
    for (const auto& line : skuList_)
        if (line.unitId == unit_.goodUnitId && line.quantity > 0) chosen.push_back(line);
    return chosen;
}

void GoodsSpecAggregate::updateSkuPriceAndDiscount(const SkuItem& line, const SkuPrice& price) {
    const auto found = std::find_if(skuList_.begin(), skuList_.end(),
                                    [id = line.id()](const SkuItem& each) { return each.id() == id; });
    if (found == skuList_.end()) return;
    *found = found->copyWith({.price = price});
    refresh();
}

void GoodsSpecAggregate::updateAllQuantity(core_module::QuantityElement quantity) {
    allQuantity_ = quantity;
    for (auto& line : skuList_) line = line.copyWith({.quantity = quantity});
    refresh();
}

void GoodsSpecAggregate::updateAllPrice(const SkuPrice& price) {
    for (auto& line : skuList_)
        if (line.unitId == unit_.goodUnitId) line = line.copyWith({.price = price});
    refresh();
}

void GoodsSpecAggregate::updateSkuQuantity(const SkuItem& changed, core_module::QuantityElement quantity) {
    for (auto& line : skuList_)
        if (line.skuId == changed.skuId) line = line.copyWith({.quantity = quantity});
    refresh();
}

void GoodsSpecAggregate::selectUnit(const GoodsUnitData& unit) {
    unit_ = unit;
    refresh();
}

void GoodsSpecAggregate::selectWarehouse(int64_t warehouseId, const std::string& warehouseName) {
    if (warehouseId == warehouseId_) return;
    warehouseId_ = warehouseId;
    warehouseName_ = warehouseName;
    for (auto& line : skuList_)
        line = line.copyWith({.stock = stockIn(warehouseId, line.skuId),
                              .warehouse = warehouseName,
                              .warehouseId = warehouseId});
    refresh();
}

}  // namespace erp_module
