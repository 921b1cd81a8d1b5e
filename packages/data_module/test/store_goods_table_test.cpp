// The goods table of the store database on a real store file: rows, the batch write, the search
// pieces, the page end, the look-ups and the sort values.
#include "db_test_fixture.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/list_ext.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "zq_database_kit/src/database/like_pattern.h"

#include <nlohmann/json.hpp>

#include <QThreadPool>

#include <set>

namespace data_module::testing {
namespace {

using zq_database_kit::DbArgs;
using zq_database_kit::DbValue;

// Most tests write and query under this store id. kStore + 1 serves as a second store in the same
// file, so that look-ups and rewrites have rows of another store to leave alone.
constexpr int64_t kStore = 7;

// The SKU code follows from the id, so sku(40, ...) holds "SK40", and tests search by such codes.
// The price is "1.5" unless a test changes it, which lets a later check tell a kept price from a
// merged one. Without a production method the SKU counts as stocked, and nullopt for the barcode
// means an SKU without a code.
GoodsSkuData sku(int64_t id, std::optional<std::string> barcode, int64_t publish = 1,
                 std::optional<std::string> method = std::nullopt) {
    GoodsSkuData s;
    s.id = id;
    s.skuCode = "SK" + std::to_string(id);
    s.barcode = std::move(barcode);
    s.publishStatus = publish;
    s.retailPrice = "1.5";
    s.productionMethod = std::move(method);
    return s;
}

// Builds one goods with codes derived from its id, so that goods 5 holds "SPU5". Sales stay unset,
// and such goods reach the table with a sales value of 0.0.
GoodsEntity goods(int64_t goodsId, std::string name, std::vector<GoodsSkuData> skus = {},
                  int64_t publish = 1) {
    GoodsEntity g;
    GoodsSpuData spu;
    spu.goodsId = goodsId;
    spu.name = std::move(name);
    spu.spuCode = "SPU" + std::to_string(goodsId);
    spu.publishStatus = publish;
    spu.firstCategoryId = 100;
    spu.secondCategoryId = 101;
    g.spuData = std::move(spu);
    // An empty list is replaced by one default SKU: goods 5 gets SKU 50 with code "SK50" and
    // barcode "695". Digits in a keyword can therefore hit a code as well as a name. A test that
    // needs goods without SKUs has to clear skuData after this call.
    if (skus.empty()) skus.push_back(sku(goodsId * 10, "69" + std::to_string(goodsId)));
    g.skuData = std::move(skus);
    return g;
}

// Works on a real store file opened through StoreDatabase. The helpers mostly ask SQLite directly
// for the expected side, while the table member gives the answers under test, so a mistake in the
// table's own paths is not repeated on both sides.
class GoodsTableTest : public DbTest {
public:
    // The base class goes first because the path below is built from root(). The JSON converters
    // are set up before goods are written or read, as the meta column holds an entity as JSON
    // text.
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // unset table. TearDown still runs in that case.
        ASSERT_TRUE(store.openAt(root() / "database_dev" / "1" / "store_7.db"));
        // The table belongs to the store as it is open now. Tests that close and reopen the file
        // fetch it again before they go on.
        table = store.call<GoodsTable>();
    }
    // Undoes SetUp in reverse order, so the base class ends its part when this fixture no longer
    // holds the store open.
    void TearDown() override {
        store.close();
        DbTest::TearDown();
    }

    // Valid between openAt and close. The helpers and the check lambdas call it anew instead of
    // keeping the reference, which is why they still work after a test has reopened the store.
    Database& db() { return *store.connection(); }
    // Writes for kStore as one transaction. Goods ids already stored for this store are replaced,
    // so a second call with the same ids is a rewrite and not an addition.
    void write(const std::vector<GoodsEntity>& list) {
        db().transaction([&](Database& d) { GoodsTable::writeBatch(d, kStore, list); });
    }
    // Counts the rows of every store in the file, unpublished goods included.
    int64_t rowCount() { return *db().rawQuery("SELECT COUNT(*) AS n FROM goods")[0].value("n").toInt(); }
    // The side table of the searched columns holds each goods row's values, no more rows.
    void expectSearchedRowsMirrorGoods() {
        // The row id is among the compared columns: a rewrite gives a goods a new id, and the side
        // row has to carry that new id too. Both lists are ordered by id and compared whole, so a
        // missing row, a left-over row and a stale value all fail.
        const std::string columns =
            "id, store_id, publish_status, sales, good_id, stock_sort_applicable, stock, "
            "first_category_id, activity_type, product_name, spu_code, sku_code, bar_code";
        EXPECT_EQ(db().rawQuery("SELECT " + columns + " FROM goods_searched_row ORDER BY id"),
                  db().rawQuery("SELECT " + columns + " FROM goods ORDER BY id"));
    }
    // Looks by goods id alone, without the store, so it suits goods that one store holds. Without
    // a match it returns an empty row instead of failing.
    DbRow rowOf(int64_t goodsId) {
        auto rows = db().rawQuery("SELECT * FROM goods WHERE good_id = ?", {goodsId});
        return rows.empty() ? DbRow{} : rows[0];
    }
    // The goods ids a filter and order give, as the goods list query composes them.
    std::vector<int64_t> idsOf(const GoodsSqlPiece& filter, const std::string& orderBy = "good_id ASC") {
        // No limit is set, so the result is the full list a page is cut from, and its length is
        // the total a page should report.
        zq_database_kit::QueryOptions options;
        options.columns = {"good_id"};
        options.where = filter.sql;
        options.whereArgs = filter.args;
        options.orderBy = orderBy;
        std::vector<int64_t> ids;
        for (const auto& row : db().query("goods", options)) ids.push_back(*row.value("good_id").toInt());
        return ids;
    }

    // The query's page shows its place of `all` (the goods ids the query finds, in its order) and
    // counts them all.
    void expectPageOf(const GoodsVo& query, const std::vector<int64_t>& all) {
        // Pages count from 1. With 45 ids and a page size of 20, page 3 runs from min(45, 40) = 40
        // to min(45, 60) = 45, five goods. For page 9 both ends are clamped to 45, which gives an
        // empty page and keeps the iterators below inside the vector.
        const auto from = std::min<std::size_t>(all.size(), (query.page - 1) * GoodsTable::kPageSize);
        const auto to = std::min(all.size(), from + GoodsTable::kPageSize);
        const std::vector<int64_t> expected(all.begin() + static_cast<std::ptrdiff_t>(from),
                                            all.begin() + static_cast<std::ptrdiff_t>(to));
        // The same look is taken twice, because the first answer and one given after the copy has
        // settled may come by different ways. The trace says which of the two differed.
        const auto check = [&](const char* way) {
            SCOPED_TRACE(way);
            const auto result = table->queryPage(kStore, query);
            std::vector<int64_t> shown;
            for (const auto& g : result.data) shown.push_back(*g.spuData->goodsId);
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(result.total, static_cast<int64_t>(all.size()));
        };
        check("as it comes");
        // inside a transaction no copy serves
        if (db().inTransaction()) return;
        // the first look starts the copy's read on the pool; its end is the copy settled
        if (!table->searchedCopySettled()) QThreadPool::globalInstance()->waitForDone();
        // The wait above drains the global thread pool, so the second look compares against a
        // finished copy instead of racing it. A failed ASSERT returns from this helper alone; the
        // calling test carries on.
        ASSERT_TRUE(table->searchedCopySettled());
        check("once the copy is settled");
    }

