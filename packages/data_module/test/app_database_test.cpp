#include "data_module/src/db/app_database.h"

#include "data_module/src/db/table/app/backup_data_table.h"
#include "data_module/src/db/table/app/cart_table.h"
#include "data_module/src/db/table/app/cashier_shift_table.h"
#include "data_module/src/db/table/app/company_app_user_table.h"
#include "data_module/src/db/table/app/company_table.h"
#include "data_module/src/db/table/app/enterprise_table.h"
#include "data_module/src/db/table/app/order_salvage.h"
#include "data_module/src/db/table/app/order_table.h"
#include "data_module/src/db/table/app/pos_config_table.h"
#include "data_module/src/db/table/app/store_table.h"
#include "data_module/src/db/table/app/sync_timestamp_table.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/db/table/app/user_store_table.h"
#include "data_module/src/db/table/app/user_table.h"
#include "data_module/src/vo/orders_vo.h"
#include "data_module/test/db_test_fixture.h"

#include <fstream>
#include <iterator>
#include <map>

namespace data_module {
namespace {

using config_module::Flavor;
using zq_database_kit::Database;

class AppDatabaseTest : public testing::DbTest {};

const std::vector<std::string> kTables = {"order",
                                          "user",
                                          "enterprise",
                                          "company",
                                          "store",
                                          "company_app_user",
                                          "user_company",
                                          "user_store",
                                          "pos_config",
                                          "sync_timestamp",
                                          "backup_data_table",
                                          "cart",
                                          "order_number_high",
                                          "cashier_shift"};

TEST_F(AppDatabaseTest, FileNameFollowsTheFlavor) {
    EXPECT_EQ(AppDatabase::fileNameFor(Flavor::prod), "pos_user.db");
    EXPECT_EQ(AppDatabase::fileNameFor(Flavor::uat), "pos_user_uat.db");
    EXPECT_EQ(AppDatabase::fileNameFor(Flavor::dev), "pos_user_dev.db");
}

TEST_F(AppDatabaseTest, NewFileHasEveryTableAtTheCurrentVersion) {
    AppDatabase db(AppDatabase::fileNameFor(Flavor::prod));
    db.open();
    const auto path = db.databasePath();
    EXPECT_EQ(path.parent_path().filename(), "databases");
    EXPECT_EQ(path.filename(), "pos_user.db");
    EXPECT_EQ(storedVersion(path), AppDatabase::kVersion);
    // the order table's indexes are made right after the table (and the sequence table its key needs)
    std::string expected = expectedSchema(db, {CashierShiftTable::kIndexSql});
    const std::string sequence = "CREATE TABLE sqlite_sequence(name,seq);\n";
    std::string keys;
    for (const std::string_view sql :
         {OrderTable::kRequestIdIndexSql, OrderTable::kStoreNumberIndexSql, OrderTable::kShiftIndexSql}) {
        std::string index(sql);
        index.erase(index.find(" IF NOT EXISTS"), 14);
        keys += index + ";\n";
    }
    expected.insert(expected.find(sequence) + sequence.size(), keys);
    EXPECT_EQ(shellSchema(path), expected);
    EXPECT_TRUE(reporter->errors.empty());
    EXPECT_TRUE(reporter->infos.empty());

    auto& conn = *db.connection();
    std::vector<std::string> registered;
    for (const auto& table : db.registeredTables()) registered.emplace_back(table->name());
    EXPECT_EQ(registered, kTables);

    // spot checks of declarations that are easy to get wrong
    using Column = testing::DbTest::Column;
    EXPECT_EQ(column(conn, "order", "shift_id"), (Column{"TEXT", false, ""}));
    EXPECT_EQ(column(conn, "pos_config", "chart_end_Date"), (Column{"TEXT", false, ""}));
    EXPECT_EQ(column(conn, "sync_timestamp", "user_sync_time"), (Column{"INT", false, ""}));
    EXPECT_EQ(column(conn, "cashier_shift", "opening_cash"), (Column{"TEXT", true, "'0'"}));
    EXPECT_EQ(column(conn, "company", "is_ban"), (Column{"INTEGER", false, "0"}));
    EXPECT_EQ(columnCount(conn, "store"), 18);
    EXPECT_EQ(columnCount(conn, "cashier_shift"), 18);

    // tables are bound and reachable by class
    EXPECT_EQ(db.call<UserTable>()->database().insert("user", {{"login_name", "amy"}}), 1);
}

TEST_F(AppDatabaseTest, KeysAndConflictRulesHold) {
    AppDatabase db(AppDatabase::fileNameFor(Flavor::dev));
    db.open();
    auto& conn = *db.connection();

    // a cart saved again (replace on conflict, as the cart writes do) keeps one row
    using zq_database_kit::ConflictAlgorithm;
    conn.insert("cart", {{"uuid", "c1"}, {"user_id", 1}, {"store_id", 2}, {"meta", "{}"}},
                ConflictAlgorithm::replace);
    conn.insert("cart", {{"uuid", "c1"}, {"user_id", 1}, {"store_id", 2}, {"meta", "{\"n\":2}"}},
                ConflictAlgorithm::replace);
    const auto carts = conn.rawQuery("SELECT meta FROM cart");
    ASSERT_EQ(carts.size(), 1u);
    EXPECT_EQ(carts[0].value("meta").toText(), "{\"n\":2}");

    // one row per enterprise and user; a shift id only once
    conn.insert("enterprise", {{"id", 1}, {"user_id", 1}, {"enterprise_name", "a"}});
    conn.insert("enterprise", {{"id", 1}, {"user_id", 2}, {"enterprise_name", "a"}});
    EXPECT_THROW(conn.insert("enterprise", {{"id", 1}, {"user_id", 1}, {"enterprise_name", "b"}}),
                 zq_database_kit::DbException);
    const zq_database_kit::DbRow shift{{"shift_id", "s1"},
                                       {"store_id", 1},
                                       {"user_id", 1},
                                       {"status", 0},
                                       {"open_time", "2024-01-01T08:00:00.000"}};
    conn.insert("cashier_shift", shift);
    EXPECT_THROW(conn.insert("cashier_shift", shift), zq_database_kit::DbException);
    EXPECT_EQ(conn.rawQuery("SELECT opening_cash FROM cashier_shift")[0].value("opening_cash").toText(), "0");
}

// The user database as builds of schema 1 to 3 left it.
std::vector<std::string> olderSchema(bool backup, bool cart, bool orderHasShiftId) {
    std::vector<std::string> sql = {
        std::string(
            "CREATE TABLE IF NOT EXISTS `order` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `store_id` INTEGER, "
            "`is_sync` INTEGER, ") +
            (orderHasShiftId ? "`shift_id` TEXT, " : "") +
            "`order_no` TEXT, `receipt_no` TEXT, `meta` Text, `created_at` TEXT DEFAULT CURRENT_TIMESTAMP, "
            "`updated_at` TEXT DEFAULT CURRENT_TIMESTAMP)",
        std::string(UserTable::kCreateSql),
        std::string(EnterpriseTable::kCreateSql),
        std::string(CompanyTable::kCreateSql),
        std::string(StoreTable::kCreateSql),
        std::string(CompanyAppUserTable::kCreateSql),
        std::string(UserCompanyTable::kCreateSql),
        std::string(UserStoreTable::kCreateSql),
        std::string(PosConfigTable::kCreateSql),
        std::string(SyncTimestampTable::kCreateSql),
        "INSERT INTO `order` (store_id, is_sync, order_no, meta) VALUES (7, 0, 'N-1', '{\"total\":\"9.5\"}')",
        "INSERT INTO user (login_name) VALUES ('amy')",
    };
    if (backup) sql.emplace_back(BackupDataTable::kCreateSql);
    if (cart) {
        sql.emplace_back(
            "CREATE TABLE IF NOT EXISTS `cart` (`uuid` TEXT PRIMARY KEY, `user_id` INTEGER NOT NULL, "
            "`store_id` INTEGER NOT NULL, `meta` TEXT NOT NULL, `created_at` TEXT DEFAULT CURRENT_TIMESTAMP, "
            "`updated_at` TEXT DEFAULT CURRENT_TIMESTAMP, UNIQUE (`uuid`, `store_id`, `user_id`) ON CONFLICT "
            "REPLACE)");
        sql.emplace_back("INSERT INTO cart (uuid, user_id, store_id, meta) VALUES ('c1', 1, 7, '{}')");
    }
    return sql;
}

TEST_F(AppDatabaseTest, OlderFilesUpgradeStepByStepAndKeepTheirRows) {
    struct Case {
        const char* name;
        int stored;
        bool backup, cart, shiftId;
        bool expectBackup, expectCart;
    };
    const Case cases[] = {
        {"version 1: every part", 1, false, false, false, true, true},
        {"version 2: no backup part", 2, false, false, false, false, true},
        {"version 3: shifts and the order column only", 3, false, false, false, false, false},
        {"version 3 whose order already has shift_id", 3, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reporter->errors.clear();
        const std::string file = std::string("v") + std::to_string(c.stored) + (c.shiftId ? "s" : "") + ".db";
        const auto path = zq_database_kit::FxDb::databasesFolder() / file;
        seed(path, olderSchema(c.backup, c.cart, c.shiftId), c.stored);

        AppDatabase db(file);
        db.open();
        ASSERT_NE(db.connection(), nullptr);
        auto& conn = *db.connection();
        EXPECT_EQ(storedVersion(path), AppDatabase::kVersion);
        EXPECT_EQ(hasTable(conn, "backup_data_table"), c.expectBackup);
        EXPECT_EQ(hasTable(conn, "cart"), c.expectCart);
        EXPECT_TRUE(hasTable(conn, "cashier_shift"));
        EXPECT_FALSE(conn.rawQuery("SELECT name FROM sqlite_master WHERE name = ?",
                                   {"idx_cashier_shift_user_store_status"})
                         .empty());
        EXPECT_TRUE(column(conn, "order", "shift_id").has_value());

        const auto orders = conn.rawQuery("SELECT order_no, meta, shift_id FROM `order`");
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0].value("meta").toText(), "{\"total\":\"9.5\"}");
        EXPECT_TRUE(orders[0].value("shift_id").isNull());
        EXPECT_EQ(conn.rawQuery("SELECT * FROM user").size(), 1u);
        if (c.cart) {
            EXPECT_EQ(conn.rawQuery("SELECT * FROM cart").size(), 1u);
        }
        if (c.expectCart) {
            EXPECT_TRUE(column(conn, "cart", "checkout_number").has_value())
                << "a cart names its checkout's sale";
            EXPECT_TRUE(column(conn, "cart", "checkout_began").has_value());
        }

        EXPECT_TRUE(reporter->errors.empty()) << "a column the file has already is not added again";
        db.close();
    }
}

std::vector<std::string> orderColumnNames(Database& db) {
    std::vector<std::string> names;
    for (const auto& row : db.rawQuery("SELECT name FROM pragma_table_info('order')"))
        names.push_back(row.value("name").toText().value_or(""));
    return names;
}

// The order table's one list of columns: a column added to it is in a new file's table, the
// upgrade adds it to an older file's, and the salvage of a damaged file copies it where both files
// have it (and the rest where only the damaged one has it).
TEST_F(AppDatabaseTest, AColumnAddedToTheOrderListReachesCreateUpgradeAndSalvage) {
    auto columns = OrderTable::kColumns;
    columns.push_back({"till_note", "TEXT"});
    std::vector<std::string> listed;
    for (const auto& column : columns) listed.emplace_back(column.name);

    auto made = Database::open(root() / "made.db");
    made->execute(OrderTable::createSqlOf(columns));
    EXPECT_EQ(orderColumnNames(*made), listed);

    auto older = Database::open(root() / "older.db");
    older->execute(OrderTable::createSqlOf({columns.begin(), columns.begin() + 9}));
    older->execute("INSERT INTO `order` (store_id, is_sync, order_no, meta) VALUES (7, 0, 'N-1', '{}')");
    OrderTable::addMissingColumns(*older, columns);
    EXPECT_EQ(orderColumnNames(*older), listed);
    EXPECT_EQ(older->rawQuery("SELECT meta FROM `order`").front().value("meta").toText(), "{}");

    const auto aside = root() / "aside.db";
    {
        auto damaged = Database::open(aside);
        damaged->execute(OrderTable::createSqlOf(columns));
        damaged->insert("order", {{"store_id", 7},
                                  {"is_sync", 0},
                                  {"order_no", "N-2"},
                                  {"receipt_no", "R-2"},
                                  {"meta", R"({"form":{"number":"N-2","subNumber":"R-2"}})"},
                                  {"request_id", "7-2"},
                                  {"till_note", "kept"}});
    }
    struct Case {
        const char* name;
        std::vector<OrderColumn> freshColumns;
        std::optional<std::string> note;
    };
    const Case cases[] = {{"the fresh file has the column", columns, "kept"},
                          {"the fresh file lacks it", OrderTable::kColumns, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = Database::open(root() / (std::string(c.name) + ".db"));
        fresh->execute(OrderTable::createSqlOf(c.freshColumns));
        EXPECT_EQ(salvageOrders(aside, *fresh).kept, 1);
        const auto rows = fresh->rawQuery("SELECT * FROM `order`");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value("request_id").toText(), "7-2");
        EXPECT_EQ(rows[0].value("receipt_no").toText(), "R-2");
        if (c.note) {
            EXPECT_EQ(rows[0].value("till_note").toText(), c.note);
        }
    }
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void overwrite(const std::filesystem::path& path, std::size_t at, std::size_t count) {
    auto bytes = fileBytes(path);
    for (std::size_t i = 0; i < count; ++i) bytes[at + i] = '\xff';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file made before the order table had `shift_id` got it at the end of its records: a sale that
// SQL can no longer reach is read from its page in that order, whether the file's schema still
// reads or not, and keeps every value where it belongs.
TEST_F(AppDatabaseTest, AnUpgradedOlderFilesSaleIsReadFromItsPageInItsOwnColumnOrder) {
    struct Case {
        const char* name;
        bool schemaDamaged;
    };
    for (const auto& c : {Case{"the schema reads", false}, Case{"only the pages read", true}}) {
        SCOPED_TRACE(c.name);
        const auto aside = root() / (std::string(c.name) + ".aside.db");
        {
            auto older = Database::open(aside);
            older->execute(olderSchema(false, false, false).front());
            OrderTable::addMissingColumns(*older);
            older->insert("order",
                          {{"store_id", 7},
                           {"is_sync", 0},
                           {"shift_id", "S-9"},
                           {"order_no", "N-3"},
                           {"receipt_no", "R-3"},
                           {"meta", R"({"form":{"number":"N-3","subNumber":"R-3","data":"MARK-N-3"}})"},
                           {"request_id", "7-3"}});
            older->insert("order", {{"store_id", 7},
                                    {"is_sync", 1},
                                    {"order_no", "N-4"},
                                    {"meta", R"({"form":{"number":"N-4"}})"}});
        }
        const auto page = fileBytes(aside).find("MARK-N-3") / 4096 * 4096;
        ASSERT_GT(page, 0u);
        overwrite(aside, page, 8);
        if (c.schemaDamaged) overwrite(aside, 100, 8);

        auto fresh = Database::open(root() / (std::string(c.name) + ".db"));
        fresh->execute(OrderTable::kCreateSql);
        const auto salvage = salvageOrders(aside, *fresh);
        EXPECT_EQ(salvage.kept, 1) << "the sent sale is not kept";
        const auto rows = fresh->rawQuery("SELECT * FROM `order`");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value("store_id").toInt(), 7);
        EXPECT_EQ(rows[0].value("shift_id").toText(), "S-9");
        EXPECT_EQ(rows[0].value("order_no").toText(), "N-3");
        EXPECT_EQ(rows[0].value("receipt_no").toText(), "R-3");
        EXPECT_EQ(rows[0].value("request_id").toText(), "7-3");
        EXPECT_EQ(rows[0].value("meta").toText(),
                  R"({"form":{"number":"N-3","subNumber":"R-3","data":"MARK-N-3"}})");
    }
}

// A device upgraded with sales still waiting keeps them, each under its request id from then on.
TEST_F(AppDatabaseTest, Version4OrdersGetTheirRequestIdsAndKeepTheirNumbers) {
    const auto path = zq_database_kit::FxDb::databasesFolder() / "v4.db";
    auto statements = olderSchema(true, true, true);
    statements.emplace_back(CashierShiftTable::kCreateSql);
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"PS1", R"({"form":{"number":"PS1","paymentRequestId":"12-1"}})"},
        {"PS2", R"({"form":{"number":"PS2","paymentRequestId":"12-2"}})"},
        {"PS3", R"({"form":{"number":"PS3","paymentRequestId":"12-2"}})"},  // a second row of one id
        {"PS4", R"({"form":{"number":"PS4","paymentRequestId":""}})"},
        {"PS5", R"({"form":"PS5"})"},
        {"PS6", "{broken"},
    };
    for (const auto& [number, meta] : rows)
        statements.push_back(
            std::string("INSERT INTO `order` (store_id, is_sync, order_no, receipt_no, meta) VALUES "
                        "(311, 0, '") +
            number + "', 'R-" + number + "', '" + meta + "')");
    seed(path, statements, 4);

