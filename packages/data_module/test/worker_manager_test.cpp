// The worker manager, its workers and the control handlers, driven through real messages on the
// real sync thread with test workers, a hand-moved idle clock and real SQLite files.
#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"
#include "data_module/src/sync_worker/worker_manager/cursor_pull.h"
#include "data_module/src/sync_worker/worker_manager/worker_ext.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"

#include <QCoro/QCoroTimer>

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <set>

namespace data_module::testing {
namespace {

using core_module::DI;
using core_module::EventHub;
using namespace std::chrono_literals;

// What the test workers did, written on the sync thread and read on the UI thread.
struct WorkerBoard {
    // Guards the fields below across the two threads. The methods lock it themselves and it is not
    // recursive, so code that already holds it must use the fields directly and must not call
    // open(), isOpen() or started().
    std::mutex mutex;
    std::vector<std::string> starts;  // "Kind force" in start order
    std::set<std::string> openGates;  // kinds whose jobs may end; "*" opens every gate
    // Kinds whose job throws once its gate is open.
    std::set<std::string> throwing;
    // Kinds whose job reports new data. It has an effect only for workers built with goods = true.
    std::set<std::string> newData;
    // One entry per page request. Its size is also the index of the next scripted page, so
    // clearing it starts the script again.
    std::vector<CursorPageRequest> pageRequests;
    std::vector<std::string> debugLines;
    // Jobs that have started and not yet passed their gate; maxRunning keeps the highest value it
    // reached, which shows how many ran side by side.
    int running = 0;
    int maxRunning = 0;
    // Weak, so that the board can watch the manager without keeping it alive.
    std::weak_ptr<WorkerManager> manager;

