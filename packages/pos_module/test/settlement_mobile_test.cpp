// The narrow settlement screen and its payment page over the real settlement bloc (sync thread on
// temporary database files, the dev server), in a narrow window: what the body and the bottom bar
// show per state, the more menu, the dialogs, and the payment page's amount, card, input rules,
// confirmation and country.
#include "pos_module/src/screen/settlement/page/settlement_mobile_layout.h"
#include "pos_module/src/screen/settlement/page/settlement_payment_page.h"

#include "pos_module/src/screen/pos_route.h"
#include "pos_module/src/screen/print_receipt/pos_print_receipt_page.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"
#include "pos_module/src/screen/settlement/sections/settlement_change_remain_view.h"
#include "pos_module/src/screen/settlement/sections/settlement_payment_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_summary_section.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/settlement_test_fixture.h"
#include "tests/support/design_system_audit.h"

#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using namespace settlement_test;

// Starts from the shared settleMethod and lays name and platform over it. The name is read as
// Latin-1, so pass plain ASCII. Without a platform argument platformName stays empty, as it does
// for the cash below.
service_module::OpenStorePayment mobileMethod(qint64 id, qint64 type, const char* name,
                                              std::optional<QString> platform = std::nullopt) {
    service_module::OpenStorePayment method = settleMethod(id, type);
    method.name = QString::fromLatin1(name);
    method.platformName = std::move(platform);
    return method;
}

// the shop's cash, which gives change
const service_module::OpenStorePayment kMobileCash = [] {
    auto cash = mobileMethod(1, 0, "Cash");
    // Set by hand, as mobileMethod has no argument for it. The lambda is called on the spot, so
    // the object can be const although one more field is written after the helper returns.
    cash.valueVal = 1;
    return cash;
}();
// Type 1 with a platform name. The confirmation test expects a number field on the page for it,
// and the starting test expects a refusal, not a change, when more than the due amount is typed.
const service_module::OpenStorePayment kMobileWallet =
    mobileMethod(21, 1, "M-Wallet", QStringLiteral("Mobile money"));
// Has the same payment type as the wallet but another id, name and platform. The confirmation test
// expects a different page for it: no number field, an empty customer number and no country code.
const service_module::OpenStorePayment kMobileTerminal =
    mobileMethod(41, 1, "Terminal", QStringLiteral("pesapal"));

// Ready answers for the dialog stand-ins (no coroutine lambdas: their captures would not last).
QCoro::Task<std::optional<OrderDiscountData>> mobileNoDiscount() {
    // A QCoro task starts running when it is called, so the result is ready by the time the layout
    // awaits it. The empty result stands for a discount dialog that was left without an answer.
    co_return std::nullopt;
}
QCoro::Task<std::optional<PointDeductionResult>> mobileNoPoints() {
    co_return std::nullopt;
}

// The user module's selector inside the page's popup: a tap closes through `close`, then reports.
class MobileCountryUi : public service_module::UserUIService {
public:
    QWidget* countrySelectorPage(std::function<void(service_module::OpenCountry)> onSelected) override {
        // Only keeps the callback, so a test can play the selection later. The widget returned
        // below has no parent, so the caller has to take it over.
        pick = [onSelected](service_module::OpenCountry c) { onSelected(c); };
        return new QWidget;
    }
    QWidget* countrySelectorPopupPage(std::function<void(service_module::OpenCountry)> onSelected,
                                      std::function<void()> close) override {
        // Both callbacks are copied into the stored function, which replaces the one from an
        // earlier selector. A test that calls pick plays the user's tap on the selector built
        // last.
        pick = [onSelected, close](service_module::OpenCountry c) {
            // The popup is told to close before the country is reported, so the receiver of
            // onSelected must not count on the popup still being open.
            close();
            onSelected(c);
        };
        return new QWidget;
    }
    void showSelectCompanyDialog(std::function<void(const QString&)>) override {}
    // Empty until one of the two selector pages has been asked for. The country test relies on
    // this: a filled pick after show() proves that the popup built its content.
    std::function<void(service_module::OpenCountry)> pick;
};

