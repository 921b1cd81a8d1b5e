#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"

namespace data_module {

struct PosInfoVo;
struct PromotionBundledItem;
struct SkuItem;
struct SkuVoItem;

// Freezes the tax selection a line was sold under, with the computed amount of each of its
// components, into the six tax fields of an order line ("taxContractVersion", "taxSelectionType",
// "taxSelectionId", "taxSelectionName", "taxAggregateRate", "taxComponents"). Refuses with
// taxContractSyncRequired when the cached data is incomplete or does not fit the computed amounts;
// then the order line is left as it was. The refund side joins this class.
class TaxLineSnapshotMapper {
public:
    // A cart line without any tax field leaves the order line without tax fields.
    static PricingResult<PricingDone> applyToSkuLine(const SkuVoItem& computed, const SkuItem& line,
                                                     PosInfoVo& orderLine);
    // `target` is `source` itself when the order is built, a fresh item in the checkout's pre-check.
    static PricingResult<PricingDone> applyToPromotionChild(const SkuVoItem& computedChild,
                                                            const PromotionBundledItem& source,
                                                            PromotionBundledItem& target);
};

}  // namespace data_module
