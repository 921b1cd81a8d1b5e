/*
 * Checks the order discount feature at three levels: the state object and key functions alone, the
 * page with its desk and mobile layouts inside a real navigator, and the route that builds the
 * page. Fixture lines worth 130 feed an OrderDiscountParameter; its order amount bounds the
 * discount and is the base for a percentage, while the after-discount figure comes from the lines.
 * Expected sums are worked out through FinanceUtils, so the tests compare the state with the same
 * policy code instead of fixed tax figures. The currency symbol is global, so tests that depend on
 * its decimal places replace it for their own scope. Dialog tests open the page, drive it by keys
 * or taps, then await the value handed back by the pop.
 */
#include "pos_module/src/screen/settlement/discount/order_discount.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/src/screen/settlement/discount/order_utils.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_desk_layout.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_mobile_layout.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using data_module::SkuItem;
using pos_module::DiscountType;
using pos_module::OrderDiscountParameter;
using pos_module::OrderDiscountState;

// Scope guard for the global currency symbol. It has to be declared before the state or page under
// test is built, and it restores the earlier symbol on leaving the scope, including when a failed
// ASSERT returns early.
class OrderDiscountCurrency {
public:
    // The old symbol is stored in the initializer list, before the body replaces the global one;
    // reading it later would save the test's own symbol.
    explicit OrderDiscountCurrency(int digits) : saved_(config_module::Config::symbol()) {
        auto symbol = pos_module::testing::kenyanShillings();
        symbol.decimalDigits = digits;
        config_module::Config::setSymbol(symbol);
    }
    ~OrderDiscountCurrency() { config_module::Config::setSymbol(saved_); }

private:
    config_module::SymbolConfig saved_;
};

// Builds one order line from decimal texts. The same number serves as skuId and id, which keeps
// lines distinct, and a line has a zero tax rate unless the caller gives one.
SkuItem odLine(int64_t skuId, const char* price, const char* quantity, const char* rate = "0") {
    SkuItem line;
    line.skuId = skuId;
    line.id = skuId;
    line.name = "goods " + std::to_string(skuId);
    line.originPrice = price;
    line.quantity = core_module::QuantityElement::from(quantity);
    line.saleTaxRate = rate;
    return line;
}

// The order amount is independent of the lines, which always come to 50 x 2 + 30 x 1 = 130. Tests
// use this to tell the two apart: with an order amount of 200, a 10 percent rate gives 20, and
// that 20 is then taken off 130, not off 200.
OrderDiscountParameter odParameter(std::string orderAmount, DiscountType type, std::string amount = "0",
                                   std::optional<std::string> rate = std::nullopt, bool exempt = false) {
    OrderDiscountParameter p;
    p.orderAmount = std::move(orderAmount);
    p.discountAmount = std::move(amount);
    p.discountRate = std::move(rate);
    p.isExempt = exempt;
    // Only the first line is taxed, so taxable and total sums can differ and the exemption tests
    // have something to detect.
    p.skuItems = {odLine(1, "50", "2", "10"), odLine(2, "30", "1", "0")};
    p.totalQuantity = core_module::QuantityElement::from("3");
    p.discountType = type;
    return p;
}

// Returns the taxable sum first and the total sum second, after the discount has been spread over
// the lines by FinanceUtils. The texts are unrounded; callers pass them through roundDecimalText
// before comparing with what the state reports.
std::pair<std::string, std::string> odSums(const std::vector<SkuItem>& lines, const std::string& discount) {
    auto vos = data_module::FinanceUtils::calculateSkuVoList(lines, discount).right();
    core_module::CalculatorCore taxable("0", 9), total("0", 9);
    for (const auto& vo : vos) {
        // Amounts of sub entries are added beside the amount of the entry that holds them.
        for (const auto& child : vo.sub) {
            taxable.add(child.taxableAmount.text());
            total.add(child.totalAmount.text());
        }
        taxable.add(vo.taxableAmount.text());
        total.add(vo.totalAmount.text());
    }
    return {taxable.raw(), total.raw()};
}

