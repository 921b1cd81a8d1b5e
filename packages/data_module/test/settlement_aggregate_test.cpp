// The settlement of a sale: promotion figures, base amount per mode, coupon, points, payments and
// the credit result, digit for digit in a currency of 2 places.

#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "data_module/test/pricing_test_fixture.h"
#include "zq_logger_kit/src/app_logger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;
using service_module::OpenStorePayment;

// Amounts travel as decimal strings, so no binary rounding enters the figures. The rate defaults
// to "0", which keeps tax out of the tests that don't ask for it.
SkuItem settleLine(int64_t skuId, const char* price, const char* quantity, const char* rate = "0") {
    SkuItem line;
    line.skuId = skuId;
    line.name = "goods " + std::to_string(skuId);
    line.originPrice = price;
    line.quantity = QuantityElement::from(quantity);
    line.saleTaxRate = rate;
    return line;
}

// The quantity here is the one inside a single promotion, not the number sold. How it combines
// with the line's quantity depends on the promotion kind.
PromotionBundledItem settleItem(int64_t skuId, const char* retailPrice, int64_t qty) {
    PromotionBundledItem item;
    item.skuId = skuId;
    item.retailPrice = retailPrice;
    item.qty = qty;
    item.saleTaxRate = "0";
    return item;
}

// One bundle has a full value of 60 + 2 × 25 = 110 and sells at 90. A quantity of 2 therefore
// gives a total of 220, goods of 180 and a discount of 40.
SkuItem bundleSettleLine(const char* quantity, std::optional<std::string> changedPrice = std::nullopt) {
    SkuItem line = settleLine(1, "60", quantity);
    auto bundle = std::make_shared<PromotionBundle>();
    bundle->retailPrice = "60";
    bundle->bundledPrice = "90";
    bundle->bundledItems = {settleItem(2, "25", 2)};
    line.promotion = bundle;
    // A changed price stands in for the bundled price of 90. At 120 it exceeds the full value of
    // 110, so the total rises to 2 × 120 = 240 and the discount stays at 0 instead of going
    // negative.
    line.changedPrice = std::move(changedPrice);
    return line;
}

// Three units at 10 make the total of 30. At the active price of 8 they cost 24, which leaves 6 as
// promotion discount.
SkuItem priceDropSettleLine() {
    SkuItem line = settleLine(1, "10", "3");
    auto drop = std::make_shared<PromotionPriceDrop>();
    drop->retailPrice = "10";
    drop->activePrice = "8";
    line.promotion = drop;
    return line;
}

// The added item counts once, not once per unit of the line: goods are 2 × 20 + 3 = 43 and the
// total is 2 × 20 + 5 = 45, so the discount is 2.
SkuItem addOnSettleLine() {
    SkuItem line = settleLine(1, "20", "2");
    auto addOn = std::make_shared<PromotionAddOn>();
    addOn->retailPrice = "20";
    addOn->addPrice = "3";
    addOn->bundledItems = {settleItem(2, "5", 1)};
    line.promotion = addOn;
    return line;
}

SkuItem giftSettleLine() {
    SkuItem line = settleLine(1, "10", "2");
    auto gift = std::make_shared<PromotionGift>();
    gift->retailPrice = "10";
    // The gift's value of 4 enters neither the total nor the discount; both are worked out from
    // the 2 × 10 paid for.
    gift->bundledItems = {settleItem(2, "4", 1)};
    line.promotion = gift;
    return line;
}

// retail 30, deductible 10, deposit 10.005 per unit
SkuItem presaleSettleLine() {
    SkuItem line = settleLine(1, "30", "1");
    auto presale = std::make_shared<PromotionPresale>();
    presale->retailPrice = "30";
    presale->deductibleAmount = "10";
    // The third decimal is needed: it makes the deposit fall between two currency steps, so the
    // tests can tell a rounded 10.01 from the exact 10.005.
    presale->depositAmount = "10.005";
    line.promotion = presale;
    return line;
}

