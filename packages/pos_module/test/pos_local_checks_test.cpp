// The POS repositories' local checks through the real sync thread, over enterprise, store and user
// database files written by the test, and the current shift against the dev server.
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"

#include "core_base/src/di/di.h"
#include "data_module/src/db/table/local_save_failure.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "data_module/src/vo/orders_form_vo.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/test/pos_fixture.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using zq_database_kit::Database;
using zq_database_kit::DbRow;

// These repeat what FixtureSession answers, so rows written here belong to the signed-in user. The
// expected texts below spell out 311, 88 and 1870 as literals, so a change of the fixture's ids
// has to reach them too.
constexpr const char* kLocalChecksCompanyId = testing::kFixtureCompanyId;
constexpr int64_t kLocalChecksStoreId = testing::kFixtureStoreId;
constexpr int64_t kLocalChecksUserId = testing::kFixtureUserId;
constexpr const char* kLocalChecksShiftPath = "/api/pos/posHandover/current";

// What the sqlite3 shell prints for a query, nulls as NULL.
std::string localChecksSqlite(const std::filesystem::path& file, const std::string& sql) {
    // A separate process reads the file, so the result is what was committed to it and not what a
    // connection of the test still holds. Columns are joined by a bar and rows end in a newline,
    // as in "240305|1\n".
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-cmd"), QStringLiteral(".nullvalue NULL"),
                 QString::fromStdString(file.string()), QString::fromStdString(sql)});
    // waitForFinished is also false when the program could not be started, so a machine without
    // the sqlite3 shell ends up here. ADD_FAILURE marks the test failed but lets it run on with an
    // empty text.
    if (!shell.waitForFinished(20000) || shell.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << shell.readAllStandardError().toStdString();
        return {};
    }
    return shell.readAllStandardOutput().toStdString();
}

// Adds the session to the fixture's sync thread. No database is open after SetUp: each test opens
// the ones it needs, which leaves room to check the answers before that.
class PosLocalChecksTest : public testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        // A fatal assertion in the base SetUp only returns from that function. This wrapper makes
        // the derived one stop as well.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
    }
    void TearDown() override {
        // The session goes before the worker stops, the reverse of SetUp. A test that has already
        // taken the session out gets here too, so the call must also work with none registered.
        DI::unregister<PosSession>();
        PosSyncThreadFixture::TearDown();
    }

    // The file name carries the "dev" flavour that openAppDatabase sets; the two have to change
    // together.
    std::filesystem::path appPath() const {
        return zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    }

    // Opens only the user database, which the shift tests need. The flavour is told first because
    // it decides which file is opened, and tell waits for each answer, so the order holds.
    void openAppDatabase() {
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
    }
    // Writes through a connection of its own, beside the sync thread's. Replace lets a test call
    // it again for the same store: the old row goes and the new burden stands alone.
    void writeStoreBurden(int64_t burden) {
        Database::open(enterprisePath())
            ->insert("store", DbRow{{"id", kLocalChecksStoreId}, {"burden", burden}},
                     zq_database_kit::ConflictAlgorithm::replace);
    }
};

// ---- stock check, customer credit, serial numbers ----

TEST_F(PosLocalChecksTest, StockCheckByVerificationModeReachabilityAndBurden) {
    openStoreDatabases();
    struct Case {
        int64_t mode;  // the company's code: 0 none, 1 always, 2 online only
        bool reachable;
        int64_t burden;
        bool expected;
    };
    // All twelve combinations. Burden 1 exempts the store in each mode; with burden 0, mode 0
    // gives false, mode 1 gives true and mode 2 gives whatever the reachability is.
    const Case cases[] = {
        {0, true, 0, false}, {0, false, 0, false}, {0, true, 1, false}, {0, false, 1, false},
        {1, true, 0, true},  {1, false, 0, true},  {1, true, 1, false}, {1, false, 1, false},
        {2, true, 0, true},  {2, false, 0, false}, {2, true, 1, false}, {2, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.reachable ? ", reachable" : ", offline") +
                     ", burden " + std::to_string(c.burden));
        writeCompany(kLocalChecksCompanyId, c.mode);
        writeStoreBurden(c.burden);
        int probes = 0;
        const bool reachable = c.reachable;
        // The captures of a coroutine lambda live in the lambda object, not in the coroutine's
        // frame. The repository keeps that object until await has returned, so the counter and the
        // flag are still there when the body runs.
        GoodsRepository goods([&probes, reachable]() -> QCoro::Task<bool> {
            ++probes;
            co_return reachable;
        });
        EXPECT_EQ(await(goods.needsStockCheck()), c.expected);
        // Mode 2 is expected to probe once even with burden 1, where the answer is false either
        // way. Skipping the probe for an exempt store would fail here.
        EXPECT_EQ(probes, c.mode == 2 ? 1 : 0) << "only online-only asks whether the internet is reachable";
    }
}

