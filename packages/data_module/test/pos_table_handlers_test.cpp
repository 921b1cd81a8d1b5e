// The counter's table requests and the cart restore, sent from the UI thread to the real sync
// thread, on a real user database file.
#include "sync_handlers_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/backup_logger_entity.h"
#include "data_module/src/db/table/local_save_failure.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <nlohmann/json.hpp>

namespace data_module::testing {
namespace {

using json::Json;

// Gathers the text of each LoggerMessage from construction to destruction. The listener captures
// this, so the object must stay where it was built: a copy or move would leave the listener
// writing to the old one.
struct CollectedLines {
    std::vector<std::string> lines;
    core_module::StreamSubscription subscription;
    CollectedLines() {
        subscription = core_module::EventHub::on<LoggerMessage>().listen(
            [this](const LoggerMessage& e) { lines.push_back(e.message); });
    }
    // a line logged by a later test must not reach a destroyed collector
    ~CollectedLines() { subscription.cancel(); }
};

// Stored carts answered as none: the reply of a sync context that has nothing to say.
QCoro::Task<std::optional<std::vector<JsonMap>>> answerNoCarts(CartQueryAllMessage) {
    // An empty optional is still a successful reply, which makes it a different case from a
    // request that fails.
    co_return std::nullopt;
}
// This is a function because the worker options take its address and not a finished map.
MessageHandlerMap noCartHandlers() {
    MessageHandlerMap map;
    // The handler's result type repeats the whole optional that answerNoCarts returns, so the
    // empty reply survives as a value.
    map.add(std::make_shared<FunctionHandler<CartQueryAllMessage, std::optional<std::vector<JsonMap>>>>(
        &answerNoCarts));
    return map;
}

class PosTableHandlersTest : public SyncHandlersTest {
public:
    // The worker belongs to the fixture, so the deleter does nothing. The handle does not keep the
    // worker alive and must not be used after the fixture is gone.
    std::shared_ptr<AbsSyncWorker> workerHandle() {
        return std::shared_ptr<AbsSyncWorker>(&worker, [](AbsSyncWorker*) {});
    }

    // Both other identifiers follow the number: "SO1" gives the receipt number "R-SO1" and the
    // request id "12-SO1". Saving the same body again therefore presents the same sale.
    static Json orderBody(const std::string& number, const std::string& note) {
        OrdersVo vo;
        vo.form = OrdersFormVo{};
        vo.form->number = number;
        vo.form->subNumber = "R-" + number;
        vo.form->paymentRequestId = "12-" + number;
        vo.form->data = note;
        vo.posInfoList = std::vector<PosInfoVo>{PosInfoVo{}};
        return vo.toJson();
    }
    // The store is fixed at 311, the one the tests save their orders under. A false reply means
    // that no such order was found there.
    std::optional<bool> modifyNote(const std::string& number, const std::string& note) {
        OrderModifyNoteMessage message;
        message.storeId = 311;
        message.orderNo = number;
        message.note = note;
        return ok<bool>(std::move(message));
    }

