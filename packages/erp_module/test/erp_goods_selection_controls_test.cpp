// The goods rows' quantity stepper (buttons and their size, typing, leaving the field, the owner's
// value) and the selection bar (total, counts, badge, cart button).

#include "erp_module/test/erp_ui_test_support.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;

// Puts the controls into a shown, active window, because typing and leaving a field need real
// keyboard focus. reported collects what onChanged gives, in order, and params keeps the last
// arguments so that a test can change one and call rebuild.
class GoodsSelectionControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        // The symbol is global to the process, so the old one is kept for TearDown to put back.
        // The bar's totals are compared against the KSh and two decimals set here.
        savedSymbol = config_module::Config::symbol();
        config_module::SymbolConfig symbol = savedSymbol;
        symbol.currencySymbol = QStringLiteral("KSh");
        symbol.decimalDigits = 2;
        config_module::Config::setSymbol(symbol);
        window.resize(390, 200);
        new QVBoxLayout(&window);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override { config_module::Config::setSymbol(savedSymbol); }

    // The window owns the stepper once it is in the layout. Tests that make one for each case
    // delete it themselves, or the steppers would pile up in the window.
    GoodsQuantitySelector* selector(const char* quantity, bool allowZero, bool enable = true) {
        params = {.quantity = QuantityElement::from(quantity),
                  .onChanged = [this](QuantityElement q) { reported.push_back(q); },
                  .allowZero = allowZero,
                  .enable = enable};
        auto* made = new GoodsQuantitySelector(params);
        window.layout()->addWidget(made);
        return made;
    }
    // A failed ASSERT in here leaves only this helper; the calling test carries on.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        ASSERT_TRUE(pavu_test::spinUntil([&] { return box->hasFocus(); }));
        box->selectAll();
        // Clearing the old text is a change of its own and is reported as 0 before any key of the
        // new text. An empty text therefore gives exactly this one report.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    config_module::SymbolConfig savedSymbol;
    QWidget window;
    GoodsQuantitySelector::Params params;
    std::vector<QuantityElement> reported;
};

TEST_F(GoodsSelectionControlsTest, TheButtonsStopAtOneOrAtZeroAndPlusHasNoLimit) {
    struct Case {
        const char* start;
        bool allowZero;
        bool plus;
        const char* reported;
    };
    for (const Case& c :
         {Case{"1", false, false, "1"}, Case{"1", true, false, "0"}, Case{"0.5", false, false, "1"},
          Case{"3.5", true, false, "2.5"}, Case{"999999999", false, true, "1000000000"}}) {
        SCOPED_TRACE(c.start);
        reported.clear();
        GoodsQuantitySelector* stepper = selector(c.start, c.allowZero);
        erpClick(c.plus ? stepper->plusButton() : stepper->minusButton());
        // A click reports once even when the floor leaves the value as it was, as with 1 and no
        // allowZero.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0], QuantityElement::from(c.reported));
        EXPECT_EQ(stepper->textBox()->text(),
                  QuantityElement::from(c.start).toString());  // the owner writes it
        delete stepper;
    }
}

TEST_F(GoodsSelectionControlsTest, TheButtonsAreAFingersSizeAndTheFieldKeepsTheWidthItsOwnerGaveIt) {
    // the field widths the pickers, the cart, the line sheets and the stock sheets give
    for (const int fieldWidth : {56, 61, 66}) {
        SCOPED_TRACE(fieldWidth);
        GoodsQuantitySelector* stepper = selector("1", true);
        stepper->setFixedWidth(GoodsQuantitySelector::widthAround(fieldWidth));
        QLineEdit* field = stepper->textBox();
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            // QRect::right() is left plus width minus 1, so this is true once the plus button
            // reaches the right edge. Until the layout has applied the new width, the geometry
            // below would be out of date.
            return stepper->isVisible() && stepper->plusButton()->geometry().right() == stepper->width() - 1;
        }));
        EXPECT_GE(field->width(), fieldWidth);
        for (QWidget* button : {stepper->minusButton(), stepper->plusButton()}) {
            EXPECT_GE(button->width(), core_module::kMinTouchTarget);
            EXPECT_GE(button->height(), core_module::kMinTouchTarget);
            EXPECT_TRUE(stepper->rect().contains(button->geometry()));
            EXPECT_FALSE(button->geometry().intersects(field->geometry()));
        }
        // QRect::center() rounds to whole pixels, so an odd and an even height can differ by one
        // even when centred.
        EXPECT_LE(std::abs(field->geometry().center().y() - stepper->minusButton()->geometry().center().y()),
                  1);
        delete stepper;
    }
}

