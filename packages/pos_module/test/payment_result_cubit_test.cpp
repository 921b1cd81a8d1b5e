// The payment result cubit against the dev server and the real sync thread over app and enterprise
// database files: the four loads, the eTIMS polling stepped tick by tick, the retry push and the
// order note.
#include "pos_module/src/screen/payment_result/payment_result_cubit.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using pos_module::testing::spinUntil;
using pos_module::testing::toastLabelsText;
using ResultJson = nlohmann::ordered_json;

// Used both as the orders' customer and in the account answer, so that the balance is found for
// the member asked about.
constexpr int64_t kResultMemberId = 4401;
constexpr const char* kResultInfoPath = "/api/pos/posOrder/order/info";
constexpr const char* kResultReturnInfoPath = "/api/pos/posOrder/return/info";
constexpr const char* kResultRecordPath = "/api/pos/posOrder/order/record";
constexpr const char* kResultSalePushPath = "/api/pos/posOrder/order/pushEtimsPosSaleOrder";
constexpr const char* kResultReturnPushPath = "/api/pos/posOrder/return/pushEtimsPosSaleOrder";
constexpr const char* kResultNotePath = "/api/business/posSaleOrder/updateNote";
constexpr const char* kResultAccountsPath = "/api/user/pointAccount/batchGetByPosMemberIds";
constexpr const char* kResultOrderPointsPath = "/api/user/pointAccount/getPointsByOrderId";
constexpr const char* kResultActivityPath = "/api/base/posActivity/note/running";
constexpr const char* kResultStatusPath = "/api/base/digitax/business/integration/getStatus";

