// The cart, local order and order-number rule requests, sent from the UI thread to the real sync
// thread, on real user and enterprise database files.
#include "sync_handlers_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <nlohmann/json.hpp>

namespace data_module::testing {
namespace {

using json::Json;

// The listener captures this, so a collector has to stay where it was built: a copied or moved one
// would leave the callback writing into the first object. Lines sent before construction are not
// collected.
struct CollectedErrorLines {
    std::vector<LoggerErrorMessage> lines;
    core_module::StreamSubscription subscription;
    CollectedErrorLines() {
        subscription = core_module::EventHub::on<LoggerErrorMessage>().listen(
            [this](const LoggerErrorMessage& e) { lines.push_back(e); });
    }
    // a line logged by a later test must not reach a destroyed collector
    ~CollectedErrorLines() { subscription.cancel(); }
};

// The helpers use store 311, and the tests store rows under 312 to stand for another store whose
// data must be left alone.
class CartOrderHandlersTest : public SyncHandlersTest {
public:
    // The uuid travels twice, as the message's own field and inside the cart JSON. The helper does
    // not compare them, so the caller passes the same value in both places.
    static CartUpsertMessage cart(const std::string& uuid, int64_t userId, int64_t storeId, Json meta) {
        CartUpsertMessage message;
        message.uuid = uuid;
        message.userId = userId;
        message.storeId = storeId;
        message.cart = JsonMap(std::move(meta));
        return message;
    }
    static CartDeleteMessage dropCart(const std::string& uuid, int64_t userId, int64_t storeId) {
        CartDeleteMessage message;
        message.uuid = uuid;
        message.userId = userId;
        message.storeId = storeId;
        return message;
    }
    // Goes through OrdersVo's own writer, so a row made here has the shape the reader expects. One
    // default goods line and one default settlement are put in, so a list size of 1 in an answer
    // shows that the list was kept. "SO1" gets the sub number "R-SO1".
    static std::string orderMeta(const std::string& number) {
        OrdersVo vo;
        vo.form = OrdersFormVo{};
        vo.form->number = number;
        vo.form->subNumber = "R-" + number;
        vo.posInfoList = std::vector<PosInfoVo>{PosInfoVo{}};
        vo.settlementList = std::vector<SettlementVo>{SettlementVo{}};
        return vo.toJson().dump();
    }
    // Both the full and the brief query ask for store 311; the flag is the one thing that differs
    // between them.
    std::optional<std::vector<JsonMap>> waitingOrders(bool includePosInfoList) {
        OrderQueryAllByStoreIdMessage message;
        message.storeId = 311;
        message.includePosInfoList = includePosInfoList;
        return ok<std::vector<JsonMap>>(std::move(message));
    }
    // Returns the raw Either instead of unwrapping it, because the tests must tell a failed
    // request (left) from an answered one without a rule (right holding an empty optional).
    core_module::Either<SyncError, std::optional<JsonMap>> rule(const std::string& companyId) {
        OrderNumberQueryOrderNumberRuleMessage message;
        message.companyId = companyId;
        return send<JsonMap>(std::move(message));
    }
};

// No database is opened in this test, so the requests reach a worker that has none.
TEST_F(CartOrderHandlersTest, CartAndOrderRequestsFailWithoutAUserDatabase) {
    EXPECT_TRUE(send<bool>(cart("c-1", 7, 311, {{"uuid", "c-1"}})).isLeft());
    EXPECT_TRUE(send<bool>(dropCart("c-1", 7, 311)).isLeft());
    EXPECT_TRUE(send<std::vector<JsonMap>>(OrderQueryAllByStoreIdMessage{}).isLeft());
    const auto noRule = rule("1870");  // the enterprise request answers absent instead
    ASSERT_TRUE(noRule.isRight());
    EXPECT_FALSE(noRule.right());
}

TEST_F(CartOrderHandlersTest, CartsAreUpsertedByUuidAndDeletedOnlyForTheirUserAndStore) {
    openAppDatabase();
    EXPECT_EQ(ok<bool>(cart("c-1", 7, 311, {{"uuid", "c-1"}, {"note", "first"}})), true);
    // The second save has the same uuid and a changed note. It must replace the first one: one row
    // stays and its note reads "later".
    EXPECT_EQ(ok<bool>(cart("c-1", 7, 311, {{"uuid", "c-1"}, {"note", "later"}})), true);
    auto rows = appFile()->rawQuery("SELECT meta, updated_at FROM cart WHERE uuid = 'c-1'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Json::parse(*rows[0].value("meta").toText())["note"], "later");
    // The message carries no time, so a non-empty updated_at shows that storing the cart fills the
    // column itself.
    EXPECT_FALSE(rows[0].value("updated_at").toText().value_or("").empty());

    const struct {
        const char* what;
        int64_t userId;
        int64_t storeId;
    } others[] = {{"another user", 8, 311}, {"another store", 7, 312}};
    // Each case differs from the stored cart in just one of user and store. A delete that ignored
    // either of them would answer true and empty the table.
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        EXPECT_EQ(ok<bool>(dropCart("c-1", other.userId, other.storeId)), false);
        EXPECT_EQ(appFile()->rawQuery("SELECT uuid FROM cart").size(), 1u);
    }
    EXPECT_EQ(ok<bool>(dropCart("c-1", 7, 311)), true);
    // The answer tells whether a row was removed, so repeating the same delete is no failure; it
    // answers false.
    EXPECT_EQ(ok<bool>(dropCart("c-1", 7, 311)), false);
    EXPECT_TRUE(appFile()->rawQuery("SELECT uuid FROM cart").empty());
    ok<JsonValue>(CloseDbMessage{});
}

TEST_F(CartOrderHandlersTest, WaitingOrdersSkipUploadedAndUnreadableRows) {
    openAppDatabase();
    {
        // Five rows, of which two may come back: SO2 is uploaded, SO3 cannot be parsed and SO5
        // belongs to store 312. The block ends the test's own handle on the file before the worker
        // is asked.
        auto db = appFile();
        auto put = [&](const std::string& number, int isSync, const std::string& meta,
                       int64_t storeId = 311) {
            db->insert("order",
                       {{"store_id", storeId}, {"is_sync", isSync}, {"order_no", number}, {"meta", meta}});
        };
        put("SO1", 0, orderMeta("SO1"));
        put("SO2", 1, orderMeta("SO2"));  // uploaded
        put("SO3", 0, "{not json");
        // Stored after the unreadable SO3, so finding it in the answer shows that one broken row
        // does not end the reading.
        put("SO4", 0, orderMeta("SO4"));
        put("SO5", 0, orderMeta("SO5"), 312);
    }
    // Has to listen before the query runs, or the line about SO3 could be sent with nobody
    // collecting it.
    CollectedErrorLines errors;
    const auto full = waitingOrders(true);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->size(), 2u);
    EXPECT_EQ((*full)[0].json()["form"]["number"], "SO1");
    EXPECT_EQ((*full)[1].json()["form"]["number"], "SO4");
    EXPECT_EQ((*full)[0].json()["posInfoList"].size(), 1u);
    EXPECT_EQ((*full)[0].json()["settlementList"].size(), 1u);
    // The error line travels as an event apart from the answer and may arrive after it, hence the
    // wait.
    ASSERT_TRUE(waitUntil([&] { return !errors.lines.empty(); }));
    // Counted before the brief query below, so a line from a second reading of SO3 cannot be mixed
    // in.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].message.find("SO3"), std::string::npos) << errors.lines[0].message;
    EXPECT_TRUE(errors.lines[0].upload);

