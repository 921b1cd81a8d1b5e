/*
 * Drives FileSyncManager over a real dev upload_file database and a loopback HTTP server. The
 * fixture starts the server, builds the API client on its URL, opens the store and registers one
 * worker for type 1000; a test then inserts rows and calls init, which starts the first run by
 * itself. The manager hands pending rows to the worker, and the outcome is read from the
 * runFinished counts, from the rows still lacking done_flag and from the requests the server saw.
 * Delays on the server keep a run open long enough to call the manager in the middle of it.
 */
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/file_sync_worker.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"
#include "data_module/src/db/upload_file_database.h"
#include "data_module/src/db/upload_file_store_db.h"
#include "data_module/test/db_test_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QTimer>
#include <nlohmann/json.hpp>

namespace data_module {
namespace {

using core_module::FileSyncManager;
using core_module::PavuUploadFile;
using pavu_test::await;

// Uploads the row's file to the loopback file service; rows whose ext is in `refuse` fail.
class LoopbackWorker : public core_module::FileSyncWorker {
public:
    LoopbackWorker(zq_http_kit::ApiService* api, int type) : api_(api), type_(type) {}
    int type() const override { return type_; }
    QCoro::Task<bool> upload(PavuUploadFile file) override {
        ++calls;
        // The attempt is counted before this exit, so calls includes refused rows although no
        // request for them ever reaches the server.
        if (refuse.count(file.ext.value_or(""))) co_return false;
        auto builder = api_->post<std::string>("/file/file/uploadRandomName")
                           .converter([](const zq_http_kit::Json& info) {
                               return info.value("filePath", std::string());
                           });
        builder.fileBody(resolveFile(file.path)->string());
        const auto result = co_await builder.execute();
        co_return result.isRight();
    }
    std::set<std::string> refuse;
    int calls = 0;

private:
    // Not owned: the fixture's api must live as long as a run may still call upload.
    zq_http_kit::ApiService* api_;
    int type_;
};

// Gives {succeeded, failed} of the next runFinished. It connects only when called, so a run that
// ended earlier is missed and the await would wait for another one.
QCoro::Task<std::vector<int>> nextRun(FileSyncManager* manager) {
    const auto counts = co_await qCoro(manager, &FileSyncManager::runFinished);
    co_return std::vector<int>{std::get<0>(counts), std::get<1>(counts)};
}

class UploadFileSyncTest : public testing::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_GT(server.start(), 0);
        // The client is built after start(), because the base URL belongs to the running server.
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        store = openUploadFileStore(config_module::Flavor::dev);
        worker = std::make_shared<LoopbackWorker>(api.get(), 1000);
        manager.addWorker(worker);
    }
    void TearDown() override {
        // Disposal is awaited before the base fixture cleans up, so no run is still using the
        // store then. The check skips a manager that is not initialized.
        if (manager.isInitialized()) await(manager.dispose());
        DbTest::TearDown();
    }
    std::string makeFile(const std::string& name) {
        const auto path = (root() / name).string();
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::WriteOnly);
        f.write("photo bytes");
        return path;
    }
    std::vector<int> runOnce() { return await(nextRun(&manager)); }
    // Counts unfinished rows of every type, including those no worker takes.
    int pendingCount() {
        return static_cast<int>(store->database()
                                    ->connection()
                                    ->rawQuery("SELECT id FROM upload_file WHERE done_flag IS NULL")
                                    .size());
    }

    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<UploadFileStoreDb> store;
    std::shared_ptr<LoopbackWorker> worker;
    // Declared last and so destroyed first, while the worker, store, client and server it relies
    // on still exist.
    FileSyncManager manager;
};

