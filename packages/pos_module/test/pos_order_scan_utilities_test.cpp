// The balance-payment parameter, order tax and taxable sums, the scan rules over carts and SKUs,
// and the sales metric cards.
#include "pos_module/src/screen/chart_dashboard/metrics_view_data.h"
#include "pos_module/src/screen/settlement/discount/order_utils.h"
#include "pos_module/src/screen/settlement/jump_helper.h"
#include "pos_module/src/services/scan_code_service.h"

#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/sale_statistics_entity.h"
#include "pos_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace pos_module {
namespace {

using data_module::OrderDetailInfoList;
using data_module::PromotionBundledItem;
using data_module::PromotionItem;

// Makes one bundled item per entry of `taxes`. A nullopt entry still makes an item, but one whose
// goodTaxAmount stays unset, so {"0.2", std::nullopt} gives two items of which the first alone
// carries tax. Even an empty list assigns bundledItems, unlike a plain PromotionItem{}.
PromotionItem utilitiesPromotion(std::vector<std::optional<std::string>> taxes) {
    PromotionItem promotion;
    std::vector<PromotionBundledItem> items;
    for (auto& tax : taxes) {
        PromotionBundledItem item;
        item.goodTaxAmount = tax;
        items.push_back(item);
    }
    promotion.bundledItems = std::move(items);
    return promotion;
}

// ---- the balance payment parameter and the order tax ----

TEST(JumpHelperTest, BalanceParameterTakesTheFormWithZeroForAbsentAmounts) {
    data_module::OrderDetailEntity detail;
    // No parameter comes back until the detail has a form and that form has an id; the two checks
    // take these conditions in turn.
    EXPECT_FALSE(JumpHelper::toRetailBalancePaymentParameter(detail)) << "no form";
    detail.form = data_module::OrderDetailForm{};
    EXPECT_FALSE(JumpHelper::toRetailBalancePaymentParameter(detail)) << "a form without id";

    // With nothing but the id set, a parameter is made: the order number stays nullopt, the
    // amounts turn into "0" and the settlements into an empty list.
    detail.form->id = 7001;
    auto bare = JumpHelper::toRetailBalancePaymentParameter(detail);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->orderId(), 7001);
    EXPECT_EQ(bare->orderNumber(), std::nullopt);
    // The addresses go into one list, so these six accessors must return references to the same
    // type; one changed to return by value would no longer compile here.
    for (const auto* amount :
         {&bare->paidAmount(), &bare->balanceDueAmount(), &bare->totalAmount(), &bare->discountAmount(),
          &bare->promotionDiscountAmount(), &bare->taxAmount()}) {
        EXPECT_EQ(*amount, "0");
    }
    EXPECT_TRUE(bare->settlements().empty());

    detail.form->number = "S-0042";
    // paidDepositAmount comes out as paidAmount. No balance due is filled in, and the "0" expected
    // below shows that it is not worked out as 100 - 30 = 70.
    detail.form->paidDepositAmount = "30";
    detail.form->total = "100";
    detail.form->discount = "5";
    detail.form->promotionDiscountAmount = "2.5";
    OrderDetailInfoList line;
    line.goodTaxAmount = "1.5";
    // The order tax is summed over the lines: two of 1.5 give "3", written without a decimal part.
    detail.infoList = std::vector<OrderDetailInfoList>{line, line};
    data_module::OrderDetailSettlementList payment;
    payment.paymentType = 3;
    payment.amount = "30";
    payment.paymentTypeDesc = "Cash";
    payment.paymentStage = 1;
    payment.timeSecStr = "2026-12-17 10:00:00";
    detail.settlementList = std::vector<data_module::OrderDetailSettlementList>{payment};
    const auto full = JumpHelper::toRetailBalancePaymentParameter(detail);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->orderNumber(), "S-0042");
    EXPECT_EQ(full->paidAmount(), "30");
    EXPECT_EQ(full->balanceDueAmount(), "0");
    EXPECT_EQ(full->totalAmount(), "100");
    EXPECT_EQ(full->discountAmount(), "5");
    EXPECT_EQ(full->promotionDiscountAmount(), "2.5");
    EXPECT_EQ(full->taxAmount(), "3");
    // An ASSERT, because the checks below index element 0 and must not run on an empty list.
    ASSERT_EQ(full->settlements().size(), 1u);
    EXPECT_EQ(full->settlements()[0].paymentType, 3);
    EXPECT_EQ(full->settlements()[0].amount, "30");
    EXPECT_EQ(full->settlements()[0].paymentTypeDesc, "Cash");
    EXPECT_EQ(full->settlements()[0].paymentStage, 1);
    EXPECT_EQ(full->settlements()[0].timeSecStr, "2026-12-17 10:00:00");
}

