// The goods page, goods insert, serial look-up, store cursors and retail-price flush, asked from
// the UI thread of the real sync thread on real store database files.
#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "core_base/src/base/event_hub.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/store_goods_handlers.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"

#include <nlohmann/json.hpp>

namespace data_module::testing {
namespace {

using zq_database_kit::DbValue;

constexpr int64_t kStoreId = 311;

GoodsEntity storeGoods(int64_t goodsId, int64_t publish = 1, bool bundle = false, bool giftPurchase = false) {
    GoodsEntity goods;
    GoodsSpuData spu;
    spu.goodsId = goodsId;
    spu.name = "Goods " + std::to_string(goodsId);
    spu.spuCode = "SPU" + std::to_string(goodsId);
    spu.publishStatus = publish;
    spu.firstCategoryId = goodsId % 2 == 0 ? 100 : 200;
    spu.isBundle = bundle;
    spu.isGiftPurchase = giftPurchase;
    goods.spuData = std::move(spu);
    GoodsSkuData sku;
    sku.id = goodsId * 10;
    sku.skuCode = "SK" + std::to_string(goodsId);
    sku.publishStatus = 1;
    sku.retailPrice = "1.5";
    goods.skuData = List<GoodsSkuData>{std::move(sku)};
    return goods;
}

List<JsonMap> goodsMaps(int64_t from, int64_t to) {
    List<JsonMap> maps;
    for (int64_t id = from; id <= to; ++id) maps.emplace_back(storeGoods(id).toJson());
    return maps;
}

GoodsPosPullSpuItem priceItem(int64_t goodsId, const std::string& price) {
    GoodsPosPullSpuItem item;
    item.goodsId = goodsId;
    item.publishStatus = 0;  // a status that the price flush must not copy
    GoodsPosPullSkuItem sku;
    sku.id = goodsId * 10;
    sku.publishStatus = 0;
    sku.retailPrice = price;
    item.skuList = List<GoodsPosPullSkuItem>{sku};
    return item;
}

class StoreGoodsHandlersTest : public DbTest {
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
    std::optional<T> ok(M message) {
        auto answer = pavu_test::await(worker.sendMessage<T>(std::move(message)));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        return answer.isRight() ? answer.right() : std::nullopt;
    }
    std::filesystem::path storePath() const { return root() / "database_dev" / "12" / "store_311.db"; }
    void openDatabases() {
        InitStoreDbMessage init;
        init.enterpriseDbPath = (root() / "database_dev" / "12" / "enterprise_12.db").string();
        init.storeDbPath = storePath().string();
        ok<JsonValue>(std::move(init));
    }
    std::shared_ptr<Database> other() { return Database::open(storePath()); }
    int64_t goodsCount() {
        return *other()->rawQuery("SELECT COUNT(*) AS n FROM goods")[0].value("n").toInt();
    }

    std::optional<bool> insert(List<JsonMap> goods) {
        GoodsInsertMessage message;
        message.storeId = kStoreId;
        message.goods = std::move(goods);
        return ok<bool>(std::move(message));
    }
    GoodsQueryMessage pageRequest(const GoodsVo& query) {
        GoodsQueryMessage message;
        message.storeId = kStoreId;
        message.query = GoodsQueryHandler::queryToJson(query);
        return message;
    }
    std::optional<JsonMap> page(const GoodsVo& query) { return ok<JsonMap>(pageRequest(query)); }
    static std::vector<int64_t> pageIds(const JsonMap& page) {
        std::vector<int64_t> ids;
        for (const auto& item : page.json()["data"]) {
            const auto goods = fromJsonAsT<GoodsEntity>(item);
            ids.push_back(goods && goods->spuData ? goods->spuData->goodsId.value_or(-1) : -1);
        }
        return ids;
    }
    std::optional<SerialEntity> serial(const std::string& number, std::optional<int64_t> goodsId,
                                       int64_t storeId = kStoreId) {
        SerialQuerySerialInfoMessage message;
        message.storeId = storeId;
        message.serialNumber = number;
        message.goodsId = goodsId;
        return ok<SerialEntity>(std::move(message));
    }
    std::optional<std::string> goodsCursor(int64_t storeId = kStoreId) {
        GetStoreGoodsSyncTimeMessage message;
        message.storeId = storeId;
        return ok<std::string>(std::move(message));
    }
    std::optional<std::string> serialCursor(int64_t storeId = kStoreId) {
        GetStoreGoodsSerialSyncTimeMessage message;
        message.storeId = storeId;
        return ok<std::string>(std::move(message));
    }
    std::optional<bool> flush(List<GoodsPosPullSpuItem> items) {
        GoodsFlushRetailPricesMessage message;
        message.storeId = kStoreId;
        message.items = std::move(items);
        return ok<bool>(std::move(message));
    }
    GoodsEntity storedGoods(int64_t goodsId) {
        const auto rows = other()->rawQuery("SELECT meta FROM goods WHERE good_id = ?", {goodsId});
        EXPECT_EQ(rows.size(), 1u);
        return *fromJsonAsT<GoodsEntity>(json::Json::parse(*rows.at(0).value("meta").toText()));
    }

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &syncMessageHandlers}};
};

