// The cashier's carts through the real sync thread over an app database file in a temporary folder,
// and carts that outlive a process ended with SIGKILL.
#include "pos_module/src/manager/cart_data_manager.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/get_server_time_event.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/services/pos_session_release.h"
#include "tests/support/await_task.h"
#include "tests/support/child_test_process.h"
#include "tests/support/event_wait.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>

namespace pos_module {
namespace {

using data_module::CartAggregate;
using data_module::LocalDateTime;
using data_module::SkuItem;
using pavu_test::await;
using namespace std::chrono_literals;

// The store and user ids show up again in the raw rows, where a cart of these two reads
// "uuid|88|311".
constexpr int64_t kCartStoreId = 311;
constexpr int64_t kCartUserId = 88;
// Does two jobs: it hands the child process its data folder and, by being set, marks that process
// as the child.
constexpr const char* kCartChildDirVariable = "PAVU_CART_CHILD_DIR";

// A worker that counts the replies it has handed back.
class CartCountingWorker : public data_module::SyncWorker {
public:
    CartCountingWorker()
        : data_module::SyncWorker(
              data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}) {}
    std::atomic<int> answered{0};

protected:
    QCoro::Task<data_module::SyncAnswer> sendRequest(std::string type, std::string id,
                                                     data_module::JsonValue fields) override {
        auto request =
            data_module::SyncWorker::sendRequest(std::move(type), std::move(id), std::move(fields));
        auto answer = co_await std::move(request);
        // Reached after the base class has its answer, error replies included. The count covers
        // all messages of the session, database setup too, so tests compare it before and after a
        // step.
        ++answered;
        co_return answer;
    }
};

// Derives the fields from the id, so a line can be recognised after a round trip: id 2 gives
// "line-2", goods 502, SKU 602 and "Goods 2".
SkuItem cartLine(int64_t id, std::vector<std::string> serials = {}) {
    SkuItem line;
    line.uuid = "line-" + std::to_string(id);
    line.id = id;
    line.goodsId = 500 + id;
    line.skuId = 600 + id;
    line.name = "Goods " + std::to_string(id);
    line.originPrice = "12.5";
    line.quantity = core_module::QuantityElement::from("2");
    // Must be read before the next line moves the serials away.
    line.isSerial = !serials.empty();
    line.serials = std::move(serials);
    return line;
}

// Keeps the day fixed and varies the hour alone, so comparing two times amounts to comparing their
// hours.
LocalDateTime cartTime(int hour) {
    using namespace std::chrono;
    return local_days{year{2026} / 12 / 17} + hours{hour};
}

// Polls while letting events run, which the coroutines and timers under test need in order to
// advance. The condition is checked before the clock, so it is tried at least once even with a
// tiny limit.
bool cartSpinUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 15s) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limit.count()) return false;
        pavu_test::awaitEvents();
    }
    return true;
}

// What the sqlite3 shell prints for a query.
std::string cartSqlite(const std::filesystem::path& file, const std::string& sql) {
    // Reading from a separate process shows what has really been committed to the file, not what
    // the worker's own connection sees. Columns come joined by "|" and each row ends in a newline.
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QString::fromStdString(file.string()), QString::fromStdString(sql)});
    // A failed query returns an empty string, the same as a query without rows, so the failure is
    // recorded here to keep the two apart.
    if (!shell.waitForFinished(20000) || shell.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << shell.readAllStandardError().toStdString();
        return {};
    }
    return shell.readAllStandardOutput().toStdString();
}

// A sync thread with its app database in a folder of its own (XDG_DATA_HOME).
class CartWorkerSession {
public:
    // The data folder is switched before the worker starts, so that paths are resolved inside the
    // test's folder. With openAppDatabase false the worker runs without a database, which suits
    // tests of the in-memory list and of failing writes.
    explicit CartWorkerSession(const QString& dataHome, bool openAppDatabase = true) {
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.toUtf8());
        data_module::initDataJsonConvert();
        await(worker.start());
        if (!openAppDatabase) return;
        // The flavor goes first because the database's file name contains it: "dev" leads to
        // pos_user_dev.db, the name appPath() expects.
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
    }
    // The worker is stopped while the variable still points to the test's folder. An empty saved
    // value is treated as not having been set.
    ~CartWorkerSession() {
        worker.stop();
        if (savedDataHome_.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome_);
        }
    }
    template <class M>
    void tell(M message) {
        auto answer = await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        // A failed assertion leaves this helper but not its caller, so the constructor would carry
        // on to the next message.
        ASSERT_TRUE(answer.isRight()) << M::kName << ": " << answer.left().message;
    }
    data_module::CartLocalRepository repository() {
        return data_module::CartLocalRepository([this] {
            // The pointer does not own the worker, which is a member of the session, hence the
            // deleter that does nothing. Repositories, and managers built on them, must not
            // outlive the session; tests declare the session first for that reason.
            return std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {});
        });
    }
    static std::filesystem::path appPath() {
        return zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    }

    CartCountingWorker worker;

