// The counter's tables of the user database on a real AppDatabase file.
#include "db_test_fixture.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/table/app/backup_data_table.h"
#include "data_module/src/db/table/app/cart_table.h"
#include "data_module/src/db/table/app/cashier_shift_table.h"
#include "data_module/src/db/table/app/order_table.h"
#include "data_module/src/db/table/app/pos_config_table.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/vo/orders_vo.h"

#include <nlohmann/json.hpp>

#include <regex>
#include <thread>

namespace data_module::testing {
namespace {

using json::Json;

// updated_at as the application writes it: local time, "T", 3 or 6 fraction digits, no zone.
const std::regex kLocalIsoText(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.(\d{3}|\d{6}))");

// Until the clock shows a later time than every save so far: saves within one tick of it would be
// ordered by chance.
void waitForTheNextTimeText() {
    // The texts are compared, not the time points, because the rows are ordered by this text. Two
    // saves within one step of its last digit would get equal values.
    const std::string before = localIsoText(localNow());
    while (localIsoText(localNow()) == before) std::this_thread::yield();
}

// Each test gets its own AppDatabase. The table objects from call<T>() are checked against raw
// statements on the same database, and reporter, from the base fixture, collects the errors that
// the tables log.
class PosTablesTest : public DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        // The JSON converters are registered before the database is opened, so they are in place
        // for the first table call.
        initDataJsonConvert();
        db = std::make_unique<AppDatabase>("pos_user_dev.db");
        db->open();
        // sql() dereferences the connection without a check and relies on this assertion to end
        // the test early.
        ASSERT_TRUE(db->connection());
    }
    void TearDown() override {
        db->close();
        DbTest::TearDown();
    }

    Database& sql() { return *db->connection(); }
    // Returns the first column of the first row. A missing row and a NULL give different marker
    // texts, so a failed comparison shows which of the two it was.
    std::string text(const std::string& query, const zq_database_kit::DbArgs& args = {}) {
        const auto rows = sql().rawQuery(query, args);
        return rows.empty() ? "<no row>" : rows[0].entries()[0].second.toText().value_or("<null>");
    }
    int64_t count(const std::string& table) {
        // The backticks are needed because order is an SQL keyword. COUNT yields one row even for
        // an empty table, so taking the first row is fine.
        return *sql().rawQuery("SELECT COUNT(*) AS n FROM `" + table + "`")[0].value("n").toInt();
    }

    // A sale whose request id follows its receipt number unless given.
    static OrdersVo order(std::optional<std::string> number, std::optional<std::string> receipt,
                          std::string note = "first", std::optional<std::string> requestId = std::nullopt) {
        OrdersVo vo;
        vo.form = OrdersFormVo{};
        // A given request id wins, even an empty one. Otherwise receipt "R1" gives "12-R1", and
        // with no receipt there is no id. This has to run before the receipt is moved away below.
        vo.form->paymentRequestId = requestId ? requestId
                                    : receipt ? std::optional("12-" + *receipt)
                                              : std::nullopt;
        vo.form->number = std::move(number);
        vo.form->subNumber = std::move(receipt);
        vo.form->shiftId = "S-1";
        vo.form->data = std::move(note);
        PosInfoVo line;
        line.goodsId = 501;
        vo.posInfoList = std::vector<PosInfoVo>{line};
        // The list is present but empty, so a test can tell a kept settlement list from one that
        // was left out.
        vo.settlementList = std::vector<SettlementVo>{};
        return vo;
    }

    static CashierShiftValues shift(std::string shiftId, int64_t status, std::string openingCash = "100") {
        CashierShiftValues values;
        values.shiftId = std::move(shiftId);
        // Reads the id from values, since the parameter has just been moved from: "S-1" gives
        // "NO-S-1".
        values.shiftNo = "NO-" + values.shiftId;
        values.storeId = 311;
        values.userId = 7;
        values.enterpriseId = 12;
        values.companyId = "1870";
        values.status = status;
        values.openingCash = std::move(openingCash);
        values.openTime = "2024-03-05 08:00:00";
        // The meta repeats the id and status of the row, so a replaced row can be recognised by
        // its meta as well.
        values.meta = JsonMap(Json{{"id", values.shiftId}, {"status", status}});
        return values;
    }