// The body of a successful answer: code "1", with the payload under info.
std::string resultEnvelope(const ResultJson& info) {
    return ResultJson{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

// A refusal is told by the code in the body and not by the HTTP status. Its message is the text
// the tests expect in a toast.
std::string resultRefusal(const std::string& message) {
    return ResultJson{{"code", "500"}, {"message", message}, {"info", nullptr}}.dump();
}

// The few order fields these tests vary. Without formId the sale has no server id yet; savedId is
// the id that refund pushes and notes use. Status "1" gives the sale template and "2" the return
// template. An orderStatus of 2 counts as completed for the points card.
struct ResultOrder {
    std::optional<int64_t> formId;
    std::string number = "SO-1001";
    std::string status = "1";
    std::optional<int64_t> customerId;
    std::optional<int64_t> orderStatus = 2;
    std::optional<int64_t> earned;
    std::optional<int64_t> spent;
    std::optional<int64_t> savedId;
};

// Unset optionals are copied as unset, so the cubit sees the field as missing and not as 0.
data_module::OrdersVo resultOrder(const ResultOrder& spec) {
    data_module::OrdersVo order;
    order.form.emplace();
    order.form->id = spec.formId;
    order.form->number = spec.number;
    order.form->status = spec.status;
    order.form->customerId = spec.customerId;
    order.form->orderStatus = spec.orderStatus;
    order.form->pointEarnPoints = spec.earned;
    order.form->pointDeductPoints = spec.spent;
    order.savedId = spec.savedId;
    return order;
}

// Runs the cubit against a local server, the sync worker's database files and a hand-stepped
// timer. Tests prepare the server's answers, build cubits with make, which returns once their
// loads are done, and then step the polling with tick.
class PaymentResultCubitTest : public testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base only returns from the base; this check also stops here
        // instead of going on with half a fixture.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        openDatabases();
        // The server has to run before the ApiService is built, because its base URL is taken from
        // the started server.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     dir.filePath("prefs.json"));
        storage->init();
        DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        // A toast left by an earlier test would be read as this test's message. Deleting a null
        // pointer does nothing.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // The cubits are closed and released while the services they work with are still
        // registered.
        for (auto& cubit : cubits) cubit->close();
        cubits.clear();
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        DI::unregister<zq_storage_kit::KVStorageService>();
        DI::unregister<PosSession>();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold the server's stop
        // DI and this member both held the service; it is destroyed, and its connection with it,
        // only when the second reference goes too.
        api.reset();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    void openDatabases() {
        openAppAndStoreDatabases();
        // one template for sales (type 1) and one for returns (type 0)
        for (const auto& [type, name] : {std::pair{1, "Sale slip"}, std::pair{0, "Return slip"}}) {
            const ResultJson meta = {{"templateName", {{"value", name}}}};
            writeReceiptTemplate(type, meta.dump());
        }
    }
    // Puts a complete sale into the local order table through the sync worker. Only the number is
    // taken from the given order; the rest of the row comes from the seed file.
    void storeLocally(const data_module::OrdersVo& order) {
        data_module::OrderInsertOrderMessage insert;
        insert.storeId = testing::kFixtureStoreId;
        // the stored body of a full sale, under this order's number
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "local_order_body.json");
        ResultJson body = ResultJson::parse(in);
        body["form"]["number"] = order.form->number.value_or(std::string());
        // Follows the number as well, so that two stored orders do not share a request id:
        // SO-LOCAL-1 gives "12-SO-LOCAL-1".
        body["form"]["paymentRequestId"] = "12-" + order.form->number.value_or(std::string());
        insert.order = data_module::JsonMap(body);
        auto answer = await(worker.sendMessage<bool>(std::move(insert)));
        // The answer holds either an error or an optional bool, so an error, an empty value and
        // false all fail here.
        ASSERT_TRUE(answer.isRight() && answer.right().value_or(false));
    }
    // Reads the note back from the database through the worker, independent of what the cubit
    // holds in memory. A failed query, an unknown number and an order without a note all give
    // nullopt.
    std::optional<std::string> localNote(const std::string& number) {
        data_module::OrderQueryAllByStoreIdMessage query;
        query.storeId = testing::kFixtureStoreId;
        auto answer = await(worker.sendMessage<std::vector<data_module::JsonMap>>(std::move(query)));
        if (answer.isLeft() || !answer.right()) return std::nullopt;
        for (const auto& map : *answer.right()) {
            const auto& form = map.json()["form"];
            // The note is kept under the form's "data" key, which may be null or missing.
            if (form["number"] == number && form["data"].is_string()) return form["data"].get<std::string>();
        }
        return std::nullopt;
    }
    // The sale as the upload worker would post it: the ledger gives it its server id.
    int64_t upload(const std::string& number) {
        // Posts with a client of its own, so the ApiService under test is not involved. The server
        // may still record this request, so tests that count all requests clear them afterwards.
        httplib::Client client(server.origin());
        const ResultJson body = {{"form", {{"number", number}}}};
        client.Post("/api/pos/posOrder/order/save", body.dump(), "application/json");
        for (const auto& order : server.orderLedger())
            if (order.number == number) return order.id;
        // FAIL cannot be used in a function that returns a value, so the failure is recorded and 0
        // returned.
        ADD_FAILURE() << "the sale did not reach the ledger";
        return 0;
    }
    // Successful answers are put in as faults too, so clearFaults removes them along with the real
    // failures.
    void answerWith(const std::string& path, const ResultJson& info) {
        server.addFault({.path = path, .body = resultEnvelope(info)});
    }
    int requestsTo(const std::string& path) const {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& r : server.requests()) count += r.path == path;
        return count;
    }
    std::vector<devserver::RecordedRequest> requestsOf(const std::string& path) const {
        // Holds copies, which stay valid after the server's record is cleared.
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }

    // Each load and each poll holds the cubit while it runs: when only `cubits` holds it, all are done.
    bool idle(const PaymentResultCubit& cubit) const {
        // Looked up by address, since tests hold plain references and only the shared pointer has
        // a use count. The loop takes it by reference, because a copy would itself raise the count
        // above 1. For the same reason a test must not keep a shared pointer to a cubit.
        for (const auto& held : cubits)
            if (held.get() == &cubit) return held.use_count() == 1;
        // Returning true ends the caller's wait at once; the recorded failure already fails the
        // test.
        ADD_FAILURE() << "not a cubit of this test";
        return true;
    }
    // A cubit whose loads have finished.
    PaymentResultCubit& make(std::shared_ptr<PaymentDataSource> source, bool pointsEnabled = true) {
        PaymentResultCubit::Params params;
        // The timer, the clock and the network state all come from the fixture, so nothing in a
        // test depends on real time or a real connection.
        params.timerFactory = ticks.factory();
        // Reads the member at the time of the call, so a test can change `now` between two cubits.
        params.now = [this] { return now; };
        params.isReachable = [this]() -> QCoro::Task<bool> { return reachableNow(reachable); };
        // The same flag as above, turned round and answered at once instead of through a task.
        params.knownOffline = [this] { return !*reachable; };
        params.pointsEnabled = pointsEnabled;
        // Earlier cubits of the test have already sent requests, so the wait below counts from
        // here.
        const int before = static_cast<int>(server.requests().size());
        cubits.push_back(PaymentResultCubit::create(std::move(source), params));
        // the template, the eTIMS flag and the activity at least (points only when asked)
        EXPECT_TRUE(spinUntil([&] {
            // Idle alone is not enough: before the loads have started, the use count may already
            // be 1. The new requests prove that they ran, and no held request means that none is
            // stuck at the server.
            return static_cast<int>(server.requests().size()) >= before + 2 && !server.heldRequests() &&
                   idle(*cubits.back());
        }));
        // The reference stays valid when more cubits are made, because the vector moves its
        // pointers and not the cubits.
        return *cubits.back();
    }
    // The flag is passed by value, so the coroutine frame owns a share of it and can read it after
    // the lambda that started it is gone.
    static QCoro::Task<bool> reachableNow(std::shared_ptr<bool> flag) { co_return *flag; }
    // The test can keep this source and later read what the cubit wrote into its order, such as a
    // found id or a note.
    std::shared_ptr<PaymentPaySource> sale(const ResultOrder& spec) {
        return std::make_shared<PaymentPaySource>("1200", resultOrder(spec));
    }
    std::shared_ptr<PaymentRefundSource> refund(const ResultOrder& spec) {
        return std::make_shared<PaymentRefundSource>("300", resultOrder(spec), "RT-7");
    }
    // One tick, and the poll it started has finished.
    void tick(PaymentResultCubit& cubit) {
        // A stopped timer would make the tick meaningless. As with all ASSERT macros, a failure
        // returns from this helper only, and the test goes on.
        ASSERT_TRUE(ticks.running());
        ticks.tick();
        ASSERT_TRUE(spinUntil([&] { return idle(cubit); }));
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    testing::ManualTicks ticks;
    // Shared, so that cubits already built see a later change made through the pointer.
    std::shared_ptr<bool> reachable = std::make_shared<bool>(true);
    // Lies inside the note activity's period, so that the activity shows unless a test moves the
    // time.
    QDateTime now = QDateTime(QDate(2026, 6, 1), QTime(12, 0));
    // Must be the sole lasting owner of the cubits, since idle reads a use count of 1 as finished.
    std::vector<std::shared_ptr<PaymentResultCubit>> cubits;
};

