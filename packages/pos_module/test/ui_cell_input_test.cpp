/*
 * Drives the quantity selector and the payment cells with clicks, key presses and focus changes,
 * and checks what they show and what they report. In the tests the callbacks append to local
 * lists, and an extra line edit takes the focus where leaving a field matters. A step or a tap is
 * only reported: the widget goes on showing its old value until its owner calls update(). The
 * currency symbol and the flag host are shared beyond a single widget, so the tests that set them
 * also put them back.
 */
#include "pos_module/src/screen/settlement/payment/payment_amount_field.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/cell/quantity_step_button.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/ui/input/primary_text_field.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "tests/support/await_task.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pos_module;
using core_module::QuantityElement;

namespace {

QuantityElement inputQty(const char* text) {
    return QuantityElement::from(text);
}

}  // namespace

TEST(QuantitySelector, ButtonsTypingAndFocusFollowTheirRules) {
    // Each case runs on a new selector. The steps in action are split at '|' and run in order;
    // reported is the last value handed to onChanged, and nullopt demands that nothing was
    // reported at all.
    struct Case {
        const char* name;
        const char* shown;
        std::optional<QString> max;
        bool enable;
        const char* action;  // "minus", "plus", "type:<text>", "focus", "field", "press-minus"
        const char* text;    // the field afterwards
        std::optional<const char*> reported;
    };
    // A step is reported but leaves the field alone: from 5, minus reports 4 while the text stays
    // 5. Minus stops at the minimum, so 1.5 reports 1 and not 0.5, and plus goes beyond both max
    // and the typing limit of 9999. Typed text is limited on entry (5 becomes 3 with a max of 3)
    // but reported only when the field loses the focus.
    const Case cases[] = {
        {"minus at the minimum", "1", std::nullopt, true, "minus", "1", std::nullopt},
        {"minus above the minimum", "1.5", std::nullopt, true, "minus", "1.5", "1"},
        {"minus well above", "5", std::nullopt, true, "minus", "5", "4"},
        {"plus without max", "9999", std::nullopt, true, "plus", "9999", "10000"},
        {"plus ignores max", "3", "3", true, "plus", "3", "4"},
        {"typing past no max", "1", std::nullopt, true, "type:99999", "9999", std::nullopt},
        {"typing past max", "1", "3", true, "type:5", "3", std::nullopt},
        {"focus with max", "1", "3", true, "type:5|focus", "3", "3"},
        {"focus without max", "1", std::nullopt, true, "type:2.5|focus", "2.5", "2.5"},
        // a step pressed through the accessibility interface leaves the focus in the field: leaving it
        // later must not report the shown quantity again over the step
        {"a step, then the field left", "5", std::nullopt, true, "field|press-minus|focus", "5", "4"},
        {"disabled plus", "2", std::nullopt, false, "plus", "2", std::nullopt},
        {"disabled minus", "2", std::nullopt, false, "minus", "2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the window, so the list outlives the selector whose callback refers to
        // it.
        std::vector<QString> reports;
        QWidget window;
        auto* selector =
            new QuantitySelector({.quantity = inputQty(c.shown),
                                  .onChanged = [&](QuantityElement q) { reports.push_back(q.toString()); },
                                  .max = c.max,
                                  .enable = c.enable},
                                 &window);
        // Gives the focus somewhere to go, so that a "focus" step makes the field lose it.
        auto* other = new QLineEdit(&window);
        other->move(0, 60);
        window.show();
        // Widgets get the keyboard focus only in the active window, and reporting a typed quantity
        // depends on losing it.
        QApplication::setActiveWindow(&window);
        for (const QString& step : QString(c.action).split('|')) {
            if (step == "minus") QTest::mouseClick(selector->minusButton(), Qt::LeftButton);
            if (step == "plus") QTest::mouseClick(selector->plusButton(), Qt::LeftButton);
            if (step.startsWith("type:")) {
                selector->field()->setFocus();
                // The first key replaces the selected text, so "type:5" on a shown 1 enters 5 and
                // not 15.
                selector->field()->selectAll();
                QTest::keyClicks(selector->field(), step.mid(5));
            }
            if (step == "focus") other->setFocus();
            if (step == "field") selector->field()->setFocus();
            // click() works the button without a mouse event, so the focus stays in the field.
            if (step == "press-minus") selector->minusButton()->click();
        }
        EXPECT_EQ(selector->field()->text(), c.text);
        if (c.reported) {
            // Has to end the test on an empty list, because back() would then be undefined.
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports.back(), *c.reported);
        } else {
            EXPECT_TRUE(reports.empty());
        }
        // Either way of refusing input counts: the field may be read-only or disabled.
        EXPECT_EQ(selector->field()->isReadOnly() || !selector->field()->isEnabled(), !c.enable);
    }
}

