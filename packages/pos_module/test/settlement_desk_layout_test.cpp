// The desktop settlement screen over the real settlement bloc (sync thread on temporary database
// files, the dev server): the payment-line column, the pad panel and Confirm, the number pad's
// routing by focus, the side column, the dialogs and the coupon dialog.
#include "pos_module/src/screen/settlement/desk/settlement_desk_layout.h"

#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/screen/settlement/payment/pesapal_terminal_amount_cell.h"
#include "pos_module/src/screen/settlement/sections/settlement_header_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_points_use_section.h"
#include "pos_module/src/screen/settlement/view/coupon_card.h"
#include "pos_module/src/screen/settlement/view/coupon_selection_dialog.h"
#include "pos_module/src/screen/settlement/view/coupon_summary_row.h"
#include "pos_module/src/ui/custom_expansion_tile.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "pos_module/test/settlement_test_fixture.h"
#include "tests/support/design_system_audit.h"

#include "config_module/src/flavor.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QLineEdit>
#include <QVariantAnimation>

#include <gtest/gtest.h>
#include <QShortcut>
#include <QTest>

namespace pos_module {
namespace {

using namespace settlement_test;

// Takes either the detector itself or a widget that holds one; in the second case the first
// detector found among the children is used. It calls tap() directly instead of sending a mouse
// event. The ASSERTs need a void function and return from this helper alone, so the calling test
// goes on after a failure here.
void deskTap(QWidget* widget) {
    ASSERT_TRUE(widget);
    auto* tap = qobject_cast<zu_devora_zar::SingleGestureDetector*>(widget);
    if (!tap) tap = widget->findChild<zu_devora_zar::SingleGestureDetector*>();
    ASSERT_TRUE(tap);
    tap->tap();
}

// Builds on settleMethod() for the id and type and adds the name and platform. In these tests type
// 0 is used for cash, whose line gets an amount cell, and type 1 for the methods whose line gets
// the online or the terminal cell.
service_module::OpenStorePayment deskMethod(qint64 id, qint64 type, const char* name,
                                            std::optional<QString> platform = std::nullopt) {
    service_module::OpenStorePayment method = settleMethod(id, type);
    method.name = QString::fromLatin1(name);
    method.platformName = std::move(platform);
    return method;
}

// Ids 1 and 21 are the ones the events carry after a tap on the Cash and M-Wallet cells. An event
// built from these constants therefore means the same method as a tapped line, as when the amount
// 60 is sent for kDeskCash after Cash was tapped.
const service_module::OpenStorePayment kDeskCash = deskMethod(1, 0, "Cash");
const service_module::OpenStorePayment kDeskWallet =
    deskMethod(21, 1, "M-Wallet", QStringLiteral("Mobile money"));
// Differs from the wallet in its platform name, and the tests expect the terminal cell for it
// where the wallet gets the online cell.
const service_module::OpenStorePayment kDeskTerminal =
    deskMethod(41, 1, "Terminal", QStringLiteral("pesapal"));
// A second online method, used to show that a later online line stays out of the column while an
// earlier one is shown.
const service_module::OpenStorePayment kDeskBank =
    deskMethod(42, 1, "Bank app", QStringLiteral("Pay platform"));

// Holds the shown window, the layout inside it and a record of what the layout sent, popped and
// toasted. A test calls open() first, then acts on the returned layout and reads the records.
// Tests that need a particular state build one and pass it to render(), so the bloc does not have
// to be brought there.
class SettlementDeskLayoutTest : public SettlementBlocFixture {
protected:
    // Permissions and countries are set here, before a test calls open(). Uganda stands first in
    // the list, yet the tests expect +254 as the starting code of an online line, so the starting
    // country is not simply the first entry.
    void SetUp() override {
        SettlementBlocFixture::SetUp();
        users->countries = {
            service_module::OpenCountry{
                .id = 256, .name = QStringLiteral("Uganda"), .mobileCode = QStringLiteral("+256")},
            service_module::OpenCountry{
                .id = 254, .name = QStringLiteral("Kenya"), .mobileCode = QStringLiteral("+254")}};
        // The side column's two buttons depend on posCashier_discount and app_tax_free. With both
        // granted here the two are present by default, and a test that wants fewer replaces this
        // set before it opens the layout.
        users->granted = service_module::OpenUserPermission::fromCodes(
            {QStringLiteral("pos_deduction_points"), QStringLiteral("posCashier_discount"),
             QStringLiteral("app_tax_free")});
    }
    // The window goes first because it owns the layout, which was built on the bloc of the base
    // fixture; the layout must be gone before the base part is torn down. After this the raw
    // layout pointer must not be used.
    void TearDown() override {
        window.reset();
        PaymentEditOnlineAmountDeskCell::setFlagHost(QString());  // the layout set the static host
        SettlementBlocFixture::TearDown();
    }

