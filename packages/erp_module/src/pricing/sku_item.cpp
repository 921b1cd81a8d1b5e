/*
 * These are the computations and value semantics of a goods line. The amount runs from price and
 * discount through discountedPrice to totalAmount, with decimals passed along as text. Changes are
 * made on a copy through copyWith, and equality decides whether two lines count as the same goods
 * on the same terms.
 */
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/text/document_name_text.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"

namespace erp_module {

namespace {

constexpr int kSkuItemPricePlaces = 9;

template <class T>
void replaceIfGiven(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

}  // namespace

// The separator keeps different pairs apart: SKU 1 with unit 23 gives "1_23", SKU 12 with unit 3
// gives "12_3".
std::string SkuItem::id() const {
    return std::to_string(skuId) + "_" + std::to_string(goodUnitId());
}

std::string SkuItem::shownName() const {
    // each part isolated where it holds direction marks: neither reverses the other nor what follows
    const std::string name = shownNameText(QString::fromStdString(goodsName)).toStdString();
    if (attributeValue.empty()) return name;
    return name + " " + shownNameText(QString::fromStdString(attributeValue)).toStdString();
}

// The discount rate is a percentage taken off: price 80 at rate 12.5 gives 0.125, then 10 off, so
// 70. A rate of 0 leaves the price as it is.
std::string SkuItem::discountedPrice() const {
    const std::string rate =
        core_module::CalculatorCore(price.discount.rate, kSkuItemPricePlaces).divide("100").raw();
    const std::string off =
        core_module::CalculatorCore(price.price, kSkuItemPricePlaces).multiply(rate).exactText();
    return core_module::CalculatorCore(price.price, kSkuItemPricePlaces).subtract(off).raw();
}

// The quantity multiplies the already rounded unit price, so 70 times 3 gives 210. modifyPrice
// plays no part here.
std::string SkuItem::totalAmount() const {
    return core_module::CalculatorCore(discountedPrice(), kSkuItemPricePlaces)
        .multiply(quantity.toJson())
        .raw();
}

data_module::PricingResult<std::optional<SaleTaxSelection>> SkuItem::effectiveTaxSelection() const {
    using Result = data_module::PricingResult<std::optional<SaleTaxSelection>>;
    // Without a snapshot the line's own selection is returned even when absent; having no
    // selection is a success, not a failure.
    if (!taxSnapshot) return Result(core_module::Right{saleTaxSelection});
    // Completeness is checked before toSelection, so a partial snapshot is reported rather than
    // replaced by the line's current selection.
    if (!taxSnapshot->isComplete())
        return Result(core_module::Left{
            data_module::PricingFailure::taxSelectionSyncRequired("Saved tax snapshot is incomplete")});
    return Result(core_module::Right{std::optional<SaleTaxSelection>(taxSnapshot->toSelection())});
}

// A value can be replaced but an optional one, such as taxType or expenses, cannot be cleared this
// way. Fields without a counterpart in the changes, among them savedLineId and taxSnapshot, carry
// over. A new saleTaxSelection therefore does not alter the effective selection of a line that has
// a snapshot.
SkuItem SkuItem::copyWith(const SkuItemChanges& c) const {
    SkuItem copy = *this;
    if (c.expenses) copy.expenses = c.expenses;
    // Unlike note, where an empty text is a real replacement, an empty modifyPrice is ignored.
    if (c.modifyPrice && !c.modifyPrice->empty()) copy.modifyPrice = *c.modifyPrice;
    replaceIfGiven(copy.note, c.note);
    replaceIfGiven(copy.price, c.price);
    replaceIfGiven(copy.priceLevelData, c.priceLevelData);
    replaceIfGiven(copy.quantity, c.quantity);
    if (c.saleTaxSelection) copy.saleTaxSelection = c.saleTaxSelection;
    replaceIfGiven(copy.sellerPrice, c.sellerPrice);
    replaceIfGiven(copy.skuId, c.skuId);
    replaceIfGiven(copy.stock, c.stock);
    replaceIfGiven(copy.taxRate, c.taxRate);
    if (c.taxType) copy.taxType = c.taxType;
    replaceIfGiven(copy.unitId, c.unitId);
    replaceIfGiven(copy.unitName, c.unitName);
    replaceIfGiven(copy.warehouse, c.warehouse);
    replaceIfGiven(copy.warehouseId, c.warehouseId);
    return copy;
}

bool SkuItem::operator==(const SkuItem& o) const {
    // Rates match by value, so "13" equals "13.00", and an empty or unreadable rate equals "0".
    const bool sameRate = core_module::compare(core_module::parseDecimalOrZero(taxRate),
                                               core_module::parseDecimalOrZero(o.taxRate)) == 0;
    // selections compare by type and id only, as everywhere
    return savedLineId == o.savedLineId && goodsId == o.goodsId && goodsName == o.goodsName &&
           warehouse == o.warehouse && warehouseId == o.warehouseId && sameRate && price == o.price &&
           note == o.note && skuId == o.skuId && unitId == o.unitId && unitName == o.unitName &&
           modifyPrice == o.modifyPrice && taxType == o.taxType && saleTaxSelection == o.saleTaxSelection &&
           taxSnapshot == o.taxSnapshot && expenses == o.expenses && cost == o.cost && isBatch == o.isBatch &&
           serialManaged == o.serialManaged && validityStatus == o.validityStatus &&
           expirationDate == o.expirationDate;
}

}  // namespace erp_module
