// The sync context's session record and its databases, driven from the UI thread through the real
// sync thread, on real SQLite files.
#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "config_module/src/flavor.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_enterprise_company_application_userinfo_handler.h"
#include "data_module/src/sync_worker/sync_flavor.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "tools/devserver/dev_server.h"

#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>

namespace data_module::testing {
namespace {

using core_module::EventHub;
using zq_database_kit::testing::filesStartingWith;
using zq_database_kit::testing::readFile;
using zq_database_kit::testing::writeFile;

// What the sync context holds, read on its own thread: the session record, its flavor and the
// databases registered.
QCoro::Task<JsonMap> probeSyncContext(QueryUnUploadLoggerMessage) {
    json::Json state = json::Json::object();
    // An unset optional is written as JSON null instead of being left out, so a test can check a
    // cleared field with is_null().
    auto optional = [](const auto& value) { return value ? json::Json(*value) : json::Json(nullptr); };
    // The record is read without a null check, so it must stay registered for the life of the
    // context. Clearing the session empties its fields, and a probe sent afterwards still finds
    // the record.
    const auto record = getOrNull<IsolateData>();
    state["userId"] = optional(record->userId);
    state["storeId"] = optional(record->storeId);
    state["companyId"] = optional(record->companyId);
    state["companyName"] = optional(record->companyName);
    state["flavor"] = config_module::name(currentSyncFlavor()).toStdString();
    state["app"] = getOrNull<AppDatabase>() != nullptr;
    state["enterprise"] = getOrNull<EnterpriseDatabase>() != nullptr;
    state["store"] = getOrNull<StoreDatabase>() != nullptr;
    co_return JsonMap(state);
}

// The production handlers stay in place and the probe is added under QueryUnUploadLoggerMessage,
// so in these tests that message answers with the context's state.
MessageHandlerMap realHandlersWithProbe() {
    MessageHandlerMap map = syncMessageHandlers();
    map.add(std::make_shared<FunctionHandler<QueryUnUploadLoggerMessage, JsonMap>>(&probeSyncContext));
    return map;
}

// Gathers the events of one type from construction to destruction. It must exist before the
// message whose events are wanted is sent, and because the listener captures this, an instance
// must stay where it was built.
template <class E>
struct CollectedEvents {
    std::vector<E> events;
    core_module::StreamSubscription subscription;
    CollectedEvents() {
        subscription = EventHub::on<E>().listen([this](const E& e) { events.push_back(e); });
    }
    // The listener writes into events through this, so it is cancelled here, before the members
    // are destroyed.
    ~CollectedEvents() { subscription.cancel(); }
};

// The stand-in of the account tables' pull: records what it was asked on which thread.
std::atomic<int64_t> gPulledUser{0};
// Starts as true so that a later false shows that the pull really ran and was passed false. These
// globals are atomic because the sync thread writes them and the test thread reads them.
std::atomic<bool> gPulledForce{true};
std::atomic<Qt::HANDLE> gPullThread{nullptr};
QCoro::Task<bool> recordingPull(AppDatabase& db, int64_t userId, bool forceRefresh) {
    EXPECT_TRUE(db.connection() && db.connection()->isOpen());
    gPulledUser = userId;
    gPulledForce = forceRefresh;
    gPullThread = QThread::currentThreadId();
    co_return true;
}

class SyncContextTest : public DbTest {
public:
    // The start is awaited, so a test body can send messages at once.
    void SetUp() override {
        DbTest::SetUp();
        pavu_test::await(worker.start());
    }
    // The worker stops first, so no handler is running when the installed pull is removed and the
    // fixture cleans up. One test has already stopped it by then, so stop() must accept a second
    // call. The null pull brings back the account tables' own pull for the tests that follow.
    void TearDown() override {
        worker.stop();
        setSyncUserAllInfo(nullptr);
        DbTest::TearDown();
    }

