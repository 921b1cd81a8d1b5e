// The enterprise database's store configuration and member cursor requests, sent from the UI
// thread to the real sync thread, on real SQLite files.
#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "tools/devserver/dev_server.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace data_module::testing {
namespace {

// Sends requests through a running SyncWorker, so handlers, message passing and database access
// are exercised together.
class EnterpriseTableHandlersTest : public DbTest {
public:
    // The converters are set up before the worker starts, so its thread never runs without them.
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        pavu_test::await(worker.start());
    }
    // The worker stops first, so its thread is no longer using files under root() when the base
    // class tears down.
    void TearDown() override {
        worker.stop();
        DbTest::TearDown();
    }

    // An error answer fails the test with the message's name and then yields nullopt. A null
    // answer yields nullopt too, but without a failure, so tests can expect it.
    template <class T, class M>
    std::optional<T> ok(M message) {
        auto answer = pavu_test::await(worker.sendMessage<T>(std::move(message)));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        return answer.isRight() ? answer.right() : std::nullopt;
    }
    std::optional<bool> burden(int64_t storeId) {
        StoreQueryStoreBurdenMessage message;
        message.storeId = storeId;
        return ok<bool>(std::move(message));
    }
    std::optional<bool> updatePayments(int64_t storeId, List<StorePaymentEntity> payments) {
        StoreUpdatePaymentListMessage message;
        message.storeId = storeId;
        message.payments = std::move(payments);
        return ok<bool>(std::move(message));
    }
    // The company id is fixed, so the sync_time row a test inserts must carry 1870 to be found.
    std::optional<std::string> memberSyncTime() {
        GetMemberSyncTimeMessage message;
        message.companyId = "1870";
        return ok<std::string>(std::move(message));
    }

    std::filesystem::path enterprisePath() const {
        return root() / "database_dev" / "12" / "enterprise_12.db";
    }

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &syncMessageHandlers}};
};

// No init message is sent. Comparing with false demands a real answer, since an empty optional is
// not equal to false.
TEST_F(EnterpriseTableHandlersTest, AnswerTheirFallbackWithoutAnEnterpriseDatabase) {
    EXPECT_EQ(burden(311), false);
    EXPECT_EQ(updatePayments(311, {StorePaymentEntity{}}), false);
    EXPECT_EQ(memberSyncTime(), std::nullopt);
}

TEST_F(EnterpriseTableHandlersTest, StoreConfigurationAndMemberCursorOnTheSyncThread) {
    // The databases are opened by this message, on the worker's side; until then the requests get
    // their fallbacks.
    InitStoreDbMessage init;
    init.enterpriseDbPath = enterprisePath().string();
    init.storeDbPath = (root() / "database_dev" / "12" / "store_311.db").string();
    ok<JsonValue>(std::move(init));

    std::ifstream in(devserver::DevServer::defaultSeedDir() / "store_pay_type.json");
    const auto payments = fromJsonAsT<List<StorePaymentEntity>>(json::Json::parse(in));
    ASSERT_TRUE(payments);
    EXPECT_EQ(burden(311), false);
    EXPECT_EQ(updatePayments(311, *payments), true);
    EXPECT_EQ(burden(311), true);  // the row made by the payment write holds the default
    EXPECT_EQ(memberSyncTime(), std::nullopt);

    {
        // A second connection sees only what the worker has committed. The block ends it before
        // the next request is sent.
        auto other = Database::open(enterprisePath());
        const auto stored = other->rawQuery("SELECT pay_type_list FROM store WHERE id = 311");
        ASSERT_EQ(stored.size(), 1u);
        // Compared as entities, so the exact JSON text does not matter.
        EXPECT_EQ(fromJsonAsT<List<StorePaymentEntity>>(
                      json::Json::parse(*stored[0].value("pay_type_list").toText())),
                  payments);
        other->insert("sync_time", {{"company_id", "1870"}, {"member_time", "2024-03-05 10:20:00"}});
    }
    EXPECT_EQ(memberSyncTime(), "2024-03-05 10:20:00");

    {
        auto other = Database::open(enterprisePath());
        other->execute("DROP TABLE sync_time");
    }
    EXPECT_EQ(memberSyncTime(), std::nullopt);  // the database error answers null
    // Closes the databases while the worker still runs, as the message needs its thread.
    ok<JsonValue>(CloseStoreDbMessage{});
}

}  // namespace
}  // namespace data_module::testing