    // The board is global and outlives each test, so SetUp calls this before the sync thread
    // starts. Gates close again and records from the previous test are gone.
    void reset() {
        std::lock_guard lock(mutex);
        starts.clear();
        openGates.clear();
        throwing.clear();
        newData.clear();
        pageRequests.clear();
        debugLines.clear();
        running = maxRunning = 0;
        manager.reset();
    }
    // Nothing is signalled: waiting jobs poll and see the open gate at their next look, about 2 ms
    // later. A gate stays open until reset(), so later cycles pass it as well.
    void open(const std::string& kind) {
        std::lock_guard lock(mutex);
        openGates.insert(kind);
    }
    bool isOpen(const std::string& kind) {
        std::lock_guard lock(mutex);
        return openGates.contains("*") || openGates.contains(kind);
    }
    // Returns a copy made under the lock, so the caller can compare it while jobs go on adding
    // starts.
    std::vector<std::string> started() {
        std::lock_guard lock(mutex);
        return starts;
    }
    bool hasDebugLine(const std::string& line) {
        std::lock_guard lock(mutex);
        return std::find(debugLines.begin(), debugLines.end(), line) != debugLines.end();
    }
    bool hasDebugLineStarting(const std::string& prefix) {
        std::lock_guard lock(mutex);
        return std::any_of(debugLines.begin(), debugLines.end(),
                           [&](const std::string& line) { return line.starts_with(prefix); });
    }
    // An empty weak pointer counts as expired too, so this says something only after a job has
    // stored its manager here.
    bool managerGone() {
        std::lock_guard lock(mutex);
        return manager.expired();
    }
};
WorkerBoard gBoard;

// Takes the place of Qt's message output for the test and can be called from either thread, hence
// the lock. Code holding gBoard.mutex must not log through Qt, because this handler would then
// lock the same mutex again.
void collectDebugLine(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(gBoard.mutex);
    gBoard.debugLines.push_back(text.toStdString());
}

// A worker whose job waits for its gate, then ends with true, throws, or reports new goods.
class TestWorker : public GoodsChangeWorker {
public:
    TestWorker(std::string kind, int64_t priority, bool goods)
        : GoodsChangeWorker(priority), kind_(std::move(kind)), goods_(goods) {}
    std::string_view kind() const override { return kind_; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override {
        // The same worker object runs in each cycle, so news from the last run must be cleared
        // first, or an old result would count as new goods again.
        hasNewData = false;
        {
            // The inner block ends the lock before the job waits. Held across the co_await, it
            // would block the other jobs and the test, and no gate could be opened.
            std::lock_guard lock(gBoard.mutex);
            gBoard.starts.push_back(kind_ + (forceRefresh() ? " force" : ""));
            // Counts this job first and then compares, so a single job gives 1 and three held jobs
            // give 3.
            gBoard.maxRunning = std::max(gBoard.maxRunning, ++gBoard.running);
            gBoard.manager = manager;
        }
        manager.reset();  // a job must not keep its manager for the test to see the loop end
        while (!gBoard.isOpen(kind_)) co_await QCoro::sleepFor(2ms);
        bool fails = false;
        {
            std::lock_guard lock(gBoard.mutex);
            // Done before the throw below, so a failing job does not stay in the count.
            --gBoard.running;
            fails = gBoard.throwing.contains(kind_);
            // Read after the gate, so a test can still change newData while the job is held.
            hasNewData = goods_ && gBoard.newData.contains(kind_);
        }
        if (fails) throw std::runtime_error("test job failed");
        co_return true;
    }

private:
    std::string kind_;
    bool goods_;
};

// The data workers' table: registration order and priorities.
struct TableRow {
    const char* kind;
    int64_t priority;
};
// Registration order is not start order: GoodsWorker stands third here but starts first. The
// counts in the tests rest on these fourteen rows, as do the indexes into the list of starts.
constexpr TableRow kWorkerTable[] = {
    {"UploadMemberWorker", 4},
    {"CompanyConfigWorker", 4},
    {"GoodsWorker", 4},
    {"PaymentWorker", 3},
    {"GoodsPublishStatusWorker", 3},
    {"ReceiptTemplateWorker", 3},
    {"DeviceWorker", 2},
    {"OrderRuleWorker", 2},
    {"CategoryWorker", 2},
    {"MemberLevelWorker", 2},
    {"EnterpriseCompanyApplicationUserinfoWorker", 2},
    {"UploadOrderWorker", 2},
    {"MemberWorker", 1},
    {"GoodsSerialWorker", 1},
};
// The expected order: higher priority first, equal priorities in table order, except that
// GoodsWorker goes ahead of the two rows registered before it. It is written out in full rather
// than sorted from the table, so the tests do not repeat the rule they check.
const std::vector<std::string> kStartOrder = {
    "GoodsWorker",
    "UploadMemberWorker",
    "CompanyConfigWorker",
    "PaymentWorker",
    "GoodsPublishStatusWorker",
    "ReceiptTemplateWorker",
    "DeviceWorker",
    "OrderRuleWorker",
    "CategoryWorker",
    "MemberLevelWorker",
    "EnterpriseCompanyApplicationUserinfoWorker",
    "UploadOrderWorker",
    "MemberWorker",
    "GoodsSerialWorker",
};

std::vector<std::shared_ptr<AbsWorker>> tableTestWorkers() {
    std::vector<std::shared_ptr<AbsWorker>> workers;
    for (const auto& row : kWorkerTable) {
        const std::string kind = row.kind;
        // Only these two kinds may report new data, so naming another kind in newData leaves its
        // hasNewData false.
        const bool goods = kind == "GoodsWorker" || kind == "GoodsPublishStatusWorker";
        workers.push_back(std::make_shared<TestWorker>(kind, row.priority, goods));
    }
    return workers;
}

// ---- a cursor pull over the store's sync_time row, its pages scripted by the test ----

std::vector<CursorPage<int64_t>> gScriptedPages;

// Stands in for the server's page request. The request is taken by value because the coroutine
// waits, and a reference could outlive its source.
QCoro::Task<core_module::Either<std::string, CursorPage<int64_t>>> scriptedPage(CursorPageRequest request) {
    std::size_t index = 0;
    {
        std::lock_guard lock(gBoard.mutex);
        // The index is taken and the request recorded under one lock, before the wait. A test can
        // therefore see that a request is in flight while the "page" gate is still closed.
        index = gBoard.pageRequests.size();
        gBoard.pageRequests.push_back(request);
    }
    while (!gBoard.isOpen("page")) co_await QCoro::sleepFor(2ms);
    // Running past the script answers with a failure, which is how a test scripts a failing page:
    // one page in the list makes the second request fail. The list is read without the lock, so
    // tests change it only before a start or while the manager is idle.
    if (index >= gScriptedPages.size()) co_return core_module::Left<std::string>{"no more pages"};
    co_return core_module::Right<CursorPage<int64_t>>{gScriptedPages[index]};
}

// Runs the real runCursorPull with small callbacks in place of a real goods pull. Its records are
// plain ids, and only the cursor row reaches the database.
class CursorTestWorker : public GoodsChangeWorker {
public:
    CursorTestWorker() : GoodsChangeWorker(4) {}
    std::string_view kind() const override { return "GoodsWorker"; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override {
        hasNewData = false;
        // Read now because the manager is moved away below. The callbacks keep this number and not
        // the manager, so they do not prolong its life.
        const int64_t storeId = manager->storeId();
        CursorPull<int64_t, int> pull;
        pull.label = "测试同步随机数: ";
        // Asks the manager for the database at the moment of the call. A captured pointer would
        // hold the database open across the page requests, and the stop test closes it during such
        // a wait.
        pull.database = [](const WorkerManager& m) -> std::shared_ptr<zq_database_kit::FxDb> {
            return m.storeDatabase();
        };
        // A store without a row has no cursor yet: nullopt, which the start line shows as "null"
        // and the requests send as an absent lastUpdateTime.
        pull.readCursor = [storeId](zq_database_kit::Database& db) -> std::optional<std::string> {
            const auto rows = db.rawQuery("SELECT good_time FROM sync_time WHERE store_id = ?", {storeId});
            if (rows.empty()) return std::nullopt;
            return rows.front().value("good_time").toText();
        };
        pull.requestPage = &scriptedPage;
        // A record is its own id, so after the page {1, 2} the next request carries lastMaxId 2.
        pull.recordId = [](const int64_t& id) -> std::optional<int64_t> { return id; };
        pull.startLine = [](const std::optional<std::string>& last) {
            return " 开始 " + last.value_or("null");
        };
        pull.failureLine = " 失败: ";
        pull.failureEndLine = " 结束";
        pull.checkLines = {{CursorPullCheck::noRecords, " 数据为空"},
                           {CursorPullCheck::noServerTime, " 时间戳为空"},
                           {CursorPullCheck::noDatabase, " 数据库未初始化"},
                           {CursorPullCheck::databaseClosed, " 数据库已关闭"}};
        pull.newestLine = [](const std::string& newest) { return " 最新 " + newest; };
        pull.cursorAnomalyLine = [](const std::optional<int64_t>& lastMaxId,
                                    const std::optional<int64_t>& next, std::size_t count) {
            return " 游标异常 " + cursorAnomalyText(lastMaxId, next, count);
        };
        // Stores no records and only answers how many came, so the page {1, 2} is reported as " 页
        // 2".
        pull.writePage = [](zq_database_kit::Database&, const std::vector<int64_t>& records) {
            return static_cast<int>(records.size());
        };
        pull.pageLine = [this](const std::optional<int>& written, const std::vector<int64_t>&) {
            // Joined with the earlier value, so a later page without a result does not wipe the
            // news of a page already written.
            hasNewData = hasNewData || written.has_value();
            return written ? " 页 " + std::to_string(*written) : std::string(" 页失败");
        };
        pull.writeCursor = [storeId](zq_database_kit::Database& db, const std::string& newest) {
            const int updated =
                db.rawUpdate("UPDATE sync_time SET good_time = ? WHERE store_id = ?", {newest, storeId});
            // The first cursor of a store finds no row to update and inserts one; later ones
            // update it. SQLite counts a matched row even when its value stays the same, so an
            // equal cursor does not add a second row.
            if (updated == 0)
                db.rawInsert("INSERT INTO sync_time (good_time, store_id) VALUES (?, ?)", {newest, storeId});
        };
        // Turns the end of the pull into a line and a result: pages of 2 and 1 records give " 写入
        // 3". The result is whether the cursor step was stored.
        pull.finish = [](bool stored, std::size_t written, const std::string&) {
            return CursorPullOutcome{stored ? " 写入 " + std::to_string(written) : " 写入失败", stored};
        };
        // shared_from_this() needs the worker to be owned by a shared_ptr, as cursorTestWorkers()
        // makes it. The manager is empty in this coroutine from here on.
        auto task = runCursorPull(std::move(manager), std::static_pointer_cast<AbsWorker>(shared_from_this()),
                                  std::move(pull));
        co_return co_await task;
    }
};

std::vector<std::shared_ptr<AbsWorker>> cursorTestWorkers() {
    return {std::make_shared<CursorTestWorker>()};
}

// ---- the idle clock, moved by hand on the sync thread ----

class ManualIdleClock {
public:
    // The owner's side of an armed timer. The timer lasts exactly as long as this handle, so
    // dropping or replacing the handle disarms it. It keeps a plain pointer, so the clock has to
    // outlive it.
    class Handle : public IdleTimer {
    public:
        Handle(ManualIdleClock* clock, int id) : clock_(clock), id_(id) {}
        ~Handle() override { clock_->timers_.erase(id_); }

