// The desktop settlement's four sections, each built from a set of values as the settlement page
// will pass them.
#include "pos_module/src/screen/settlement/sections/settlement_balance_due_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_change_remain_view.h"
#include "pos_module/src/screen/settlement/sections/settlement_header_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_points_use_section.h"

#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/src/screen/settlement/view/coupon_summary_row.h"
#include "pos_module/src/screen/settlement/view/tax_amount_group_view.h"
#include "pos_module/src/ui/shake_scale_text.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// One unit of SKU 1 at the given price and sale tax rate, both passed as text. The price goes in
// as the original price, and no tax type is set here.
data_module::SkuItem sdsLine(const char* price, const char* rate) {
    data_module::SkuItem line;
    line.skuId = 1;
    line.name = "goods";
    line.originPrice = price;
    line.quantity = core_module::QuantityElement::from("1");
    line.saleTaxRate = rate;
    return line;
}

// A line whose tax is shown without a rate: the tax summary has no row for it.
data_module::SkuItem sdsRatelessLine() {
    auto line = sdsLine("116", "0");
    data_module::TaxTypeEntity type;
    type.taxName = "Exempt";
    type.emptyRateFlag = 1;
    line.saleTaxType = type;
    return line;
}

// Expected texts are compared letter by letter, so the fixture fixes the two things they depend
// on: the English texts and the Kenyan shilling symbol.
class SettlementDeskSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static, so the texts are loaded by the first test's SetUp and stay
        // loaded for the later ones.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
    }
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
};

