#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace data_module {

// Derives the tax snapshot of a refunded quantity from the snapshot frozen at sale time, never
// from today's tax settings. A full refund gives back what the sale took, at the sale's precision;
// a partial one scales gross, discount and each component tax and derives the taxable amount, so
// that gross - discount = taxable + tax holds on every refund snapshot.
class TaxSnapshotRefundAllocator {
public:
    // What earlier refunds took from the snapshot's amounts.
    struct SnapshotTotals {
        std::string grossAmount = "0";
        std::string discountAmount = "0";
        std::string taxableAmount = "0";
    };
    // What earlier refunds took of one component's tax.
    struct RefundTotals {
        std::string taxAmount = "0";
    };
    // Earlier refunds of the same line. No caller passes any yet: successive partial refunds are
    // each scaled against the sold quantity alone.
    struct RefundedBefore {
        std::string quantity = "0";
        SnapshotTotals totals;
        std::map<int64_t, RefundTotals> components;  // by taxItemId
    };

    // Fails with invalidArgument or rangeError (quantities, checked first) or
    // taxContractSyncRequired (the sale snapshot is not complete).
    static PricingResult<TaxSnapshot> allocate(const TaxSnapshot& original, std::string_view originalQuantity,
                                               std::string_view refundQuantity);
    static PricingResult<TaxSnapshot> allocate(const TaxSnapshot& original, std::string_view originalQuantity,
                                               std::string_view refundQuantity,
                                               const RefundedBefore& refundedBefore);
    static PricingResult<PricingDone> validateRefund(const TaxSnapshot& original,
                                                     std::string_view originalQuantity,
                                                     std::string_view refundQuantity,
                                                     std::string_view previousQuantity = "0");

    // amount × ratio rounded to 9 places, then to `precision`.
    static std::string proportionalAmount(std::string_view amount, std::string_view ratio, int precision);
    // amount - refunded at `precision` places.
    static std::string remainingAmount(std::string_view amount, std::string_view refunded, int precision);
};

}  // namespace data_module