// The constructor alone must produce the result; no setter is called in these three cases.
TEST(OrderDiscountState, OpeningComputesTheAppliedDiscountAtOnce) {
    OrderDiscountCurrency currency(2);
    {
        SCOPED_TRACE("percent");
        OrderDiscountState state(odParameter("130", DiscountType::percent, "0", "10"));
        EXPECT_EQ(state.percentText(), "10");
        // 10 percent of the order amount 130.
        EXPECT_EQ(state.percentToAmount(), "13");
        EXPECT_EQ(state.afterDiscountAmount(),
                  core_module::roundDecimalText(odSums(state.parameter().skuItems, "13").second));
        // Without this check the comparison above would also pass if both sides were empty.
        EXPECT_FALSE(state.afterDiscountAmount().empty());
    }
    {
        SCOPED_TRACE("amount");
        OrderDiscountState state(odParameter("130", DiscountType::fixAmount, "30"));
        EXPECT_EQ(state.amountText(), "30");
        // The lines' 130 less the fixed 30.
        EXPECT_EQ(state.afterDiscountAmount(), "100");
    }
    {
        SCOPED_TRACE("empty rate computes nothing");
        OrderDiscountState state(odParameter("130", DiscountType::percent));
        EXPECT_TRUE(state.afterDiscountAmount().empty());
    }
}

// An exempt order reports the sum of taxable amounts, any other order the sum of totals, both
// after the discount is applied.
TEST(OrderDiscountState, ExemptionSumsTaxableAmountsOtherwiseTotals) {
    OrderDiscountCurrency currency(2);
    for (bool exempt : {false, true}) {
        SCOPED_TRACE(exempt);
        OrderDiscountState state(odParameter("130", DiscountType::fixAmount, "0", std::nullopt, exempt));
        state.setAmountText("20");
        const auto [taxable, total] = odSums(state.parameter().skuItems, "20");
        EXPECT_EQ(state.afterDiscountAmount(), core_module::roundDecimalText(exempt ? taxable : total));
    }
    // The loop would still pass if both sums happened to be equal. This pair, differing only in
    // the exempt flag, proves that the flag changes the figure.
    OrderDiscountState exempt(odParameter("130", DiscountType::fixAmount, "0", std::nullopt, true));
    exempt.setAmountText("1");
    OrderDiscountState plain(odParameter("130", DiscountType::fixAmount, "0", std::nullopt, false));
    plain.setAmountText("1");
    EXPECT_NE(exempt.afterDiscountAmount(), plain.afterDiscountAmount());
}

// Follows one state through percent, fixed amount and back to percent, since the fallback at the
// end depends on the parameter's original rate of 10 surviving both switches.
TEST(OrderDiscountState, SwitchingTypeEmptiesTheOtherFieldAndRecomputes) {
    OrderDiscountCurrency currency(2);
    OrderDiscountState state(odParameter("130", DiscountType::percent, "0", "10"));
    state.setDiscountType(DiscountType::fixAmount);
    EXPECT_TRUE(state.percentText().isEmpty());
    // The opening amount was "0", so after the rate is dropped nothing is taken off the lines'
    // 130.
    EXPECT_EQ(state.afterDiscountAmount(), "130");
    state.setAmountText("30");
    state.setDiscountType(DiscountType::percent);
    EXPECT_TRUE(state.amountText().isEmpty());
    // An emptied rate falls back to the rate applied before.
    EXPECT_EQ(state.percentToAmount(), "13");
    // The confirmed amount is the fallback 13, yet the rate is reported as the field holds it,
    // empty. A consumer of this result must therefore not rely on the rate being filled for a
    // percent discount.
    const auto data = state.confirm();
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, (pos_module::OrderDiscountData{"13", "", DiscountType::percent}));
}

// The limit is inclusive: 200 against 130 is exceeded, 130 itself is not. While exceeded, the
// after-discount figure is held at "0" instead of going negative, and confirm yields no value.
TEST(OrderDiscountState, ExceededAmountBlocksConfirmUntilLowered) {
    OrderDiscountCurrency currency(2);
    OrderDiscountState state(odParameter("130", DiscountType::fixAmount));
    state.setAmountText("200");
    EXPECT_TRUE(state.isExceeded());
    EXPECT_EQ(state.afterDiscountAmount(), "0");
    EXPECT_FALSE(state.confirm());
    state.setAmountText("130");
    EXPECT_FALSE(state.isExceeded());
    // Surrounding spaces are dropped, so the confirmed amount is "20".
    state.setAmountText(" 20 ");
    ASSERT_TRUE(state.confirm());
    EXPECT_EQ(*state.confirm(), (pos_module::OrderDiscountData{"20", "", DiscountType::fixAmount}));
    // Exact comparison beyond double precision.
    EXPECT_TRUE(pos_module::isDiscountExceeded("130.000000001", "130"));
    // Text that is not a number counts as not exceeded.
    EXPECT_FALSE(pos_module::isDiscountExceeded("abc", "130"));
}