// Amounts and tax lines reach the header separately: the card prints the totals it is given, while
// the lines decide whether the tax popup has anything to open with.
TEST_F(SettlementDeskSectionsTest, HeaderShowsTheExemptRowOrTheTaxRowWithItsPopup) {
    // `popup` says whether the popup object exists at all, `popupEnabled` whether asking it to
    // show has an effect.
    struct Case {
        const char* name;
        bool exempt;
        std::vector<data_module::SkuItem> items;
        QStringList card;
        bool popup;
        bool popupEnabled;
    };
    // The amounts are the same in each case and agree with each other: 120 less the discount of 4
    // is 116, and 116 with 16% tax included holds 116 × 16 / 116 = 16. Only the exempt flag and
    // the lines vary, so the case without lines still expects KSh16.00 of tax on its card.
    const Case cases[] = {
        {"exempt",
         true,
         {sdsLine("116", "16")},
         {"Total Amount:", "KSh120.00", "Discount Amount:", "KSh4.00", "Tax-free Amount:", "KSh16.00"},
         false,
         false},
        {"taxed lines",
         false,
         {sdsLine("116", "16")},
         {"Total Amount:", "KSh120.00", "Discount Amount:", "KSh4.00", "Total Tax Amount", "KSh16.00"},
         true,
         true},
        {"no tax rows",
         false,
         {sdsRatelessLine()},
         {"Total Amount:", "KSh120.00", "Discount Amount:", "KSh4.00", "Total Tax Amount", "KSh16.00"},
         true,
         false},
        {"no lines",
         false,
         {},
         {"Total Amount:", "KSh120.00", "Discount Amount:", "KSh4.00", "Total Tax Amount", "KSh16.00"},
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementHeaderSection header({.actualAmount = "116",
                                        .totalAmount = "120",
                                        .discountAmount = "4",
                                        .totalTaxAmount = "16",
                                        .exemptAmount = "16",
                                        .isExempt = c.exempt,
                                        .items = c.items});
        // Read straight after construction, without waiting out the 1000 ms animation: the text
        // must already be the final amount.
        EXPECT_EQ(header.amountText()->text(), "KSh116.00");
        EXPECT_EQ(header.amountText()->animation()->duration(), 1000);
        EXPECT_EQ(header.cardTexts(), c.card);
        EXPECT_EQ(header.couponRow(), nullptr);
        // A fatal check, since the steps below go through the pointer. The exempt case has no
        // popup and ends at the `continue`.
        ASSERT_EQ(header.taxPopup() != nullptr, c.popup);
        if (!c.popup) continue;
        header.show();
        header.taxPopup()->state()->show();
        // Without tax rows the popup exists but stays closed when asked to show.
        EXPECT_EQ(header.taxPopup()->state()->isShowing(), c.popupEnabled);
        if (c.popupEnabled) {
            EXPECT_TRUE(header.taxPopup()->state()->overlay()->findChild<TaxAmountGroupView*>());
            // The hide is awaited so that the popup is closed before the header is destroyed at
            // the end of this round.
            pavu_test::await(header.taxPopup()->state()->hide());
        }
    }
}

TEST_F(SettlementDeskSectionsTest, TheCouponRowOnlyWhenCouponsExistAndItPassesTheTaps) {
    // Both counters are declared before the header, whose callbacks hold references to them.
    int selected = 0;
    int deleted = 0;
    data_module::OrderCoupon coupon;
    coupon.couponId = 7;
    coupon.couponName = "Ten off";
    SettlementHeaderSection header({.hasCoupons = true,
                                    .selectedCoupon = coupon,
                                    .couponAmount = "10",
                                    .connectedNetwork = true,
                                    .onSelectCoupon = [&] { ++selected; },
                                    .onDeleteCoupon = [&] { ++deleted; }});
    ASSERT_TRUE(header.couponRow());
    EXPECT_LE(header.couponRow()->maximumWidth(), SettlementHeaderSection::kCardWidth);
    // One tap on each target must give exactly one call to each callback; a tap on the clear icon
    // that also selected would bring `selected` to 2.
    header.couponRow()->row()->tap();
    header.couponRow()->clearIcon()->tap();
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(deleted, 1);
    // The coupon is still passed here, so it is the flag that removes the row and not the lack of
    // a selected coupon.
    SettlementHeaderSection without({.hasCoupons = false, .selectedCoupon = coupon});
    EXPECT_EQ(without.couponRow(), nullptr);
}

TEST_F(SettlementDeskSectionsTest, PointsRowShowsPointsAndAmountOnlyWhenSomeAreUsed) {
    struct Case {
        const char* name;
        int64_t points;
        bool visible;
        QStringList texts;
        bool pen;
    };
    // The amount 1.2 is passed in all three cases. With 0 points the label and pen stay but the
    // amount is left out; with 120 points it is printed as KSh1.20; the hidden section has neither
    // texts nor pen, though it also has 120 points.
    const Case cases[] = {
        {"no points", 0, true, {"Points to Use:"}, true},
        {"some points", 120, true, {"Points to Use:", "(", "120 ", "Pts)", "KSh1.20"}, true},
        {"hidden", 120, false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        SettlementPointsUseSection section(
            {.points = c.points, .amount = "1.2", .onTap = [&] { ++taps; }, .visible = c.visible});
        EXPECT_EQ(section.texts(), c.texts);
        // Fatal, because the pen is tapped next; the hidden case leaves the loop after this check.
        ASSERT_EQ(section.penButton() != nullptr, c.pen);
        if (!c.pen) continue;
        section.penButton()->tap();
        section.penButton()->tap();  // within 150 ms: ignored
        EXPECT_EQ(taps, 1);
    }
}

TEST_F(SettlementDeskSectionsTest, BalanceDueCard) {
    // An amount with one decimal and more than three whole digits shows both parts of the
    // formatting: the thousands comma and the padding to two decimals.
    SettlementBalanceDueSection section("1250.5");
    EXPECT_EQ(section.texts(), QStringList({"Balance Due:", "KSh1,250.50"}));
}

TEST_F(SettlementDeskSectionsTest, ChangeAndRemainingBarsButNoneForAnExactPayment) {
    // `refusal` is left out of most rows and is then nullopt, meaning there is no refusal text for
    // the payment.
    struct Case {
        const char* name;
        data_module::PaymentResult result;
        QStringList texts;
        std::optional<QString> refusal;
    };
    // The view is handed this sentence ready-made and must show it unchanged, including the amount
    // in brackets.
    const QString refusal = QStringLiteral("the total amount needs to be equal to the paid amount [195.00]");
    const Case cases[] = {
        {"exact", data_module::PaymentEqual{"100"}, {}},
        {"overpaid by 5", data_module::PaymentChange{"5"}, {"Change", "KSh5.00"}},
        {"underpaid by 5", data_module::PaymentRemaining{"5"}, {"Remaining", "KSh5.00"}},
        // more than due through a method that gives no change: the refusal, never a change to give
        {"overpaid without change", data_module::PaymentChange{"100"}, {refusal}, refusal},
        {"underpaid with a refusal that does not apply",
         data_module::PaymentRemaining{"5"},
         {"Remaining", "KSh5.00"},
         refusal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementChangeRemainView view(c.result, c.refusal);
        // An exact payment expects no texts, and then there must be no bar either, not merely an
        // empty one.
        EXPECT_EQ(view.bar() != nullptr, !c.texts.isEmpty());
        EXPECT_EQ(view.texts(), c.texts);
        // Two texts mean a label with its amount, and that bar is held to the fixed height. The
        // refusal is a single sentence, so it is checked below only for its minimum height and may
        // grow taller.
        if (view.bar() && c.texts.size() == 2) {
            EXPECT_EQ(view.bar()->maximumHeight(), SettlementChangeRemainView::kHeight);
        }
        if (view.bar()) {
            EXPECT_GE(view.bar()->minimumHeight(), SettlementChangeRemainView::kHeight);
        }
    }
}

}  // namespace
}  // namespace pos_module
