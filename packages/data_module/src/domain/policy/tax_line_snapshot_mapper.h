#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"

namespace data_module {

struct OrderDetailInfoList;
struct PosInfoVo;
struct PromotionBundledItem;
struct SkuItem;
struct SkuVoItem;

// Freezes the tax selection a line was sold under, with the computed amount of each of its
// components, into the six tax fields of an order line ("taxContractVersion", "taxSelectionType",
// "taxSelectionId", "taxSelectionName", "taxAggregateRate", "taxComponents"). Refuses with
// taxContractSyncRequired when the cached data is incomplete or does not fit the computed amounts;
// then the order line is left as it was. The refund side copies the snapshot allocated for the
// refund instead (tax_line_snapshot_mapper_refund.cpp).
class TaxLineSnapshotMapper {
public:
    // A cart line without any tax field leaves the order line without tax fields.
    static PricingResult<PricingDone> applyToSkuLine(const SkuVoItem& computed, const SkuItem& line,
                                                     PosInfoVo& orderLine);
    // `target` is `source` itself when the order is built, a fresh item in the checkout's pre-check.
    static PricingResult<PricingDone> applyToPromotionChild(const SkuVoItem& computedChild,
                                                            const PromotionBundledItem& source,
                                                            PromotionBundledItem& target);

    // A refund order line from the snapshot allocated onto `refunded`; the sale line must carry the
    // same complete selection. A line sold without a tax contract gets no tax fields.
    static PricingResult<PricingDone> applyRefundToLine(const SkuVoItem& refunded,
                                                        const OrderDetailInfoList& saleLine,
                                                        PosInfoVo& orderLine);
    static PricingResult<PricingDone> applyRefundToPromotionChild(const SkuVoItem& refundedChild,
                                                                  const PromotionBundledItem& saleChild,
                                                                  PromotionBundledItem& orderChild);
};

}  // namespace data_module