TEST_F(GoodsSelectionControlsTest, TypingKeepsOnlyAQuantityAndReportsEachChangeAtOnce) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* value;
    };
    // A leading zero is dropped from "05" and one is added to ".5". The last case has nine digits
    // before the point and four after it, as many as the field takes.
    for (const Case& c : {Case{"05", "5", "5"}, Case{"0.5", "0.5", "0.5"}, Case{".5", "0.5", "0.5"},
                          Case{"123456789.1234", "123456789.1234", "123456789.1234"}}) {
        SCOPED_TRACE(c.typed);
        reported.clear();
        GoodsQuantitySelector* stepper = selector("1", false);
        typeInto(stepper->textBox(), c.typed);
        EXPECT_EQ(stepper->textBox()->text(), c.shown);
        ASSERT_FALSE(reported.empty());
        // Each key reports, so only the last entry stands for the whole text.
        EXPECT_EQ(reported.back(), QuantityElement::from(c.value));
        EXPECT_EQ(stepper->quantity(), QuantityElement::from(c.value));
        EXPECT_TRUE(stepper->textBox()->accessibleDescription().isEmpty());
        delete stepper;
    }
}

// The texts break the rule in different ways: an exponent, a sign, a letter, ten digits, too many
// decimals, a value just above the maximum, and a comma. In each case the owner is given
// beyondRange() rather than a number guessed from the text.
TEST_F(GoodsSelectionControlsTest, ATextThatIsNoQuantityStaysAsTypedWithItsMessageAndIsReportedPastTheRange) {
    const QString message =
        QStringLiteral("Quantity must be a number from 0 to 999999999 with at most 4 decimals.");
    for (const char* typed :
         {"1e30", "-3", "12a3", "1234567890", "1.23456", "999999999.5", "1.5e3", "1.123456789012", "1,5"}) {
        SCOPED_TRACE(typed);
        reported.clear();
        // Removes the toast of the previous case, so that the one found below must come from this
        // text. Deleting a null pointer does nothing, which covers the first case.
        delete core_module::detail::currentToast();
        GoodsQuantitySelector* stepper = selector("2", false);
        typeInto(stepper->textBox(), typed);
        EXPECT_EQ(stepper->textBox()->text(), QString::fromLatin1(typed));  // never rewritten
        EXPECT_EQ(stepper->textBox()->accessibleDescription(), message);
        ASSERT_TRUE(core_module::detail::currentToast());
        ASSERT_FALSE(reported.empty());
        // no reading of it (1500, a figure rounded to 4 decimals): every document's save refuses it
        EXPECT_EQ(reported.back(), QuantityElement::beyondRange());
        // leaving the field and the owner's echo keep it as typed
        stepper->rebuild({.quantity = reported.back(), .onChanged = params.onChanged});
        window.setFocus();
        ASSERT_TRUE(pavu_test::spinUntil([&] { return !stepper->textBox()->hasFocus(); }));
        EXPECT_EQ(stepper->textBox()->text(), QString::fromLatin1(typed));
        // mended, the message goes
        typeInto(stepper->textBox(), "3");
        EXPECT_EQ(stepper->textBox()->text(), "3");
        EXPECT_EQ(reported.back(), QuantityElement::from(3));
        EXPECT_TRUE(stepper->textBox()->accessibleDescription().isEmpty());
        delete stepper;
    }
}