    // Builds the body with the cart's own toMeta, so the restore reads what the application would
    // store. Cart 1 named "older" gets one line "older-line" with id 10 and quantity 2.
    static Json storedCart(int64_t id, const std::string& uuid) {
        CartAggregate cart(id, uuid);
        SkuItem line;
        line.uuid = uuid + "-line";
        line.id = id * 10;
        line.quantity = core_module::QuantityElement::from(2);
        cart.items = {line};
        return cart.toMeta();
    }
};

TEST_F(PosTableHandlersTest, WithoutAUserDatabase) {
    CollectedLines lines;
    // Here a missing database is not a failure: the reply is a Right that holds nothing, and only
    // the logged line tells the reason.
    auto unUploaded = send<BackupLoggerEntity>(QueryUnUploadLoggerMessage{});
    ASSERT_TRUE(unUploaded.isRight());
    EXPECT_FALSE(unUploaded.right());
    // The line comes through the event hub, apart from the reply, so the test waits for it before
    // comparing.
    EXPECT_TRUE(waitUntil([&] { return !lines.lines.empty(); }));
    EXPECT_EQ(lines.lines, std::vector<std::string>{"AppDatabase 未初始化，无法查询备份任务是否存在"});

    // the table requests fail: the database is not registered
    EXPECT_TRUE((send<std::vector<JsonMap>>(CartQueryAllMessage{})).isLeft());
    EXPECT_TRUE((send<bool>(OrderModifyNoteMessage{})).isLeft());
    EXPECT_TRUE((send<bool>(CashierShiftCloseMessage{})).isLeft());
    // The same query that gave a Left above ends as an empty list here, because the repository
    // turns the failed request into no carts.
    EXPECT_TRUE(
        pavu_test::await(CartLocalRepository([&] { return workerHandle(); }).queryAll(311, 7)).empty());
}

TEST_F(PosTableHandlersTest, OrdersShiftsAndBackupsOnTheSyncThread) {
    openAppDatabase();

    OrderInsertOrderMessage insert;
    insert.storeId = 311;
    insert.order = JsonMap(orderBody("SO1", "old"));
    EXPECT_EQ(ok<bool>(insert), true);
    EXPECT_EQ(ok<bool>(insert), true);  // saved again: still one row
    EXPECT_EQ(appFile()->rawQuery("SELECT id FROM `order`").size(), 1u);
    OrderInsertOrderMessage noReceipt;
    noReceipt.storeId = 311;
    Json body = orderBody("SO2", "");
    // The null is set in the finished JSON, so the order arrives with a number and a request id
    // but no receipt number.
    body["form"]["subNumber"] = nullptr;
    noReceipt.order = JsonMap(body);
    const auto refused = send<bool>(std::move(noReceipt));
    ASSERT_TRUE(refused.isLeft());
    // The reason for a refused save travels inside the Left and is read back from it on the
    // calling side.
    EXPECT_EQ(localSaveFailureOf(refused.left()), LocalSaveFailure::other);

    EXPECT_EQ(modifyNote("SO1", "new note"), true);
    // An order that does not exist answers false and is not a failure. A Left is kept for a body
    // that cannot be edited.
    EXPECT_EQ(modifyNote("SO404", "x"), false);
    const auto stored = appFile()->rawQuery("SELECT meta FROM `order`");
    EXPECT_EQ(Json::parse(*stored[0].value("meta").toText())["form"]["data"], "new note");
    // The array is valid JSON but no object, so there is no form to put the note in. The refused
    // SO2 left no row, and SO1 is the only one this touches.
    appFile()->execute("UPDATE `order` SET meta = '[1, 2]'");
    OrderModifyNoteMessage broken;
    broken.storeId = 311;
    broken.orderNo = "SO1";
    broken.note = "x";
    const auto failure = send<bool>(std::move(broken));
    ASSERT_TRUE(failure.isLeft());
    // The failure has to name the order, or the damaged row could not be found from the message.
    EXPECT_NE(failure.left().message.find("SO1"), std::string::npos);

    CashierShiftUpsertMessage shift;
    shift.shiftId = "S-1";
    shift.storeId = 311;
    shift.userId = 7;
    shift.companyId = "1870";
    shift.openTime = "2024-03-05 08:00:00";
    shift.meta = JsonMap(Json{{"id", "S-1"}});
    EXPECT_EQ(ok<bool>(shift), true);
    CashierShiftQueryCurrentMessage current;
    current.storeId = 311;
    current.userId = 7;
    const auto row = ok<JsonMap>(current);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->json()["shift_id"], "S-1");
    EXPECT_EQ(row->json()["status"], 0);
    // The meta comes back as the stored text, not as a nested object, so a reader has to parse it.
    EXPECT_EQ(row->json()["meta"], R"({"id":"S-1"})");
    EXPECT_EQ(row->json()["handover_time"], nullptr);
    CashierShiftCloseMessage close;
    close.shiftId = "S-1";
    // The first close ends the shift. The second finds nothing to close and says so with false,
    // not with a Left.
    EXPECT_EQ(ok<bool>(close), true);
    EXPECT_EQ(ok<bool>(close), false);
    EXPECT_FALSE(ok<JsonMap>(current));