    std::unique_ptr<AppDatabase> db;
};

// The saves run cart-a, cart-b, cart-a. The list must follow the latest save of each cart, not the
// order in which the rows were first made.
TEST_F(PosTablesTest, CartSavedTwiceKeepsOneRowWithTheNewerMetaNewestSaveFirst) {
    auto carts = db->call<CartTable>();
    ASSERT_TRUE(carts->upsert(JsonMap(Json{{"note", "old"}}), 311, 7, "cart-a"));
    waitForTheNextTimeText();
    ASSERT_TRUE(carts->upsert(JsonMap(Json{{"note", "other"}}), 311, 7, "cart-b"));
    // The time of the first save is read now, because the next save of cart-a overwrites it.
    const auto firstSave = text("SELECT updated_at FROM cart WHERE uuid = 'cart-a'");
    waitForTheNextTimeText();
    ASSERT_TRUE(carts->upsert(JsonMap(Json{{"note", "new"}}), 311, 7, "cart-a"));

    EXPECT_EQ(count("cart"), 2);
    const auto saved = text("SELECT updated_at FROM cart WHERE uuid = 'cart-a'");
    EXPECT_TRUE(std::regex_match(saved, kLocalIsoText)) << saved;
    // Comparing text is enough here: the parts run from year to fraction with zero padding, so a
    // later time is also the greater string.
    EXPECT_GT(saved, firstSave);
    EXPECT_EQ(text("SELECT meta FROM cart WHERE uuid = 'cart-a'"), R"({"note":"new"})");

    const auto metas = carts->queryAll(311, 7);
    ASSERT_EQ(metas.size(), 2u);
    EXPECT_EQ(metas[0].json()["note"], "new");  // newest save first
    EXPECT_EQ(metas[1].json()["note"], "other");
    EXPECT_TRUE(carts->queryAll(311, 8).empty());
    EXPECT_TRUE(carts->queryAll(312, 7).empty());

    // another user's or store's cart of the same uuid is not touched by a delete
    EXPECT_FALSE(carts->remove(311, 8, "cart-a"));
    // Store, user and uuid must all match for a delete. The result tells whether a row went, which
    // is why the repeated delete below answers false.
    EXPECT_FALSE(carts->remove(312, 7, "cart-a"));
    EXPECT_TRUE(carts->remove(311, 7, "cart-a"));
    EXPECT_FALSE(carts->remove(311, 7, "cart-a"));
    EXPECT_EQ(count("cart"), 1);
}

// The sale a checkout took stays in the cart's row over every later save of the cart, and goes
// with the row; a cart that was never stored has no row to take it.
TEST_F(PosTablesTest, ACartsCheckoutMarkOutlivesItsSavesAndGoesWithItsRow) {
    auto carts = db->call<CartTable>();
    ASSERT_TRUE(carts->upsert(JsonMap(Json{{"note", "old"}}), 311, 7, "cart-a"));
    EXPECT_FALSE(carts->checkoutMark(311, 7, "cart-a")) << "no checkout yet";
    const CartCheckoutMark mark{.number = "QX3112024030500001", .began = "2024-03-05 09:10:00"};
    // The answer is an optional bool, and the tests compare against a filled one. An empty
    // optional would not equal false, so it could not pass for "no such row".
    EXPECT_EQ(carts->markCheckout(311, 7, "cart-a", mark), std::optional<bool>(true));
    EXPECT_EQ(carts->markCheckout(311, 8, "cart-a", mark), std::optional<bool>(false)) << "another cashier's";
    EXPECT_EQ(carts->markCheckout(311, 7, "never-stored", mark), std::optional<bool>(false));

    // A save must replace the meta and leave the mark alone. An upsert that deleted and reinserted
    // the row, as the one for shifts does, would lose the mark unless it carried it over.
    ASSERT_TRUE(carts->upsert(JsonMap(Json{{"note", "new"}}), 311, 7, "cart-a"));
    EXPECT_EQ(carts->checkoutMark(311, 7, "cart-a"), mark);
    EXPECT_EQ(text("SELECT meta FROM cart WHERE uuid = 'cart-a'"), R"({"note":"new"})");
    EXPECT_FALSE(carts->checkoutMark(312, 7, "cart-a"));

    // Removing the cart is what ends the mark. The same uuid stored again starts as a row without
    // one.
    ASSERT_TRUE(carts->remove(311, 7, "cart-a"));
    ASSERT_TRUE(carts->upsert(JsonMap(Json{{"note", "again"}}), 311, 7, "cart-a"));
    EXPECT_FALSE(carts->checkoutMark(311, 7, "cart-a")) << "a row stored anew names no sale";
}

