// The settlement pay bloc over the real sync thread (user, enterprise and store database files in a
// temporary folder) and the dev server: start-up, payment lines, the number pad, payment modes,
// exemption, order discount, connectivity and the onboarding step.
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"
#include "pos_module/src/helper/pos_storage_provider.h"

#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_layout.h"
#include "pos_module/src/screen/settlement/page/settlement_mobile_layout.h"
#include "pos_module/src/screen/settlement/page/settlement_page.h"
#include "pos_module/src/screen/settlement/settlement_route_args.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/test/recorded_log.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/settlement_test_fixture.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_http_kit/src/connectivity_client.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using namespace std::chrono_literals;

using namespace settlement_test;

// Gives these tests their own suite name over the shared fixture, which supplies the storage, dev
// server, users, connection checker and the start and send helpers used below.
class SettlementPayBlocTest : public SettlementBlocFixture {};

// ---- start-up ----

TEST_F(SettlementPayBlocTest, StartUpTakesTheStoredMethodsSubNumberOrderNumberCountryAndConnectivity) {
    // The four preparations come before start(), because the bloc reads the methods, store code,
    // serial and connection while it starts. Here the methods are stored up front so that no
    // request to the server is needed.
    storeSeedPayments();
    writeStore("S-90217");
    ASSERT_TRUE(
        await(storage->setValue(QString::fromLatin1(PosStorageProvider::kSerialNumberKey), QVariant(41))));
    goOnline(false);

    SettlementPayBloc& bloc = start({});
    const SettlementPayState& s = bloc.state();
    EXPECT_EQ(s.dataLoadingStatus, core_module::DataLoadingStatus::success);
    ASSERT_EQ(s.supportPayments.size(), 3u);
    EXPECT_EQ(s.supportPayments[0].name, QStringLiteral("Cash"));
    EXPECT_EQ(payTypeRequests(), 0) << "the local store data answered";
    // Built from the last three characters of the store code, a dash, the date and the stored
    // serial padded to five digits: S-90217 and 41 give 217, 20240305 and 00041. The serial is
    // then stored as 42 for the next settlement.
    EXPECT_EQ(bloc.subNumber(), "217-2024030500041");
    EXPECT_EQ(await(storage->get<qint64>(QString::fromLatin1(PosStorageProvider::kSerialNumberKey))), 42);
    EXPECT_FALSE(bloc.orderNumber().empty());
    ASSERT_TRUE(s.country);
    EXPECT_EQ(s.country->name, QStringLiteral("Kenya"));
    EXPECT_EQ(bloc.chosenCountry(), s.country);
    EXPECT_FALSE(s.connectedNetwork);
    EXPECT_FALSE(bloc.isConnected());
    EXPECT_TRUE(bloc.isNewSale());
    EXPECT_EQ(s.actualAmount, "100");
    EXPECT_EQ(s.totalAmount, "100");
    EXPECT_EQ(s.paymentResult, data_module::PaymentResult(data_module::PaymentRemaining{"100"}));
    // The id is "12-" followed by the microseconds of the test clock since the epoch. It is kept
    // after the first call, so repeated calls within one settlement give the same id.
    EXPECT_EQ(bloc.paymentRequestId(),
              "12-" + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(
                                         settleNow().time_since_epoch())
                                         .count()));
    EXPECT_EQ(bloc.paymentRequestId(), bloc.paymentRequestId()) << "made once";
}

TEST_F(SettlementPayBlocTest, PaymentMethodsComeFromTheServerWhenNoneAreStoredElseNone) {
    {
        // The two starts share the storage and the server's request count. The first finds nothing
        // stored, asks the server and saves the answer; the second must find that copy, so the
        // count stays at 1.
        SettlementPayBloc& bloc = start({});
        EXPECT_EQ(payTypeRequests(), 1);
        EXPECT_EQ(bloc.state().supportPayments.size(), 3u) << "the server's list";
        EXPECT_EQ(bloc.state().dataLoadingStatus, core_module::DataLoadingStatus::success);
    }
    {
        SettlementPayBloc& bloc = start({});
        EXPECT_EQ(payTypeRequests(), 1) << "stored locally by the first start";
        EXPECT_EQ(bloc.state().supportPayments.size(), 3u);
    }
}

