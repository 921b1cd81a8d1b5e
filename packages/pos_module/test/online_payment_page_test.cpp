// The online payment dialog on screen (offscreen), opened through the navigator against the dev
// server: what each state shows and what each way out answers and sends.
#include "pos_module/src/screen/online_payment/page/online_payment_page.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/test/recorded_log.h"
#include "pos_module/src/ui/dialog/trade_no_dialog.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/http_answer_counter.h"
#include "pos_module/test/online_payment_support.h"
#include "tests/support/test_paths.h"
#include "zq_http_kit/src/api_service.h"

#include <QApplication>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace pos_module {
namespace {

// The body finishes without suspending, so a bloc that awaits its onPaymentId callback can carry
// on at once. An opener that stores the id slowly would hold the bloc in its waiting state
// meanwhile.
QCoro::Task<> onlinePagePaymentKept() {
    co_return;
}

using testing::onlinePaymentLedgerOf;
using testing::onlinePaymentRequest;
using testing::onlinePaymentSpinUntil;
using PageLedgerJson = nlohmann::ordered_json;

// Holds the dialog's answer once it came.
struct DialogOutcome {
    // Set after result, so a test that has seen done can read the final result. A done outcome
    // with an empty result means the dialog closed without an answer.
    bool done = false;
    std::optional<OnlinePaymentResult> result;
};

// vo and params are taken by value because the coroutine outlives the call that starts it and
// needs its own copies. outcome is a borrowed pointer that must stay valid until the dialog has
// answered; the tests pass the fixture's member.
QCoro::Task<> runOnlinePaymentDialog(data_module::PayOnlineVo vo, OnlinePaymentBloc::Params params,
                                     DialogOutcome* outcome) {
    auto shown = showOnlinePaymentDialog(std::move(vo), std::move(params));
    outcome->result = co_await std::move(shown);
    outcome->done = true;
}

// The assertions here end this helper, not the calling test, so after a failed tap the test runs
// on into its next wait. The cast is unchecked: button must really be a ButtonBox. A tap that the
// gesture detector turns down counts as a failure instead of passing unnoticed.
void tapOnlinePaymentButton(QWidget* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisibleTo(button->window()));
    ASSERT_TRUE(static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap())
        << "tap dropped";
}

// Each test gets its own dev server, HTTP client, window and navigator. The tests start the dialog
// as a coroutine, spin the event loop until a condition holds, then compare the dialog's outcome
// with what the server recorded.
class OnlinePaymentPageTest : public core_module::testing::RecordedLogTest {
protected:
    void SetUp() override {
        RecordedLogTest::SetUp();
        ASSERT_GT(server.start(), 0);
        // Built after the server has started, because baseUrl() has to name the running server.
        // The counter is handed in as an interceptor so that answered() can tell when no request
        // is still under way.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{answers});
        window.resize(1280, 800);
        window.show();
        QApplication::setActiveWindow(&window);
        // The router needs its host window before anything is shown: page() and tradeNoDialog()
        // search the children of this window, and a dialog placed elsewhere would not be found.
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        // showOnlinePaymentDialog takes no navigator argument, so the navigator is made available
        // through DI before a test opens the dialog.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        // A test may end with its dialog still open, as the one that checks the views does.
        // findChildren returns a list of its own, so popping a layer does not disturb the loop.
        for (auto* layer : window.findChildren<core_module::DialogRoute*>()) layer->pop();
        // the closed page lets its bloc, and with it the client, go once its requests are answered
        EXPECT_TRUE(onlinePaymentSpinUntil([&] { return !page() && answered(); }));
        // The order matters: the task and the client go before the server stops, since an idle
        // connection of the client would hold stop() up.
        task.reset();
        api.reset();
        server.stop();
        RecordedLogTest::TearDown();
    }

    // Starts a fresh payment with no resume and no id callback. The injected clock stands in for
    // the real waits between status reads, so a whole payment window passes without the test
    // sitting through it. outcome is not reset here, so a test should open one dialog.
    void open(const std::string& number, const std::string& account) {
        task.emplace(runOnlinePaymentDialog(onlinePaymentRequest(number, account),
                                            {.api = api, .clock = clock.clock()}, &outcome));
    }
    OnLinePaymentPage* page() const { return window.findChild<OnLinePaymentPage*>(); }
    TradeNoDialog* tradeNoDialog() const { return window.findChild<TradeNoDialog*>(); }
    // Tests page() first, as the page can be absent while the loop spins. It watches the bloc's
    // state, which can change before the widgets do; callers that go on to look at widgets
    // therefore run spinPastQueued() afterwards.
    bool settledIn(const std::function<bool(const OnlinePaymentState&)>& wanted) {
        return onlinePaymentSpinUntil([&] { return page() && wanted(page()->bloc().state()); });
    }
    static bool toBeConfirm(const OnlinePaymentState& s) {
        return std::holds_alternative<OnlinePaymentToBeConfirm>(s);
    }
    // Joins both lines so that one comparison covers them, for example "Payment Failed|Please
    // retry the collection."
    static QString linesOf(const OnLinePaymentPage& p) {
        return p.firstLine()->text() + QLatin1Char('|') + p.secondLine()->text();
    }
    // Every request sent has its answer, handled in the turn it came.
    bool answered() const { return answers->answered == answers->sent; }