TEST_F(PosTablesTest, CartMetaThatIsNoObjectReadsEmptyAndUndecodableRowIsSkippedAndLogged) {
    auto carts = db->call<CartTable>();
    ASSERT_TRUE(carts->upsert(JsonMap(Json{{"note", "kept"}}), 311, 7, "good"));
    // The dates in the year 2000 place both hand-made rows behind "good", which is saved at the
    // present time.
    sql().insert("cart", {{"uuid", "list"},
                          {"user_id", 7},
                          {"store_id", 311},
                          {"meta", "[1,2]"},
                          {"updated_at", "2000-01-01T00:00:00.000"}});
    // This row is newer than "list" and would come second if it were returned, so metas[1] below
    // also shows that it was skipped.
    sql().insert("cart", {{"uuid", "broken"},
                          {"user_id", 7},
                          {"store_id", 311},
                          {"meta", "{not json"},
                          {"updated_at", "2000-01-02T00:00:00.000"}});

    const auto metas = carts->queryAll(311, 7);
    // Valid JSON of the wrong kind still counts as a cart with an empty body; only text that does
    // not parse drops out. The logged error names the uuid of the dropped row.
    ASSERT_EQ(metas.size(), 2u);
    EXPECT_EQ(metas[0].json()["note"], "kept");
    EXPECT_EQ(metas[1].json(), Json::object());  // the list
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_NE(reporter->errors[0].message.find("broken"), std::string::npos);
    EXPECT_EQ(count("cart"), 3);  // the damaged row stays for inspection

    // Without the table every statement fails. The cart methods then answer empty or false and do
    // not throw.
    sql().execute("DROP TABLE cart");
    EXPECT_TRUE(carts->queryAll(311, 7).empty());
    EXPECT_FALSE(carts->upsert(JsonMap(), 311, 7, "x"));
    EXPECT_FALSE(carts->remove(311, 7, "good"));
}

// The upsert is keyed by shift_id but does not keep the row: the old one is replaced whole. The
// row's own id and created_at change with each save, so only shift_id can be relied on as a
// reference.
TEST_F(PosTablesTest, ShiftUpsertReplacesTheRowOfItsShiftIdAndOnlyStatusZeroIsCurrent) {
    auto shifts = db->call<CashierShiftTable>();
    ASSERT_TRUE(shifts->upsert(shift("S-1", 0)));
    // The old created_at and the first id are markers: an update in place would keep both, a
    // replacement keeps neither.
    sql().execute("UPDATE cashier_shift SET created_at = '2000-01-01 00:00:00' WHERE shift_id = 'S-1'");
    const auto firstId = *sql().rawQuery("SELECT id FROM cashier_shift")[0].value("id").toInt();

    ASSERT_TRUE(shifts->upsert(shift("S-1", 0, "250.5")));
    ASSERT_EQ(count("cashier_shift"), 1);
    const auto row = sql().rawQuery("SELECT * FROM cashier_shift")[0];
    EXPECT_GT(*row.value("id").toInt(), firstId);
    EXPECT_NE(row.value("created_at").toText(), "2000-01-01 00:00:00");
    EXPECT_EQ(row.value("opening_cash").toText(), "250.5");
    EXPECT_EQ(row.value("meta").toText(), R"({"id":"S-1","status":0})");
    EXPECT_TRUE(std::regex_match(*row.value("updated_at").toText(), kLocalIsoText));

    // A current shift is looked up by store and user and must have status 0. User 8 has none in
    // this store.
    const auto current = shifts->queryCurrent(311, 7);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->value("shift_id").toText(), "S-1");
    EXPECT_EQ(current->value("company_id").toText(), "1870");
    EXPECT_FALSE(shifts->queryCurrent(311, 8));

    ASSERT_TRUE(shifts->upsert(shift("S-1", 1)));  // handed over on the server
    // The row is still stored with status 1, yet it no longer counts as current.
    EXPECT_FALSE(shifts->queryCurrent(311, 7));

    EXPECT_FALSE(shifts->close("unknown"));
    // The shift is found by its id although its status is already 1, and closing deletes the row
    // instead of marking it. That is why an unknown or repeated id gives false.
    EXPECT_TRUE(shifts->close("S-1"));
    EXPECT_EQ(count("cashier_shift"), 0);
}