TEST_F(SettlementPayBlocTest, WithoutAnyPaymentMethodTheLoadingStillSucceeds) {
    // Nothing is stored and the server answers 500, so both sources fail. The loading still has to
    // end as success with an empty list.
    server.addFault({.path = kSettlePayTypePath, .status = 500});
    SettlementPayBloc& bloc = start({});
    EXPECT_TRUE(bloc.state().supportPayments.empty());
    EXPECT_EQ(bloc.state().dataLoadingStatus, core_module::DataLoadingStatus::success);
}

TEST_F(SettlementPayBlocTest, SubNumberAndCountryEdgeCases) {
    storeSeedPayments();
    struct Case {
        const char* name;
        std::optional<std::string> storeNumber;
        std::vector<service_module::OpenCountry> countries;
        const char* subNumber;
        bool country;
    };
    // The cases depend on their order, since each start draws the next serial: 1, 2, then 3. A
    // code shorter than three characters is used whole, and an absent or empty one drops the dash
    // as well. The country is found only in the last case, where the cached list holds id 254; 256
    // alone doesn't match.
    const std::vector<Case> cases = {
        {"a 2-character code, no cached countries", "W2", {}, "W2-2024030500001", false},
        {"no store record: the serial alone",
         std::nullopt,
         {service_module::OpenCountry{.id = 256}},
         "2024030500002",
         false},
        {"an empty code", "", {service_module::OpenCountry{.id = 254}}, "2024030500003", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storeNumber) {
            writeStore(*c.storeNumber);
        } else {
            // The case before has written a store row, so leaving the write out would not be
            // enough: the row has to be deleted for the store to be absent.
            zq_database_kit::Database::open(appPath())->rawQuery("DELETE FROM store");
        }
        users->countries = c.countries;
        SettlementPayBloc& bloc = start({});
        EXPECT_EQ(bloc.subNumber(), c.subNumber);
        EXPECT_EQ(bloc.state().country.has_value(), c.country);
    }
}

TEST_F(SettlementPayBlocTest, TheRetailBalanceKeepsItsOrderNumberAndDrawsOneWithoutIt) {
    storeSeedPayments();
    // A balance payment belongs to an order that already has a number, so that number is kept.
    // Only 70 of its total of 100 is still due, which is why the actual and the total amount
    // differ here.
    SettlementPayBloc& kept = start({.balance = settleBalance("PS2403050012")});
    EXPECT_EQ(kept.orderNumber(), "PS2403050012");
    EXPECT_FALSE(kept.isNewSale());
    EXPECT_EQ(kept.state().actualAmount, "70") << "the balance due is what is paid";
    EXPECT_EQ(kept.state().totalAmount, "100");
    // A balance without an order number still needs one, so it is drawn as for a new sale.
    SettlementPayBloc& drawn = start({.balance = settleBalance(std::nullopt)});
    EXPECT_FALSE(drawn.orderNumber().empty());
    EXPECT_NE(drawn.orderNumber(), "PS2403050012");
}