    devserver::DevServer server;
    std::shared_ptr<testing::HttpAnswerCounter> answers = std::make_shared<testing::HttpAnswerCounter>();
    std::shared_ptr<zq_http_kit::ApiService> api;
    testing::OnlinePaymentTestClock clock;
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
    // Declared before task, so it is destroyed after it; the running coroutine writes through a
    // pointer to this member.
    DialogOutcome outcome;
    std::optional<QCoro::Task<>> task;
};

// The create itself reports the payment as paid, so the dialog closes without the cashier touching
// it. The expected identifier is built from the id in the server's ledger: an id of 880001 would
// give "MP880001".
TEST_F(OnlinePaymentPageTest, APaymentPaidAtTheCreateClosesWithItsIdentifierAndNoRead) {
    open("QX-PAGE-PAID", "0700000301");
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return outcome.done; }));
    ASSERT_TRUE(outcome.result);
    const auto ledger = onlinePaymentLedgerOf(server, "QX-PAGE-PAID");
    const auto id = ledger["creates"][0]["id"].get<int64_t>();
    EXPECT_EQ(*outcome.result, OnlinePaymentResult(OnlinePaymentSuccessful{"MP" + std::to_string(id)}));
    EXPECT_TRUE(ledger["reads"].empty());
    // The answer can arrive before the page is gone from the window, so its removal is waited for
    // separately.
    EXPECT_TRUE(onlinePaymentSpinUntil([&] { return !page(); }));
}

TEST_F(OnlinePaymentPageTest, EachStateShowsItsPictureLinesAndButtons) {
    clock.holding = true;  // the first wait stays pending: the waiting view can be looked at
    open("QX-PAGE-VIEWS", "0700000000");
    // No spinning comes before this check: opening must put the page on screen within the call
    // itself, before the create has been answered.
    ASSERT_TRUE(page());
    OnLinePaymentPage& p = *page();
    EXPECT_EQ(p.box()->width(), OnLinePaymentPage::kWidth);
    EXPECT_EQ(p.header()->titleView()->text(), QStringLiteral("M-Pesa Till"));
    EXPECT_EQ(p.header()->closeButton(), nullptr);

    struct View {
        bool spinner, smiley;
        const char* lines;
        bool unpaid, paid, okay;
    };
    // isVisibleTo(&p) asks whether a widget would show if the page did, so the result depends on
    // the page's own hiding and showing and not on the state of the window.
    const auto expectView = [&](const View& v) {
        EXPECT_EQ(p.spinner()->isVisibleTo(&p), v.spinner);
        EXPECT_EQ(p.smiley()->isVisibleTo(&p), v.smiley);
        EXPECT_EQ(linesOf(p), QString::fromUtf8(v.lines));
        EXPECT_EQ(p.unpaidButton()->isVisibleTo(&p), v.unpaid);
        EXPECT_EQ(p.paidButton()->isVisibleTo(&p), v.paid);
        EXPECT_EQ(p.okayButton()->isVisibleTo(&p), v.okay);
    };
    {
        SCOPED_TRACE("waiting");
        // One counted wait means the create has been answered and the bloc is pausing before its
        // first status read.
        ASSERT_TRUE(onlinePaymentSpinUntil([&] { return clock.waits == 1; }));
        expectView({true, false, "Pending|Please wait while we check your number.....", false, false, false});
    }
    // Releasing the clock lets the reads run on. This account's payment stays open, so the window
    // runs out and the decision falls to the cashier.
    clock.holding = false;
    ASSERT_TRUE(settledIn(toBeConfirm));
    ASSERT_TRUE(testing::spinPastQueued());  // the page has rendered the state
    {
        SCOPED_TRACE("to be confirmed");
        expectView(
            {true, false, "Pending|Please confirm whether the customer has successfully", true, true, false});
        EXPECT_EQ(p.unpaidButton()->accessibleName(), QStringLiteral("Unpaid"));
        EXPECT_EQ(p.paidButton()->accessibleName(), QStringLiteral("Paid"));
    }

    // the closing note's screenshot of the to-be-confirmed view
    auto* layer = window.findChild<core_module::DialogRoute*>();
    ASSERT_TRUE(layer);
    // Taken before the clicks and keys below, so the picture shows the view untouched. A failed
    // grab or save fails the test.
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const auto out = pavu_test::binaryDir() / "online_payment_to_be_confirmed.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(out.string())));
    std::cout << "online payment: " << out.string() << std::endl;

    // neither the barrier nor Escape closes it
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(layer, Qt::Key_Escape);
    ASSERT_TRUE(testing::spinPastQueued());  // a close they started would have gone through
    EXPECT_FALSE(outcome.done);
    // Compares addresses, so a page that was closed and replaced by an identical one would fail
    // too.
    EXPECT_EQ(page(), &p);
}