// ---- the loads ----

TEST_F(PaymentResultCubitTest, TheTemplateFollowsTheFormsKind) {
    // Status "1" leads to the template stored with type 1, and "2" to the one stored with type 0.
    struct Case {
        const char* status;
        const char* template_;
    } cases[] = {{"1", "Sale slip"}, {"2", "Return slip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto& cubit = make(sale({.formId = 60512, .status = c.status}));
        ASSERT_TRUE(cubit.state().receiptTemplate);
        EXPECT_EQ(cubit.state().receiptTemplate->templateName->value,
                  std::optional<std::string>(c.template_));
    }
}

TEST_F(PaymentResultCubitTest, WithoutIntegrationThereIsNoPollingAndAFailingAnswerFallsBackToTheStoredOne) {
    // An info of 0 means no integration: the box is hidden, the status stays unset and no timer
    // starts.
    answerWith(kResultStatusPath, 0);
    auto& off = make(sale({.formId = 60512}));
    EXPECT_FALSE(off.state().showEtims);
    EXPECT_EQ(off.state().etimsStatus, std::nullopt);
    EXPECT_FALSE(ticks.running());
    // Takes the 0 away again, so the next cubit gets the server's own answer.
    server.clearFaults();

    server.setEtimsScript(60512, {.statuses = {4}});
    make(sale({.formId = 60512}));  // stores the company's yes
    // Now the request fails, and the cubit has to use the value that the previous one left in
    // storage, which all cubits of the test share.
    server.addFault({.path = kResultStatusPath, .status = 500});
    auto& fallback = make(sale({.formId = 60512}));
    EXPECT_TRUE(fallback.state().showEtims);
    // No tick has run, so this 1 is the cubit's own starting status and not the scripted 4.
    EXPECT_EQ(fallback.state().etimsStatus, 1);
    EXPECT_TRUE(ticks.running());
    EXPECT_EQ(ticks.lastInterval, std::chrono::milliseconds(1000));
}

TEST_F(PaymentResultCubitTest, ThePointsCard) {
    answerWith(kResultStatusPath, 0);
    // The answer is a list with one entry per member; the 830 available points are the balance
    // checked below.
    const ResultJson accounts =
        ResultJson::array({{{"memberId", kResultMemberId},
                            {"pointAccount", {{"memberId", kResultMemberId}, {"availablePoints", 830}}}}});
    // A sale shows the card only with points enabled, a form id, a member, a completed order and
    // an account answer. A refund goes by its own earned or spent points, and shows even with
    // points disabled. The last three fields are the expected state.
    struct Case {
        const char* name;
        bool refund;
        ResultOrder order;
        bool pointsEnabled;
        bool accountsFail;
        bool shown;
        int64_t earned;
        int64_t spent;
    } cases[] = {
        {"member's completed sale",
         false,
         {.formId = 60512, .customerId = kResultMemberId, .earned = 3},
         true,
         false,
         true,
         12,
         0},
        {"points disabled",
         false,
         {.formId = 60512, .customerId = kResultMemberId},
         false,
         false,
         false,
         0,
         0},
        {"unfinished sale",
         false,
         {.formId = 60512, .customerId = kResultMemberId, .orderStatus = 1},
         true,
         false,
         false,
         0,
         0},
        {"sale not yet sent", false, {.customerId = kResultMemberId}, true, false, false, 0, 0},
        {"no member", false, {.formId = 60512}, true, false, false, 0, 0},
        {"member answer fails",
         false,
         {.formId = 60512, .customerId = kResultMemberId},
         true,
         true,
         false,
         0,
         0},
        {"refund with earned points",
         true,
         {.status = "2", .customerId = kResultMemberId, .earned = 5},
         true,
         false,
         true,
         5,
         0},
        {"refund with spent points",
         true,
         {.status = "2", .customerId = kResultMemberId, .spent = 40},
         false,
         false,
         true,
         0,
         40},
        {"refund without points",
         true,
         {.status = "2", .customerId = kResultMemberId},
         true,
         false,
         false,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the failing account answer of one case would carry over to the next.
        server.clearFaults();
        answerWith(kResultStatusPath, 0);
        answerWith(kResultOrderPointsPath, 12);
        if (c.accountsFail)
            server.addFault({.path = kResultAccountsPath, .status = 500});
        else
            answerWith(kResultAccountsPath, accounts);
        // The two branches have different types; casting one to the base pointer lets the other
        // convert to it.
        std::shared_ptr<PaymentDataSource> source =
            c.refund ? std::shared_ptr<PaymentDataSource>(refund(c.order)) : sale(c.order);
        // Cleared before make, because the loads run inside it and their requests are counted
        // below.
        server.clearRequests();
        auto& cubit = make(source, c.pointsEnabled);
        EXPECT_EQ(cubit.state().displayPointsSection, c.shown);
        // For a hidden card the figures carry no meaning and are not compared.
        if (!c.shown) continue;
        EXPECT_EQ(cubit.state().earnedPoints, c.earned);
        EXPECT_EQ(cubit.state().pointDeductPoints, c.spent);
        EXPECT_EQ(cubit.state().balancePoints, 830);
        if (!c.refund) {
            // The order came with 3 earned points and the server says 12. The 12 is shown and also
            // written back into the order.
            EXPECT_EQ(source->order.form->pointEarnPoints, 12);  // the server's figure is printed
            const auto asked = requestsOf(kResultOrderPointsPath);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked.front().query.at("orderId"), "60512");
        } else {
            // A refund takes its points from its own form, 5 earned or 40 spent, and does not ask
            // for the order's points.
            EXPECT_EQ(requestsTo(kResultOrderPointsPath), 0);
        }
    }
}

TEST_F(PaymentResultCubitTest, TheNoteActivityOnlyStrictlyInsideItsWindow) {
    answerWith(kResultStatusPath, 0);
    // Both ends are outside: midnight on 1 January and the last second of 31 December already give
    // no activity, while noon on 1 June does.
    struct Case {
        QDateTime at;
        bool shown;
    } cases[] = {{QDateTime(QDate(2026, 6, 1), QTime(12, 0)), true},
                 {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), false},
                 {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), false},
                 {QDateTime(QDate(2027, 1, 2), QTime(0, 0)), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.toString().toStdString());
        // Set before make, since the cubit reads the time while it loads.
        now = c.at;
        auto& cubit = make(sale({.formId = 60512}));
        ASSERT_EQ(cubit.state().noteActivity.has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(cubit.state().noteActivity->title,
                      std::optional<std::string>("Tell us about your visit"));
        }
    }

    // A refused activity request leaves the card out and shows the server's message, without
    // disturbing the cubit otherwise.
    server.addFault({.path = kResultActivityPath, .body = resultRefusal("Activity service unavailable")});
    auto& failed = make(sale({.formId = 60512}));
    EXPECT_FALSE(failed.state().noteActivity);
    // make waits for the loads and not for the toast, so the toast gets a wait of its own.
    EXPECT_TRUE(spinUntil([] { return toastLabelsText() == "Activity service unavailable"; }));
}