    AppDatabase db("v4.db");
    db.open();
    ASSERT_NE(db.connection(), nullptr);
    auto& conn = *db.connection();
    EXPECT_EQ(storedVersion(path), AppDatabase::kVersion);
    EXPECT_TRUE(reporter->errors.empty());
    // the save's look-up by store and number reads the index, not the whole table
    std::string plan;
    for (const auto& step : conn.rawQuery("EXPLAIN QUERY PLAN SELECT id, request_id FROM `order` WHERE "
                                          "store_id = ? AND order_no = ?",
                                          {int64_t{311}, std::string("PS1")}))
        plan += step.value("detail").toText().value_or("") + "\n";
    EXPECT_NE(plan.find("idx_order_store_order_no"), std::string::npos) << plan;
    std::map<std::string, std::string> ids;
    for (const auto& row : conn.rawQuery("SELECT order_no, request_id, meta FROM `order`"))
        ids[row.value("order_no").toText().value_or("")] =
            row.value("request_id").toText().value_or("<null>");
    const std::map<std::string, std::string> expected = {
        {"N-1", "<null>"}, {"PS1", "12-1"},   {"PS2", "12-2"},  {"PS3", "<null>"},
        {"PS4", "<null>"}, {"PS5", "<null>"}, {"PS6", "<null>"}};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(conn.rawQuery("SELECT meta FROM `order` WHERE order_no = 'PS6'")[0].value("meta").toText(),
              "{broken");