// The amount derived from a rate is not rounded to the currency's two places: 99.99 x 15 / 100
// stays 14.9985, where rounding would give 15.00.
TEST(OrderDiscountState, RateAmountKeepsNinePlaces) {
    OrderDiscountCurrency currency(2);
    OrderDiscountState state(odParameter("99.99", DiscountType::percent));
    state.setPercentText("15");
    EXPECT_EQ(state.percentToAmount(), "14.9985");
    OrderDiscountState other(odParameter("200", DiscountType::percent));
    // The leading space is stripped from the rate before it is used and before it is returned: 200
    // x 15 / 100 = 30, with "15" as the rate.
    other.setPercentText(" 15");
    EXPECT_EQ(*other.confirm(), (pos_module::OrderDiscountData{"30", "15", DiscountType::percent}));
}

// Describes the on-screen key pad as a pure function from current text and key to new text.
// Physical typing goes by the separate acceptance rules tested further below.
TEST(OrderDiscountKeys, AmountKeyTable) {
    struct Case {
        const char* text;
        const char* key;
        int digits;
        const char* bound;
        // Chooses between two meanings of a key: appended as a character, or added as a number to
        // the current value.
        bool isAdd;
        // No value means the key is refused, which is different from a result that is an empty
        // text.
        std::optional<QString> expected;
    };
    // Worked cases: a lone "0" is replaced, so "0" and "7" give "7", not "07". Appending 9 to "59"
    // makes 599, which is cut to the bound 80; adding 50 to "50" makes 100, cut to 80 as well. A
    // third decimal is refused at two digits, and the point is refused when the currency has none.
    // Deleting turns "12" into "1".
    const Case cases[] = {
        {"", "0", 2, "80", false, "0"},
        {"0", ".", 2, "80", false, "0."},
        {"0.", "5", 2, "80", false, "0.5"},
        {"0.5", "5", 2, "80", false, "0.55"},
        {"0.55", "5", 2, "80", false, std::nullopt},
        {"0", "7", 2, "80", false, "7"},
        {"0", "7", 0, "80", false, "7"},
        {"7", ".", 0, "80", false, std::nullopt},
        {"", ".", 0, "80", false, std::nullopt},
        {"", "50", 2, "80", true, "50"},
        {"50", "50", 2, "80", true, "80"},
        {"5", "9", 2, "80", false, "59"},
        {"59", "9", 2, "80", false, "80"},
        {"12", "", 2, "80", false, "1"},
        {"", "", 2, "80", false, std::nullopt},
        {"0.555", "", 3, "80", false, "0.55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key + " digits " + std::to_string(c.digits));
        EXPECT_EQ(pos_module::applyDiscountAmountKey(c.text, c.key, c.digits, c.bound, c.isAdd), c.expected);
    }
}

// Same scheme for rates, with a fixed ceiling of 100 and whole numbers only, so neither a digit
// count nor a bound is passed.
TEST(OrderDiscountKeys, RateKeyTable) {
    struct Case {
        const char* text;
        const char* key;
        bool isAdd;
        std::optional<QString> expected;
    };
    // 99 followed by 9 would read 999 and 95 plus 10 is 105; both end at 100. The point is
    // refused, and a lone "0" is replaced by the next digit.
    const Case cases[] = {
        {"", "9", false, "9"},     {"9", "9", false, "99"}, {"99", "9", false, "100"},
        {"95", "10", true, "100"}, {"", "20", true, "20"},  {"5", ".", false, std::nullopt},
        {"0", "4", false, "4"},    {"45", "", false, "4"},  {"", "", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        EXPECT_EQ(pos_module::applyDiscountRateKey(c.text, c.key, c.isAdd), c.expected);
    }
}

// These functions accept or reject a whole candidate text and never alter it, unlike the key
// functions, which cap a value that is too large.
TEST(OrderDiscountKeys, TypingRules) {
    // The last argument limits the whole text to nine characters. Without it the same
    // twelve-character text passes, because its integer part has just nine digits.
    EXPECT_TRUE(pos_module::acceptsDiscountAmountInput("123456789.12", 2, false));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("123456789.12", 2, true));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("1.123", 2, false));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("1.5", 0, false));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("-1", 2, false));
    // Ten integer digits are refused even without the limit on the whole text.
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("1234567890", 0, false));
    EXPECT_TRUE(pos_module::acceptsDiscountAmountInput("123456789", 0, true));
    // An empty rate has to be accepted, otherwise the field could not be cleared by typing.
    EXPECT_TRUE(pos_module::acceptsDiscountRateInput(""));
    EXPECT_TRUE(pos_module::acceptsDiscountRateInput("100"));
    EXPECT_FALSE(pos_module::acceptsDiscountRateInput("101"));
    EXPECT_FALSE(pos_module::acceptsDiscountRateInput("1a"));
    EXPECT_FALSE(pos_module::acceptsDiscountRateInput("1.5"));
}

}  // namespace

