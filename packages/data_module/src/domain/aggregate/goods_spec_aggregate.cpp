/*
 * Resolves a customer's choice of unit and attributes to one published SKU and turns it into cart
 * lines. loadData() fills the units, the groups and a map from text keys to SKUs; the select
 * methods then only move flags, and resolve() rebuilds the key from these flags and looks it up.
 * skuKeyOf() and selectedKey() must therefore write the same format. loadStock() belongs after
 * loadData(), which empties the stock and supplies the SKUs to fill in. confirm() reads the state
 * and changes nothing.
 */
#include "data_module/src/domain/aggregate/goods_spec_aggregate.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/stock_entity.h"

#include <algorithm>
#include <utility>

namespace data_module {

namespace {

constexpr int64_t kGoodsSpecPublished = 1;
constexpr const char* kGoodsSpecMadeToOrder = "MADE_TO_ORDER";

// An absent id becomes empty text, so a SKU without a unit gets a key starting with "_".
// selectedKey() starts with a unit id, so no choice reaches such a SKU.
std::string goodsSpecIdText(const std::optional<int64_t>& id) {
    return id ? std::to_string(*id) : std::string();
}

// "groupId:attributeId" pairs joined by "_", by ascending group id.
std::string goodsSpecPairsText(std::vector<std::pair<int64_t, std::string>> pairs) {
    // Sorting makes the key independent of the order in which groups arrive: (20, "5"), (10, "3")
    // gives "10:3_20:5". Pairs with the same group id keep their incoming order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) text += "_";
        text += std::to_string(pairs[i].first) + ":" + pairs[i].second;
    }
    return text;
}

bool goodsSpecInBaseUnit(const GoodsEntity& goods, const GoodsSkuData& sku) {
    const std::optional<int64_t> base = goods.spuData ? goods.spuData->goodUnitId : std::nullopt;
    return sku.goodUnitId == base;
}

}  // namespace

std::string GoodsSpecAggregate::skuKeyOf(const GoodsSkuData& sku) {
    std::vector<std::pair<int64_t, std::string>> pairs;
    // Unit 7 with attribute 5 of group 20 and attribute 3 of group 10 gives "7_10:3_20:5"; without
    // attributes it is "7_", which selectedKey() also yields for goods without groups. A missing
    // group id counts as 0.
    if (sku.attributeList)
        for (const auto& attribute : *sku.attributeList)
            pairs.emplace_back(attribute.attributeGroupId.value_or(0), goodsSpecIdText(attribute.id));
    return goodsSpecIdText(sku.goodUnitId) + "_" + goodsSpecPairsText(std::move(pairs));
}

// Starts from a default object, so the stock, the serial lines and an entered quantity are lost
// too; the quantity is 1 again.
void GoodsSpecAggregate::loadData(const GoodsEntity& goods) {
    *this = GoodsSpecAggregate();
    goods_ = goods;
    const GoodsSpuData spu = goods.spuData.value_or(GoodsSpuData{});

    if (spu.multiUnitData)
        for (const auto& unit : *spu.multiUnitData)
            if (unit.goodUnitId) units_.push_back({.id = *unit.goodUnitId, .name = unit.name.value_or("")});

    if (spu.attributeData)
        for (const auto& group : *spu.attributeData) {
            // selectedKey() needs a choice in each group kept here. A group without an id is left
            // out together with its attributes.
            if (!group.attributeGroupId) continue;
            GoodsGroupAttribute entry{.id = *group.attributeGroupId,
                                      .name = group.attributeGroupName.value_or("")};
            if (group.attributeList)
                for (const auto& element : *group.attributeList)
                    if (element.id)
                        entry.attributes.push_back(
                            {.groupId = entry.id, .id = *element.id, .name = element.name.value_or("")});
            groupAttributes_.push_back(std::move(entry));
        }

    std::optional<GoodsSkuData> cheapest;
    std::optional<core_module::Decimal> lowest;
    for (const auto& sku : goods.skuData.value_or(List<GoodsSkuData>{})) {
        // Other SKUs take no part in the price comparison and stay out of the map, so resolve()
        // cannot reach them.
        if (sku.publishStatus != kGoodsSpecPublished) continue;
        const core_module::Decimal price = core_module::parseDecimalOrZero(sku.retailPrice);
        // The strict comparison keeps the earlier of equal prices: with 12, 9.5 and 9.5 the second
        // SKU is chosen.
        if (!lowest || core_module::compare(price, *lowest) < 0) {
            lowest = price;
            cheapest = sku;
        }
        // When two SKUs have the same key, the later one stays in the map.
        skuMap_.insert_or_assign(skuKeyOf(sku), sku);
    }

    // Setting the flags as well as the SKU lets the next selection change one part and keep the
    // rest. With nothing published no flag is set, and confirm() answers CartItemNotFound.
    if (cheapest) {
        selectedSku_ = cheapest;
        for (auto& unit : units_)
            if (unit.id == cheapest->goodUnitId) {
                unit.selected = true;
                break;
            }
        for (const auto& pair : cheapest->attributeList.value_or(List<GoodsSkuAttribute>{}))
            for (auto& group : groupAttributes_) {
                if (group.id != pair.attributeGroupId) continue;
                for (auto& attribute : group.attributes)
                    if (attribute.id == pair.id) attribute.selected = true;
            }
    }

    // Runs after the unit flags are set, because infoFor() takes the unit name from them.
    // specInfo_ is still blank at this point, so the id, image and name are filled in from the
    // goods below; later calls carry them over.
    GoodsSpecInfo info = infoFor(cheapest);
    info.goodsId = spu.goodsId.value_or(0);
    info.mainImg = spu.mainImg.value_or("");
    info.name = spu.name.value_or("");
    specInfo_ = std::move(info);
    isSerial_ = spu.isSerial();
}