TEST_F(UploadFileSyncTest, PendingRowsUploadAndAFailedOneIsRetriedInTheNextRound) {
    store->insertAll({{.path = makeFile("a.jpg"), .type = 1000, .ext = "1"},
                      {.path = makeFile("b.jpg"), .type = 1000, .ext = "2"},
                      {.path = makeFile("c.jpg"), .type = 1000, .ext = "bad"},
                      {.path = makeFile("d.jpg"), .type = 7, .ext = "no worker"}});
    worker->refuse = {"bad"};
    manager.init(store);
    // Round one uploads a and b and fails c; round two fails c again, which gives 2 successes and
    // 2 failures. The worker is called for a, b, c and c, so 4 times, and never for the type 7
    // row.
    EXPECT_EQ(runOnce(), (std::vector<int>{2, 2}));  // the refused row counted in both rounds
    EXPECT_EQ(worker->calls, 4);
    EXPECT_EQ(pendingCount(), 2);
    int uploads = 0;
    for (const auto& r : server.requests()) uploads += r.path == "/api/file/file/uploadRandomName";
    EXPECT_EQ(uploads, 2);

    worker->refuse.clear();
    manager.syncNow();
    EXPECT_EQ(runOnce(), (std::vector<int>{1, 0}));
    EXPECT_EQ(pendingCount(), 1);  // the row without a worker stays
}

TEST_F(UploadFileSyncTest, VanishedFileIsAFailureAndRequestsDuringARunCauseOneMoreRun) {
    store->insertAll({{.path = (root() / "gone.jpg").string(), .type = 1000, .ext = "1"},
                      {.path = makeFile("slow.jpg"), .type = 1000, .ext = "2"}});
    // The 200 ms delay holds the first run open, so the two syncNow calls below land inside it.
    server.addFault({.path = "/api/file/file/uploadRandomName", .delayMs = 200});
    int runs = 0;
    std::vector<int> first;
    // Connected before init, so the first run's counts cannot slip by.
    QObject::connect(&manager, &FileSyncManager::runFinished, [&](int s, int f) {
        if (++runs == 1) first = {s, f};
    });
    manager.init(store);
    ASSERT_TRUE(manager.isRunning());
    manager.syncNow();
    manager.syncNow();
    EXPECT_TRUE(manager.hasPending());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return runs >= 2; }));
    // Lets queued events run; a wrongly scheduled third run would start here and show in the
    // checks below.
    pavu_test::drainPostedEvents();
    EXPECT_FALSE(manager.isRunning());           // no third run started behind the second
    EXPECT_EQ(runs, 2);                          // two requests during the run: one more run
    EXPECT_EQ(first, (std::vector<int>{1, 1}));  // the vanished file is no success
    // The vanished file's row is no longer pending either, unlike a row the worker refused.
    EXPECT_EQ(pendingCount(), 0);
}

TEST_F(UploadFileSyncTest, DisposeWaitsForTheRunningSyncAndInsertAllIsAllOrNothing) {
    store->insertAll({{.path = makeFile("a.jpg"), .type = 1000, .ext = "1"}});
    server.addFault({.path = "/api/file/file/uploadRandomName", .delayMs = 200});
    manager.init(store);
    ASSERT_TRUE(manager.isRunning());
    // The upload is still inside its delay here, so dispose has to outlast it.
    await(manager.dispose());
    EXPECT_FALSE(manager.isRunning());
    EXPECT_EQ(core_module::DI::tryGet<core_module::UploadFileStore>(), nullptr);

    auto again = openUploadFileStore(config_module::Flavor::dev);
    EXPECT_TRUE(again->queryPending().empty());  // the run finished and marked its row before the close
    // The trigger rejects the second row of the batch. If insertAll were not one transaction,
    // x.jpg would stay behind as a pending row.
    again->database()->connection()->execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON upload_file WHEN NEW.ext = 'boom' BEGIN SELECT RAISE(ABORT, "
        "'boom'); END");
    EXPECT_ANY_THROW(again->insertAll(
        {{.path = "x.jpg", .type = 1000, .ext = "1"}, {.path = "y.jpg", .type = 1000, .ext = "boom"}}));
    EXPECT_TRUE(again->database()
                    ->connection()
                    ->rawQuery("SELECT id FROM upload_file WHERE done_flag IS NULL")
                    .empty());
}

}  // namespace
}  // namespace data_module