    // Sends and expects a success; answers the value.
    template <class T = JsonValue, class M>
    std::optional<T> ok(M message) {
        // Waits for the handler's answer, so messages sent one after another through this helper
        // are handled in that order and their effects can be checked right away.
        auto answer = pavu_test::await(worker.sendMessage<T>(std::move(message)));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        // An error gives nullopt, which equals neither true nor false. A comparison such as
        // ok<bool>(...) == false therefore holds for a real false answer and not for a failed
        // message.
        return answer.isRight() ? answer.right() : std::nullopt;
    }
    // The counterpart of ok: an unexpected success is recorded as a test failure and gives an
    // empty SyncError, so callers can still look at its message.
    template <class M>
    SyncError failure(M message) {
        auto answer = pavu_test::await(worker.sendMessage<JsonValue>(std::move(message)));
        EXPECT_TRUE(answer.isLeft()) << M::kName;
        return answer.isLeft() ? answer.left() : SyncError{};
    }

    json::Json probe() { return ok<JsonMap>(QueryUnUploadLoggerMessage{}).value_or(JsonMap()).json(); }
    // A query that fails counts as connected, so an EXPECT_FALSE on the result cannot pass by
    // accident.
    bool storeConnected() { return ok<bool>(CheckStoreDbConnectedMessage{}).value_or(true); }

    void setFlavor(const char* name) {
        SetFlavorMessage message;
        message.flavor = name;
        ok(std::move(message));
    }
    // A success here means that the message was handled, not that both files opened. A file that
    // fails to open shows up as false in the result line and in the probe, while a pair that is
    // already registered makes the message itself fail.
    void initStoreDb(const std::filesystem::path& enterprise, const std::filesystem::path& store) {
        InitStoreDbMessage message;
        message.enterpriseDbPath = enterprise.string();
        message.storeDbPath = store.string();
        ok(std::move(message));
    }
    // The next "连接数据库结果" line of the sync context.
    std::string nextResultLine(CollectedEvents<LoggerMessage>& lines, std::size_t index) {
        // The index counts all LoggerMessage events collected so far, not just result lines, so it
        // fits only while the context logs nothing else in between. If the wait runs out, the
        // empty string makes the caller's comparison fail.
        EXPECT_TRUE(waitUntil([&] { return lines.events.size() > index; }));
        return lines.events.size() > index ? lines.events[index].message : std::string();
    }

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &realHandlersWithProbe}};
};

TEST_F(SyncContextTest, InitDbOpensTheFileOfTheContextsOwnFlavor) {
    // the UI thread's flavor is another one: the sync context must not read it
    config_module::F::setAppFlavor(config_module::Flavor::prod);
    struct Case {
        const char* flavor;
        const char* file;
    };
    // The cases share one worker, so each pass must set its flavor before InitDbMessage, which
    // picks the file name from it. For example, uat gives pos_user_uat.db, while prod has no
    // suffix and gives pos_user.db.
    for (const Case c :
         {Case{"uat", "pos_user_uat.db"}, Case{"dev", "pos_user_dev.db"}, Case{"prod", "pos_user.db"}}) {
        SCOPED_TRACE(c.flavor);
        setFlavor(c.flavor);
        ok(InitDbMessage{});
        const auto path = zq_database_kit::FxDb::databasesFolder() / c.file;
        // An assertion that ends the test, because reading the stored version makes sense only for
        // a file that exists.
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(storedVersion(path), AppDatabase::kVersion);
        EXPECT_EQ(probe()["flavor"], c.flavor);
        // one app database at a time
        EXPECT_NE(failure(InitDbMessage{}).message.find("already registered"), std::string::npos);
        // Closing also removes the registration. Without it the next flavor's InitDbMessage would
        // be refused just like the second one above.
        ok(CloseDbMessage{});
        EXPECT_EQ(probe()["app"], false);
    }
    // Three flavor changes in the sync context have left the UI thread's value alone. It is then
    // set to dev, so that prod is not what this test leaves behind.
    EXPECT_EQ(config_module::F::appFlavor(), config_module::Flavor::prod);
    config_module::F::setAppFlavor(config_module::Flavor::dev);

    // A refused name must not disturb the current flavor, which is still prod from the last case
    // of the loop.
    SetFlavorMessage unknown;
    unknown.flavor = "staging";
    EXPECT_EQ(failure(std::move(unknown)).message, "unknown flavor: staging");
    EXPECT_EQ(probe()["flavor"], "prod");
}