namespace {

using pos_module::OrderDiscountData;
using pos_module::SetOrderDiscountDeskLayout;
using pos_module::SetOrderDiscountMobileLayout;
using pos_module::SetOrderDiscountPage;

// A window with the root navigator, so the page opens as a dialog and answers through the pop.
class SetOrderDiscountDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static, so the texts are loaded once for the whole run and not for each
        // test.
        static const auto texts = pos_module::testing::loadTexts("en");
        (void)texts;
        window.resize(1000, 900);
        window.show();
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        // Tests call SetOrderDiscountPage::open without passing a navigator, so the one tied to
        // this window is made available through DI first.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    // Takes the navigator out of the global registry so that it does not outlive this test there
    // and the next SetUp can register its own.
    void TearDown() override { core_module::DI::unregister<core_module::AppNavigator>(); }

    template <class D>
    D* shown() {
        // A closed dialog may still be a child of the window until its deferred deletion runs, and
        // findChild could then return that old one. This matters in tests that open the page more
        // than once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the dialogs closed before
        D* dialog = nullptr;
        // Opening is asynchronous, so the event loop runs until a visible D appears. A null result
        // means none was found, which is why callers assert on the pointer before using it.
        pos_module::testing::spinUntil(
            [&] { return (dialog = window.findChild<D*>()) != nullptr && dialog->isVisible(); });
        return dialog;
    }
    // The home route pushed in SetUp occupies the first place in the stack, so a size of one means
    // no dialog.
    bool dialogOpen() const { return root->stack().size() > 1; }

    // Declared first and so destroyed last: the router that has this window as its host goes away
    // before it.
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

// Runs the complete desk path: open with an applied rate, edit by key pad, confirm, receive the
// result.
TEST_F(SetOrderDiscountDialogTest, OpensOnTheAppliedDiscountAndConfirmsTheRateAmount) {
    OrderDiscountCurrency currency(2);
    auto opening = SetOrderDiscountPage::open(odParameter("200", DiscountType::percent, "0", "10"));
    auto* desk = shown<SetOrderDiscountDeskLayout>();
    ASSERT_TRUE(desk);
    EXPECT_TRUE(desk->isVisible());
    EXPECT_TRUE(desk->rateField()->isVisible());
    EXPECT_FALSE(desk->amountField()->isVisible());
    EXPECT_EQ(desk->rateField()->text(), "10");
    EXPECT_EQ(desk->typeMenu()->chosen()->label, "%");
    // the applied rate is computed at once
    const auto [taxable, total] = odSums(desk->state().parameter().skuItems, "20");
    (void)taxable;
    EXPECT_EQ(desk->afterDiscountText(),
              "KSh" + core_module::MoneyFormatter::format(core_module::roundDecimalText(total)));
    // The quantity and the amount to pay come from the parameter, hence 200.00 here although the
    // lines come to 130.
    EXPECT_EQ(desk->totalsTexts(), QStringList({"Total QTY:", "3", "Amount to Pay:", "KSh200.00",
                                                "After Discount Amount:", desk->afterDiscountText()}));
    // Deleting turns "10" into "1", and the 5 then makes "15"; 15 percent of 200 is the 30
    // expected in the result.
    desk->pressKey("");
    desk->pressKey("5");
    EXPECT_EQ(desk->rateField()->text(), "15");
    desk->keyPad()->confirmButton()->findChild<zu_devora_zar::SingleGestureDetector*>()->tap();
    // The pop completes the opened task, so the dialog is checked as closed only after this wait.
    const auto result = pavu_test::await(std::move(opening));
    EXPECT_FALSE(dialogOpen());
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (OrderDiscountData{"30", "15", DiscountType::percent}));
}