    // Declared before the table, so that the table handle is released first when the fixture is
    // destroyed.
    StoreDatabase store;
    std::shared_ptr<GoodsTable> table;
};

// Needs no store file, hence a plain TEST. The input is unsorted on purpose: {none, 3, none, 1, 2}
// must become {3, 1, 2}, which a sorting version would fail. A list of nothing but absent elements
// gives an empty list.
TEST(ListExtCompact, KeepsThePresentElementsInOrder) {
    EXPECT_EQ(ListExt::compact(std::vector<std::optional<int>>{std::nullopt, 3, std::nullopt, 1, 2}),
              (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(ListExt::compact(std::vector<std::optional<int>>{std::nullopt}).empty());
}

// The order of the columns matters as much as their values, since upsertSql binds the arguments
// row by row in this order.
TEST_F(GoodsTableTest, RowHoldsTheFourteenColumnsOfTheEntity) {
    auto g = goods(5, "可乐", {sku(1, "111"), sku(2, std::nullopt), sku(3, "333")});
    g.spuData->isBundle = true;
    g.spuData->isPriceDrop = true;
    g.spuData->isPresale = true;
    // The raw figure counts ten-thousandths: 125000 / 10000 = 12.5, the value the sales column has
    // to hold below.
    g.spuData->sales = core_module::QuantityElement{125000, false};  // 12.5
    // The empty map means that no sort values are stored yet. Sales then come from the entity, and
    // stock starts at 0.0.
    const auto row = GoodsTable::toRow(kStore, g, {});

    std::vector<std::string> columns;
    for (const auto& [column, value] : row) columns.push_back(column);
    EXPECT_EQ(columns,
              (std::vector<std::string>{"store_id", "good_id", "sales", "stock", "stock_sort_applicable",
                                        "publish_status", "spu_code", "sku_code", "product_name", "bar_code",
                                        "first_category_id", "second_category_id", "activity_type", "meta"}));
    EXPECT_EQ(row.value("store_id"), DbValue(kStore));
    EXPECT_EQ(row.value("good_id"), DbValue(5));
    EXPECT_EQ(row.value("sales"), DbValue(12.5));
    EXPECT_EQ(row.value("stock"), DbValue(0.0));
    // Three activity flags are set on the goods and each adds its own bit: 1 + 8 + 16 = 25. One
    // integer column can so hold any combination of them.
    EXPECT_EQ(row.value("activity_type"), DbValue(1 + 8 + 16));
    EXPECT_EQ(row.value("sku_code"), DbValue("SK1,SK2,SK3"));
    EXPECT_EQ(row.value("bar_code"), DbValue("111,,333"));  // the SKU without a code keeps its place
    EXPECT_EQ(row.value("product_name"), DbValue("可乐"));
    EXPECT_EQ(row.value("first_category_id"), DbValue(100));
    // The meta text must restore the complete entity, because pages and look-ups decode their
    // goods from this column and not from the separate ones.
    const auto meta = nlohmann::ordered_json::parse(*row.value("meta").toText());
    EXPECT_EQ(fromJsonAsT<GoodsEntity>(meta), g);

    // stored sort values win over the pulled ones
    const auto kept = GoodsTable::toRow(kStore, g, {{5, GoodsSortValues{3.0, 4.0}}});
    // The map is keyed by goods id 5. Its 3.0 replaces the 12.5 of the entity, and its 4.0 the
    // default stock of 0.0.
    EXPECT_EQ(kept.value("sales"), DbValue(3.0));
    EXPECT_EQ(kept.value("stock"), DbValue(4.0));

    // no goods data at all
    GoodsEntity bare;
    // With neither goods data nor SKUs the goods id becomes SQL NULL and not 0, while the status,
    // the activity type and the sales fall back to zero and the SKU codes to an empty text.
    const auto empty = GoodsTable::toRow(kStore, bare, {});
    EXPECT_TRUE(empty.value("good_id").isNull());
    EXPECT_EQ(empty.value("publish_status"), DbValue(0));
    EXPECT_EQ(empty.value("activity_type"), DbValue(0));
    EXPECT_EQ(empty.value("sales"), DbValue(0.0));
    EXPECT_EQ(empty.value("sku_code"), DbValue(""));
    // The parsed value is not const, so nlohmann's operator[] adds a null for a missing key. The
    // check therefore holds for a spuData written as null and for one left out.
    EXPECT_EQ(nlohmann::ordered_json::parse(*empty.value("meta").toText())["spuData"], nullptr);
}

// The result is 0 in one situation: at least one SKU is published and all the published ones are
// made to order. Goods without SKUs, or without a published one, keep 1. The stock order sorts by
// this column first, descending, so goods with 0 go last in both directions.
TEST_F(GoodsTableTest, StockSortApplicableOnlyForStockedPublishedSkus) {
    // The optional keeps two cases apart: an entity without an SKU list and one whose list is
    // empty. Both have to give 1.
    struct Case {
        const char* name;
        std::optional<std::vector<GoodsSkuData>> skus;
        int expected;
    };
    const Case cases[] = {
        {"no SKU list", std::nullopt, 1},
        {"no SKU", std::vector<GoodsSkuData>{}, 1},
        {"only published SKU made to order, unpublished stocked",
         std::vector<GoodsSkuData>{sku(1, "1", 1, "MADE_TO_ORDER"), sku(2, "2", 0)}, 0},
        {"all published made to order",
         std::vector<GoodsSkuData>{sku(1, "1", 1, "MADE_TO_ORDER"), sku(2, "2", 1, "MADE_TO_ORDER")}, 0},
        {"one stocked beside made to order",
         std::vector<GoodsSkuData>{sku(1, "1", 1, "MADE_TO_ORDER"), sku(2, "2", 1)}, 1},
        {"nothing published", std::vector<GoodsSkuData>{sku(1, "1", 0, "MADE_TO_ORDER")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // goods() fills an empty list with a default SKU, so the case's own list is put in
        // afterwards, absent and empty lists included.
        GoodsEntity g = goods(1, "x");
        g.skuData = c.skus;
        EXPECT_EQ(GoodsTable::stockSortApplicable(g), c.expected);
        EXPECT_EQ(GoodsTable::toRow(kStore, g, {}).value("stock_sort_applicable"), DbValue(c.expected));
    }
}

// The text is compared whole, blanks and line breaks included, so a change of layout in the
// statement has to be made here as well.
TEST_F(GoodsTableTest, UpsertSqlIsOneStatementWithTheRowsArgumentsInOrder) {
    const std::vector<GoodsEntity> list{goods(1, "a"), goods(2, "b")};
    // Sort values are found by goods id and not by position: only goods 2 has an entry, and goods
    // 1 keeps its defaults.
    const auto statement = GoodsTable::upsertSql(kStore, list, {{2, GoodsSortValues{9.0, 8.0}}});
    const std::string columns =
        "`store_id`,`good_id`,`sales`,`stock`,`stock_sort_applicable`,`publish_status`,`spu_code`,`sku_code`,"
        "`product_name`,`bar_code`,`first_category_id`,`second_category_id`,`activity_type`,`meta`";
    // Fourteen placeholders, one for each column named above. The group is repeated once per
    // goods.
    const std::string group = "(?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    EXPECT_EQ(statement.sql, "    INSERT OR REPLACE INTO `goods` (" + columns + ")\n    VALUES " + group +
                                 "," + group + ";\n  ");
    // The arguments are flattened goods after goods and column after column: 2 goods with 14
    // columns make 28 values. Values in another order would still bind but land in the wrong
    // columns.
    DbArgs expected;
    for (const auto& row :
         {GoodsTable::toRow(kStore, list[0], {}), GoodsTable::toRow(kStore, list[1], {{2, {9.0, 8.0}}})})
        for (const auto& [column, value] : row) expected.push_back(value);
    EXPECT_EQ(statement.args, expected);
    // Without goods there would be no group after VALUES, so no valid statement exists and the
    // call throws. writeBatch, in contrast, takes an empty list and returns 0.
    EXPECT_THROW(GoodsTable::upsertSql(kStore, {}, {}), std::invalid_argument);
}

// INSERT OR REPLACE removes the conflicting row and inserts another one. Whatever the new
// arguments lack is lost with the old row, so the stored sort values have to be read first and
// passed on into the new row.
TEST_F(GoodsTableTest, RewriteReplacesTheRowWithANewIdAndKeepsItsSortValues) {
    write({goods(1, "a"), goods(2, "b")});
    const auto firstId = *rowOf(1).value("id").toInt();
    ASSERT_TRUE(table->updateSortValues(kStore, GoodsSortField::sales, {{1, 40.0}}));
    ASSERT_TRUE(table->updateSortValues(kStore, GoodsSortField::stock, {{1, 6.0}}));

    auto again = goods(1, "a renamed");
    // 990000 stands for 99.0. The row must still show the 40.0 stored above, since stored values
    // win over pulled ones.
    again.spuData->sales = core_module::QuantityElement{990000, false};  // the pulled figure is not taken
    // One known and one new goods in the same batch: two rows become three, not four.
    write({again, goods(3, "c")});
    EXPECT_EQ(rowCount(), 3);
    const auto row = rowOf(1);
    // Tables that refer to a goods row by its id have to follow this change, which the tests of
    // the side tables further down check.
    EXPECT_NE(*row.value("id").toInt(), firstId);
    EXPECT_EQ(row.value("product_name"), DbValue("a renamed"));
    EXPECT_EQ(row.value("sales"), DbValue(40.0));
    EXPECT_EQ(row.value("stock"), DbValue(6.0));
    EXPECT_EQ(rowOf(3).value("stock"), DbValue(0.0));  // new goods start without stock

    // another store's row of the same goods is its own
    db().transaction([&](Database& d) { GoodsTable::writeBatch(d, kStore + 1, {goods(1, "other")}); });
    // A store and a goods id together make a row unique, so the second store's goods 1 is added
    // beside the first one instead of replacing it.
    EXPECT_EQ(rowCount(), 4);
    // Goods 9 has no row and is simply missing from the map, not listed with zeros. The other
    // store's row of goods 1 does not mix in. The names are empty because the look-up goes by the
    // goods ids.
    EXPECT_EQ(GoodsTable::readSortValues(db(), kStore, {goods(1, ""), goods(9, "")}),
              (GoodsSortValueMap{{1, GoodsSortValues{40.0, 6.0}}}));
}

// 2500 goods make three statements of 1000, 1000 and 500 goods. The last one is shorter than the
// others, and the look at goods 2500 shows that this remainder is written too.
TEST_F(GoodsTableTest, BatchWriteSplitsWhatOneStatementCannotBind) {
    std::vector<GoodsEntity> many;
    for (int64_t id = 1; id <= 2500; ++id) many.push_back(goods(id, "g" + std::to_string(id)));
    // 2,500 goods in one statement would need 35,000 bound parameters, above SQLite's default
    // limit of 32,766: the batch write keeps each statement at 1,000 goods
    write(many);
    EXPECT_EQ(rowCount(), 2500);
    EXPECT_EQ(rowOf(2500).value("product_name"), DbValue("g2500"));

    // the chunks share the caller's transaction: a failure after them leaves nothing
    EXPECT_THROW(db().transaction([&](Database& d) {
        // The ids move to 5001 to 7500, so the failing batch would add 2500 new rows. Rewriting
        // the existing ids would leave the count the same whether or not the batch was rolled
        // back.
        auto more = many;
        for (auto& g : more) g.spuData->goodsId = *g.spuData->goodsId + 5000;
        GoodsTable::writeBatch(d, kStore, more);
        // Thrown after writeBatch has returned, when its statements have already run. The
        // transaction has to undo them and pass the exception on to the caller.
        throw std::runtime_error("later step fails");
    }),
                 std::runtime_error);
    EXPECT_EQ(rowCount(), 2500);
    EXPECT_EQ(GoodsTable::writeBatch(db(), kStore, {}), 0);
}

// A rewrite gives goods new row ids, so the entries of the old ids must leave the search index,
// the pairs and the searched rows, without touching goods that the batch did not name.
TEST_F(GoodsTableTest, ARewriteOfManyGoodsLeavesTheSideTablesTheNewRowsAlone) {
    std::vector<GoodsEntity> many;
    for (int64_t id = 1; id <= 2500; ++id) many.push_back(goods(id, "Goods " + std::to_string(id)));
    write(many);
    // the same goods ids in another store, which the rewrite must leave listed
    db().transaction([&](Database& d) {
        // Goods 1501 is odd and gets rewritten in the first store, goods 10 is even and does not.
        // Both must stay listed under the second store with their own names.
        GoodsTable::writeBatch(d, kStore + 1, {goods(10, "Kept 10"), goods(1501, "Kept 1501")});
    });
    // the odd ids rewritten across the chunks, a fifth of them no longer published, and one goods
    // twice in one chunk (the later one stays)
    std::vector<GoodsEntity> again;
    // The odd ids make 1250 goods. Those that divide by 5 (5, 15, 25 and so on, 250 of them)
    // become unpublished. The empty braces ask for the default SKU.
    for (int64_t id = 1; id <= 2500; id += 2)
        again.push_back(goods(id, "Renamed " + std::to_string(id), {}, id % 5 == 0 ? 0 : 1));
    // Position i of the list holds goods 2i + 1, so goods 999 already stands at 499. The second
    // copy at 600 falls into the same chunk of 1000, and one statement has to replace a row that
    // it inserted itself.
    again.insert(again.begin() + 600, goods(999, "Renamed twice 999"));
    write(again);

    // Both counts span the two stores, so entries of replaced rows would make them too high and
    // lost entries too low.
    EXPECT_EQ(*db().rawQuery("SELECT COUNT(*) AS n FROM goods_search")[0].value("n").toInt(), rowCount());
    EXPECT_EQ(*db().rawQuery("SELECT COUNT(*) AS n FROM goods_pair")[0].value("n").toInt(), rowCount());
    // Equal counts alone could hide a left-over entry that makes up for a missing one, so entries
    // without a goods row are looked for as well.
    EXPECT_TRUE(db().rawQuery("SELECT 1 FROM goods_pair WHERE rowid NOT IN (SELECT id FROM goods)").empty());
    expectSearchedRowsMirrorGoods();
    // Both are FTS5 tables. Inserting this command into the column named like the table makes FTS5
    // check its own index, and an inconsistent index raises an error.
    for (const std::string index : {"goods_search", "goods_pair"}) {
        SCOPED_TRACE(index);
        EXPECT_NO_THROW(db().execute("INSERT INTO " + index + " (" + index + ") VALUES ('integrity-check')"));
    }

    struct Case {
        int64_t store;
        const char* keyword;
        std::optional<std::vector<int64_t>> ids;  // none: those of a plain scan, more than a page
    };
    // Words are matched separately and as parts: "Renamed 999" finds "Renamed twice 999" and
    // "Renamed 1999". "Goods 1501" finds nothing in the first store, because that goods was
    // renamed, and "Kept" finds goods in the second store alone.
    const std::vector<Case> cases = {
        {kStore, "twice", std::vector<int64_t>{999}},
        {kStore, "Renamed 999", std::vector<int64_t>{999, 1999}},
        {kStore, "Goods 2500", std::vector<int64_t>{2500}},
        {kStore, "Goods 1501", std::vector<int64_t>{}},
        {kStore, "Renamed 15", std::nullopt},
        {kStore, "Goods 10", std::nullopt},
        {kStore, "Kept", std::vector<int64_t>{}},
        {kStore + 1, "Kept", std::vector<int64_t>{10, 1501}},
        {kStore + 1, "15", std::vector<int64_t>{1501}},
        {kStore + 1, "Goods", std::vector<int64_t>{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        GoodsVo query;
        query.keyword = c.keyword;
        // The direction stays unset, which gives rising goods ids. That is also the default order
        // of idsOf, so the page can be compared with the head of the plain list.
        query.sortField = "new";
        const auto plain = idsOf(GoodsTable::pageFilter(c.store, query));
        if (c.ids) {
            EXPECT_EQ(plain, *c.ids);
        } else {
            // A list longer than one page makes sure that the cut below really cuts, and that the
            // total is more than the number of goods shown.
            EXPECT_GT(plain.size(), static_cast<std::size_t>(GoodsTable::kPageSize));
        }
        const auto page = table->queryPage(c.store, query);
        std::vector<int64_t> shown;
        for (const auto& g : page.data) shown.push_back(*g.spuData->goodsId);
        const auto firstPage = std::min<std::size_t>(plain.size(), GoodsTable::kPageSize);
        EXPECT_EQ(shown, std::vector<int64_t>(plain.begin(),
                                              plain.begin() + static_cast<std::ptrdiff_t>(firstPage)));
        // A page without a total becomes -1 and fails the comparison, instead of reading an empty
        // optional.
        EXPECT_EQ(page.total.value_or(-1), static_cast<int64_t>(plain.size()));
    }
}

// Pulled SKUs are matched by id, not by position: the pulled list runs 20, 99, 30, 40 and the
// stored one 20, 30, 40. Prices are taken over with or without the flag; the flag governs the
// publish statuses of the goods and its SKUs.
TEST_F(GoodsTableTest, MergePulledSkusCopiesStatusesOnlyWithTheFlag) {
    GoodsPosPullSpuItem pulled;
    pulled.goodsId = 1;
    pulled.publishStatus = 0;
    GoodsPosPullSkuItem first;
    first.id = 20;
    first.publishStatus = 0;
    first.retailPrice = "9.9";
    // The stored goods has no SKU 99. The merge must skip it, so the list keeps its three SKUs.
    GoodsPosPullSkuItem unknown;
    unknown.id = 99;
    unknown.retailPrice = "1";
    GoodsPosPullSkuItem noStatus;
    noStatus.id = 30;
    noStatus.retailPrice = "3.3";
    GoodsPosPullSkuItem noPrice;  // its text was no number
    noPrice.id = 40;
    pulled.skuList = List<GoodsPosPullSkuItem>{first, unknown, noStatus, noPrice};

    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "flag on" : "flag off");
        // Built anew for each flag, because the merge changes the goods in place and the second
        // round would otherwise start from merged values.
        auto g = goods(1, "a", {sku(20, "1"), sku(30, "2"), sku(40, "4")});
        GoodsTable::mergePulledSkus(g, pulled, copy);
        EXPECT_EQ(g.spuData->publishStatus, copy ? 0 : 1);
        EXPECT_EQ((*g.skuData)[0].publishStatus, copy ? 0 : 1);
        EXPECT_EQ((*g.skuData)[0].retailPrice, "9.9");
        EXPECT_EQ((*g.skuData)[1].publishStatus, 1);  // absent status leaves it
        EXPECT_EQ((*g.skuData)[1].retailPrice, "3.3");
        EXPECT_EQ((*g.skuData)[2].retailPrice, "1.5") << "no price keeps the stored one";
        EXPECT_EQ(g.skuData->size(), 3u);
    }
}

// A name matches when it holds each word of the keyword in any place. A code matches when it holds
// the whole keyword as typed.
TEST_F(GoodsTableTest, KeywordPiecesFindNamesByTokenAndCodesByTheWholeKeyword) {
    // Blanks and dashes part words. In the next check an underscore, digits and neighbouring
    // ideographs stay within one word, so "可乐cola_1" is not split.
    EXPECT_EQ(GoodsTable::keywordTokens("  可口可乐 cola-zero  "),
              (std::vector<std::string>{"可口可乐", "cola", "zero"}));
    EXPECT_EQ(GoodsTable::keywordTokens("可乐cola_1"), (std::vector<std::string>{"可乐cola_1"}));
    // A keyword of signs alone gives no words, so it has nothing to look for in names.
    EXPECT_TRUE(GoodsTable::keywordTokens(" -- ").empty());
    // One condition for each word, joined by AND. The unary plus leaves the bound value unchanged
    // in SQLite, and the backslash is the escape sign that the patterns use.
    EXPECT_EQ(GoodsTable::nameConditions({"a", "b"}).sql,
              "`product_name` LIKE +? ESCAPE '\\' AND `product_name` LIKE +? ESCAPE '\\'");
    // The outer blanks go and the inner one stays: " 69 01 " becomes "%69 01%", bound once for
    // each of the three code columns.
    const auto codes = GoodsTable::codeConditions(" 69 01 ");
    EXPECT_EQ(codes.sql,
              "spu_code LIKE +? ESCAPE '\\' OR bar_code LIKE +? ESCAPE '\\' OR sku_code LIKE +? ESCAPE '\\'");
    EXPECT_EQ(codes.args, (DbArgs{"%69 01%", "%69 01%", "%69 01%"}));

    write({goods(1, "可口可乐 Cola Zero"), goods(2, "百事可乐 cola"), goods(3, "Zero sugar tea"),
           goods(4, "雪碧", {sku(40, "6901234")})});
    struct Case {
        const char* keyword;
        std::vector<int64_t> expected;
    };
    // "cola zero" leaves out goods 2, which has just one of the two words. Read as a wildcard,
    // "69%" would match the barcodes of all four goods and "S_U3" would match "SPU3", so the empty
    // results show that both signs are escaped.
    const Case cases[] = {{"可乐", {1, 2}},
                          {"cola zero", {1}},
                          {"可口 zero", {1}},
                          {"zero", {1, 3}},
                          {"6901", {4}},
                          {"SPU3", {3}},
                          {"SK40", {4}},
                          {"牛奶", {}},
                          // typed "%" and "_" are letters, not wildcards
                          {"69%", {}},
                          {"S_U3", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        const auto names = GoodsTable::nameConditions(GoodsTable::keywordTokens(c.keyword));
        const auto code = GoodsTable::codeConditions(c.keyword);
        // The arguments follow the order of the placeholders: first the words of the name, then
        // the code patterns. Each keyword above has at least one word, so the bracket around the
        // name conditions is not left empty.
        GoodsSqlPiece filter{"((" + names.sql + ") OR " + code.sql + ")", names.args};
        filter.args.insert(filter.args.end(), code.args.begin(), code.args.end());
        EXPECT_EQ(idsOf(filter), c.expected);
    }
}

// The search as the goods list runs it: wildcards and the escape sign typed by the cashier are
// letters, and a keyword of signs alone finds only the codes that hold them.
TEST_F(GoodsTableTest, TheGoodsSearchTakesWildcardsAndTheEscapeSignLiterally) {
    // Each sign stands in a name, in a code or in both. The "%" is in the name of goods 1 and in
    // the barcode of goods 5, which tells the two ways of matching apart.
    write({goods(1, "50% off cola"), goods(2, "plain tea"), goods(3, "back\\slash", {sku(30, "69\\30")}),
           goods(4, "under_score", {sku(40, "69_40")}), goods(5, "percent code", {sku(50, "69%50")})});
    struct Case {
        const char* keyword;
        std::vector<int64_t> expected;
    };
    // As wildcards, "%%" would find all five goods, and so would "69%", since each barcode here
    // starts with 69. Taken literally, "%%" stands in no code and "69%" only in that of goods 5.
    const Case cases[] = {
        {"%", {5}},   // only a code holds "%": a name's "%" is no word of it
        {"\\", {3}},  // the escape sign itself
        {"%%", {}},
        {"_", {4}},  // a word sign: names and codes that hold "_"
        {"69%", {5}},
        {"9_4", {4}},
        {"9\\3", {3}},
        {"tea", {2}},
        {"   ", {1, 2, 3, 4, 5}},  // blanks are no keyword
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        GoodsVo query;
        query.keyword = c.keyword;
        // The filter is run over the goods table without any index, so this checks the conditions
        // themselves. The tests of the indexes then measure against it.
        EXPECT_EQ(idsOf(GoodsTable::pageFilter(kStore, query)), c.expected);
    }
}

// A small store for the search: names of Latin and CJK words in mixed case, codes sharing their
// prefixes, and signs that the LIKE patterns and the search index's query language both treat.
std::vector<GoodsEntity> searchStoreGoods(int64_t generation) {
    // Fourteen words. The generation shifts which goods gets which, and as 5 is no multiple of 14,
    // going from generation 0 to 5 changes the word of each goods.
    const std::vector<std::string> words = {
        "Cola",        "cola",    "COLA Zero",   "可口可乐",    "百事可乐",    "Écru tea", "écru TEA",
        "quote\"mark", "50% off", "under_score", "back\\slash", "雪碧 sprite", "milk",     "Milkshake"};
    std::vector<GoodsEntity> list;
    for (int64_t id = 1; id <= 90; ++id) {
        // Goods 1 takes word 1, "cola", in generation 0 and word 6, "écru TEA", in generation 5.
        // The id is added to the name below, so names with the same word still differ.
        const auto word =
            words[static_cast<std::size_t>((id + generation) % static_cast<int64_t>(words.size()))];
        // Goods 2 gets 1000000 + 14 in generation 0, so its code is "691000014". The codes share
        // the start "691000", which gives keywords that match many goods and others that match
        // few.
        const auto code = "69" + std::to_string(1000000 + id * 7 + generation);
        // For ids that divide by 3 the second SKU repeats the code behind a "0": goods 3 holds
        // "691000021" and "0691000021". Elsewhere its code is an empty text, which leaves an empty
        // piece in the joined column.
        std::vector<GoodsSkuData> skus = {sku(id * 10, code),
                                          sku(id * 10 + 1, id % 3 == 0 ? "0" + code : "")};
        if (id % 11 == 0) skus.push_back(sku(id * 10 + 2, "AB\"%_" + std::to_string(id)));
        // a code with a name's words, a blank and a dash
        if (id % 17 == 0) skus.push_back(sku(id * 10 + 3, "Milk 1-" + std::to_string(id + 500)));
        // Each thirteenth goods is unpublished and must not be found, whatever its name and codes
        // hold.
        list.push_back(goods(id, word + " " + std::to_string(id), skus, id % 13 == 0 ? 0 : 1));
    }
    return list;
}

// The search index only narrows: every keyword finds through it exactly what the LIKE conditions
// find reading every row, before and after rows are rewritten, removed and changed.
TEST_F(GoodsTableTest, TheSearchIndexFindsWhatTheLikeConditionsFind) {
    struct Case {
        const char* keyword;
        bool narrowed;  // the indexes can serve it (all but a keyword of one or two digits)
    };
    // "4 " cannot be narrowed, because without its blank it is the single digit "4", while "1 2"
    // can. "7,0691" reaches across the comma between two SKUs: goods 21 joins its codes to
    // "691000147,0691000147" in the first generation.
    const Case cases[] = {
        {"cola", true},        {"COLA", true},      {"cola zero", true},   {"可口可乐", true},
        {"可乐", true},        {"可口 cola", true}, {"écru", true},        {"ÉCRU", true},
        {"Écru tea", true},    {"tea", true},       {"691000", true},      {"691000014", true},
        {"0691000021", true},  {"6910000", true},   {"0691000", true},     {"91001", true},
        {"SPU4", true},        {"SK31", true},      {"quote\"mark", true}, {"\"", true},
        {"%", true},           {"50% off", true},   {"50%", true},         {"_sc", true},
        {"under_", true},      {"k\\sl", true},     {"AB\"%_", true},      {"69,0", true},
        {"1,", true},          {"7,0691", true},    {"milk", true},        {"Milksh", true},
        {"sprite 雪碧", true}, {"nothing", true},   {"1", false},          {"12", false},
        {"123", true},         {"  cola  ", true},  {"cola 1", true},      {"Milk 12", true},
        {"可 乐", true},       {"可乐 12", true},   {"a", true},           {"Co", true},
        {"K", true},           {"e 7", true},       {"_", true},           {"1 2", true},
        {"雪", true},          {"9 cola", true},    {"ÉC", true},          {"ol 4", true},
        {"SP", true},          {"k3", true},        {"a,", true},          {"4 ", false},
        {"milk 1", true},      {"Milk 1-3", true},  {"k 1-", true},        {"1-5", true},
        {" 1-", true},         {"lk 1", true},      {"-3", true},          {"MILK 1-51", true},
        {"ilk 1-", true},      {"1 - 3", true},     {"1-51", true},        {"-534", true},
    };
    // Runs the full set of keywords again after each change of the file, so a stale index entry
    // shows up as a difference from the plain scan of the same moment.
    const auto check = [&](const char* phase) {
        SCOPED_TRACE(phase);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.keyword);
            GoodsVo query;
            query.keyword = c.keyword;
            const auto plain = idsOf(GoodsTable::pageFilter(kStore, query));
            const auto indexed = GoodsTable::indexedPageFilter(kStore, query);
            // The filter has to be absent exactly for the keywords marked so. If it were merely
            // missing, the comparison below would be skipped and the test would pass without
            // looking at the index. A failure ends this lambda, not the test.
            ASSERT_EQ(indexed.has_value(), c.narrowed);
            if (indexed) {
                EXPECT_EQ(idsOf(*indexed), plain);
            }
            // the page's count comes from the same narrowed rows
            EXPECT_EQ(table->queryPage(kStore, query).total.value_or(-1), static_cast<int64_t>(plain.size()));
            // Three kinds of serial goods: 5 is published, 26 is unpublished because it divides by
            // 13, and 200 has no row at all. They are added to the query after the plain keyword
            // has been checked.
            query.goodIdList = std::vector<int64_t>{5, 26, 200};
            const auto withSerials = GoodsTable::indexedPageFilter(kStore, query);
            const auto plainWithSerials = idsOf(GoodsTable::pageFilter(kStore, query));
            // With serials the presence of an indexed filter is not demanded; where there is one,
            // it must agree with the plain filter.
            if (withSerials) {
                EXPECT_EQ(idsOf(*withSerials), plainWithSerials);
            }
            // a serial's goods the indexes list too is counted once
            EXPECT_EQ(table->queryPage(kStore, query).total.value_or(-1),
                      static_cast<int64_t>(plainWithSerials.size()));

            std::vector<int64_t> byBarcode;
            for (const auto& g : table->queryByBarcode(kStore, c.keyword))
                byBarcode.push_back(*g.spuData->goodsId);
            // idsOf lists by goods id and the barcode look-up need not, so the ids are sorted
            // before the comparison.
            std::sort(byBarcode.begin(), byBarcode.end());
            // Takes the keyword as it is, blanks included: "  cola  " is looked for with its
            // blanks here, unlike in the page's search. likeContains makes the pattern for the
            // ESCAPE clause.
            const GoodsSqlPiece barcodeLike{
                "store_id = ? AND bar_code LIKE ? ESCAPE '\\' AND publish_status = 1",
                {kStore, zq_database_kit::likeContains(c.keyword)}};
            EXPECT_EQ(byBarcode, idsOf(barcodeLike));
        }
        EXPECT_EQ(*db().rawQuery("SELECT COUNT(*) AS n FROM goods_search")[0].value("n").toInt(), rowCount())
            << "no row of the index outlives its goods";
        EXPECT_TRUE(
            db().rawQuery("SELECT 1 FROM goods_pair WHERE rowid NOT IN (SELECT id FROM goods)").empty())
            << "no pair outlives its goods";
        EXPECT_EQ(*db().rawQuery("SELECT COUNT(*) AS n FROM goods_pair")[0].value("n").toInt(), rowCount())
            << "one row of pairs per goods";
        // Also covers the columns that the pages sort and filter by, in addition to the texts
        // searched above.
        expectSearchedRowsMirrorGoods();
    };
    // The phases build on one another: each check runs on the rows and index entries that the
    // steps before it left behind.
    write(searchStoreGoods(0));
    check("written");
    write(searchStoreGoods(5));  // every goods rewritten with other names and codes
    // Plain SQL goes past writeBatch, so here the triggers on the goods table have to keep the
    // side tables up to date. The statement removes the twelve multiples of 7; goods 8, changed
    // next, is not among them.
    db().execute("DELETE FROM goods WHERE good_id % 7 = 0");
    db().execute("UPDATE goods SET product_name = 'Cola renamed', bar_code = '6910000' WHERE good_id = 8");
    check("rewritten, removed and changed");

    // a file made before the indexes had them gets them, with their rows, when it opens
    store.close();
    {
        // Opened as a bare Database, because opening the file through the store would put the
        // dropped tables back. The block ends this connection before the store opens the file
        // again.
        auto old = Database::open(root() / "database_dev" / "1" / "store_7.db");
        for (const char* name : {"goods_search_replaced", "goods_search_inserted", "goods_search_deleted",
                                 "goods_search_updated"})
            old->execute(std::string("DROP TRIGGER ") + name);
        // The triggers go first. They fire on writes to goods and would not disappear with this
        // table, so any left over would go on addressing a table that is gone.
        old->execute("DROP TABLE goods_search");
        // nor the pairs, as the files of the landed version
        for (const char* name : {"goods_pair_deleted", "goods_pair_updated"})
            old->execute(std::string("DROP TRIGGER ") + name);
        old->execute("DROP TABLE goods_pair");
        // nor the searched columns' table
        for (const char* name : {"goods_searched_row_deleted", "goods_searched_row_updated"})
            old->execute(std::string("DROP TRIGGER ") + name);
        old->execute("DROP TABLE goods_searched_row");
    }
    // Opening has to create the missing tables and fill them from the rows already present;
    // without the filling, the next check would find too little.
    ASSERT_TRUE(store.openAt(root() / "database_dev" / "1" / "store_7.db"));
    table = store.call<GoodsTable>();
    check("reopened");

    // Switches the pages from the side table of searched columns to the goods rows themselves.
    // Both ways have to give the same answers.
    table->setSearchedRows(false);
    check("the narrowed rows read whole");
}

TEST_F(GoodsTableTest, ThreeOrdersWithMadeToOrderGoodsLastByStock) {
    // Its one published SKU is made to order, so stock_sort_applicable is 0 for this goods.
    auto mto = goods(4, "made", {sku(40, "4", 1, "MADE_TO_ORDER")});
    write({goods(1, "a"), goods(2, "b"), goods(3, "c"), mto});
    // Goods 1 and 3 share 5.0, so their order shows that the goods id decides a tie, rising even
    // when sales fall.
    table->updateSortValues(kStore, GoodsSortField::sales, {{1, 5.0}, {2, 9.0}, {3, 5.0}, {4, 7.0}});
    // The made-to-order goods gets the highest stock, 100.0. It must still come last in the
    // falling order, which proves that the stock figure does not decide its place.
    table->updateSortValues(kStore, GoodsSortField::stock, {{1, 2.0}, {2, 1.0}, {3, 3.0}, {4, 100.0}});
    struct Case {
        std::optional<std::string> field;
        std::optional<bool> desc;
        std::string clause;
        std::vector<int64_t> expected;
    };
    // Without a field the order is rising sales: 1 and 3 with 5.0, then 4 with 7.0, then 2 with
    // 9.0. By falling stock it is 3, 1, 2 with 3.0, 2.0 and 1.0, and then goods 4 despite its
    // 100.0.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "sales ASC, good_id ASC", {1, 3, 4, 2}},
        {"sales", true, "sales DESC, good_id ASC", {2, 4, 1, 3}},
        {"new", true, "good_id DESC", {4, 3, 2, 1}},
        {"new", false, "good_id ASC", {1, 2, 3, 4}},
        {"stock", true, "stock_sort_applicable DESC, stock DESC, good_id ASC", {3, 1, 2, 4}},
        {"stock", false, "stock_sort_applicable DESC, stock ASC, good_id ASC", {2, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clause);
        GoodsVo query;
        query.sortField = c.field;
        query.sortDesc = c.desc;
        const auto clause = GoodsTable::orderByClause(query);
        // The text is checked as well as its effect, since a clause without its last tie-breaker
        // might still give the right order by chance.
        EXPECT_EQ(clause, c.clause);
        EXPECT_EQ(idsOf(GoodsSqlPiece{"store_id = ?", {kStore}}, clause), c.expected);
    }
}

TEST_F(GoodsTableTest, PageAssemblyCountsTheFilterAndDecodesThePageRows) {
    std::vector<GoodsEntity> list;
    for (int64_t id = 1; id <= 45; ++id) list.push_back(goods(id, "g" + std::to_string(id)));
    // Unpublished, so the filter leaves it out and the total is 45 although the table holds 46
    // rows.
    list.push_back(goods(46, "hidden", {}, 0));
    write(list);
    const GoodsSqlPiece filter{"`store_id` = ? AND `publish_status` = ?", {kStore, 1}};
    GoodsVo query;
    query.page = 3;
    query.size = 20;
    zq_database_kit::QueryOptions options;
    options.where = filter.sql;
    options.whereArgs = filter.args;
    options.orderBy = GoodsTable::orderByClause(query);
    options.limit = GoodsTable::kPageSize;
    // Page 3 starts after 2 * 20 = 40 rows, which leaves goods 41 to 45 for it.
    options.offset = (query.page - 1) * GoodsTable::kPageSize;
    const auto rows = db().query("goods", options);

    // The rows are read by the caller and handed in. The filter goes along so that the total can
    // be counted when the rows alone do not tell it.
    const auto page = table->assemblePage(filter, rows, query);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->total, 45);
    // 45 goods at 20 a page round up to 3 pages.
    EXPECT_EQ(page->pages, 3);
    EXPECT_EQ(page->current, 3);
    EXPECT_EQ(page->size, 20);
    ASSERT_EQ(page->data.size(), 5u);
    EXPECT_EQ(page->data[0].spuData->goodsId, 41);

    // a full page and an empty one past the end count; a short one knows its total
    for (const int64_t number : {1, 2, 3, 4, 9}) {
        SCOPED_TRACE(number);
        GoodsVo other = query;
        other.page = number;
        auto otherOptions = options;
        otherOptions.offset = (number - 1) * GoodsTable::kPageSize;
        // Page 3 holds 5 rows after 40 skipped ones, so 40 + 5 = 45 is known without a count. Full
        // pages 1 and 2 may have more behind them, and the empty pages 4 and 9 do not show where
        // the list ended, so those need counting. The page number in the query has to fit the
        // offset of the rows.
        const auto counted = table->assemblePage(filter, db().query("goods", otherOptions), other);
        ASSERT_TRUE(counted.has_value());
        EXPECT_EQ(counted->total, 45);
    }

    // a row without its goods fails the whole page
    db().execute("UPDATE goods SET meta = NULL WHERE good_id = 43");
    // Goods 43 lies on page 3. The result is absent as a whole instead of a page of four goods,
    // and the failure reaches the reporter.
    EXPECT_FALSE(table->assemblePage(filter, db().query("goods", options), query).has_value());
    EXPECT_FALSE(reporter->errors.empty());
}

TEST_F(GoodsTableTest, LookUpsByIdPriceAndBarcode) {
    // Several codes in one goods, with a gap in the middle. One SKU's price is changed next, so
    // that a price taken from the wrong SKU would show.
    auto several = goods(1, "a", {sku(10, "6901111"), sku(11, std::nullopt), sku(12, "4455667")});
    (*several.skuData)[2].retailPrice = "7.25";
    write({several, goods(2, "b", {sku(20, "4455")}), goods(3, "off", {sku(30, "4455999")}, 0)});

    // Compares the complete entity, so every SKU, the missing barcode and the changed price have
    // to survive the way through the database.
    EXPECT_EQ(table->queryById(kStore, 1), several);
    EXPECT_FALSE(table->queryById(kStore, 99).has_value());
    EXPECT_FALSE(table->queryById(kStore + 1, 1).has_value());
    EXPECT_FALSE(table->queryById(kStore, std::nullopt).has_value());
    EXPECT_EQ(table->queryRetailPrice(kStore, 1, 12), "7.25");
    // Two ways to miss: a known goods without that SKU, and then a known SKU asked for under a
    // goods id that has no row. Both give no price and not some default.
    EXPECT_FALSE(table->queryRetailPrice(kStore, 1, 99).has_value());
    EXPECT_FALSE(table->queryRetailPrice(kStore, 99, 12).has_value());

    struct Case {
        const char* code;
        std::vector<int64_t> expected;
    };
    // a part of one of several codes finds the goods; unpublished goods never
    const Case cases[] = {{"4455", {1, 2}}, {"5566", {1}}, {"6901111", {1}}, {"999", {}}, {"", {}}};
    // "4455" starts the third code of goods 1 and is the whole code of goods 2; goods 3 holds it
    // too but is unpublished. "999" occurs in goods 3 alone and so finds nothing. An empty code
    // finds no goods, although an empty pattern would match any text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<int64_t> ids;
        for (const auto& g : table->queryByBarcode(kStore, c.code)) ids.push_back(*g.spuData->goodsId);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.expected);
    }
}