    private:
        ManualIdleClock* clock_;
        int id_;
    };

    // Ids only grow, so the entry with the highest id is the one armed last; lastTimeout() relies
    // on that.
    std::unique_ptr<IdleTimer> arm(std::chrono::milliseconds timeout, std::function<void()> fire) {
        const int id = nextId_++;
        timers_[id] = {timeout, std::move(fire)};
        return std::make_unique<Handle>(this, id);
    }
    // Fires every armed timer; true when there was one.
    bool fireAll() {
        // The ids are copied first because a callback may arm or disarm timers and so change the
        // map during the walk. Timers armed by a callback wait for the next fireAll().
        std::vector<int> ids;
        for (const auto& [id, timer] : timers_) ids.push_back(id);
        for (int id : ids) {
            // Looked up again, since an earlier callback in this round may have dropped this
            // timer's handle.
            auto it = timers_.find(id);
            if (it == timers_.end()) continue;
            // Called through a copy: the callback may destroy its own handle, which erases the map
            // entry, and the function must live until it returns. Firing by itself does not remove
            // the entry; only the handle's end does.
            auto fire = it->second.second;
            fire();
        }
        return !ids.empty();
    }
    std::size_t armed() const { return timers_.size(); }
    // Gives zero when nothing is armed, otherwise the timeout of the newest timer.
    std::chrono::milliseconds lastTimeout() const {
        return timers_.empty() ? 0ms : timers_.rbegin()->second.first;
    }

private:
    std::map<int, std::pair<std::chrono::milliseconds, std::function<void()>>> timers_;
    int nextId_ = 0;
};
ManualIdleClock* gClock = nullptr;  // lives on the sync thread

// The set of workers the next start gets. Each call builds new workers, so two managers do not
// share any.
std::function<std::vector<std::shared_ptr<AbsWorker>>()> gWorkers = &tableTestWorkers;

// The manager's state, read on the sync thread.
QCoro::Task<JsonMap> probeManager(QueryUnUploadLoggerMessage) {
    // Runs as a message handler, so clock and manager are read on the thread that changes them.
    // The message type serves only as a carrier for this query.
    json::Json state = json::Json::object();
    state["timers"] = gClock->armed();
    state["timeout"] = gClock->lastTimeout().count();
    auto manager = getOrNull<WorkerManager>();
    state["registered"] = manager != nullptr;
    // Without a manager, "status" and "waiting" are left out, so tests read them with a default
    // value.
    if (manager) {
        state["status"] = std::string(workerStatusName(manager->status()));
        state["waiting"] = manager->isWaiting();
    }
    co_return JsonMap(state);
}

// Test commands on the sync thread: "fire" moves the idle clock past its timers; "rerun:Kind"
// runs the registered worker of that kind and answers whether it was refused while running.
QCoro::Task<bool> testCommand(CheckLoggerUploadedMessage message) {
    // The message's uploadId carries the command text.
    const std::string command = message.uploadId;
    if (command == "fire") co_return gClock->fireAll();
    if (command.starts_with("rerun:")) {
        auto manager = getOrNull<WorkerManager>();
        if (!manager) co_return true;
        for (const auto& worker : manager->workers()) {
            // Drops the six characters of "rerun:", so "rerun:GoodsWorker" is compared as
            // "GoodsWorker".
            if (worker->kind() != command.substr(6)) continue;
            auto run = worker->run(manager, false);
            const bool result = co_await run;
            // Both parts are needed: the second run must answer false, and the job already under
            // way must still be marked as running afterwards.
            co_return !result && worker->status() == WorkerStatus::running;
        }
    }
    co_return true;
}

MessageHandlerMap workerManagerTestHandlers() {
    // one clock per sync thread, kept for the whole run: a timer handle may outlive the thread's DI
    static std::vector<std::unique_ptr<ManualIdleClock>> clocks;
    // Each call adds a clock and points gClock at the newest. The older ones stay in the list
    // because a late handle still erases itself from its own clock.
    clocks.push_back(std::make_unique<ManualIdleClock>());
    gClock = clocks.back().get();
    // Starts from the regular handlers, so stop, pause, resume and the session messages take their
    // usual way. The start handler added below gets the test workers and the hand-moved clock.
    MessageHandlerMap map = syncMessageHandlers();
    StartSchedulingSyncDataHandler::Params params;
    // Calls through gWorkers at each start instead of copying it now, so a fixture can swap the
    // workers after the sync thread has come up.
    params.workers = [] { return gWorkers(); };
    params.options.timers = [](std::chrono::milliseconds timeout, std::function<void()> fire) {
        return gClock->arm(timeout, std::move(fire));
    };
    map.add(std::make_shared<StartSchedulingSyncDataHandler>(params));
    map.add(std::make_shared<FunctionHandler<QueryUnUploadLoggerMessage, JsonMap>>(&probeManager));
    map.add(std::make_shared<FunctionHandler<CheckLoggerUploadedMessage, bool>>(&testCommand));
    return map;
}

// Gathers events of one type from its construction to its destruction; earlier events are not
// seen, so tests create it before the action they watch.
template <class E>
struct WorkerManagerCollected {
    std::vector<E> events;
    core_module::StreamSubscription subscription;
    WorkerManagerCollected() {
        // The listener holds a pointer to this object, so it must stay where it was built. A copy
        // would leave the events going to the first object.
        subscription = EventHub::on<E>().listen([this](const E& e) { events.push_back(e); });
    }
    ~WorkerManagerCollected() { subscription.cancel(); }
};

class WorkerManagerTest : public DbTest {
public:
    // The board is cleared and the message handler installed before the sync thread starts, so no
    // line from its start is lost and nothing from an earlier test remains.
    void SetUp() override {
        DbTest::SetUp();
        gBoard.reset();
        gWorkers = &tableTestWorkers;
        gScriptedPages.clear();
        previousHandler = qInstallMessageHandler(&collectDebugLine);
        pavu_test::await(worker.start());
    }
    // Undoes SetUp in reverse: the sync thread stops first, then Qt gets its former handler back,
    // then the base fixture ends.
    void TearDown() override {
        worker.stop();
        qInstallMessageHandler(previousHandler);
        DbTest::TearDown();
    }