TEST_F(SettlementPayBlocTest, PointsDeductionIsNeverOfferedOnABalancePayment) {
    storeSeedPayments();
    struct Case {
        const char* name;
        SettleParams params;
        QStringList codes;
        bool offered;
    };
    // The deduction needs three things together: a member with an id, the permission code and a
    // payment that isn't a balance. Each refused case lacks just one of them. A pre-sale deposit
    // counts as a sale here, whereas the pre-sale balance doesn't.
    const std::vector<Case> cases = {
        {"a sale with a member and the permission",
         {.member = settleMember(5)},
         {"pos_deduction_points"},
         true},
        {"without the permission", {.member = settleMember(5)}, {}, false},
        {"a member not uploaded", {.member = settleMember(std::nullopt)}, {"pos_deduction_points"}, false},
        {"no member", {}, {"pos_deduction_points"}, false},
        {"a pre-sale deposit",
         {.member = settleMember(5), .presale = PresaleSettlementParameter(std::nullopt, true)},
         {"pos_deduction_points"},
         true},
        {"a pre-sale balance",
         {.member = settleMember(5), .presale = PresaleSettlementParameter(60512, false)},
         {"pos_deduction_points"},
         false},
        {"a retail balance",
         {.member = settleMember(5), .balance = settleBalance("PS-1")},
         {"pos_deduction_points"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        users->granted = service_module::OpenUserPermission::fromCodes(c.codes);
        // The recorded states of the case before are dropped, so the loop at the end checks those
        // of this bloc alone. It covers the states passed through during start-up, not just the
        // last one.
        states.clear();
        SettlementPayBloc& bloc = start(c.params);
        EXPECT_EQ(bloc.canDeductPoints(), c.offered);
        EXPECT_EQ(bloc.state().displayDeductionSection, c.offered);
        for (const auto& s : states) EXPECT_FALSE(s.displayPointsSection);
    }
}

TEST_F(SettlementPayBlocTest, EarnedPointsFollowTheConfigurationAndPaymentStatusTheCreditFlag) {
    storeSeedPayments();
    struct Case {
        const char* name;
        nlohmann::ordered_json config;
        SettleParams params;
        int64_t earned;
        bool paymentStatus;
    };
    // Builds a points configuration in which only the earn rule varies: the amount that earns one
    // point, the threshold and its switch. The deduction rule is the same in each case.
    const auto rule = [](double perPoint, double threshold, bool on) {
        return nlohmann::ordered_json{
            {"pointsEnabled", true},
            {"orderRule",
             {{"ruleId", "11"},
              {"amountPerPoint", perPoint},
              {"pointsThreshold", threshold},
              {"pointsThresholdEnabled", on}}},
            {"deductOrderRule", {{"ruleId", "12"}, {"pointsRequired", 100}, {"deductibleAmount", 1}}}};
    };
    // Points are the amount to pay divided by the amount per point. 100 / 10 gives 10, 100 / 8 =
    // 12.5 gives 13, and a balance of 70 / 10 gives 7. A threshold equal to the amount counts as
    // reached, and 0 per point earns nothing instead of dividing by zero.
    const std::vector<Case> cases = {
        {"threshold off", rule(10, 500, false), {}, 10, false},
        {"threshold on, not reached", rule(10, 500, true), {}, 0, false},
        {"threshold on, reached", rule(8, 100, true), {}, 13, false},
        {"an earn rule of 0 per point", rule(0, 0, false), {}, 0, false},
        {"a sale on customer credit", rule(10, 0, false), {.customerCredit = true}, 10, true},
        {"a retail balance", rule(10, 0, false), {.balance = settleBalance("PS-1")}, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration is loaded before the bloc starts, since the earned points are checked
        // right after start-up with no further event.
        loadPointsConfig(c.config);
        SettlementPayBloc& bloc = start(c.params);
        EXPECT_EQ(bloc.state().earnPoints, c.earned);
        EXPECT_EQ(bloc.state().showPaymentStatus, c.paymentStatus);
    }
}

// ---- payment lines ----

TEST_F(SettlementPayBlocTest, PaymentLinesSelectingDeletingAndTheNumberPad) {
    storeSeedPayments();
    // Wallet and terminal share the second argument 1, and the replacement case relies on that:
    // they count as online channels, of which one settlement holds a single line. Cash and card
    // can stand beside each other and beside one of them.
    const auto cash = settleMethod(1);
    const auto card = settleMethod(3, 2);
    const auto wallet = settleMethod(21, 1);
    const auto terminal = settleMethod(41, 1);
    using Lines = std::vector<std::pair<service_module::OpenStorePayment, std::string>>;
    // One case is a run of events on a fresh bloc, then the three things to compare: the lines in
    // order, the id of the current method, and how the lines stand against the amount to pay.
    struct Case {
        const char* name;
        int decimals;
        std::vector<SettlementPayEvent> events;
        Lines lines;
        std::optional<qint64> current;
        data_module::PaymentResult result;
    };
    // Each case starts from 100 to pay. After 30 in cash a new method is offered 70; after 120 it
    // gets 0 and the change is 20. Three deletes take a line from 100 over 10 and 1 to 0, then 5,
    // point and 2 give 5.2 and leave 94.8. SettlementPayment alone doesn't make its method
    // current, so the pad then has no target.
    const std::vector<Case> cases = {
        {"selecting proposes the whole amount",
         2,
         {SettlementSelectPayment{cash}},
         {{cash, "100"}},
         1,
         data_module::PaymentEqual{}},
        {"a second method gets what is left",
         2,
         {SettlementPayment{cash, "30"}, SettlementSelectPayment{card}},
         {{cash, "30"}, {card, "70"}},
         3,
         data_module::PaymentEqual{}},
        {"lines covering the amount: a new method gets 0",
         2,
         {SettlementPayment{cash, "120"}, SettlementSelectPayment{card}},
         {{cash, "120"}, {card, "0"}},
         3,
         data_module::PaymentChange{"20"}},
        {"selecting a method with a line changes nothing",
         2,
         {SettlementSelectPayment{cash}, SettlementUpdateCurrentPayment{card}, SettlementPayment{card, "10"},
          SettlementSelectPayment{cash}},
         {{cash, "100"}, {card, "10"}},
         3,
         data_module::PaymentChange{"10"}},
        {"a second online channel replaces the first with the open amount",
         2,
         {SettlementPayment{cash, "30"}, SettlementSelectPayment{wallet}, SettlementSelectPayment{terminal}},
         {{cash, "30"}, {terminal, "70"}},
         41,
         data_module::PaymentEqual{}},
        {"deleting the current method's line unsets it",
         2,
         {SettlementPayment{cash, "30"}, SettlementSelectPayment{card}, SettlementDeletePayment{card}},
         {{cash, "30"}},
         std::nullopt,
         data_module::PaymentRemaining{"70"}},
        {"deleting another line keeps the current method",
         2,
         {SettlementPayment{cash, "30"}, SettlementSelectPayment{card}, SettlementDeletePayment{cash}},
         {{card, "70"}},
         3,
         data_module::PaymentRemaining{"30"}},
        {"digits and a point",
         2,
         {SettlementSelectPayment{cash}, SettlementNumberPadEvent{.isDelete = true},
          SettlementNumberPadEvent{.isDelete = true}, SettlementNumberPadEvent{.isDelete = true},
          SettlementNumberPadEvent{.key = "5"}, SettlementNumberPadEvent{.key = "."},
          SettlementNumberPadEvent{.key = "2"}},
         {{cash, "5.2"}},
         1,
         data_module::PaymentRemaining{"94.8"}},
        {"a third decimal is refused and the line sent again unchanged",
         2,
         {SettlementPayment{cash, "12.34"}, SettlementUpdateCurrentPayment{cash},
          SettlementNumberPadEvent{.key = "5"}},
         {{cash, "12.34"}},
         1,
         data_module::PaymentRemaining{"87.66"}},
        {"a quick amount is added",
         2,
         {SettlementPayment{cash, "12.5"}, SettlementUpdateCurrentPayment{cash},
          SettlementNumberPadEvent{.key = "50", .isAdd = true}},
         {{cash, "62.5"}},
         1,
         data_module::PaymentRemaining{"37.5"}},
        {"the delete key on 7 gives 0",
         2,
         {SettlementPayment{cash, "7"}, SettlementUpdateCurrentPayment{cash},
          SettlementNumberPadEvent{.isDelete = true}},
         {{cash, "0"}},
         1,
         data_module::PaymentRemaining{"100"}},
        {"no point without currency decimals",
         0,
         {SettlementPayment{cash, "12"}, SettlementUpdateCurrentPayment{cash},
          SettlementNumberPadEvent{.key = "."}, SettlementNumberPadEvent{.key = "3"}},
         {{cash, "123"}},
         1,
         data_module::PaymentChange{"23"}},
        {"the pad without a current method does nothing",
         2,
         {SettlementPayment{cash, "12"}, SettlementNumberPadEvent{.key = "3"}},
         {{cash, "12"}},
         std::nullopt,
         data_module::PaymentRemaining{"88"}},
        {"the pad on a current method without a line does nothing",
         2,
         {SettlementPayment{cash, "12"}, SettlementUpdateCurrentPayment{card},
          SettlementNumberPadEvent{.key = "3"}},
         {{cash, "12"}},
         3,
         data_module::PaymentRemaining{"88"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto currency = testing::kenyanShillings();
        currency.decimalDigits = c.decimals;
        // Holds the currency for one round of the loop and has to be set before the events are
        // sent. With 0 decimals the point key is refused, so 12, point and 3 become 123.
        testing::ScopedSymbol decimals(currency);
        SettlementPayBloc& bloc = start({});
        for (const auto& event : c.events) send(bloc, event);
        const SettlementPayState& s = bloc.state();
        EXPECT_EQ(s.payments, c.lines);
        // Only the id is compared, and an unset current method maps to an empty optional, so
        // deleting the current line can be told apart from switching to another method.
        EXPECT_EQ(s.currentPayment ? std::optional<qint64>(s.currentPayment->id) : std::nullopt, c.current);
        EXPECT_EQ(s.paymentResult, c.result);
    }
}

TEST_F(SettlementPayBlocTest, PaymentValidationPerModeAndTheModeOnTheAggregate) {
    storeSeedPayments();
    SettlementPayBloc& bloc = start({.customerCredit = true});
    // Pays 40 of 100. In the starting mode that is too little, and the aggregate has no credit
    // result to offer.
    send(bloc, SettlementPayment{settleMethod(1), "40"});
    EXPECT_EQ(retailPaymentValidation(bloc.state().paymentMode, bloc.state().paymentResult),
              RetailPaymentValidation::fullPaymentRequired);
    EXPECT_FALSE(bloc.aggregate().retailCreditResult());
    // Only the mode changes and the line of 40 stays, yet the same payment is now valid. The
    // aggregate has to learn of the new mode too: its credit result appears with 100 - 40 = 60
    // still due.
    send(bloc, SettlementPaymentModeChanged{data_module::RetailPaymentMode::partiallyPaid});
    EXPECT_EQ(bloc.state().paymentMode, data_module::RetailPaymentMode::partiallyPaid);
    EXPECT_EQ(bloc.paymentMode(), data_module::RetailPaymentMode::partiallyPaid);
    EXPECT_EQ(retailPaymentValidation(bloc.state().paymentMode, bloc.state().paymentResult),
              RetailPaymentValidation::valid);
    ASSERT_TRUE(bloc.aggregate().retailCreditResult());
    EXPECT_EQ(bloc.aggregate().retailCreditResult()->balanceDueAmount, "60");
    send(bloc, SettlementChangePayCountry{
                   service_module::OpenCountry{.id = 256, .name = QStringLiteral("Uganda")}});
    EXPECT_EQ(bloc.state().country->id, 256);
}

// ---- exemption and order discount ----

TEST_F(SettlementPayBlocTest, ExemptionAndOrderDiscountRecalculateAndResetDeductedPoints) {
    storeSeedPayments();
    // Two pieces at 11.5 make 23, with the 15 percent tax already inside: 23 * 15 / 115 = 3.
    // Exemption therefore brings the amount down to 20.
    SettlementPayBloc& bloc = start({.items = {settleLine(1, "11.5", "2", "15")}, .member = settleMember(5)});
    EXPECT_EQ(bloc.state().actualAmount, "23");
    EXPECT_EQ(bloc.state().totalTaxAmount, "3");

    send(bloc, SettlementPointsEvent{{.points = 200, .amount = "2"}});
    EXPECT_EQ(bloc.state().deductionPoints, 200);
    EXPECT_EQ(bloc.state().pointsDeductionAmount, "2");
    // Changing the exemption changes the amount the points were set against, so the deduction is
    // put back to 0 and the cashier is told by a toast.
    send(bloc, SettlementPayExempt{true});
    EXPECT_TRUE(bloc.state().isExempt);
    EXPECT_EQ(bloc.state().exemptAmount, "3");
    EXPECT_EQ(bloc.state().deductionPoints, 0);
    EXPECT_EQ(bloc.state().actualAmount, "20");
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Please double-check your points usage.")});
    // Switching back recalculates to 23 as well, but the points are already at 0. The toast count
    // must stay at 1.
    send(bloc, SettlementPayExempt{false});
    EXPECT_EQ(toasts.size(), 1) << "no points deducted: no toast";
    EXPECT_EQ(bloc.state().actualAmount, "23");

    // Points are deducted once more so that the discount below has something to reset. Without
    // them its toast would not appear and the count would stay at 1.
    send(bloc, SettlementPointsEvent{{.points = 100, .amount = "1"}});
    send(bloc, SettlementPayDiscount{"3", "3", data_module::DiscountType::fixAmount});
    EXPECT_EQ(bloc.state().orderDiscountAmount, "3");
    EXPECT_EQ(bloc.state().deductionPoints, 0);
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_EQ(bloc.aggregate().discountValue(), "3");
    EXPECT_EQ(bloc.aggregate().discountType(), data_module::DiscountType::fixAmount);

    // A fixed discount larger than the goods is cut to the goods total, so the amount to pay stops
    // at 0 and doesn't turn negative.
    send(bloc, SettlementPayDiscount{"500", "500", data_module::DiscountType::fixAmount});
    EXPECT_EQ(bloc.state().orderDiscountAmount, bloc.aggregate().goodsAmount()) << "cut to the goods total";
    EXPECT_EQ(bloc.state().actualAmount, "0");
}

// ---- connectivity and lifecycle ----

TEST_F(SettlementPayBlocTest, ConnectivityChangesBumpTheCouponCounterAndClosingEndsTheSubscription) {
    storeSeedPayments();
    SettlementPayBloc& bloc = startPlain({});  // its warning below names its class
    // The count after start-up is the baseline, since the start may already have raised it. Each
    // change of connection, going offline included, must add one.
    const int counter = bloc.couponRequestCounter();
    ASSERT_TRUE(bloc.state().connectedNetwork);

    goOnline(false);
    // The change reaches the bloc through the event loop, so the test spins until the state shows
    // it. The counter is read only after that.
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().connectedNetwork; }));
    EXPECT_EQ(bloc.couponRequestCounter(), counter + 1);

    goOnline(true);
    ASSERT_TRUE(spinUntil([&] { return bloc.state().connectedNetwork; }));
    EXPECT_EQ(bloc.couponRequestCounter(), counter + 2) << "coming back runs the coupon check";
    EXPECT_TRUE(bloc.state().availableCoupons.empty());

    bloc.close();
    // Throws away the lines logged so far, so that the empty check below speaks only of what comes
    // after closing.
    takeLines();
    goOnline(false);  // the checker reports before check() answers; a queued report is out by the marker
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(takeLines().isEmpty()) << "the subscription ended with the bloc";
    // An event sent to a closed bloc must not be handled. The single log line is a warning that
    // names the class and the event.
    bloc.add(SettlementGetPaymentList{});
    const QStringList lines = takeLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("warn SettlementPayBloc add(SettlementGetPaymentList)")))
        << lines[0].toStdString();
}