// A store for the whole-code look-up: short codes held by longer ones ("4460" in "44601" and
// "04460"), several codes a goods, a code shared by several goods, codes in other case, quotes and
// backslashes (which the pieces' JSON text quotes), a comma inside one SKU's code, SKUs without a
// code or unpublished, unpublished goods.
std::vector<GoodsEntity> barcodeStoreGoods(int64_t generation) {
    std::vector<GoodsEntity> list;
    for (int64_t id = 1; id <= 120; ++id) {
        // There are 40 base codes, 4455 to 4494, for 120 goods, so three goods share each of them.
        // Goods 5 of generation 0 has 4460, and so do goods 45 and 85.
        const auto base = std::to_string(4455 + (id + generation) % 40);
        // Goods 5 gets "4460", "44605" and "04460": the whole code beside two longer ones that
        // contain it. Where the id does not divide by 5 the third SKU has no code.
        std::vector<GoodsSkuData> skus = {
            sku(id * 10, base, id % 4 == 0 ? 0 : 1), sku(id * 10 + 1, base + std::to_string(id % 7)),
            sku(id * 10 + 2, id % 5 == 0 ? std::optional("0" + base) : std::nullopt)};
        if (id % 9 == 0) skus.push_back(sku(id * 10 + 3, "Ab\"\\" + base));
        // The joined column parts its codes by commas, so this one falls into the pieces "4460"
        // and "99" there, although the SKU's code is the whole "4460,99". A look-up of "99" must
        // not find the goods by the piece.
        if (id % 11 == 0) skus.push_back(sku(id * 10 + 4, base + ",99"));
        if (id % 13 == 0) skus.push_back(sku(id * 10 + 5, (generation % 2 ? "x" : "X") + base));
        // The goods must still be listed once.
        if (id % 8 == 0) skus.push_back(sku(id * 10 + 6, base));  // the same code twice in one goods
        list.push_back(goods(id, "g" + std::to_string(id), skus, id % 17 == 0 ? 0 : 1));
    }
    return list;
}