// The page is built directly, without the navigator, since only the labels of its two layouts are
// compared.
TEST_F(SetOrderDiscountDialogTest, AfterDiscountShowsTaxableSumsWithExemptionAndTotalsWithout) {
    OrderDiscountCurrency currency(2);
    for (bool exempt : {false, true}) {
        SCOPED_TRACE(exempt);
        SetOrderDiscountPage page(odParameter("130", DiscountType::fixAmount, "20", std::nullopt, exempt));
        const auto [taxable, total] = odSums(page.desk()->state().parameter().skuItems, "20");
        const QString expected =
            core_module::formatCurrency(core_module::roundDecimalText(exempt ? taxable : total));
        EXPECT_EQ(page.desk()->afterDiscountText(), expected);
        EXPECT_EQ(page.mobile()->afterDiscountText(), expected);
    }
}

// With no opening amount the state holds no after-discount figure at all, and the labels turn that
// into a formatted zero.
TEST_F(SetOrderDiscountDialogTest, AnEmptyOpeningTextComputesNothing) {
    OrderDiscountCurrency currency(2);
    SetOrderDiscountPage page(odParameter("130", DiscountType::fixAmount, ""));
    EXPECT_TRUE(page.desk()->state().afterDiscountAmount().empty());
    EXPECT_EQ(page.desk()->afterDiscountText(), "KSh0.00");
    EXPECT_EQ(page.mobile()->afterDiscountText(), "KSh0.00");
    EXPECT_EQ(page.wrapper()->shown(), page.desk());
}

// The field accepts an amount above the limit and reports it, whereas the key pad caps it.
// Confirming must do nothing until the text is lowered.
TEST_F(SetOrderDiscountDialogTest, TypedAmountAboveTheTotalShowsTheCutLimitAndConfirmIsInert) {
    OrderDiscountCurrency currency(2);
    auto opening = SetOrderDiscountPage::open(odParameter("130.456", DiscountType::fixAmount, ""));
    auto* desk = shown<SetOrderDiscountDeskLayout>();
    ASSERT_TRUE(desk);
    desk->amountField()->setFocus();
    QTest::keyClicks(desk->amountField(), "200");
    // the limit is cut, not rounded, to the currency's places
    EXPECT_EQ(desk->exceededText(), "Exceeded maximum discount amount(KSh130.45)");
    EXPECT_EQ(desk->afterDiscountText(), "KSh0.00");
    desk->confirm();
    // Runs pending deletions first so that the search below cannot pick up a gesture detector that
    // is already marked for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desk->keyPad()->confirmButton()->findChild<zu_devora_zar::SingleGestureDetector*>()->tap();
    // Gives a pop queued by mistake time to take effect; checking at once could find the dialog
    // open merely because the event had not run yet.
    ASSERT_TRUE(pos_module::testing::spinPastQueued());  // refused as it was tapped
    EXPECT_TRUE(dialogOpen());
    // Two deletions take "200" through "20" to "2", the amount confirmed below.
    QTest::keyClick(desk->amountField(), Qt::Key_Backspace);
    QTest::keyClick(desk->amountField(), Qt::Key_Backspace);
    EXPECT_TRUE(desk->exceededText().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desk->keyPad()->confirmButton()->findChild<zu_devora_zar::SingleGestureDetector*>()->tap();
    const auto result = pavu_test::await(std::move(opening));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (OrderDiscountData{"2", "", DiscountType::fixAmount}));
}