TEST_F(PosTablesTest, BackupRecordedAgainWaitsAgainAndMovesToStateOne) {
    auto backups = db->call<BackupDataTable>();
    EXPECT_FALSE(backups->queryUnUpload());
    // The arguments are enterprise, store and upload id, in that order. The first two are plain
    // numbers that could be swapped unnoticed, so both are checked below.
    const auto id = backups->insert(12, 311, "up-1");
    ASSERT_TRUE(id);
    EXPECT_GE(*id, 1);
    EXPECT_TRUE(std::regex_match(text("SELECT updated_at FROM backup_data_table"), kLocalIsoText));

    const auto waiting = backups->queryUnUpload();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->uploadId, "up-1");
    EXPECT_EQ(waiting->storeId, 311);
    EXPECT_EQ(waiting->enterpriseId, 12);

    EXPECT_FALSE(backups->checkUploaded("up-1"));
    // State 1 means uploaded: the record then passes checkUploaded and is no longer offered as
    // waiting. An unknown upload id changes nothing and gives false.
    EXPECT_TRUE(backups->updateState("up-1"));
    EXPECT_TRUE(backups->checkUploaded("up-1"));
    EXPECT_FALSE(backups->queryUnUpload());
    EXPECT_FALSE(backups->updateState("unknown"));

    ASSERT_TRUE(backups->insert(12, 311, "up-1"));  // recorded again
    // The upload id identifies the record, so recording it again resets the existing one to state
    // 0 and adds no second row.
    EXPECT_EQ(count("backup_data_table"), 1);
    EXPECT_FALSE(backups->checkUploaded("up-1"));
    EXPECT_EQ(*sql().rawQuery("SELECT state FROM backup_data_table")[0].value("state").toInt(), 0);

    // the first waiting record lacks its store: none, although another one waits
    sql().execute("UPDATE backup_data_table SET store_id = NULL");
    // This record is complete and waiting, but only the first waiting one is looked at, and that
    // one cannot be read without its store.
    ASSERT_TRUE(backups->insert(12, 311, "up-2"));
    EXPECT_FALSE(backups->queryUnUpload());
}

TEST_F(PosTablesTest, PosConfigReadsTheCapitalisedEndDateColumn) {
    // Plain SQL writes this row, so reading is tested apart from the table's own updates.
    // sales_metrics_selectors is left out and must read as nullopt, not as empty text.
    sql().execute(
        "INSERT INTO pos_config (user_id, sales_trend_selectors, date_tag, chart_start_date, chart_end_Date) "
        "VALUES (7, 'amount,orders', 'week', '2024-03-01', '2024-03-07')");
    const auto config = db->call<PosConfigTable>()->queryConfig(7);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->salesTrendSelectors, "amount,orders");
    EXPECT_EQ(config->salesMetricsSelectors, std::nullopt);
    EXPECT_EQ(config->dateTag, "week");
    EXPECT_EQ(config->chartStartDate, "2024-03-01");
    EXPECT_EQ(config->chartEndDate, "2024-03-07");
    EXPECT_FALSE(db->call<PosConfigTable>()->queryConfig(8));

    auto table = db->call<PosConfigTable>();
    // The first update creates the row for user 8 and the second has to find it, or one of the two
    // values read below would be missing.
    table->updateSalesProductField(8, "name,qty");  // a user without a row gets one
    table->updateStartEndDate(8, "2024-01-01", "2024-01-31");
    EXPECT_EQ(table->querySalesProductField(8), "name,qty");
    // Start and end come back as one pair of optionals, so a date that was never set can be told
    // from an empty one.
    EXPECT_EQ(table->queryStartEndDate(8), std::make_pair(std::optional<std::string>("2024-01-01"),
                                                          std::optional<std::string>("2024-01-31")));
    EXPECT_EQ(text("SELECT chart_end_Date FROM pos_config WHERE user_id = 8"), "2024-01-31");
}