GoodsSpecInfo GoodsSpecAggregate::infoFor(const std::optional<GoodsSkuData>& sku) const {
    GoodsSpecInfo info{.goodsId = specInfo_.goodsId, .mainImg = specInfo_.mainImg, .name = specInfo_.name};
    for (const auto& unit : units_)
        if (unit.selected) {
            info.unitName = unit.name;
            break;
        }
    // Without a SKU the goods' identity and the unit name remain, and the price and flags stay at
    // their defaults.
    if (!sku) return info;
    info.retailPrice = sku->retailPrice;
    info.priceDropDiscountRate = sku->priceDropDiscountRate;
    // The price and the drop rate are already set, so a SKU in another unit still shows them.
    if (!goodsSpecInBaseUnit(goods_, *sku)) return info;
    info.isAddOn = sku->isAddOn;
    info.isBundle = sku->isBundle;
    info.isGiftPurchase = sku->isGiftPurchase;
    info.isPriceDrop = sku->isPriceDrop;
    info.isPresale = sku->isPresale;
    return info;
}

// Empty until a unit and one attribute in each group are selected; a partial choice never becomes
// a key.
std::optional<std::string> GoodsSpecAggregate::selectedKey() const {
    const auto unit =
        std::find_if(units_.begin(), units_.end(), [](const GoodsUnit& u) { return u.selected; });
    if (unit == units_.end()) return std::nullopt;
    std::vector<std::pair<int64_t, std::string>> pairs;
    for (const auto& group : groupAttributes_) {
        const auto chosen = std::find_if(group.attributes.begin(), group.attributes.end(),
                                         [](const GoodsAttribute& a) { return a.selected; });
        if (chosen == group.attributes.end()) return std::nullopt;
        pairs.emplace_back(group.id, std::to_string(chosen->id));
    }
    return std::to_string(unit->id) + "_" + goodsSpecPairsText(std::move(pairs));
}

// Replaces the selected SKU and the shown info even when nothing matches, so a failed choice
// leaves no earlier SKU behind for confirm(). A missing key and an unknown key end the same way.
GoodsSpecAggregate::Resolution GoodsSpecAggregate::resolve() {
    const std::optional<std::string> key = selectedKey();
    const auto found = key ? skuMap_.find(*key) : skuMap_.end();
    if (found == skuMap_.end())
        selectedSku_.reset();
    else
        selectedSku_ = found->second;
    specInfo_ = infoFor(selectedSku_);
    if (!selectedSku_) return Resolution(core_module::Left{CartItemNotFound{}});
    return Resolution(core_module::Right{*selectedSku_});
}

