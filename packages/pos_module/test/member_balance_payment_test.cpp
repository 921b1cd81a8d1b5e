// Paying a member's balance due: the bloc against the dev server and the real sync worker, the
// pad's typing rules, and the page offscreen.
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/src/screen/member/bloc/member_refresh_event.h"
#include "pos_module/src/screen/member_balance_payment/bloc/member_balance_payment_bloc.h"
#include "pos_module/src/screen/member_balance_payment/layout/member_balance_payment_desk_layout.h"
#include "pos_module/src/screen/member_balance_payment/page/member_balance_payment_page.h"
#include "pos_module/src/screen/member_balance_payment/view/member_balance_due_card.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/payment_amount_field.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/ui/custom_expansion_tile.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "pos_module/test/hub_event_count.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "data_module/src/vo/pay_online_vo.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::spinUntil;

// The tests also write this id out as text and as a number: "4401" in the summary query, 4401 in
// the expected settlement bodies. Changing it here means changing those too.
constexpr int64_t kBalanceMemberId = 4401;
// Has to match the id of one of the countries that SetUp() gives the user service, because the
// bloc finds its country through the session's id.
constexpr int64_t kBalanceKenya = 404;
// Both paths serve twice: to plan faults on the dev server and to pick requests out of its record.
// If one differs from what the bloc really calls, the fault never fires and the list of bodies
// stays empty.
constexpr const char* kBalanceSummaryPath = "/api/business/posSaleOrder/memberBalanceDueSummary";
constexpr const char* kBalanceSettlePath = "/api/business/posSaleOrder/batchSettleBalanceDue";

// What the bloc did towards the cashier and the navigator, and the online payments it asked for.
struct BalanceRecorder {
    std::vector<QString> toasts;
    // One entry per pop, holding the result handed to the navigator. Comparing with {true}
    // therefore checks both that the page closed exactly once and that it reported a payment.
    std::vector<bool> pops;
    std::vector<data_module::PayOnlineVo> onlineRequests;
    // The answer every online request gets. An empty optional stands for a dialog closed without
    // any outcome.
    std::optional<OnlinePaymentResult> onlineAnswer;
    int loadingShown = 0;
};

// A free function and not a coroutine lambda: parameters are kept in the coroutine's frame, while
// a lambda's captures die with the closure object. The recorder is passed as a plain pointer, so
// it must outlive the coroutine.
QCoro::Task<std::optional<OnlinePaymentResult>> balanceAnswerOnline(BalanceRecorder* recorder,
                                                                    data_module::PayOnlineVo vo) {
    recorder->onlineRequests.push_back(std::move(vo));
    co_return recorder->onlineAnswer;
}

// Runs the bloc against a local HTTP server, with the services it looks up registered in DI for
// the length of one test. Tests steer the server through faults and the cashier's side through a
// BalanceRecorder, then compare what was sent with what was shown.
class MemberBalancePaymentTest : public testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        // Static, so the texts load once for the process and stay loaded. The toasts are compared
        // with the English wording.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // A fatal failure inside the base SetUp() only returns from that function. The macro makes
        // this one stop as well, instead of going on with a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        // Must come before the ApiService is made, since that takes its base URL from the running
        // server.
        ASSERT_GT(server.start(), 0);
        session->countryId = kBalanceKenya;
        DI::registerSingleton<PosSession>(session);
        users->countries = {
            {250, QStringLiteral("Rwanda"), QStringLiteral("RW"), QStringLiteral("+250")},
            {kBalanceKenya, QStringLiteral("Kenya"), QStringLiteral("KE"), QStringLiteral("+254")}};
        DI::registerSingleton<service_module::UserOpenService>(users);
        // The list of interceptors is empty, so requests and answers pass through as the bloc and
        // the server write them.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        openAppAndStoreDatabases();
    }
    // Undoes SetUp() backwards: the services leave DI first, then the server stops, and the base
    // fixture goes last because the rest was built on top of it.
    void TearDown() override {
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<PosSession>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // The callbacks hold the recorder by reference, so it has to outlive the bloc. The tests
    // declare the recorder first, which makes it the last of the two to be destroyed.
    MemberBalancePaymentOptions optionsFor(BalanceRecorder& recorder) {
        return {.onlinePayment =
                    [&recorder](data_module::PayOnlineVo vo) {
                        return balanceAnswerOnline(&recorder, std::move(vo));
                    },
                .toast = [&recorder](const QString& text) { recorder.toasts.push_back(text); },
                .loading = [&recorder](bool shown) { recorder.loadingShown += shown ? 1 : 0; },
                .pop = [&recorder](bool result) { recorder.pops.push_back(result); }};
    }

    // A bloc with its page loaded.
    std::unique_ptr<MemberBalancePaymentBloc> loadedBloc(BalanceRecorder& recorder) {
        // The wait below is an EXPECT because gtest's fatal assertions need a function returning
        // void. A load that never succeeds is reported, yet the caller still gets the bloc and
        // goes on.
        auto bloc = std::make_unique<MemberBalancePaymentBloc>(
            MemberBalancePaymentParameters{kBalanceMemberId}, optionsFor(recorder));
        bloc->add(MemberBalancePaymentInitialized{});
        EXPECT_TRUE(
            spinUntil([&] { return bloc->state().pageStatus == core_module::DataLoadingStatus::success; }));
        return bloc;
    }

    // Runs until every handler of the bloc has ended.
    static bool settled(MemberBalancePaymentBloc& bloc) {
        // The counter covers a handler for as long as it runs, including while it waits for the
        // online answer or the settlement. Add the event before calling this: with nothing running
        // the wait is over at once.
        const auto running = bloc.runningHandlers();
        return spinUntil([&] { return *running == 0; });
    }

    // Bodies come in the order the server recorded the requests, and a request answered by a fault
    // counts too. That is how a refused settlement and its repeat can be compared side by side.
    std::vector<nlohmann::json> settlementBodies() const {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : server.requests())
            if (request.path == kBalanceSettlePath) bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    }

    // Looks at each shown method and then at its channels, so an id is found whether it stands
    // alone or under a platform. It returns a copy, which stays valid when the next event replaces
    // the state. An unknown id fails the test and gives an empty method.
    static service_module::OpenStorePayment methodOf(const MemberBalancePaymentState& state, qint64 id) {
        for (const auto& method : state.supportPayments) {
            if (method.id == id) return method;
            for (const auto& child : method.children)
                if (child.id == id) return child;
        }
        ADD_FAILURE() << "no method " << id;
        return {};
    }

    devserver::DevServer server;
    // DI shares this very object, so a test can change countryId after SetUp() and the next bloc
    // to load will see it.
    std::shared_ptr<testing::FixtureSession> session = std::make_shared<testing::FixtureSession>();
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    std::shared_ptr<zq_http_kit::ApiService> api;
};

