#include "pos_module/src/screen/cashier/view/coupon_summary_row.h"
#include "pos_module/src/screen/cashier/view/payment_status_selector.h"
#include "pos_module/src/screen/cashier/view/settlement_header.h"
#include "pos_module/src/screen/cashier/view/settlement_payment_section.h"
#include "pos_module/src/screen/cashier/view/settlement_summary_section.h"
#include "pos_module/src/screen/cashier/view/tax_amount_group_view.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>

using namespace pos_module;

namespace {

QString toastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

data_module::SkuItem taxedLine(const char* price, const char* rate) {
    data_module::SkuItem line;
    line.skuId = 1;
    line.name = "goods";
    line.originPrice = price;
    line.quantity = core_module::QuantityElement::from("1");
    line.saleTaxRate = rate;
    return line;
}

data_module::OrderCoupon couponNamed(std::optional<std::string> name) {
    data_module::OrderCoupon coupon;
    coupon.couponId = 7;
    coupon.couponName = std::move(name);
    return coupon;
}

}  // namespace

TEST(SettlementHeader, ShowsTotalsOnlyWhenPositiveAndTheTaxOrTaxFreeLine) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    struct Case {
        const char* name;
        const char* total;
        const char* discount;
        bool exempt;
        const char* taxFree;
        QStringList lines;  // after the title and the amount to pay
    };
    const Case cases[] = {
        {"zero totals, taxed", "0", "0", false, "0", {"Total Tax Amount", "KSh16.00"}},
        {"zero totals, exempt at 0", "0", "", true, "0", {"Tax-free Amount:", "KSh0.00"}},
        {"both totals",
         "1250.5",
         "10",
         false,
         "0",
         {"Total Amount:", "KSh1,250.50", "Discount Amount:", "KSh10.00", "Total Tax Amount", "KSh16.00"}},
        {"unreadable discount", "abc", "x", true, "3", {"Tax-free Amount:", "KSh3.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementHeader header({.title = "Amount to Pay",
                                 .amountToPay = "116",
                                 .discountAmount = c.discount,
                                 .totalAmount = c.total,
                                 .totalTaxAmount = "16",
                                 .taxFreeAmount = c.taxFree,
                                 .exempt = c.exempt});
        EXPECT_EQ(header.lineTexts(), QStringList({"Amount to Pay", "KSh116.00"}) + c.lines);
        EXPECT_EQ(header.taxPopup() == nullptr, c.exempt);
        EXPECT_EQ(header.couponRow(), nullptr);
        EXPECT_EQ(header.pointsCard(), nullptr);
        EXPECT_EQ(header.balanceCard(), nullptr);
    }
}

TEST(SettlementHeader, TheTaxPopupShowsTheSummaryOfTheCartWithTheOrderDiscount) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    QWidget window;
    window.resize(600, 500);
    auto* header = new SettlementHeader({.title = "Amount to Pay",
                                         .amountToPay = "116",
                                         .orderDiscountAmount = "0",
                                         .totalTaxAmount = "16",
                                         .cartLines = {taxedLine("116", "16")}},
                                        &window);
    window.show();
    ASSERT_NE(header->taxPopup(), nullptr);
    header->taxPopup()->state()->show();
    ASSERT_TRUE(header->taxPopup()->state()->isShowing());
    auto* summary = header->taxPopup()->state()->overlay()->findChild<TaxAmountGroupView*>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->rowLabels(), QStringList{"16.00%"});
    EXPECT_EQ(summary->rowAmounts(), QStringList{"KSh16.00"});
}

TEST(SettlementHeader, PointsBalanceAndCouponCards) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    int edits = 0;
    for (const int64_t points : {int64_t{0}, int64_t{120}}) {
        SCOPED_TRACE(points);
        SettlementHeader header({.title = "Amount to Pay",
                                 .exempt = true,
                                 .showPoints = true,
                                 .pointsToUse = points,
                                 .pointsDeductionAmount = "12",
                                 .onEditPoints = [&] { ++edits; },
                                 .showBalanceDue = true,
                                 .balanceDue = "40",
                                 .showCouponRow = true});
        ASSERT_NE(header.pointsCard(), nullptr);
        const QStringList expected = points == 0
                                         ? QStringList{"Points to Use:"}
                                         : QStringList{"Points to Use:", "(", "120", " Pts)", "KSh12.00"};
        QStringList shown;
        for (auto* text : header.pointsCard()->findChildren<core_module::TextView*>()) shown << text->text();
        EXPECT_EQ(shown, expected);
        static_cast<zu_devora_zar::SingleGestureDetector*>(header.pointsEditButton())->tap();
        QStringList balance;
        for (auto* text : header.balanceCard()->findChildren<core_module::TextView*>())
            balance << text->text();
        EXPECT_EQ(balance, (QStringList{"Balance Due:", "KSh40.00"}));
        ASSERT_NE(header.couponRow(), nullptr);
        EXPECT_EQ(header.couponRow()->valueText(), "Please select coupon");
    }
    EXPECT_EQ(edits, 2);
}