TEST_F(GoodsSelectionControlsTest, ClearingReportsZeroAndLeavingTheEmptyFieldNormalisesIt) {
    // Gives the focus somewhere to go when the stepper's field is left.
    auto* other = new QLineEdit;
    window.layout()->addWidget(other);
    for (const bool allowZero : {true, false}) {
        SCOPED_TRACE(allowZero);
        reported.clear();
        GoodsQuantitySelector* stepper = selector("4", allowZero);
        typeInto(stepper->textBox(), "");
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0], QuantityElement::from(0));
        EXPECT_EQ(stepper->textBox()->text(), "");
        other->setFocus();
        // Leaving the empty field writes the floor into it and reports again, even with allowZero,
        // where the second report is 0 like the first.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return reported.size() == 2; }));
        EXPECT_EQ(stepper->textBox()->text(), allowZero ? "0" : "1");
        EXPECT_EQ(reported[1], QuantityElement::from(allowZero ? 0 : 1));
        delete stepper;
    }
}

TEST_F(GoodsSelectionControlsTest, DisabledButtonsAreFaintAndTheOwnersValueRewritesOnlyWhenItDiffers) {
    GoodsQuantitySelector* stepper = selector("2", true, false);
    EXPECT_EQ(stepper->buttonAlpha(), GoodsQuantitySelector::kDisabledAlpha);
    // Called directly and not through the buttons, so the methods themselves have to respect the
    // disabled state.
    stepper->decrease();
    stepper->increase();
    EXPECT_TRUE(reported.empty());

    params.enable = true;
    stepper->rebuild(params);
    EXPECT_EQ(stepper->buttonAlpha(), 255);
    typeInto(stepper->textBox(), "7.");
    // A trailing point is accepted as typed and counts for nothing in the value.
    EXPECT_EQ(stepper->quantity(), QuantityElement::from(7));
    // the same value again keeps what the user typed
    stepper->rebuild(params);
    // params.quantity is still 2 while the field stands for 7, so a rebuild with the owner's
    // unchanged value does not overwrite what was typed.
    EXPECT_EQ(stepper->textBox()->text(), "7.");
    params.quantity = QuantityElement::from("2.50");
    stepper->rebuild(params);
    // A new value from the owner does replace the text, and it is shown in the quantity's own
    // form: "2.50" becomes "2.5".
    EXPECT_EQ(stepper->textBox()->text(), "2.5");
    EXPECT_EQ(stepper->quantity(), QuantityElement::from("2.5"));
}

// Without a symbol, or with an empty one, the bar falls back to the configured KSh; a given "$"
// replaces it. The price text "1234.5" is shown with a thousands comma and two decimals.
TEST_F(GoodsSelectionControlsTest, TheSelectionBarShowsTheTotalTheCountsAndTheCart) {
    int confirms = 0;
    int carts = 0;
    struct Case {
        std::optional<QString> symbol;
        const char* total;
    };
    for (const Case& c : {Case{QStringLiteral("$"), "$1,234.50"}, Case{std::nullopt, "KSh1,234.50"},
                          Case{QString(), "KSh1,234.50"}}) {
        GoodsOrderBottomView bar({.totalPrice = "1234.5",
                                  .spuItemLength = 3,
                                  .skuItemLength = QuantityElement::from(0),
                                  .onConfirm = [&] { ++confirms; },
                                  .onTapCart = [&] { ++carts; },
                                  .currencySymbol = c.symbol});
        EXPECT_EQ(bar.totalLabel()->text(), c.total);
        EXPECT_EQ(bar.countsLabel()->text(), "Products 3    QTY 0");
        ASSERT_NE(bar.cartButton(), nullptr);
        EXPECT_EQ(bar.badge()->text(), "0");  // shown for 0 too
    }
    GoodsOrderBottomView bar({.totalPrice = "10",
                              .spuItemLength = 2,
                              .skuItemLength = QuantityElement::from("7.5"),
                              .onConfirm = [&] { ++confirms; },
                              .onTapCart = [&] { ++carts; }});
    // The badge follows skuItemLength, here 7.5, and not the 2 products.
    EXPECT_EQ(bar.badge()->text(), "7.5");
    erpClick(bar.cartButton());
    erpClick(bar.confirmButton());
    EXPECT_EQ(carts, 1);
    EXPECT_EQ(confirms, 1);

    GoodsOrderBottomView noCart({.totalPrice = "10", .showCart = false});
    // Without the cart neither widget is made, so both accessors return null and callers have to
    // check.
    EXPECT_EQ(noCart.cartButton(), nullptr);
    EXPECT_EQ(noCart.badge(), nullptr);
}

}  // namespace
}  // namespace erp_module::test