private:
    QByteArray savedDataHome_;
};

// Writes stored carts of the given ids straight through the worker.
void cartStore(CartWorkerSession& session, const std::vector<int64_t>& ids) {
    // Goes around the manager, which learns of these rows when it restores. Each cart gets one
    // line carrying the cart's own id, so "Goods 2" identifies cart 2.
    auto repository = session.repository();
    for (const auto id : ids) {
        CartAggregate cart(id);
        cart.items.push_back(cartLine(id));
        auto written = await(repository.upsertCart(cart, kCartStoreId, kCartUserId));
        ASSERT_TRUE(written.isRight() && written.right());
    }
}

// Keeps the order of the container, so a comparison checks sequence as well as content.
template <class Carts>
std::vector<int64_t> cartIds(const Carts& carts) {
    std::vector<int64_t> ids;
    for (const auto& cart : carts) ids.push_back(cart.id);
    return ids;
}

// The folder belongs to the fixture and so outlives the sessions a test opens in it. That lets one
// test write with a process and read back with a new session.
class CartDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::unique_ptr<CartDataManager> manager(CartWorkerSession& session,
                                             std::chrono::milliseconds interval = 0ms) {
        // The clock starts at 9 o'clock in these managers. Tests that use the default interval of
        // 0 call writeChangedCarts() themselves, which keeps the moment of a write in their hands.
        return std::make_unique<CartDataManager>(kCartStoreId, kCartUserId, cartTime(9), session.repository(),
                                                 interval);
    }
    QTemporaryDir dir;
};

// ---- restore, ids, suspended carts ----

TEST_F(CartDataManagerTest, RestoreReplacesTheFirstCartWithTheStoredCartsByIdAllSuspended) {
    CartWorkerSession session(dir.path());
    // Stored out of order on purpose: the restored list must come back as 2, 5, 9.
    cartStore(session, {5, 2, 9});
    auto carts = manager(session);
    ASSERT_EQ(cartIds(carts->carts()), std::vector<int64_t>{1});
    std::vector<int64_t> heard;
    carts->addListener([&heard](int64_t id) { heard.push_back(id); });

    carts->restoreCarts();
    await(carts->whenRestored());

    EXPECT_EQ(cartIds(carts->carts()), (std::vector<int64_t>{2, 5, 9}));
    for (const auto& cart : carts->carts()) EXPECT_TRUE(cart.isSuspended) << cart.id;
    EXPECT_EQ(carts->currentCartId(), 2);
    EXPECT_EQ(carts->currentCart().id, 2);
    // One notification for the whole restore, naming the cart that became current, not one per
    // cart.
    EXPECT_EQ(heard, std::vector<int64_t>{2});
    ASSERT_EQ(carts->currentCart().items.size(), 1u);
    EXPECT_EQ(carts->currentCart().items.front().name, "Goods 2");
    // The highest id held is 9, so the next is 10, although three carts are held.
    EXPECT_EQ(carts->nextCartId(), 10);
}

// The replacement happens only if something was stored; otherwise the manager would be left
// without a cart to work on.
TEST_F(CartDataManagerTest, RestoreWithNoStoredCartsKeepsTheFirstCartCurrentAndNotSuspended) {
    CartWorkerSession session(dir.path());
    auto carts = manager(session);
    carts->restoreCarts();
    await(carts->whenRestored());
    ASSERT_EQ(cartIds(carts->carts()), std::vector<int64_t>{1});
    EXPECT_EQ(carts->currentCartId(), 1);
    EXPECT_FALSE(carts->currentCart().isSuspended);
    EXPECT_TRUE(carts->suspendedCarts().empty());
}