    // The layout over a started bloc, in a shown window; events are recorded, and all but the
    // checkout are passed on to the bloc.
    SettlementDeskLayout& open(SettleParams params = {}, SettlementDeskLayoutOptions options = {}) {
        // The stored methods are in place before the bloc starts; the tests then find three method
        // cells, with Cash at index 0 and M-Wallet at index 1, and address them by those
        // positions.
        storeSeedPayments();
        SettlementPayBloc& bloc = start(std::move(params));
        // Each callback is filled in just where the test left it empty. A test that brings its own
        // send therefore gets neither the recording nor the passing on to the bloc, unless its
        // function does that itself.
        if (!options.send)
            options.send = [this, &bloc](SettlementPayEvent event) {
                // Recorded by copy before the event is moved into the bloc, so the record stays
                // whole. The checkout stops here: tests can press Confirm repeatedly without a
                // sale being submitted.
                sent.push_back(event);
                if (!std::holds_alternative<SettlementPayCheckout>(event)) bloc.add(std::move(event));
            };
        if (!options.pop) options.pop = [this] { ++pops; };
        if (!options.toast) options.toast = [this](const QString& text) { toasts << text; };
        // A second open() in one test replaces the window and so deletes the earlier layout with
        // it. References and cell pointers from the earlier call are dead from here on, while
        // sent, pops and toasts keep their contents.
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        layout = new SettlementDeskLayout(bloc, std::move(options), window.get());
        layout->resize(window->size());
        window->show();
        // A widget has the keyboard focus only in the active window, and the tests of focus, pad
        // routing and Tab order rely on that.
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(spinPastQueued());
        return *layout;
    }
    // Sends through the layout's recorder and lets the layout follow: the bloc answers these events
    // before add() returns, and the layout renders the states it delivers.
    void act(const std::function<void()>& action) {
        // Needed when the next line looks at cells that a new state creates, removes or changes.
        // Where a test checks just what was sent, a bare deskTap() is enough, because the recorder
        // runs within the tap.
        action();
        EXPECT_TRUE(spinPastQueued());
    }
    // Returns copies of the events of one type in the order they were sent, so a result stays
    // valid after sent.clear(). To check the order between different types, look at sent itself.
    template <class E>
    std::vector<E> sentOf() const {
        std::vector<E> found;
        for (const auto& event : sent)
            if (const auto* e = std::get_if<E>(&event)) found.push_back(*e);
        return found;
    }
    // Copies the bloc's present state and swaps in the given lines, and the bloc itself is not
    // changed. The payment result and mode are still those of the bloc, so a test whose outcome
    // depends on them has to set them too.
    SettlementPayState stateWith(std::vector<SettlementPayState::PaymentLine> lines) const {
        SettlementPayState state = layout->bloc().state();
        state.payments = std::move(lines);
        return state;
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window as its child; this pointer is just a way to reach it.
    SettlementDeskLayout* layout = nullptr;
    std::vector<SettlementPayEvent> sent;
    int pops = 0;
};

// ---- the payment-line column and the pad panel ----

TEST_F(SettlementDeskLayoutTest, WithoutLinesTheRedBoxShowsAndThePanelIsCollapsedUntilTheFirstLine) {
    SettlementDeskLayout& desk = open();
    ASSERT_TRUE(desk.selectMethodBox());
    EXPECT_EQ(desk.selectMethodBox()->height(), 47);
    EXPECT_EQ(desk.changeRemainView(), nullptr);
    EXPECT_FALSE(desk.keyboardController()->isExpanded());
    EXPECT_FALSE(desk.confirmEnabled());
    // Other tests pick their method by index from this list, so a change in the number or order of
    // the seeded methods shows up here first.
    ASSERT_EQ(desk.methodCells().size(), 3u);
    EXPECT_NE(desk.header(), nullptr);
    // The layout hands the static content host to the online cell's class-wide setting when it is
    // built; nothing in this test sets it.
    EXPECT_EQ(PaymentEditOnlineAmountDeskCell::flagHost(), staticContentHost());

    act([&] { deskTap(desk.methodCells()[0]->methodRow()); });  // Cash
    ASSERT_EQ(sentOf<SettlementSelectPayment>().size(), 1u);
    EXPECT_EQ(sentOf<SettlementSelectPayment>()[0].method.id, 1);
    EXPECT_EQ(desk.selectMethodBox(), nullptr);
    ASSERT_NE(desk.amountCell(1), nullptr);
    EXPECT_TRUE(desk.keyboardController()->isExpanded());
    // One tap on Cash is enough for a valid payment: the line alone enables Confirm, with no
    // amount typed.
    EXPECT_TRUE(desk.confirmEnabled());

    // removing the only line collapses the panel again
    act([&] { deskTap(desk.amountCell(1)->closeButton()); });
    ASSERT_EQ(sentOf<SettlementDeletePayment>().size(), 1u);
    EXPECT_NE(desk.selectMethodBox(), nullptr);
    EXPECT_FALSE(desk.keyboardController()->isExpanded());
    EXPECT_FALSE(desk.confirmEnabled());
}

TEST_F(SettlementDeskLayoutTest, LinesFollowThePaymentsOrderAndOnlyTheFirstOnlineLineIsShown) {
    SettlementDeskLayout& desk = open();
    // Three lines in the order wallet 40, cash 30, bank 30. The column is expected to hold the
    // remaining-amount view, the wallet's online cell and the cash cell; the bank line is the
    // second online one and gets no widget, so the count is 3 and not 4.
    auto state = stateWith({{kDeskWallet, "40"}, {kDeskCash, "30"}, {kDeskBank, "30"}});
    state.paymentResult = data_module::PaymentRemaining{"30"};
    desk.render(state);
    auto shown = desk.lineColumnWidgets();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], desk.changeRemainView());
    EXPECT_EQ(shown[1], desk.onlineCell());
    EXPECT_EQ(shown[2], desk.amountCell(1));
    EXPECT_EQ(desk.terminalCell(), nullptr);
    EXPECT_EQ(desk.onlineCell()->textController()->text(), "40");

    // the cells are kept across states: a typed customer number survives
    PaymentEditOnlineAmountDeskCell* online = desk.onlineCell();
    PaymentEditAmountDeskCell* cash = desk.amountCell(1);
    // The number is typed into the controller and is not part of the rendered state. If render()
    // rebuilt the cells for the new cash amount of 35, the pointers would change and the typed
    // 0712 could be lost.
    desk.onlineNumberController()->setText("0712");
    state.payments[1].second = "35";
    desk.render(state);
    EXPECT_EQ(desk.onlineCell(), online);
    EXPECT_EQ(desk.amountCell(1), cash);
    EXPECT_EQ(online->numberField()->text(), "0712");

    // a card terminal first: the terminal cell, the other online line still hidden
    state = stateWith({{kDeskCash, "30"}, {kDeskTerminal, "70"}, {kDeskWallet, "10"}});
    state.paymentResult = data_module::PaymentEqual{};
    desk.render(state);
    shown = desk.lineColumnWidgets();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], desk.amountCell(1));
    EXPECT_EQ(shown[1], desk.terminalCell());
    EXPECT_EQ(desk.onlineCell(), nullptr);
    EXPECT_EQ(desk.changeRemainView(), nullptr);  // an exact payment
}