    // the numbers stay taken by their sales; a sale with its id is the same sale again
    const auto sale = [](const std::string& number, const std::string& requestId) {
        OrdersVo order;
        order.form =
            OrdersFormVo{.number = number, .subNumber = "R-" + number, .paymentRequestId = requestId};
        return order;
    };
    auto orders = db.call<OrderTable>();
    EXPECT_EQ(orders->insertOrder(sale("PS1", "12-1"), 311), std::nullopt);
    EXPECT_EQ(orders->insertOrder(sale("PS3", "12-3"), 311), LocalSaveFailure::numberTaken);
    EXPECT_EQ(orders->insertOrder(sale("PS5", "12-5"), 311), LocalSaveFailure::numberTaken);
    EXPECT_EQ(orders->insertOrder(sale("PS7", "12-2"), 311), LocalSaveFailure::other);
    EXPECT_EQ(conn.rawQuery("SELECT id FROM `order`").size(), 7u);

    // opened again, nothing changes
    db.close();
    AppDatabase again("v4.db");
    again.open();
    ASSERT_NE(again.connection(), nullptr);
    EXPECT_EQ(again.connection()->rawQuery("SELECT id FROM `order` WHERE request_id IS NOT NULL").size(), 2u);
}

TEST_F(AppDatabaseTest, MissingCursorTableIsCreatedAtEveryOpen) {
    const auto path = zq_database_kit::FxDb::databasesFolder() / "pos_user_uat.db";
    {
        AppDatabase db(AppDatabase::fileNameFor(Flavor::uat));
        db.open();
        db.connection()->execute("DROP TABLE sync_timestamp");
        db.close();
    }
    AppDatabase db(AppDatabase::fileNameFor(Flavor::uat));
    db.open();
    EXPECT_TRUE(hasTable(*db.connection(), "sync_timestamp"));
    EXPECT_EQ(storedVersion(path), AppDatabase::kVersion);
}

TEST_F(AppDatabaseTest, LockedFileIsReportedToTheUiSideAndKept) {
    AppDatabase first(AppDatabase::fileNameFor(Flavor::prod));
    first.open();
    first.connection()->insert("order", {{"order_no", "N-9"}, {"is_sync", 0}});
    const auto path = first.databasePath();
    first.connection()->begin(true);

    AppDatabase second(AppDatabase::fileNameFor(Flavor::prod));
    second.open();
    EXPECT_EQ(second.connection(), nullptr);
    ASSERT_EQ(reporter->infos.size(), 1u);
    EXPECT_EQ(reporter->infos[0].rfind("打开数据库异常, error: ", 0), 0u);
    EXPECT_NE(reporter->infos[0].find(", stackTRee: "), std::string::npos);
    EXPECT_TRUE(reporter->errors.empty());

    first.connection()->rollback();
    EXPECT_EQ(first.connection()->rawQuery("SELECT * FROM `order`").size(), 1u);
    EXPECT_TRUE(
        zq_database_kit::testing::filesStartingWith(path.parent_path(), "pos_user.db.corrupt").empty());
}

}  // namespace
}  // namespace data_module
