#include "data_module/src/domain/value_object/sku_item.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"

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
    const std::string count = quantity.toJson();
    if (const auto* drop = promotionAs<PromotionPriceDrop>(*this, PromotionKind::priceDrop))
        return core_module::CalculatorCore(changedPrice.value_or(drop->activePrice), 9).multiply(count).raw();
    if (const auto* addOn = promotionAs<PromotionAddOn>(*this, PromotionKind::addOn))
        return core_module::CalculatorCore(changedPrice.value_or(addOn->retailPrice), 9)
            .multiply(count)
            .add(addOn->addPrice)
            .raw();
    if (const auto* bundle = promotionAs<PromotionBundle>(*this, PromotionKind::bundle))
        return core_module::CalculatorCore(changedPrice.value_or(bundle->bundledPrice), 9)
            .multiply(count)
            .raw();
    return core_module::CalculatorCore(changedPrice.value_or(originPrice), 9).multiply(count).raw();
}

std::optional<std::string> SkuItem::priceDropUnitDiscount() const {
    const auto* drop = promotionAs<PromotionPriceDrop>(*this, PromotionKind::priceDrop);
    if (!drop) return std::nullopt;
    const std::string price = effectivePrice();
    core_module::app_log::debug(
        QString::fromStdString("promotion:" + originPrice + " " + drop->activePrice + " " + price));
    return core_module::CalculatorCore(originPrice, 9).subtract(price).raw();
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