TEST_F(SettlementDeskLayoutTest, ConfirmIsEnabledExactlyWhenThePaymentIsValid) {
    SettlementDeskLayout& desk = open();
    using data_module::RetailPaymentMode;
    // The expected rule is that there must be at least one line and that an amount still owed is
    // accepted only for a partly paid sale. With the same remaining 5, Confirm is off in paid mode
    // and on in partiallyPaid. An exact result without lines is not enough.
    struct Case {
        const char* name;
        bool withLines;
        RetailPaymentMode mode;
        data_module::PaymentResult result;
        bool enabled;
    };
    const Case cases[] = {
        {"no lines", false, RetailPaymentMode::paid, data_module::PaymentEqual{}, false},
        {"paid, exact", true, RetailPaymentMode::paid, data_module::PaymentEqual{}, true},
        {"paid, change", true, RetailPaymentMode::paid, data_module::PaymentChange{"5"}, true},
        {"paid, remaining", true, RetailPaymentMode::paid, data_module::PaymentRemaining{"5"}, false},
        {"partially paid, remaining", true, RetailPaymentMode::partiallyPaid,
         data_module::PaymentRemaining{"5"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is rendered directly, so each case sets the mode and result regardless of
        // whether the bloc would come to that combination with a cash line of 95.
        auto state = stateWith(c.withLines ? std::vector<SettlementPayState::PaymentLine>{{kDeskCash, "95"}}
                                           : std::vector<SettlementPayState::PaymentLine>{});
        state.paymentMode = c.mode;
        state.paymentResult = c.result;
        desk.render(state);
        EXPECT_EQ(desk.confirmEnabled(), c.enabled);
        // Cleared for each case, so the count below is of this tap alone. The button is tapped in
        // the disabled cases too, which shows that the tap itself sends no checkout and that
        // confirmEnabled() is not just a matter of looks.
        sent.clear();
        deskTap(desk.numberPad()->confirmButton());
        EXPECT_EQ(sentOf<SettlementPayCheckout>().size(), c.enabled ? 1u : 0u);
    }
}

// ---- Confirm ----

TEST_F(SettlementDeskLayoutTest, ConfirmSendsTheOnlineLineWithNumberAndCountryThenTheCheckout) {
    SettlementDeskLayout& desk = open();
    act([&] { deskTap(desk.methodCells()[0]->methodRow()); });  // Cash
    act([&] { deskTap(desk.methodCells()[1]->methodRow()); });  // M-Wallet
    ASSERT_NE(desk.onlineCell(), nullptr);
    // Typing the number sends nothing that the test counts: the record is cleared afterwards, and
    // the number has to reach the bloc with the payment event that Confirm sends.
    desk.onlineNumberController()->setText("0712345678");
    sent.clear();
    act([&] { deskTap(desk.numberPad()->confirmButton()); });
    // The order matters: the payment with its number and country goes first, so that the bloc has
    // them when the checkout arrives. Both are sent in the same press, and the cash line gets no
    // event of its own.
    ASSERT_EQ(sent.size(), 2u);
    const auto* payment = std::get_if<SettlementPayment>(&sent[0]);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->method.id, 21);
    EXPECT_EQ(payment->method.customerNumber, QStringLiteral("0712345678"));
    EXPECT_EQ(payment->method.countryCode, QStringLiteral("+254"));
    EXPECT_EQ(payment->method.name, QStringLiteral("M-Wallet"));
    // M-Wallet was tapped after Cash, so its line is the last in the aggregate. The amount sent
    // must be the one the bloc holds for that line, not one worked out anew by the layout.
    EXPECT_EQ(payment->amount, layout->bloc().aggregate().payments().back().second);
    EXPECT_TRUE(std::holds_alternative<SettlementPayCheckout>(sent[1]));
}

// Opened, the page gives the keyboard its work's first control: the first method while nothing is
// paid, the amount once a line is there; never the way back or the header's figures.
TEST_F(SettlementDeskLayoutTest, OpenedTheKeyboardStartsOnTheFirstMethodThenOnTheAmount) {
    SettlementDeskLayout& desk = open();
    // Without an active window QApplication::focusWidget() is null, so the checks after this would
    // say nothing about the layout.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    core_module::focusPageFirstControl(desk);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QWidget* cash = desk.methodCells()[0];
    // The focus may rest on the cell itself or on a control inside it, so both are accepted.
    EXPECT_TRUE(focus == cash || cash->isAncestorOf(focus)) << focus->accessibleName().toStdString();
    act([&] { deskTap(desk.methodCells()[0]->methodRow()); });
    ASSERT_NE(desk.amountCell(1), nullptr);
    core_module::focusPageFirstControl(desk);
    // The cell's textController() is itself the line edit, a widget, which is why it can be
    // compared with the focus widget directly.
    EXPECT_EQ(QApplication::focusWidget(), desk.amountCell(1)->textController());
}

// The lines stand left of the methods: Tab goes from a method to its line's controls, then on to
// the next method, an online line too; Shift+Tab comes back the same way.
TEST_F(SettlementDeskLayoutTest, TabGoesFromAMethodToItsAmountThenToTheNextMethod) {
    core_module::installAccessibleControls();
    SettlementDeskLayout& desk = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    act([&] { deskTap(desk.methodCells()[0]->methodRow()); });  // Cash
    act([&] { deskTap(desk.methodCells()[1]->methodRow()); });  // M-Wallet
    ASSERT_NE(desk.amountCell(1), nullptr);
    ASSERT_NE(desk.onlineCell(), nullptr);
    // True for the part itself and for anything inside it, and false when nothing has the focus.
    auto focusIn = [](const QWidget* part) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == part || part->isAncestorOf(focus));
    };
    // A cell may contain several stops, so Tab is pressed until the focus leaves the part. The
    // limit of ten keeps a part that holds on to the focus from hanging the test; the check after
    // the call then fails instead. For the way back Qt takes Tab with Shift as Backtab.
    auto pressUntilOut = [&](const QWidget* part, Qt::KeyboardModifiers modifiers) {
        for (int presses = 0; presses < 10 && focusIn(part); ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    };
    // The round starts on the Cash row. Forward it runs through Cash, its amount, M-Wallet and the
    // online cell; from there the same stops are passed in reverse. Each step starts where the one
    // before it ended, so the order of these calls is part of the test.
    desk.methodCells()[0]->methodRow()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusIn(desk.methodCells()[0]));
    pressUntilOut(desk.methodCells()[0], Qt::NoModifier);
    EXPECT_TRUE(focusIn(desk.amountCell(1)));
    EXPECT_EQ(QApplication::focusWidget(), desk.amountCell(1)->textController());
    pressUntilOut(desk.amountCell(1), Qt::NoModifier);
    EXPECT_TRUE(focusIn(desk.methodCells()[1]));
    pressUntilOut(desk.methodCells()[1], Qt::NoModifier);
    EXPECT_TRUE(focusIn(desk.onlineCell()));
    pressUntilOut(desk.onlineCell(), Qt::ShiftModifier);
    EXPECT_TRUE(focusIn(desk.methodCells()[1]));
    pressUntilOut(desk.methodCells()[1], Qt::ShiftModifier);
    EXPECT_TRUE(focusIn(desk.amountCell(1)));
    pressUntilOut(desk.amountCell(1), Qt::ShiftModifier);
    EXPECT_TRUE(focusIn(desk.methodCells()[0]));
}

