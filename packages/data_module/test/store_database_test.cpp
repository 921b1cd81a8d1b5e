#include "data_module/src/db/store_database.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/store/category_table.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/db/table/store/order_no_log_table.h"
#include "data_module/src/db/table/store/serial_table.h"
#include "data_module/src/db/table/store/store_sync_time_table.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "data_module/test/db_test_fixture.h"

#include <algorithm>

namespace data_module {
namespace {

using zq_database_kit::Database;
using zq_database_kit::DbException;

class StoreDatabaseTest : public testing::DbTest {
protected:
    std::filesystem::path storePath(int id) const {
        return root() / "database_dev" / "15" / ("store_" + std::to_string(id) + ".db");
    }
};

TEST_F(StoreDatabaseTest, NewFileHasEveryTableAndVersion12) {
    StoreDatabase db;
    const auto path = storePath(3);
    ASSERT_TRUE(db.openAt(path));
    EXPECT_EQ(storedVersion(path), 12);
    // the order_no_log statement after the open changed nothing
    const auto schema = shellSchema(path);
    const auto expected = expectedSchema(db, {GoodsTable::kBarcodeIndexSql, GoodsTable::kSalesIndexSql});
    EXPECT_EQ(schema.substr(0, expected.size()), expected);
    // then the goods search index: its table, the tables SQLite keeps behind it, and its triggers
    const auto search = schema.substr(std::min(expected.size(), schema.size()));
    EXPECT_EQ(search.rfind("CREATE VIRTUAL TABLE `goods_search` USING fts5(", 0), 0u) << search;
    for (const auto trigger : GoodsTable::kSearchTriggerSqls) {
        std::string stored(trigger);
        stored.erase(stored.find(" IF NOT EXISTS"), 14);
        EXPECT_NE(search.find(stored + ";\n"), std::string::npos) << stored;
    }
    EXPECT_TRUE(reporter->errors.empty());

    std::vector<std::string> registered;
    for (const auto& table : db.registeredTables()) registered.emplace_back(table->name());
    EXPECT_EQ(registered,
              (std::vector<std::string>{"category", "goods", "serial", "order_no_log", "sync_time"}));

    auto& conn = *db.connection();
    using Column = testing::DbTest::Column;
    EXPECT_EQ(column(conn, "goods", "stock_sort_applicable"), (Column{"INTEGER", true, "1"}));
    EXPECT_EQ(column(conn, "goods", "sales"), (Column{"REAL", false, "0"}));
    EXPECT_EQ(column(conn, "goods", "activity_type"), (Column{"INT", false, "0"}));
    EXPECT_EQ(columnCount(conn, "goods"), 17);
    EXPECT_NE(db.call<GoodsTable>(), nullptr);
}

TEST_F(StoreDatabaseTest, KeysAndConflictRulesHold) {
    StoreDatabase db;
    ASSERT_TRUE(db.openAt(storePath(3)));
    auto& conn = *db.connection();

    // the same goods of the same store written again replaces the row, with a new id
    const auto first = conn.insert("goods", {{"store_id", 3}, {"good_id", 8}, {"meta", "a"}});
    const auto second = conn.insert("goods", {{"store_id", 3}, {"good_id", 8}, {"meta", "b"}});
    EXPECT_GT(second, first);
    conn.insert("goods", {{"store_id", 4}, {"good_id", 8}, {"meta", "c"}});
    EXPECT_EQ(conn.rawQuery("SELECT * FROM goods").size(), 2u);
    EXPECT_EQ(conn.rawQuery("SELECT stock, stock_sort_applicable FROM goods WHERE store_id = 3")[0],
              (zq_database_kit::DbRow{{"stock", 0.0}, {"stock_sort_applicable", 1}}));

    // a serial number is unique in the whole file, whatever the goods
    conn.insert("serial", {{"good_id", 1}, {"number", "SN-1"}});
    EXPECT_THROW(conn.insert("serial", {{"good_id", 2}, {"number", "SN-1"}}), DbException);

    // one counter per store, device and day
    conn.insert("order_no_log", {{"store_id", 3}, {"device_no", "D"}, {"day", "20240101"}, {"seq", 1}});
    conn.insert("order_no_log", {{"store_id", 3}, {"device_no", "D"}, {"day", "20240102"}, {"seq", 1}});
    EXPECT_THROW(conn.insert("order_no_log", {{"store_id", 3}, {"device_no", "D"}, {"day", "20240101"}}),
                 DbException);
}

// The store file as an older build left it, with a goods row and a cursor row.
std::vector<std::string> olderSchema(const std::vector<std::string_view>& missingGoods, bool publishCursor) {
    return {
        std::string(CategoryTable::kCreateSql),
        testing::DbTest::withoutColumns(GoodsTable::kCreateSql, missingGoods),
        std::string(SerialTable::kCreateSql),
        std::string(OrderNoLogTable::kCreateSql),
        publishCursor
            ? std::string(StoreSyncTimeTable::kCreateSql)
            : testing::DbTest::withoutColumns(StoreSyncTimeTable::kCreateSql, {"good_publish_status"}),
        "INSERT INTO goods (store_id, good_id, sales, product_name) VALUES (3, 8, 12.5, 'Tea')",
        "INSERT INTO sync_time (store_id, good_time) VALUES (3, '2024-05-01 10:00:00')",
    };
}

TEST_F(StoreDatabaseTest, OlderFilesGetTheColumnsOfTheirMissingVersions) {
    struct Case {
        const char* name;
        int stored;
        bool expectPublishCursor, expectStock;
    };
    // every file lacks all three columns, so a column that appears shows its part ran
    const Case cases[] = {
        {"version 5: parts 1, 2 and 3", 5, true, true},
        {"version 6: parts 2 and 3", 6, false, true},
        {"version 7: part 3 only", 7, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = storePath(100 + n++);
        seed(path, olderSchema({"stock", "stock_sort_applicable"}, false), c.stored);

        StoreDatabase db;
        ASSERT_TRUE(db.openAt(path));
        auto& conn = *db.connection();
        EXPECT_EQ(storedVersion(path), 12);
        EXPECT_TRUE(reporter->errors.empty());
        EXPECT_EQ(column(conn, "sync_time", "good_publish_status").has_value(), c.expectPublishCursor);
        EXPECT_EQ(column(conn, "goods", "stock").has_value(), c.expectStock);

        // stored goods are kept, and count as stocked goods for the stock ordering
        const auto goods = conn.rawQuery("SELECT * FROM goods");
        ASSERT_EQ(goods.size(), 1u);
        EXPECT_EQ(goods[0].value("product_name").toText(), "Tea");
        EXPECT_EQ(goods[0].value("sales").toReal(), 12.5);
        EXPECT_EQ(goods[0].value("stock_sort_applicable").toInt(), 1);
        if (c.expectStock) {
            EXPECT_EQ(goods[0].value("stock").toReal(), 0.0);
        }
        EXPECT_EQ(conn.rawQuery("SELECT good_time FROM sync_time")[0].value("good_time").toText(),
                  "2024-05-01 10:00:00");
        db.close();
    }
}

TEST_F(StoreDatabaseTest, DeliveredFilesAreCompletedAtOpen) {
    // a current file without the order-number table, as older offline packages deliver it
    const auto path = storePath(5);
    seed(path,
         {std::string(CategoryTable::kCreateSql), std::string(GoodsTable::kCreateSql),
          std::string(SerialTable::kCreateSql), std::string(StoreSyncTimeTable::kCreateSql)},
         12);
    StoreDatabase db;
    ASSERT_TRUE(db.openAt(path));
    EXPECT_TRUE(hasTable(*db.connection(), "order_no_log"));
    // keyword pages read what they check from a table of their own, made at open
    EXPECT_TRUE(hasTable(*db.connection(), "goods_searched_row"));

    // a version 11 file that already has the new goods column: the probe skips it, nothing fails
    const auto other = storePath(6);
    seed(other, olderSchema({}, true), 11);
    StoreDatabase db11;
    ASSERT_TRUE(db11.openAt(other));
    EXPECT_TRUE(reporter->errors.empty());
    EXPECT_EQ(columnCount(*db11.connection(), "goods"), 17);
}

// Goods of store 3 with two codes each, every third one unpublished.
std::vector<GoodsEntity> storedGoods(int64_t count) {
    std::vector<GoodsEntity> list;
    for (int64_t id = 1; id <= count; ++id) {
        GoodsEntity g;
        g.spuData = GoodsSpuData{};
        g.spuData->goodsId = id;
        g.spuData->name = "goods " + std::to_string(id);
        g.spuData->publishStatus = id % 3 == 0 ? 0 : 1;
        g.spuData->firstCategoryId = id % 2;
        List<GoodsSkuData> skus;
        for (int k = 0; k < 2; ++k) {
            GoodsSkuData sku;
            sku.id = id * 10 + k;
            sku.barcode = "69" + std::to_string(id * 10 + k);
            skus.push_back(sku);
        }
        g.skuData = std::move(skus);
        list.push_back(std::move(g));
    }
    return list;
}

// A file of the schema before the tables of whole codes and of counts, holding goods: the open
// makes both at version 12, fills them from the stored rows once, and they stay in step after.
TEST_F(StoreDatabaseTest, FilesWithoutTheCodeAndCountTablesGetThemFilledAtOpen) {
    initDataJsonConvert();
    struct Case {
        const char* name;
        bool searchIndex;
    };
    const Case cases[] = {{"left by the earlier build, with its search index", true},
                          {"delivered without the search index", false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = storePath(200 + n++);
        std::vector<std::string> schema = {
            std::string(CategoryTable::kCreateSql),      std::string(GoodsTable::kCreateSql),
            std::string(SerialTable::kCreateSql),        std::string(OrderNoLogTable::kCreateSql),
            std::string(StoreSyncTimeTable::kCreateSql), std::string(GoodsTable::kBarcodeIndexSql),
            std::string(GoodsTable::kSalesIndexSql)};
        if (c.searchIndex) {
            schema.emplace_back(GoodsTable::kSearchCreateSql);
            for (const auto sql : GoodsTable::kSearchTriggerSqls) schema.emplace_back(sql);
            // the index the searched columns were held in before their table
            schema.emplace_back(
                "CREATE INDEX `goods_searched` ON `goods` (`id`, `store_id`, `publish_status`, `sales`, "
                "`good_id`, `stock_sort_applicable`, `stock`, `first_category_id`, `activity_type`, "
                "`product_name`, `spu_code`, `sku_code`, `bar_code`)");
        }
        seed(path, schema, 12);
        {
            auto old = Database::open(path);
            old->transaction([](Database& d) { GoodsTable::writeBatch(d, 3, storedGoods(45)); });
            ASSERT_FALSE(hasTable(*old, "goods_barcode"));
        }

        const auto open = [&](StoreDatabase& db) {
            ASSERT_TRUE(db.openAt(path));
            EXPECT_EQ(storedVersion(path), 12);
            EXPECT_TRUE(reporter->errors.empty());
        };
        const auto expectInStep = [](StoreDatabase& db, int64_t pieces) {
            auto& conn = *db.connection();
            EXPECT_EQ(conn.rawQuery("SELECT COUNT(*) AS n FROM goods_barcode")[0].value("n").toInt(), pieces);
            EXPECT_EQ(conn.rawQuery("SELECT SUM(n) AS n FROM goods_count")[0].value("n").toInt(),
                      conn.rawQuery("SELECT COUNT(*) AS n FROM goods")[0].value("n").toInt());
            GoodsVo query;
            query.page = 1;
            EXPECT_EQ(db.call<GoodsTable>()->queryPage(3, query).total, 30);  // the published ones
            const std::string searched =
                "id, store_id, publish_status, sales, good_id, stock_sort_applicable, stock, "
                "first_category_id, activity_type, product_name, spu_code, sku_code, bar_code";
            EXPECT_EQ(conn.rawQuery("SELECT " + searched + " FROM goods_searched_row ORDER BY id"),
                      conn.rawQuery("SELECT " + searched + " FROM goods ORDER BY id"));
            EXPECT_TRUE(conn.rawQuery("SELECT 1 FROM sqlite_master WHERE name = 'goods_searched'").empty())
                << "the older index is dropped";
            query.keyword = "goods 1";  // 1, 10..19, 21, 31, 41: four of them unpublished
            EXPECT_EQ(db.call<GoodsTable>()->queryPage(3, query).total, 10);
        };
        StoreDatabase db;
        open(db);
        const auto table = db.call<GoodsTable>();
        std::vector<int64_t> found;
        for (const auto& g : table->queryByWholeBarcode(3, "6971"))
            found.push_back(*g.entity()->spuData->goodsId);
        EXPECT_EQ(found, std::vector<int64_t>{7});
        EXPECT_TRUE(table->queryByWholeBarcode(3, "6930").empty()) << "goods 3 is not published";
        expectInStep(db, 90);

        // a rewrite after the open moves the code
        auto moved = storedGoods(7).back();
        (*moved.skuData)[1].barcode = "7777";
        db.connection()->transaction([&](Database& d) { GoodsTable::writeBatch(d, 3, {moved}); });
        EXPECT_TRUE(table->queryByWholeBarcode(3, "6971").empty());
        EXPECT_EQ(table->queryByWholeBarcode(3, "7777").size(), 1u);
        expectInStep(db, 90);
        db.close();

        // the next open fills nothing again
        StoreDatabase again;
        open(again);
        expectInStep(again, 90);
        again.close();
    }
}

TEST_F(StoreDatabaseTest, StoresOfOneEnterpriseShareItsFolder) {
    // the enterprise file and two store files, opened side by side on their own connections
    const auto folder = root() / "database_prod" / "15";
    EnterpriseDatabase enterprise;
    StoreDatabase store3;
    StoreDatabase store4;
    ASSERT_TRUE(enterprise.openAt(folder / "enterprise_15.db"));
    ASSERT_TRUE(store3.openAt(folder / "store_3.db"));
    ASSERT_TRUE(store4.openAt(folder / "store_4.db"));
    store3.connection()->insert("goods", {{"store_id", 3}, {"good_id", 1}});
    EXPECT_TRUE(store4.connection()->rawQuery("SELECT * FROM goods").empty());
    EXPECT_NE(store3.connection(), store4.connection());

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"enterprise_15.db", "store_3.db", "store_4.db"}));
}

TEST_F(StoreDatabaseTest, DamagedFileIsReplacedAndLockedFileKept) {
    const auto damaged = storePath(7);
    std::filesystem::create_directories(damaged.parent_path());
    zq_database_kit::testing::writeFile(damaged, std::string(4096, '#'));
    StoreDatabase fresh;
    EXPECT_TRUE(fresh.openAt(damaged));
    EXPECT_EQ(storedVersion(damaged), 12);
    EXPECT_EQ(
        zq_database_kit::testing::filesStartingWith(damaged.parent_path(), "store_7.db.corrupt-").size(), 1u);
    // the shop's support learns where the damaged file lies
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].message, "damaged database set aside");
    reporter->errors.clear();

    fresh.connection()->insert("serial", {{"number", "SN-9"}});
    fresh.connection()->begin(true);
    StoreDatabase locked;
    EXPECT_FALSE(locked.openAt(damaged));
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].message, "打开数据库异常");
    fresh.connection()->rollback();
    EXPECT_EQ(fresh.connection()->rawQuery("SELECT * FROM serial").size(), 1u);
}

}  // namespace
}  // namespace data_module