// Adds the widgets and the records of what they sent to the bloc fixture. A test either opens the
// whole layout with open() or makes a payment page alone with pageFor(), then reads sent,
// confirmed, toasts, pagesOpened and pops.
class SettlementMobileTest : public SettlementBlocFixture {
protected:
    void SetUp() override {
        // The base prepares first; the countries and permissions are then laid over its users
        // object, so they are in place before a test starts a bloc.
        SettlementBlocFixture::SetUp();
        users->countries = {
            service_module::OpenCountry{
                .id = 256, .name = QStringLiteral("Uganda"), .countryCode = "UG", .mobileCode = "+256"},
            service_module::OpenCountry{
                .id = 254, .name = QStringLiteral("Kenya"), .countryCode = "KE", .mobileCode = "+254"}};
        // Grants all three codes the tests deal with: points, order discount and tax exemption.
        // The menu test replaces them per case, before it opens the layout.
        users->granted = service_module::OpenUserPermission::fromCodes(
            {QStringLiteral("pos_deduction_points"), QStringLiteral("posCashier_discount"),
             QStringLiteral("app_tax_free")});
    }
    void TearDown() override {
        // The widgets go first and the base last, because the layout and the page refer to the
        // bloc that the base fixture started. Turning the order round would leave widgets holding
        // a bloc that may already be gone.
        page.reset();
        window.reset();
        // The flag host is static and would otherwise carry over from this test into the next one.
        PaymentEditOnlineAmountDeskCell::setFlagHost(QString());
        SettlementBlocFixture::TearDown();
    }

    // The layout over a started bloc in a narrow shown window; events are recorded and all but the
    // checkout passed on to the bloc; the payment page it opens is kept in `page`.
    SettlementMobileLayout& open(SettleParams params = {}, SettlementMobileLayoutOptions options = {}) {
        // Stored before start(), so the methods are already in the database when the bloc loads
        // its data. The first test counts three method cells from this seed.
        storeSeedPayments();
        SettlementPayBloc& bloc = start(std::move(params));
        // The three defaults are set only where the test left a callback empty. A test that brings
        // its own send therefore records nothing in `sent`.
        if (!options.send)
            options.send = [this, &bloc](SettlementPayEvent event) {
                // The copy is recorded before the event is moved into the bloc on the next line.
                // In the other order the record would hold a moved-from event.
                sent.push_back(event);
                // A checkout stops here, so a test can count the taps on the button without a real
                // order being built and submitted. The other events reach the bloc and change its
                // state as in the program.
                if (!std::holds_alternative<SettlementPayCheckout>(event)) bloc.add(std::move(event));
            };
        if (!options.toast) options.toast = [this](const QString& text) { toasts << text; };
        if (!options.openPaymentPage)
            options.openPaymentPage = [this](SettlementPaymentRouteArgs args) { openPage(args); };
        // Replacing the window deletes the former one with its layout, but only after start() has
        // already run again above. Tests that open twice therefore reset the window themselves
        // first.
        window = std::make_unique<QWidget>();
        window->resize(390, 844);
        // The window is the parent and owns the layout. The plain pointer must not be deleted, and
        // it dangles once the window is reset until the next open() sets it.
        layout = new SettlementMobileLayout(bloc, std::move(options), window.get());
        layout->resize(window->size());
        window->show();
        QApplication::setActiveWindow(window.get());
        // Lets the queued events run, so that the caller gets a layout that has already dealt with
        // its first states. Running out of time counts as a failure.
        EXPECT_TRUE(spinPastQueued());
        return *layout;
    }
    void openPage(const SettlementPaymentRouteArgs& args) {
        ++pagesOpened;
        // Replaces the page of an earlier tap. The pop option only counts, so the page survives
        // its own confirmation and a test can still read it afterwards; references from an earlier
        // pageFor() end here.
        page = std::make_unique<SettlementPaymentPage>(
            args.param, args.onConfirm,
            SettlementPaymentPage::Options{.countrySelectorPage = {}, .pop = [this] { ++pops; }});
        page->resize(390, 844);
        page->show();
        EXPECT_TRUE(spinPastQueued());
    }
    // Runs a user action and then the queued events it caused, so the checks after it see the
    // outcome. Work done on the sync thread can take longer, and for that the tests use spinUntil.
    void act(const std::function<void()>& action) {
        action();
        EXPECT_TRUE(spinPastQueued());
    }
    template <class E>
    std::vector<E> sentOf() const {
        // Copies the matching events in the order they were sent. The result stays usable when a
        // test clears `sent` afterwards.
        std::vector<E> found;
        for (const auto& event : sent)
            if (const auto* e = std::get_if<E>(&event)) found.push_back(*e);
        return found;
    }
    static void tapMethod(PaymentCell* cell) {
        // ASSERT in a helper leaves only the helper. On a missing cell the test is marked as
        // failed and not crashed by the tap, yet its own body goes on.
        ASSERT_TRUE(cell);
        cell->methodRow()->tap();
    }
    // The payment page of a method over a parameter made here.
    SettlementPaymentPage& pageFor(service_module::OpenStorePayment method, std::string total,
                                   std::vector<SettlementPayState::PaymentLine> lines = {},
                                   SettlementPayBloc* bloc = nullptr) {
        // Without a bloc argument the page runs on the parameter alone: the lines and the total
        // given here decide the starting amount and the card. Tests about the country pass a
        // started bloc.
        SettlementPaymentParam param{
            .bloc = bloc, .payments = std::move(lines), .payment = method, .amount = total};
        openPage(SettlementPaymentRouteArgs(std::move(param),
                                            [this](service_module::OpenStorePayment m, std::string amount) {
                                                // Keeps each confirmation as a pair of method and
                                                // amount text, so a test can check both what was
                                                // handed on and that it happened exactly once.
                                                confirmed.emplace_back(std::move(m), std::move(amount));
                                            }));
        // Valid until the next openPage() replaces the page, so loops take a new reference in each
        // pass.
        return *page;
    }
    static QString cardText(const SettlementPaymentPage& p) {
        // With no card the cast gives null and the text is empty, which is why "" in the test
        // tables means no card. The parts are joined by a space, as in "Change KSh30.00".
        auto* view = qobject_cast<SettlementChangeRemainView*>(p.changeRemainCard());
        return view ? view->texts().join(QLatin1Char(' ')) : QString();
    }