TEST_F(SettlementDeskLayoutTest, EnterInTheCashAmountAndCtrlEnterAnywherePayBeforeTheWindowsShortcut) {
    int cartCheckouts = 0;  // the cashier's Ctrl+Enter, a shortcut of the window under the page
    auto* cart = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), window.get());
    cart->setContext(Qt::ApplicationShortcut);
    QObject::connect(cart, &QShortcut::activated, [&] { ++cartCheckouts; });
    SettlementDeskLayout& desk = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    act([&] { deskTap(desk.methodCells()[0]->methodRow()); });  // Cash
    ASSERT_NE(desk.amountCell(1), nullptr);
    // The cash cell's amount is a line edit that takes the focus, and the keys below are sent to
    // whatever holds the focus at that moment.
    QLineEdit* amount = desk.amountCell(1)->textController();
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(amount->focusPolicy() & Qt::TabFocus);  // a stop of the keyboard's round
    amount->setFocus(Qt::TabFocusReason);
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
    };
    // Both keys must lead to exactly one event, the checkout. Two events would mean that the field
    // and the page both handled the same press. The recorder holds the checkout back, so the
    // second round starts from the same page as the first.
    for (const auto& c : {Case{"Enter", Qt::NoModifier}, Case{"Ctrl+Enter", Qt::ControlModifier}}) {
        SCOPED_TRACE(c.name);
        sent.clear();
        act([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, c.modifiers); });
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<SettlementPayCheckout>(sent[0]));
    }
    EXPECT_EQ(cartCheckouts, 0);
}

TEST_F(SettlementDeskLayoutTest, ConfirmWithATerminalSendsNoNumberAndWithoutOnlineLineOnlyTheCheckout) {
    SettlementDeskLayout& desk = open();
    act([&] { deskTap(desk.methodCells()[0]->methodRow()); });  // Cash only
    sent.clear();
    act([&] { desk.confirm(); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<SettlementPayCheckout>(sent[0]));

    // Added straight to the bloc, past the layout's recorder, which puts a terminal line beside
    // the cash line without a tap on a method.
    act([&] { layout->bloc().add(SettlementPayment{kDeskTerminal, "10"}); });
    ASSERT_NE(desk.terminalCell(), nullptr);
    // A number is left in the shared controller on purpose. The terminal line must go out without
    // it and without a country, although both would be sent for a wallet line.
    desk.onlineNumberController()->setText("0712");
    sent.clear();
    act([&] { desk.confirm(); });
    ASSERT_EQ(sent.size(), 2u);
    const auto* payment = std::get_if<SettlementPayment>(&sent[0]);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->method.id, 41);
    EXPECT_EQ(payment->method.customerNumber, QString());
    EXPECT_EQ(payment->method.countryCode, std::nullopt);
    EXPECT_EQ(payment->amount, "10");
    EXPECT_TRUE(std::holds_alternative<SettlementPayCheckout>(sent[1]));
}

// ---- the number pad ----

TEST_F(SettlementDeskLayoutTest, PadKeysGoToTheFocusedCustomerNumberAndOtherwiseToTheBloc) {
    SettlementDeskLayout& desk = open();
    act([&] { deskTap(desk.methodCells()[1]->methodRow()); });  // M-Wallet
    ASSERT_NE(desk.onlineCell(), nullptr);
    QLineEdit* number = desk.onlineCell()->numberField();
    // The pad decides by the focus at the moment of the tap. deskTap() calls the key's detector
    // directly and sends no mouse press that could move the focus.
    number->setFocus();
    ASSERT_TRUE(number->hasFocus());
    sent.clear();
    // Traced: 0 gives "0", 7 gives "07", the point is dropped, 1 gives "071". None of the four
    // goes on to the bloc, as the count after the quick amount shows.
    for (const char* key : {"0", "7", ".", "1"}) deskTap(desk.numberPad()->key(QString::fromLatin1(key)));
    EXPECT_EQ(number->text(), "071");  // the leading 0 stays, "." is no part of a number
    EXPECT_EQ(desk.onlineNumberController()->text(), "071");
    EXPECT_EQ(number->cursorPosition(), 3);
    // The key with the empty text is the delete key: it takes the last digit, so "071" becomes
    // "07". Sent to the bloc, the same key arrives with isDelete set.
    deskTap(desk.numberPad()->key(QString()));
    EXPECT_EQ(number->text(), "07");
    // The quick amount belongs to the payment and not to the phone number, so it goes to the bloc
    // even while the number has the focus. The key text +10 arrives as key "10" with isAdd set.
    act([&] { deskTap(desk.numberPad()->key(QStringLiteral("+10"))); });
    // only the quick amount reaches the bloc (the amount cell then echoes the bloc's new amount)
    ASSERT_EQ(sentOf<SettlementNumberPadEvent>().size(), 1u);
    const auto quick = sentOf<SettlementNumberPadEvent>()[0];
    EXPECT_EQ(quick.key, "10");
    EXPECT_TRUE(quick.isAdd);
    EXPECT_FALSE(quick.isDelete);
    EXPECT_TRUE(std::holds_alternative<SettlementNumberPadEvent>(sent[0]));

    // without the focus the keys go to the bloc
    desk.onlineCell()->textController()->setFocus();
    ASSERT_FALSE(number->hasFocus());
    sent.clear();
    deskTap(desk.numberPad()->key(QStringLiteral("5")));
    deskTap(desk.numberPad()->key(QStringLiteral(".")));
    deskTap(desk.numberPad()->key(QString()));
    const auto keys = sentOf<SettlementNumberPadEvent>();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, "5");
    EXPECT_FALSE(keys[0].isAdd || keys[0].isDelete);
    EXPECT_EQ(keys[1].key, ".");
    EXPECT_EQ(keys[2].key, "");
    EXPECT_TRUE(keys[2].isDelete);
    EXPECT_EQ(number->text(), "07");
}

