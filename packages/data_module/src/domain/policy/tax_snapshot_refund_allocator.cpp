/*
 * Works out what one refund gives back from a sale's frozen snapshot, with quantities and amounts
 * handled as decimal text. After the checks, one choice is made for the whole refund: take what
 * remains of each amount, or scale each by the refund ratio. It is applied to gross, discount and
 * each component tax, and the total tax and taxable amount are then derived from those rounded
 * parts. validateRefund runs the same checks without building a snapshot. Nothing is stored here,
 * so what earlier refunds took has to come in with the call.
 */
#include "data_module/src/domain/policy/tax_snapshot_refund_allocator.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/pricing_arithmetic.h"

namespace data_module {

namespace {

using core_module::CalculatorCore;

constexpr const char* kRefundAllocatorQuantities =
    "Refund quantities must satisfy original > 0, refund > 0 and previous >= 0.";
constexpr const char* kRefundAllocatorExceeds = "Refund quantity exceeds the original sale quantity.";
constexpr const char* kRefundAllocatorIncomplete = "Refund requires a complete original tax snapshot.";

int compareToZero(const core_module::Decimal& value) {
    return core_module::compare(value, core_module::Decimal{});
}

void checkRefund(const TaxSnapshot& original, std::string_view originalQuantity,
                 std::string_view refundQuantity, std::string_view previousQuantity) {
    const auto sold = core_module::parseDecimalOrZero(originalQuantity);
    const auto refund = core_module::parseDecimalOrZero(refundQuantity);
    const auto previous = core_module::parseDecimalOrZero(previousQuantity);
    // A quantity that reads as zero is refused for the sale and the refund, but accepted for the
    // earlier quantity, where it means nothing was refunded yet. The division by originalQuantity
    // in allocated relies on this check.
    if (compareToZero(sold) <= 0 || compareToZero(refund) <= 0 || compareToZero(previous) < 0)
        throw PricingFailure::invalidArgument(kRefundAllocatorQuantities);
    const auto refundedInAll =
        core_module::parseDecimalOrZero(CalculatorCore(previousQuantity, 9).add(refundQuantity).exactText());
    // Reaching the sold quantity exactly is allowed: with 3 sold and 1 refunded before, a refund
    // of 2 passes and one of 2.5 fails.
    if (core_module::compare(refundedInAll, sold) > 0)
        throw PricingFailure::rangeError(kRefundAllocatorExceeds);
    if (!original.isComplete()) throw PricingFailure::taxContractSyncRequired(kRefundAllocatorIncomplete);
}

TaxSnapshot allocated(const TaxSnapshot& original, std::string_view originalQuantity,
                      std::string_view refundQuantity,
                      const TaxSnapshotRefundAllocator::RefundedBefore& before) {
    using Allocator = TaxSnapshotRefundAllocator;
    checkRefund(original, originalQuantity, refundQuantity, before.quantity);
    const int p = static_cast<int>(original.currencyPrecision);
    // Full means that this refund and the earlier ones together use up the sale, so the last 1 of
    // 3 is full when 2 went before. Both sides are built at 9 places to be comparable.
    const bool full = CalculatorCore(before.quantity, 9).add(refundQuantity).raw() ==
                      CalculatorCore(originalQuantity, 9).raw();
    // Measured against the quantity sold, not against what is left: 1 of 3 gives 0.333333333 for
    // each such refund.
    const std::string ratio = pricing::divideAt(refundQuantity, originalQuantity, 9);
    // Taking the remainder lets the closing refund absorb earlier rounding. A tax of 10.00 over 3
    // units gives 3.33 twice, and the last unit then gets 3.34, where scaling would give 3.33
    // again and leave 0.01 behind.
    const auto share = [&](const std::string& amount, const std::string& refunded) {
        return full ? Allocator::remainingAmount(amount, refunded, p)
                    : Allocator::proportionalAmount(amount, ratio, p);
    };

    TaxSnapshot refund;
    refund.selectionType = original.selectionType;
    refund.selectionId = original.selectionId;
    refund.selectionName = original.selectionName;
    refund.aggregateRate = original.aggregateRate;
    refund.currencyPrecision = p;
    refund.grossAmount = share(original.grossAmount, before.totals.grossAmount);
    refund.discountAmount = share(original.discountAmount, before.totals.discountAmount);
    std::string taxSum = "0";
    for (const auto& item : original.items) {
        // A component with no earlier refund gets the default totals of "0", so the full case
        // returns its whole tax.
        const auto earlier = before.components.find(item.taxItemId);
        const Allocator::RefundTotals refunded =
            earlier == before.components.end() ? Allocator::RefundTotals{} : earlier->second;
        TaxSnapshotItem part;
        part.taxItemId = item.taxItemId;
        part.taxName = item.taxName;
        part.rate = item.rate;
        part.sortNo = item.sortNo;
        part.externalTaxCode = item.externalTaxCode;
        part.taxAmount = share(item.taxAmount, refunded.taxAmount);
        // Adds the shares as already rounded, so the total matches the items. Two taxes of 1.00
        // refunded at a third give 0.33 + 0.33 = 0.66, while scaling their sum of 2.00 would give
        // 0.67.
        taxSum = pricing::addAt(taxSum, part.taxAmount.text(), p);
        refund.items.push_back(std::move(part));
    }
    // For example, a third of gross 116.00 with tax 16.00 and no discount gives 38.67 and 5.33,
    // hence a taxable amount of 33.34; scaling 100.00 would give 33.33 and miss the gross by 0.01.
    refund.taxAmount = taxSum;
    // the sale's taxable amount is not scaled: deriving it keeps the snapshot balanced
    refund.taxableAmount = CalculatorCore(refund.grossAmount.text(), p)
                               .subtract(refund.discountAmount.text())
                               .subtract(taxSum)
                               .raw();
    // Needs a second pass, because the taxable amount is known only after every component's tax
    // has been summed.
    for (auto& item : refund.items) item.taxableAmount = refund.taxableAmount;
    return refund;
}

}  // namespace

PricingResult<TaxSnapshot> TaxSnapshotRefundAllocator::allocate(const TaxSnapshot& original,
                                                                std::string_view originalQuantity,
                                                                std::string_view refundQuantity,
                                                                const RefundedBefore& refundedBefore) {
    return catchPricingFailure(
        [&] { return allocated(original, originalQuantity, refundQuantity, refundedBefore); });
}

PricingResult<TaxSnapshot> TaxSnapshotRefundAllocator::allocate(const TaxSnapshot& original,
                                                                std::string_view originalQuantity,
                                                                std::string_view refundQuantity) {
    // With nothing refunded before, only a refund of the entire sold quantity counts as full.
    return allocate(original, originalQuantity, refundQuantity, RefundedBefore{});
}

PricingResult<PricingDone> TaxSnapshotRefundAllocator::validateRefund(const TaxSnapshot& original,
                                                                      std::string_view originalQuantity,
                                                                      std::string_view refundQuantity,
                                                                      std::string_view previousQuantity) {
    return catchPricingFailure([&] {
        checkRefund(original, originalQuantity, refundQuantity, previousQuantity);
        return PricingDone{};
    });
}

std::string TaxSnapshotRefundAllocator::proportionalAmount(std::string_view amount, std::string_view ratio,
                                                           int precision) {
    const std::string scaled = pricing::multiplyAt(amount, ratio, 9);
    if (scaled == "0") return scaled;
    return core_module::roundDecimalText(scaled, precision);
}

std::string TaxSnapshotRefundAllocator::remainingAmount(std::string_view amount, std::string_view refunded,
                                                        int precision) {
    return pricing::subtractAt(amount, refunded, precision);
}

}  // namespace data_module