// ---- the page ----

TEST_F(SettlementPayBlocTest, ThePageProvidesOneBlocForItsLifetimeOverBothScreens) {
    storeSeedPayments();
    SettlementPayBlocOptions options;
    options.connectionChecker = checker.get();
    // The page makes its own bloc from the parameter and options, unlike the other tests, which
    // get theirs from the fixture.
    auto page = std::make_unique<SettlementPage>(settleParameter({}), options);
    SettlementPayBloc& bloc = page->bloc();
    ASSERT_TRUE(
        spinUntil([&] { return bloc.state().dataLoadingStatus == core_module::DataLoadingStatus::success; }));
    EXPECT_EQ(bloc.parameter().cartId(), 7);
    const auto* wrapper = page->findChild<core_module::ResponsiveWrapper*>();
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->desktop(), page->deskLayout());
    EXPECT_EQ(wrapper->mobile(), page->mobileLayout());
    // The addresses are compared, not the values: both layouts have to work on the page's one
    // bloc, or lines entered on one screen would be absent from the other after a resize.
    EXPECT_EQ(&page->deskLayout()->bloc(), &bloc);
    EXPECT_EQ(&page->mobileLayout()->bloc(), &bloc);

    const auto route = settlementRouteDeclaration();
    EXPECT_EQ(route.name, QStringLiteral("SettlementRoute"));
    // A route without arguments has to fail while the page is being built, since the settlement
    // has no default to fall back on.
    EXPECT_THROW(route.builder(core_module::PageRouteInfo(QStringLiteral("SettlementRoute"))),
                 core_module::MissingOrInvalidParameterError)
        << "the page needs its parameter";
    page.reset();  // closes the bloc with the page
}