    // Sends a message, waits for the answer and marks the test as failed on an error. It goes on
    // with nullopt instead of stopping, so the helpers below add a default.
    template <class T = JsonValue, class M>
    std::optional<T> ok(M message) {
        auto answer = pavu_test::await(worker.sendMessage<T>(std::move(message)));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        return answer.isRight() ? answer.right() : std::nullopt;
    }
    // A failed request gives an empty object, so a wait for a status simply finds no match.
    json::Json probe() { return ok<JsonMap>(QueryUnUploadLoggerMessage{}).value_or(JsonMap()).json(); }
    bool command(const std::string& text) {
        CheckLoggerUploadedMessage message;
        message.uploadId = text;
        return ok<bool>(std::move(message)).value_or(false);
    }
    bool working() { return ok<bool>(GetWorkManagerWorking{}).value_or(false); }

    std::filesystem::path storePath() const { return root() / "store.db"; }

    // Databases and the full session, as the POS side sets them before it starts scheduling.
    void openSession(bool store = true, bool company = true, bool user = true) {
        // Flavor, shared database, enterprise and store databases, then the session, all before
        // start(). The databases are opened in each case; the flags only leave out parts of the
        // session.
        SetFlavorMessage flavor;
        flavor.flavor = "dev";
        ok(std::move(flavor));
        ok(InitDbMessage{});
        InitStoreDbMessage databases;
        databases.enterpriseDbPath = (root() / "enterprise.db").string();
        databases.storeDbPath = storePath().string();
        ok(std::move(databases));
        if (user) {
            SetUserIdMessage message;
            message.userId = 7;
            ok(std::move(message));
        }
        if (company) {
            SetCompanyMessage message;
            message.company.id = "1790000000000000001";
            message.company.companyName = "Acme";
            ok(std::move(message));
        }
        if (store) {
            SetStoreIdMessage message;
            message.storeId = 11;
            ok(std::move(message));
        }
    }
    // Returns when the request is answered, not when the cycle ends: the tests below call it with
    // all gates closed and then wait for the first starts.
    void start() { ok(StartSchedulingSyncDataMessage{}); }
    std::size_t startCount() { return gBoard.started().size(); }
    // Waits until the manager is idle (or paused) after a cycle.
    void waitForStatus(const char* status) {
        // Idle may still be the state from the previous cycle. After starting another cycle, tests
        // therefore wait for its start count or progress first and for this status second.
        EXPECT_TRUE(waitUntil([&] { return probe().value("status", "") == status; })) << status;
    }

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &workerManagerTestHandlers}};
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(WorkerManagerTest, ACycleStartsInTableOrderThreeAtATimeAndReportsItsProgress) {
    WorkerManagerCollected<SyncDataProgressMessage> progress;
    WorkerManagerCollected<LoggerMessage> infoLines;
    openSession();
    start();
    // All gates are closed, so the first three jobs hold their places and the count stays at three
    // as long as three is the limit.
    ASSERT_TRUE(waitUntil([&] { return startCount() == 3; }));
    // A round trip to the sync thread before the check gives a wrongly started fourth job the time
    // to show.
    syncRoundTrip(worker);
    EXPECT_EQ(gBoard.started(),
              (std::vector<std::string>{"GoodsWorker", "UploadMemberWorker", "CompanyConfigWorker"}));
    EXPECT_TRUE(command("rerun:GoodsWorker"));  // a running worker answers false and keeps running
    syncRoundTrip(worker);
    EXPECT_EQ(startCount(), 3u);

    gBoard.open("*");
    waitForStatus("idle");
    EXPECT_EQ(gBoard.started(), kStartOrder);  // the first cycle runs without force
    EXPECT_EQ(gBoard.maxRunning, 3);
    // Fourteen workers give fifteen events: one at the start and one per finished worker. Event i
    // carries i / 14, so the first is 0, the eighth 0.5 and the last 1.
    ASSERT_TRUE(waitUntil([&] { return progress.events.size() == 15; }));
    for (std::size_t i = 0; i < progress.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(progress.events[i].progress, static_cast<double>(i) / 14.0);
    }
    const auto state = probe();
    EXPECT_EQ(state["timers"], 1);
    // The test options set only the timers, so the manager arms its default interval.
    EXPECT_EQ(state["timeout"], WorkerManagerOptions::kDefaultIdleInterval.count());
    // the scheduling lines stay in the debug output
    EXPECT_TRUE(gBoard.hasDebugLine("[GoodsWorker] start job"));
    EXPECT_TRUE(gBoard.hasDebugLine("[GoodsWorker] is running"));
    EXPECT_TRUE(gBoard.hasDebugLine("[GoodsWorker] done"));
    // The information lines sent to the UI side must not carry the scheduling details.
    for (const auto& line : infoLines.events) EXPECT_EQ(line.message.find("start job"), std::string::npos);
}

TEST_F(WorkerManagerTest, TheIdleTimerStartsTheNextCycleWithoutForceAndSyncNowWithForce) {
    gBoard.open("*");
    openSession();
    start();
    waitForStatus("idle");
    // One cycle is 14 starts, so the second cycle begins at index 14, the third at 28, and its
    // last start is at 41.
    ASSERT_EQ(startCount(), 14u);

    ASSERT_TRUE(command("fire"));
    // The status is still idle just after firing, so the count is awaited before the status.
    ASSERT_TRUE(waitUntil([&] { return startCount() == 28; }));
    waitForStatus("idle");
    EXPECT_EQ(gBoard.started()[14], "GoodsWorker");
    EXPECT_TRUE(gBoard.hasDebugLineStarting("Scheduling sync data [Scheduling by timer], scheduling time "));

    SyncDataMessageNowMessage now;
    now.force = true;
    ok(std::move(now));
    ASSERT_TRUE(waitUntil([&] { return startCount() == 42; }));
    waitForStatus("idle");
    EXPECT_EQ(gBoard.started()[28], "GoodsWorker force");
    EXPECT_EQ(gBoard.started()[41], "GoodsSerialWorker force");
    EXPECT_EQ(probe()["timers"], 1);
}

TEST_F(WorkerManagerTest, SyncNowDuringACycleChangesNothing) {
    openSession();
    start();
    ASSERT_TRUE(waitUntil([&] { return startCount() == 3; }));
    ok(SyncDataMessageNowMessage{});
    gBoard.open("*");
    waitForStatus("idle");
    syncRoundTrip(worker);
    // The request is not kept for later either: after the cycle there are 14 starts, not 28, and
    // the usual single timer.
    EXPECT_EQ(startCount(), 14u);
    EXPECT_EQ(probe()["timers"], 1);
}

TEST_F(WorkerManagerTest, APauseDuringACycleArmsNoTimerUntilResumeOrAWake) {
    openSession();
    start();
    ASSERT_TRUE(waitUntil([&] { return startCount() == 3; }));
    ok(ParseSchedulingSyncDataMessage{});
    EXPECT_TRUE(working());  // paused still counts as working
    gBoard.open("*");
    // The status already reads "parse" while jobs are still running, so only the waiting flag
    // tells that the cycle is over and the loop stands still.
    ASSERT_TRUE(waitUntil([&] { return probe().value("waiting", false); }));
    auto state = probe();
    EXPECT_EQ(state["status"], "parse");
    EXPECT_EQ(state["timers"], 0);
    // With no timer armed there is nothing to fire, so the command answers false.
    EXPECT_FALSE(command("fire"));
    syncRoundTrip(worker);
    EXPECT_EQ(startCount(), 14u);

    ok(ResumeSchedulingSyncDataMessage{});
    ok(ResumeSchedulingSyncDataMessage{});  // a second resume replaces the armed timer
    state = probe();
    // After a resume the manager counts as running although it only waits for its timer; it
    // becomes idle after the next cycle.
    EXPECT_EQ(state["status"], "running");
    EXPECT_EQ(state["timers"], 1);
    ASSERT_TRUE(command("fire"));
    ASSERT_TRUE(waitUntil([&] { return startCount() == 28; }));
    waitForStatus("idle");
    EXPECT_EQ(gBoard.started()[14], "GoodsWorker");
    EXPECT_TRUE(gBoard.hasDebugLineStarting("Scheduling sync data [Scheduling by user], scheduling time "));

    // paused while idle: the wake by the user's sync action still starts a cycle at once
    ok(ParseSchedulingSyncDataMessage{});
    EXPECT_EQ(probe()["timers"], 0);
    ok(SyncDataMessageNowMessage{});
    ASSERT_TRUE(waitUntil([&] { return startCount() == 42; }));
    // The message was sent with its fields at their defaults, and the cycle still runs with force.
    EXPECT_EQ(gBoard.started()[28], "GoodsWorker force");
}

TEST_F(WorkerManagerTest, AStopWhileIdleEndsTheLoopAfterItsSchedulingLine) {
    gBoard.open("*");
    EXPECT_FALSE(working());
    openSession();
    start();
    EXPECT_TRUE(working());
    waitForStatus("idle");
    ok(StopSchedulingSyncDataMessage{});
    EXPECT_FALSE(working());
    // Stopping drops the timer's handle, which takes the timer out of the clock.
    EXPECT_EQ(probe()["timers"], 0);
    // This has meaning because the jobs of the first cycle stored their manager on the board.
    EXPECT_TRUE(waitUntil([] { return gBoard.managerGone(); }));  // the loop let go of its manager
    EXPECT_TRUE(gBoard.hasDebugLineStarting("Scheduling sync data [exit], scheduling time "));
    ok(StopSchedulingSyncDataMessage{});  // a second stop does nothing
    EXPECT_FALSE(working());
    syncRoundTrip(worker);
    EXPECT_EQ(startCount(), 14u);
}

TEST_F(WorkerManagerTest, OneRefreshGoodsEventAfterACycleWithNewGoodsNoneOtherwise) {
    struct Case {
        std::set<std::string> newData;
        std::size_t events;
    };
    const Case cases[] = {
        {{}, 0},
        {{"GoodsWorker"}, 1},
        {{"GoodsPublishStatusWorker"}, 1},
        {{"GoodsWorker", "GoodsPublishStatusWorker"}, 1},
        {{"MemberWorker"}, 0},  // only the goods workers' data reloads the goods lists
    };
    gBoard.open("*");
    openSession();
    start();
    waitForStatus("idle");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newData.size());
        // Built anew for each case, so the counts start at zero and need no difference from the
        // case before.
        WorkerManagerCollected<RefreshGoodsEvent> refreshes;
        WorkerManagerCollected<SyncDataProgressMessage> progress;
        {
            std::lock_guard lock(gBoard.mutex);
            // Set while the manager is idle and before firing, so all jobs of the next cycle see
            // the same set.
            gBoard.newData = c.newData;
        }
        ASSERT_TRUE(command("fire"));
        ASSERT_TRUE(waitUntil([&] { return progress.events.size() == 15; }));
        waitForStatus("idle");
        syncRoundTrip(worker);
        // Two goods workers with news still give one event, because the refresh belongs to the
        // cycle and not to the worker.
        EXPECT_EQ(refreshes.events.size(), c.events);
        if (!refreshes.events.empty()) {
            EXPECT_FALSE(refreshes.events.front().scrollToTop);
        }
    }
}

TEST_F(WorkerManagerTest, AThrowingJobLeavesItsWorkerIdleAndTheCycleGoesOn) {
    {
        std::lock_guard lock(gBoard.mutex);
        gBoard.throwing = {"PaymentWorker"};
    }
    gBoard.open("*");
    openSession();
    start();
    waitForStatus("idle");
    // The full list in the usual order shows that the failed job gave its place back; a lost place
    // would also lower the number of jobs that can run together.
    EXPECT_EQ(gBoard.started(), kStartOrder);
    ASSERT_TRUE(command("fire"));
    ASSERT_TRUE(waitUntil([&] { return startCount() == 28; }));  // it runs again next cycle
    waitForStatus("idle");
    // PaymentWorker is at index 3 of a cycle, so its second run is start 14 + 3 = 17.
    EXPECT_EQ(gBoard.started()[17], "PaymentWorker");
}

TEST_F(WorkerManagerTest, RunByTypeRunsAnIdleWorkerWithoutForceAndSkipsARunningOne) {
    SyncDataMessageByTypeMessage byType;
    byType.workerType = "UploadOrderWorker";
    // Set to true so that the last check can show that a run by type does not take the force from
    // the message.
    byType.force = true;
    ok(byType);  // no manager: answered at once
    EXPECT_EQ(startCount(), 0u);

    openSession();
    start();
    ASSERT_TRUE(waitUntil([&] { return startCount() == 3; }));
    // GoodsWorker is running and held at its gate: skipped, answered without waiting for it
    SyncDataMessageByTypeMessage running;
    running.workerType = "GoodsWorker";
    ok(running);
    EXPECT_EQ(startCount(), 3u);

    gBoard.open("*");
    waitForStatus("idle");
    // The forced cycle leaves each worker with its force flag from that run. The run by type
    // afterwards must replace it, which a cycle without force would not show.
    ok(SyncDataMessageNowMessage{});  // the next cycle runs with force
    ASSERT_TRUE(waitUntil([&] { return startCount() == 28; }));
    waitForStatus("idle");
    ok(byType);
    // Checked without waiting: when the request is answered, the job has already started.
    ASSERT_EQ(startCount(), 29u);
    EXPECT_EQ(gBoard.started().back(), "UploadOrderWorker");  // without force, whatever the message says

    SyncDataMessageByTypeMessage unknown;
    unknown.workerType = "NoSuchWorker";
    ok(unknown);
    EXPECT_EQ(startCount(), 29u);
}

TEST_F(WorkerManagerTest, StartWithoutStoreCompanyOrUserLogsAndRegistersNothing) {
    WorkerManagerCollected<LoggerErrorMessage> errors;
    openSession(/*store=*/false, /*company=*/true, /*user=*/true);
    start();
    EXPECT_FALSE(working());
    ASSERT_TRUE(waitUntil([&] { return !errors.events.empty(); }));
    // A missing value is written as null and the present ones in full, so the line tells which
    // part of the session was absent.
    EXPECT_EQ(
        errors.events.back().message,
        "StartSchedulingSyncDataHandler 初始化失败, storeId null companyId 1790000000000000001 userId 7");
    EXPECT_TRUE(errors.events.back().upload);

    // Clearing also removes the company and the user, so the second line shows null three times.
    ok(ClearIsolateDataMessage{});
    start();
    ASSERT_TRUE(waitUntil([&] { return errors.events.size() == 2; }));
    EXPECT_EQ(errors.events.back().message,
              "StartSchedulingSyncDataHandler 初始化失败, storeId null companyId null userId null");
    EXPECT_FALSE(working());
    EXPECT_EQ(startCount(), 0u);
}

TEST_F(WorkerManagerTest, StartWithADatabaseMissingFailsItsRequest) {
    openSession();
    ok(CloseStoreDbMessage{});
    // Sent without ok(), which would mark the expected error as a failure. With a complete session
    // but a closed store database the request itself fails, unlike the case above, where it is
    // answered and only a line is logged.
    auto answer = pavu_test::await(worker.sendMessage<JsonValue>(StartSchedulingSyncDataMessage{}));
    EXPECT_TRUE(answer.isLeft());
    EXPECT_FALSE(working());
}

TEST_F(WorkerManagerTest, ASecondStartStopsTheFirstManager) {
    gBoard.open("*");
    openSession();
    start();
    waitForStatus("idle");
    std::weak_ptr<WorkerManager> first;
    {
        std::lock_guard lock(gBoard.mutex);
        // Taken before the second start, because the jobs of the new manager overwrite the pointer
        // on the board.
        first = gBoard.manager;
    }
    start();
    ASSERT_TRUE(waitUntil([&] { return startCount() == 28; }));
    waitForStatus("idle");
    // Must be awaited: the first manager goes away only when its loop has ended and released it.
    EXPECT_TRUE(waitUntil([&] { return first.expired(); }));
    EXPECT_TRUE(working());
    EXPECT_EQ(probe()["timers"], 1);  // only the new manager waits
}

// ---- the cursor pull over a real store database ----

class CursorPullTest : public WorkerManagerTest {
public:
    void SetUp() override {
        WorkerManagerTest::SetUp();
        // Set after the base SetUp, which puts the table workers in place.
        gWorkers = &cursorTestWorkers;
    }
    std::vector<std::string> linesOf(const WorkerManagerCollected<LoggerMessage>& lines) {
        std::vector<std::string> texts;
        for (const auto& line : lines.events) {
            const auto& m = line.message;
            if (!m.starts_with("测试同步随机数: ")) continue;
            // the prefix: label and a five-digit number
            const std::string rest = m.substr(std::string("测试同步随机数: ").size());
            EXPECT_GE(rest.size(), 5u);
            // Cuts off the number, which differs from run to run: "测试同步随机数: 48213 页 2" becomes " 页
            // 2" and can be compared as a fixed text.
            texts.push_back(rest.substr(5));
        }
        return texts;
    }
    std::vector<DbRow> syncTimeRows() {
        // Opens the store file by its path instead of asking the worker, and reads without a store
        // filter, so a second row would show up as well.
        return Database::open(storePath())->rawQuery("SELECT good_time, store_id FROM sync_time");
    }
};

TEST_F(CursorPullTest, PagesAfterTheCursorAndStoresTheNewCursorWithTheRecords) {
    // Two pages with records, then an empty one without a server time, which ends the pull. The
    // newest time comes from the second page.
    gScriptedPages = {{"2024-01-01 10:00:00", {1, 2}}, {"2024-01-01 10:00:05", {3}}, {std::nullopt, {}}};
    gBoard.open("page");
    WorkerManagerCollected<LoggerMessage> lines;
    WorkerManagerCollected<RefreshGoodsEvent> refreshes;
    openSession();
    start();
    waitForStatus("idle");
    ASSERT_TRUE(waitUntil([&] { return linesOf(lines).size() == 5; }));
    // Both pages are reported before the cursor: 2 and 1 records, the time of the second page,
    // then the sum 3.
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{" 开始 null", " 页 2", " 页 1",
                                                        " 最新 2024-01-01 10:00:05", " 写入 3"}));
    {
        std::lock_guard lock(gBoard.mutex);
        ASSERT_EQ(gBoard.pageRequests.size(), 3u);
        // The first request carries no id; the following ones carry the last id of the page
        // before, 2 and then 3.
        EXPECT_FALSE(gBoard.pageRequests[0].lastMaxId);
        EXPECT_EQ(gBoard.pageRequests[1].lastMaxId, 2);
        EXPECT_EQ(gBoard.pageRequests[2].lastMaxId, 3);
        // The server times of the pages do not enter the requests of the same pull; lastUpdateTime
        // stays the stored cursor, here none.
        for (const auto& request : gBoard.pageRequests) EXPECT_FALSE(request.lastUpdateTime);
    }
    syncRoundTrip(worker);
    EXPECT_EQ(refreshes.events.size(), 1u);

    // the next cycle sends the stored cursor unchanged on every page; an empty answer writes nothing
    gScriptedPages = {{"2024-01-02 00:00:00", {}}};
    {
        std::lock_guard lock(gBoard.mutex);
        // Sets the script index back to 0. Otherwise the next request would ask for page index 3
        // of a list with one entry and get a failure.
        gBoard.pageRequests.clear();
    }
    ASSERT_TRUE(command("fire"));
    ASSERT_TRUE(waitUntil([&] { return linesOf(lines).size() == 7; }));
    EXPECT_EQ(linesOf(lines)[5], " 开始 2024-01-01 10:00:05");
    EXPECT_EQ(linesOf(lines)[6], " 数据为空");
    const auto rows = syncTimeRows();
    ASSERT_EQ(rows.size(), 1u);
    // The empty answer carried a later time, 2024-01-02, and the row still holds the old cursor.
    EXPECT_EQ(rows[0].value("good_time").toText(), "2024-01-01 10:00:05");
    EXPECT_EQ(rows[0].value("store_id").toInt(), 11);
}