// ---- eTIMS polling ----

TEST_F(PaymentResultCubitTest, PendingKeepsPollingAndAFinalStatusStopsIt) {
    // Every read of the order takes the next status from the script. 1 and 4 keep the polling
    // going, 3 is final.
    server.setEtimsScript(60512, {.statuses = {1, 4, 4, 3}, .failRemark = "Invalid buyer PIN"});
    auto& cubit = make(sale({.formId = 60512}));
    // Set by the cubit before its first poll; the script has not been read yet.
    EXPECT_EQ(cubit.state().etimsStatus, 1);
    const std::optional<int64_t> expected[] = {1, 4, 4, 3};
    for (const auto& status : expected) {
        tick(cubit);
        EXPECT_EQ(cubit.state().etimsStatus, status);
    }
    EXPECT_FALSE(ticks.running());
    EXPECT_EQ(cubit.state().etimsFailReason, std::optional<std::string>("Invalid buyer PIN"));
    // Four ticks and four reads: loading took nothing from the script, and nothing was read after
    // the final status.
    EXPECT_EQ(server.etimsReads(60512), 4);
    EXPECT_EQ(requestsOf(kResultInfoPath).front().query.at("id"), "60512");
}

TEST_F(PaymentResultCubitTest, ASaleStoredOfflineIsLookedUpByNumberUntilItIsSent) {
    // Without a form id there is nothing to read the status by, so the poll first asks for the
    // order by its number.
    auto source = sale({.number = "SO-OFF-1"});
    auto& cubit = make(source);
    for (int i = 0; i < 2; ++i) {
        tick(cubit);
        // An order the server does not know yet keeps the pending status 1 and is not treated as a
        // failure.
        EXPECT_EQ(cubit.state().etimsStatus, 1);
    }
    EXPECT_EQ(requestsTo(kResultRecordPath), 2);
    // The status request needs an id, so it is not sent before one is known.
    EXPECT_EQ(requestsTo(kResultInfoPath), 0);

    const int64_t id = upload("SO-OFF-1");
    server.setEtimsScript(id, {.statuses = {2}});
    // This one tick does both steps: the third lookup finds the id and stores it in the order,
    // then the status is read with it.
    tick(cubit);
    EXPECT_EQ(source->order.form->id, id);
    EXPECT_EQ(cubit.state().etimsStatus, 2);
    EXPECT_FALSE(ticks.running());
    EXPECT_EQ(requestsTo(kResultRecordPath), 3);
}

