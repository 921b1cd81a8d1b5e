/*
 * Works out what a cart line costs from its origin price, changed price and promotion, and judges
 * whether its tax contract is complete. A changed price wins wherever a unit price is chosen. The
 * amounts build on one another: lineAmount() formats lineAmountValue(), which turns
 * linePriceText() into a number and passes it to lineAmountAt(). None of these methods alters the
 * line.
 */
#include "data_module/src/domain/value_object/sku_item.h"

#include "core_base/src/base/app_log.h"
#include "data_module/src/helper/pricing_arithmetic.h"

namespace data_module {

namespace {

// Kind must be the struct that reports the given kind, as the cast is not checked. The pointer
// belongs to the line's promotion and is valid only while that object lives.
template <class Kind>
const Kind* promotionAs(const SkuItem& line, PromotionKind kind) {
    if (!line.promotion || line.promotion->kind() != kind) return nullptr;
    return static_cast<const Kind*>(line.promotion.get());
}

}  // namespace

std::string SkuItem::effectivePrice() const {
    if (changedPrice) return *changedPrice;
    if (const auto* bundle = promotionAs<PromotionBundle>(*this, PromotionKind::bundle))
        return bundle->bundledPrice;
    if (const auto* drop = promotionAs<PromotionPriceDrop>(*this, PromotionKind::priceDrop))
        return drop->activePrice;
    return originPrice;
}

// Differs from effectivePrice() only while changedPrice is empty. copyWith() stores a price drop's
// active price as the changed price, and from then on both give that.
std::string SkuItem::basePrice() const {
    if (changedPrice) return *changedPrice;
    if (const auto* bundle = promotionAs<PromotionBundle>(*this, PromotionKind::bundle))
        return bundle->bundledPrice;
    return originPrice;
}

std::string SkuItem::lineAmount() const {
    return pricing::textOf(lineAmountValue());
}

core_module::Decimal SkuItem::lineAmountValue() const {
    return lineAmountAt(pricing::amountOf(linePriceText()));
}

// The view points into the line or its promotion, so it must not be kept past a change to either.
std::string_view SkuItem::linePriceText() const {
    if (changedPrice) return *changedPrice;
    if (!promotion) return originPrice;
    switch (promotion->kind()) {
        case PromotionKind::priceDrop:
            return static_cast<const PromotionPriceDrop&>(*promotion).activePrice;
        // The retail price held by the promotion, not the line's originPrice; copyWith() makes the
        // two equal when it sets the promotion, but a later override of originPrice can part them.
        case PromotionKind::addOn:
            return promotion->retailPrice;
        case PromotionKind::bundle:
            return static_cast<const PromotionBundle&>(*promotion).bundledPrice;
        default:
            return originPrice;
    }
}

core_module::Decimal SkuItem::lineAmountAt(const core_module::Decimal& linePrice) const {
    using namespace pricing;
    // Only the unit price is multiplied: price 10, quantity 3 and add price 2 give 32, not 36.
    const Decimal amount = timesQuantity(linePrice, quantity);
    // an add-on set is counted once
    if (const auto* addOn = promotionAs<PromotionAddOn>(*this, PromotionKind::addOn))
        return at(amount + amountOf(addOn->addPrice), 9);
    return at(amount, 9);
}

std::optional<std::string> SkuItem::priceDropUnitDiscount() const {
    const auto* drop = promotionAs<PromotionPriceDrop>(*this, PromotionKind::priceDrop);
    if (!drop) return std::nullopt;
    // Follows a changed price as well: origin 10 with active price 8 gives 2, but after a change
    // to 12 it gives -2.
    const std::string price = effectivePrice();
    // The message is put together only when debug output is kept, which spares the string building
    // otherwise.
    if (core_module::app_log::debugKept())
        core_module::app_log::debug(
            QString::fromStdString("promotion:" + originPrice + " " + drop->activePrice + " " + price));
    return pricing::subtractAt(originPrice, price, 9);
}

bool SkuItem::hasTaxContractField() const {
    return taxContractVersion || saleTaxSelectionType || saleTaxGroupId || taxSelection;
}

bool SkuItem::hasCompleteTaxSelection() const {
    if (!hasTaxContractField()) return true;
    if (taxContractVersion != 1 || !saleTaxSelectionType) return false;
    const auto type = taxSelectionTypeFromText(*saleTaxSelectionType);
    if (!type || !taxSelection || taxSelection->selectionType() != type || !taxSelection->isComplete())
        return false;
    // Only a tax group has its id compared; for other types saleTaxGroupId is not looked at.
    return *type != TaxSelectionType::taxGroup || saleTaxGroupId == taxSelection->selectionId();
}

}  // namespace data_module