TEST_F(CursorPullTest, AFailedPageEndsAfterTheWrittenPagesAndKeepsTheCursor) {
    gScriptedPages = {{"2024-01-01 10:00:00", {1}}};  // the second page fails
    gBoard.open("page");
    WorkerManagerCollected<LoggerMessage> lines;
    openSession();
    start();
    waitForStatus("idle");
    ASSERT_TRUE(waitUntil([&] { return linesOf(lines).size() == 4; }));
    EXPECT_EQ(linesOf(lines),
              (std::vector<std::string>{" 开始 null", " 页 1", " 失败: no more pages", " 结束"}));
    // The first page was written, but without a stored cursor the next pull starts from the
    // beginning and meets its records again.
    EXPECT_TRUE(syncTimeRows().empty());
}

TEST_F(CursorPullTest, AStopWithAJobInFlightWritesNothingAndTheStoreDatabaseCloses) {
    gScriptedPages = {{"2024-01-01 10:00:00", {1, 2}}, {std::nullopt, {}}};
    WorkerManagerCollected<LoggerMessage> lines;
    WorkerManagerCollected<LoggerErrorMessage> errors;
    openSession();
    start();
    // The recorded request proves that the job is inside scriptedPage() and waiting at the closed
    // gate. The lambda takes the lock itself because it reads the field directly.
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard lock(gBoard.mutex);
        return gBoard.pageRequests.size() == 1;
    }));
    ok(StopSchedulingSyncDataMessage{});
    EXPECT_FALSE(working());
    ok(CloseStoreDbMessage{});  // the job holds no database across its wait
    // The default is true, so an answer without a value cannot pass as a closed database.
    EXPECT_FALSE(ok<bool>(CheckStoreDbConnectedMessage{}).value_or(true));

    gBoard.open("page");
    ASSERT_TRUE(waitUntil([&] { return linesOf(lines).size() == 3; }));
    // The page does arrive with two records, but after the stop the pull ends through its failure
    // lines and no page line appears.
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{" 开始 null", " 失败: true", " 结束"}));
    // The pull had taken over the manager, so it can go away only after the held job has ended.
    EXPECT_TRUE(waitUntil([] { return gBoard.managerGone(); }));
    syncRoundTrip(worker);
    EXPECT_TRUE(errors.events.empty());  // no statement ran on a closed database
    EXPECT_TRUE(syncTimeRows().empty());
}