TEST(SettlementCustomerNumber, ThePadTypesDigitsOnlyUpToTheLimit) {
    struct Case {
        const char* number;
        const char* key;
        // No value means that the key is not taken and the number stays as it is, which is a
        // different answer from an empty number.
        std::optional<const char*> after;
    };
    // One digit is appended and the empty key removes the last character, so "12" becomes "1"; on
    // an empty number there is nothing to remove. A point, a plus and the two-digit key "12" are
    // refused, the last although it consists of digits.
    const Case cases[] = {
        {"", "0", "0"},  {"0", "7", "07"},       {"", ".", std::nullopt},  {"12", ".", std::nullopt},
        {"12", "", "1"}, {"", "", std::nullopt}, {"1", "+", std::nullopt}, {"1", "12", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " + '" + c.key + "'");
        const auto after = customerNumberAfterKey(QString::fromLatin1(c.number), QString::fromLatin1(c.key));
        if (c.after) {
            EXPECT_EQ(after, QString::fromLatin1(*c.after));
        } else {
            EXPECT_EQ(after, std::nullopt);
        }
    }
    // A number at the limit refuses another digit instead of dropping one. With 98 digits there is
    // still room, and the result has 99.
    const QString full(kMaxCustomerNumberDigits, QLatin1Char('9'));
    EXPECT_EQ(customerNumberAfterKey(full, QStringLiteral("1")), std::nullopt);
    EXPECT_EQ(customerNumberAfterKey(full.left(98), QStringLiteral("1"))->size(), 99);
}

TEST(SettlementStaticHost, TheFlagsComeFromTheSettingElseTheDevServerInTheDevFlavor) {
    // The environment variable and the flavor belong to the whole process, so both are saved and
    // put back at the end. The checks are EXPECTs: an ASSERT would return early and leave the
    // changed values to later tests.
    const QByteArray saved = qgetenv("PAVU_STATIC_URL");
    const auto flavor = config_module::F::appFlavor();
    qunsetenv("PAVU_STATIC_URL");
    config_module::F::setAppFlavor(config_module::Flavor::dev);
    EXPECT_EQ(staticContentHost(), "http://127.0.0.1:18080");
    config_module::F::setAppFlavor(config_module::Flavor::prod);
    EXPECT_EQ(staticContentHost(), "https://static.sorbane.com");
    // Set while the flavor is prod, which shows that the variable wins over the host chosen by the
    // flavor.
    qputenv("PAVU_STATIC_URL", "http://files.test");
    EXPECT_EQ(staticContentHost(), "http://files.test");
    config_module::F::setAppFlavor(flavor);
    if (saved.isEmpty())
        qunsetenv("PAVU_STATIC_URL");
    else
        qputenv("PAVU_STATIC_URL", saved);
}

TEST_F(SettlementDeskLayoutTest, BackAndTheBackChipPopThePage) {
    SettlementDeskLayout& desk = open();
    // Both ways out end in the pop callback and send no event. The pad's Back is tapped while
    // there is no line and the panel is collapsed, which works because the tap goes to the
    // detector directly.
    deskTap(desk.backChip());
    EXPECT_EQ(pops, 1);
    deskTap(desk.numberPad()->backButton());
    EXPECT_EQ(pops, 2);
    EXPECT_TRUE(sent.empty());
}

// ---- the side column and its dialogs ----