// The proposed amount is the balance exactly as the server wrote it: 320.50 less the 200.00 paid
// leaves "120.50", with its trailing zero kept.
TEST_F(MemberBalancePaymentTest, LoadsTheBalanceMethodsAndCountryTogetherAndProposesTheBalance) {
    BalanceRecorder recorder;
    auto bloc = loadedBloc(recorder);
    const auto& state = bloc->state();
    ASSERT_TRUE(state.summary);
    EXPECT_EQ(state.summary->customerName, "Amina");
    EXPECT_EQ(state.summary->customerPhone, "0712");
    EXPECT_EQ(state.summary->totalAmount, "320.50");
    EXPECT_EQ(state.summary->totalAmountPaid, "200.00");
    EXPECT_EQ(state.summary->totalBalanceDue, "120.50");
    EXPECT_EQ(state.payAmount, "120.50");
    // The order matters as well as the ids, because the page tests address cells by position:
    // index 0 is cash (1) and index 1 is the online channel (21).
    std::vector<qint64> ids;
    for (const auto& method : state.supportPayments) ids.push_back(method.id);
    // the platform of one channel shows as that channel, online methods included
    EXPECT_EQ(ids, (std::vector<qint64>{1, 21, 4}));
    ASSERT_TRUE(state.country);
    EXPECT_EQ(state.country->id, kBalanceKenya);
    // No method is preselected, so the page cannot be submitted yet even though a positive amount
    // is already proposed.
    EXPECT_FALSE(state.selectedPayment);
    EXPECT_FALSE(state.canSubmit());

    // Kept in a local so that begin, end and the iterator found all belong to the same container.
    const auto requests = server.requests();
    const auto summary = std::find_if(requests.begin(), requests.end(),
                                      [](const auto& r) { return r.path == kBalanceSummaryPath; });
    ASSERT_NE(summary, requests.end());
    EXPECT_EQ(summary->query.at("memberId"), "4401");
}