TEST(CouponSummaryRow, OfflineTheClearIconStillReportsWhileTheRowOnlyToasts) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    int opens = 0, clears = 0;
    std::chrono::milliseconds now{1000};
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        CouponSummaryRow row({.selectedCoupon = couponNamed("Easter"),
                              .couponAmount = "25",
                              .connectedNetwork = connected,
                              .onOpen = [&] { ++opens; },
                              .onClear = [&] { ++clears; }});
        EXPECT_EQ(row.valueText(), "Easter KSh25.00");
        row.row()->setClock([&] { return now; });
        ASSERT_NE(row.clearIcon(), nullptr);
        row.clearIcon()->tap();
        row.row()->tap();
        if (!connected) {
            EXPECT_EQ(toastText(), "No network, please try again later");
            EXPECT_EQ(opens, 0);
        }
        now += std::chrono::milliseconds(100);
        row.row()->tap();  // within 150 ms: ignored
        now += std::chrono::milliseconds(200);
        row.row()->tap();
    }
    EXPECT_EQ(clears, 2);
    EXPECT_EQ(opens, 2);
    CouponSummaryRow nameless({.selectedCoupon = couponNamed(std::nullopt), .couponAmount = "5"});
    EXPECT_EQ(nameless.valueText(), " KSh5.00");
    CouponSummaryRow none({});
    EXPECT_EQ(none.clearIcon(), nullptr);
    EXPECT_EQ(none.valueText(), "Please select coupon");
}

TEST(PaymentStatusSelector, ReportsEveryTapAndCarriesTheHelpText) {
    for (const bool mobile : {false, true}) {
        SCOPED_TRACE(mobile);
        std::vector<RetailPaymentMode> changes;
        PaymentStatusSelector selector({.mode = RetailPaymentMode::partiallyPaid,
                                        .onChanged = [&](RetailPaymentMode m) { changes.push_back(m); },
                                        .mobileStyle = mobile});
        EXPECT_FALSE(selector.paidOption()->isSelected());
        EXPECT_TRUE(selector.partiallyPaidOption()->isSelected());
        selector.partiallyPaidOption()->tap();  // already selected: still reported
        selector.partiallyPaidOption()->tap();  // no tap guard on the options
        selector.paidOption()->tap();
        EXPECT_EQ(changes, (std::vector{RetailPaymentMode::partiallyPaid, RetailPaymentMode::partiallyPaid,
                                        RetailPaymentMode::paid}));
        EXPECT_EQ(selector.helpIcon()->toolTip(),
                  "Credit payment is enabled for this user. Selecting \"Partial PPayment\nallows multiple "
                  "payments; selecting \"Paid\" completes the order payment and prevents further payments.");
    }
}

TEST(SettlementPaymentSection, MarksNoServiceAndTapsFollowTheNetwork) {
    const OpenStorePayment mpesa{.id = 1,
                                 .name = "M-Pesa",
                                 .paymentType = 1,
                                 .children = {{.id = 11, .name = "Till", .paymentType = 1},
                                              {.id = 12, .name = "Paybill", .paymentType = 1}}};
    const OpenStorePayment card{.id = 3, .name = "Card", .paymentType = 1};
    const OpenStorePayment bank{.id = 4, .name = "Bank", .children = {{.id = 41, .name = "Equity"}}};
    const OpenStorePayment cash{.id = 2, .name = "Cash"};
    EXPECT_TRUE(SettlementPaymentSection({}).isHidden());
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        std::vector<qint64> picks;
        SettlementPaymentSection section(
            {.payments = {mpesa, cash, card, bank},
             .connectedNetwork = connected,
             .selectedOnlineId = 12,
             .onSelect = [&](const OpenStorePayment& p) { picks.push_back(p.id); }});
        EXPECT_EQ(section.showsNoService(0), !connected);
        EXPECT_FALSE(section.showsNoService(1));
        EXPECT_EQ(section.showsNoService(2), !connected);
        EXPECT_FALSE(section.showsNoService(3));  // an offline parent that is not online
        EXPECT_EQ(section.arrowOf(0), "images/arrow_down.svg");
        EXPECT_EQ(section.arrowOf(1), "images/arrow_right.svg");
        EXPECT_EQ(section.markOf(0, 0), "images/circle_checkbox_normal.svg");
        EXPECT_EQ(section.markOf(0, 1), "images/circle_checkbox_selected.svg");
        EXPECT_EQ(section.markOf(3, 0), "images/circle_checkbox_normal.svg");
        section.methodHead(0)->tap();  // has sub-methods: inert
        section.methodHead(3)->tap();
        section.subRows(0)[0]->tap();
        section.methodHead(1)->tap();
        section.methodHead(2)->tap();
        section.subRows(3)[0]->tap();
        EXPECT_EQ(picks, (connected ? std::vector<qint64>{11, 2, 3, 41} : std::vector<qint64>{2, 41}));
    }
}