// A payment reported as failed is final, so Okay is the way out and the cashier has nothing to
// decide. A refused create is different: its outcome is unknown, and it ends in the
// to-be-confirmed view.
TEST_F(OnlinePaymentPageTest, TheFailedViewClosesWithOkayAndSendsNoConfirmation) {
    open("QX-PAGE-FAILED", "0700000401");
    ASSERT_TRUE(
        settledIn([](const auto& s) { return std::holds_alternative<OnlinePaymentStatusFailed>(s); }));
    ASSERT_TRUE(testing::spinPastQueued());  // the page has rendered the state
    OnLinePaymentPage& p = *page();
    EXPECT_TRUE(p.smiley()->isVisibleTo(&p));
    EXPECT_FALSE(p.spinner()->isVisibleTo(&p));
    EXPECT_EQ(linesOf(p), QStringLiteral("Payment Failed|Please retry the collection."));
    EXPECT_FALSE(p.paidButton()->isVisibleTo(&p));
    tapOnlinePaymentButton(p.okayButton());
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return outcome.done; }));
    // Comparing whole optionals makes an empty result a plain test failure instead of a
    // dereference of nothing.
    EXPECT_EQ(outcome.result, std::optional<OnlinePaymentResult>(OnlinePaymentFailed{}));
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return answered(); }));  // a confirmation sent is in
    EXPECT_TRUE(onlinePaymentLedgerOf(server, "QX-PAGE-FAILED")["confirmations"].empty());
}

TEST_F(OnlinePaymentPageTest, PaidAsksForTheTransactionNumberAndClosingThatChangesNothing) {
    open("QX-PAGE-MANUAL", "0700000000");
    ASSERT_TRUE(settledIn(toBeConfirm));
    ASSERT_TRUE(testing::spinPastQueued());  // the page has rendered the state
    OnLinePaymentPage& p = *page();
    // the button drops a tap within 150 ms of the last: its guard runs on the test's clock
    std::chrono::milliseconds now{10'000};
    // The lambda reads now by reference, so the later += moves the guard's time as well. The first
    // tap happens at 10,000 ms and the second at 10,200 ms, which is beyond the 150 ms guard
    // without any real delay.
    static_cast<core_module::detail::ButtonBox*>(p.paidButton())->gestureDetector()->setClock([&now] {
        return now;
    });

    tapOnlinePaymentButton(p.paidButton());
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return tradeNoDialog() != nullptr; }));
    // the dialog has no close button: Escape is the way out
    EXPECT_FALSE(tradeNoDialog()->closeButton());
    auto* route = qobject_cast<core_module::DialogRoute*>(tradeNoDialog()->parentWidget());
    ASSERT_TRUE(route);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the route that holds the number dialog, whichever widget has focus, so the
    // payment dialog underneath does not receive this key first. sendEvent delivers at once and
    // does not take ownership, so the event can live on the stack.
    QApplication::sendEvent(route, &escape);
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return tradeNoDialog() == nullptr; }));
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return answered(); }));  // a confirmation sent is in
    now += std::chrono::milliseconds(200);                            // past the button's tap guard
    EXPECT_FALSE(outcome.done);
    EXPECT_TRUE(toBeConfirm(p.bloc().state()));
    EXPECT_TRUE(p.paidButton()->isVisibleTo(&p));
    EXPECT_TRUE(onlinePaymentLedgerOf(server, "QX-PAGE-MANUAL")["confirmations"].empty());

    tapOnlinePaymentButton(p.paidButton());
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return tradeNoDialog() != nullptr; }));
    tradeNoDialog()->confirm();  // nothing typed: refused, the dialog stays
    EXPECT_TRUE(tradeNoDialog());
    // The \r\n in the middle and the closing \n are both dropped and the pieces joined without a
    // space, which gives "QK7TX91" in the result below.
    tradeNoDialog()->field()->setPlainText(QStringLiteral("QK7\r\nTX91\n"));
    tradeNoDialog()->confirm();
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.result, std::optional<OnlinePaymentResult>(OnlinePaymentManualPaid{"QK7TX91"}));

    // The dialog answers without waiting for the confirmation to reach the server, so its arrival
    // is awaited after outcome.done.
    ASSERT_TRUE(onlinePaymentSpinUntil(
        [&] { return onlinePaymentLedgerOf(server, "QX-PAGE-MANUAL")["confirmations"].size() == 1; }));
    const auto ledger = onlinePaymentLedgerOf(server, "QX-PAGE-MANUAL");
    // The create succeeded here, so the confirmation carries the payment's id instead of null; 301
    // is the paid decision. ordered_json compares members in sequence, so the keys must stand in
    // the order in which the body is sent.
    PageLedgerJson expected = {
        {"id", ledger["creates"][0]["id"]}, {"businessNumber", "QX-PAGE-MANUAL"}, {"confirmStatus", 301}};
    EXPECT_EQ(ledger["confirmations"][0], expected);
    EXPECT_EQ(ledger["creates"].size(), 1u);
}

