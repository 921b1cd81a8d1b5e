#pragma once

// A real sync thread with the application's handlers, over user and enterprise database files in the
// test's folder; requests are sent from the UI thread.
#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "zq_database_kit/src/database/fx_db.h"

namespace data_module::testing {

class SyncHandlersTest : public DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        pavu_test::await(worker.start());
    }
    void TearDown() override {
        worker.stop();
        DbTest::TearDown();
    }

    template <class T, class M>
    core_module::Either<SyncError, std::optional<T>> send(M message) {
        return pavu_test::await(worker.sendMessage<T>(std::move(message)));
    }
    template <class T, class M>
    std::optional<T> ok(M message) {
        auto answer = send<T>(std::move(message));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        return answer.isRight() ? answer.right() : std::nullopt;
    }
    void openAppDatabase() {
        SetFlavorMessage flavor;
        flavor.flavor = "dev";
        ok<JsonValue>(std::move(flavor));
        ok<JsonValue>(InitDbMessage{});
    }
    // A second connection to the sync context's user database, from the test thread.
    std::shared_ptr<Database> appFile() {
        return Database::open(zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db");
    }
    std::filesystem::path enterprisePath() const {
        return root() / "database_dev" / "12" / "enterprise_12.db";
    }
    void openEnterprise() {
        InitStoreDbMessage init;
        init.enterpriseDbPath = enterprisePath().string();
        init.storeDbPath = (root() / "database_dev" / "12" / "store_311.db").string();
        ok<JsonValue>(std::move(init));
    }

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &syncMessageHandlers}};
};

}  // namespace data_module::testing
