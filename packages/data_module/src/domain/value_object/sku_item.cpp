#include "data_module/src/domain/value_object/sku_item.h"

#include "core_base/src/base/app_log.h"
#include "data_module/src/helper/pricing_arithmetic.h"

namespace data_module {

namespace {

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
    using namespace pricing;
    const Decimal count = quantityOf(quantity);
    // the changed price, else the promotion's (read in place, not copied)
    const auto priceOr = [this](const std::string& price) {
        return amountOf(changedPrice ? std::string_view(*changedPrice) : std::string_view(price));
    };
    if (const auto* drop = promotionAs<PromotionPriceDrop>(*this, PromotionKind::priceDrop))
        return at(priceOr(drop->activePrice) * count, 9);
    if (const auto* addOn = promotionAs<PromotionAddOn>(*this, PromotionKind::addOn))
        return at(priceOr(addOn->retailPrice) * count + amountOf(addOn->addPrice), 9);
    if (const auto* bundle = promotionAs<PromotionBundle>(*this, PromotionKind::bundle))
        return at(priceOr(bundle->bundledPrice) * count, 9);
    return at(priceOr(originPrice) * count, 9);
}

std::optional<std::string> SkuItem::priceDropUnitDiscount() const {
    const auto* drop = promotionAs<PromotionPriceDrop>(*this, PromotionKind::priceDrop);
    if (!drop) return std::nullopt;
    const std::string price = effectivePrice();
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
    return *type != TaxSelectionType::taxGroup || saleTaxGroupId == taxSelection->selectionId();
}

}  // namespace data_module