// The whole-code look-up answers, in row order, the goods of the "contains" look-up that hold an
// SKU of exactly that code, through every kind of write; its table holds each row's codes.
TEST_F(GoodsTableTest, TheWholeBarcodeFindsTheGoodsOfTheContainsQueryWithThatCode) {
    // The reference answer, in two steps: LIKE finds the goods that contain the code, then the
    // decoded SKUs decide whether one has exactly that code. The second step matters for case as
    // well, since LIKE finds "X4460" for "x4460" and the comparison does not. The SKU's own
    // publish status is not looked at.
    const auto oldQuery = [&](const std::string& code) {
        std::vector<int64_t> ids;
        const auto rows = db().rawQuery(
            "SELECT meta FROM goods WHERE store_id = ? AND bar_code LIKE ? ESCAPE '\\' AND publish_status = "
            "1 "
            "ORDER BY id",
            {kStore, zq_database_kit::likeContains(code)});
        for (const auto& row : rows) {
            const auto g =
                fromJsonAsT<GoodsEntity>(nlohmann::ordered_json::parse(*row.value("meta").toText()));
            for (const auto& s : *g->skuData) {
                if (s.barcode == code) {
                    ids.push_back(*g->spuData->goodsId);
                    // Stops at the first matching SKU, so a goods that holds the code twice is
                    // listed once.
                    break;
                }
            }
        }
        return ids;
    };
    const auto check = [&](const char* phase) {
        SCOPED_TRACE(phase);
        // every SKU's code, every piece of the joined column, parts and codes in no goods
        std::set<std::string> codes = {"445", "4460,99", "99", "X4460", "x4460", "Ab\"", "nothing", ","};
        for (const auto& row : db().rawQuery("SELECT bar_code, meta FROM goods")) {
            const auto joined = row.value("bar_code").toText().value_or("");
            // Splits at commas and keeps empty pieces: "111,,333" gives "111", "" and "333". When
            // no comma is left, find returns npos and min turns it into the length, so the last
            // piece ends there and the next start lies past the end. An empty text gives one empty
            // piece.
            for (std::size_t at = 0; at <= joined.size();) {
                const auto comma = std::min(joined.find(',', at), joined.size());
                codes.insert(joined.substr(at, comma - at));
                at = comma + 1;
            }
            const auto g =
                fromJsonAsT<GoodsEntity>(nlohmann::ordered_json::parse(*row.value("meta").toText()));
            // The SKUs' own codes are added too, because a code with a comma inside does not come
            // out of the split whole.
            for (const auto& s : *g->skuData) codes.insert(s.barcode.value_or(""));
        }
        for (const auto& code : codes) {
            SCOPED_TRACE(code);
            std::vector<int64_t> whole;
            for (const auto& g : table->queryByWholeBarcode(kStore, code))
                whole.push_back(*g.entity()->spuData->goodsId);
            // Not sorted first: the look-up has to return the goods in row order, as the reference
            // does. An empty code must find nothing, even though many SKUs have no code.
            EXPECT_EQ(whole, code.empty() ? std::vector<int64_t>{} : oldQuery(code));
        }
        // In the last phase the table has been dropped, so just the look-ups are compared.
        if (!hasTable(db(), std::string(GoodsTable::kBarcodeName))) return;
        // the table holds the pieces of every row's joined codes, and nothing else
        std::set<std::pair<int64_t, std::string>> pieces;
        for (const auto& row : db().rawQuery("SELECT id, bar_code FROM goods")) {
            const auto joined = row.value("bar_code").toText().value_or("");
            for (std::size_t at = 0; at <= joined.size();) {
                const auto comma = std::min(joined.find(',', at), joined.size());
                // Empty pieces are left out, since the table must hold none for SKUs without a
                // code. Both sides are sets, so a code that stands twice in one goods counts as
                // one pair.
                if (comma > at) pieces.emplace(*row.value("id").toInt(), joined.substr(at, comma - at));
                at = comma + 1;
            }
        }
        std::set<std::pair<int64_t, std::string>> stored;
        for (const auto& row : db().rawQuery("SELECT goods_row, code FROM goods_barcode"))
            stored.emplace(*row.value("goods_row").toInt(), *row.value("code").toText());
        EXPECT_EQ(stored, pieces);
    };
    write(barcodeStoreGoods(0));
    check("written");
    write(barcodeStoreGoods(3));  // every goods rewritten with other codes
    // The same goods ids with the codes of the first generation, in another store. Their table
    // rows must exist, but look-ups for kStore must not return them.
    db().transaction([&](Database& d) { GoodsTable::writeBatch(d, kStore + 1, barcodeStoreGoods(0)); });
    db().execute("DELETE FROM goods WHERE store_id = ? AND good_id % 6 = 0", {kStore});
    auto changed = goods(7, "changed", {sku(70, "4460"), sku(71, "77\"7")});
    // The joined column and the meta text are changed together: the table's pieces follow from the
    // column, while the exact comparison reads the SKUs out of the meta text.
    db().execute("UPDATE goods SET bar_code = '4460,77\"7', meta = ? WHERE store_id = ? AND good_id = 7",
                 {GoodsTable::toRow(kStore, changed, {}).value("meta"), kStore});
    // Leaves the codes alone, so the pieces of goods 5 have to be the same afterwards, in both
    // stores.
    db().execute("UPDATE goods SET product_name = 'renamed' WHERE good_id = 5");
    // a text written another way (an offline package's, indented) is read the same
    const auto stored = db().rawQuery("SELECT meta FROM goods WHERE store_id = ? AND good_id = 9", {kStore});
    // Parsed and written again with an indent of 2: the same goods with other blanks in its text.
    // A look-up that relied on the compact form would miss it.
    const auto indented = nlohmann::ordered_json::parse(*stored.front().value("meta").toText()).dump(2);
    db().execute("UPDATE goods SET meta = ? WHERE store_id = ? AND good_id = 9", {indented, kStore});
    check("rewritten, removed and changed");

    // a file made before the table had it gets it, with its rows, when it opens
    store.close();
    {
        // A bare connection again, so that nothing restores the table before the store itself
        // opens the file.
        auto old = Database::open(root() / "database_dev" / "1" / "store_7.db");
        for (const char* name : {"goods_barcode_replaced", "goods_barcode_inserted", "goods_barcode_deleted",
                                 "goods_barcode_updated"})
            old->execute(std::string("DROP TRIGGER ") + name);
        old->execute("DROP TABLE goods_barcode");
    }
    ASSERT_TRUE(store.openAt(root() / "database_dev" / "1" / "store_7.db"));
    table = store.call<GoodsTable>();
    check("reopened");

    // without the table the whole code goes the "contains" way and finds the same
    db().execute("DROP TABLE goods_barcode");
    // Tells the table object that its side table is gone, so that it stops using it.
    table->setBarcodeTable(false);
    check("without the table");
}