// Rewriting the flags of the whole group leaves one choice in it. An id the group lacks clears its
// choice, so resolve() returns Left; an unknown group changes no flag.
GoodsSpecAggregate::Resolution GoodsSpecAggregate::selectAttribute(const GoodsAttribute& attribute) {
    for (auto& group : groupAttributes_) {
        if (group.id != attribute.groupId) continue;
        for (auto& each : group.attributes) each.selected = each.id == attribute.id;
    }
    return resolve();
}

// The attributes keep their flags: going from unit 7 to 8 with key "7_10:3" looks up "8_10:3".
GoodsSpecAggregate::Resolution GoodsSpecAggregate::selectUnit(int64_t unitId) {
    for (auto& unit : units_) unit.selected = unit.id == unitId;
    return resolve();
}

// Replaces the former stock completely. Entries lacking an id or a count are skipped, and of
// several for one id the last counts.
void GoodsSpecAggregate::loadStock(const std::vector<StockEntity>& stocks) {
    std::map<int64_t, core_module::QuantityElement> next;
    for (const auto& stock : stocks)
        if (stock.goodSpecificsInfoId && stock.availableStockCount)
            next.insert_or_assign(*stock.goodSpecificsInfoId, *stock.availableStockCount);
    // try_emplace leaves reported counts alone and adds 0 only where an id is absent, so
    // stockQuantity() can tell no stock from stock not loaded.
    for (const auto& [key, sku] : skuMap_)
        if (sku.skuId) next.try_emplace(*sku.skuId, core_module::QuantityElement::from(0));
    stockMap_ = std::move(next);
}

// For serial goods the sum covers the whole map, including ids no SKU has, so the entries given to
// loadStock() should belong to these goods.
std::optional<core_module::QuantityElement> GoodsSpecAggregate::stockQuantity() const {
    if (isSerial_) {
        core_module::QuantityElement sum = core_module::QuantityElement::from(0);
        for (const auto& [skuId, stock] : stockMap_) sum = sum + stock;
        return sum;
    }
    if (!selectedSku_ || !selectedSku_->skuId) return std::nullopt;
    const auto found = stockMap_.find(*selectedSku_->skuId);
    if (found == stockMap_.end()) return std::nullopt;
    return found->second;
}

bool GoodsSpecAggregate::isMadeToOrder() const {
    return selectedSku_ && selectedSku_->productionMethod == kGoodsSpecMadeToOrder;
}

std::vector<std::string> GoodsSpecAggregate::serialNumbers() const {
    std::vector<std::string> numbers;
    for (const auto& line : serialItems_)
        numbers.insert(numbers.end(), line.serials.begin(), line.serials.end());
    return numbers;
}

// Removing B from lines [A, B] and [B] leaves the single line [A]. A line that had no serials to
// begin with is dropped as well.
void GoodsSpecAggregate::deleteSerial(const std::string& serial) {
    std::vector<SkuItem> kept;
    for (const auto& line : serialItems_) {
        SkuItem next = line;
        if (std::find(line.serials.begin(), line.serials.end(), serial) != line.serials.end()) {
            std::vector<std::string> serials;
            for (const auto& each : line.serials)
                if (each != serial) serials.push_back(each);
            next = line.copyWith({.serials = std::move(serials)});
        }
        if (!next.serials.empty()) kept.push_back(std::move(next));
    }
    serialItems_ = std::move(kept);
}

// A selected SKU is required for serial goods too, although their result is the stored serial
// lines and quantity_ is ignored.
core_module::Either<DomainException, std::vector<SkuItem>> GoodsSpecAggregate::confirm() const {
    using Result = core_module::Either<DomainException, std::vector<SkuItem>>;
    if (!selectedSku_) return Result(core_module::Left{DomainException{CartItemNotFound{}}});
    if (isSerial_) {
        if (serialItems_.empty()) return Result(core_module::Left{DomainException{QuantityException{}}});
        return Result(core_module::Right{serialItems_});
    }
    if (quantity_ <= 0) return Result(core_module::Left{DomainException{QuantityException{}}});
    // The line is built from the goods and the SKU first and then gets the chosen quantity; a
    // failure to build it is passed on as the domain exception.
    auto line = GoodsItemEither::fromSkuData(goods_, *selectedSku_);
    if (line.isLeft()) return Result(core_module::Left{DomainException{line.left()}});
    return Result(core_module::Right{std::vector<SkuItem>{line.right().copyWith({.quantity = quantity_})}});
}

}  // namespace data_module