    std::unique_ptr<QWidget> window;
    // Not owned: it belongs to `window`.
    SettlementMobileLayout* layout = nullptr;
    std::unique_ptr<SettlementPaymentPage> page;
    std::vector<SettlementPayEvent> sent;
    // Filled only by pages made with pageFor(); pages opened by the layout send their confirmation
    // to the bloc instead.
    std::vector<std::pair<service_module::OpenStorePayment, std::string>> confirmed;
    QStringList toasts;
    int pagesOpened = 0;
    int pops = 0;
};

// ---- the screen ----

TEST_F(SettlementMobileTest, TheBodyAndTheBarFollowTheStateAndCheckOutOnlyWhenValid) {
    SettlementMobileLayout& mobile = open();
    // no line: the methods, no summary, no bar
    ASSERT_TRUE(mobile.body());
    // Asserted first because the next line goes through the section.
    ASSERT_TRUE(mobile.paymentSection());
    EXPECT_EQ(mobile.paymentSection()->cells().size(), 3u);
    EXPECT_EQ(mobile.summarySection(), nullptr);
    EXPECT_EQ(mobile.checkoutButton(), nullptr);

    // still loading: an empty body, the bar following the lines
    SettlementPayState loading = mobile.bloc().state();
    // A copy of the state is changed and handed to render() directly. The bloc keeps its own
    // state, so the loading screen can be shown without holding back the real loading.
    loading.dataLoadingStatus = core_module::DataLoadingStatus::initial;
    mobile.render(loading);
    EXPECT_EQ(mobile.body(), nullptr);
    EXPECT_EQ(mobile.checkoutButton(), nullptr);

    // One combination of payment mode and result, with the expected state of the checkout button.
    struct Case {
        const char* name;
        data_module::RetailPaymentMode mode;
        data_module::PaymentResult result;
        bool enabled;
    };
    // The last two rows carry the same remaining 40. Only the mode differs: a sale to be paid in
    // full must refuse it, a partly paid one accepts it.
    const Case cases[] = {
        {"paid in full", data_module::RetailPaymentMode::paid, data_module::PaymentEqual{}, true},
        {"paid with change", data_module::RetailPaymentMode::paid, data_module::PaymentChange{"5"}, true},
        {"paid, money remaining", data_module::RetailPaymentMode::paid, data_module::PaymentRemaining{"40"},
         false},
        {"partly paid, money remaining", data_module::RetailPaymentMode::partiallyPaid,
         data_module::PaymentRemaining{"40"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementPayState state = mobile.bloc().state();
        // The cash line of 60 is there to bring up the summary and the bar. The result is set by
        // hand in each case and is not worked out from the 60.
        state.payments = {{kMobileCash, "60"}};
        state.paymentMode = c.mode;
        state.paymentResult = c.result;
        mobile.render(state);
        // The bar must be present in the refused case too; the button is then shown but not
        // actionable.
        ASSERT_TRUE(mobile.checkoutButton());
        ASSERT_TRUE(mobile.summarySection());
        EXPECT_EQ(mobile.checkoutButton()->isActionable(), c.enabled);
        sent.clear();
        // Tapped even when it should be inactive, since the look alone would not prove that
        // nothing is sent. `sent` is cleared just before, so the count belongs to this case.
        mobile.checkoutButton()->gestureDetector()->tap();
        EXPECT_EQ(sentOf<SettlementPayCheckout>().size(), c.enabled ? 1u : 0u);
    }
}

TEST_F(SettlementMobileTest, TappingAMethodOpensThePageWhoseConfirmationBecomesOneLine) {
    SettlementMobileLayout& mobile = open();
    act([&] { tapMethod(mobile.paymentSection()->cells()[0]); });  // Cash
    ASSERT_EQ(pagesOpened, 1);
    // Nothing is paid yet, so the field offers the whole total of 100.
    EXPECT_EQ(page->amountField()->text(), "100");
    act([&] {
        page->amountField()->setText("60");
        page->confirm();
    });
    EXPECT_EQ(pops, 1);
    // One confirmation must give one event. The amount arrives as the plain text "60", without
    // currency sign or padding.
    ASSERT_EQ(sentOf<SettlementPayment>().size(), 1u);
    EXPECT_EQ(sentOf<SettlementPayment>()[0].method.id, 1);
    EXPECT_EQ(sentOf<SettlementPayment>()[0].amount, "60");
    // The line comes back through the bloc, whose work partly runs on another thread, so the
    // summary is waited for and not expected at once.
    ASSERT_TRUE(spinUntil([&] { return mobile.summarySection() != nullptr; }));
    EXPECT_TRUE(mobile.summarySection()->texts().contains("Cash"));
    EXPECT_EQ(mobile.summarySection()->deleteButtons().size(), 1u);

    // the same method again: the page opens once more, its field from the other lines only
    act([&] { tapMethod(mobile.paymentSection()->cells()[0]); });
    ASSERT_EQ(pagesOpened, 2);
    // The method's own 60 is not counted against the 100, so the field shows 100 and not 40.
    // Confirming replaces the line; counting it would make the user pay the difference only.
    EXPECT_EQ(page->amountField()->text(), "100");
    act([&] { mobile.summarySection()->deleteButtons()[0]->tap(); });
    EXPECT_EQ(sentOf<SettlementDeletePayment>().size(), 1u);

    const auto shot = pavu_test::binaryDir() / "settlement_mobile_layout.png";
    act([&] { tapMethod(mobile.paymentSection()->cells()[0]); });
    // Confirms the offered amount unchanged, which leaves a paid line and the bar on the screen
    // for the picture.
    act([&] { page->confirm(); });
    ASSERT_TRUE(spinUntil([&] { return mobile.checkoutButton() != nullptr; }));
    EXPECT_TRUE(spinPastQueued());
    EXPECT_TRUE(mobile.body()->isVisible());
    EXPECT_TRUE(mobile.checkoutButton()->isVisible());
    // The picture is meant for looking at. The test checks only that it could be written, not what
    // it shows.
    EXPECT_TRUE(window->grab().save(QString::fromStdString(shot.string())));
}

TEST_F(SettlementMobileTest, TheMoreMenuIsForANewSaleAndListsTheRowsThePermissionsAllow) {
    struct Case {
        const char* name;
        QStringList codes;
        QStringList rows;
    };
    const Case cases[] = {
        {"both", {"posCashier_discount", "app_tax_free"}, {"Discount", "Exempt"}},
        {"exemption only", {"app_tax_free"}, {"Exempt"}},
        {"neither", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open(), because the menu has to come from the permissions found when this
        // pass starts its bloc.
        users->granted = service_module::OpenUserPermission::fromCodes(c.codes);
        sent.clear();
        // Captured by reference in the callback below. The window is reset at the end of the pass,
        // so the layout holding the callback goes before this variable does.
        bool discountOpened = false;
        SettlementMobileLayoutOptions options;
        options.openOrderDiscount = [&](OrderDiscountParameter) {
            discountOpened = true;
            return mobileNoDiscount();
        };
        SettlementMobileLayout& mobile = open({}, std::move(options));
        // Asserted in the case without permissions as well: the menu button stays, only its rows
        // are missing.
        ASSERT_TRUE(mobile.moreMenu());
        mobile.moreMenu()->state()->show();
        ASSERT_TRUE(spinUntil([&] { return mobile.moreMenu()->state()->isShowing(); }));
        QStringList rows;
        std::vector<zu_devora_zar::SingleGestureDetector*> taps;
        // The rows are found by accessible name among all tap areas under the window, wherever the
        // popup has placed them in the tree.
        for (auto* tap : window->findChildren<zu_devora_zar::SingleGestureDetector*>())
            if (tap->accessibleName() == "Discount" || tap->accessibleName() == "Exempt") {
                rows << tap->accessibleName();
                taps.push_back(tap);
            }
        // The lists are compared in order, so Discount has to come before Exempt. The tap on the
        // first entry below builds on that.
        EXPECT_EQ(rows, c.rows);
        if (rows.contains("Discount")) {
            act([&] { taps[0]->tap(); });
            // Waits for both effects of the tap: the dialog was asked for and the menu has closed
            // itself.
            ASSERT_TRUE(
                spinUntil([&] { return discountOpened && !mobile.moreMenu()->state()->isShowing(); }));
        } else {
            mobile.moreMenu()->state()->hide();
        }
        // Takes down the old layout before the next pass starts a new bloc, so the search for rows
        // cannot find those of this pass.
        window.reset();
    }

    // the settlement of a balance is no new sale: no menu at all
    SettlementMobileLayout& balance = open({.balance = settleBalance("SO-1")});
    EXPECT_EQ(balance.moreMenu(), nullptr);
}

TEST_F(SettlementMobileTest, PointsAndCouponsOpenAsOnTheDesktop) {
    int pointsOpened = 0;
    SettlementMobileLayoutOptions options;
    // Counts the calls and answers with no deduction. The member, the amount and the two numbers
    // passed in do not matter here.
    options.openPoints = [&](data_module::MemberEntity, std::string, int64_t, int64_t) {
        ++pointsOpened;
        return mobileNoPoints();
    };
    // The options are copied and not moved, since the second layout below is opened with the same
    // ones.
    SettlementMobileLayout& mobile = open({}, options);
    // The returned task is dropped on purpose: it has started running already, and act() lets the
    // rest of it finish.
    act([&] { (void)mobile.openPoints(); });
    EXPECT_EQ(pointsOpened, 0) << "no customer: no dialog";
    window.reset();

    SettlementMobileLayout& withMember = open({.member = settleMember(5)}, options);
    act([&] { (void)withMember.openPoints(); });
    EXPECT_EQ(pointsOpened, 1);

    auto offline = withMember.bloc().state();
    // Offline only in the state given to the layout. The openCoupons() call must therefore go by
    // the state that was rendered last.
    offline.connectedNetwork = false;
    withMember.render(offline);
    act([&] { (void)withMember.openCoupons(); });
    // The whole list is compared, so this also shows that the attempt without a customer raised no
    // toast.
    EXPECT_EQ(toasts, QStringList{"No network, please try again later"});
    EXPECT_EQ(withMember.couponDialog(), nullptr);
}

// ---- the payment page ----

TEST_F(SettlementMobileTest, ThePageStartsAtWhatIsLeftAndItsCardFollowsEachEdit) {
    // One edit and the card text expected right after it.
    struct Step {
        const char* typed;  // null: the start
        const char* card;   // "" for none
    };
    struct Case {
        const char* name;
        std::vector<SettlementPayState::PaymentLine> lines;
        const char* start;
        std::vector<Step> steps;
    };
    // The start is the total less the other methods' lines, not below zero. With 130 of 100
    // already paid it is 0 and 30 is change; with 70 on the wallet itself and 30 in cash it is 100
    // - 30 = 70.
    const Case cases[] = {
        {"no other line",
         {},
         "100",
         // the wallet gives no change: more than due shows the refusal Confirm would meet, not a change
         {{nullptr, ""},
          {"", "Remaining KSh100.00"},
          {"150", "the total amount needs to be equal to the paid amount [100.00]"},
          {"100", ""}}},
        {"other lines above the total", {{kMobileCash, "130"}}, "0", {{nullptr, "Change KSh30.00"}}},
        {"the tapped method's own line left out",
         {{kMobileWallet, "70"}, {kMobileCash, "30"}},
         "70",
         {{nullptr, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementPaymentPage& p = pageFor(kMobileWallet, "100", c.lines);
        EXPECT_EQ(p.amountField()->text(), c.start);
        for (const auto& step : c.steps) {
            // A null step leaves the field as the page filled it. An empty text is a real edit: it
            // clears the field, and the full 100 is then remaining.
            if (step.typed) p.amountField()->setText(step.typed);
            // Read without running the event loop, so the card has to follow the edit at once.
            EXPECT_EQ(cardText(p), step.card) << (step.typed ? step.typed : "start");
        }
    }
}

TEST_F(SettlementMobileTest, TheAmountFieldTakesOnlyWhatTheCurrencyAllows) {
    struct Case {
        int digits;
        const char* keys;
        const char* kept;
    };
    // A refused key drops out alone and the keys after it still count: with no decimals "12.5"
    // loses its point and becomes "125", not "12".
    const Case cases[] = {
        {0, "12.5", "125"},              // no point without decimals
        {2, "12.345", "12.34"},          // a third decimal is refused
        {2, "1234567890", "123456789"},  // a tenth integer digit is refused
        {2, "7a-b.5", "7.5"},            // only digits and the point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        auto symbol = testing::kenyanShillings();
        symbol.decimalDigits = c.digits;
        // In force before the page is made and until the pass ends, so both the building of the
        // field and the typing see this number of decimals.
        testing::ScopedSymbol scoped(symbol);
        SettlementPaymentPage& p = pageFor(kMobileCash, "100");
        // The page starts with 100 in the field. Without clearing it, the typed keys would be
        // added to that text.
        p.amountField()->clear();
        // Typed key by key to exercise the input rules as a user would. Setting the text in one go
        // would not show which single key is refused.
        QTest::keyClicks(p.amountField(), c.keys);
        EXPECT_EQ(p.amountField()->text(), c.kept);
    }
}

TEST_F(SettlementMobileTest, ConfirmHandsOnTheMethodNumberCodeAndPlainAmountThenPops) {
    SettlementPayBloc& bloc = start({});
    // One method with its input, and what the confirmed copy must carry.
    struct Case {
        const char* name;
        service_module::OpenStorePayment method;
        std::optional<service_module::OpenCountry> country;
        const char* number;  // null: no number field
        const char* amount;
        QString wantNumber;
        std::optional<QString> wantCode;
        const char* wantAmount;
    };
    const service_module::OpenCountry uganda{
        .id = 256, .name = "Uganda", .countryCode = "UG", .mobileCode = "+256"};
    // Amounts lose their trailing zeros, so "12.50" becomes "12.5" and "7.00" becomes "7"; an
    // empty field becomes "0". The chosen country is the same in all rows, yet the terminal must
    // come back without a code while the cash keeps +256.
    const Case cases[] = {
        {"online with a leading zero", kMobileWallet, uganda, "0712345678", "12.50", "0712345678", "+256",
         "12.5"},
        {"a card terminal", kMobileTerminal, uganda, nullptr, "7.00", "", std::nullopt, "7"},
        {"cash with an empty field", kMobileCash, uganda, nullptr, "", "", "+256", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The country goes to the bloc before the page is made, as the page takes the code from
        // there.
        if (c.country) send(bloc, SettlementChangePayCountry{*c.country});
        confirmed.clear();
        pops = 0;
        SettlementPaymentPage& p = pageFor(c.method, "100", {}, &bloc);
        // Checked both ways: the wallet must have the field, and the terminal and the cash must
        // not.
        EXPECT_EQ(p.numberField() != nullptr, c.number != nullptr);
        if (c.number) p.numberField()->setText(c.number);
        p.amountField()->setText(c.amount);
        p.confirm();
        ASSERT_EQ(confirmed.size(), 1u);
        EXPECT_EQ(confirmed[0].first.id, c.method.id);
        EXPECT_EQ(confirmed[0].first.customerNumber.value_or("<none>"), c.wantNumber);
        EXPECT_EQ(confirmed[0].first.countryCode, c.wantCode);
        EXPECT_EQ(confirmed[0].second, c.wantAmount);
        EXPECT_EQ(pops, 1);
    }

    // an online method without a number: the toast, nothing handed on, the page stays
    confirmed.clear();
    pops = 0;
    // Removes a toast that may still stand from earlier, so it cannot mix with the one of this
    // step. Deleting a null pointer does nothing, so no check is needed.
    delete core_module::detail::currentToast();
    SettlementPaymentPage& p = pageFor(kMobileWallet, "100", {}, &bloc);
    p.confirm();
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(pops, 0);
    EXPECT_TRUE(page);
}

TEST_F(SettlementMobileTest, APickedCountryReachesTheBlocAndTheBoxWhileThePageStays) {
    auto ui = std::make_shared<MobileCountryUi>();
    // The container shares the object with `ui`, so the test can reach the pick function that the
    // page's popup fills.
    core_module::DI::registerSingleton<service_module::UserUIService>(ui);
    SettlementPayBloc& bloc = start({});
    SettlementPaymentPage& p = pageFor(kMobileWallet, "100", {}, &bloc);
    ASSERT_TRUE(p.countryBox());
    ASSERT_TRUE(
        spinUntil([&] { return p.popupWidth() == p.countryRow()->width() && p.countryRow()->width() > 0; }));
    p.countryBox()->state()->show();
    ASSERT_TRUE(ui->pick);
    const service_module::OpenCountry uganda{
        .id = 256, .name = "Uganda", .countryCode = "UG", .mobileCode = "+256"};
    // Plays the tap: the popup's close runs first, then the country is reported.
    ui->pick(uganda);
    // The code on the page changes after the bloc has taken the country, hence the wait.
    ASSERT_TRUE(spinUntil([&] { return p.mobileCodeText() == "+256"; }));
    EXPECT_EQ(bloc.state().country, std::optional(uganda));
    ASSERT_TRUE(spinUntil([&] { return !p.countryBox()->state()->isShowing(); }));
    EXPECT_EQ(pops, 0) << "the payment page stays";
    // The country code goes into the address in lower case: "UG" gives "ug.svg".
    EXPECT_EQ(PaymentEditOnlineAmountDeskCell::flagUrl(uganda),
              staticContentHost() + "/common/flags/1x1/ug.svg");
    ASSERT_TRUE(p.flag());
    EXPECT_EQ(p.flag()->objectName(), "flag");

    // a narrower page: the popup follows the row
    const int before = *p.popupWidth();
    // Going from 390 to 320 makes the row narrower, so a popup width that was taken only once
    // would stay at the old value.
    p.resize(320, 844);
    ASSERT_TRUE(spinUntil([&] { return p.popupWidth() && *p.popupWidth() < before; }));
    EXPECT_EQ(*p.popupWidth(), p.countryRow()->width());
    core_module::DI::unregister<service_module::UserUIService>();
}

// ---- the summary and the routes, without a bloc ----

TEST(SettlementMobileSectionsTest, TheSummaryShowsEachLineItsTotalsAndTheOnlineCustomer) {
    // Static, so the English texts are loaded once and stay loaded for the rest of the run.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    // A copy, because the number and code belong to this test only and the shared method is const.
    auto wallet = kMobileWallet;
    wallet.customerNumber = QStringLiteral("0712345678");
    wallet.countryCode = QStringLiteral("+254");
    auto terminal = kMobileTerminal;
    // A number that is set but empty. The summary must then show no customer row, as the terminal
    // case expects.
    terminal.customerNumber = QString();
    struct Case {
        const char* name;
        std::vector<SettlementPayState::PaymentLine> lines;
        data_module::PaymentResult result;
        QStringList texts;
    };
    // A line's amount is shown as entered, "1234.5" as "KSh1,234.5", while totals are padded to
    // two decimals. The total is given to the section and not summed by it: the terminal case has
    // one line of 50 and still shows KSh1,244.50.
    const Case cases[] = {
        {"none", {}, data_module::PaymentEqual{}, {}},
        {"cash and an online line, money remaining",
         {{kMobileCash, "1234.5"}, {wallet, "10"}},
         data_module::PaymentRemaining{"20"},
         {"Payment Summary", "Cash", "KSh1,234.5", "M-Wallet", "+254 0712345678", "KSh10",
          "Total Amount Paid", "KSh1,244.50", "Remaining", "KSh20.00"}},
        {"a card terminal, with change",
         {{terminal, "50"}},
         data_module::PaymentChange{"5"},
         {"Payment Summary", "Terminal", "KSh50", "Total Amount Paid", "KSh1,244.50", "Change", "KSh5.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<service_module::OpenStorePayment> deleted;
        SettlementSummarySection section(
            {.payments = c.lines,
             .onDelete = [&](const service_module::OpenStorePayment& m) { deleted.push_back(m); },
             .totalPayAmount = "1244.5",
             .paymentResult = c.result});
        EXPECT_EQ(section.texts(), c.texts);
        ASSERT_EQ(section.deleteButtons().size(), c.lines.size());
        // Without lines there is no button to tap, and back() on an empty list would be undefined.
        if (c.lines.empty()) continue;
        // Tapping the last button must report the last line, which ties the order of the buttons
        // to the order of the lines.
        section.deleteButtons().back()->tap();
        ASSERT_EQ(deleted.size(), 1u);
        EXPECT_EQ(deleted[0].id, c.lines.back().first.id);
    }
}

TEST(SettlementMobileSectionsTest, TheRoutesBuildTheirPages) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // Maps a route's name to the function that builds its page. A name that is not registered
    // makes at() throw, and the test fails.
    const auto& pages = posRoutePages();
    SettlementPaymentParam param{.bloc = nullptr, .payments = {}, .payment = kMobileCash, .amount = "100"};
    const auto route = settlementPaymentRoute(SettlementPaymentRouteArgs(param, {}));
    // The built page has no parent here, so the test owns it and deletes it at the end.
    std::unique_ptr<QWidget> payment(pages.at(QStringLiteral("SettlementPaymentRoute"))(route));
    EXPECT_TRUE(qobject_cast<SettlementPaymentPage*>(payment.get()));
    std::unique_ptr<QWidget> receipt(pages.at(QStringLiteral("PosPrintReceiptRoute"))(
        core_module::PageRouteInfo(QStringLiteral("PosPrintReceiptRoute"))));
    EXPECT_TRUE(qobject_cast<PosPrintReceiptPage*>(receipt.get()));
}

// The narrow layout and its payment page in the theme the root view gives the application.
TEST_F(SettlementMobileTest, TheNarrowPartsDrawInTheThemeFontWithFramedControls) {
    // Made before the layout, so the widgets are already built under the application's theme.
    const pavu_test::ApplicationThemeScope theme;
    SettlementMobileLayout& mobile = open();
    // The report is a text of findings; empty means that nothing was found.
    EXPECT_EQ(pavu_test::designSystemReport(*window), "") << "no line";
    act([&] { tapMethod(mobile.paymentSection()->cells()[0]); });
    ASSERT_EQ(pagesOpened, 1);
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "the payment page";
    // Confirms the offered full amount, which adds the summary and the bar for the last look at
    // the window.
    act([&] { page->confirm(); });
    ASSERT_TRUE(spinUntil([&] { return mobile.checkoutButton() != nullptr; }));
    EXPECT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(*window), "") << "a cash line";
}

}  // namespace
}  // namespace pos_module