TEST_F(CartDataManagerTest, OverlappingRestoresAreAllAwaitedThroughTheLatest) {
    CartWorkerSession session(dir.path());
    cartStore(session, {4});
    auto carts = manager(session);
    await(carts->whenRestored());  // none running: already complete
    // Noted so that the end of the test can show that the original empty cart is gone.
    const auto firstUuid = carts->currentCart().uuid;
    carts->restoreCarts();
    // Started while the first restore is still under way. The list goes from {1} to {4} and then
    // to a second copy of {4}, so a duplicate would be left if either run skipped its removal
    // step.
    carts->restoreCarts();
    await(carts->whenRestored());
    // both ran to the end: each appended the stored cart and dropped the first of the list
    ASSERT_EQ(cartIds(carts->carts()), std::vector<int64_t>{4});
    EXPECT_NE(carts->currentCart().uuid, firstUuid);
    EXPECT_TRUE(carts->currentCart().isSuspended);
    await(carts->whenRestored());

    // the restored carts are as stored: the background write has nothing to send
    const int answered = session.worker.answered;
    await(carts->writeChangedCarts());
    EXPECT_EQ(session.worker.answered, answered);
}

TEST_F(CartDataManagerTest, NextCartIdFollowsTheCartsHeld) {
    CartWorkerSession session(dir.path(), false);
    auto carts = manager(session);
    struct Case {
        std::vector<int64_t> ids;
        int64_t expected;
    };
    // {9, 3} tells the highest id from the last one: the answer is 10, not 4. An empty list starts
    // again at 1.
    const std::vector<Case> cases = {{{2, 5, 9}, 10}, {{7}, 8}, {{}, 1}, {{9, 3}, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids));
        carts->carts().clear();
        for (const auto id : c.ids) carts->carts().emplace_back(id);
        EXPECT_EQ(carts->nextCartId(), c.expected);
    }
}

TEST_F(CartDataManagerTest, SuspendedCartsLatestChangeFirstWithoutTheOpenCart) {
    CartWorkerSession session(dir.path(), false);
    auto carts = manager(session);
    auto& open = carts->currentCart();
    // The latest hour of all: were the open cart wrongly included, it would come first in the
    // result.
    open.dateTime = cartTime(23);
    // Hours 10, 14 and 12 for carts 2, 3 and 4 give the order 3, 4, 2. Creating a cart also makes
    // it current, so cart 4 is current at the end and still listed: the suspended flag decides,
    // not which cart is current.
    for (const auto& [id, hour] : std::vector<std::pair<int64_t, int>>{{2, 10}, {3, 14}, {4, 12}}) {
        auto& cart = carts->createCart();
        ASSERT_EQ(cart.id, id);
        cart.isSuspended = true;
        cart.dateTime = cartTime(hour);
    }
    EXPECT_EQ(cartIds(carts->suspendedCarts()), (std::vector<int64_t>{3, 4, 2}));
    EXPECT_EQ(carts->carts().size(), 4u);  // a copy: the manager's list keeps its order
    EXPECT_EQ(cartIds(carts->carts()), (std::vector<int64_t>{1, 2, 3, 4}));
}

TEST_F(CartDataManagerTest, ANewCartTakesTheTimeOfTheLatestServerTimeEvent) {
    CartWorkerSession session(dir.path(), false);
    auto carts = manager(session);
    EXPECT_EQ(carts->currentCart().time, cartTime(9));
    auto& chosen = carts->createCart();
    // The second argument marks the time as chosen by the cashier, which is what exempts this cart
    // from the server's clock below.
    chosen.setTime(cartTime(7), true);
    const int64_t chosenId = chosen.id;
    core_module::EventHub::fire(GetServerTimeEvent{cartTime(15)});
    // The event may be delivered later than fire() returns, so the test runs the event loop until
    // the manager has taken the new time.
    ASSERT_TRUE(cartSpinUntil([&] { return carts->baseTime() == cartTime(15); }, 2s));
    // the carts made before the server's clock was heard follow it; a time the cashier chose stays
    for (const auto& cart : carts->carts())
        EXPECT_EQ(cart.time, cart.id == chosenId ? cartTime(7) : cartTime(15)) << cart.id;
    const auto& cart = carts->createCart();
    EXPECT_EQ(cart.time, cartTime(15));
    EXPECT_EQ(carts->currentCartId(), cart.id);
}