// Goods of several kinds: publish statuses, first categories (some none) and activity flags.
std::vector<GoodsEntity> kindStoreGoods(int64_t generation) {
    std::vector<GoodsEntity> list;
    for (int64_t id = 1; id <= 300; ++id) {
        // Odd ids are "cola", even ones "tea". Each sixth goods is unpublished, shifted by the
        // generation: goods 6 in generation 0 and goods 5 in generation 1.
        auto g = goods(id, (id % 2 ? "cola " : "tea ") + std::to_string(id), {},
                       (id + generation) % 6 == 0 ? 0 : 1);
        auto& spu = *g.spuData;
        // The category runs from 0 to 3, and each twenty-third goods has none, which is stored as
        // NULL and differs from category 0.
        spu.firstCategoryId =
            (id + generation) % 23 == 0 ? std::nullopt : std::optional<int64_t>((id + generation) % 4);
        spu.isBundle = (id + generation) % 3 == 0;
        spu.isAddOn = id % 5 == 0;
        // Generation 0 makes the product 0 for any id, so all its goods have the flag; in
        // generation 1 it is each seventh. A rewrite from one to the other changes the activity
        // type of most goods.
        spu.isPresale = (id * generation) % 7 == 0;
        list.push_back(std::move(g));
    }
    return list;
}