TEST_F(PaymentResultCubitTest, WithoutAConnectionTheStateIsOfflineUntilAPollReachesTheServer) {
    server.setEtimsScript(60512, {.statuses = {4}});
    auto& cubit = make(sale({.formId = 60512}));
    *reachable = false;
    // The flag tells the cubit that it is offline, and this makes the requests really fail. Both
    // are needed, as the poll still tries the server.
    ASSERT_TRUE(server.setNetworkAway(true));
    // The plain tick is used so that the offline status can be waited for separately, before the
    // poll has ended.
    ticks.tick();
    ASSERT_TRUE(spinUntil([&] { return cubit.state().etimsStatus == 5; }));
    ASSERT_TRUE(spinUntil([&] { return idle(cubit); }));  // the poll's read failed too
    EXPECT_EQ(cubit.state().etimsStatus, 5);
    ASSERT_TRUE(cubit.state().etimsInfo);
    // The box gets an info object with status 5 and an empty invoice code, so it has something to
    // show without a server answer.
    EXPECT_EQ(cubit.state().etimsInfo->status, 5);
    EXPECT_EQ(cubit.state().etimsInfo->invoiceCode, "");

    *reachable = true;
    ASSERT_TRUE(server.setNetworkAway(false));
    tick(cubit);
    // The first answer replaces the offline status. As 4 is not final, the timer goes on.
    EXPECT_EQ(cubit.state().etimsStatus, 4);
    EXPECT_TRUE(ticks.running());
}