// Unlike CloseStoreDbMessage, which answers normally with nothing open, closing the app database
// without one is an error.
TEST_F(SyncContextTest, CloseDbWithoutAnAppDatabaseFails) {
    EXPECT_EQ(failure(CloseDbMessage{}).message, "no AppDatabase is registered");
}

TEST_F(SyncContextTest, SessionMessagesSetTheRecordInOrderAndClearEmptiesIt) {
    setFlavor("uat");
    SetUserIdMessage user;
    user.userId = kBigId;
    ok(std::move(user));
    SetSymbolConfigMessage symbol;
    // The probe does not report the symbol config, so for this message only the successful answer
    // is checked.
    symbol.symbolConfig = JsonMap(json::Json{{"decimalDigits", 3}});
    ok(std::move(symbol));
    SetCompanyMessage company;
    company.company.id = "1790000000000000001";
    company.company.companyId = 42;
    company.company.companyName = "Acme 商店";
    ok(std::move(company));
    SetStoreIdMessage store;
    store.storeId = kBigId + 1;
    ok(std::move(store));

    auto state = probe();
    EXPECT_EQ(state["userId"], kBigId);
    EXPECT_EQ(state["storeId"], kBigId + 1);
    EXPECT_EQ(state["companyId"], "1790000000000000001");  // the text id, not companyId 42
    EXPECT_EQ(state["companyName"], "Acme 商店");

    // A message whose id was never set clears that one field. The company set earlier must survive
    // both of these.
    ok(SetStoreIdMessage{});  // clearing the store
    ok(SetUserIdMessage{});   // removing the user
    state = probe();
    EXPECT_TRUE(state["storeId"].is_null());
    EXPECT_TRUE(state["userId"].is_null());
    EXPECT_EQ(state["companyId"], "1790000000000000001");

    ok(ClearIsolateDataMessage{});
    state = probe();
    for (const char* field : {"userId", "storeId", "companyId", "companyName"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(state[field].is_null());
    }
    ok(ClearIsolateDataMessage{});  // harmless when already empty
}

TEST_F(SyncContextTest, UserinfoPullNeedsAUserAndAnAppDatabase) {
    setSyncUserAllInfo(&recordingPull);
    // The recorded values are globals that outlive a test, so they are reset before the first
    // check.
    gPulledUser = 0;
    gPullThread = nullptr;
    EXPECT_EQ(ok<bool>(SyncEnterpriseCompanyApplicationUserinfoMessage{}), false);  // neither

    ok(InitDbMessage{});
    // With the database open, the missing user alone must be enough to stop the pull.
    EXPECT_EQ(ok<bool>(SyncEnterpriseCompanyApplicationUserinfoMessage{}), false);  // no user

    SetUserIdMessage user;
    user.userId = 77;
    ok(std::move(user));
    EXPECT_EQ(ok<bool>(SyncEnterpriseCompanyApplicationUserinfoMessage{}), true);
    EXPECT_EQ(gPulledUser.load(), 77);
    EXPECT_FALSE(gPulledForce.load());
    // The pull has to run on the sync thread, so the recorded thread differs from the one running
    // this test.
    EXPECT_NE(gPullThread.load(), QThread::currentThreadId());

    // Zeroed so that a pull that wrongly ran would show up as a non-zero user. The database is
    // still open here, so it is the cleared session that prevents the pull.
    gPulledUser = 0;
    ok(ClearIsolateDataMessage{});
    EXPECT_EQ(ok<bool>(SyncEnterpriseCompanyApplicationUserinfoMessage{}), false);
    EXPECT_EQ(gPulledUser.load(), 0);

    // The earlier message was moved from, so it is given a fresh value before reuse.
    user = SetUserIdMessage{};
    user.userId = 78;
    ok(std::move(user));
    ok(CloseDbMessage{});
    EXPECT_EQ(ok<bool>(SyncEnterpriseCompanyApplicationUserinfoMessage{}), false);  // no database
    EXPECT_EQ(gPulledUser.load(), 0);
}

// In the application nothing is installed: the account tables' own pull asks the server.
TEST_F(SyncContextTest, UserinfoPullWithoutAStandInRunsTheAccountPull) {
    // A local of the test body is destroyed before TearDown runs, so the stop in TearDown would
    // come too late for the client that talks to this server.
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    // The variable is needed only while InitDioMessage is handled. ok returns after that, so it
    // can be removed at once and does not reach later tests.
    qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
    ok(InitDioMessage{});
    qunsetenv("PAVU_API_BASE_URL");
    ok(InitDbMessage{});
    SetUserIdMessage user;
    user.userId = 5;
    ok(std::move(user));
    EXPECT_EQ(ok<bool>(SyncEnterpriseCompanyApplicationUserinfoMessage{}), true);
    const auto requests = server.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) {
        return request.path == "/api/user/user/getUserAllComPermissionDataWithCache";
    }));
    worker.stop();  // its client goes before the server
}