TEST(SettlementPaymentSection, ASecondTapWithin150MsIsIgnored) {
    std::vector<qint64> picks;
    SettlementPaymentSection section({.payments = {{.id = 2, .name = "Cash"}},
                                      .onSelect = [&](const OpenStorePayment& p) { picks.push_back(p.id); }});
    std::chrono::milliseconds now{5000};
    section.methodHead(0)->setClock([&] { return now; });
    EXPECT_TRUE(section.methodHead(0)->tap());
    now += std::chrono::milliseconds(149);
    EXPECT_FALSE(section.methodHead(0)->tap());
    now += std::chrono::milliseconds(150);
    EXPECT_TRUE(section.methodHead(0)->tap());
    EXPECT_EQ(picks.size(), 2u);
}

TEST(SettlementSummarySection, LinesAsEnteredCustomerNumbersAndTheTotals) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    const OpenStorePayment cash{.id = 2, .name = "Cash"};
    const OpenStorePayment mpesa{.id = 11,
                                 .name = "Till",
                                 .paymentType = 1,
                                 .platformName = "M-Pesa",
                                 .customerNumber = "712345678",
                                 .countryCode = "+254"};
    const OpenStorePayment terminal{.id = 21,
                                    .name = "Terminal",
                                    .paymentType = 1,
                                    .platformName = "Pesapal",
                                    .customerNumber = "",
                                    .countryCode = std::nullopt};
    EXPECT_TRUE(SettlementSummarySection({}).isHidden());
    struct Case {
        const char* name;
        PaymentResult result;
        QStringList totals;
    };
    const Case cases[] = {
        {"equal", PaymentEqual{}, {"Total Amount Paid", "KSh1,234.5"}},
        {"remaining", PaymentRemaining{"10.5"}, {"Total Amount Paid", "KSh1,234.5", "Remaining", "KSh10.50"}},
        {"change", PaymentChange{"3"}, {"Total Amount Paid", "KSh1,234.5", "Change", "KSh3.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qint64> deleted;
        SettlementSummarySection section(
            {.payments = {{cash, "1234.5"}, {mpesa, "0.1"}, {terminal, "7"}},
             .onDelete = [&](const OpenStorePayment& p) { deleted.push_back(p.id); },
             .totalPaid = "1234.5",
             .paymentResult = c.result});
        // the total paid is a money text too: formatted, so rounded and padded
        QStringList totals = c.totals;
        totals[1] = "KSh1,234.50";
        EXPECT_EQ(section.totalTexts(), totals);
        EXPECT_EQ(section.lineTexts(0), (QStringList{"Cash", "KSh1,234.5"}));
        EXPECT_EQ(section.lineTexts(1), (QStringList{"Till", "+254 712345678", "KSh0.1"}));
        EXPECT_EQ(section.lineTexts(2), (QStringList{"Terminal", "KSh7"}));
        section.deleteButtons()[1]->tap();
        EXPECT_EQ(deleted, std::vector<qint64>{11});
    }
}

TEST(OpenStorePayment, CardTerminalNeedsAllThreeConditions) {
    struct Case {
        int type;
        std::optional<QString> platform;
        const char* name;
        bool terminal;
    };
    const Case cases[] = {
        {1, " PesaPal ", "Terminal", true},         {1, "pesapal", " pesapal ", true},
        {1, "PESAPAL", "Pesapal Terminal", true},   {0, "pesapal", "terminal", false},  // not online
        {1, std::nullopt, "pesapal", false},         // a top-level method has no platform
        {1, "pesapal kenya", "terminal", false},     // another platform
        {1, "pesapal", "card terminal", false},      // another name
        {1, "pesapal", "pesapal  terminal", false},  // inner blanks are not trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.platform.value_or("-").toStdString() + " " +
                     std::to_string(c.type));
        const OpenStorePayment payment{.name = c.name, .paymentType = c.type, .platformName = c.platform};
        EXPECT_EQ(payment.isPesapalTerminal(), c.terminal);
    }
}