TEST_F(SettlementDeskLayoutTest, TheSideButtonsFollowTheSaleKindAndThePermissions) {
    struct Case {
        const char* name;
        QStringList codes;
        bool balance;
        bool column, discount, exempt;
    };
    // The permissions decide about the buttons and the sale kind about the column. Without any
    // permission the column stands empty, while settling a balance removes the whole column even
    // when both permissions are granted.
    const Case cases[] = {
        {"both permissions", {"posCashier_discount", "app_tax_free"}, false, true, true, true},
        {"no tax-free permission", {"posCashier_discount"}, false, true, true, false},
        {"no permission", {}, false, true, false, false},
        {"retail balance", {"posCashier_discount", "app_tax_free"}, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaced before open(), since each case builds a new layout and expects its buttons to
        // follow the permissions set at that time.
        users->granted = service_module::OpenUserPermission::fromCodes(c.codes);
        SettleParams params;
        if (c.balance) params.balance = settleBalance("S-1");
        SettlementDeskLayout& desk = open(params);
        EXPECT_EQ(desk.sideColumn() != nullptr, c.column);
        EXPECT_EQ(desk.orderDiscountButton() != nullptr, c.discount);
        EXPECT_EQ(desk.exemptButton() != nullptr, c.exempt);
        if (desk.orderDiscountButton()) {
            EXPECT_EQ(desk.orderDiscountButton()->accessibleName(), "Order Discount");
        }
        if (desk.exemptButton()) {
            EXPECT_EQ(desk.exemptButton()->accessibleName(), "Exempt");
        }
    }
}

TEST_F(SettlementDeskLayoutTest, TheExemptionAndOrderDiscountDialogsGetTheSettlementsValues) {
    // The fake dialogs capture these by reference, so a new value set between two taps decides
    // what the next opening answers. They must outlive the layout's use of the callbacks, which
    // they do as locals of the test.
    std::optional<ExemptionSettingResult> exemptionAnswer;
    std::optional<OrderDiscountData> discountAnswer;
    std::vector<std::tuple<bool, size_t, std::string>> exemptionCalls;
    std::vector<OrderDiscountParameter> discountCalls;
    SettlementDeskLayoutOptions options;
    // A QCoro task starts running at once and this one never waits, so the call is recorded and
    // the answer is ready within the tap. The events that follow from it can be checked right
    // after act().
    options.openExemption = [&](bool isExempt, std::vector<data_module::SkuVoItem> lines,
                                std::string tax) -> QCoro::Task<std::optional<ExemptionSettingResult>> {
        exemptionCalls.emplace_back(isExempt, lines.size(), tax);
        co_return exemptionAnswer;
    };
    options.openOrderDiscount =
        [&](OrderDiscountParameter parameter) -> QCoro::Task<std::optional<OrderDiscountData>> {
        discountCalls.push_back(parameter);
        co_return discountAnswer;
    };
    SettleParams params;
    // The quantities 2 and 1.5 give the total of 3.5 expected below, while the number of lines is
    // 2; the two figures differ, so a mix-up of quantity and line count would be noticed.
    params.items = {settleLine(1, "50", "2", "16"), settleLine(2, "10", "1.5", "16")};
    SettlementDeskLayout& desk = open(params, options);

    // closed without an answer: nothing is sent
    act([&] { deskTap(desk.exemptButton()); });
    act([&] { deskTap(desk.orderDiscountButton()); });
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(exemptionCalls.size(), 1u);
    EXPECT_FALSE(std::get<0>(exemptionCalls[0]));
    EXPECT_EQ(std::get<1>(exemptionCalls[0]), 2u);
    EXPECT_EQ(std::get<2>(exemptionCalls[0]), layout->bloc().aggregate().taxAmount());
    ASSERT_EQ(discountCalls.size(), 1u);
    EXPECT_EQ(discountCalls[0].orderAmount, layout->bloc().aggregate().goodsAmount());
    EXPECT_EQ(discountCalls[0].totalQuantity.toString(), "3.5");
    EXPECT_EQ(discountCalls[0].skuItems.size(), 2u);
    EXPECT_FALSE(discountCalls[0].isExempt);

    exemptionAnswer = ExemptionSettingResult{true, "unused"};
    // Amount 10 and value 5 are different on purpose of the check below: if the layout swapped the
    // two fields when it builds the event, the comparison would fail.
    discountAnswer = OrderDiscountData{"10", "5", data_module::DiscountType::fixAmount};
    act([&] { deskTap(desk.exemptButton()); });
    act([&] { deskTap(desk.orderDiscountButton()); });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(std::get<SettlementPayExempt>(sent[0]).isExempt);
    const auto discount = std::get<SettlementPayDiscount>(sent[1]);
    EXPECT_EQ(discount.discountAmount, "10");
    EXPECT_EQ(discount.discountValue, "5");
    EXPECT_EQ(discount.type, data_module::DiscountType::fixAmount);
    EXPECT_TRUE(layout->bloc().aggregate().isTaxExempt());

    // the next opening carries what the bloc took
    exemptionAnswer.reset();
    discountAnswer.reset();
    act([&] { deskTap(desk.exemptButton()); });
    act([&] { deskTap(desk.orderDiscountButton()); });
    EXPECT_TRUE(std::get<0>(exemptionCalls.back()));
    EXPECT_EQ(discountCalls.back().discountAmount, layout->bloc().aggregate().discountAmount());
    EXPECT_TRUE(discountCalls.back().isExempt);
    EXPECT_EQ(discountCalls.back().discountType, data_module::DiscountType::fixAmount);
}

TEST_F(SettlementDeskLayoutTest, ThePointsDialogOpensOnlyWithACustomer) {
    int opened = 0;
    std::optional<PointDeductionResult> answer;
    SettlementDeskLayoutOptions options;
    // The opener reads the layout member when it is called, so it compares with the layout opened
    // last, not with the one that existed when the options were made.
    options.openPoints = [&](data_module::MemberEntity member, std::string actualAmount, int64_t,
                             int64_t points) -> QCoro::Task<std::optional<PointDeductionResult>> {
        ++opened;
        EXPECT_EQ(member.id, 5);
        EXPECT_EQ(actualAmount, layout->bloc().state().actualAmount);
        EXPECT_EQ(points, 0);
        co_return answer;
    };
    SettlementDeskLayout& desk = open({}, options);
    // Without a member the request ends before the dialog function is called, so even the opener's
    // own checks do not run.
    act([&] { desk.openPoints(); });
    EXPECT_EQ(opened, 0);

    SettleParams withMember;
    withMember.member = settleMember(5);
    SettlementDeskLayout& second = open(withMember, options);
    // The points section appears in the line column when the state asks for it. The flag is set on
    // a copy and rendered, and the section is then looked up by its type among the column's
    // widgets.
    auto shown = layout->bloc().state();
    shown.displayDeductionSection = true;
    second.render(shown);
    SettlementPointsUseSection* section = nullptr;
    for (QWidget* widget : second.lineColumnWidgets())
        if (auto* points = qobject_cast<SettlementPointsUseSection*>(widget)) section = points;
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->penButton(), nullptr);
    // The pen opens the dialog, but the answer is still empty, which counts as closing it: one
    // opening and no event. Only a given answer becomes a points event, carrying the result
    // unchanged.
    act([&] { section->penButton()->tap(); });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(sent.empty());
    answer = PointDeductionResult{100, "1"};
    act([&] { second.openPoints(); });
    ASSERT_EQ(sentOf<SettlementPointsEvent>().size(), 1u);
    EXPECT_EQ(sentOf<SettlementPointsEvent>()[0].result, (PointDeductionResult{100, "1"}));
}

// ---- coupons ----