TEST(JumpHelperTest, OrderTaxAddsTheItemsOfEveryPromotionKind) {
    struct Case {
        const char* name;
        // Receives a fresh line for its case, so nothing that one case sets can reach the next.
        std::function<void(OrderDetailInfoList&)> fill;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no tax at all", [](OrderDetailInfoList&) {}, "0"},
        {"gift items, one without tax",
         [](OrderDetailInfoList& l) {
             // 1.5 of the line itself plus 0.2 of the first gift item; the item without tax counts
             // as zero.
             l.goodTaxAmount = "1.5";
             l.promotionGiftPurchase = utilitiesPromotion({"0.2", std::nullopt});
         },
         "1.7"},
        {"bundle",
         [](OrderDetailInfoList& l) {
             // The line's own tax is unset here, so the whole result comes from the two bundled
             // items.
             l.promotionBundledSale = utilitiesPromotion({"0.1", "0.1"});
         },
         "0.2"},
        {"add-on", [](OrderDetailInfoList& l) { l.promotionAddPurchase = utilitiesPromotion({"0.3"}); },
         "0.3"},
        {"pre-sale", [](OrderDetailInfoList& l) { l.promotionPresale = utilitiesPromotion({"0.4"}); }, "0.4"},
        {"a promotion without items",
         [](OrderDetailInfoList& l) {
             // A promotion whose item list was not assigned adds nothing and leaves the line's own
             // 2.
             l.goodTaxAmount = "2";
             l.promotionGiftPurchase = PromotionItem{};
         },
         "2"},
        {"all four at once and nine places",
         [](OrderDetailInfoList& l) {
             // The tiny parts add up to 0.000000001, the last place kept, and the other three
             // kinds to 3. Leaving out any one promotion kind changes the result: without the
             // pre-sale item 3.0000000004 would be left, which is 3 at nine places.
             l.goodTaxAmount = "0.0000000004";
             l.promotionBundledSale = utilitiesPromotion({"1"});
             l.promotionAddPurchase = utilitiesPromotion({"1"});
             l.promotionGiftPurchase = utilitiesPromotion({"1"});
             l.promotionPresale = utilitiesPromotion({"0.0000000006"});
         },
         "3.000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDetailInfoList line;
        c.fill(line);
        EXPECT_EQ(JumpHelper::orderTaxAmount({line}), c.expected);
    }
    // The sum also runs across lines, here the own tax of one and the gift item tax of the other:
    // 1.5 + 0.25.
    OrderDetailInfoList a;
    a.goodTaxAmount = "1.5";
    OrderDetailInfoList b;
    b.promotionGiftPurchase = utilitiesPromotion({"0.25"});
    EXPECT_EQ(JumpHelper::orderTaxAmount({a, b}), "1.75");
}

TEST(OrderUtilsTest, AddTaxableAmountAddsChildLinesAndTheItem) {
    data_module::SkuVoItem item;
    item.taxableAmount = "10";
    // The first argument is the running sum that the item is added to, so calls can be chained
    // over several items.
    EXPECT_EQ(OrderUtils::addTaxableAmount("0", item), "10");
    data_module::SkuVoItem child;
    child.taxableAmount = "2.5";
    item.sub = {child, child};
    // 1.25 so far, 10 for the item and 2.5 for each of its two children make 16.25. The parent's
    // amount is added beside those of its children, not replaced by them.
    EXPECT_EQ(OrderUtils::addTaxableAmount("1.25", item), "16.25");
    item.taxableAmount = "0.0000000005";
    // The children must go before the rounding check; their 5 would otherwise be part of the
    // result.
    item.sub.clear();
    EXPECT_EQ(OrderUtils::addTaxableAmount("0", item), "0.000000001");  // halves away from zero at 9 places
}

// ---- scan rules ----

data_module::SkuItem scanLine(bool isSerial, std::vector<std::string> serials,
                              std::vector<std::vector<std::string>> promotionSerials = {}) {
    // `serials` are stored even when `isSerial` is false, which lets a test build a line that has
    // numbers but is not tracked by them.
    data_module::SkuItem line;
    line.isSerial = isSerial;
    line.serials = std::move(serials);
    // Each inner list stands for one promotion item, and an empty inner list makes an item with no
    // serial set. {{"GIFT-1"}, {}} therefore gives two items, one with a number. Without the
    // argument the line gets no promotion at all.
    if (!promotionSerials.empty()) {
        auto promotion = std::make_shared<data_module::PromotionGift>();
        std::vector<PromotionBundledItem> items;
        for (auto& numbers : promotionSerials) {
            PromotionBundledItem item;
            if (!numbers.empty()) item.serial = std::move(numbers);
            items.push_back(item);
        }
        promotion->bundledItems = std::move(items);
        line.promotion = promotion;
    }
    return line;
}

TEST(ScanCodeServiceTest, TakenSerialNumbersCoverEveryCartAndPromotionItems) {
    data_module::CartAggregate current(1);
    // The second line has a number but is not serial-tracked, so that number must stay out of the
    // result.
    current.items = {scanLine(true, {"SN-1", "SN-2"}), scanLine(false, {"NOT-SERIAL"})};
    data_module::CartAggregate suspended(2);
    suspended.isSuspended = true;
    // The second line of this cart is not serial-tracked either, yet its gift numbers count:
    // isSerial decides about the line's own numbers, not about those of its promotion items.
    suspended.items = {scanLine(true, {"SN-3"}, {{"GIFT-1"}, {}}),
                       scanLine(false, {}, {{"GIFT-2", "GIFT-3"}})};

    const auto taken = ScanCodeService::takenSerialNumbers({current, suspended});
    // Comparing whole vectors fixes the order too: carts as passed in, lines as they stand in the
    // cart, and a line's own numbers ahead of its gift numbers. It also shows that the gift item
    // without a serial leaves no empty entry.
    EXPECT_EQ(taken, (std::vector<std::string>{"SN-1", "SN-2", "SN-3", "GIFT-1", "GIFT-2", "GIFT-3"}));
    const auto isTaken = [&taken](const std::string& code) {
        return std::find(taken.begin(), taken.end(), code) != taken.end();
    };
    EXPECT_TRUE(isTaken("SN-3")) << "sold in a suspended cart";
    EXPECT_TRUE(isTaken("GIFT-2")) << "only a gift item of a promotion";
    EXPECT_FALSE(isTaken("NOT-SERIAL")) << "a line that is not serial-tracked";
    EXPECT_TRUE(ScanCodeService::takenSerialNumbers({}).empty());
}

TEST(ScanCodeServiceTest, BarcodeAndSerialSkuMatchOnlySkusOnSale) {
    struct Case {
        std::optional<std::string> barcode;
        std::optional<int64_t> skuId;
        std::optional<int64_t> publishStatus;
        bool barcodeMatches;  // against "6901"
        bool serialMatches;   // against SKU 44
    };
    // Publish status 1 is needed for both matches: the same barcode and id fail with 0 and with no
    // status. In the last row the SKU is on sale but has neither barcode nor id, and an absent
    // value matches nothing.
    const std::vector<Case> cases = {
        {"6901", 44, 1, true, true},
        {"6901", 44, 0, false, false},
        {"6901", 44, std::nullopt, false, false},
        {"6902", 45, 1, false, false},
        {std::nullopt, std::nullopt, 1, false, false},
    };
    for (const auto& c : cases) {
        // Absent values are written as "-" or -1 in the trace only; the SKU itself keeps them
        // unset.
        SCOPED_TRACE(::testing::Message() << c.barcode.value_or("-") << " " << c.skuId.value_or(-1) << " "
                                          << c.publishStatus.value_or(-1));
        data_module::GoodsSkuData sku;
        sku.barcode = c.barcode;
        sku.skuId = c.skuId;
        sku.publishStatus = c.publishStatus;
        EXPECT_EQ(ScanCodeService::matchesBarcode("6901", sku), c.barcodeMatches);
        EXPECT_EQ(ScanCodeService::matchesSerialSku(44, sku), c.serialMatches);
    }
}

// ---- sales metric cards ----

data_module::SaleStatisticsInfo metricPeriod(const std::string& amount, int64_t count) {
    // The four amounts share one value and the four counts another, so a test overrides just the
    // fields in which its cards should differ.
    data_module::SaleStatisticsInfo info;
    info.productActualAmt = amount;
    info.avgProductActualAmt = amount;
    info.returnProductActualAmt = amount;
    info.netProductActualAmt = amount;
    info.orderCnt = count;
    info.trdCusCnt = count;
    info.trdNewCusCnt = count;
    info.returnOrderCnt = count;
    return info;
}

TEST(SalesMetricCardsTest, EightCardsWithValueTrendAndChangeRate) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    // Against the previous period, 1500 over 1000 is a rise of 50%, and 80 orders over 100 a fall
    // of 20%. The overrides that follow give the remaining cards their edge cases.
    auto current = metricPeriod("1500", 80);
    current.avgProductActualAmt = "0";
    // The change rate uses the unrounded amount: (1234567.891 - 3) / 3 is 41152163.03%, while the
    // displayed 1,234,567.89 would give 41152163.00%.
    current.returnProductActualAmt = "1234567.891";
    auto previous = metricPeriod("1000", 100);
    previous.avgProductActualAmt = "0";
    previous.returnProductActualAmt = "3";
    // A previous value of zero gives "∞%" whatever the current one is: with 80 now the trend is 1,
    // and for the average order value, zero in both periods, it is 0.
    previous.trdNewCusCnt = 0;
    current.trdCusCnt = 100;
    const auto cards = buildMetricCards(DateRangeTag::thisMonth, current, previous);
    ASSERT_EQ(cards.size(), 8u);
    struct Expected {
        SalesMetricsSelector selector;
        const char* title;
        const char* icon;
        const char* value;
        // The sign of the change: 1 for a rise, -1 for a fall, 0 for equal values.
        int trend;
        const char* changeRate;
    };
    const std::vector<Expected> expected = {
        {SalesMetricsSelector::salesAmount, "Sales Amount", "images/currency_circle_dollar.svg", "1,500.00",
         1, "50%"},
        {SalesMetricsSelector::salesOrderCount, "Sales Order Count", "images/shopping_cart.svg", "80", -1,
         "-20%"},
        {SalesMetricsSelector::averageOrderValue, "Average Order Value", "images/trend_up.svg", "0.00", 0,
         "∞%"},
        {SalesMetricsSelector::customers, "Customers", "images/customers.svg", "100", 0, "0%"},
        {SalesMetricsSelector::newCustomers, "New Customers", "images/new_customers.svg", "80", 1, "∞%"},
        {SalesMetricsSelector::refundAmount, "Refund Amount", "images/hand_coins.svg", "1,234,567.89", 1,
         "41152163.03%"},
        {SalesMetricsSelector::refundOrderCount, "Refund Order Count", "images/clipboard_text.svg", "80", -1,
         "-20%"},
        {SalesMetricsSelector::netSalesAmount, "Net Sales Amount", "images/money.svg", "1,500.00", 1, "50%"},
    };
    // Cards are matched by position, so their order is part of what is tested. The size check
    // above keeps the index in range.
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(cards[i].selector, e.selector);
        EXPECT_EQ(cards[i].title, QString::fromUtf8(e.title));
        EXPECT_EQ(cards[i].iconPath, QString::fromUtf8(e.icon));
        EXPECT_EQ(cards[i].value, QString::fromUtf8(e.value));
        EXPECT_EQ(cards[i].trend, e.trend);
        EXPECT_EQ(cards[i].changeRate, QString::fromUtf8(e.changeRate));
        EXPECT_EQ(cards[i].comparisonLabel, QStringLiteral("Month-over-Month"));
    }
}