    const auto brief = waitingOrders(false);
    ASSERT_TRUE(brief);
    ASSERT_EQ(brief->size(), 2u);
    const auto& first = (*brief)[0].json();
    // A left-out key and a null both count as "not included"; the test does not fix which of the
    // two is written.
    EXPECT_TRUE(!first.contains("posInfoList") || first["posInfoList"].is_null()) << first.dump();
    EXPECT_EQ(first["settlementList"].size(), 1u);
    // The table name is an SQL keyword, so raw statements have to quote it. The count of 5
    // includes the unreadable SO3, which is skipped but kept.
    EXPECT_EQ(appFile()->rawQuery("SELECT id FROM `order`").size(), 5u);  // nothing is deleted
    ok<JsonValue>(CloseDbMessage{});
}

TEST_F(CartOrderHandlersTest, ShiftOrdersArePickedByEitherShiftIdAndCutToWhatTheShiftReads) {
    openAppDatabase();
    {
        auto db = appFile();
        // Takes the form by value, because it adds the shared fields to it. The remark and the
        // goods list are there to be cut from the answer, while total, gmtCreate and the
        // settlement must survive.
        auto put = [&](const std::string& number, int isSync, Json form, int64_t storeId = 311) {
            form["number"] = number;
            form["total"] = "12.50";
            form["gmtCreate"] = "2024-05-01 10:15:30";
            form["remark"] = "left out";
            const Json body = {
                {"form", form},
                {"posInfoList", Json::array({{{"skuId", 1}}})},
                {"settlementList", Json::array({{{"paymentTypeDesc", "Cash"}, {"amount", "12.50"}}})}};
            db->insert(
                "order",
                {{"store_id", storeId}, {"is_sync", isSync}, {"order_no", number}, {"meta", body.dump()}});
        };
        put("SO1", 0, {{"shiftId", "5120"}});
        // Found by its handover id although its shiftId names another shift, and although spaces
        // surround the digits. The comparison therefore has to trim and has to look at both ids.
        put("SO2", 0, {{"shiftHandoverId", " 5120 "}, {"shiftId", "SH-1"}});
        put("SO3", 0, {{"shiftId", 5120}});  // a number, read by its digits
        // Begins with the wanted id, so a prefix or substring comparison would pick it by mistake.
        put("SO4", 0, {{"shiftId", "51200"}});
        put("SO5", 1, {{"shiftId", "5120"}});  // uploaded
        put("SO6", 0, {{"shiftId", "5120"}}, 312);
        put("SO7", 0, {{"shiftHandoverId", "4"}});
        db->insert("order", {{"store_id", 311}, {"is_sync", 0}, {"order_no", "SO8"}, {"meta", "{not json"}});
        // Valid JSON but an array, so it parses and still has no form to read a shift from. It and
        // SO8 must not stop the upgrade of the other rows.
        db->insert("order", {{"store_id", 311}, {"is_sync", 0}, {"order_no", "SO9"}, {"meta", "[1]"}});
        // as a file of the version before the shift columns holds them
        db->execute("DROP INDEX idx_order_shift");
        // The index had to go first, as SQLite refuses to drop a column that an index still uses.
        for (const char* column : {"shift_handover_key", "shift_key", "shift_body"})
            db->execute(std::string("ALTER TABLE `order` DROP COLUMN ") + column);
        // Sets the schema version back as well. With the columns gone but the current number left
        // in place, the next open would see nothing to upgrade.
        db->execute("PRAGMA user_version = 7");
    }
    // The upgrade happens on opening, so the worker must close the file and open it again. The
    // queries below then find rows whose shift columns were filled from their stored meta and not
    // by an insert.
    ok<JsonValue>(CloseDbMessage{});
    openAppDatabase();
    // A failed request turns into an empty list, which then differs from the expected numbers. The
    // order of the answer is kept, so the comparisons also check that orders come back as they
    // were inserted.
    const auto shiftNumbers = [&](const std::string& shiftId) {
        OrderQueryShiftOrdersMessage message;
        message.storeId = 311;
        message.shiftId = shiftId;
        std::vector<std::string> numbers;
        for (const auto& text :
             ok<std::vector<std::string>>(std::move(message)).value_or(std::vector<std::string>{}))
            numbers.push_back(Json::parse(text)["form"]["number"]);
        return numbers;
    };
    // SO4 has a longer id, SO5 is uploaded, SO6 is in store 312, SO7 has another handover id, and
    // SO8 and SO9 hold no readable form. That leaves the first three.
    EXPECT_EQ(shiftNumbers("5120"), (std::vector<std::string>{"SO1", "SO2", "SO3"}));
    OrderQueryShiftOrdersMessage message;
    message.storeId = 311;
    message.shiftId = "5120";
    const auto texts = ok<std::vector<std::string>>(std::move(message));
    ASSERT_TRUE(texts);
    std::vector<Json> orders;
    for (const auto& text : *texts) orders.push_back(Json::parse(text));
    // Stops the test before orders[0] and orders[1] are read from a shorter answer.
    ASSERT_GE(orders.size(), 2u);
    const auto& first = orders[0];
    EXPECT_EQ(first["form"]["total"], "12.50");
    EXPECT_EQ(first["form"]["gmtCreate"], "2024-05-01 10:15:30");
    EXPECT_FALSE(first["form"].contains("remark"));
    EXPECT_FALSE(first.contains("posInfoList"));
    EXPECT_EQ(first["settlementList"][0]["paymentTypeDesc"], "Cash");
    // The shortened text must still load as an OrdersVo, with the goods list that was cut out
    // switched off for the reader.
    const auto read = OrdersVo::fromJson(orders[1], {.includePosInfoList = false});
    ASSERT_TRUE(read.isRight());
    // The spaces are still there: trimming serves the comparison and leaves the order's own text
    // as it was.
    EXPECT_EQ(read.right().form->shiftHandoverId, " 5120 ");

    // a sale saved joins its shift, and saved again under another shift moves to it
    const auto save = [&](const std::string& shiftId) {
        // Number, sub number and payment request id are the same in both saves and just the shift
        // changes, so the second save is the same sale again and not a new one.
        Json body = {{"form",
                      {{"number", "SO10"},
                       {"subNumber", "R10"},
                       {"paymentRequestId", "req-10"},
                       {"shiftId", shiftId}}},
                     {"settlementList", Json::array()}};
        OrderInsertOrderMessage insert;
        insert.storeId = 311;
        insert.order = JsonMap(body);
        EXPECT_EQ(ok<bool>(std::move(insert)), true);
    };
    save("5120");
    EXPECT_EQ(shiftNumbers("5120"), (std::vector<std::string>{"SO1", "SO2", "SO3", "SO10"}));
    save("6000");
    // SO10 has left 5120 and is found under 6000 next. A shift key kept from the first save would
    // list the sale in both shifts.
    EXPECT_EQ(shiftNumbers("5120"), (std::vector<std::string>{"SO1", "SO2", "SO3"}));
    EXPECT_EQ(shiftNumbers("6000"), (std::vector<std::string>{"SO10"}));
    ok<JsonValue>(CloseDbMessage{});
}

TEST_F(CartOrderHandlersTest, OrderNumberRuleOfTheCompany) {
    openEnterprise();
    {
        auto db = Database::open(enterprisePath());
        const Json stored = {{"saleOrderRule", {{"prefix", "SO"}}}, {"returnOrderRule", {{"prefix", "RO"}}}};
        // The answer is put together from two columns: the parsed meta becomes "rule" and
        // retail_number becomes "retailNumber".
        db->insert("orderNumber", {{"company_id", "1870"}, {"meta", stored.dump()}, {"retail_number", 42}});
        db->insert("orderNumber", {{"company_id", "1871"}, {"meta", ""}, {"retail_number", 7}});
        db->insert("orderNumber", {{"company_id", "1872"}, {"meta", "{broken"}});
    }
    const auto missing = rule("1999");
    ASSERT_TRUE(missing.isRight());
    EXPECT_FALSE(missing.right());

    const auto full = rule("1870");
    ASSERT_TRUE(full.isRight() && full.right());
    EXPECT_EQ(full.right()->json()["rule"]["saleOrderRule"]["prefix"], "SO");
    EXPECT_EQ(full.right()->json()["retailNumber"], 42);

    const auto emptyMeta = rule("1871");
    ASSERT_TRUE(emptyMeta.isRight() && emptyMeta.right());
    // An empty meta is treated differently from a broken one: the row still answers, with a null
    // rule and its number 7.
    EXPECT_EQ(emptyMeta.right()->json()["rule"], nullptr);
    EXPECT_EQ(emptyMeta.right()->json()["retailNumber"], 7);

    // a meta that is not JSON stops no sale: no rule is answered (the default one draws) and the row
    // is dropped, to be pulled again
    const auto broken = rule("1872");
    ASSERT_TRUE(broken.isRight());
    EXPECT_FALSE(broken.right());
    // The worker closes the file first, and the test then opens it itself to see what was left in
    // it.
    ok<JsonValue>(CloseStoreDbMessage{});
    auto db = Database::open(enterprisePath());
    EXPECT_TRUE(db->rawQuery("SELECT id FROM orderNumber WHERE company_id = '1872'").empty());
    // Three rows were stored and one was dropped, so the companies with a good and with an empty
    // meta keep theirs.
    EXPECT_EQ(db->rawQuery("SELECT id FROM orderNumber").size(), 2u);
}

}  // namespace
}  // namespace data_module::testing