// The page reads its ids first and its rows after them: it holds the rows, in the order, of the
// one query over whole rows, for every order, filter and page.
TEST_F(GoodsTableTest, ThePageHoldsTheRowsOfTheQueryOverWholeRows) {
    // 50 of the 300 goods are unpublished, which leaves 250 for a query without a keyword or
    // category.
    write(kindStoreGoods(0));
    // sales and stock with ties, so that the goods id decides within them
    std::vector<std::pair<int64_t, double>> sales;
    std::vector<std::pair<int64_t, double>> stock;
    for (int64_t id = 1; id <= 300; ++id) {
        sales.emplace_back(id, static_cast<double>(id % 13));
        // Stock takes five values, each shared by 60 goods. Such a tie is longer than a page, so a
        // page that broke ties otherwise than by goods id would show other goods at its edges.
        stock.emplace_back(id, static_cast<double>((id * 7) % 5));
    }
    ASSERT_TRUE(table->updateSortValues(kStore, GoodsSortField::sales, sales));
    ASSERT_TRUE(table->updateSortValues(kStore, GoodsSortField::stock, stock));
    expectSearchedRowsMirrorGoods();
    struct Order {
        std::optional<std::string> field;
        std::optional<bool> desc;
    };
    const Order orders[] = {{std::nullopt, std::nullopt},
                            {"sales", true},
                            {"new", true},
                            {"new", false},
                            {"stock", true},
                            {"stock", false}};
    for (const auto& order : orders) {
        // Longer words, two-character ones, single characters beside a digit and no keyword at
        // all, so that the page is tried both with and without narrowing.
        for (const char* keyword : {"", "cola", "12", "co", "a 1", "te 2"}) {
            for (const std::optional<int64_t> category :
                 {std::optional<int64_t>(), std::optional<int64_t>(2)}) {
                // Page 30 lies past the end: 250 goods fill 13 pages at most. It must be empty and
                // still report the right total.
                for (const int64_t page : {1, 2, 5, 8, 30}) {
                    GoodsVo query;
                    query.sortField = order.field;
                    query.sortDesc = order.desc;
                    query.keyword = keyword;
                    query.category = category;
                    query.page = page;
                    SCOPED_TRACE(GoodsTable::orderByClause(query) + " / " + keyword + " / " +
                                 std::to_string(category.value_or(-1)) + " / " + std::to_string(page));
                    const auto filter = GoodsTable::pageFilter(kStore, query);
                    zq_database_kit::QueryOptions options;
                    // The reference query orders and cuts in one step over the goods table, so its
                    // ids are what the two-step reading of the page has to reproduce.
                    options.columns = {"good_id"};
                    options.where = filter.sql;
                    options.whereArgs = filter.args;
                    options.orderBy = GoodsTable::orderByClause(query);
                    options.limit = GoodsTable::kPageSize;
                    options.offset = (page - 1) * GoodsTable::kPageSize;
                    std::vector<int64_t> expected;
                    for (const auto& row : db().query("goods", options))
                        expected.push_back(*row.value("good_id").toInt());
                    std::vector<int64_t> shown;
                    const auto result = table->queryPage(kStore, query);
                    for (const auto& g : result.data) shown.push_back(*g.spuData->goodsId);
                    EXPECT_EQ(shown, expected);
                    EXPECT_EQ(
                        result.total,
                        *db().rawQuery("SELECT COUNT(*) AS n FROM goods WHERE " + filter.sql, filter.args)[0]
                             .value("n")
                             .toInt());
                }
            }
        }
    }
}

// A keyword page reads its narrowed rows in the order the indexes list them and sorts them itself:
// SQLite builds no temporary b-tree for it, whatever the keyword, the order and the serials.
TEST_F(GoodsTableTest, AKeywordPageIsReadWithoutATemporaryBTree) {
    write(kindStoreGoods(0));
    // Joins the detail texts of SQLite's plan into one string. EXPLAIN QUERY PLAN does not run the
    // query itself, so a keyword that matches none of these goods still serves.
    const auto planOf = [&](const std::string& sql, const zq_database_kit::DbArgs& args) {
        std::string plan;
        for (const auto& row : db().rawQuery("EXPLAIN QUERY PLAN " + sql, args))
            plan += row.value("detail").toText().value_or("") + "\n";
        return plan;
    };
    for (const std::optional<std::string>& field :
         {std::optional<std::string>(), std::optional<std::string>("new"),
          std::optional<std::string>("stock")}) {
        for (const char* keyword : {"cola", "co", "a 1", "te 2", "SPU4", "691000"}) {
            for (const bool serials : {false, true}) {
                GoodsVo query;
                query.sortField = field;
                query.keyword = keyword;
                if (serials) query.goodIdList = std::vector<int64_t>{5, 26};
                SCOPED_TRACE(GoodsTable::orderByClause(query) + " / " + keyword +
                             (serials ? " / serials" : ""));
                const auto narrowed = GoodsTable::narrowedPage(kStore, query);
                // Each keyword here has to be one that the indexes can serve; otherwise there
                // would be no query to look at.
                ASSERT_TRUE(narrowed);
                for (const bool searchedRows : {true, false}) {
                    // Both sources of the narrowed rows are checked: the side table of searched
                    // columns and the goods table.
                    const auto rows = GoodsTable::narrowedRowsQuery(*narrowed, query, searchedRows);
                    const auto plan = planOf(rows.sql, rows.args);
                    // SQLite reports its own sorting or grouping step with these words. Their
                    // absence shows that the rows come as the indexes list them and that the
                    // sorting is left to the page. The plan is printed when the check fails.
                    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
                }
            }
        }
    }
    // The second step of a page, which reads a row by its id. It should go straight to the row
    // through the primary key.
    const auto plan = planOf(std::string(GoodsTable::kPageRowSql), {int64_t{1}});
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    EXPECT_NE(plan.find("INTEGER PRIMARY KEY"), std::string::npos) << plan;
}

// A trigram every name holds ("Goo" of "Goods") lists too many rows to narrow by: a page is
// narrowed by the rarer trigrams and its conditions decide, so it shows what the whole query shows.
TEST_F(GoodsTableTest, APageLeavesOutTheCommonTrigramsAndShowsTheSameGoods) {
    std::vector<GoodsEntity> list;
    // 200 rows more than kCommonTermRows, and each name holds "Goods", so its trigrams pass the
    // limit. The ending makes every third goods a "tea" and the others "cola".
    for (int64_t id = 1; id <= GoodsTable::kCommonTermRows + 200; ++id)
        list.push_back(goods(id, "Goods " + std::to_string(id) + (id % 3 == 0 ? " tea" : " cola")));
    // a term's verdict follows the goods written: "Goo" is rare among a few goods, common among many
    write(std::vector<GoodsEntity>(list.begin(), list.begin() + 10));
    // Terms are passed in double quotes, as FTS5 takes strings. With ten goods written, "Goo" is
    // still rare, and "123" counts as rare although no row holds it.
    EXPECT_EQ(table->rareTerms({"\"Goo\"", "\"123\""}), (std::vector<std::string>{"\"Goo\"", "\"123\""}));
    write(list);
    EXPECT_EQ(table->rareTerms({"\"Goo\"", "\"123\"", "\"ood\""}), std::vector<std::string>{"\"123\""});
    // Leaving out every term would leave nothing to narrow by, so a list made up of common terms
    // comes back whole.
    EXPECT_EQ(table->rareTerms({"\"Goo\"", "\"ood\""}), (std::vector<std::string>{"\"Goo\"", "\"ood\""}))
        << "all common: all of them";
    // Mixes of common and rare parts: "Goods" has common trigrams alone, "Goods 123" has a rare
    // one beside them, and the short "12" in "Goods 12" is no trigram at all.
    for (const char* keyword :
         {"Goods 123", "Goods 12", "oods 1100 cola", "Goods tea", "Goods", "Goods 99 tea"}) {
        for (const int64_t page : {1, 3}) {
            SCOPED_TRACE(std::string(keyword) + " / " + std::to_string(page));
            GoodsVo query;
            query.keyword = keyword;
            query.page = page;
            const auto filter = GoodsTable::pageFilter(kStore, query);
            const auto all = idsOf(filter, GoodsTable::orderByClause(query));
            expectPageOf(query, all);
        }
    }
}