// ---- shared helpers of the workers ----

TEST(WorkerExt, NextSyncRandomAlwaysHasFiveDigits) {
    // The values are random, so many draws are checked against both bounds. The fixed width
    // matters to readers of the log lines: linesOf() cuts off exactly five characters.
    for (int i = 0; i < 2000; ++i) {
        const int64_t value = nextSyncRandom();
        ASSERT_GE(value, 10000);
        ASSERT_LE(value, 99999);
        ASSERT_EQ(std::to_string(value).size(), 5u);
    }
}

TEST(WorkerExt, RemoveNullValuesKeepsTheOtherEntriesOfTheSameMap) {
    nlohmann::ordered_json body = {
        {"page", nullptr}, {"size", 100}, {"lastUpdateTime", nullptr}, {"storeId", 0}};
    auto& result = MapExt::removeNullValues(body);
    // The change happens in place and the same object comes back, so a caller holding the map sees
    // it as well.
    EXPECT_EQ(&result, &body);
    // Only null entries go: the 0 of storeId stays. ordered_json keeps the order of insertion,
    // which makes the dumped text comparable.
    EXPECT_EQ(body.dump(), R"({"size":100,"storeId":0})");
    nlohmann::ordered_json list = {1, nullptr};
    EXPECT_EQ(MapExt::removeNullValues(list).size(), 2u);  // only maps lose entries
}