TaxSelection settleVat() {
    // The aggregate rate equals the rate of the single component. Keep the two in step when
    // changing either one.
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::singleRate,
         .selectionId = 5,
         .selectionName = "VAT",
         .aggregateRate = "16",
         .components = {TaxComponent{.taxItemId = 5, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
}

// Payment type 1 marks an online method, of which a settlement holds one at a time. The default of
// 0 lets methods with different ids stand side by side.
OpenStorePayment settleMethod(qint64 id, qint64 paymentType = 0) {
    OpenStorePayment payment;
    payment.id = id;
    payment.paymentType = paymentType;
    payment.name = QStringLiteral("method %1").arg(id);
    return payment;
}

class SettlementAggregateTest : public testing::PricingTest {};

// In each case the goods amount plus the promotion discount gives the total, for example 43 + 2 =
// 45. The presale keeps to this as well, with 30.005 − 0.005 = 30. A new case should satisfy the
// same sum.
TEST_F(SettlementAggregateTest, ConstructionFiguresPerPromotionKind) {
    struct Case {
        const char* name;
        SkuItem line;
        const char* goods;
        const char* promotionDiscount;
        const char* total;
    };
    const std::vector<Case> cases = {
        {"no promotion", settleLine(1, "10.00", "3"), "30", "0", "30"},
        {"bundle", bundleSettleLine("2"), "180", "40", "220"},
        {"bundle at a changed price above the full value", bundleSettleLine("2", "120"), "240", "0", "240"},
        {"price drop", priceDropSettleLine(), "24", "6", "30"},
        {"add-on", addOnSettleLine(), "43", "2", "45"},
        {"gift", giftSettleLine(), "20", "0", "20"},
        // (deductible − deposit) × q = −0.005 comes off the promotion discount and onto the goods
        {"presale", presaleSettleLine(), "30.005", "-0.005", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settlement is const and no setter runs, so these figures must be ready once the
        // constructor returns.
        const SettlementAggregate settlement({c.line});
        EXPECT_EQ(settlement.goodsAmount(), c.goods);
        EXPECT_EQ(settlement.promotionDiscountAmount(), c.promotionDiscount);
        EXPECT_EQ(settlement.totalAmount(), c.total);
    }
}

// The result compares the paid sum with the 30 due: 20 leaves 10 remaining, 50 gives 20 change,
// and 29.996 becomes 30.00 and counts as equal. The payable amount itself does not move with
// payments.
TEST_F(SettlementAggregateTest, PaymentResultFollowsThePayments) {
    struct Case {
        const char* amount;
        PaymentResult expected;
    };
    const std::vector<Case> cases = {
        {"30", PaymentEqual{}},
        {"20", PaymentRemaining{"10"}},
        {"50", PaymentChange{"20"}},
        {"29.996", PaymentEqual{}},  // the paid sum is rounded to the currency
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        SettlementAggregate settlement({settleLine(1, "10.00", "3")});
        // With no payment entered the whole amount is still remaining, so a new settlement does
        // not start out as paid.
        EXPECT_EQ(settlement.paymentResult(), PaymentResult(PaymentRemaining{"30"}));
        settlement.setPaymentAmount(settleMethod(1), c.amount);
        EXPECT_EQ(settlement.paymentResult(), c.expected);
        EXPECT_EQ(settlement.payableAmount(), "30");
    }
}

TEST_F(SettlementAggregateTest, PaidSumIsRoundedAfterEachAddition) {
    // The price is picked to equal the sum rounded step by step. The first payment alone already
    // becomes 10.01.
    SettlementAggregate settlement({settleLine(1, "20.02", "1")});
    settlement.setPaymentAmount(settleMethod(1), "10.005");
    settlement.setPaymentAmount(settleMethod(2), "10.005");
    // 10.01 + 10.005 = 20.015 → 20.02, where the exact sum would give 20.01
    EXPECT_EQ(settlement.paidAmount(), "20.02");
    // Rounding once at the end would leave 0.01 remaining here, so this result depends on rounding
    // at each addition.
    EXPECT_EQ(settlement.paymentResult(), PaymentResult(PaymentEqual{}));
    EXPECT_EQ(paymentResultAmount(settlement.paymentResult()), "0");
}

TEST_F(SettlementAggregateTest, DueAmountIsRoundedToTheCurrency) {
    SettlementAggregate settlement({settleLine(1, "10.005", "1")});
    // The payable amount keeps its third decimal; rounding half up to 10.01 happens when the
    // amount is compared with the payments. Without it, paying 10.01 would show 0.005 as change.
    EXPECT_EQ(settlement.payableAmount(), "10.005");
    EXPECT_EQ(settlement.paymentResult(), PaymentResult(PaymentRemaining{"10.01"}));
    settlement.setPaymentAmount(settleMethod(1), "10.01");
    EXPECT_EQ(settlement.paymentResult(), PaymentResult(PaymentEqual{}));
}

TEST_F(SettlementAggregateTest, CouponIsCappedAtTheBaseAmount) {
    SettlementAggregate settlement({settleLine(1, "10", "3")});
    settlement.setCouponAmount("50");
    // The entered coupon and the applied one are separate figures. The entry stays at 50 while the
    // smaller of 50 and the base of 30 is taken off.
    EXPECT_EQ(settlement.couponAmount(), "50");
    EXPECT_EQ(settlement.appliedCouponAmount(), "30");
    EXPECT_EQ(settlement.payableAmount(), "0");
    // A new coupon replaces the earlier one rather than adding to it: 30 − 12.5 = 17.5.
    settlement.setCouponAmount("12.5");
    EXPECT_EQ(settlement.appliedCouponAmount(), "12.5");
    EXPECT_EQ(settlement.payableAmount(), "17.5");
}

TEST_F(SettlementAggregateTest, CouponEntriesThatCountAsZero) {
    struct Case {
        const char* name;
        std::optional<std::string_view> entry;
        const char* coupon;
    };
    const std::vector<Case> cases = {
        {"absent", std::nullopt, "0"},
        {"unreadable", "ten", "0"},
        {"negative", "-5", "0"},
        {"rounded to 9 places", "1.0000000005", "1.000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementAggregate settlement({settleLine(1, "10", "3")});
        // A valid coupon is set first, so a "0" afterwards proves that an absent, unreadable or
        // negative entry clears the old amount instead of leaving 4 in place.
        settlement.setCouponAmount("4");
        settlement.setCouponAmount(c.entry);
        EXPECT_EQ(settlement.couponAmount(), c.coupon);
        EXPECT_EQ(settlement.appliedCouponAmount(), c.coupon);
    }
}

TEST_F(SettlementAggregateTest, PointsAreTakenLastAndWorthNothingAtRateZero) {
    SettlementAggregate settlement({settleLine(1, "10", "3")});
    // The second argument is the number of points worth one currency unit: 300 / 100 = 3.
    settlement.setUsedPoints(300, 100);
    EXPECT_EQ(settlement.pointsAmount(), "3");
    EXPECT_EQ(settlement.payableAmount(), "27");
    // The coupon leaves 30 − 28 = 2, less than the 3 the points are worth, so the payable amount
    // stops at 0.
    settlement.setCouponAmount("28");
    EXPECT_EQ(settlement.payableAmount(), "0");  // never negative
    settlement.setCouponAmount("0");
    // A rate of 0 would be a division by zero; the points count as nothing instead.
    settlement.setUsedPoints(300, 0);
    EXPECT_EQ(settlement.pointsAmount(), "0");
    EXPECT_EQ(settlement.payableAmount(), "30");
    settlement.setUsedPoints(1, 3);
    EXPECT_EQ(settlement.pointsAmount(), "0.333333333333333333");  // cut after 18 places
    // The quotient is cut, but the payable amount is rounded to 9 places: 30 − 0.333… = 29.666…,
    // whose last kept digit goes up to 7.
    EXPECT_EQ(settlement.payableAmount(), "29.666666667");
}

TEST_F(SettlementAggregateTest, OrderDiscountIsCappedAtTheGoodsAmount) {
    SettlementAggregate settlement({settleLine(1, "10", "3")});
    // The first argument is the amount to take off, the second the value as entered. The cap
    // lowers the amount to 30, while the value remains 50.
    settlement.setOrderDiscount("50", "50", DiscountType::fixAmount);
    EXPECT_EQ(settlement.discountAmount(), "30");
    EXPECT_EQ(settlement.discountValue(), "50");
    EXPECT_EQ(settlement.discountType(), DiscountType::fixAmount);
    EXPECT_EQ(settlement.payableAmount(), "0");
    // For a percentage the caller passes the amount already worked out: 10 percent of 30 is 3. The
    // line has no promotion, so the total discount is the same 3.
    settlement.setOrderDiscount("3", "10", DiscountType::percent);
    EXPECT_EQ(settlement.discountAmount(), "3");
    EXPECT_EQ(settlement.totalDiscountAmount(), "3");
    EXPECT_EQ(settlement.payableAmount(), "27");
}

// The figures of a settlement changed step by step (payments, the order discount, the exemption,
// the currency's places) are those of a settlement made afresh in the final state.
TEST_F(SettlementAggregateTest, FiguresAfterEveryChangeAreThoseOfAFreshSettlement) {
    // The tax contained in 10.99 at 16 percent is 1.51586…, which is 1.52 at two places and 1.516
    // at three, so changing the places has something to act on.
    SkuItem contract = settleLine(3, "10.99", "1", "16");  // its tax snapshot rounds to the currency
    contract.taxContractVersion = 1;
    contract.saleTaxSelectionType = "SINGLE_RATE";
    contract.taxSelection = settleVat();
    // The goods come to 23 + 9.999 + 24 + 20 + 10.99 = 87.989, well above the discount of 5.55, so
    // its cap does not hide a difference.
    const std::vector<SkuItem> lines = {settleLine(1, "11.5", "2", "15"), settleLine(2, "3.333", "3", "16"),
                                        priceDropSettleLine(), giftSettleLine(), contract};
    struct State {
        std::string discount = "0";
        bool exempt = false;
        int places = 2;
        std::string paid = "0";
    };
    // The places belong to the global configuration, not to a settlement, so a change reaches
    // settlements that already exist. The symbol is read, altered and written back to keep its
    // other fields.
    const auto usePlaces = [](int places) {
        auto symbol = config_module::Config::symbol();
        symbol.decimalDigits = places;
        config_module::Config::setSymbol(symbol);
    };
    const auto apply = [&](SettlementAggregate& settlement, const State& state) {
        // The places come first so that the setters below run under the ones the state asks for.
        // Each call sets the whole state again, including values that have not changed.
        usePlaces(state.places);
        settlement.setOrderDiscount(state.discount, state.discount, DiscountType::fixAmount);
        settlement.setTaxExempt(state.exempt);
        settlement.setPaymentAmount(settleMethod(1), state.paid);
    };
    // each step changes one thing of the state the settlement went through so far
    const std::vector<std::pair<const char*, std::function<void(State&)>>> steps = {
        {"pay", [](State& s) { s.paid = "20"; }},
        {"discount", [](State& s) { s.discount = "5.55"; }},
        {"pay more", [](State& s) { s.paid = "25"; }},
        {"exempt", [](State& s) { s.exempt = true; }},
        {"places", [](State& s) { s.places = 3; }},
        {"no discount", [](State& s) { s.discount = "0"; }},
        {"not exempt", [](State& s) { s.exempt = false; }},
    };
    State state;
    // This object lives through all the steps. A figure it kept from an earlier state or from the
    // earlier places would differ from the fresh one.
    SettlementAggregate settlement(lines);
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change(state);
        apply(settlement, state);
        // Built after the places were changed, so its constructor already works with the final
        // ones, unlike that of the long-lived settlement.
        SettlementAggregate fresh(lines);
        apply(fresh, state);
        EXPECT_EQ(settlement.taxAmount(), fresh.taxAmount());
        EXPECT_EQ(settlement.exemptTaxAmount(), fresh.exemptTaxAmount());
        EXPECT_EQ(settlement.payableAmount(), fresh.payableAmount());
        EXPECT_EQ(settlement.paidAmount(), fresh.paidAmount());
        EXPECT_EQ(settlement.paymentResult(), fresh.paymentResult());
    }
    // Guards against an empty comparison: the steps end without exemption, so tax must be present,
    // and the equalities above did not merely match zeros.
    EXPECT_NE(settlement.taxAmount(), "0");
}

TEST_F(SettlementAggregateTest, TaxExemptionTakesTheTaxableAmounts) {
    SettlementAggregate settlement({settleLine(1, "11.5", "2", "15")});
    // Prices include tax: 2 × 11.5 = 23 holds 23 × 15 / 115 = 3. That is why the payable amount is
    // 23 and not 26, and why exemption lowers it to 20.
    EXPECT_EQ(settlement.taxAmount(), "3");
    EXPECT_EQ(settlement.exemptTaxAmount(), "0");
    EXPECT_EQ(settlement.payableAmount(), "23");
    settlement.setTaxExempt(true);
    EXPECT_TRUE(settlement.isTaxExempt());
    EXPECT_EQ(settlement.exemptTaxAmount(), "3");
    EXPECT_EQ(settlement.payableAmount(), "20");
    settlement.setTaxExempt(false);
    EXPECT_EQ(settlement.exemptTaxAmount(), "0");
    EXPECT_EQ(settlement.payableAmount(), "23");
}

TEST_F(SettlementAggregateTest, PresaleDepositAndBalance) {
    const SettlementAggregate deposit({presaleSettleLine()}, PresaleSettlementParameter{.isDeposit = true});
    EXPECT_EQ(deposit.presaleDepositAmount(), "10.005");
    // The balance is the goods amount less the exact deposit, 30.005 − 10.005 = 20. The deposit is
    // payable unrounded and becomes 10.01 when compared with payments.
    EXPECT_EQ(deposit.presaleBalanceAmount(), "20");
    EXPECT_EQ(deposit.payableAmount(), "10.005");
    EXPECT_EQ(deposit.paymentResult(), PaymentResult(PaymentRemaining{"10.01"}));

    const SettlementAggregate balance({presaleSettleLine(), settleLine(2, "7", "1")},
                                      PresaleSettlementParameter{.orderId = 5, .isDeposit = false});
    // a line without a presale promotion counts 0; 30.005 − 10.01 = 19.995 → 20
    EXPECT_EQ(balance.payableAmount(), "20");
    // Mind the order: the balance goes in first and the deposit second, but the pair comes back
    // with the deposit first.
    EXPECT_EQ(splitRounding("20", "10.005"), (std::pair<std::string, std::string>("10.01", "20")));
}

TEST_F(SettlementAggregateTest, CreditSaleCountsPaymentsUpToTheAmountOwed) {
    struct Case {
        const char* payment;
        RetailCreditSettlementResult expected;
        PaymentResult result;
    };
    const std::vector<Case> cases = {
        {"40", {"42", "60", false}, PaymentRemaining{"60"}},
        {"100", {"102", "0", true}, PaymentEqual{}},
        // the 20 over is change: not paid towards the sale, and the balance stays at 0
        {"120", {"102", "0", true}, PaymentChange{"20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payment);
        SettlementAggregate settlement({settleLine(1, "102", "1")});
        // 20 points at 10 per unit are worth 2, which leaves 100 of the 102 to pay. The credit
        // result counts those 2 as paid: a payment of 40 gives 42, with 60 still owed.
        settlement.setUsedPoints(20, 10);
        EXPECT_EQ(settlement.payableAmount(), "100");
        // There is a credit result here once the mode is partially paid, and switching back to
        // paid removes it even though the payment stays.
        EXPECT_FALSE(settlement.retailCreditResult());
        settlement.setRetailPaymentMode(RetailPaymentMode::partiallyPaid);
        settlement.setPaymentAmount(settleMethod(1), c.payment);
        // The paid sum keeps the full 120 handed over; the cap at the amount owed applies to the
        // credit result.
        EXPECT_EQ(settlement.paidAmount(), c.payment);
        EXPECT_EQ(settlement.retailCreditResult(), c.expected);
        EXPECT_EQ(settlement.paymentResult(), c.result);
        settlement.setRetailPaymentMode(RetailPaymentMode::paid);
        EXPECT_FALSE(settlement.retailCreditResult());
    }
}

TEST_F(SettlementAggregateTest, PayingTheBalanceOfAnEarlierCreditSale) {
    // The earlier figures fit together: 40 paid + 60 owed + 6 + 4 in discounts = 110. Changing one
    // of them means adjusting the others.
    const RetailCreditSettlementParameter earlier{.paidAmount = "40",
                                                  .balanceDueAmount = "60",
                                                  .totalAmount = "110",
                                                  .discountAmount = "6",
                                                  .promotionDiscountAmount = "4",
                                                  .taxAmount = "5.5"};
    struct Case {
        const char* payment;
        RetailCreditSettlementResult expected;
        PaymentResult result;
    };
    const std::vector<Case> cases = {
        {"20", {"60", "40", false}, PaymentRemaining{"40"}},
        {"60", {"100", "0", true}, PaymentEqual{}},
        {"100", {"100", "0", true}, PaymentChange{"40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payment);
        // The earlier sale's parameter is enough to produce a credit result; no payment mode is
        // set. A payment adds to the 40 already paid, so 20 gives 60 paid and 40 owed.
        SettlementAggregate settlement({settleLine(1, "55", "2", "10")}, std::nullopt, earlier);
        EXPECT_EQ(settlement.totalAmount(), "110");
        EXPECT_EQ(settlement.discountAmount(), "6");
        EXPECT_EQ(settlement.promotionDiscountAmount(), "4");
        EXPECT_EQ(settlement.goodsAmount(), "100");
        // Worked out from the line, 110 at 10 percent would hold 10 of tax. The 5.5 shows that the
        // figure comes from the earlier sale.
        EXPECT_EQ(settlement.taxAmount(), "5.5");
        EXPECT_EQ(settlement.payableAmount(), "60");
        settlement.setPaymentAmount(settleMethod(1), c.payment);
        EXPECT_EQ(settlement.retailCreditResult(), c.expected);
        EXPECT_EQ(settlement.paymentResult(), c.result);
    }
}

TEST_F(SettlementAggregateTest, PaymentMethodsReplaceAndRemove) {
    SettlementAggregate settlement({settleLine(1, "100", "1")});
    settlement.setPaymentAmount(settleMethod(1), "10");
    settlement.setPaymentAmount(settleMethod(7, 1), "20");
    settlement.setPaymentAmount(settleMethod(2), "30");
    // Methods are matched by id, so this overwrites the 10 at the first position, and the sum is
    // 15 + 20 + 30 = 65.
    settlement.setPaymentAmount(settleMethod(1), "15");  // in place
    ASSERT_EQ(settlement.payments().size(), 3u);
    EXPECT_EQ(settlement.payments()[0].first.id, 1);
    EXPECT_EQ(settlement.payments()[0].second, "15");
    EXPECT_EQ(settlement.paidAmount(), "65");

    settlement.setPaymentAmount(settleMethod(8, 1), "25");  // the other online method goes
    ASSERT_EQ(settlement.payments().size(), 3u);
    // Method 7 leaves the list and method 8 goes to its end, so method 2 moves up one position: 15
    // + 30 + 25 = 70.
    EXPECT_EQ(settlement.payments()[1].first.id, 2);
    EXPECT_EQ(settlement.payments()[2].first.id, 8);
    EXPECT_EQ(settlement.paidAmount(), "70");
    settlement.setPaymentAmount(settleMethod(8, 1), "5");  // replacing keeps the rest
    EXPECT_EQ(settlement.payments().size(), 3u);
    // the online line takes the customer's number and country code it is confirmed with
    auto withNumber = settleMethod(8, 1);
    withNumber.customerNumber = QStringLiteral("0711000001");
    withNumber.countryCode = QStringLiteral("+254");
    // The amount is the same as before, so this shows that the stored method is replaced along
    // with its amount.
    settlement.setPaymentAmount(withNumber, "5");
    ASSERT_EQ(settlement.payments().size(), 3u);
    EXPECT_EQ(settlement.payments()[2].first.customerNumber,
              std::optional<QString>(QStringLiteral("0711000001")));
    EXPECT_EQ(settlement.payments()[2].first.countryCode, std::optional<QString>(QStringLiteral("+254")));

    settlement.removePayment(2);
    ASSERT_EQ(settlement.payments().size(), 2u);
    EXPECT_EQ(settlement.paidAmount(), "20");
    EXPECT_EQ(settlement.paymentResult(), PaymentResult(PaymentRemaining{"80"}));
    // Removing an id that is not in the list changes nothing.
    settlement.removePayment(99);
    EXPECT_EQ(settlement.payments().size(), 2u);
}

TEST_F(SettlementAggregateTest, UnusableTaxDataKeepsTheFiguresAndSaysWhy) {
    // A negative price under a tax contract is what makes the tax data unusable. The constructor
    // records the failure for the caller to query.
    SkuItem line = settleLine(1, "-5", "1", "16");
    line.taxContractVersion = 1;
    line.saleTaxSelectionType = "SINGLE_RATE";
    line.saleTaxGroupId = 5;
    line.taxSelection = settleVat();
    SettlementAggregate settlement({line});
    ASSERT_TRUE(settlement.failure());
    EXPECT_EQ(settlement.payableAmount(), "0");
    settlement.setPaymentAmount(settleMethod(1), "5");
    EXPECT_TRUE(settlement.failure());
    // The failed settlement keeps its figures: 5 paid against 0 is not reported as change. Equal
    // therefore doesn't mean the sale is in order; failure() has to be checked too.
    EXPECT_EQ(settlement.paymentResult(), PaymentResult(PaymentEqual{}));

    SettlementAggregate sound({settleLine(1, "5", "1")});
    EXPECT_FALSE(sound.failure());
}

TEST(SettlementHelpersTest, NegativeAmounts) {
    EXPECT_TRUE(isNegativeAmount("-0.01"));
    EXPECT_FALSE(isNegativeAmount("0"));
    // Unreadable text is not negative, so a false result does not show that the text is a valid
    // amount.
    EXPECT_FALSE(isNegativeAmount("abc"));
    EXPECT_FALSE(isNegativeAmount("3"));
}

}  // namespace
}  // namespace data_module