// The order amount of 80 is the cap here, while the after-discount labels start from the lines'
// 130.
TEST_F(SetOrderDiscountDialogTest, TheKeyPadCapsAtTheTotalAndTheTypeSwitchEmptiesTheOtherField) {
    OrderDiscountCurrency currency(2);
    SetOrderDiscountPage page(odParameter("80", DiscountType::fixAmount, ""));
    auto* desk = page.desk();
    desk->pressKey("50", true);
    EXPECT_EQ(desk->amountField()->text(), "50");
    // Adds numerically: 50 + 50 = 100, capped at 80. Because the cap is applied first, no exceeded
    // message appears.
    desk->pressKey("50", true);
    EXPECT_EQ(desk->amountField()->text(), "80");
    EXPECT_TRUE(desk->exceededText().isEmpty());
    EXPECT_EQ(desk->afterDiscountText(), "KSh50.00");  // 130 of lines less 80
    desk->chooseType(DiscountType::percent);
    EXPECT_TRUE(desk->amountField()->text().isEmpty());
    EXPECT_EQ(desk->typeMenu()->chosen()->label, "%");
    desk->pressKey(".");
    EXPECT_TRUE(desk->rateField()->text().isEmpty());
    // The text goes 9, 99, then 999 cut to 100, and 100 percent of the order amount is 80.
    for (const char* key : {"9", "9", "9"}) desk->pressKey(key);
    EXPECT_EQ(desk->rateField()->text(), "100");
    EXPECT_EQ(desk->afterDiscountText(), "KSh50.00");  // the rate's amount, 80
    desk->chooseType(DiscountType::fixAmount);
    EXPECT_TRUE(desk->rateField()->text().isEmpty());
    EXPECT_EQ(desk->typeMenu()->chosen()->label, "KSh");
    // After a switch, an empty amount counts as no discount and the full 130 is shown, unlike an
    // empty opening text, which shows zero.
    EXPECT_EQ(desk->afterDiscountText(), "KSh130.00");
}

// Leaving without confirming must complete the task with no value, even though the dialog opened
// with a discount of 30 already applied.
TEST_F(SetOrderDiscountDialogTest, CloseAndBackReturnNothing) {
    OrderDiscountCurrency currency(2);
    for (const char* how : {"close", "back"}) {
        SCOPED_TRACE(how);
        auto opening = SetOrderDiscountPage::open(odParameter("130", DiscountType::fixAmount, "30"));
        auto* desk = shown<SetOrderDiscountDeskLayout>();
        ASSERT_TRUE(desk);
        auto* button = std::string(how) == "close" ? desk->closeButton() : desk->keyPad()->backButton();
        // The button may be a gesture detector itself, contain one, or be neither, and each case
        // needs its own way of being pressed.
        auto* tap = qobject_cast<zu_devora_zar::SingleGestureDetector*>(button);
        if (!tap) tap = button->findChild<zu_devora_zar::SingleGestureDetector*>();
        if (tap)
            tap->tap();
        else
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(pavu_test::await(std::move(opening)));
        EXPECT_FALSE(dialogOpen());
    }
}

TEST_F(SetOrderDiscountDialogTest, TypingRulesHoldOnBothLayouts) {
    OrderDiscountCurrency currency(2);
    SetOrderDiscountPage page(odParameter("130", DiscountType::percent, "0", "10"));
    // The two layouts are shown by hand because the page is not opened through the navigator and
    // both must take key input.
    page.desk()->show();
    page.mobile()->show();
    struct Layout {
        const char* name;
        QLineEdit* rate;
        QLineEdit* amount;
        std::function<void(DiscountType)> choose;
    };
    // Each layout keeps its own texts: choosing a fixed amount on the desk empties the desk rate,
    // yet the mobile rate still reads "10" when its turn comes.
    const Layout layouts[] = {
        {"desk", page.desk()->rateField(), page.desk()->amountField(),
         [&](DiscountType t) { page.desk()->chooseType(t); }},
        {"mobile", page.mobile()->rateField(), page.mobile()->amountField(),
         [&](DiscountType t) { page.mobile()->chooseType(t); }},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        layout.rate->setFocus();
        // Puts the cursor after "10" without selecting, so that the next key would form "105";
        // typed over a selection it would replace the text instead.
        layout.rate->end(false);
        QTest::keyClicks(layout.rate, "5");  // "105" is refused
        EXPECT_EQ(layout.rate->text(), "10");
        QTest::keyClicks(layout.rate, "a");
        EXPECT_EQ(layout.rate->text(), "10");
        layout.choose(DiscountType::fixAmount);
        EXPECT_TRUE(layout.rate->text().isEmpty());
        layout.amount->setFocus();
        QTest::keyClicks(layout.amount, "1.234");  // the third decimal is refused
        EXPECT_EQ(layout.amount->text(), "1.23");
    }
    // the desk field takes at most 9 characters, the mobile one has no such limit
    page.desk()->amountField()->clear();
    QTest::keyClicks(page.desk()->amountField(), "123456789.1");
    EXPECT_EQ(page.desk()->amountField()->text(), "123456789");
    page.mobile()->amountField()->clear();
    QTest::keyClicks(page.mobile()->amountField(), "123456789.1");
    EXPECT_EQ(page.mobile()->amountField()->text(), "123456789.1");
}

