// The shell's bridge over the real sync worker: start-up messages, the exit's closes and the end of
// the worker's thread, on real SQLite files.
#include "tallo_win/src/sync_worker_bridge.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <mutex>

using core_module::DI;
using namespace tallo_win;

namespace {

// What the member change carried, kept by the sync thread's handler.
struct MemberChange {
    std::mutex mutex;
    std::string values;
    int64_t id = 0;
};
MemberChange gMemberChange;

class RecordingMemberModifyHandler
    : public data_module::AbsMessageHandler<data_module::MemberModifyMessage, int64_t> {
public:
    QCoro::Task<int64_t> handle(data_module::MemberModifyMessage message) override {
        std::lock_guard lock(gMemberChange.mutex);
        gMemberChange.values = message.values.json().dump();
        gMemberChange.id = message.id;
        co_return 1;
    }
};

data_module::MessageHandlerMap bridgeTestHandlers() {
    auto map = data_module::syncMessageHandlers();
    map.add<RecordingMemberModifyHandler>();
    return map;
}

class SyncWorkerBridgeTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        data_module::initDataJsonConvert();
    }
    void TearDown() override {
        DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
        if (saved.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", saved);
    }

    static bool ok(const SyncBridge::Result& result) {
        EXPECT_FALSE(result.has_value()) << result.value_or(QString()).toStdString();
        return !result.has_value();
    }

    QTemporaryDir home;
    QByteArray saved;
    data_module::SyncWorker worker{data_module::SyncWorkerOptions{.syncHandlers = &bridgeTestHandlers}};
    SyncWorkerBridge bridge{worker};
};

TEST_F(SyncWorkerBridgeTest, StartUpMessagesReachTheWorkerAndTheExitEndsIt) {
    ASSERT_TRUE(ok(pavu_test::await(bridge.start())));
    ASSERT_TRUE(ok(pavu_test::await(bridge.start())));  // the splash's retry finds it running
    ASSERT_TRUE(ok(pavu_test::await(bridge.setFlavor(config_module::Flavor::uat))));
    ASSERT_TRUE(ok(pavu_test::await(bridge.initDb())));
    const auto appDb = zq_database_kit::FxDb::databasesFolder() / "pos_user_uat.db";
    ASSERT_TRUE(std::filesystem::exists(appDb)) << appDb;
    EXPECT_EQ(zq_database_kit::Database::open(appDb)->userVersion(), data_module::AppDatabase::kVersion);

    // without the HTTP client's handler the start-up still goes on
    EXPECT_TRUE(
        ok(pavu_test::await(bridge.initDio({{"Content-Type", "application/json"}, {"udid", "abc"}}))));

    bridge.registerWorker();
    auto registered = DI::get<data_module::AbsSyncWorker>();
    auto connected =
        pavu_test::await(registered->sendMessage<bool>(data_module::CheckStoreDbConnectedMessage{}));
    ASSERT_TRUE(connected.isRight());
    EXPECT_EQ(connected.right(), std::optional<bool>(false));

    EXPECT_TRUE(
        ok(pavu_test::await(bridge.modifyMemberHead(9007199254740993, "https://files.example/h.png"))));
    {
        std::lock_guard lock(gMemberChange.mutex);
        EXPECT_EQ(gMemberChange.values, R"({"head":"https://files.example/h.png","publish_status":0})");
        EXPECT_EQ(gMemberChange.id, 9007199254740993);
    }

    EXPECT_TRUE(ok(pavu_test::await(bridge.closeDb())));
    EXPECT_TRUE(ok(pavu_test::await(bridge.closeStoreDb())));
    EXPECT_TRUE(ok(pavu_test::await(bridge.stop())));
    EXPECT_FALSE(worker.isStarted());
    auto late = pavu_test::await(registered->sendMessage<bool>(data_module::CheckStoreDbConnectedMessage{}));
    ASSERT_TRUE(late.isLeft());
    EXPECT_TRUE(late.left().is(data_module::kSyncWorkerClosedError));
}

TEST_F(SyncWorkerBridgeTest, FailureAnswersBecomeTheErrorTextAndTheExitStillEndsTheWorker) {
    ASSERT_TRUE(ok(pavu_test::await(bridge.start())));
    // no app database yet: the exit's close fails with the worker's own text
    const auto closeDb = pavu_test::await(bridge.closeDb());
    ASSERT_TRUE(closeDb.has_value());
    EXPECT_TRUE(closeDb->endsWith("no AppDatabase is registered")) << closeDb->toStdString();

    ASSERT_TRUE(ok(pavu_test::await(bridge.initDb())));
    // the splash's retry after a later step failed: the open database is kept, not refused
    ASSERT_TRUE(ok(pavu_test::await(bridge.initDb())));
    ASSERT_TRUE(ok(pavu_test::await(bridge.closeDb())));
    const auto again = pavu_test::await(bridge.closeDb());
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->endsWith("no AppDatabase is registered")) << again->toStdString();
    ASSERT_TRUE(ok(pavu_test::await(bridge.initDb())));  // a new open after the close

    // the close did not succeed: stop() closes what is open through shutdown() and ends the thread
    EXPECT_TRUE(ok(pavu_test::await(bridge.stop())));
    EXPECT_FALSE(worker.isStarted());
}

}  // namespace
