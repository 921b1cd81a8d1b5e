/*
 * Drives two settlement widgets, the coupon row and the payment status selector, by tapping their
 * parts directly, and checks how a card terminal is recognised among the payment methods. The
 * widgets get their data and callbacks through a parameter struct, and the tests count or collect
 * what the callbacks receive. Time in the coupon row comes from a clock the test moves, so its tap
 * guard is checked without waiting.
 */
#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/screen/settlement/view/coupon_summary_row.h"
#include "pos_module/src/screen/settlement/view/payment_status_selector.h"
#include "pos_module/test/pos_test_support.h"
#include "service_module/src/pos/open_store_payment.h"

#include "core_module/src/ui/component/toast.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>

using namespace pos_module;

namespace {

// qobject_cast gives null both for no toast and for a widget that isn't a label, so either case
// reads as an empty text.
QString toastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Without a name the coupon is still a selected one: the row then shows " KSh5.00", with the blank
// that would follow the name.
data_module::OrderCoupon couponNamed(std::optional<std::string> name) {
    data_module::OrderCoupon coupon;
    coupon.couponId = 7;
    coupon.couponName = std::move(name);
    return coupon;
}

}  // namespace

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
        // Clear icon and row are tapped at the same instant. The clear tap must not start the
        // row's guard, or the connected pass would lose its first open and end with 1 instead of
        // 2.
        row.clearIcon()->tap();
        row.row()->tap();
        if (!connected) {
            EXPECT_EQ(toastText(), "No network, please try again later");
            EXPECT_EQ(opens, 0);
        }
        now += std::chrono::milliseconds(100);
        row.row()->tap();  // within 150 ms: ignored
        // Now 300 ms after the accepted tap and 200 ms after the ignored one, so outside the 150
        // ms guard by either count.
        now += std::chrono::milliseconds(200);
        row.row()->tap();
    }
    // Clearing reports once in each pass. Both opens come from the connected pass, from its first
    // and third row taps.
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

// Type, platform and name must all match. Platform and name are compared without regard to case or
// outer blanks, and the platform must match whole, not as a prefix.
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
        // A missing platform prints as "-", which keeps it apart from an empty one in the trace.
        SCOPED_TRACE(std::string(c.name) + " " + c.platform.value_or("-").toStdString() + " " +
                     std::to_string(c.type));
        const service_module::OpenStorePayment payment{
            .name = c.name, .paymentType = c.type, .platformName = c.platform};
        EXPECT_EQ(data_module::isPesapalTerminal(payment), c.terminal);
    }
}