TEST(SalesMetricCardsTest, NoPreviousPeriodComparesEveryCardAgainstZero) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    // A missing previous period counts as zero, once against real figures and once with the
    // current period missing as well.
    for (const auto& cards : {buildMetricCards(DateRangeTag::today, metricPeriod("10", 2), std::nullopt),
                              buildMetricCards(DateRangeTag::today, std::nullopt, std::nullopt)}) {
        ASSERT_EQ(cards.size(), 8u);
        for (const auto& card : cards) {
            SCOPED_TRACE(card.title.toStdString());
            EXPECT_EQ(card.changeRate, QStringLiteral("∞%"));
            // From zero, a value that is not negative can rise or stay equal, but not fall.
            EXPECT_GE(card.trend, 0);
        }
    }
    const auto empty = buildMetricCards(DateRangeTag::today, std::nullopt, std::nullopt);
    // With no data an amount card still shows two decimals, while a count card shows a bare zero.
    EXPECT_EQ(empty[0].value, QStringLiteral("0.00"));
    EXPECT_EQ(empty[1].value, QStringLiteral("0"));
    EXPECT_EQ(empty[0].trend, 0);
}

TEST(SalesMetricCardsTest, ComparisonLabelOfEveryRangeTag) {
    // The calendar ranges have labels of their own, with today and yesterday sharing one; the
    // rolling ranges and the custom one fall under "Period-over-Period".
    const std::vector<std::pair<DateRangeTag, const char*>> cases = {
        {DateRangeTag::today, "Day-over-Day"},
        {DateRangeTag::yesterday, "Day-over-Day"},
        {DateRangeTag::thisWeek, "Week-over-Week"},
        {DateRangeTag::thisMonth, "Month-over-Month"},
        {DateRangeTag::thisQuarter, "Season-over-Season"},
        {DateRangeTag::thisYear, "Year-over-Year"},
        {DateRangeTag::last7Days, "Period-over-Period"},
        {DateRangeTag::last30Days, "Period-over-Period"},
        {DateRangeTag::last90Days, "Period-over-Period"},
        {DateRangeTag::last365Days, "Period-over-Period"},
        {DateRangeTag::custom, "Period-over-Period"},
    };
    for (const auto& [tag, label] : cases) {
        SCOPED_TRACE(label);
        // Both periods are left out, since the label follows from the tag alone.
        const auto cards = buildMetricCards(tag, std::nullopt, std::nullopt);
        for (const auto& card : cards) EXPECT_EQ(card.comparisonLabel, QString::fromUtf8(label));
    }
}

TEST(SalesMetricCardsTest, CardsCompareWithoutTheComparisonLabel) {
    // The figures are the same and the tags differ, so the labels are "Day-over-Day" and
    // "Year-over-Year". The lists still compare equal, which means that == can't be used to notice
    // a changed label.
    auto a = buildMetricCards(DateRangeTag::today, metricPeriod("1", 1), metricPeriod("2", 2));
    auto b = buildMetricCards(DateRangeTag::thisYear, metricPeriod("1", 1), metricPeriod("2", 2));
    EXPECT_EQ(a, b);
    // The rate was -50%, from 1 against 2; changing this one field in one card is enough to make
    // the lists differ.
    b[0].changeRate = QStringLiteral("1%");
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace pos_module