TEST_F(MemberBalancePaymentTest, AFailedSummaryFailsTheLoadAndRetryProposesTheBalanceAgain) {
    BalanceRecorder recorder;
    // The fault is used up by the first load, so the retry further down reaches the server's
    // normal summary.
    server.addFault({.method = "GET",
                     .path = kBalanceSummaryPath,
                     .body = R"({"code":"500","message":"Summary unavailable","info":null})",
                     .times = 1});
    MemberBalancePaymentBloc bloc(MemberBalancePaymentParameters{kBalanceMemberId}, optionsFor(recorder));
    bloc.add(MemberBalancePaymentInitialized{});
    ASSERT_TRUE(
        spinUntil([&] { return bloc.state().pageStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_EQ(bloc.state().errorMessage, QStringLiteral("Summary unavailable"));
    // The load is all or nothing: when the summary fails, neither the methods nor the country
    // reach the state.
    EXPECT_TRUE(bloc.state().supportPayments.empty());
    EXPECT_FALSE(bloc.state().country);

    // An amount typed before the retry shows that a successful load overwrites it: "5" must give
    // way to "120.50".
    bloc.add(MemberBalancePaymentPayAmountChanged{QStringLiteral("5")});
    bloc.add(MemberBalancePaymentRetried{});
    // Read straight after add(), with no waiting: the retry has to enter the loading state and
    // drop the old error before it first suspends.
    EXPECT_EQ(bloc.state().pageStatus, core_module::DataLoadingStatus::loading);
    EXPECT_FALSE(bloc.state().errorMessage);
    ASSERT_TRUE(
        spinUntil([&] { return bloc.state().pageStatus == core_module::DataLoadingStatus::success; }));
    EXPECT_EQ(bloc.state().payAmount, "120.50");
}

// An accepted answer without data is not a failure. The load succeeds with a default summary, and
// the amount becomes "0" instead of an empty text.
TEST_F(MemberBalancePaymentTest, AnAbsentSummaryGivesTheDefaults) {
    BalanceRecorder recorder;
    server.addFault(
        {.method = "GET", .path = kBalanceSummaryPath, .body = R"({"code":"1","message":"ok","info":null})"});
    auto bloc = loadedBloc(recorder);
    EXPECT_EQ(bloc->state().summary, MemberBalancePaymentSummary{});
    EXPECT_EQ(bloc->state().payAmount, "0");
}

// One submission from a loaded page: the method, amount, country and number the cashier gave and
// what the online dialog answered; then the toasts, the settlement bodies and the pop.
TEST_F(MemberBalancePaymentTest, SubmissionPaths) {
    // Each row is one attempt. The toast, the number of online requests and the body together tell
    // how far it got: refused by the checks, stopped at the online dialog, or settled.
    struct Case {
        const char* name;
        qint64 method;  // 0: none chosen
        const char* amount;
        bool country;
        const char* customerNo;
        std::optional<OnlinePaymentResult> online;
        const char* toast;  // "" none
        int onlineRequests;
        std::optional<nlohmann::json> body;  // the one settlement's body; none: nothing sent
    };
    // Each refused row lacks one thing only, so the toast names the check that stopped it; bad
    // amounts are refused without a toast. An online row picks channel 21 but settles under
    // paymentTypeId 2, its platform. A successful answer travels as paymentIdentifier, a
    // hand-confirmed one as tradeNo. Cash of 150 against a balance of 120.50 is sent as typed.
    const Case kCases[] = {
        {"no method", 0, "120.50", true, "", std::nullopt, "Please select payment method", 0, std::nullopt},
        {"amount 0", 1, "0", true, "", std::nullopt, "", 0, std::nullopt},
        {"blank amount", 1, " ", true, "", std::nullopt, "", 0, std::nullopt},
        {"unreadable amount", 1, "abc", true, "", std::nullopt, "", 0, std::nullopt},
        {"online without country", 21, "120.50", false, "0712", std::nullopt, "Please select country", 0,
         std::nullopt},
        {"online without number", 21, "120.50", true, "", std::nullopt,
         "Please enter the customer's M-Wallet number", 0, std::nullopt},
        {"online paid", 21, "100", true, "0712", OnlinePaymentSuccessful{"PAY-77"}, "Payment successful!", 1,
         nlohmann::json{
             {"memberId", 4401}, {"paymentTypeId", 2}, {"amount", "100"}, {"paymentIdentifier", "PAY-77"}}},
        {"confirmed by hand", 21, "100", true, "0712", OnlinePaymentManualPaid{"TR-9"}, "Payment successful!",
         1, nlohmann::json{{"memberId", 4401}, {"paymentTypeId", 2}, {"amount", "100"}, {"tradeNo", "TR-9"}}},
        {"unpaid", 21, "100", true, "0712", OnlinePaymentManualUnPaid{}, "", 1, std::nullopt},
        {"failed", 21, "100", true, "0712", OnlinePaymentFailed{}, "", 1, std::nullopt},
        {"closed", 21, "100", true, "0712", std::nullopt, "", 1, std::nullopt},
        {"cash", 1, "150", true, "", std::nullopt, "Payment successful!", 0,
         nlohmann::json{{"memberId", 4401}, {"paymentTypeId", 1}, {"amount", "150"}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // All rows share one server. Without this the settlements of earlier rows would be counted
        // in this one.
        server.clearRequests();
        BalanceRecorder recorder;
        recorder.onlineAnswer = c.online;
        // Created inside the loop, so each row counts from zero, and before the submission, so the
        // event cannot be missed.
        pos_module::testing::HubEventCount<MemberRefreshEvent> refreshes;
        // a company whose country is not among the cached ones proposes none
        session->countryId = c.country ? kBalanceKenya : 999;
        auto bloc = loadedBloc(recorder);
        // Makes sure the row really has the country situation it describes; otherwise the toast
        // checks would be testing something else.
        ASSERT_EQ(bloc->state().country.has_value(), c.country);
        if (c.method) bloc->add(MemberBalancePaymentSelected{methodOf(bloc->state(), c.method)});
        bloc->add(MemberBalancePaymentPayAmountChanged{QString::fromLatin1(c.amount)});
        bloc->add(MemberBalancePaymentOnlinePaymentCustomerNoChanged{QString::fromLatin1(c.customerNo)});
        // A copy, not a reference, taken after all input and just before the submission. A refused
        // or unpaid attempt must leave the state equal to it.
        const auto before = bloc->state();
        bloc->add(MemberBalancePaymentSubmitted{});
        ASSERT_TRUE(settled(*bloc));
        // The end of the handlers does not mean that queued Qt events were delivered. Draining
        // them first makes a refresh count of 0 mean none was sent, not that one is still waiting.
        pavu_test::drainPostedEvents();

        const QString toast = QString::fromLatin1(c.toast);
        EXPECT_EQ(recorder.toasts, toast.isEmpty() ? std::vector<QString>{} : std::vector<QString>{toast});
        EXPECT_EQ(static_cast<int>(recorder.onlineRequests.size()), c.onlineRequests);
        const auto bodies = settlementBodies();
        if (c.body) {
            ASSERT_EQ(bodies.size(), 1u);
            // Compares the whole JSON object, so an extra key fails too, such as an empty tradeNo
            // in a cash settlement.
            EXPECT_EQ(bodies[0], *c.body);
            EXPECT_EQ(recorder.pops, std::vector<bool>{true});
            EXPECT_EQ(refreshes.count(), 1);
        } else {
            EXPECT_TRUE(bodies.empty());
            EXPECT_TRUE(recorder.pops.empty());
            EXPECT_EQ(refreshes.count(), 0);
            // A successful online answer can leave a held payment in the state, so an unchanged
            // state is demanded only where there was no such answer.
            if (!c.online || !std::holds_alternative<OnlinePaymentSuccessful>(*c.online)) {
                EXPECT_EQ(bloc->state(), before);
            }
        }
        EXPECT_FALSE(bloc->submitting());
    }
}

// More is typed than is owed: 200 against 120.50. Both the online charge and the settlement that
// follows must be cut down to the balance.
TEST_F(MemberBalancePaymentTest,
       TheOnlineRequestCarriesTheMemberChannelAndCountryAndChargesAtMostTheBalance) {
    BalanceRecorder recorder;
    recorder.onlineAnswer = OnlinePaymentSuccessful{"PAY-1"};
    auto bloc = loadedBloc(recorder);
    bloc->add(MemberBalancePaymentSelected{methodOf(bloc->state(), 21)});
    bloc->add(MemberBalancePaymentPayAmountChanged{QStringLiteral("200")});
    // a platform cannot give change: none is shown for it
    EXPECT_EQ(memberBalanceDifference(bloc->state()),
              data_module::PaymentResult(data_module::PaymentEqual{}));
    bloc->add(MemberBalancePaymentOnlinePaymentCustomerNoChanged{QStringLiteral("0712345678")});
    bloc->add(MemberBalancePaymentSubmitted{});
    ASSERT_TRUE(settled(*bloc));
    ASSERT_EQ(recorder.onlineRequests.size(), 1u);
    const auto& vo = recorder.onlineRequests[0];
    EXPECT_EQ(vo.retailerId, testing::kFixtureStoreId);
    EXPECT_EQ(vo.customerId, kBalanceMemberId);
    // The request names both levels of the method: 2 is the platform and 21 the channel picked on
    // the page. The settlement rows above carry the platform's number alone.
    EXPECT_EQ(vo.payTypeId, 2);
    EXPECT_EQ(vo.payTypeChannelId, 21);
    // Comes from the country's "+254" with the plus sign removed.
    EXPECT_EQ(vo.mobileCode, "254");
    EXPECT_EQ(vo.payAccount, "0712345678");
    // The smaller of 200 and 120.50, written without the trailing zero. The settlement below must
    // carry the same text, so that what is charged and what is settled agree.
    EXPECT_EQ(vo.payAmount, "120.5");
    ASSERT_TRUE(vo.businessNumber);
    const auto bodies = settlementBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["amount"], "120.5");

    // cash keeps the amount as typed, and shows the change
    auto cash = loadedBloc(recorder);
    // The same 200 with cash is not capped: 200 - 120.50 leaves 79.5 as change. Nothing is
    // submitted here, so the requests checked above stay as they were.
    cash->add(MemberBalancePaymentSelected{methodOf(cash->state(), 1)});
    cash->add(MemberBalancePaymentPayAmountChanged{QStringLiteral("200")});
    EXPECT_EQ(memberBalanceDifference(cash->state()),
              data_module::PaymentResult(data_module::PaymentChange{"79.5"}));
}

// The customer has been charged but the settlement was refused. The bloc must hold on to the
// payment and, on the next submission, send only the settlement again.
TEST_F(MemberBalancePaymentTest, APaidOnlinePaymentIsSettledLaterWithoutASecondCharge) {
    BalanceRecorder recorder;
    recorder.onlineAnswer = OnlinePaymentSuccessful{"PAY-5"};
    auto bloc = loadedBloc(recorder);
    bloc->add(MemberBalancePaymentSelected{methodOf(bloc->state(), 21)});
    bloc->add(MemberBalancePaymentPayAmountChanged{QStringLiteral("50")});
    bloc->add(MemberBalancePaymentOnlinePaymentCustomerNoChanged{QStringLiteral("0712")});
    // Refuses a single settlement, so the second submission gets the server's ordinary answer.
    server.addFault({.method = "POST",
                     .path = kBalanceSettlePath,
                     .body = R"({"code":"500","message":"Settlement refused","info":null})",
                     .times = 1});
    bloc->add(MemberBalancePaymentSubmitted{});
    ASSERT_TRUE(settled(*bloc));
    EXPECT_EQ(recorder.toasts, std::vector<QString>{QStringLiteral("Settlement refused")});
    // The held payment is what tells the next submission to skip the online dialog.
    ASSERT_TRUE(bloc->state().paidOnline);

    // while held, the method and amount stay as paid
    bloc->add(MemberBalancePaymentSelected{methodOf(bloc->state(), 1)});
    bloc->add(MemberBalancePaymentPayAmountChanged{QStringLiteral("7")});
    bloc->add(MemberBalancePaymentDeleted{});
    // The three events above would otherwise choose cash, set "7" and clear the method. Any of
    // these would make the settlement disagree with the money already taken.
    EXPECT_EQ(bloc->state().selectedPayment->id, 21);
    EXPECT_EQ(bloc->state().payAmount, "50");

    bloc->add(MemberBalancePaymentSubmitted{});
    ASSERT_TRUE(settled(*bloc));
    // Still one online request after two submissions: the customer was not charged twice.
    EXPECT_EQ(recorder.onlineRequests.size(), 1u);
    const auto bodies = settlementBodies();
    ASSERT_EQ(bodies.size(), 2u);
    // The repeat has to be the same settlement, with the same amount and payment identifier.
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[1]["paymentIdentifier"], "PAY-5");
    EXPECT_EQ(recorder.pops, std::vector<bool>{true});
}

// Each round loads a new bloc, like a cashier opening the page again. A number that has been paid
// must not be handed out for the next payment, or two charges would share it.
TEST_F(MemberBalancePaymentTest, APaidOnlinePaymentUsesUpItsOrderNumber) {
    BalanceRecorder recorder;
    recorder.onlineAnswer = OnlinePaymentManualPaid{"TR-1"};
    std::vector<std::string> numbers;
    for (int i = 0; i < 2; ++i) {
        auto bloc = loadedBloc(recorder);
        bloc->add(MemberBalancePaymentSelected{methodOf(bloc->state(), 21)});
        bloc->add(MemberBalancePaymentOnlinePaymentCustomerNoChanged{QStringLiteral("0712")});
        bloc->add(MemberBalancePaymentSubmitted{});
        ASSERT_TRUE(settled(*bloc));
    }
    ASSERT_EQ(recorder.onlineRequests.size(), 2u);
    EXPECT_NE(recorder.onlineRequests[0].businessNumber, recorder.onlineRequests[1].businessNumber);
}

TEST_F(MemberBalancePaymentTest, TwoQuickSubmitsSendOneSettlement) {
    BalanceRecorder recorder;
    auto bloc = loadedBloc(recorder);
    bloc->add(MemberBalancePaymentSelected{methodOf(bloc->state(), 1)});
    // Holding the answer keeps the first submission in flight, which is the only time when a
    // second one could slip through.
    server.addFault({.method = "POST", .path = kBalanceSettlePath, .hold = true});
    bloc->add(MemberBalancePaymentSubmitted{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(bloc->submitting());
    // Must be dropped and not queued: a queued one would send its own settlement once the first
    // had ended.
    bloc->add(MemberBalancePaymentSubmitted{});
    // The fault is removed before the release, so that a second settlement, had one been sent,
    // would be answered and show up in the count below.
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(settled(*bloc));
    EXPECT_EQ(settlementBodies().size(), 1u);
    EXPECT_EQ(recorder.pops, std::vector<bool>{true});
}

// Digits and the point type at most two digits after the point whatever the currency's digits (0, 2
// or 3); the quick-add keys round to the currency's digits.
TEST(MemberBalancePaymentRules, ThePadTypesTwoDigitsAfterThePointWhateverTheCurrency) {
    struct Case {
        const char* amount;
        const char* key;  // "" delete, "+N" quick add
        // Reaches only the quick-add rows. Typing and deleting take no digits at all, and those
        // rows vary it to show that it makes no difference.
        int digits;
        const char* next;
    };
    // A lone "0" is replaced by the first digit, while a point typed into an empty amount gives
    // "0.". A key that does not fit leaves the amount as it was: "15.50" and "1" stay "15.50".
    // Deleting the last character gives "0", never an empty text. Quick add rounds and trims: 0.5
    // + 20 = 20.5 becomes "21" at 0 digits, and 120.50 + 100 becomes "220.5".
    constexpr Case kCases[] = {
        {"0", "7", 2, "7"},
        {"12", "3", 2, "123"},
        {"15.50", "1", 2, "15.50"},
        {"15.5", "1", 2, "15.51"},
        {"", ".", 2, "0."},
        {"12.3", ".", 2, "12.3"},
        {"12", ".", 0, "12."},
        {"", ".", 0, "0."},
        {"12.", "5", 0, "12.5"},
        {"12.5", "5", 0, "12.55"},
        {"12.55", "5", 0, "12.55"},
        {"12", "5", 0, "125"},
        {"1.2", "3", 3, "1.23"},
        {"1.23", "4", 3, "1.23"},
        {"1.23", ".", 3, "1.23"},
        {"15.50", "", 2, "15.5"},
        {"7", "", 2, "0"},
        {"", "", 2, "0"},
        {"0", "+50", 2, "50"},
        {"50", "+50", 2, "100"},
        {"", "+10", 2, "10"},
        {"0.5", "+20", 0, "21"},
        {"120.50", "+100", 2, "220.5"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.key + " / " + std::to_string(c.digits));
        const QString amount = QString::fromLatin1(c.amount);
        const QString key = QString::fromLatin1(c.key);
        QString next;
        // The key decides which of the three functions the row tests. The plus sign is only a mark
        // of the table and is cut off before the call.
        if (key.isEmpty())
            next = memberBalanceAmountAfterDelete(amount);
        else if (key.startsWith(u'+'))
            next = memberBalanceAmountPlus(amount, key.mid(1), c.digits);
        else
            next = memberBalanceAmountAfterKey(amount, key);
        EXPECT_EQ(next, QString::fromLatin1(c.next));
    }
}

TEST(MemberBalancePaymentRules, TheDifferenceComparesAtEighteenPlaces) {
    struct Case {
        const char* due;
        const char* pay;
        data_module::PaymentResult result;
    };
    // Amounts compare by value, so "120.50" equals "120.5", and an empty text counts as zero on
    // either side. The last row sits at the smallest step of 18 places: rounding any earlier would
    // turn the change into an equal amount. Results come as plain decimals without trailing zeros.
    const Case kCases[] = {
        {"120.50", "120.5", data_module::PaymentEqual{}},
        {"120.50", "100", data_module::PaymentRemaining{"20.5"}},
        {"120.50", "", data_module::PaymentRemaining{"120.5"}},
        {"", "0.000000000000000001", data_module::PaymentChange{"0.000000000000000001"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.due) + " / " + c.pay);
        MemberBalancePaymentState state;
        // The summary is optional, so it needs a value before its balance can be set. The function
        // reads nothing but the state, which is why no bloc or server is needed.
        state.summary = MemberBalancePaymentSummary{};
        state.summary->totalBalanceDue = QString::fromLatin1(c.due);
        state.payAmount = QString::fromLatin1(c.pay);
        EXPECT_EQ(memberBalanceDifference(state), c.result);
    }
}

TEST(MemberBalancePaymentRoute, OpeningItWithoutArgumentsFails) {
    // The route info below holds a name and no arguments. The builder must refuse it with an error
    // instead of opening the page for no member.
    const auto route = memberBalancePaymentRouteDeclaration();
    EXPECT_THROW(
        route.builder(core_module::PageRouteInfo(QString::fromLatin1(kMemberBalancePaymentRouteName))),
        core_module::MissingOrInvalidParameterError);
    // The name is spelled out here and not taken from the constant, so renaming the route by
    // accident fails the test.
    EXPECT_EQ(memberBalancePaymentRoute(4401).routeName(), QStringLiteral("MemberBalancePaymentRoute"));
}

// ---- the page offscreen ----

class MemberBalancePaymentPageTest : public MemberBalancePaymentTest {
protected:
    // The shilling symbol is put in place before a page exists, because the layout's amounts are
    // expected as "KSh120.50".
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MemberBalancePaymentTest::SetUp());
        symbol.emplace(testing::kenyanShillings());
    }
    // The page goes first, since it still uses the recorder, the symbol and the services in DI.
    // Only then may the symbol and the base fixture be taken down.
    void TearDown() override {
        page.reset();
        symbol.reset();
        MemberBalancePaymentTest::TearDown();
    }
    // The returned reference belongs to the page and is valid until the page is reset or replaced.
    MemberBalancePaymentDeskLayout& openPage() {
        MemberBalancePaymentPage::Options options{.bloc = optionsFor(recorder)};
        // An empty widget stands in for the country selector, so the layout can be built without
        // the real one.
        options.layout.countrySelectorPage = [](std::function<void(const service_module::OpenCountry&)>) {
            return new QWidget;
        };
        page = std::make_unique<MemberBalancePaymentPage>(MemberBalancePaymentParameters{kBalanceMemberId},
                                                          std::move(options));
        page->resize(1280, 800);
        // Needed for the waits: Qt reports a child as visible only when its parents are shown too.
        page->show();
        EXPECT_TRUE(spinUntil([&] { return page->deskLayout() && page->deskLayout()->isVisible(); }));
        return *page->deskLayout();
    }
    // Runs until the layout shows the bloc's state.
    void shown() { pavu_test::drainPostedEvents(); }

    // Declared before the page, whose callbacks refer to it, so it is also destroyed after the
    // page.
    BalanceRecorder recorder;
    std::optional<testing::ScopedSymbol> symbol;
    std::unique_ptr<MemberBalancePaymentPage> page;
};

TEST_F(MemberBalancePaymentPageTest, ShowsOnlyTheRetryViewAfterAFailureAndTheIndicatorOnRetry) {
    // This failure is an HTTP status, unlike the bloc test above, where the answer arrives with an
    // error code in its body. Both must end in the failure state.
    server.addFault({.method = "GET", .path = kBalanceSummaryPath, .status = 500, .times = 1});
    page = std::make_unique<MemberBalancePaymentPage>(
        MemberBalancePaymentParameters{kBalanceMemberId},
        MemberBalancePaymentPage::Options{.bloc = optionsFor(recorder)});
    page->show();
    EXPECT_TRUE(page->loadingView()->isVisible());
    ASSERT_TRUE(spinUntil([&] { return page->retryView()->isVisible(); }));
    // The layout does not exist until a load has succeeded, so after a failure the accessor gives
    // null and not a hidden widget.
    EXPECT_EQ(page->deskLayout(), nullptr);
    // the summary is held so that the loading state is what shows
    server.addFault({.method = "GET", .path = kBalanceSummaryPath, .hold = true});
    page->bloc().add(MemberBalancePaymentRetried{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    shown();
    EXPECT_TRUE(page->loadingView()->isVisible());
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return page->deskLayout() && page->deskLayout()->isVisible(); }));
}

TEST_F(MemberBalancePaymentPageTest, TheSelectionSectionFollowsTheMethodAndTheAmount) {
    auto& layout = openPage();
    EXPECT_EQ(layout.headerAmount()->text(), QStringLiteral("KSh120.50"));
    EXPECT_EQ(layout.infoValues()[0]->text(), QStringLiteral("Amina/0712"));
    EXPECT_EQ(layout.infoValues()[3]->text(), QStringLiteral("KSh120.50"));
    ASSERT_TRUE(layout.selectMethodBox());
    EXPECT_FALSE(layout.confirmEnabled());
    EXPECT_FALSE(layout.keyboardController()->isExpanded());
    // Covers every cell, as no method is chosen when the page opens.
    for (std::size_t i = 0; i < layout.methodCells().size(); ++i) EXPECT_FALSE(layout.methodOutlined(i));

    ASSERT_TRUE(layout.methodCells()[0]->methodRow()->tap());  // cash
    shown();
    EXPECT_TRUE(layout.keyboardController()->isExpanded());
    EXPECT_EQ(layout.selectMethodBox(), nullptr);
    EXPECT_EQ(layout.differenceView(), nullptr);  // the balance is proposed
    EXPECT_TRUE(layout.methodOutlined(0));
    EXPECT_FALSE(layout.methodOutlined(1));
    ASSERT_TRUE(layout.amountCell());
    // the chosen method's line is the current one
    EXPECT_TRUE(layout.amountCell()->amountField()->isSelected());
    EXPECT_TRUE(layout.confirmEnabled());

    struct Case {
        const char* amount;
        const char* label;  // "" no difference view
        const char* shown;
        bool confirm;
    };
    // Against the 120.50 due: 200 gives 79.50 change, 20.5 leaves 100.00, 120.5 is equal and shows
    // no view, and 0 leaves everything due and blocks "Confirm". Paying only a part is allowed.
    // The labels always show two decimals, where the plain difference would read "79.5".
    constexpr Case kCases[] = {{"200", "Change", "KSh79.50", true},
                               {"20.5", "Remaining", "KSh100.00", true},
                               {"120.5", "", "", true},
                               {"0", "Remaining", "KSh120.50", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.amount);
        // The amount goes in through the bloc, so the layout changes only when it has received the
        // new state; hence the drain before anything is read.
        page->bloc().add(MemberBalancePaymentPayAmountChanged{QString::fromLatin1(c.amount)});
        shown();
        EXPECT_EQ(layout.confirmEnabled(), c.confirm);
        if (*c.label == '\0') {
            // Without a difference the view is absent, not blank, so its label and amount must not
            // be read for this row.
            EXPECT_EQ(layout.differenceView(), nullptr);
            continue;
        }
        ASSERT_TRUE(layout.differenceView());
        EXPECT_EQ(layout.differenceLabel()->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(layout.differenceAmount()->text(), QString::fromLatin1(c.shown));
    }

    // the close mark brings the box back and keeps the amount
    page->bloc().add(MemberBalancePaymentPayAmountChanged{QStringLiteral("33")});
    page->bloc().add(MemberBalancePaymentDeleted{});
    shown();
    EXPECT_TRUE(layout.selectMethodBox());
    EXPECT_EQ(page->bloc().state().payAmount, "33");
    // The amount is still positive; it is the missing method that blocks the button.
    EXPECT_FALSE(layout.confirmEnabled());
}

TEST_F(MemberBalancePaymentPageTest, ThePadTypesIntoTheFocusedNumberButQuickKeysActOnTheAmount) {
    auto& layout = openPage();
    layout.tapMethod(page->bloc().state().supportPayments[1]);  // M-Wallet
    shown();
    ASSERT_TRUE(layout.onlineCell());
    EXPECT_TRUE(layout.methodOutlined(1));
    // The proposed "120.50" already has two digits after the point and would swallow the key. From
    // "0" the press gives "5".
    page->bloc().add(MemberBalancePaymentPayAmountChanged{QStringLiteral("0")});
    layout.pressPadKey(QStringLiteral("5"));
    EXPECT_EQ(page->bloc().state().payAmount, "5");

    // Qt gives keyboard focus to widgets of the active window only, so the window is activated
    // before the field asks for it.
    page->activateWindow();
    layout.onlineCell()->numberField()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return layout.onlineCell()->numberField()->hasFocus(); }));
    // The number field has rules of its own: it keeps the leading zero and ignores the point. The
    // text goes "0", "07", "07", "071", and the delete leaves "07". Had the point been taken,
    // "07." would remain.
    for (const char* key : {"0", "7", ".", "1"}) layout.pressPadKey(QString::fromLatin1(key));
    layout.pressPadDelete();
    EXPECT_EQ(layout.onlineNumberController()->text(), "07");
    EXPECT_EQ(page->bloc().state().payAmount, "5");
    // The number field still has the focus, yet the key adds to the amount: 5 + 50 = 55.
    layout.pressQuickAmount(QStringLiteral("50"));
    EXPECT_EQ(page->bloc().state().payAmount, "55");
    EXPECT_EQ(layout.onlineNumberController()->text(), "07");
    shown();

    // rendered for the record: an online method chosen, the pad open
    ASSERT_TRUE(spinUntil([&] { return layout.padPanel()->progress() >= 1.0; }));
    const QString folder =
        qEnvironmentVariable("PAVU_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    // Saving an image does not create missing folders, so the folder is made first; one that
    // already exists is no error.
    QDir().mkpath(folder);
    EXPECT_TRUE(page->grab().save(folder + QStringLiteral("/member_balance_payment.png")));

    // "Confirm" hands the typed number over before the submission
    recorder.onlineAnswer = std::nullopt;
    // Until now the number lives only in the field's controller. If it were handed over after the
    // submission, the bloc would see no number and refuse with a toast, and no online request
    // would be made.
    layout.confirm();
    ASSERT_TRUE(settled(page->bloc()));
    EXPECT_EQ(page->bloc().state().onlineCustomerNo, "07");
    ASSERT_EQ(recorder.onlineRequests.size(), 1u);
    EXPECT_EQ(recorder.onlineRequests[0].payAccount, "07");
}

TEST(MemberBalanceDueCard, HasAPayButtonOnlyWithAnAction) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // An empty function means there is no action, and the card then builds no button at all
    // instead of a disabled one.
    MemberBalanceDueCard without(QStringLiteral("KSh0.00"), {});
    EXPECT_EQ(without.payButton(), nullptr);
    int paid = 0;
    MemberBalanceDueCard with(QStringLiteral("KSh120.50"), [&] { ++paid; });
    ASSERT_TRUE(with.payButton());
    EXPECT_EQ(with.payButton()->accessibleName(), QStringLiteral("Pay"));
}

// The balance payment before and with a cash line, in the theme the root view gives the application.
TEST_F(MemberBalancePaymentPageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // Set before the page is opened, so that its widgets are created under the theme they are
    // checked against.
    const pavu_test::ApplicationThemeScope theme;
    auto& layout = openPage();
    ASSERT_TRUE(spinUntil([&] { return !layout.methodCells().empty(); }));
    shown();
    // The report is empty when there is nothing to object to. Comparing it as text prints its
    // findings on a failure, and the note tells which of the two states was drawn.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "no line";
    // Choosing cash adds the amount line and opens the pad, controls that the first check could
    // not see.
    ASSERT_TRUE(layout.methodCells()[0]->methodRow()->tap());
    shown();
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "a cash line";
}

}  // namespace
}  // namespace pos_module