TEST(WorkerTable, TheDataWorkersStartInTheTableOrder) {
    // An empty context has no databases and no session, which is enough to look at the order and
    // later to run the workers without data.
    auto manager = WorkerManager::create(WorkerManagerContext{});
    std::vector<std::string> kinds;
    std::vector<int64_t> priorities;
    for (const auto& worker : manager->workers()) {
        kinds.emplace_back(worker->kind());
        priorities.push_back(worker->priority());
        EXPECT_EQ(worker->status(), WorkerStatus::init);
        EXPECT_FALSE(worker->forceRefresh());
    }
    // Compared with the literal start order, so workers() must already give the workers sorted and
    // not as they were registered.
    EXPECT_EQ(kinds, kStartOrder);
    EXPECT_EQ(priorities, (std::vector<int64_t>{4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1}));
    // the jobs of later issues end at once with false; the uploads have nothing to send and end well
    const std::set<std::string> endWellWithoutDatabases = {
        "UploadMemberWorker",
        "UploadOrderWorker",
    };
    for (const auto& worker : WorkerManager::dataWorkers()) {
        SCOPED_TRACE(std::string(worker->kind()));
        EXPECT_EQ(pavu_test::await(worker->run(manager, true)),
                  endWellWithoutDatabases.contains(std::string(worker->kind())));
        // Holds for both results: a worker that ends with false is idle again, just like one that
        // ends with true.
        EXPECT_EQ(worker->status(), WorkerStatus::idle);
    }
}

}  // namespace
}  // namespace data_module::testing