// ---- listeners ----

TEST_F(CartDataManagerTest, ListenersChangingTheListDuringANotificationAreSafe) {
    CartWorkerSession session(dir.path(), false);
    auto carts = manager(session);
    std::vector<std::string> calls;
    // Declared before the first listener because that one captures it by reference. Its value is
    // filled in below, before any notification runs.
    CartDataManager::ListenerId second = 0;
    CartDataManager::ListenerId first = carts->addListener([&](int64_t id) {
        calls.push_back("first " + std::to_string(id));
        carts->removeListener(first);
        carts->removeListener(second);
        carts->addListener([&](int64_t late) { calls.push_back("late " + std::to_string(late)); });
    });
    second = carts->addListener([&](int64_t id) { calls.push_back("second " + std::to_string(id)); });

    // No cart has the id 7, yet the listeners are told. The second is still called although the
    // first has just removed it, and the late one waits for the next round, so a notification
    // keeps to the listeners it began with.
    carts->selectCart(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second 7"}));
    calls.clear();
    carts->selectCart(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"late 8"}));
}

// ---- persist ----

TEST_F(CartDataManagerTest, PersistUpsertsCartsWithGoodsAndDeletesEmptyOnesWithTheManagersIds) {
    CartWorkerSession session(dir.path());
    auto carts = manager(session);
    auto& withGoods = carts->currentCart();
    withGoods.items.push_back(cartLine(1));
    const auto goodsUuid = withGoods.uuid;
    auto& empty = carts->createCart();
    const auto emptyUuid = empty.uuid;
    // a row the empty cart left behind at an earlier write
    {
        // A copy shares the cart's uuid, so writing it with a line creates a row under the uuid of
        // the cart that is empty in the manager.
        CartAggregate before = empty;
        before.items.push_back(cartLine(2));
        auto repository = session.repository();
        ASSERT_TRUE(await(repository.upsertCart(before, kCartStoreId, kCartUserId)).isRight());
    }
    // Taken after the preparing write, which must not be counted.
    const int answeredBefore = session.worker.answered;

    const auto failure = await(carts->persistCarts());
    ASSERT_FALSE(failure) << failure->message;
    // Two replies: one for the upsert of the cart with goods and one for the deletion of the empty
    // cart's row.
    EXPECT_EQ(session.worker.answered - answeredBefore, 2);
    EXPECT_EQ(cartSqlite(CartWorkerSession::appPath(), "SELECT uuid, user_id, store_id FROM cart;"),
              goodsUuid + "|88|311\n");
    const auto meta = nlohmann::json::parse(
        cartSqlite(CartWorkerSession::appPath(), "SELECT meta FROM cart WHERE uuid = '" + goodsUuid + "';"));
    EXPECT_EQ(meta["items"][0]["name"], "Goods 1");
}

// The store database refusing the cached prices at sign-out or exit loses no cart: the carts are
// written and the prices' failure is answered.
TEST_F(CartDataManagerTest, TheReleaseWritesTheCartsWhenThePriceCacheIsRefused) {
    CartWorkerSession session(dir.path());
    std::shared_ptr<CartDataManager> carts = manager(session);
    carts->currentCart().items.push_back(cartLine(1));
    const auto uuid = carts->currentCart().uuid;
    int refused = 0;
    // The cache gets a writer that refuses everything and counts how often it was asked.
    auto prices = std::make_shared<GoodsRetailPriceMemoryCache>(
        kCartStoreId, [&](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
            ++refused;
            co_return false;
        });
    data_module::GoodsPosPullSpuItem price;
    price.goodsId = 501;
    // One price has to be in the cache for the release to have something to offer the writer.
    prices->putAll({price}, false);
    core_module::DI::registerSingleton<CartDataManager>(carts);
    core_module::DI::registerSingleton<GoodsRetailPriceMemoryCache>(prices);

    const auto failure = await(releasePosCaches());
    // Unregistered before the first assertion, so a failing check cannot leave these objects in
    // the container for later tests.
    core_module::DI::unregister<GoodsRetailPriceMemoryCache>();
    core_module::DI::unregister<CartDataManager>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->type, QStringLiteral("RetailPriceCacheNotWritten"));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(cartSqlite(CartWorkerSession::appPath(), "SELECT uuid FROM cart;"), uuid + "\n");
}

