// The tax side of RefundFinanceUtils: a refunded sale line, and each of its promotion children,
// takes the tax snapshot frozen at sale time scaled to the refunded quantity.

#include "data_module/src/domain/policy/refund_finance_utils.h"

#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/domain/policy/sale_tax_snapshot.h"
#include "data_module/src/domain/policy/tax_snapshot_refund_allocator.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/helper/pricing_arithmetic.h"

#include <algorithm>

namespace data_module {

namespace {

using core_module::CalculatorCore;

constexpr const char* kRefundLineSnapshot = "Refund requires the complete original sale tax snapshot.";
constexpr const char* kRefundChildrenMismatch =
    "Promotion refund lines do not match the original child snapshots.";
constexpr const char* kRefundChildSnapshot =
    "Promotion refund requires the complete original child snapshot.";

// Overwrites the tax side of a refund item from one allocated snapshot, so that rate, components
// and amounts all agree with the snapshot stored beside them.
void writeRefundSnapshot(SkuVoItem& value, TaxSnapshot snapshot) {
    value.rate = snapshot.aggregateRate;
    value.taxComponents.clear();
    // Only the TaxComponentAmount part of each item is copied here; the full items stay in the
    // snapshot. Clearing the list first keeps components of an earlier calculation from mixing in.
    for (const auto& item : snapshot.items)
        value.taxComponents.push_back(static_cast<const TaxComponentAmount&>(item));
    value.taxableAmount = snapshot.taxableAmount;
    value.taxAmount = snapshot.taxAmount;
    // The total is added up again from taxable amount and tax at the snapshot's currency
    // precision, while the tax-included price is taken from its gross amount.
    value.totalAmount = pricing::addAt(snapshot.taxableAmount.text(), snapshot.taxAmount.text(),
                                       static_cast<int>(snapshot.currencyPrecision));
    value.priceTaxIncluded = snapshot.grossAmount;
    // Must stay last: the move empties the snapshot that the lines above read from.
    value.taxSnapshot = std::move(snapshot);
}

// Sale children and refund items are paired by index, so value.sub must be in the order of the
// promotion's child list. If a line holds several promotions, the first present one wins: bundle,
// then add-on, then gift.
void applyToRefundChildren(SkuVoItem& value, const OrderDetailInfoList& line) {
    const std::optional<PromotionItem>* promotion = line.promotionBundledSale    ? &line.promotionBundledSale
                                                    : line.promotionAddPurchase  ? &line.promotionAddPurchase
                                                    : line.promotionGiftPurchase ? &line.promotionGiftPurchase
                                                                                 : nullptr;
    if (!promotion) return;
    static const std::vector<PromotionBundledItem> kNoChildren;
    const auto& children = (*promotion)->bundledItems ? *(*promotion)->bundledItems : kNoChildren;
    // Differing counts are refused only if some child has a tax field, since pairing by index
    // could then give a child another one's tax. Otherwise the loop below covers the shorter
    // length.
    if (children.size() != value.sub.size() &&
        std::any_of(children.begin(), children.end(), hasTaxContractField))
        throw PricingFailure::taxContractSyncRequired(kRefundChildrenMismatch);
    // Comparing addresses tells whether the bundle was the promotion chosen above.
    const bool perBundle = promotion == &line.promotionBundledSale;
    // bundle items go back per refunded bundle; add-on and gift items always whole
    const std::string soldBundles = perBundle ? line.nums.toJson() : std::string("1");
    const std::string refundBundles = perBundle ? line.returnNums.toJson() : std::string("1");
    for (std::size_t i = 0; i < std::min(children.size(), value.sub.size()); ++i) {
        const PromotionBundledItem& child = children[i];
        if (!carriesSaleTaxContract(child)) continue;
        // Children handled before a failing one have already been written when this throws.
        if (!holdsMatchingSaleSnapshot(child))
            throw PricingFailure::taxContractSyncRequired(kRefundChildSnapshot);
        const std::string qty = std::to_string(child.qty);
        // Turns bundles into units of the child: qty 2 with 5 bundles sold and 2 refunded
        // allocates 4 out of 10. For add-ons and gifts both factors are "1", so sold and refund
        // are equal and the whole snapshot is allocated.
        const std::string sold =
            core_module::roundDecimalText(CalculatorCore(qty).multiply(soldBundles).exactText());
        const std::string refund =
            core_module::roundDecimalText(CalculatorCore(qty).multiply(refundBundles).exactText());
        writeRefundSnapshot(value.sub[i],
                            orThrow(TaxSnapshotRefundAllocator::allocate(*child.taxSnapshot, sold, refund)));
    }
}

}  // namespace

PricingResult<PricingDone> RefundFinanceUtils::applyRefundTaxToLine(SkuVoItem& value,
                                                                    const OrderDetailInfoList& line) {
    return catchPricingFailure([&] {
        if (!carriesSaleTaxContract(line)) return PricingDone{};
        if (!holdsMatchingSaleSnapshot(line))
            throw PricingFailure::taxContractSyncRequired(kRefundLineSnapshot);
        // The allocation is finished, or has thrown, before anything is written, so a failure
        // leaves the item's tax fields as they were.
        writeRefundSnapshot(value, orThrow(TaxSnapshotRefundAllocator::allocate(
                                       *line.taxSnapshot, line.nums.toJson(), line.returnNums.toJson())));
        return PricingDone{};
    });
}

// Fills only entries that already exist in value.sub, so the refund item's children must be built
// before this call. The line's own tax is not touched.
PricingResult<PricingDone> RefundFinanceUtils::applyRefundTaxToChildren(SkuVoItem& value,
                                                                        const OrderDetailInfoList& line) {
    return catchPricingFailure([&] {
        applyToRefundChildren(value, line);
        return PricingDone{};
    });
}

}  // namespace data_module