// Short words against a plain LIKE scan written out here (the tokens by hand, not the table's own
// filter): names where the word stands at either edge, inside another word or twice, non-ASCII
// letters (they part words, as signs do; LIKE folds only ASCII case), ideographs; every page with
// its total, in the sales order.
TEST_F(GoodsTableTest, AShortWordsPagesAreThoseOfAPlainLikeScan) {
    const std::vector<std::string> names = {
        "10 Goods",  "Goods 10",   "goods1010",  "GOODS 110", "Goods 1 0", "Goods_10 x", "Goods-10",
        "Écrou 10",  "écrou 101",  "ÉCROU 10",   "可乐10",    "雪碧 10号", "x10x goods", "0110 goods",
        "Go ods 10", "Goodsgoods", "Goods 01 1", "é10 Goods", "10é",       "Goods"};
    std::vector<GoodsEntity> list;
    std::vector<std::pair<int64_t, double>> sales;
    for (int64_t id = 1; id <= 140; ++id) {
        // The names repeat after 20 ids, starting with "Goods 10" for goods 1, as the id and not
        // the id minus one is the index. The 140 goods hold each name seven times.
        const auto& name = names[static_cast<std::size_t>(id) % names.size()];
        list.push_back(goods(id, name, {sku(id * 10, "69" + std::to_string(id))}, id % 9 == 0 ? 0 : 1));
        // Seven different values for 140 goods, so the goods id decides the order within large
        // groups.
        sales.emplace_back(id, static_cast<double>(id % 7));
    }
    write(list);
    ASSERT_TRUE(table->updateSortValues(kStore, GoodsSortField::sales, sales));
    struct Case {
        const char* keyword;
        std::vector<const char*> tokens;
    };
    // The tokens are written by hand as the words to expect: "écrou 10" gives "crou" and "10",
    // since the non-ASCII letter parts words and is dropped. "é1" leaves just "1", while
    // ideographs stay in their word.
    const Case cases[] = {{"Goods 10", {"Goods", "10"}},
                          {"goods 10", {"goods", "10"}},
                          {"10 goods", {"10", "goods"}},
                          {"écrou 10", {"crou", "10"}},
                          {"ÉCROU 1", {"CROU", "1"}},
                          {"Éc", {"c"}},
                          {"é1", {"1"}},
                          {"可乐 10", {"可乐", "10"}},
                          {"x1", {"x1"}},
                          {"Goods 01", {"Goods", "01"}},
                          {"s 1", {"s", "1"}},
                          {"G 0", {"G", "0"}},
                          {"oo", {"oo"}},
                          {"号", {"号"}}};
    for (const auto& c : cases) {
        // Hides the outer list of names within this loop. The arguments are collected in the order
        // of the placeholders below: the store, the words, then the code patterns.
        std::string names;
        DbArgs args{kStore};
        for (const char* token : c.tokens) {
            // No ESCAPE clause is needed, because none of the hand-written tokens or keywords
            // contains a wildcard.
            names += std::string(names.empty() ? "" : " AND ") + "product_name LIKE ?";
            args.emplace_back("%" + std::string(token) + "%");
        }
        std::string codes;
        for (const char* column : {"spu_code", "sku_code", "bar_code"}) {
            codes += std::string(codes.empty() ? "" : " OR ") + column + " LIKE ?";
            // Codes are compared with the whole keyword, its blank and its non-ASCII letters
            // included, and not with the tokens.
            args.emplace_back("%" + std::string(c.keyword) + "%");
        }
        std::vector<int64_t> all;
        for (const auto& row :
             db().rawQuery("SELECT good_id FROM goods WHERE store_id = ? AND publish_status = 1 AND ((" +
                               names + ") OR " + codes + ") ORDER BY sales DESC, good_id ASC",
                           args))
            all.push_back(*row.value("good_id").toInt());
        for (const int64_t page : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.keyword) + " / " + std::to_string(page));
            GoodsVo query;
            query.keyword = c.keyword;
            query.sortField = "sales";
            query.sortDesc = true;
            query.page = page;
            expectPageOf(query, all);
        }
    }
}