TEST_F(CartDataManagerTest, PersistWithoutAWorkerWritesNothingAndDoesNotFail) {
    // The provider returns a null worker. Both ways of writing must then finish without a failure,
    // and the carts simply stay in memory.
    auto carts = std::make_unique<CartDataManager>(
        kCartStoreId, kCartUserId, cartTime(9),
        data_module::CartLocalRepository([] { return std::shared_ptr<data_module::AbsSyncWorker>(); }), 0ms);
    carts->currentCart().items.push_back(cartLine(1));
    carts->createCart();
    EXPECT_FALSE(await(carts->persistCarts()));
    await(carts->writeChangedCarts());
}

TEST_F(CartDataManagerTest, AnErrorReplyComesOutAfterEveryWriteAnswered) {
    CartWorkerSession session(dir.path(), false);  // no app database: every write fails in the worker
    auto carts = manager(session);
    carts->currentCart().items.push_back(cartLine(1));
    carts->createCart().items.push_back(cartLine(2));
    carts->createCart();
    const int answeredBefore = session.worker.answered;
    const auto failure = await(carts->persistCarts());
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->message.empty());
    // Three carts mean three replies, two for upserts and one for a deletion. A persist that
    // stopped at the first error would give fewer.
    EXPECT_EQ(session.worker.answered - answeredBefore, 3);
}

// ---- background write ----

TEST_F(CartDataManagerTest, BackgroundWriteUpsertsChangedCartsAndDeletesEmptiedOnes) {
    CartWorkerSession session(dir.path());
    auto carts = manager(session);
    const auto rows = [] {
        return cartSqlite(CartWorkerSession::appPath(), "SELECT uuid FROM cart ORDER BY uuid;");
    };
    auto& first = carts->currentCart();
    const auto firstUuid = first.uuid;
    await(carts->writeChangedCarts());
    EXPECT_EQ(rows(), "");  // an empty cart is never written

    first.items.push_back(cartLine(1));
    auto& second = carts->createCart();
    second.items.push_back(cartLine(2));
    const auto secondUuid = second.uuid;
    await(carts->writeChangedCarts());
    // The query sorts by uuid, which has nothing to do with the order of creation, so the expected
    // text is sorted the same way.
    EXPECT_EQ(rows(), std::min(firstUuid, secondUuid) + "\n" + std::max(firstUuid, secondUuid) + "\n");

    const int answered = session.worker.answered;
    await(carts->writeChangedCarts());
    EXPECT_EQ(session.worker.answered, answered);  // nothing changed, nothing sent

    // One cart loses its goods and the other gains a line before the same pass, so a deletion and
    // an update are checked together.
    std::next(carts->carts().begin())->items.clear();
    carts->carts().front().items.push_back(cartLine(3));
    await(carts->writeChangedCarts());
    EXPECT_EQ(rows(), firstUuid + "\n");
    const auto meta = nlohmann::json::parse(
        cartSqlite(CartWorkerSession::appPath(), "SELECT meta FROM cart WHERE uuid = '" + firstUuid + "';"));
    EXPECT_EQ(meta["items"].size(), 2u);

    carts->carts().erase(carts->carts().begin());
    await(carts->writeChangedCarts());
    EXPECT_EQ(rows(), "");  // a written cart that left the manager leaves the table
}

TEST_F(CartDataManagerTest, APersistDuringABackgroundWriteLeavesTheLatestRows) {
    CartWorkerSession session(dir.path());
    auto carts = manager(session);
    carts->currentCart().items.push_back(cartLine(1));
    carts->createCart().items.push_back(cartLine(2));
    // Not awaited yet, so this write carries the carts as they are now, with one line each.
    auto background = carts->writeChangedCarts();  // its messages are out, its answers not yet in
    // Changes the carts after the background messages went out, which makes those messages
    // outdated.
    for (auto& cart : carts->carts()) cart.items.push_back(cartLine(cart.id + 10));
    const auto failure = await(carts->persistCarts());
    ASSERT_FALSE(failure);
    await(std::move(background));
    for (const auto& cart : carts->carts()) {
        SCOPED_TRACE(cart.id);
        const auto meta = nlohmann::json::parse(cartSqlite(
            CartWorkerSession::appPath(), "SELECT meta FROM cart WHERE uuid = '" + cart.uuid + "';"));
        // Two lines means the persisted form won; one line would mean the older background write
        // had landed last.
        EXPECT_EQ(meta["items"].size(), 2u);
    }
    // If the late background answers had been noted as the last written state, the next pass would
    // see a difference and send the carts again.
    const int answered = session.worker.answered;
    await(carts->writeChangedCarts());
    EXPECT_EQ(session.worker.answered, answered);  // the persisted forms count as written
}

