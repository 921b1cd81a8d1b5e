/*
 * Answers questions about a promotion by switching on kind() and casting to the struct that
 * reports that kind. The casts are unchecked and hold only while each struct returns its own kind.
 * A kind without a case here would get an empty label, the retail price as its final price and a
 * null copy. The two functions at the end judge the tax contract fields of a single bundled item.
 */
#include "data_module/src/domain/value_object/promotion_action.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/calculator_core.h"

namespace data_module {
namespace {

// P must be the struct that belongs to promotion.kind(). Copying as P keeps the fields the kind
// adds, which a copy through the base would lose.
template <class P>
std::shared_ptr<PromotionAction> promotionActionCopyOf(const PromotionAction& promotion) {
    return std::make_shared<P>(static_cast<const P&>(promotion));
}

}  // namespace

QString PromotionAction::typeLabel() const {
    const auto s = core_module::S::current();
    switch (kind()) {
        case PromotionKind::presale:
            return s.pre_sale();
        case PromotionKind::priceDrop:
            return s.price_drop();
        case PromotionKind::gift:
            return s.gift();
        case PromotionKind::addOn:
            return s.add_on_purchases();
        case PromotionKind::bundle:
            return s.bundle_sales();
    }
    return {};
}

std::string PromotionAction::finalPrice() const {
    switch (kind()) {
        case PromotionKind::priceDrop:
            return static_cast<const PromotionPriceDrop&>(*this).activePrice;
        case PromotionKind::bundle:
            return static_cast<const PromotionBundle&>(*this).bundledPrice;
        case PromotionKind::addOn: {
            // The price of one main unit with its set: retail 10 and add price 2.5 make 12.5
            // before rounding. It must not be multiplied by a quantity, as the add price counts
            // once per line; SkuItem::lineAmountAt() does that sum.
            const auto sum = core_module::CalculatorCore(retailPrice)
                                 .add(static_cast<const PromotionAddOn&>(*this).addPrice)
                                 .raw();
            return core_module::roundDecimalText(sum);
        }
        case PromotionKind::gift:
        case PromotionKind::presale:
            break;
    }
    return retailPrice;
}

std::shared_ptr<PromotionAction> PromotionAction::copyWithBundledItems(
    std::optional<std::vector<PromotionBundledItem>> items) const {
    std::shared_ptr<PromotionAction> copy;
    switch (kind()) {
        case PromotionKind::priceDrop:
            copy = promotionActionCopyOf<PromotionPriceDrop>(*this);
            break;
        case PromotionKind::gift:
            copy = promotionActionCopyOf<PromotionGift>(*this);
            break;
        case PromotionKind::addOn:
            copy = promotionActionCopyOf<PromotionAddOn>(*this);
            break;
        case PromotionKind::bundle:
            copy = promotionActionCopyOf<PromotionBundle>(*this);
            break;
        case PromotionKind::presale:
            copy = promotionActionCopyOf<PromotionPresale>(*this);
            break;
    }
    // An empty list that is given replaces the items with none; only nullopt keeps those of this
    // promotion.
    if (copy && items) copy->bundledItems = std::move(*items);
    return copy;
}

bool hasCompleteTaxSelection(const PromotionBundledItem& item) {
    // These tests come first because the selection is dereferenced below. An item without any
    // contract fails here, whereas SkuItem::hasCompleteTaxSelection() accepts a line without one.
    if (item.taxContractVersion != 1 || !item.taxSelection || !item.taxSelection->isComplete()) return false;
    const TaxSelection& selection = *item.taxSelection;
    // The item repeats three values of its selection, and each must agree; a complete selection
    // beside a different id or rate is refused.
    return selection.selectionType() && item.taxSelectionType == wireValue(*selection.selectionType()) &&
           item.taxSelectionId == selection.selectionId() &&
           item.taxAggregateRate == selection.aggregateRate();
}

// One field is enough, so an item with only part of a contract counts as having one and then fails
// hasCompleteTaxSelection().
bool hasTaxContractField(const PromotionBundledItem& item) {
    return item.taxContractVersion || item.taxSelectionType || item.taxSelectionId || item.taxSelection ||
           item.taxSnapshot;
}

}  // namespace data_module