TEST(QuantitySelector, MinusLookFollowsTheTextAndANewQuantityReplacesAnEdit) {
    QWidget window;
    auto* selector = new QuantitySelector({.quantity = inputQty("1")}, &window);
    window.show();
    EXPECT_FALSE(selector->minusButton()->isEnabled());
    EXPECT_EQ(selector->minusButton()->look().fill, QColor::fromRgba(0xFFEBEEF5u));
    selector->field()->setFocus();
    // The key lands after the shown 1 and makes 12. No update() comes in between, so the minus
    // button can only have followed the text, not the owner's quantity of 1.
    QTest::keyClicks(selector->field(), "2");
    EXPECT_EQ(selector->field()->text(), "12");
    EXPECT_TRUE(selector->minusButton()->isEnabled());
    selector->update({.quantity = inputQty("4")});
    EXPECT_EQ(selector->field()->text(), "4");
    // The quantity is the same as before and only enable changes, so the text has to survive.
    selector->update({.quantity = inputQty("4"), .enable = false});
    EXPECT_FALSE(selector->plusButton()->isEnabled());
    EXPECT_EQ(selector->field()->text(), "4");
}

TEST(PaymentCell, NetworkSubMethodsAndTheTick) {
    const service_module::OpenStorePayment mpesa{
        .id = 1,
        .name = "M-Pesa",
        .paymentType = 1,
        .children = {{.id = 11, .name = "Till"}, {.id = 12, .name = "Paybill"}}};
    const service_module::OpenStorePayment cash{.id = 2, .name = "Cash"};
    // Shared by all three cells, so the final comparison also shows which taps were swallowed.
    std::vector<qint64> taps;
    const auto onTap = [&](const service_module::OpenStorePayment& p) { taps.push_back(p.id); };
    PaymentCell offline({.payment = mpesa, .selectedId = 12, .connectedNetwork = false, .onTap = onTap});
    EXPECT_TRUE(offline.showsNoService());
    offline.subRows()[0]->tap();
    offline.methodRow()->tap();
    EXPECT_TRUE(taps.empty());
    // tickOf counts the sub-methods from 0: selectedId 12 is the second child, hence index 1.
    EXPECT_EQ(offline.tickOf(1), "images/circle_checkbox_selected.svg");
    EXPECT_EQ(offline.tickOf(0), "images/circle_checkbox_normal.svg");

    PaymentCell online({.payment = mpesa, .selectedId = 11, .connectedNetwork = true, .onTap = onTap});
    EXPECT_FALSE(online.showsNoService());
    online.methodRow()->tap();  // its own row takes no tap
    // Reports id 12, yet the tick stays on 11 because selectedId has not been updated.
    online.subRows()[1]->tap();
    EXPECT_EQ(online.tickOf(0), "images/circle_checkbox_selected.svg");
    // Cash has the default paymentType of 0, so the missing network neither marks it nor blocks
    // its tap.
    PaymentCell plain({.payment = cash, .connectedNetwork = false, .onTap = onTap});
    EXPECT_FALSE(plain.showsNoService());
    plain.methodRow()->tap();
    EXPECT_EQ(taps, (std::vector<qint64>{12, 2}));
}