// The child process: goods in two carts, one suspended, written only by the background timer;
// prints "CARTS READY", then "CARTS WRITTEN" once its store holds all three lines, and works on
// until it is killed.
TEST(CartKillHarness, Run) {
    const auto childDir = qEnvironmentVariable(kCartChildDirVariable);
    // In a normal run of the test program the variable is absent and this test steps aside;
    // without that it would never end.
    if (childDir.isEmpty()) GTEST_SKIP() << "runs only as the child of CartsSurviveAProcessEndedWithSigkill";
    CartWorkerSession session(childDir);
    // Here the timer does the writing, every 200 ms, as no code in this process asks for a write.
    auto carts = std::make_unique<CartDataManager>(kCartStoreId, kCartUserId, cartTime(9),
                                                   session.repository(), std::chrono::milliseconds(200));
    carts->currentCart().items.push_back(cartLine(1));
    carts->currentCart().isSuspended = true;
    auto& open = carts->createCart();
    open.items.push_back(cartLine(2));
    open.items.push_back(cartLine(3, {"SN-3"}));
    std::printf("CARTS READY\n");
    // Output into a pipe is buffered in blocks, so without the flush the parent might never see
    // the marker.
    std::fflush(stdout);
    auto stored = session.repository();
    const bool written = cartSpinUntil(
        [&] {
            // One line in the first cart and two in the second: a total of 3 means both carts have
            // reached the store.
            size_t lines = 0;
            for (const auto& cart : await(stored.queryAll(kCartStoreId, kCartUserId)))
                lines += cart.items.size();
            return lines == 3;
        },
        60s);
    // If the limit passes, the marker is left out and the parent's own wait fails.
    if (written) std::printf("CARTS WRITTEN\n");
    std::fflush(stdout);
    // Never returns, so no destructor or exit step runs here that could write the carts on the way
    // out.
    for (;;) pavu_test::awaitEvents(50);
}

TEST_F(CartDataManagerTest, CartsSurviveAProcessEndedWithSigkill) {
    QProcess child;
    auto environment = pavu_test::childTestEnvironment();
    environment.insert(QString::fromLatin1(kCartChildDirVariable), dir.path());
    child.setProcessEnvironment(environment);
    // Starts this same test program again, limited by the filter to the harness.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CartKillHarness.Run")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    // Output is collected over several reads because a marker can arrive in pieces. The wait also
    // ends when the child stops, so an early crash is reported at once with its output instead of
    // after 60 seconds.
    ASSERT_TRUE(cartSpinUntil(
        [&] {
            child.waitForReadyRead(5);
            output += child.readAllStandardOutput();
            return output.contains("CARTS READY") || child.state() != QProcess::Running;
        },
        60s));
    ASSERT_EQ(child.state(), QProcess::Running) << output.toStdString();
    // the cashier at work until the background timer has written the carts, then the power goes:
    // no logout, no exit sequence
    ASSERT_TRUE(cartSpinUntil(
        [&] {
            child.waitForReadyRead(5);
            output += child.readAllStandardOutput();
            return output.contains("CARTS WRITTEN") || child.state() != QProcess::Running;
        },
        60s));
    ASSERT_EQ(child.state(), QProcess::Running) << output.toStdString();
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(10000));
    // Confirms that the child was ended by the signal and did not leave through a regular exit.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // Opened once the child is gone, on the same folder, as a restarted program would do.
    CartWorkerSession session(dir.path());
    auto carts = manager(session);
    carts->restoreCarts();
    await(carts->whenRestored());
    ASSERT_EQ(cartIds(carts->carts()), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(carts->carts().front().items.size(), 1u);
    ASSERT_EQ(std::next(carts->carts().begin())->items.size(), 2u);
    // The serial numbers come back too, so the stored form keeps the details of a line and not
    // just the line count.
    EXPECT_EQ(std::next(carts->carts().begin())->items[1].serials, std::vector<std::string>{"SN-3"});
}