TEST_F(StoreGoodsHandlersTest, WithoutAStoreDatabaseEachAnswersItsFallback) {
    EXPECT_EQ(page(GoodsVo{}), std::nullopt);
    EXPECT_EQ(insert(goodsMaps(1, 2)), false);
    EXPECT_EQ(flush({priceItem(1, "2")}), false);
    EXPECT_EQ(flush({}), false) << "a missing database answers false before the empty list";
    EXPECT_EQ(goodsCursor(), std::nullopt);
    EXPECT_EQ(serialCursor(), std::nullopt);
    EXPECT_EQ(serial("S1", std::nullopt), std::nullopt);

    openDatabases();
    EXPECT_EQ(insert(goodsMaps(1, 2)), true);
    ok<JsonValue>(CloseStoreDbMessage{});
    EXPECT_EQ(flush({priceItem(1, "2")}), false) << "a closed store database";
    EXPECT_EQ(insert(goodsMaps(3, 4)), false);
}

TEST_F(StoreGoodsHandlersTest, TheGoodsPageThroughTheSyncThread) {
    openDatabases();
    List<JsonMap> goods = goodsMaps(1, 45);
    goods.emplace_back(storeGoods(46, 0).toJson());               // unpublished: never listed
    goods.emplace_back(storeGoods(47, 1, true).toJson());         // bundle: bit 0
    goods.emplace_back(storeGoods(48, 1, false, true).toJson());  // gift purchase: bit 2
    ASSERT_EQ(insert(std::move(goods)), true);

    struct Case {
        std::string name;
        GoodsVo query;
        int64_t total;
        std::vector<int64_t> firstIds;
    };
    const std::vector<Case> cases = {
        {"first page, size echoed", {.page = 1, .size = 50, .sortField = "new"}, 47, {1, 2, 3}},
        {"page 3 is rows 41 to 60", {.page = 3, .sortField = "new"}, 47, {41, 42, 43, 44, 45, 47, 48}},
        {"newest first", {.page = 1, .sortField = "new", .sortDesc = true}, 47, {48, 47, 45}},
        {"punctuation alone names no word: only codes holding it",
         {.page = 1, .keyword = " -- ", .sortField = "new"},
         0,
         {}},
        {"two words AND-ed on the name",
         {.page = 1, .keyword = "Goods 4", .sortField = "new"},
         12,
         {4, 14, 24}},
        {"a code holding the whole keyword",
         {.page = 1, .keyword = "SPU4", .sortField = "new"},
         9,
         {4, 40, 41}},
        {"goods ids of a serial search",
         {.page = 1, .keyword = "SPU4", .goodIdList = std::vector<int64_t>{7}, .sortField = "new"},
         10,
         {4, 7, 40}},
        {"the codes take the whole keyword, space included", {.page = 1, .keyword = "SPU 4"}, 0, {}},
        {"category", {.page = 1, .category = 100, .sortField = "new"}, 23, {2, 4, 6}},
        {"any promotion", {.page = 1, .activityType = 0, .sortField = "new"}, 2, {47, 48}},
        {"gift purchase bit", {.page = 1, .activityType = 4, .sortField = "new"}, 1, {48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = page(c.query);
        ASSERT_TRUE(answer);
        const auto& map = answer->json();
        EXPECT_EQ(map["total"], c.total);
        EXPECT_EQ(map["current"], c.query.page);
        EXPECT_EQ(map["size"], c.query.size);
        EXPECT_EQ(map["pages"], (c.total + 19) / 20);
        const auto ids = pageIds(*answer);
        EXPECT_EQ(ids.size(),
                  static_cast<std::size_t>(std::min<int64_t>(20, c.total - (c.query.page - 1) * 20)));
        ASSERT_GE(ids.size(), c.firstIds.size());
        EXPECT_EQ(std::vector<int64_t>(ids.begin(), ids.begin() + c.firstIds.size()), c.firstIds);
    }

    other()->execute("DROP TABLE goods");
    auto failed = pavu_test::await(worker.sendMessage<JsonMap>(pageRequest(GoodsVo{})));
    EXPECT_TRUE(failed.isLeft()) << "a failing page query is the request's failure";
    ok<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(StoreGoodsHandlersTest, AGoodsInsertIsOneTransactionOfAnySize) {
    openDatabases();
    ASSERT_EQ(insert(goodsMaps(1, 3)), true);
    other()->execute("UPDATE goods SET sales = good_id * 100, stock = good_id + 0.5");

    auto watcher = other();
    const auto version = [&] {
        return *watcher->rawQuery("PRAGMA data_version")[0].value("data_version").toInt();
    };
    const auto before = version();
    EXPECT_EQ(insert({}), true);
    EXPECT_EQ(version(), before) << "an empty list writes nothing";

    ASSERT_EQ(insert(goodsMaps(1, 5000)), true);
    EXPECT_EQ(goodsCount(), 5000);
    for (int64_t id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        const auto row = other()->rawQuery("SELECT sales, stock FROM goods WHERE good_id = ?", {id});
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].value("sales").toReal(), id * 100.0) << "local sales kept";
        EXPECT_EQ(row[0].value("stock").toReal(), id + 0.5) << "local stock kept";
    }

    // a refusal in the last statement leaves none of the batch's earlier statements behind
    other()->execute(
        "CREATE TRIGGER refuse_last BEFORE INSERT ON goods WHEN NEW.good_id = 9999 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(insert(goodsMaps(5001, 10000)), false);
    EXPECT_EQ(goodsCount(), 5000);
    ok<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(StoreGoodsHandlersTest, ASerialIsFoundOnlyInStockForItsStoreAndGoods) {
    openDatabases();
    {
        auto db = other();
        db->insert(
            "serial",
            {{"store_id", kStoreId}, {"number", "S1"}, {"state", 1}, {"good_id", 10}, {"sku_id", 100}});
        db->insert("serial", {{"store_id", kStoreId}, {"number", "S2"}, {"state", 0}, {"good_id", 10}});
        db->insert("serial", {{"store_id", 312}, {"number", "S3"}, {"state", 1}, {"good_id", 10}});
    }
    const auto found = serial("S1", std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, "S1");
    EXPECT_EQ(found->goodsId, 10);
    EXPECT_EQ(found->goodSpecificsInfoId, 100);
    EXPECT_TRUE(serial("S1", 10));
    EXPECT_EQ(serial("S1", 11), std::nullopt) << "another goods id";
    EXPECT_EQ(serial("S2", std::nullopt), std::nullopt) << "sold";
    EXPECT_EQ(serial("S3", 10), std::nullopt) << "another store";
    EXPECT_EQ(serial("S9", std::nullopt), std::nullopt) << "unknown";
    ok<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(StoreGoodsHandlersTest, TheCursorsAreReadFromSyncTime) {
    openDatabases();
    EXPECT_EQ(goodsCursor(), std::nullopt);
    EXPECT_EQ(serialCursor(), std::nullopt);
    {
        auto db = other();
        db->insert(
            "sync_time",
            {{"store_id", kStoreId}, {"good_time", "2024-03-05 10:20:00"}, {"serial_time", DbValue()}});
        db->insert("sync_time", {{"store_id", 312}, {"good_time", "x"}, {"serial_time", "y"}});
    }
    EXPECT_EQ(goodsCursor(), "2024-03-05 10:20:00");
    EXPECT_EQ(serialCursor(), std::nullopt) << "a null column";
    other()->execute("UPDATE sync_time SET serial_time = '2024-04-01 08:00:00' WHERE store_id = 311");
    EXPECT_EQ(serialCursor(), "2024-04-01 08:00:00");
    EXPECT_EQ(goodsCursor(999), std::nullopt) << "no row";

    syncRoundTrip(worker);  // earlier lines of the sync context are not heard below
    std::vector<LoggerErrorMessage> errors;
    auto subscription = core_module::EventHub::on<LoggerErrorMessage>().listen(
        [&](const LoggerErrorMessage& e) { errors.push_back(e); });
    other()->execute("DROP TABLE sync_time");
    EXPECT_EQ(goodsCursor(), std::nullopt) << "a read error";
    EXPECT_EQ(serialCursor(), std::nullopt) << "a read error";
    EXPECT_TRUE(waitUntil([&] { return errors.size() == 2; }));
    subscription.cancel();
    ok<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(StoreGoodsHandlersTest, TheRetailPricesAreFlushedWithoutThePublishStatus) {
    openDatabases();
    EXPECT_EQ(flush({}), true);
    ASSERT_EQ(insert(goodsMaps(1, 2)), true);
    other()->execute("UPDATE goods SET sales = 7, stock = 3 WHERE good_id = 1");

    EXPECT_EQ(flush({priceItem(98, "5"), priceItem(99, "5")}), false) << "every goods missing locally";
    EXPECT_EQ(flush({priceItem(1, "9.9"), priceItem(99, "5")}), true);

    const auto flushed = storedGoods(1);
    EXPECT_EQ(flushed.skuData->at(0).retailPrice, "9.9");
    EXPECT_EQ(flushed.skuData->at(0).publishStatus, 1);
    EXPECT_EQ(flushed.spuData->publishStatus, 1);
    const auto row = other()->rawQuery("SELECT publish_status, sales, stock FROM goods WHERE good_id = 1");
    EXPECT_EQ(row.at(0).value("publish_status").toInt(), 1);
    EXPECT_EQ(row.at(0).value("sales").toReal(), 7.0);
    EXPECT_EQ(row.at(0).value("stock").toReal(), 3.0);
    EXPECT_EQ(storedGoods(2).skuData->at(0).retailPrice, "1.5") << "goods without an item stay";
    EXPECT_EQ(goodsCount(), 2) << "a missing goods creates no row";
    ok<JsonValue>(CloseStoreDbMessage{});
}

}  // namespace
}  // namespace data_module::testing