// The refused create leaves no id, so the business number alone ties the confirmation to the
// payment, and the id goes out as null. 401 is the unpaid decision.
TEST_F(OnlinePaymentPageTest, UnpaidAfterAFailedCreateClosesAndConfirmsWithoutAnId) {
    open("QX-PAGE-UNPAID", "0700000503");
    ASSERT_TRUE(settledIn(toBeConfirm));
    ASSERT_TRUE(testing::spinPastQueued());  // the page has rendered the state
    tapOnlinePaymentButton(page()->unpaidButton());
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.result, std::optional<OnlinePaymentResult>(OnlinePaymentManualUnPaid{}));
    ASSERT_TRUE(onlinePaymentSpinUntil(
        [&] { return onlinePaymentLedgerOf(server, "QX-PAGE-UNPAID")["confirmations"].size() == 1; }));
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return answered(); }));  // a second one sent is in
    const auto ledger = onlinePaymentLedgerOf(server, "QX-PAGE-UNPAID");
    // The whole array is compared, so a duplicate confirmation would fail the test just as a wrong
    // body would.
    EXPECT_EQ(
        ledger["confirmations"],
        PageLedgerJson::parse(R"([{"id":null,"businessNumber":"QX-PAGE-UNPAID","confirmStatus":401}])"));
}

// The account is one that is paid at the create. Had the resumed dialog sent a create, it would
// have closed as successful; reaching the to-be-confirmed view with no request on the server shows
// that it did not.
TEST_F(OnlinePaymentPageTest, AResumedDialogWhoseCreateWasOnItsWayLeavesTheDecisionToTheCashier) {
    std::vector<int64_t> learned;
    task.emplace(runOnlinePaymentDialog(onlinePaymentRequest("QX-PAGE-RESUME", "0700000301"),
                                        {.api = api,
                                         .resume = OnlinePaymentCreatedIdUnknown{},
                                         .onPaymentId =
                                             [&](int64_t id) {
                                                 learned.push_back(id);
                                                 return onlinePagePaymentKept();
                                             },
                                         .clock = clock.clock()},
                                        &outcome));
    ASSERT_TRUE(settledIn(toBeConfirm));
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return answered(); }));  // what was sent is in
    EXPECT_TRUE(server.requests().empty());
    tapOnlinePaymentButton(page()->unpaidButton());
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.result, std::optional<OnlinePaymentResult>(OnlinePaymentManualUnPaid{}));
    // The cashier's decision is the first and sole request of the resumed payment, so index 0
    // below must be the confirmation.
    ASSERT_TRUE(onlinePaymentSpinUntil([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(server.requests()[0].path, "/api/pos/posPayment/online/cashierConfirmStatus");
    EXPECT_TRUE(learned.empty());
}

// Runs without the fixture, since neither the cleaning nor the length limit needs a server or a
// navigator.
TEST(TradeNoDialogTest, LineBreaksAreRemovedAndTheFieldKeeps250Characters) {
    struct Case {
        const char* typed;
        const char* cleaned;
    };
    // Just the line breaks go; spaces stay, even at the ends. "TX 1\n2\r\n3" becomes "TX 123", and
    // text made of breaks alone becomes empty, which confirm() refuses.
    const Case kCases[] = {{"TX 1\n2\r\n3", "TX 123"}, {"\n\r\n", ""}, {"  A  ", "  A  "}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TradeNoDialog::cleanedText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.cleaned));
    }
    TradeNoDialog dialog;
    // The 300 characters have to exceed kMaxLength for the cut to be tested. If the limit is ever
    // raised above 300, this input must grow with it or the size check fails.
    dialog.field()->setPlainText(QString(300, QLatin1Char('7')));
    EXPECT_EQ(dialog.field()->toPlainText().size(), TradeNoDialog::kMaxLength);
}

}  // namespace
}  // namespace pos_module
