// The refund side of TaxLineSnapshotMapper: a refund order line carries the selection of the
// snapshot allocated for the refund, which must be the one the sale line was sold under.

#include "data_module/src/domain/policy/tax_line_snapshot_mapper.h"

#include "data_module/src/domain/policy/sale_tax_snapshot.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/vo/pos_info_vo.h"

namespace data_module {

namespace {

constexpr const char* kRefundMapperLine =
    "Refund requires a complete allocated snapshot from the original sale line.";
constexpr const char* kRefundMapperChild =
    "Promotion refund requires the complete original child-line tax snapshot.";

// The refund's snapshot was allocated from the one the sale line was sold under.
template <class Sale>
bool refundSnapshotFitsSale(const SkuVoItem& refunded, const Sale& sale) {
    // Has to run first: it ensures that both snapshots exist before they are dereferenced, and
    // that the sale's selection type is set.
    if (!holdsMatchingSaleSnapshot(sale) || !refunded.taxSnapshot) return false;
    const TaxSnapshot& sold = *sale.taxSnapshot;
    const TaxSnapshot& refund = *refunded.taxSnapshot;
    // Type and id decide; a refund snapshot under selection 8 does not fit a sale under selection
    // 7. Amounts are not compared, since a partial refund has smaller ones. Equality with the
    // sale's type also ensures that the refund's type is set, which writeRefundSelection
    // dereferences.
    return refund.isComplete() && refund.selectionType == sold.selectionType &&
           refund.selectionId == sold.selectionId;
}

template <class Line>
void writeRefundSelection(const TaxSnapshot& refund, Line& target) {
    // The version is always written as 1 and not read from the sale line.
    target.taxContractVersion = 1;
    target.taxSelectionType = std::string(wireValue(*refund.selectionType));
    target.taxSelectionId = refund.selectionId;
    target.taxSelectionName = refund.selectionName;
    target.taxAggregateRate = refund.aggregateRate;
    std::vector<TaxComponentAmount> components;
    // Copies only the TaxComponentAmount part of each item, with the amounts allocated for the
    // refund. The finished list then replaces the target's, so older components do not remain.
    for (const auto& item : refund.items) components.push_back(static_cast<const TaxComponentAmount&>(item));
    target.taxComponents = std::move(components);
}

}  // namespace

// A taxed sale line needs its allocated snapshot on the refunded item beforehand, as
// RefundFinanceUtils::applyRefundTaxToLine stores it; without one the call is refused. The order
// line is written only after the check, so a refusal leaves it unchanged.
PricingResult<PricingDone> TaxLineSnapshotMapper::applyRefundToLine(const SkuVoItem& refunded,
                                                                    const OrderDetailInfoList& saleLine,
                                                                    PosInfoVo& orderLine) {
    return catchPricingFailure([&] {
        if (!carriesSaleTaxContract(saleLine)) return PricingDone{};
        if (!refundSnapshotFitsSale(refunded, saleLine))
            throw PricingFailure::taxContractSyncRequired(kRefundMapperLine);
        writeRefundSelection(*refunded.taxSnapshot, orderLine);
        return PricingDone{};
    });
}

// Follows the same steps for a single child, whose snapshot comes from applyRefundTaxToChildren.
// The caller pairs the refunded child with its sale child; a sale child without tax data succeeds
// and leaves orderChild as it is.
PricingResult<PricingDone> TaxLineSnapshotMapper::applyRefundToPromotionChild(
    const SkuVoItem& refundedChild, const PromotionBundledItem& saleChild, PromotionBundledItem& orderChild) {
    return catchPricingFailure([&] {
        if (!carriesSaleTaxContract(saleChild)) return PricingDone{};
        if (!refundSnapshotFitsSale(refundedChild, saleChild))
            throw PricingFailure::taxContractSyncRequired(kRefundMapperChild);
        writeRefundSelection(*refundedChild.taxSnapshot, orderChild);
        return PricingDone{};
    });
}

}  // namespace data_module