// Here the page is pushed through the general showDialog, so the answer arrives as a variant and
// has to be converted to OrderDiscountData.
TEST_F(SetOrderDiscountDialogTest, MobileConfirmIsInertWhileExceededAndPopsTheResult) {
    OrderDiscountCurrency currency(2);
    auto pushed = navigator->showDialog(
        [] { return new SetOrderDiscountPage(odParameter("130", DiscountType::fixAmount, "")); });
    auto* page = shown<SetOrderDiscountPage>();
    ASSERT_TRUE(page);
    auto* mobile = page->mobile();
    // In this wide window the desk layout is the one presented, so the mobile one is shown
    // explicitly before it is typed into.
    mobile->show();
    mobile->amountField()->setFocus();
    QTest::keyClicks(mobile->amountField(), "140");
    EXPECT_TRUE(mobile->exceededShown());
    mobile->confirm();
    EXPECT_TRUE(dialogOpen());
    // Turns "140" into "14", which is within 130 and leaves 130 - 14 = 116.
    QTest::keyClick(mobile->amountField(), Qt::Key_Backspace);
    EXPECT_FALSE(mobile->exceededShown());
    EXPECT_EQ(mobile->afterDiscountText(), "KSh116.00");
    mobile->confirm();
    const auto result = pavu_test::await(std::move(pushed));
    ASSERT_TRUE(result && result->canConvert<OrderDiscountData>());
    EXPECT_EQ(result->value<OrderDiscountData>(), (OrderDiscountData{"14", "", DiscountType::fixAmount}));
}

// Uses the builder from the route table without a navigator, once without arguments and once with
// them.
TEST(SetOrderDiscountRoute, OpensThePageWithItsParameterAndNeedsItsArguments) {
    const auto& pages = pos_module::posRoutePages();
    const auto builder = pages.at(QStringLiteral("SetOrderDiscountRoute"));
    try {
        // The delete only matters if the builder returns a page instead of throwing; the failure
        // on the next line then reports the absent error.
        delete builder(core_module::PageRouteInfo(QStringLiteral("SetOrderDiscountRoute")));
        ADD_FAILURE() << "no error";
    } catch (const core_module::MissingOrInvalidParameterError& e) {
        EXPECT_EQ(e.argsClass(), "SetOrderDiscountRouteArgs");
    }
    pos_module::SetOrderDiscountRouteArgs args;
    args.parameter = odParameter("130", DiscountType::percent, "0", "10");
    // The builder returns a raw pointer that the caller owns, so it goes into a unique_ptr at
    // once.
    std::unique_ptr<QWidget> page(builder(core_module::argsRoute("SetOrderDiscountRoute", args)));
    auto* discount = qobject_cast<SetOrderDiscountPage*>(page.get());
    ASSERT_TRUE(discount);
    EXPECT_EQ(discount->desk()->rateField()->text(), "10");
    EXPECT_EQ(discount->mobile()->rateField()->text(), "10");
}

// The order discount dialog, wide and narrow, in the theme the root view gives the application.
TEST_F(SetOrderDiscountDialogTest, BothLayoutsDrawInTheThemeFontWithFramedControls) {
    // Held for the whole test so that both layouts are built and audited under the application
    // theme.
    const pavu_test::ApplicationThemeScope theme;
    OrderDiscountCurrency currency(2);
    auto opening = SetOrderDiscountPage::open(odParameter("200", DiscountType::percent, "0", "10"));
    auto* desk = shown<SetOrderDiscountDeskLayout>();
    ASSERT_TRUE(desk);
    // Lets queued work finish before the audit, so it sees the settled widgets.
    ASSERT_TRUE(pos_module::testing::spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(window), "") << "the desktop layout";
    (void)navigator->pop();
    // The first dialog must be off the stack before the second is pushed, or the next search could
    // meet both.
    ASSERT_TRUE(pos_module::testing::spinUntil([&] { return !dialogOpen(); }));

    auto pushed = navigator->showDialog(
        [] { return new SetOrderDiscountPage(odParameter("130", DiscountType::fixAmount, "")); });
    auto* page = shown<SetOrderDiscountPage>();
    ASSERT_TRUE(page);
    page->mobile()->show();
    ASSERT_TRUE(pos_module::testing::spinPastQueued());
    // Audits only the mobile widget and not the whole window, which holds the rest of the page
    // too.
    EXPECT_EQ(pavu_test::designSystemReport(*page->mobile()), "") << "the narrow layout";
}

}  // namespace