TEST_F(PosTablesTest, OrderWithoutFormNumberOrReceiptIsRefusedAndNothingWritten) {
    auto orders = db->call<OrderTable>();
    // The three orders lack the form, the number and the receipt in turn. Each is refused before
    // anything is written, with the general reason and not as a taken number.
    EXPECT_EQ(orders->insertOrder(OrdersVo{}, 311), LocalSaveFailure::other);
    EXPECT_EQ(orders->insertOrder(order(std::nullopt, "R1"), 311), LocalSaveFailure::other);
    EXPECT_EQ(orders->insertOrder(order("SO1", std::nullopt), 311), LocalSaveFailure::other);
    EXPECT_EQ(count("order"), 0);
}

TEST_F(PosTablesTest, OrderSavedTwiceKeepsOneRowPerStoreAndNumber) {
    auto orders = db->call<OrderTable>();
    ASSERT_EQ(orders->insertOrder(order("SO1", "R1", "first"), 311), std::nullopt);
    ASSERT_EQ(orders->insertOrder(order("SO1", "R1", "second"), 311), std::nullopt);
    // A number is unique only within its store, so SO1 may exist in 311 and 312 at once. Its
    // receipt R9 gives it the request id "12-R9", which makes it a different sale.
    ASSERT_EQ(orders->insertOrder(order("SO1", "R9", "other store"), 312), std::nullopt);
    ASSERT_EQ(count("order"), 2);
    const auto listed = orders->queryAllByStoreId(311, true);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].form->data, "second");
    // A saved order starts with is_sync 0, which marks it as waiting for upload; the second save
    // leaves it so.
    EXPECT_EQ(*sql().rawQuery("SELECT is_sync FROM `order` WHERE store_id = 311")[0].value("is_sync").toInt(),
              0);
    EXPECT_EQ(text("SELECT request_id FROM `order` WHERE store_id = 311"), "12-R1");
}

// The sale's request id is its identity: a stored number never passes to another sale.
TEST_F(PosTablesTest, AStoredOrderIsNeverReplacedByAnotherSale) {
    auto orders = db->call<OrderTable>();
    ASSERT_EQ(orders->insertOrder(order("SO1", "R1", "first sale"), 311), std::nullopt);
    // The insert names no request_id, so the column stays NULL, and no later sale can prove to be
    // this one.
    sql().execute(
        "INSERT INTO `order` (store_id, is_sync, order_no, receipt_no, meta) "
        "VALUES (311, 0, 'SO0', 'R0', '{\"form\":{\"number\":\"SO0\"}}')");  // an old row without an id
    // An empty answer means the order was saved; any other value is the reason for the refusal.
    struct Case {
        const char* name;
        OrdersVo sale;
        int64_t storeId;
        std::optional<LocalSaveFailure> answer;
    };
    // SO1 is stored under "12-R1". A sale with "12-R2" or an empty id does not match it, and SO0
    // has no id to match at all, so all three find the number taken. "12-R1" under SO2 fails for
    // another reason: the sale already has a number. Only SO1 with "12-R1" is the same sale and
    // may overwrite its body.
    const Case cases[] = {
        {"another sale under the number", order("SO1", "R2", "second sale"), 311,
         LocalSaveFailure::numberTaken},
        {"a sale without a request id", order("SO1", "R1", "no id", std::string()), 311,
         LocalSaveFailure::numberTaken},
        {"a sale under an old row's number", order("SO0", "R3", "third sale"), 311,
         LocalSaveFailure::numberTaken},
        {"the first sale under a second number", order("SO2", "R1", "first sale again"), 311,
         LocalSaveFailure::other},
        {"the first sale once more", order("SO1", "R1", "first sale, resumed"), 311, std::nullopt},
    };
    // The cases share one database and run in this order. The last one passes only if the refusals
    // before it left the first sale as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orders->insertOrder(c.sale, c.storeId), c.answer);
    }
    EXPECT_EQ(count("order"), 2);
    // Sorting by number puts the old row SO0 first and SO1 second.
    const auto rows = sql().rawQuery("SELECT order_no, request_id, meta FROM `order` ORDER BY order_no");
    ASSERT_EQ(rows.size(), 2u);
    // The refused sale must not have put its own request id into the old row.
    EXPECT_TRUE(rows[0].value("request_id").isNull());
    EXPECT_EQ(rows[1].value("request_id").toText(), "12-R1");
    EXPECT_EQ(Json::parse(*rows[1].value("meta").toText())["form"]["data"], "first sale, resumed");
    // every refusal is logged
    EXPECT_EQ(reporter->errors.size(), 4u);
}

