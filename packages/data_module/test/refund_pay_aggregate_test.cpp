// The payment step of a refund: the amount that goes back, the member points given back and taken
// away, and the refund payments against it, including going back the way the sale was paid.

#include "data_module/src/domain/aggregate/refund_pay_aggregate.h"
#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "data_module/src/helper/group_by.h"
#include "data_module/test/pricing_test_fixture.h"
#include "zq_logger_kit/src/app_logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;
using service_module::OpenStorePayment;

class RefundPayTest : public testing::PricingTest {};

// The returned value is counted at unitPrice and not as a fraction of lineAmount, so the two may
// disagree: the add-on line further down sells 2 units for 120 at a unit price of 50, and
// returning 1 gives 50, not 60.
OrderDetailInfoList paidLine(const char* sold, const char* returned, const char* lineAmount,
                             const char* unitPrice, const char* coupon = "0") {
    OrderDetailInfoList line;
    line.nums = QuantityElement::from(sold);
    line.returnNums = QuantityElement::from(returned);
    line.finalPriceTaxIncluded = lineAmount;
    line.finalPriceIncludingTax = unitPrice;
    line.couponAmount = coupon;
    return line;
}

// Lines and form are taken by value and moved in. A test that leaves out the last two arguments
// gets a form with nothing set and a refund that is not of the whole order.
RefundPaymentParameter refundOf(std::vector<OrderDetailInfoList> lines, OrderDetailForm form = {},
                                bool isWholeOrder = false) {
    RefundPaymentParameter parameter;
    parameter.orderDetail.form = std::move(form);
    parameter.orderDetail.infoList = std::move(lines);
    parameter.isWholeOrder = isWholeOrder;
    return parameter;
}

OrderDetailForm pointsForm(int64_t points, const char* worth) {
    OrderDetailForm form;
    form.pointDeductPoints = points;
    form.pointDeductAmount = worth;
    return form;
}

// The three codes are set together to reach the branch where the paid deposit, not the line
// amount, goes back: a line of 500 with a deposit of 40 refunds 40.
OrderDetailForm creditInProgress(const char* paidDeposit) {
    OrderDetailForm form;
    form.orderType = 3;
    form.orderStatus = 1;
    form.paymentStatus = 1;
    form.paidDepositAmount = paidDeposit;
    return form;
}

// Payments are told apart by id. The tests pass paymentType 1 for methods that count as online and
// leave 0 for the rest.
OpenStorePayment refundMethod(qint64 id, qint64 paymentType = 0) {
    OpenStorePayment method;
    method.id = id;
    method.paymentType = paymentType;
    method.name = QStringLiteral("method %1").arg(id);
    return method;
}

// The type of a sale payment is matched with the id of an offered method, not with that method's
// paymentType: salePayment(1, ...) goes back through refundMethod(1).
OrderDetailSettlementList salePayment(int64_t type, const char* amount, int64_t stage = 0) {
    OrderDetailSettlementList payment;
    payment.paymentType = type;
    payment.amount = amount;
    payment.paymentStage = stage;
    return payment;
}