TEST_F(PaymentResultCubitTest, KnownToBeOfflineThePushWaitsForTheNetworkFromTheStart) {
    server.setEtimsScript(60512, {.statuses = {2}});
    *reachable = false;  // the checker's last finding; the loads still reach the server
    auto& cubit = make(sale({.formId = 60512}));
    EXPECT_EQ(cubit.state().etimsStatus, 5) << "never pushing without a network";
    ASSERT_TRUE(cubit.state().etimsInfo);
    EXPECT_EQ(cubit.state().etimsInfo->status, 5);
    EXPECT_TRUE(ticks.running()) << "the polls go on";

    // a retry offline waits as well
    pavu_test::await(cubit.pushEtims());
    // With a connection a retry sets the status back to 1; offline it has to stay at 5.
    EXPECT_EQ(cubit.state().etimsStatus, 5);

    *reachable = true;
    // The polling was never stopped, so the first tick after the network returns brings the final
    // status.
    tick(cubit);
    EXPECT_EQ(cubit.state().etimsStatus, 2);
}

TEST_F(PaymentResultCubitTest, ASlowServerNeverHasTwoPollsInFlightAndLateAnswersChangeNothing) {
    server.setEtimsScript(60512, {.statuses = {4, 4}});
    auto& cubit = make(sale({.formId = 60512}));
    // Holds back the answer to the next status read, once, which leaves that poll waiting for as
    // long as the test wants.
    server.addFault({.path = kResultInfoPath, .times = 1, .hold = true});
    // The tick helper would wait for the poll to finish, which it cannot do while its answer is
    // held.
    ticks.tick();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    ticks.tick();  // each turned away at once: a poll is out
    ticks.tick();
    // Three ticks gave one request: a tick that finds a poll still out must not start another.
    EXPECT_EQ(requestsTo(kResultInfoPath), 1);

    // a retry while that poll is out: its answer belongs to the polling that was replaced
    await(cubit.pushEtims());
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return idle(cubit); }));  // the held poll has taken its answer
    EXPECT_EQ(requestsTo(kResultInfoPath), 1);
    // The held answer carried status 4. It was dropped, because the retry had started a new
    // polling with status 1 in the meantime.
    EXPECT_EQ(cubit.state().etimsStatus, 1);

    // a late answer after a final status: the box stays on the final status
    server.setEtimsScript(60512, {.statuses = {2}});
    // The new polling is not blocked by the old poll, so the next tick reads the final status as
    // usual.
    tick(cubit);
    EXPECT_EQ(cubit.state().etimsStatus, 2);
    EXPECT_FALSE(ticks.running());
}