// ---- onboarding ----

data_module::OnboardingProgressEntity settleBlocFlow(const char* secondStatus) {
    // Makes a flow of three steps with ids 70 to 72 and scenes 90 to 92. Only the middle step
    // takes the given status; its neighbours are completed, so the middle one alone decides
    // whether something is reported.
    data_module::OnboardingProgressAllProcesses flow;
    flow.processStatus = "IN_PROGRESS";
    std::vector<data_module::OnboardingProgressAllProcessesSubProcesses> steps(3);
    std::vector<data_module::OnboardingProgressAllProcessesSubProcessesScenes> scenes(3);
    for (int i = 0; i < 3; ++i) {
        steps[i].subProcessId = 70 + i;
        steps[i].subProcessStatus = i == 1 ? secondStatus : "COMPLETED";
        scenes[i].sceneId = 90 + i;
    }
    flow.subProcesses = steps;
    flow.subScenes = scenes;
    data_module::OnboardingProgressEntity progress;
    progress.allProcesses.set({flow});
    return progress;
}

TEST_F(SettlementPayBlocTest, APaymentLineReportsTheOnboardingStepOnlyWhenTheFlowIsThere) {
    storeSeedPayments();
    std::vector<UpdateOnboardingEvent> fired;
    // The listener writes into a local vector by reference, so it must not run once the test body
    // is over. The subscription itself is held by the fixture.
    onboardingSubscription = core_module::EventHub::on<UpdateOnboardingEvent>().listen(
        [&fired](const UpdateOnboardingEvent& e) { fired.push_back(e); });
    SettlementPayBloc& bloc = start({});

    send(bloc, SettlementPayment{settleMethod(1), "10"});  // an event fired by it is delivered by then
    EXPECT_TRUE(fired.empty()) << "no onboarding tree";

    // The progress is replaced while the same bloc keeps running. The bloc must therefore look at
    // it with each payment line, not once at its start.
    progress = settleBlocFlow("COMPLETED");
    send(bloc, SettlementPayment{settleMethod(1), "20"});
    EXPECT_TRUE(fired.empty()) << "the step is done";

    progress = settleBlocFlow("IN_PROGRESS");
    send(bloc, SettlementPayment{settleMethod(1), "30"});
    // The event arrives through the event loop, so the test waits for it. It carries the ids of
    // the middle step as text: 90 + 1 gives "91" and 70 + 1 gives "71". The exact vector also
    // shows that the two earlier payments fired nothing late.
    ASSERT_TRUE(spinUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired, (std::vector<UpdateOnboardingEvent>{
                         {.step = OnboardingStep::selectPayMethod, .sceneId = "91", .subProcessId = "71"}}));
}

}  // namespace
}  // namespace pos_module