TEST_F(SyncContextTest, StoreDatabasesOpenCloseAndOpenAgain) {
    CollectedEvents<LoggerMessage> lines;
    const auto folder = root() / "databases" / "dev" / "15";
    EXPECT_FALSE(storeConnected());
    ok(CloseStoreDbMessage{});  // nothing open: answers normally

    initStoreDb(folder / "enterprise_15.db", folder / "store_3.db");
    EXPECT_EQ(nextResultLine(lines, 0), "连接数据库结果: 企业数据库[true], 门店数据库[true]");
    EXPECT_TRUE(storeConnected());
    auto state = probe();
    EXPECT_EQ(state["enterprise"], true);
    EXPECT_EQ(state["store"], true);
    EXPECT_EQ(storedVersion(folder / "enterprise_15.db"), 12);
    EXPECT_EQ(storedVersion(folder / "store_3.db"), 12);

    // a second pair before the first is closed is refused, and the first stays
    InitStoreDbMessage again;
    // The enterprise path is the one already open and only the store path differs, yet the whole
    // request is refused.
    again.enterpriseDbPath = (folder / "enterprise_15.db").string();
    again.storeDbPath = (folder / "store_4.db").string();
    EXPECT_NE(failure(std::move(again)).message.find("already registered"), std::string::npos);
    EXPECT_TRUE(storeConnected());

    ok(CloseStoreDbMessage{});
    EXPECT_FALSE(storeConnected());
    state = probe();
    EXPECT_EQ(state["enterprise"], false);
    EXPECT_EQ(state["store"], false);
    ok(CloseStoreDbMessage{});

    initStoreDb(folder / "enterprise_15.db", folder / "store_4.db");
    // Index 1 also shows that the refused request logged no LoggerMessage, since its line would
    // have taken this place.
    EXPECT_EQ(nextResultLine(lines, 1), "连接数据库结果: 企业数据库[true], 门店数据库[true]");
    EXPECT_TRUE(storeConnected());
}