class SettlementDeskCouponTest : public SettlementDeskLayoutTest {
protected:
    // Adds a route stack for the coupon dialog and registers the navigator. The first route is
    // pushed here so that the stack holds exactly one entry before a test begins, which
    // dialogOpen() counts on.
    void SetUp() override {
        SettlementDeskLayoutTest::SetUp();
        root->setHost(&host);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    // The navigator is taken out of the registry before the base part runs, so it does not carry
    // over into the next test.
    void TearDown() override {
        core_module::DI::unregister<core_module::AppNavigator>();
        SettlementDeskLayoutTest::TearDown();
    }
    // The id is also in the name, so coupon(7) is "Coupon 7" with a deduction of 5 and a threshold
    // of 0. Tests tell the coupons apart by the id alone.
    static data_module::OrderCoupon coupon(int64_t id) {
        data_module::OrderCoupon c;
        c.couponId = id;
        c.couponName = "Coupon " + std::to_string(id);
        c.deductionAmount = "5";
        c.thresholdAmount = "0";
        return c;
    }
    // Holds with HomeRoute as the single base entry. After a further page has been pushed this is
    // true without a dialog, so the country test compares the stack size itself.
    bool dialogOpen() const { return root->stack().size() > 1; }

    // Declared before the router that uses it and therefore destroyed after it.
    QWidget host;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

TEST_F(SettlementDeskCouponTest, OfflineTheCouponRowToastsAndOpensNothing) {
    SettlementDeskLayout& desk = open();
    auto state = layout->bloc().state();
    // Coupons are available, so the row exists; the missing network alone must keep the dialog
    // from opening.
    state.connectedNetwork = false;
    state.availableCoupons = {coupon(7)};
    desk.render(state);
    ASSERT_NE(desk.header()->couponRow(), nullptr);
    act([&] { desk.header()->couponRow()->row()->tap(); });  // the row toasts by itself
    EXPECT_FALSE(dialogOpen());
    act([&] { desk.openCoupons(); });
    // Two attempts leave a single text: the row shows its message by itself, outside the layout's
    // toast callback, and the text recorded here is that of openCoupons().
    EXPECT_EQ(toasts, QStringList{"No network, please try again later"});
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(desk.couponDialog(), nullptr);
}

TEST_F(SettlementDeskCouponTest, TheCouponDialogFollowsNewStatesAndApplyClosesItBeforeTheEvent) {
    // Notes, at the moment the apply event is sent, whether the dialog is still on the stack. A
    // check after the fact could not tell the order, as the dialog is closed by then in either
    // case.
    std::vector<bool> openWhenApplied;
    SettlementDeskLayoutOptions options;
    // This send records but does not pass anything to the bloc, so later states, including the one
    // with the applied coupon, are made by hand and rendered.
    options.send = [&](SettlementPayEvent event) {
        if (std::holds_alternative<SettlementCouponApply>(event)) openWhenApplied.push_back(dialogOpen());
        sent.push_back(std::move(event));
    };
    host.resize(1280, 800);
    host.show();
    SettlementDeskLayout& desk = open({}, options);
    auto state = layout->bloc().state();
    state.availableCoupons = {coupon(7)};
    desk.render(state);
    ASSERT_NE(desk.header()->couponRow(), nullptr);
    // The task finishes when the dialog is closed, so it is kept and awaited after the close
    // button; awaiting it here would block the test.
    auto opening = desk.openCoupons();
    ASSERT_TRUE(spinUntil([&] { return dialogOpen() && desk.couponDialog() != nullptr; }));
    EXPECT_EQ(desk.couponDialog()->cards().size(), 1u);

    state.availableCoupons = {coupon(7), coupon(8)};
    // The open dialog takes the new list without being opened again: one card becomes two.
    desk.render(state);
    EXPECT_EQ(desk.couponDialog()->cards().size(), 2u);

    // closed without a choice: nothing sent
    deskTap(desk.couponDialog()->closeButton());
    await(std::move(opening));
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(desk.couponDialog(), nullptr);
    EXPECT_TRUE(sent.empty());

    auto again = desk.openCoupons();
    ASSERT_TRUE(spinUntil([&] { return desk.couponDialog() != nullptr; }));
    // Index 1 is the second card, coupon 8. Tapping the ticket just chooses it; the event comes
    // with the dialog's Confirm.
    desk.couponDialog()->cards().at(1)->ticket()->tap();
    deskTap(desk.couponDialog()->confirmButton());
    await(std::move(again));
    // One entry with the value false says two things: the event was sent once, and the dialog had
    // left the stack by then.
    ASSERT_EQ(openWhenApplied, std::vector<bool>{false});
    ASSERT_EQ(sentOf<SettlementCouponApply>().size(), 1u);
    EXPECT_EQ(sentOf<SettlementCouponApply>()[0].couponId, 8);

    // the applied coupon's clear icon removes it through the bloc
    state.selectedCoupon = coupon(8);
    state.couponAmount = "5";
    desk.render(state);
    ASSERT_NE(desk.header()->couponRow()->clearIcon(), nullptr);
    desk.header()->couponRow()->clearIcon()->tap();
    EXPECT_EQ(sentOf<SettlementCouponDelete>().size(), 1u);
}

// ---- the online line's country ----

// The user module's selector as the settlement sees it: a page that, when picked from, closes what
// shows it through the close function it was given, then reports.
class DeskCountryUi : public service_module::UserUIService {
public:
    // The variant without a close function. It leaves closeGiven false, so a test can tell that a
    // plain page was asked for instead of a popup.
    QWidget* countrySelectorPage(std::function<void(service_module::OpenCountry)> onSelected) override {
        pick = [onSelected](service_module::OpenCountry c) { onSelected(c); };
        closeGiven = false;
        return new QWidget;
    }
    // Keeps both callbacks so that the test can pick a country whenever it likes. pick closes
    // first and reports second; the settlement must cope with its popup being gone when the
    // country arrives.
    QWidget* countrySelectorPopupPage(std::function<void(service_module::OpenCountry)> onSelected,
                                      std::function<void()> close) override {
        pick = [onSelected, close](service_module::OpenCountry c) {
            close();
            onSelected(c);
        };
        closeGiven = true;
        return new QWidget;
    }
    void showSelectCompanyDialog(std::function<void(const QString&)>) override {}

    std::function<void(service_module::OpenCountry)> pick;
    bool closeGiven = false;
};

TEST_F(SettlementDeskCouponTest, APickedCountryClosesOnlyThePopupAndReachesTheBloc) {
    // Registered before the layout is opened, so that the country chip finds this selector when
    // its popup is shown.
    auto ui = std::make_shared<DeskCountryUi>();
    core_module::DI::registerSingleton<service_module::UserUIService>(ui);
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("SettlementRoute")));
    SettlementDeskLayout& desk = open();
    act([&] { deskTap(desk.methodCells()[1]->methodRow()); });  // M-Wallet
    ASSERT_NE(desk.onlineCell(), nullptr);
    EXPECT_EQ(desk.onlineCell()->mobileCodeText(), "+254");
    // Opens the popup through its state instead of a click. That pick is set afterwards proves
    // that the selector was built, and closeGiven that it was the popup variant.
    desk.onlineCell()->countryChip()->state()->show();
    ASSERT_TRUE(ui->pick);
    EXPECT_TRUE(ui->closeGiven);
    const service_module::OpenCountry uganda{.id = 256, .name = "Uganda", .mobileCode = "+256"};
    ui->pick(uganda);
    ASSERT_TRUE(spinUntil([&] { return !sentOf<SettlementChangePayCountry>().empty(); }));
    // the bloc takes the country at once; the cell follows its delivered state
    ASSERT_TRUE(spinUntil([&] {
        return !desk.onlineCell()->countryChip()->state()->isShowing() &&
               desk.onlineCell()->mobileCodeText() == "+256";
    }));
    EXPECT_FALSE(desk.onlineCell()->countryChip()->state()->isShowing());
    // HomeRoute and SettlementRoute make two. If picking a country popped a route instead of
    // closing the popup, one would be left.
    EXPECT_EQ(root->stack().size(), 2u) << "the settlement stays";
    EXPECT_EQ(sentOf<SettlementChangePayCountry>()[0].country, uganda);
    EXPECT_EQ(desk.onlineCell()->mobileCodeText(), "+256");