TEST(PaymentAmountCells, FieldsFilterByTheCurrencyAndReportEveryChange) {
    for (const int decimals : {0, 2}) {
        SCOPED_TRACE(decimals);
        // A copy of the sample symbol with its own number of decimals, put in force before the
        // cell is built.
        auto symbol = pos_module::testing::kenyanShillings();
        symbol.decimalDigits = decimals;
        pos_module::testing::ScopedSymbol scoped(symbol);
        std::vector<QString> amounts;
        std::vector<qint64> selected;
        QWidget window;
        auto* cell = new PaymentEditAmountDeskCell(
            {.payment = {.id = 2, .name = "Cash"},
             .amount = "",
             .onSelect = [&](const service_module::OpenStorePayment& p) { selected.push_back(p.id); },
             .onAmountChanged = [&](const auto& pair) { amounts.push_back(pair.second); }},
            &window);
        auto* other = new QLineEdit(&window);
        other->move(0, 80);
        window.show();
        QApplication::setActiveWindow(&window);
        cell->textController()->setFocus();
        // Taking the focus is enough to select the method, exactly once and before anything is
        // typed.
        EXPECT_EQ(selected, std::vector<qint64>{2});
        QTest::keyClicks(cell->textController(), "-1234567890.125");
        // The minus is dropped and the whole part stops at nine digits, so the 0 is refused.
        // Without decimals the point is refused too and 125 finds no room; with two, the point and
        // 12 pass and the 5 is one digit too many.
        EXPECT_EQ(cell->textController()->text(), decimals == 0 ? "123456789" : "123456789.12");
        EXPECT_EQ(amounts.back(), cell->textController()->text());
        // while focused, the owner's amount does not replace the text
        cell->update({.payment = {.id = 2, .name = "Cash"}, .amount = "50"});
        EXPECT_NE(cell->textController()->text(), "50");
        // Once the focus has left, the owner's amount is taken again and 60 replaces the typed
        // text.
        other->setFocus();
        cell->update({.payment = {.id = 2, .name = "Cash"}, .amount = "60"});
        EXPECT_EQ(cell->textController()->text(), "60");
    }
}

TEST(PaymentAmountCells, APickedCountryClosesThePopupBeforeItIsReported) {
    pos_module::testing::ScopedSymbol scoped(pos_module::testing::kenyanShillings());
    PaymentEditOnlineAmountDeskCell::setFlagHost(QString());  // a settlement page shown earlier sets it
    QStringList order;
    std::function<void(const service_module::OpenCountry&)> pick;
    QWidget window;
    window.resize(600, 400);
    // Declared before the cell is made, because the callback captures this variable by reference
    // and reads it when a country is reported, after the assignment.
    PaymentEditOnlineAmountDeskCell* cell = nullptr;
    cell = new PaymentEditOnlineAmountDeskCell(
        {.payment = {.id = 1, .name = "M-Pesa", .paymentType = 1},
         .amount = "10",
         .onCountryChanged =
             [&](const service_module::OpenCountry& c) {
                 // Notes the popup's state at the moment of the report, which is what proves the
                 // order.
                 order << (cell->countryChip()->state()->isShowing() ? "still open" : "closed")
                       << c.countryCode;
             },
         .countrySelectorPage =
             [&](std::function<void(const service_module::OpenCountry&)> onPick) {
                 // Keeps the cell's own callback, so that the test can pick a country without a
                 // real selector page.
                 pick = onPick;
                 return new QWidget;
             }},
        &window);
    window.show();
    EXPECT_EQ(cell->mobileCodeText(), "");
    EXPECT_EQ(PaymentEditOnlineAmountDeskCell::flagUrl(std::nullopt), "");  // no host: no flag
    cell->countryChip()->state()->show();
    // Showing the popup must have built the page by now; calling an empty std::function would
    // throw.
    ASSERT_TRUE(pick);
    pick({254, "Kenya", "KE", "+254"});
    // The report need not come within the pick() call, so the event loop runs for up to 10 seconds
    // until it arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !order.isEmpty(); }, 10000));
    EXPECT_EQ(order, (QStringList{"closed", "KE"}));
    cell->update({.payment = {.id = 1, .name = "M-Pesa", .paymentType = 1},
                  .country = service_module::OpenCountry{254, "Kenya", "KE", "+254"}});
    EXPECT_EQ(cell->mobileCodeText(), "+254");
    PaymentEditOnlineAmountDeskCell::setFlagHost("http://127.0.0.1:1");
    // The country code is put in lower case for the file name: KE gives ke.svg. Without a country
    // that part is empty, but a URL still results as long as a host is set.
    EXPECT_EQ(
        PaymentEditOnlineAmountDeskCell::flagUrl(service_module::OpenCountry{254, "Kenya", "KE", "+254"}),
        "http://127.0.0.1:1/common/flags/1x1/ke.svg");
    EXPECT_EQ(PaymentEditOnlineAmountDeskCell::flagUrl(std::nullopt),
              "http://127.0.0.1:1/common/flags/1x1/.svg");
    // The host is static and outlasts the cell, so it is emptied again for later tests.
    PaymentEditOnlineAmountDeskCell::setFlagHost(QString());
}