// Points go back by the returned share of the line amounts. With 1 of 2 units back, 50 of 100
// gives half of the 100 points, worth 1, and 50 - 1 = 49 is refunded. In the add-on case 50 of 220
// gives 50 of the 220 points, worth 0.5, so 49.5 is left. When the points are worth more than the
// goods, 5 - 10 stops at 0 while the points amount stays 10.
TEST_F(RefundPayTest, TheRefundAmountIsTheLinesRefundLessTheReturnedPoints) {
    struct Case {
        const char* name;
        RefundPaymentParameter parameter;
        bool isFullRefund;
        int64_t returnPoints;
        const char* returnPointsAmount;
        const char* refundAmount;
    };
    // The line amount of 500 differs widely from the deposit of 30, so the case shows which of
    // them was refunded.
    OrderDetailInfoList presaleLine = paidLine("1", "1", "500", "500");
    presaleLine.promotionActType = 5;
    OrderDetailForm depositOnly;
    depositOnly.paymentStatus = 1;
    depositOnly.paidDepositAmount = "30";
    OrderDetailInfoList addOnLine = paidLine("2", "1", "120", "50");
    // An empty item is enough, since its presence marks the line as an add-on purchase.
    addOnLine.promotionAddPurchase = PromotionItem{};
    const Case cases[] = {
        {"every line in full, 200 points worth 4",
         refundOf({paidLine("2", "2", "100", "50")}, pointsForm(200, "4")), true, 200, "4", "96"},
        {"1 of 2 units, 100 points worth 2",
         refundOf({paidLine("2", "1", "100", "50")}, pointsForm(100, "2")), false, 50, "1", "49"},
        {"an add-on line returned in part counts its own units",
         refundOf({paidLine("1", "0", "100", "100"), addOnLine}, pointsForm(220, "2.2")), false, 50, "0.5",
         "49.5"},
        {"coupon shares go back with the lines", refundOf({paidLine("3", "1", "150", "50", "2")}), false, 0,
         "0", "48"},
        {"a pre-sale with only its deposit paid", refundOf({presaleLine}, depositOnly), true, 0, "0", "30"},
        {"a credit order in progress", refundOf({paidLine("1", "1", "500", "500")}, creditInProgress("40")),
         true, 0, "0", "40"},
        {"never below zero", refundOf({paidLine("1", "1", "5", "5")}, pointsForm(100, "10")), true, 100, "10",
         "0"},
        {"points without their worth",
         refundOf({paidLine("2", "1", "100", "50")},
                  [] {
                      // Points are set and their worth is left unset: no points go back then, and
                      // the 50 of the returned unit is refunded whole.
                      OrderDetailForm f;
                      f.pointDeductPoints = 100;
                      return f;
                  }()),
         false, 0, "0", "50"},
        {"no lines", refundOf({}), true, 0, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RefundPayAggregate aggregate(c.parameter);
        EXPECT_EQ(aggregate.isFullRefund(), c.isFullRefund);
        EXPECT_EQ(aggregate.returnPoints(), c.returnPoints);
        EXPECT_EQ(aggregate.returnPointsAmount(), c.returnPointsAmount);
        EXPECT_EQ(aggregate.refundAmount(), c.refundAmount);
        // No payment has been entered yet, and an unpaid refund still counts as settled. That
        // holds for the credit order too, because its parameter does not ask for the whole order.
        EXPECT_EQ(aggregate.paymentResult(), PaymentResult{PaymentEqual{}});
    }
}

// The points to take away are read after initPoints has run. A full return takes the 10 earned
// points without any division; a return in part takes 10 * 50 / 98 = 5.10, rounded to 5.
TEST_F(RefundPayTest, EarnedPointsGoBackInFullOrByTheShareOfTheActualAmount) {
    OrderDetailForm form;
    form.pointEarnPoints = 10;
    form.actual = "98";
    RefundPayAggregate whole(refundOf({paidLine("2", "2", "100", "50")}, form));
    whole.initPoints();
    EXPECT_EQ(whole.deductPoints(), 10);

    RefundPayAggregate part(refundOf({paidLine("2", "1", "100", "50")}, form));
    part.initPoints();
    EXPECT_EQ(part.deductPoints(), 5);  // 50 of 98, half away from zero

    // A return in part needs the actual amount as its divisor, so without it no points are taken
    // away.
    form.actual.reset();
    RefundPayAggregate noActual(refundOf({paidLine("2", "1", "100", "50")}, form));
    noActual.initPoints();
    EXPECT_EQ(noActual.deductPoints(), 0);
}

// A payment of 20 against 30 is accepted as equal, while 35 leaves a remainder of -5. The negative
// sign marks the overpayment.
TEST_F(RefundPayTest, AnOrdinaryRefundMayPayLessButNotMore) {
    RefundPayAggregate aggregate(refundOf({paidLine("1", "1", "30", "30")}));
    aggregate.upsertPayment(refundMethod(1), "20");
    EXPECT_EQ(aggregate.paidAmount(), "20");
    EXPECT_EQ(aggregate.paymentResult(), PaymentResult{PaymentEqual{}});
    // The same method id replaces the earlier 20 instead of adding to it, so one payment of 35 is
    // left.
    aggregate.upsertPayment(refundMethod(1), "35");
    EXPECT_EQ(aggregate.payments().size(), 1u);
    EXPECT_EQ(aggregate.paymentResult(), PaymentResult{PaymentRemaining{"-5"}});
    // The argument is the method's id, not a position: the single payment stands at index 0 and is
    // removed by 1.
    aggregate.removePayment(1);
    EXPECT_TRUE(aggregate.payments().empty());
    EXPECT_EQ(aggregate.paidAmount(), "0");
    EXPECT_EQ(aggregate.paymentResult(), PaymentResult{PaymentEqual{}});
}

// Here a shortfall counts as well, and the remainder is given without a sign: 30 of 40 leaves 10,
// and 45 of 40 leaves 5, where an ordinary refund would answer a negative number.
TEST_F(RefundPayTest, TheWholeRefundOfACreditOrderInProgressMustPayExactly) {
    RefundPayAggregate aggregate(refundOf({paidLine("1", "1", "500", "500")}, creditInProgress("40"), true));
    const std::pair<const char*, PaymentResult> cases[] = {
        {"30", PaymentRemaining{"10"}}, {"45", PaymentRemaining{"5"}}, {"40", PaymentEqual{}}};
    // One aggregate serves the three amounts, because entering method 1 again replaces its amount,
    // so the paid total is just the current one.
    for (const auto& [paid, result] : cases) {
        SCOPED_TRACE(paid);
        aggregate.upsertPayment(refundMethod(1), paid);
        EXPECT_EQ(aggregate.paymentResult(), result);
    }
}

// Method 8 pushes out method 7 since both are online, while method 1 stays. Entering method 1
// again changes its amount in place and keeps it first, so the total is 6 + 10 = 16.
TEST_F(RefundPayTest, AnOnlineMethodReplacesTheOtherOnlineOne) {
    RefundPayAggregate aggregate(refundOf({paidLine("1", "1", "30", "30")}));
    aggregate.upsertPayment(refundMethod(1), "5");
    aggregate.upsertPayment(refundMethod(7, 1), "5");
    aggregate.upsertPayment(refundMethod(8, 1), "10");
    aggregate.upsertPayment(refundMethod(1), "6");
    ASSERT_EQ(aggregate.payments().size(), 2u);
    EXPECT_EQ(aggregate.payments()[0].first.id, 1);
    EXPECT_EQ(aggregate.payments()[0].second, "6");
    EXPECT_EQ(aggregate.payments()[1].first.id, 8);
    EXPECT_EQ(aggregate.paidAmount(), "16");
}

// Going back the way the sale was paid takes a whole order, lines returned in full and sale
// payments whose methods are still offered.
TEST_F(RefundPayTest, TheSalePaymentsAreEnteredWhenTheRefundGoesBackTheWayItWasPaid) {
    const auto wholeRefund = [](std::vector<OrderDetailSettlementList> payments, bool wholeOrder = true,
                                const char* returned = "2") {
        RefundPaymentParameter parameter = refundOf({paidLine("2", returned, "35", "17.5")}, {}, wholeOrder);
        parameter.orderDetail.orderSettlementList = std::move(payments);
        return parameter;
    };
    const std::vector<OpenStorePayment> methods = {refundMethod(1), refundMethod(2)};

    // Payments of one type are added up in order of first appearance: type 2 with 20, then type 1
    // with 10 + 5 = 15. The negative entry of -3 is left out, so the sum is the 35 of the line.
    RefundPayAggregate original(
        wholeRefund({salePayment(2, "20"), salePayment(1, "10"), salePayment(1, "5"), salePayment(2, "-3")}));
    ASSERT_EQ(original.originalSettlements().size(), 2u);
    EXPECT_EQ(original.originalSettlements()[0].paymentType, 2);
    EXPECT_EQ(original.originalSettlements()[1].amount, "15");
    original.setPayments(methods);
    EXPECT_TRUE(original.isOriginalPayment());
    ASSERT_EQ(original.payments().size(), 2u);
    // The entered payments follow the order of the offered methods, not that of the settlements,
    // so method 1 comes first although type 2 was paid first.
    EXPECT_EQ(original.payments()[0], (RefundPayAggregate::Payment{methods[0], "15"}));
    EXPECT_EQ(original.payments()[1], (RefundPayAggregate::Payment{methods[1], "20"}));
    EXPECT_EQ(original.paymentResult(), PaymentResult{PaymentEqual{}});

    struct Case {
        const char* name;
        RefundPaymentParameter parameter;
    };
    // Wherever there are sale payments they add up to the 35 of the line, so the amount is not
    // what refuses these cases; each name tells the condition that does.
    const Case refused[] = {
        {"a deposit stage and a balance stage",
         wholeRefund({salePayment(1, "10", 1), salePayment(2, "25", 2)})},
        {"a method no longer offered", wholeRefund({salePayment(1, "10"), salePayment(3, "25")})},
        {"not the whole order", wholeRefund({salePayment(1, "35")}, false)},
        {"a line returned in part", wholeRefund({salePayment(1, "35")}, true, "1")},
        {"no sale payments", wholeRefund({})},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        RefundPayAggregate aggregate(c.parameter);
        aggregate.setPayments(methods);
        EXPECT_FALSE(aggregate.isOriginalPayment());
        EXPECT_TRUE(aggregate.payments().empty());
        // A refusal leaves the payments empty but still keeps the offered methods, so that a
        // payment can be entered by hand.
        EXPECT_EQ(aggregate.paymentMethods(), methods);
    }

    // the whole refund of a credit order in progress goes back the way it was paid, offered methods only
    RefundPaymentParameter credit =
        refundOf({paidLine("1", "1", "500", "500")}, creditInProgress("40"), true);
    // A credit order reads settlementList instead of orderSettlementList, and two different stages
    // do not refuse it. Method 3 is not offered, so its 10 is dropped and 30 of the 40 is entered,
    // which leaves 10 to pay.
    credit.orderDetail.settlementList =
        std::vector<OrderDetailSettlementList>{salePayment(1, "30", 1), salePayment(3, "10", 2)};
    RefundPayAggregate creditRefund(credit);
    creditRefund.setPayments(methods);
    EXPECT_TRUE(creditRefund.isOriginalPayment());
    ASSERT_EQ(creditRefund.payments().size(), 1u);
    EXPECT_EQ(creditRefund.payments()[0].second, "30");
    EXPECT_EQ(creditRefund.paymentResult(), PaymentResult{PaymentRemaining{"10"}});
}

TEST(GroupBy, KeepsKeysInOrderOfFirstAppearanceAndElementsInListOrder) {
    const std::vector<int> numbers = {3, 4, 5, 6, 9, 8};
    // The remainders of division by 3 are the keys: 3, 6 and 9 give 0, 4 gives 1, 5 and 8 give 2.
    // The 8 comes after the 9 in the list but still joins the group opened by the 5.
    const auto groups = groupBy(numbers, [](int n) { return n % 3; });
    const std::vector<std::pair<int, std::vector<int>>> expected = {{0, {3, 6, 9}}, {1, {4}}, {2, {5, 8}}};
    EXPECT_EQ(groups, expected);
    EXPECT_TRUE(groupBy(std::vector<int>{}, [](int n) { return n; }).empty());
}

}  // namespace
}  // namespace data_module