    sent.clear();
    // The picked country must reach the payment that Confirm sends, not just the text on the chip.
    act([&] { desk.confirm(); });
    ASSERT_FALSE(sentOf<SettlementPayment>().empty());
    EXPECT_EQ(sentOf<SettlementPayment>()[0].method.countryCode, QStringLiteral("+256"));
    core_module::DI::unregister<service_module::UserUIService>();
}

// ---- the picture ----

TEST_F(SettlementDeskLayoutTest, ASettlementWithACashAndAnOnlineLine) {
    SettlementDeskLayout& desk = open({.member = settleMember(5)});
    act([&] { deskTap(desk.methodCells()[0]->methodRow()); });
    act([&] { deskTap(desk.methodCells()[1]->methodRow()); });
    // Sets the cash line to 60 by an event given straight to the bloc, so the picture shows a cash
    // and an online line together.
    act([&] { layout->bloc().add(SettlementPayment{kDeskCash, "60"}); });
    desk.onlineNumberController()->setText("0712345678");
    const CustomExpansionTile* panel = desk.padPanel();
    ASSERT_NE(panel, nullptr);
    // Stopped alone is not enough, as an animation that has not begun is stopped too; the value
    // 1.0 makes sure that the panel is fully open before the picture is taken.
    ASSERT_TRUE(spinUntil([&] {  // the panel's animation has opened it all the way
        return panel->animation()->state() == QAbstractAnimation::Stopped &&
               panel->animation()->currentValue().toReal() == 1.0;
    }));
    EXPECT_TRUE(desk.lineColumnWidgets().contains(desk.amountCell(1)));
    EXPECT_TRUE(desk.lineColumnWidgets().contains(desk.onlineCell()));
    EXPECT_TRUE(desk.keyboardController()->isExpanded());
    // The picture is written for looking at and is compared with nothing; the test fails here only
    // if it cannot be saved.
    const auto shot = pavu_test::binaryDir() / "settlement_desk_layout.png";
    EXPECT_TRUE(window->grab().save(QString::fromStdString(shot.string())));
}

}  // namespace
}  // namespace pos_module
namespace pos_module {
namespace {

TEST_F(SettlementDeskLayoutTest, AScreenReaderMeetsEveryControlNamedAndNoneNamedLikeAnother) {
    core_module::installAccessibleControls();
    open();
    // The faults are joined by line breaks and compared with an empty text, so a failure prints
    // each of them instead of just a count.
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(*window).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(*window, core_module::kMinTouchTarget)
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
}

// With the pad open beside its card, each language names the card's Back and the pad's apart.
TEST_F(SettlementDeskLayoutTest, EachLanguageNamesEveryControlApartWithThePadOpen) {
    core_module::installAccessibleControls();
    // English comes last, so the texts left loaded after the loop are the English ones that other
    // tests compare with.
    for (const char* language : {"zh", "fr", "pt", "ar", "en"}) {
        SCOPED_TRACE(language);
        testing::loadTexts(language);
        // Opened anew after the texts are loaded, so that the controls are built in the language
        // under test. The Cash tap then opens the pad, which brings its Back button next to the
        // card's.
        SettlementDeskLayout& desk = open();
        act([&] { deskTap(desk.methodCells()[0]->methodRow()); });
        const CustomExpansionTile* panel = desk.padPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(spinUntil([&] {
            return panel->animation()->state() == QAbstractAnimation::Stopped &&
                   panel->animation()->currentValue().toReal() == 1.0;
        }));
        EXPECT_EQ(pavu_test::accessibilityFaultsOf(*window).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// The layout in the theme the root view gives the application, before a line and with a cash and
// an online line on the open pad.
TEST_F(SettlementDeskLayoutTest, EveryPartDrawsInTheThemeFontWithFramedControls) {
    // Set before the layout is built, so its parts are created under the theme, and kept until the
    // end of the test so that both reports are made with it.
    const pavu_test::ApplicationThemeScope theme;
    SettlementDeskLayout& desk = open({.member = settleMember(5)});
    EXPECT_EQ(pavu_test::designSystemReport(*window), "") << "no line";
    act([&] { deskTap(desk.methodCells()[0]->methodRow()); });
    act([&] { deskTap(desk.methodCells()[1]->methodRow()); });
    act([&] { layout->bloc().add(SettlementPayment{kDeskCash, "60"}); });
    const CustomExpansionTile* panel = desk.padPanel();
    ASSERT_NE(panel, nullptr);
    // The second report is made once the panel is fully open, so the pad's controls are measured
    // in their final place and not halfway through the animation.
    ASSERT_TRUE(spinUntil([&] {
        return panel->animation()->state() == QAbstractAnimation::Stopped &&
               panel->animation()->currentValue().toReal() == 1.0;
    }));
    EXPECT_EQ(pavu_test::designSystemReport(*window), "") << "a cash and an online line";
}

}  // namespace
}  // namespace pos_module