    EXPECT_FALSE(ok<BackupLoggerEntity>(QueryUnUploadLoggerMessage{}));
    // The record is put in by plain SQL with state 0, the state in which a backup still waits.
    appFile()->execute(
        "INSERT INTO backup_data_table (upload_id, store_id, enterprise_id, state) VALUES ('up-1', 311, 12, "
        "0)");
    const auto waiting = ok<BackupLoggerEntity>(QueryUnUploadLoggerMessage{});
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->uploadId, "up-1");
    EXPECT_EQ(waiting->enterpriseId, 12);
    ok<JsonValue>(CloseDbMessage{});
}

TEST_F(PosTableHandlersTest, StoredCartsComeBackNewestSaveFirstAllSuspended) {
    // A repository whose worker is null gives an empty list as well, before any message could be
    // sent.
    EXPECT_TRUE(pavu_test::await(CartLocalRepository([] { return nullptr; }).queryAll(311, 7)).empty());
    openAppDatabase();
    {
        auto db = appFile();
        // Writing the rows directly fixes their updated_at, so the expected order rests on these
        // texts and not on the clock.
        auto put = [&](const std::string& uuid, const std::string& meta, const char* savedAt,
                       int64_t storeId = 311) {
            db->insert("cart", {{"uuid", uuid},
                                {"user_id", 7},
                                {"store_id", storeId},
                                {"meta", meta},
                                {"updated_at", savedAt}});
        };
        put("older", storedCart(1, "older").dump(), "2024-03-05T10:00:00.000");
        put("newer", storedCart(2, "newer").dump(), "2024-03-05T11:00:00.000");
        // Both damaged carts are newer than the good ones and would head the list if they were not
        // left out. The first is no JSON at all; the second parses, but its items are an object
        // instead of a list.
        put("not-json", "{", "2024-03-05T12:00:00.000");
        put("bad-items", R"({"uuid":"bad-items","items":{}})", "2024-03-05T13:00:00.000");
        // This is the newest row of all, but it belongs to store 312 and must not appear for 311.
        put("elsewhere", storedCart(3, "elsewhere").dump(), "2024-03-05T14:00:00.000", 312);
    }
    const auto carts = pavu_test::await(CartLocalRepository([&] { return workerHandle(); }).queryAll(311, 7));
    ASSERT_EQ(carts.size(), 2u);
    EXPECT_EQ(carts[0].uuid, "newer");
    EXPECT_EQ(carts[1].uuid, "older");
    // storedCart does not touch isSuspended; the restored carts must have it set whatever was
    // saved. The quantity shows that the lines came back too.
    for (const auto& cart : carts) {
        EXPECT_TRUE(cart.isSuspended);
        ASSERT_EQ(cart.items.size(), 1u);
        EXPECT_EQ(cart.items[0].quantity, core_module::QuantityElement::from(2));
    }
    EXPECT_EQ(appFile()->rawQuery("SELECT uuid FROM cart").size(), 5u);  // nothing is deleted
    ok<JsonValue>(CloseDbMessage{});
}

// This runs its own worker with a single handler and no database. The reply succeeds but is empty,
// which the repository must treat like the failed request and the null worker in the tests above.
TEST(CartLocalRepositoryTest, NullReplyGivesNoCarts) {
    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &noCartHandlers}};
    pavu_test::await(worker.start());
    // The worker lives on the stack, so this handle must not delete it either.
    auto handle = std::shared_ptr<AbsSyncWorker>(&worker, [](AbsSyncWorker*) {});
    EXPECT_TRUE(pavu_test::await(CartLocalRepository([&] { return handle; }).queryAll(311, 7)).empty());
    worker.stop();
}

}  // namespace
}  // namespace data_module::testing