TEST_F(SyncContextTest, AFileThatIsNotADatabaseIsMovedAsideAndMadeAnew) {
    CollectedEvents<LoggerMessage> lines;
    CollectedEvents<LoggerErrorMessage> errors;
    const auto folder = root() / "stores";
    std::filesystem::create_directories(folder);
    // 4096 '#' bytes lack the header that a SQLite file starts with, so the file exists but cannot
    // be read as a database.
    writeFile(folder / "store_7.db", std::string(4096, '#'));

    initStoreDb(folder / "enterprise_1.db", folder / "store_7.db");
    EXPECT_EQ(nextResultLine(lines, 0), "连接数据库结果: 企业数据库[true], 门店数据库[true]");
    EXPECT_TRUE(storeConnected());
    // Exactly one file is set aside, and the next check shows that its bytes are kept unchanged
    // under the new name.
    EXPECT_EQ(filesStartingWith(folder, "store_7.db.corrupt-").size(), 1u);
    EXPECT_EQ(readFile(filesStartingWith(folder, "store_7.db.corrupt-")[0]), std::string(4096, '#'));
    pavu_test::drainPostedEvents();  // the answer above came after every line of the context
    ASSERT_EQ(errors.events.size(), 1u) << "the set-aside is logged for the shop's support";
    EXPECT_EQ(errors.events[0].message, "damaged database set aside");
    EXPECT_EQ(errors.events[0].error, filesStartingWith(folder, "store_7.db.corrupt-")[0].string());
}

// A path that cannot be opened for any other reason keeps its file and registers no database.
TEST_F(SyncContextTest, AnUnopenablePathKeepsItsFileAndRegistersNothing) {
    CollectedEvents<LoggerMessage> lines;
    CollectedEvents<LoggerErrorMessage> errors;
    const auto folder = root() / "stores";
    std::filesystem::create_directories(folder / "enterprise_2.db");  // a folder where the file should be

    initStoreDb(folder / "enterprise_2.db", folder / "store_8.db");
    EXPECT_EQ(nextResultLine(lines, 0), "连接数据库结果: 企业数据库[false], 门店数据库[true]");
    // The answer follows the store database alone: it is true here without an enterprise database,
    // and false further down when only the enterprise one is open.
    EXPECT_TRUE(storeConnected());
    auto state = probe();
    EXPECT_EQ(state["enterprise"], false);
    EXPECT_EQ(state["store"], true);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "enterprise_2.db"));
    ASSERT_TRUE(waitUntil([&] { return !errors.events.empty(); }));
    EXPECT_EQ(errors.events[0].message, "打开数据库异常");
    EXPECT_TRUE(errors.events[0].upload);
    // The store database of this pair did open and is registered, so it must be closed before
    // another pair can be accepted.
    ok(CloseStoreDbMessage{});

    // the store file held under an exclusive lock by another connection
    const auto locked = folder / "store_8.db";
    // Read after the close and before the lock, as the reference for the byte comparison at the
    // end.
    const std::string before = readFile(locked);
    auto holder = zq_database_kit::Database::open(locked);
    holder->begin(true);
    initStoreDb(folder / "enterprise_3.db", locked);
    EXPECT_EQ(nextResultLine(lines, 1), "连接数据库结果: 企业数据库[true], 门店数据库[false]");
    EXPECT_FALSE(storeConnected());
    state = probe();
    EXPECT_EQ(state["enterprise"], true);
    EXPECT_EQ(state["store"], false);
    // The second failed open adds one error to the first, so the list reaches two.
    ASSERT_TRUE(waitUntil([&] { return errors.events.size() == 2; }));
    EXPECT_EQ(errors.events[1].message, "打开数据库异常");
    // The lock is held until the failed open has been checked, then released so that the file can
    // be read back. A locked file must not be taken for a damaged one: its content is the same and
    // no corrupt copy appears.
    holder->rollback();
    holder->close();
    EXPECT_EQ(readFile(locked), before);
    EXPECT_TRUE(filesStartingWith(folder, "store_8.db.corrupt-").empty());
}

}  // namespace
}  // namespace data_module::testing
