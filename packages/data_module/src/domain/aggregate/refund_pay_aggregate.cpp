/*
 * Works out what a refund returns and compares it with the payments entered for it. The
 * constructor fixes the refund amount and the returned points once, from the parameter;
 * setPayments() may then enter the sale's own payments, and later edits go through upsertPayment()
 * and removePayment(), which refresh the paid sum and the result. initPoints() stands apart and
 * uses the amount and the full-refund flag the constructor left. Amounts are decimal texts, mostly
 * carried at 9 places and rounded to currency for the comparison.
 */
#include "data_module/src/domain/aggregate/refund_pay_aggregate.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/domain/aggregate/payment_lines.h"
#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/group_by.h"
#include "data_module/src/helper/pricing_arithmetic.h"

#include <algorithm>

namespace data_module {

namespace {

using core_module::CalculatorCore;
using namespace pricing;

constexpr int64_t kRefundPayPresaleAct = 5;
constexpr int64_t kRefundPayCreditOrder = 3;
// Compared with orderStatus, whereas the next constant has the same value but is compared with
// paymentStatus.
constexpr int64_t kRefundPayUnfinished = 1;
constexpr int64_t kRefundPayPartiallyPaid = 1;

// Both sides of the comparison in recalculate() pass through this rounding, so digits beyond it
// cannot make a payment differ from the amount due.
std::string refundPayCurrency(std::string_view value) {
    return core_module::roundDecimalText(value);
}

// Only an absent text becomes "0"; an empty one is passed on as it is.
std::string refundPayText(const std::optional<std::string>& text) {
    return text ? *text : std::string("0");
}

// Half away from zero to a whole number of points.
int64_t wholePoints(std::string_view value) {
    // Rounding has to come before stoll, which stops at the decimal point and would turn 12.7 into
    // 12.
    return std::stoll(core_module::roundDecimalText(value, 0));
}

// The static empty list lets the function return a reference when there are no lines. Otherwise
// the reference points into the parameter, which must outlive it.
const std::vector<OrderDetailInfoList>& refundPayLines(const RefundPaymentParameter& parameter) {
    static const std::vector<OrderDetailInfoList> kNoLines;
    return parameter.orderDetail.infoList ? *parameter.orderDetail.infoList : kNoLines;
}

const OrderDetailForm& refundPayForm(const RefundPaymentParameter& parameter) {
    static const OrderDetailForm kNoForm;
    return parameter.orderDetail.form ? *parameter.orderDetail.form : kNoForm;
}

// A present orderSettlementList wins even when it is empty; settlementList is read only when the
// other is absent.
const std::vector<OrderDetailSettlementList>& salePayments(const OrderDetailEntity& sale) {
    static const std::vector<OrderDetailSettlementList> kNone;
    if (sale.orderSettlementList) return *sale.orderSettlementList;
    return sale.settlementList ? *sale.settlementList : kNone;
}

// One entry per payment type, in order of first appearance, the amounts of later ones added.
std::vector<OrderDetailSettlementList> mergedByType(const std::vector<OrderDetailSettlementList>& entries) {
    // Amounts 10 (type 1), 5 (type 2) and 3 (type 1) become 13 and 5. The other fields, such as
    // the stage, stay those of the first entry of the type.
    std::vector<OrderDetailSettlementList> merged;
    for (const auto& entry : entries) {
        auto same = std::find_if(merged.begin(), merged.end(), [&entry](const auto& kept) {
            return kept.paymentType == entry.paymentType;
        });
        if (same == merged.end())
            merged.push_back(entry);
        else
            same->amount = addAt(refundPayText(same->amount), refundPayText(entry.amount), 9);
    }
    return merged;
}

bool isNotNegativePayment(const OrderDetailSettlementList& entry) {
    return compareAmounts(refundPayText(entry.amount), "0") >= 0;
}

// round9(finalPriceTaxIncluded − round9(couponAmount × nums))
std::string lineNetValue(const OrderDetailInfoList& line) {
    // A line of 3 units at 100 in total with a coupon of 2 per unit is worth 100 − 6 = 94.
    return subtractAt(refundPayText(line.finalPriceTaxIncluded),
                      multiplyAt(refundPayText(line.couponAmount), line.nums.toJson(), 9), 9);
}

}  // namespace

// The steps build on each other: the full-refund flag decides the returned points, their value
// lowers the amount due, and recalculate() needs the final refund amount.
RefundPayAggregate::RefundPayAggregate(RefundPaymentParameter parameter) : parameter_(std::move(parameter)) {
    const auto& lines = refundPayLines(parameter_);
    const auto& form = refundPayForm(parameter_);
    const bool isPresale = std::any_of(lines.begin(), lines.end(), [](const OrderDetailInfoList& line) {
        return line.promotionActType == kRefundPayPresaleAct;
    });
    // only the deposit was paid: that is what goes back
    const std::string due =
        (isPresale && form.paymentStatus == kRefundPayPartiallyPaid) || isPartiallyPaidUnfinishedOrder()
            ? refundPayText(form.paidDepositAmount)
            : lineRefundAmount();
    // One line returned in part makes the refund partial. An order without lines counts as a full
    // refund, since all_of is true for an empty range.
    isFullRefund_ = std::all_of(lines.begin(), lines.end(), [](const OrderDetailInfoList& line) {
        return line.returnNums.value == line.nums.value;
    });
    // The value of one point: 5 deducted for 500 points is 0.01. If 200 points go back they are
    // worth 2, and 30 due becomes a refund of 28.
    const std::string pointValue =
        form.pointDeductAmount && form.pointDeductPoints
            ? divideAt(*form.pointDeductAmount, std::to_string(*form.pointDeductPoints), 9)
            : std::string("0");
    returnPoints_ = returnedPoints();
    returnPointsAmount_ = multiplyAt(std::to_string(returnPoints_), pointValue, 9);
    refundAmount_ = subtractAt(due, returnPointsAmount_, 9);
    // Returned points can be worth more than the amount due; the refund then stops at 0.
    if (compareAmounts(refundAmount_, "0") < 0) refundAmount_ = "0";
    recalculate();
}

std::string RefundPayAggregate::lineRefundAmount() const {
    std::string amount = "0";
    for (const auto& line : refundPayLines(parameter_))
        amount = addAt(amount, RefundFinanceUtils::refundCouponShares(line, line.returnNums).second, 9);
    return amount;
}

// A partial refund splits the points by line value. With lines worth 60 and 40, 50 points used and
// 1 of 2 units of the first line returned, the share is 60 / 100 × 50 / 2 × 1 = 15.
int64_t RefundPayAggregate::returnedPoints() const {
    const auto& form = refundPayForm(parameter_);
    // A full refund hands back the exact number used, without any division or rounding.
    if (isFullRefund_) return form.pointDeductPoints.value_or(0);
    if (!form.pointDeductPoints || !form.pointDeductAmount) return 0;
    const auto& lines = refundPayLines(parameter_);
    // The total covers the lines that stay with the customer too; otherwise the returned lines
    // would claim all the points.
    std::string total = "0";
    for (const auto& line : lines) total = addAt(total, lineNetValue(line), 9);
    const std::string points = std::to_string(*form.pointDeductPoints);
    std::string shares = "0";
    for (const auto& line : lines) {
        if (line.returnNums.value <= 0) continue;
        const std::string count = line.nums.toJson();
        // an add-on line returned in part gives back the value of its own units only
        const std::string base = !line.promotionAddPurchase || line.returnNums.value == line.nums.value
                                     ? lineNetValue(line)
                                     : multiplyAt(subtractAt(refundPayText(line.finalPriceIncludingTax),
                                                             refundPayText(line.couponAmount), 9),
                                                  count, 9);
        const std::string share =
            CalculatorCore(
                pricingQuotient(CalculatorCore(pricingQuotient(base, total)).multiply(points).exactText(),
                                count))
                .multiply(line.returnNums.toJson())
                .exactText();
        shares = addAt(shares, share, 9);
    }
    // Rounded once, after adding: shares of 1.4 and 1.4 give 3, while rounding each would give 2.
    return wholePoints(shares);
}

// In this state the constructor takes the paid deposit as the amount due. Together with
// isWholeOrder it also makes recalculate() strict and lets setPayments() enter the sale's
// payments.
bool RefundPayAggregate::isPartiallyPaidUnfinishedOrder() const {
    const auto& form = refundPayForm(parameter_);
    return form.orderType == kRefundPayCreditOrder && form.orderStatus == kRefundPayUnfinished &&
           form.paymentStatus == kRefundPayPartiallyPaid;
}

// With 50 due, paying 30 is equal in the normal case and leaves 20 in the strict one. Paying 60
// gives a remaining amount of −10 normally and 10 when strict, where the difference carries no
// sign.
void RefundPayAggregate::recalculate() {
    std::string paid = "0";
    for (const auto& payment : payments_)
        paid = refundPayCurrency(CalculatorCore(paid).add(payment.second).exactText());
    paidAmount_ = paid;
    const std::string due = refundPayCurrency(refundAmount_);
    const bool strict = isPartiallyPaidUnfinishedOrder() && parameter_.isWholeOrder;
    const int order = compareAmounts(paid, due);
    if (order == 0)
        paymentResult_ = PaymentEqual{};
    else if (strict)
        paymentResult_ = PaymentRemaining{
            refundPayCurrency(order < 0 ? subtractAt(due, paid, 9) : subtractAt(paid, due, 9))};
    else if (order < 0)
        paymentResult_ = PaymentEqual{};  // a refund may give back less than it could
    else
        paymentResult_ = PaymentRemaining{refundPayCurrency(subtractAt(due, paid, 9))};
}

// Negative entries are dropped before merging, so they do not reduce others of their type: 20 and
// −5 of one type give 20.
std::vector<OrderDetailSettlementList> RefundPayAggregate::originalSettlements() const {
    std::vector<OrderDetailSettlementList> kept;
    for (const auto& entry : salePayments(parameter_.orderDetail))
        if (isNotNegativePayment(entry)) kept.push_back(entry);
    return mergedByType(kept);
}

void RefundPayAggregate::setPayments(std::vector<service_module::OpenStorePayment> methods) {
    // Stored first because the offered check below reads paymentMethods_.
    paymentMethods_ = std::move(methods);
    const auto original = originalSettlements();
    const auto offered = [this](const OrderDetailSettlementList& entry) {
        return std::any_of(paymentMethods_.begin(), paymentMethods_.end(),
                           [&entry](const auto& method) { return entry.paymentType == method.id; });
    };
    const bool wholeCredit = isPartiallyPaidUnfinishedOrder() && parameter_.isWholeOrder;
    // A payment without a stage counts as stage 0. Payments spread over two stages, such as a
    // deposit and a balance, rule out the original way unless wholeCredit holds.
    const auto stages = groupBy(
        original, [](const OrderDetailSettlementList& entry) { return entry.paymentStage.value_or(0); });
    isOriginalPayment_ =
        wholeCredit || (isFullRefund_ && parameter_.isWholeOrder && !original.empty() &&
                        std::all_of(original.begin(), original.end(), offered) && stages.size() < 2);
    // Payments entered earlier are left as they are.
    if (!isOriginalPayment_) return;

    // wholeCredit skips the check that each method is offered, so payments the store does not
    // offer are filtered out here.
    std::vector<OrderDetailSettlementList> usable;
    for (const auto& entry : salePayments(parameter_.orderDetail))
        if (offered(entry) && isNotNegativePayment(entry)) usable.push_back(entry);
    const auto merged = mergedByType(usable);
    // Lines are entered in the order of the store's methods, not of the sale. Where several online
    // methods match, upsertPaymentLine() keeps the last one.
    for (const auto& method : paymentMethods_) {
        const auto entry = std::find_if(merged.begin(), merged.end(),
                                        [&method](const auto& e) { return e.paymentType == method.id; });
        // A missing or empty amount adds no line, but "0" does.
        if (entry == merged.end() || !entry->amount || entry->amount->empty()) continue;
        core_module::app_log::debug(
            QStringLiteral("原路退回: isDefault=%1 paymentValue=1:%2")
                .arg(entry->isDefault.value_or(0))
                .arg(entry->paymentValue == "1" ? QStringLiteral("true") : QStringLiteral("false")));
        upsertPayment(method, *entry->amount);
    }
}

void RefundPayAggregate::initPoints() {
    const auto& form = refundPayForm(parameter_);
    const int64_t earned = form.pointEarnPoints.value_or(0);
    if (isFullRefund_) {
        deductPoints_ = earned;
        return;
    }
    // The partial share divides by the actual amount, so an absent or zero one ends here with no
    // points taken back.
    if (!form.actual || compareAmounts(*form.actual, "0") == 0) {
        deductPoints_ = 0;
        return;
    }
    // Refunding 30 of 120 with 50 points earned gives 0.25 × 50 = 12.5, which rounds to 13. The
    // refund amount used is the one after the value of returned points was taken off.
    deductPoints_ =
        wholePoints(multiplyAt(pricingQuotient(refundAmount_, *form.actual), std::to_string(earned), 9));
}

void RefundPayAggregate::upsertPayment(const service_module::OpenStorePayment& method,
                                       std::string_view amount) {
    upsertPaymentLine(payments_, method, amount);
    recalculate();
}

void RefundPayAggregate::removePayment(int64_t methodId) {
    // An id without a line removes nothing, and the recalculation then gives the same result.
    std::erase_if(payments_, [methodId](const Payment& payment) { return payment.first.id == methodId; });
    recalculate();
}

}  // namespace data_module