// A row's pairs are told apart by every byte: codes whose pairs of four-byte characters differ only
// in their last byte, or a pair from one of its single characters, each find their own goods.
TEST_F(GoodsTableTest, ShortCodesOfFourByteCharactersFindOnlyTheirGoods) {
    // Goods 3 holds in one code both of the pairs that goods 1 and 2 hold separately, so it
    // belongs to the answers for both. Goods 4 has a single one of these characters behind an "x".
    write({goods(1, "Tea", {sku(10, "\xF0\x9F\x98\x80\xF0\x9F\x98\x81-1")}),
           goods(2, "Tea", {sku(20, "\xF0\x9F\x98\x80\xF0\x9F\x98\x82-2")}),
           goods(3, "Tea", {sku(30, "\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x80\xF0\x9F\x98\x82")}),
           goods(4, "Tea", {sku(40, "x\xF0\x9F\x98\x81")})});
    struct Case {
        const char* keyword;
        std::vector<int64_t> ids;
    };
    // An index entry cut short by a byte would mix up the first two keywords. The third is a
    // single character and has to be found inside the pairs as well as beside an "x".
    const Case cases[] = {{"\xF0\x9F\x98\x80\xF0\x9F\x98\x81", {1, 3}},
                          {"\xF0\x9F\x98\x80\xF0\x9F\x98\x82", {2, 3}},
                          {"\xF0\x9F\x98\x81", {1, 3, 4}},
                          {"\xF0\x9F\x98\x82-", {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        GoodsVo query;
        query.keyword = c.keyword;
        query.sortField = "new";
        query.page = 1;
        const auto all = idsOf(GoodsTable::pageFilter(kStore, query), GoodsTable::orderByClause(query));
        // The plain filter is held to the written ids first, so the page is then compared with a
        // list known to be right.
        EXPECT_EQ(all, c.ids);
        expectPageOf(query, all);
    }
}

// The pairs index lists no unpublished goods: a goods published later, by a rewrite or by an update
// of its row (its id changed with it or not), is found by a short word again, and one unpublished
// is not shown.
TEST_F(GoodsTableTest, AShortWordFindsTheGoodsPublishedAfterTheyWereWritten) {
    // Goods 1 has the name looked for but is unpublished, so the first look must show goods 2
    // alone. Goods 3 stays unpublished to the end, and its "1 0" does not contain "10" either.
    write({goods(1, "Goods 10 tea", {}, 0), goods(2, "Goods 10 cola"), goods(3, "Goods 1 0", {}, 0)});
    const auto expectShown = [&](const char* phase, const std::vector<int64_t>& ids) {
        SCOPED_TRACE(phase);
        for (const char* keyword : {"Goods 10", "oo", "10 t"}) {
            SCOPED_TRACE(keyword);
            GoodsVo query;
            query.keyword = keyword;
            query.page = 1;
            const auto all = idsOf(GoodsTable::pageFilter(kStore, query), GoodsTable::orderByClause(query));
            expectPageOf(query, all);
            // The written ids belong to this keyword. For the other two the page is compared with
            // what the plain filter finds at that moment.
            if (std::string(keyword) == "Goods 10") {
                EXPECT_EQ(all, ids);
            }
        }
    };
    expectShown("written", {2});
    // Changes the status and nothing else. The texts are the same as before, yet the goods has to
    // enter the pairs index now, as it was not listed while unpublished.
    db().execute("UPDATE goods SET publish_status = 1 WHERE good_id = 1");
    expectShown("published by an update", {1, 2});
    db().execute("UPDATE goods SET publish_status = 0 WHERE good_id = 2");
    expectShown("unpublished by an update", {1});
    // The index entries are keyed by the row's id, so the goods has to be listed under 900, and an
    // entry under its former id must not remain.
    db().execute("UPDATE goods SET id = 900, publish_status = 1 WHERE good_id = 2");
    expectShown("published with a new id", {1, 2});
    // Two separate writes, so that the second one replaces a row that is unpublished and therefore
    // not listed in the pairs. Replacing it must cope with that and list the new row.
    write({goods(1, "Goods 10 tea", {}, 0)});
    write({goods(1, "Goods 10 tea")});
    expectShown("rewritten unpublished, then published", {1, 2});
}

// A keyword page follows every change of the goods, on this connection or another, committed or
// rolled back, and goods rows whose texts LIKE does not read as their bytes (a blob, malformed UTF-8,
// a NUL) are found as LIKE finds them.
TEST_F(GoodsTableTest, AKeywordPageFollowsEveryChangeOfTheGoods) {
    std::vector<GoodsEntity> list;
    for (int64_t id = 1; id <= 90; ++id)
        list.push_back(goods(id, "Goods " + std::to_string(id) + (id % 4 == 0 ? " tea" : " cola"), {},
                             id % 11 == 0 ? 0 : 1));
    write(list);
    const auto expectPages = [&](const char* phase) {
        SCOPED_TRACE(phase);
        // Two words, a single digit, a word with its first letter cut off, a plain word, a code
        // and a non-ASCII letter. Between them they use the different ways a page can search.
        for (const char* keyword : {"Goods 1", "1", "oods 2", "cola", "SPU3", "é"}) {
            for (const std::optional<std::string>& field :
                 {std::optional<std::string>(), std::optional<std::string>("new")}) {
                SCOPED_TRACE(keyword);
                GoodsVo query;
                query.keyword = keyword;
                query.sortField = field;
                query.sortDesc = true;
                query.page = 1;
                expectPageOf(query,
                             idsOf(GoodsTable::pageFilter(kStore, query), GoodsTable::orderByClause(query)));
            }
        }
    };
    expectPages("written");
    // A second connection to the same file. This connection does not see those statements pass, so
    // whatever it keeps in memory has to be checked against the file before it is used.
    auto other = zq_database_kit::Database::open(db().path());
    other->execute("UPDATE goods SET product_name = 'Goods 77 lemon' WHERE good_id IN (12, 21)");
    // Goods 11 was written unpublished, so it has to appear on pages that left it out a moment
    // ago.
    other->execute("UPDATE goods SET publish_status = 1 WHERE good_id = 11");
    expectPages("changed on another connection");
    std::vector<std::pair<int64_t, double>> sales;
    for (int64_t id = 1; id <= 90; ++id) sales.emplace_back(id, static_cast<double>((id * 7) % 10));
    // The names stay the same, but the order of the pages without a sort field changes with the
    // sales.
    ASSERT_TRUE(table->updateSortValues(kStore, GoodsSortField::sales, sales));
    expectPages("sort values written");
    db().execute("DELETE FROM goods WHERE good_id BETWEEN 10 AND 19");
    expectPages("removed");
    // Within the transaction expectPageOf stops after its first look, since the settled copy is
    // not used there. The changed name must show all the same.
    db().begin(false);
    db().execute("UPDATE goods SET product_name = 'Goods 1 gone' WHERE good_id = 1");
    expectPages("inside a transaction");
    // The row has its former name again. A page that had kept something from inside the
    // transaction would still show the changed one.
    db().rollback();
    expectPages("rolled back");
    // CAST from a blob to TEXT keeps the bytes as they are, without checking that they form proper
    // UTF-8. The expected side runs LIKE on the same row, so the page has to agree with SQLite's
    // own reading of such a text.
    other->execute(
        "UPDATE goods SET product_name = CAST(x'476f6f647320313120c3a9a9' AS TEXT) WHERE good_id = 31");
    expectPages("a malformed name");
    // LIKE reads "é" and the byte after it as one other letter
    other->execute("UPDATE goods SET spu_code = CAST(x'5350553334c3a9a9' AS TEXT) WHERE good_id = 34");
    expectPages("a malformed code");
    other->execute(
        "UPDATE goods SET product_name = CAST(x'476f6f64732031300020636f6c61' AS TEXT) WHERE good_id = 32");
    expectPages("a name holding a NUL");
    // A blob in a text column keeps its type in SQLite, so this row differs from the others in
    // type and not just in content.
    other->execute("UPDATE goods SET product_name = x'476f6f6473203120626c6f62' WHERE good_id = 33");
    expectPages("a name that is a blob");
}

// Many new goods written and removed leave the search indexes in pieces; merged, they show the
// same pages from fewer pieces.
TEST_F(GoodsTableTest, TheMergedSearchIndexesShowTheSamePages) {
    std::vector<GoodsEntity> list;
    for (int64_t id = 1; id <= 120; ++id) list.push_back(goods(id, "Goods " + std::to_string(id) + " tea"));
    write(list);
    // Six rounds of 40 goods written and removed again, each in its own steps, so that the indexes
    // grow by many small additions. The goods left at the end are the first 120.
    for (int64_t round = 0; round < 6; ++round) {
        std::vector<GoodsEntity> added;
        for (int64_t id = 1000; id < 1040; ++id)
            added.push_back(goods(id, "Goods " + std::to_string(id) + " new"));
        write(added);
        db().execute("DELETE FROM goods WHERE good_id >= 1000");
    }
    // FTS5 keeps its index in blocks in a table named after the index with "_data" added. The
    // number of its rows shows how many pieces there are.
    const auto pieces = [&](const char* index) {
        return *db().rawQuery("SELECT COUNT(*) AS n FROM " + std::string(index) + "_data")[0]
                    .value("n")
                    .toInt();
    };
    const auto expectPages = [&](const char* phase) {
        SCOPED_TRACE(phase);
        for (const char* keyword : {"Goods 10", "1", "ea", "Goods 1 tea"}) {
            for (const int64_t page : {1, 3}) {
                SCOPED_TRACE(std::string(keyword) + " / " + std::to_string(page));
                GoodsVo query;
                query.keyword = keyword;
                query.page = page;
                expectPageOf(query,
                             idsOf(GoodsTable::pageFilter(kStore, query), GoodsTable::orderByClause(query)));
            }
        }
    };
    expectPages("in pieces");
    // Taken before the merge, as the later counts have to be smaller than these.
    const auto pairs = pieces("goods_pair");
    const auto trigrams = pieces("goods_search");
    ASSERT_TRUE(GoodsTable::mergeSearchIndexes(db()));
    EXPECT_LT(pieces("goods_pair"), pairs);
    EXPECT_LT(pieces("goods_search"), trigrams);
    // Fewer pieces alone prove little; the same pages after the merge show that no goods was lost
    // from the indexes.
    expectPages("merged");
}

// The totals of pages without a keyword come from the kept counts: for every filter of kinds
// they equal a count of the rows, through every kind of write.
TEST_F(GoodsTableTest, TheKeptCountsAreTheCountsOfTheRowsOfEveryFilter) {
    const auto storeGoods = kindStoreGoods;
    // 25 pairs of category and activity are tried, with absent ones for "no filter". Category 99
    // belongs to no goods, so its total must be 0 and not missing.
    const auto check = [&](const char* phase) {
        SCOPED_TRACE(phase);
        for (const std::optional<int64_t> category :
             {std::optional<int64_t>(), std::optional<int64_t>(0), std::optional<int64_t>(1),
              std::optional<int64_t>(3), std::optional<int64_t>(99)}) {
            for (const std::optional<int64_t> activity :
                 {std::optional<int64_t>(), std::optional<int64_t>(0), std::optional<int64_t>(1),
                  std::optional<int64_t>(3), std::optional<int64_t>(16)}) {
                SCOPED_TRACE(std::to_string(category.value_or(-1)) + " / " +
                             std::to_string(activity.value_or(-1)));
                GoodsVo query;
                query.category = category;
                query.activityType = activity;
                // Blanks are no keyword, so these pages have to be served like ones without any.
                query.keyword = "  ";
                const auto filter = GoodsTable::pageFilter(kStore, query);
                // The rows are counted with the page's own filter, so a kept count that has
                // drifted from the rows differs at once.
                const auto counted =
                    *db().rawQuery("SELECT COUNT(*) AS n FROM goods WHERE " + filter.sql, filter.args)[0]
                         .value("n")
                         .toInt();
                // Page 40 is past the end. Its total has to be the same as that of the first page.
                for (const int64_t page : {1, 2, 40}) {
                    query.page = page;
                    EXPECT_EQ(table->queryPage(kStore, query).total, counted) << "page " << page;
                }
            }
        }
        expectSearchedRowsMirrorGoods();
        if (!hasTable(db(), std::string(GoodsTable::kCountName))) return;
        const std::string kinds = "store_id, publish_status, first_category_id, activity_type";
        // One kind may be spread over several rows of the count table, so the rows are summed
        // before the comparison. Kinds whose sum has come down to 0 are left out, because no goods
        // row stands for them on the other side.
        EXPECT_EQ(db().rawQuery("SELECT " + kinds + ", SUM(n) AS n FROM goods_count GROUP BY " + kinds +
                                " HAVING SUM(n) != 0 ORDER BY " + kinds),
                  db().rawQuery("SELECT " + kinds + ", COUNT(*) AS n FROM goods GROUP BY " + kinds +
                                " ORDER BY " + kinds));
    };
    write(storeGoods(0));
    check("written");
    write(storeGoods(1));  // rewritten into other kinds
    // Replacing rows by equal ones has to take away as much as it adds; counting the new rows
    // alone would double the numbers.
    write(storeGoods(1));  // and again unchanged
    db().transaction([&](Database& d) { GoodsTable::writeBatch(d, kStore + 1, storeGoods(2)); });
    db().execute("DELETE FROM goods WHERE store_id = ? AND good_id % 10 = 0", {kStore});
    // Turns each status of 0 into 1 and the reverse, and moves the goods to no category. One
    // statement so changes two parts of the kind, and the goods has to leave its old kind and
    // enter the new one.
    db().execute(
        "UPDATE goods SET publish_status = 1 - publish_status, first_category_id = NULL "
        "WHERE good_id % 9 = 0");
    db().execute("UPDATE goods SET activity_type = 16 WHERE good_id % 11 = 0");
    // Sort values are no part of a kind, so the counts must come through this unchanged.
    ASSERT_TRUE(table->updateSortValues(kStore, GoodsSortField::sales, {{3, 5.0}, {4, 6.0}}));
    check("rewritten, removed and changed");

    store.close();
    {
        auto old = Database::open(root() / "database_dev" / "1" / "store_7.db");
        for (const char* name :
             {"goods_count_replaced", "goods_count_inserted", "goods_count_deleted", "goods_count_updated"})
            old->execute(std::string("DROP TRIGGER ") + name);
        old->execute("DROP TABLE goods_count");
    }
    ASSERT_TRUE(store.openAt(root() / "database_dev" / "1" / "store_7.db"));
    table = store.call<GoodsTable>();
    check("reopened");

    // The totals then have to be counted from the goods rows, and they must be the same as the
    // kept ones.
    table->setCountTable(false);
    check("without the counts");
}

TEST_F(GoodsTableTest, SortValuesAreWrittenInOneTransaction) {
    std::vector<GoodsEntity> list;
    for (int64_t id = 1; id <= 1200; ++id) list.push_back(goods(id, "g"));
    write(list);
    std::vector<std::pair<int64_t, double>> values;
    // Halves of whole numbers are exact in a double, so the sum below can be compared for
    // equality.
    for (int64_t id = 1; id <= 1200; ++id) values.emplace_back(id, static_cast<double>(id) / 2);
    values.emplace_back(5000, 1.0);  // no row: nothing is created
    ASSERT_TRUE(table->updateSortValues(kStore, GoodsSortField::stock, values));
    // The sum of id / 2 for 1 to 1200 is 1200 * 1201 / 4 = 360300. The value for goods 5000 would
    // make it 360301.
    EXPECT_EQ(*db().rawQuery("SELECT SUM(stock) AS s FROM goods")[0].value("s").toReal(), 1200.0 * 1201 / 4);
    EXPECT_EQ(rowCount(), 1200);
    // Writing the stock leaves the sales column as it was.
    EXPECT_EQ(rowOf(7).value("sales"), DbValue(0.0));

    // This field stands for the order by goods id and has no sort value to store, so the call
    // reports false. An empty list for a real field, in contrast, is a success with nothing to do.
    EXPECT_FALSE(table->updateSortValues(kStore, GoodsSortField::newProducts, {{1, 3.0}}));
    EXPECT_TRUE(table->updateSortValues(kStore, GoodsSortField::sales, {}));

    // a failing update leaves every batch before it unwritten
    db().execute(
        "CREATE TRIGGER refuse BEFORE UPDATE OF sales ON goods WHEN NEW.good_id = 1100 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Goods 1100 is refused by the trigger, after many others of the 1200 have been updated.
    std::vector<std::pair<int64_t, double>> sales;
    for (int64_t id = 1; id <= 1200; ++id) sales.emplace_back(id, 1.0);
    EXPECT_FALSE(table->updateSortValues(kStore, GoodsSortField::sales, sales));
    // The sales were 0.0 before, so any update that had been kept would bring the sum above zero.
    EXPECT_EQ(*db().rawQuery("SELECT SUM(sales) AS s FROM goods")[0].value("s").toReal(), 0.0);
}

}  // namespace
}  // namespace data_module::testing