// ---- retry ----

TEST_F(PaymentResultCubitTest, ARetrySendsExactlyOnePushForTheRightDocument) {
    // A sale is pushed by its form id, a refund by its savedId and on the return path. A refund
    // without savedId has nothing to push, but it still goes back to pending and keeps polling.
    struct Case {
        const char* name;
        bool refund;
        ResultOrder order;
        const char* path;
        std::optional<int64_t> pushedId;
    } cases[] = {
        {"sale", false, {.formId = 60512}, kResultSalePushPath, 60512},
        {"refund saved online",
         true,
         {.formId = 60512, .status = "2", .savedId = 9901},
         kResultReturnPushPath,
         9901},
        {"refund without its own id",
         true,
         {.formId = 60512, .status = "2"},
         kResultReturnPushPath,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both documents answer with the final status 3, so the retry starts from a finished
        // polling.
        server.setEtimsScript(60512, {.statuses = {3}});
        server.setEtimsScript(9901, {.statuses = {3}});
        std::shared_ptr<PaymentDataSource> source =
            c.refund ? std::shared_ptr<PaymentDataSource>(refund(c.order)) : sale(c.order);
        auto& cubit = make(source);
        // Without its own id the refund cannot read a status, so that case goes straight to the
        // retry.
        if (c.pushedId) {
            tick(cubit);
            EXPECT_EQ(cubit.state().etimsStatus, 3);
        }
        // Leaves only the retry's own requests for the counts below.
        server.clearRequests();
        await(cubit.pushEtims());
        EXPECT_EQ(cubit.state().etimsStatus, 1);
        EXPECT_TRUE(ticks.running());
        const auto pushes = requestsOf(c.path);
        if (!c.pushedId) {
            EXPECT_TRUE(pushes.empty());
            continue;
        }
        ASSERT_EQ(pushes.size(), 1u);
        // The id is sent as a list with one entry, for instance {"id":[9901]} for the refund.
        EXPECT_EQ(ResultJson::parse(pushes.front().body), ResultJson({{"id", {*c.pushedId}}}));
        EXPECT_TRUE(toastLabelsText().isEmpty());
    }
    // a refund's poll reads only its own document
    EXPECT_EQ(requestsTo(kResultInfoPath), 0);
}

TEST_F(PaymentResultCubitTest, AFailedPushToastsItsMessage) {
    server.setEtimsScript(60512, {.statuses = {3}});
    auto& cubit = make(sale({.formId = 60512}));
    // The refusal comes in the body, so the message has to be taken from there for the toast.
    server.addFault({.path = kResultSalePushPath, .body = resultRefusal("eTIMS is not reachable")});
    await(cubit.pushEtims());
    EXPECT_EQ(toastLabelsText(), "eTIMS is not reachable");
    // Even a refused push leaves the box pending, so that polling can show how the document really
    // stands.
    EXPECT_EQ(cubit.state().etimsStatus, 1);
}

TEST_F(PaymentResultCubitTest, ClosingStopsThePolling) {
    // Status 4 is not final, so close alone can stop the timer here. TearDown then closes the same
    // cubit a second time, which close has to allow.
    server.setEtimsScript(60512, {.statuses = {4}});
    auto& cubit = make(sale({.formId = 60512}));
    ASSERT_TRUE(ticks.running());
    cubit.close();
    EXPECT_FALSE(ticks.running());
}

// ---- the note ----

TEST_F(PaymentResultCubitTest, ANoteForAnOrderStillWaitingIsWrittenLocally) {
    // With the integration off there is no polling, which keeps its requests out of the counts in
    // the note tests.
    answerWith(kResultStatusPath, 0);
    auto source = sale({.number = "SO-LOCAL-1"});
    storeLocally(source->order);
    auto& cubit = make(source);
    // Drops the requests of the loads, so that the empty list below speaks for the note alone.
    server.clearRequests();
    await(cubit.updateNote("Deliver after 5 pm"));
    EXPECT_TRUE(spinUntil([] { return toastLabelsText() == "Operation successful"; }));
    // Checked in the database as well as in the order in memory, since the cubit has to update
    // both.
    EXPECT_EQ(localNote("SO-LOCAL-1"), std::optional<std::string>("Deliver after 5 pm"));
    EXPECT_EQ(source->order.form->data, std::optional<std::string>("Deliver after 5 pm"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(PaymentResultCubitTest, ANoteForASentOrderGoesToTheServer) {
    answerWith(kResultStatusPath, 0);
    const int64_t id = upload("SO-SENT-1");
    // A known savedId is sent as it stands, although the ledger has another id for that number.
    // Without one the id is looked up by number. An order found in neither place sends nothing and
    // shows no success message.
    struct Case {
        const char* name;
        ResultOrder order;
        std::optional<int64_t> noteId;
    } cases[] = {
        {"own id known", {.number = "SO-SENT-1", .savedId = 4242}, 4242},
        {"found by number", {.number = "SO-SENT-1"}, id},
        {"found nowhere", {.number = "SO-GONE-1"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The success toast of the previous case would break the last one, which expects none.
        delete core_module::detail::currentToast();
        auto source = sale(c.order);
        auto& cubit = make(source);
        server.clearRequests();
        await(cubit.updateNote("Gift wrap"));
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        const auto notes = requestsOf(kResultNotePath);
        if (!c.noteId) {
            EXPECT_TRUE(notes.empty());
            EXPECT_TRUE(toastLabelsText().isEmpty());
            continue;
        }
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(ResultJson::parse(notes.front().body),
                  ResultJson({{"id", *c.noteId}, {"note", "Gift wrap"}}));
        // An id found by number is kept in the order as its savedId.
        EXPECT_EQ(source->order.savedId, c.noteId);
        EXPECT_EQ(toastLabelsText(), "Operation successful");
    }

    server.addFault({.path = kResultNotePath, .body = resultRefusal("Order is locked")});
    auto& refused = make(sale({.number = "SO-SENT-1", .savedId = 4242}));
    await(refused.updateNote("Again"));
    EXPECT_EQ(toastLabelsText(), "Order is locked");
    // The loading box has to go away after a refusal too, or it would stay over the page.
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(PaymentResultCubitTest, ANoteWhoseLocalRowWasUploadedMeanwhileGoesToTheServer) {
    answerWith(kResultStatusPath, 0);
    auto source = sale({.number = "SO-RACE-1"});
    data_module::OrderInsertOrderMessage insert;
    insert.storeId = testing::kFixtureStoreId;
    // The order's own form is enough here, since the row only has to be found by its number.
    insert.order = data_module::JsonMap(source->order.toJson());
    await(worker.sendMessage<bool>(std::move(insert)));
    // The server now knows the sale while its local row still exists.
    const int64_t id = upload("SO-RACE-1");
    auto& cubit = make(source);
    // the upload worker sends and deletes the row between the listing and the write
    zq_database_kit::Database::open(zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db")
        ->execute("CREATE TRIGGER drop_on_update BEFORE UPDATE ON \"order\" BEGIN SELECT RAISE(IGNORE); END");
    server.clearRequests();
    // The row is still listed, but RAISE(IGNORE) makes SQLite skip the update without an error.
    // The cubit must therefore notice that no row was changed, look the order up by number and
    // send the note to the server.
    await(cubit.updateNote("Fragile"));
    const auto notes = requestsOf(kResultNotePath);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(ResultJson::parse(notes.front().body)["id"], id);
    EXPECT_EQ(toastLabelsText(), "Operation successful");
}

TEST_F(PaymentResultCubitTest, TheStateReadsAsItsGeneratedForm) {
    // Only etimsStatus is set, so the text also shows the defaults: unset optionals print as null,
    // flags as false and the two point counts as 0.
    PaymentResultState state;
    state.etimsStatus = 4;
    EXPECT_EQ(
        state.toString(),
        "PaymentResultState(receiptTemplate: null, showEtims: false, etimsStatus: 4, etimsFailReason: null, "
        "etimsInfo: null, displayPointsSection: false, earnedPoints: 0, pointDeductPoints: 0, "
        "balancePoints: null, noteActivity: null)");
}

}  // namespace
}  // namespace pos_module