// SQLite's page limit makes an honest SQLITE_FULL; a held write lock ends the busy wait as busy.
TEST_F(PosTablesTest, AnOrderThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    auto orders = db->call<OrderTable>();
    ASSERT_EQ(orders->insertOrder(order("SO1", "R1"), 311), std::nullopt);
    const std::string before = text("SELECT meta FROM `order`");

    auto other = Database::open(db->connection()->path());
    // The open transaction on a second connection takes the write lock with its UPDATE and holds
    // it until the rollback.
    other->begin(false);
    other->execute("UPDATE `order` SET is_sync = 0");
    // The save waits for the lock, gives up and reports busy, which a caller can tell apart from a
    // full disk.
    EXPECT_EQ(orders->insertOrder(order("SO2", "R2"), 311), LocalSaveFailure::databaseBusy);
    // The lock has to go before the next step, or the large order would fail as busy again and
    // never reach the page limit.
    other->rollback();

    sql().execute("PRAGMA max_page_count = 1");  // no page beyond those the file has
    // The body must be larger than the free space left in the existing pages. A short order might
    // still fit there and be saved despite the limit.
    auto large = order("SO3", "R3", std::string(20000, 'x'));
    EXPECT_EQ(orders->insertOrder(large, 311), LocalSaveFailure::diskFull);
    EXPECT_EQ(count("order"), 1);
    EXPECT_EQ(text("SELECT meta FROM `order`"), before);
    // One error for the busy save and one for the full database; the first save logged none.
    EXPECT_EQ(reporter->errors.size(), 2u);
}

TEST_F(PosTablesTest, HighestStoredNumberCountsOnlyThePrefixFollowedByItsDigits) {
    auto orders = db->call<OrderTable>();
    // Each number is saved with a receipt of its own, so the request ids differ and no order is
    // refused as a sale already stored.
    for (const auto& [number, store] : std::vector<std::pair<std::string, int64_t>>{
             {"PS1200007", 311},  // the highest of store 311 under "PS12"
             {"PS1200003", 311},
             {"PS1200900", 312},   // another store
             {"PS12000081", 311},  // one digit too many: another prefix's number
             {"PS120000A", 311},
             {"ps1200009", 311},  // the prefix's case counts
             {"PS12", 311},
             {"销售1200008", 311}}) {
        ASSERT_EQ(orders->insertOrder(order(number, "R-" + number), store), std::nullopt) << number;
    }
    ASSERT_EQ(orders->insertOrder(order("销售1200011", "R-x"), 311), std::nullopt);
    struct Case {
        const char* prefix;
        int64_t width;
        int64_t highest;
    };
    // For "PS12" with width 5, PS1200007 leaves 00007 and gives 7, while PS12000081 leaves six
    // digits and is passed over. Width 0 accepts any number of digits, so there 81 wins. "PS1200"
    // with width 3 reads 007 as 7. With "销售" and width 7 the 12 belongs to the number, which gives
    // 1200011. A prefix without numbers gives 0.
    const Case cases[] = {
        {"PS12", 5, 7}, {"PS12", 0, 81},   {"PS1200", 3, 7},
        {"QX12", 5, 0}, {"销售12", 5, 11}, {"销售", 7, 1200011},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.width));
        EXPECT_EQ(orders->highestNumber(311, c.prefix, c.width), c.highest);
    }
    // a value past the width is no longer padded
    ASSERT_EQ(orders->insertOrder(order("PS12100000", "R-w"), 313), std::nullopt);
    // Six digits count at width 5 here because 100000 has no leading zero, unlike the 000081
    // above. Store 313 is used so that this number stays out of the results for 311.
    EXPECT_EQ(orders->highestNumber(313, "PS12", 5), 100000);
    sql().execute("DROP TABLE `order`");
    // This failure is thrown and not answered with 0, since 0 already means that the prefix has no
    // number yet.
    EXPECT_THROW(orders->highestNumber(311, "PS12", 5), zq_database_kit::DbException);
}