// ---- put aside, switch, release ----

TEST_F(CartDataManagerTest, ANewManagerHoldsOneEmptyCurrentCartWithIdOne) {
    CartWorkerSession session(dir.path(), false);
    auto carts = manager(session);
    ASSERT_EQ(cartIds(carts->carts()), (std::vector<int64_t>{1}));
    EXPECT_EQ(carts->currentCartId(), 1);
    EXPECT_TRUE(carts->currentCart().items.empty());
    EXPECT_FALSE(carts->currentCart().isSuspended);
}

TEST_F(CartDataManagerTest, SuspendAndCreatePutsTheCurrentCartAsideAndSwitchTellsTheListeners) {
    CartWorkerSession session(dir.path(), false);
    auto carts = manager(session);
    std::vector<int64_t> heard;
    carts->addListener([&](int64_t id) { heard.push_back(id); });
    carts->currentCart().items.push_back(cartLine(1));
    // The first cart is put aside and cart 2 becomes current in a single step, which the listeners
    // hear as 2.
    auto& second = carts->suspendAndCreateCart();
    EXPECT_EQ(second.id, 2);
    EXPECT_FALSE(second.isSuspended);
    EXPECT_EQ(carts->currentCartId(), 2);
    EXPECT_EQ(cartIds(carts->suspendedCarts()), (std::vector<int64_t>{1}));

    carts->switchCart(1);
    EXPECT_EQ(carts->currentCartId(), 1);
    EXPECT_EQ(heard, (std::vector<int64_t>{2, 1}));
    // Cart 2 is put aside although it has no goods: switching does not look at the contents of the
    // cart it leaves.
    EXPECT_TRUE(std::next(carts->carts().begin())->isSuspended);  // cart 2 was put aside
}

TEST_F(CartDataManagerTest, ReleaseDropsTheSuspendedCartsAndDeletesTheirRowsOnlyWhenAsked) {
    struct Case {
        bool deleteLocalData;
        std::string rowsLeft;
    };
    for (const auto& c : {Case{false, "2\n3\n"}, Case{true, ""}}) {
        SCOPED_TRACE(c.deleteLocalData);
        // A folder per case, so the rows kept by the first case cannot appear in the second. It is
        // declared before the session and therefore removed after the worker has stopped.
        QTemporaryDir caseDir;
        CartWorkerSession session(caseDir.path());
        cartStore(session, {2, 3});
        auto carts = manager(session);
        carts->restoreCarts();
        await(carts->whenRestored());
        ASSERT_EQ(cartIds(carts->carts()), (std::vector<int64_t>{2, 3}));

        await(carts->clearSuspendedCarts(c.deleteLocalData));
        // every cart was put aside: a fresh one takes their place
        ASSERT_EQ(carts->carts().size(), 1u);
        EXPECT_FALSE(carts->currentCart().isSuspended);
        // With the list emptied, numbering starts over, so the fresh cart gets id 1 even though
        // rows 2 and 3 may still be stored.
        EXPECT_EQ(carts->currentCart().id, 1);
        // Normally this pass deletes the row of a written cart that has left the manager. Carts
        // released with deleteLocalData false must be exempt from that, or their rows would vanish
        // here.
        await(carts->writeChangedCarts());  // the background pass leaves the kept rows alone
        EXPECT_EQ(cartSqlite(CartWorkerSession::appPath(),
                             "SELECT json_extract(meta, '$.id') FROM cart ORDER BY 1;"),
                  c.rowsLeft);
    }
}

TEST_F(CartDataManagerTest, ReleaseKeepsTheOpenCart) {
    CartWorkerSession session(dir.path(), false);
    auto carts = manager(session);
    carts->currentCart().items.push_back(cartLine(1));
    // Cart 1 is suspended by this call and cart 2 is open with goods, so the release has one cart
    // to drop and one to keep.
    carts->suspendAndCreateCart().items.push_back(cartLine(2));
    await(carts->clearSuspendedCarts());
    // No fresh cart is added this time, since an open one remains and stays current.
    ASSERT_EQ(cartIds(carts->carts()), (std::vector<int64_t>{2}));
    EXPECT_EQ(carts->currentCartId(), 2);
}

}  // namespace
}  // namespace pos_module