TEST_F(PosLocalChecksTest, AMissingOrUnknownSettingMeansAlways) {
    // The probe says offline, so online-only would answer false. A true below can therefore only
    // come from the "always" mode.
    GoodsRepository goods([]() -> QCoro::Task<bool> { co_return false; });
    // no enterprise database open: always, and no store is exempt
    EXPECT_TRUE(await(goods.needsStockCheck()));

    openStoreDatabases();
    writeStoreBurden(0);
    EXPECT_TRUE(await(goods.needsStockCheck())) << "no company row";
    writeCompany(kLocalChecksCompanyId, 7);
    EXPECT_TRUE(await(goods.needsStockCheck())) << "a code of no mode";
    writeStoreBurden(1);
    EXPECT_FALSE(await(goods.needsStockCheck())) << "an exempt store still needs none";

    // no session: the company and store ids read as empty and 0
    DI::unregister<PosSession>();
    // The burden of 1 written above is still in the file, but store id 0 does not find it, so the
    // exemption is lost and the check is needed again.
    EXPECT_TRUE(await(goods.needsStockCheck()));
}

TEST_F(PosLocalChecksTest, TheTwoCustomerCreditFlags) {
    GoodsRepository goods;
    // Credit falls back to off when the setting can't be read, the opposite of the stock check,
    // which falls back to on.
    EXPECT_FALSE(await(goods.isCustomerCreditEnabled(kLocalChecksCompanyId))) << "no database";
    openStoreDatabases();
    EXPECT_FALSE(await(goods.isCustomerCreditEnabled(kLocalChecksCompanyId))) << "no company row";
    EXPECT_FALSE(await(goods.isAutoAuthorizeCustomerCredit(kLocalChecksCompanyId)));

    struct Case {
        int64_t enabled;
        int64_t autoAuthorize;
    };
    // Only the value 1 switches a flag on: 2 reads as off. The pairs 1/0 and 0/1 show that neither
    // flag follows the other.
    for (const auto& c : {Case{1, 0}, Case{0, 1}, Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(std::to_string(c.enabled) + "/" + std::to_string(c.autoAuthorize));
        writeCompany(kLocalChecksCompanyId, 1, c.enabled, c.autoAuthorize);
        EXPECT_EQ(await(goods.isCustomerCreditEnabled(kLocalChecksCompanyId)), c.enabled == 1);
        EXPECT_EQ(await(goods.isAutoAuthorizeCustomerCredit(kLocalChecksCompanyId)), c.autoAuthorize == 1);
        EXPECT_FALSE(await(goods.isCustomerCreditEnabled("999"))) << "another company";
    }
}

TEST_F(PosLocalChecksTest, MarkSerialsSoldTouchesOnlyThatStoresRows) {
    GoodsRepository goods;
    EXPECT_FALSE(await(goods.markSerialsSold({"SN-A"}, kLocalChecksStoreId))) << "no store database";
    openStoreDatabases();
    {
        // The block closes this connection before the sync thread is asked to write to the same
        // file.
        auto store = Database::open(storePath());
        for (const auto& [number, storeId] : std::vector<std::pair<std::string, int64_t>>{
                 {"SN-A", 311}, {"SN-B", 311}, {"SN-C", 311}, {"SN-D", 312}})
            store->insert("serial", DbRow{{"store_id", storeId}, {"state", int64_t{1}}, {"number", number}});
    }
    // SN-D belongs to store 312, so the call made for 311 leaves its state at 1. The answer is
    // still true although one of the three numbers matched no row of the store.
    EXPECT_TRUE(await(goods.markSerialsSold({"SN-A", "SN-B", "SN-D"}, kLocalChecksStoreId)));
    EXPECT_EQ(localChecksSqlite(storePath(), "SELECT number, store_id, state FROM serial ORDER BY number"),
              "SN-A|311|0\nSN-B|311|0\nSN-C|311|1\nSN-D|312|1\n");
    // An empty list gives the same false as a missing database, so a caller can't tell the two
    // apart by the answer.
    EXPECT_FALSE(await(goods.markSerialsSold({}, kLocalChecksStoreId))) << "nothing to mark";
}

// ---- the sale's durable steps ----

// A sale as the settlement stores it: its number and request id.
data_module::OrdersVo localChecksSale(const std::string& number, const std::string& requestId,
                                      std::string note = "") {
    data_module::OrdersVo order;
    // The note ends up in the stored meta under form.data. It tells which of two writes of one
    // sale was kept, or makes the row as large as a test wants.
    order.form = data_module::OrdersFormVo{
        .number = number, .subNumber = "R-" + number, .data = std::move(note), .paymentRequestId = requestId};
    return order;
}

// No file of the process grows past the limit while this lives; SIGXFSZ is ignored, so such a
// write fails (EFBIG) as on a full disk.
class LocalChecksFileSizeLimit {
public:
    // The limit holds for the whole process, so it also reaches the sync thread's writes. The
    // signal is ignored before the limit is set, since its default action would end the process.
    // The hard limit stays as it was, because an unprivileged process could not raise it again
    // afterwards.
    explicit LocalChecksFileSizeLimit(std::uintmax_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(bytes), saved_.rlim_max};
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~LocalChecksFileSizeLimit() {
        // The old limit comes back before the old signal handling, so no write can meet the limit
        // with the default action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the signal a second time, perhaps while another limit is
    // in force.
    LocalChecksFileSizeLimit(const LocalChecksFileSizeLimit&) = delete;
    LocalChecksFileSizeLimit& operator=(const LocalChecksFileSizeLimit&) = delete;
    bool isSet() const { return set_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool set_ = false;
};

class PosDurableStepsTest : public PosLocalChecksTest {
protected:
    // Both helpers give an empty optional for success and otherwise the reason of the failure.
    std::optional<data_module::LocalSaveFailure> advance(const std::string& day) {
        return await(OrderRepository::incrementOrderSequence(kLocalChecksStoreId, "udid-1", day, {}));
    }
    std::optional<data_module::LocalSaveFailure> insert(const data_module::OrdersVo& sale) {
        return await(OrderRepository::insertOrder(sale, kLocalChecksStoreId));
    }
};

TEST_F(PosDurableStepsTest, TheCounterAdvanceAndTheOrderInsertAnswerWhyTheyFailed) {
    using data_module::LocalSaveFailure;
    // nothing open: nothing can be counted or stored
    EXPECT_EQ(advance("240305"), LocalSaveFailure::other);
    EXPECT_EQ(insert(localChecksSale("PS1", "12-1")), LocalSaveFailure::other);

    openAppAndStoreDatabases();
    EXPECT_EQ(advance("240305"), std::nullopt);
    EXPECT_EQ(insert(localChecksSale("PS1", "12-1", "first")), std::nullopt);
    EXPECT_EQ(insert(localChecksSale("PS1", "12-1", "resumed")), std::nullopt);  // the same sale again
    // PS1 is held by request 12-1. The same request may write its sale again, which replaces the
    // content, but another request with that number is turned away and the stored row stays.
    EXPECT_EQ(insert(localChecksSale("PS1", "12-2", "another sale")), LocalSaveFailure::numberTaken);

    // another process holds each file past the busy wait
    {
        auto store = Database::open(storePath());
        store->begin(false);
        // Setting the column to itself changes no data but takes SQLite's write lock, which this
        // second connection keeps until the rollback. The advance has to wait for it and give up.
        store->execute("UPDATE order_no_log SET seq = seq");
        EXPECT_EQ(advance("240305"), LocalSaveFailure::databaseBusy);
        store->rollback();
    }
    {
        auto app = Database::open(appPath());
        app->begin(false);
        app->execute("UPDATE `order` SET is_sync = 0");
        EXPECT_EQ(insert(localChecksSale("PS2", "12-3")), LocalSaveFailure::databaseBusy);
        app->rollback();
    }
    // The sequence is still 1 and PS2 is absent from the orders below: a step that answered busy
    // left nothing behind, so it can be repeated without skipping a number.
    EXPECT_EQ(localChecksSqlite(storePath(), "SELECT day, seq FROM order_no_log"), "240305|1\n");
    EXPECT_EQ(localChecksSqlite(appPath(),
                                "SELECT order_no, request_id, json_extract(meta, '$.form.data') FROM "
                                "`order`"),
              "PS1|12-1|resumed\n");
}

TEST_F(PosDurableStepsTest, OnAFullDiskTheStepsSayTheDiskIsFullAndGoThroughOnceThereIsRoom) {
    using data_module::LocalSaveFailure;
    openAppAndStoreDatabases();
    ASSERT_EQ(advance("240301"), std::nullopt);
    ASSERT_EQ(insert(localChecksSale("PS1", "12-1")), std::nullopt);
    // At SQLite's default page size of 4096 bytes, 20000 characters need about five pages, so this
    // sale can't fit into space left over in the file.
    const auto sale = localChecksSale("PS2", "12-2", std::string(20000, 'x'));
    std::string day;
    {
        // The limit is per file, not a total. Taking the smaller of the two sizes keeps both
        // databases from growing by even one page.
        LocalChecksFileSizeLimit limit(
            std::min(std::filesystem::file_size(storePath()), std::filesystem::file_size(appPath())));
        ASSERT_TRUE(limit.isSet());
        // each new day's counter takes room until there is none
        std::optional<LocalSaveFailure> advanced;
        // A small row may still fit into a page that is partly empty, so the first advances can
        // succeed. The loop ends at the first failure and leaves that day in the variable for the
        // checks below; 2000 only bounds it.
        for (int n = 1; n <= 2000 && !advanced; ++n) {
            day = "d" + std::to_string(100000 + n);
            advanced = advance(day);
        }
        EXPECT_EQ(advanced, LocalSaveFailure::diskFull);
        EXPECT_EQ(insert(sale), LocalSaveFailure::diskFull);
    }
    // The day that failed has no row, so the failed advance was undone as a whole. The limit was
    // lifted at the end of the block, and the same day and sale now go through on the databases
    // still open.
    EXPECT_EQ(localChecksSqlite(storePath(), "SELECT COUNT(*) FROM order_no_log WHERE day = '" + day + "'"),
              "0\n");
    EXPECT_EQ(advance(day), std::nullopt);
    EXPECT_EQ(insert(sale), std::nullopt);
    EXPECT_EQ(localChecksSqlite(appPath(), "SELECT order_no FROM `order` ORDER BY order_no"), "PS1\nPS2\n");
}

// ---- current shift ----

class PosCurrentShiftTest : public PosLocalChecksTest {
protected:
    void SetUp() override {
        PosLocalChecksTest::SetUp();
        ASSERT_GT(server.start(), 0);
        // The base address is read after the start, once the server has its port.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        orders = std::make_unique<OrderRepository>(api);
    }
    void TearDown() override {
        // The repository shares the ApiService, so it goes first; then the reset below drops the
        // last reference and closes the idle connection, which would otherwise hold up the
        // server's stop.
        orders.reset();
        api.reset();
        server.stop();
        PosLocalChecksTest::TearDown();
    }

    void answerShift(const std::string& info) {
        // A fault keeps answering until it is cleared, which lets one call cover several requests.
        // Earlier ones are dropped so that the new answer is the one given. The info text is
        // pasted in as raw JSON: "null" gives a success with "info":null.
        server.clearFaults();
        server.addFault(
            {.path = kLocalChecksShiftPath, .body = R"({"code":"1","message":"ok","info":)" + info + "}"});
    }
    void writeLocalOpenShift(const std::string& shiftId) {
        // Goes straight into the user database's file, so openAppDatabase has to come first.
        // Status 0 marks the shift as open.
        Database::open(appPath())->insert("cashier_shift",
                                          DbRow{{"shift_id", shiftId},
                                                {"store_id", kLocalChecksStoreId},
                                                {"user_id", kLocalChecksUserId},
                                                {"status", int64_t{0}},
                                                {"open_time", std::string("2024-03-05 07:00:00")}});
    }
    // A sale with an empty header, given the shift the repository finds.
    data_module::OrdersVo attached() {
        // The header is empty but present: an order without one is returned unchanged and could
        // not show the shift.
        data_module::OrdersVo order;
        order.form = data_module::OrdersFormVo{};
        return await(orders->attachCurrentShift(std::move(order), kLocalChecksStoreId, kLocalChecksUserId));
    }
    std::string shiftRows() {
        return localChecksSqlite(
            appPath(),
            "SELECT shift_id, shift_no, store_id, user_id, enterprise_id, company_id, status, "
            "opening_cash, actual_cash, expected_cash, cash_variance, reason, open_time, handover_time "
            "FROM cashier_shift ORDER BY shift_id");
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::unique_ptr<OrderRepository> orders;
};

TEST_F(PosCurrentShiftTest, AServerShiftIsStoredAndAttached) {
    openAppDatabase();
    const auto order = attached();
    ASSERT_TRUE(order.form);
    // No fault is set, so 5120 is the dev server's own current shift. Both header fields take the
    // same id.
    EXPECT_EQ(order.form->shiftId, "5120");
    EXPECT_EQ(order.form->shiftHandoverId, "5120");

    const auto requests = server.requests();
    // One attach asks the server once; a second lookup, for instance after storing the shift,
    // would fail here.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query.at("cashierId"), "88");
    EXPECT_EQ(requests[0].query.at("storeId"), "311");

    EXPECT_EQ(
        shiftRows(),
        "5120|SH20240305-0003|311|88|12|1870|0|200.00|NULL|1386.40|NULL|NULL|2024-03-05 08:58:12|NULL\n");
    // the server's whole record is kept, and the write time
    EXPECT_EQ(
        localChecksSqlite(
            appPath(),
            "SELECT json_extract(meta, '$.id'), json_extract(meta, '$.cashSales'), updated_at IS NOT NULL "
            "FROM cashier_shift"),
        "5120|1236.40|1\n");
}

TEST_F(PosCurrentShiftTest, AnIdTakenFromShiftIdAndTheFallbacksOfTheRow) {
    openAppDatabase();
    answerShift(
        R"({"id":null,"shiftId":42,"shiftNo":"N-42","status":null,"openingCash":null,"actualCash":"90.00",)"
        R"("varianceReason":"short","remark":"late","openTime":null,"shiftStartTime":null,)"
        R"("handoverTime":null,"shiftEndTime":"2024-03-05 19:00:00"})");
    const auto shift = await(orders->currentShiftFromServer(kLocalChecksStoreId, kLocalChecksUserId));
    ASSERT_TRUE(shift);
    // The null id is passed over for shiftId, and the number 42 becomes the text "42".
    EXPECT_EQ(shift->json().dump(), R"({"shift_id":"42"})");

    const auto row = shiftRows();
    // Null status and openingCash are stored as 0, while the expected cash, absent from the
    // answer, stays NULL. The row is compared by its start and end because the open time between
    // them differs on each run.
    EXPECT_TRUE(row.starts_with("42|N-42|311|88|12|1870|0|0|90.00|NULL|short|late|")) << row;
    EXPECT_TRUE(row.ends_with("|2024-03-05 19:00:00\n")) << row;
    // no open time from the server: the time of the write, as ISO 8601
    const auto openTime = localChecksSqlite(appPath(), "SELECT open_time FROM cashier_shift");
    EXPECT_EQ(openTime.substr(0, 4), QDate::currentDate().toString(QStringLiteral("yyyy")).toStdString());
    EXPECT_EQ(openTime.substr(10, 1), "T") << openTime;
}

TEST_F(PosCurrentShiftTest, ASuccessWithoutAShiftGivesNoShiftAndClearsTheStaleLocalShift) {
    openAppDatabase();
    for (const char* info : {"null", R"({"number":"SH-X","status":0})"}) {
        // The second answer is an object, but with neither id nor shiftId, so it counts as no
        // shift just like null.
        SCOPED_TRACE(info);
        writeLocalOpenShift("LOCAL-1");
        answerShift(info);
        // An empty object means the server answered that there is no shift. A failed request gives
        // nullopt instead, and only that leads to the local shift.
        EXPECT_EQ(
            await(orders->currentShiftFromServer(kLocalChecksStoreId, kLocalChecksUserId))->json().dump(),
            "{}");
        const auto order = attached();
        EXPECT_EQ(order.form->shiftId, std::nullopt);
        EXPECT_EQ(order.form->shiftHandoverId, std::nullopt);
        // the server has no open shift: the row of a shift handed over elsewhere must not tag the
        // next offline sale
        EXPECT_EQ(localChecksSqlite(appPath(), "SELECT COUNT(*) FROM cashier_shift"), "0\n");
    }
}

TEST_F(PosCurrentShiftTest, TheServersShiftReplacesEveryOtherOpenLocalShiftOfTheCashier) {
    openAppDatabase();
    writeLocalOpenShift("OLD-1");
    writeLocalOpenShift("OLD-2");
    Database::open(appPath())->insert("cashier_shift",
                                      DbRow{{"shift_id", std::string("OTHER-STORE")},
                                            {"store_id", int64_t{999}},
                                            {"user_id", kLocalChecksUserId},
                                            {"status", int64_t{0}},
                                            {"open_time", std::string("2024-03-05 07:00:00")}});
    EXPECT_EQ(attached().form->shiftId, "5120");
    // The clearing goes by store and cashier together: OLD-1 and OLD-2 are gone, while the same
    // user's open shift in store 999 stays.
    EXPECT_EQ(localChecksSqlite(appPath(), "SELECT shift_id FROM cashier_shift ORDER BY shift_id"),
              "5120\nOTHER-STORE\n");

    // offline afterwards, the sale takes the server's last shift, not a stale one
    server.addFault({.path = kLocalChecksShiftPath, .status = 500, .body = "down"});
    EXPECT_EQ(attached().form->shiftId, "5120");
}

TEST_F(PosCurrentShiftTest, AServerFailureGivesTheUsersOpenLocalShift) {
    openAppDatabase();
    server.addFault({.path = kLocalChecksShiftPath, .status = 500, .body = "down"});
    // The lookup itself doesn't read the local table; attachCurrentShift does that when it gets
    // nullopt.
    EXPECT_EQ(await(orders->currentShiftFromServer(kLocalChecksStoreId, kLocalChecksUserId)), std::nullopt);
    EXPECT_EQ(attached().form->shiftId, std::nullopt) << "no open shift stored yet";

    writeLocalOpenShift("LOCAL-7");
    auto order = attached();
    EXPECT_EQ(order.form->shiftId, "LOCAL-7");
    EXPECT_EQ(order.form->shiftHandoverId, "LOCAL-7");

    server.clearFaults();
    server.addFault(
        {.path = kLocalChecksShiftPath, .body = R"({"code":"70001","message":"refused","info":null})"});
    EXPECT_EQ(attached().form->shiftId, "LOCAL-7") << "a refusal falls back as well";

    // an order without a header stays as it is
    data_module::OrdersVo headless;
    // LOCAL-7 is still open and would be attached, so the order is unchanged because of its
    // missing header and not for want of a shift.
    EXPECT_EQ(await(orders->attachCurrentShift(headless, kLocalChecksStoreId, kLocalChecksUserId)), headless);
}

TEST_F(PosCurrentShiftTest, AFailingLocalWriteIsIgnored) {
    // the user database is not open: the sync thread fails the write
    const auto shift = await(orders->currentShiftFromServer(kLocalChecksStoreId, kLocalChecksUserId));
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->json().dump(), R"({"shift_id":"5120"})");
    // The id comes from the server's answer, not from the row read back, so the sale gets its
    // shift even though nothing was stored.
    EXPECT_EQ(attached().form->shiftId, "5120");
}

}  // namespace
}  // namespace pos_module