TEST_F(PosTablesTest, WaitingOrdersWithAndWithoutLinesAndADamagedBodyIsSkipped) {
    auto orders = db->call<OrderTable>();
    ASSERT_EQ(orders->insertOrder(order("SO1", "R1"), 311), std::nullopt);
    ASSERT_EQ(orders->insertOrder(order("SO2", "R2"), 311), std::nullopt);
    ASSERT_EQ(orders->insertOrder(order("SO3", "R3"), 312), std::nullopt);
    // is_sync 1 marks this order as uploaded, so it must stay out of the list of waiting orders.
    sql().execute("INSERT INTO `order` (store_id, is_sync, order_no, meta) VALUES (311, 1, 'SO0', '{}')");

    const auto withLines = orders->queryAllByStoreId(311, true);
    ASSERT_EQ(withLines.size(), 2u);  // the uploaded one is not listed
    EXPECT_EQ(withLines[0].form->number, "SO1");
    ASSERT_TRUE(withLines[0].posInfoList);
    EXPECT_EQ(withLines[0].posInfoList->at(0).goodsId, 501);
    EXPECT_TRUE(withLines[0].settlementList);
    // With false the order lines are left out of the result, while the form and the settlement
    // list are still read.
    const auto withoutLines = orders->queryAllByStoreId(311, false);
    ASSERT_EQ(withoutLines.size(), 2u);
    EXPECT_FALSE(withoutLines[0].posInfoList);
    EXPECT_TRUE(withoutLines[0].settlementList);

    // One body that is no object costs only its own order: SO2 is still listed. The logged error
    // has to name both store and number, because the number alone is not unique.
    sql().execute("UPDATE `order` SET meta = '[1]' WHERE order_no = 'SO1'");
    const auto rest = orders->queryAllByStoreId(311, true);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].form->number, "SO2");
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_NE(reporter->errors[0].message.find("311"), std::string::npos);
    EXPECT_NE(reporter->errors[0].message.find("SO1"), std::string::npos);

    // A failed query gives an empty list here, so the caller cannot tell it from having no waiting
    // orders.
    sql().execute("DROP TABLE `order`");
    EXPECT_TRUE(orders->queryAllByStoreId(311, true).empty());
}

TEST_F(PosTablesTest, ModifyNoteRewritesTheNoteInsideTheStoredBody) {
    auto orders = db->call<OrderTable>();
    ASSERT_EQ(orders->insertOrder(order("SO1", "R1", "old"), 311), std::nullopt);
    // The arguments are note, number and store. Note and number are both text, so swapping them
    // would compile and simply find no order.
    EXPECT_TRUE(orders->modifyNote("deliver at 5", "SO1", 311));
    // The body is read back through the same conversion the application uses, which shows that the
    // edited text is still a complete order.
    const auto stored = OrdersVo::fromJson(Json::parse(text("SELECT meta FROM `order`")));
    ASSERT_TRUE(stored.isRight());
    EXPECT_EQ(stored.right().form->data, "deliver at 5");
    EXPECT_EQ(stored.right().posInfoList->size(), 1u);  // the lines are kept
    // Neither a wrong store nor an unknown number finds a row, and both give false without an
    // exception.
    EXPECT_FALSE(orders->modifyNote("x", "SO1", 312));
    EXPECT_FALSE(orders->modifyNote("x", "SO404", 311));

    // The body is now a JSON string with no form inside. Unlike a missing order this throws, which
    // the sender of the note request sees as a Left.
    sql().execute("UPDATE `order` SET meta = '\"text\"'");
    EXPECT_ANY_THROW(orders->modifyNote("x", "SO1", 311));
}

}  // namespace
}  // namespace data_module::testing
