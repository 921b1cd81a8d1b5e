/*
 * Drives a running DevServer over HTTP and checks that stock moves when a document reaches the
 * step that moves it, and not before. The fixture gives each test its own server on a cleared
 * state file, and its helpers save documents, approve them and read the stock back through the
 * server's own endpoints. Within a test the figures build on one another, so the order of the
 * moves matters. Some tests also stop the server and start another on the same file, to compare
 * the figures across a restart. The later tests compare several answers about the same goods with
 * each other.
 */
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace {

// A SKU of the seed's stock answers (erp_transfer_stock_903.json: 38 available in the Central
// Warehouse 903; erp_transfer_stock_904.json's last row: 7 in the Mombasa Depot 904, the seed stock's) and of
// the goods warehouses list (crm_app_goods_warehouse.json: 12.5 in Nairobi Main 101).
constexpr int64_t kStockGoods = 3301;
constexpr int64_t kStockSku = 8801;
constexpr int64_t kCentral = 903;
constexpr int64_t kMombasa = 904;
constexpr int64_t kNairobi = 101;

// Builds a line that names its own warehouse, as deliveries and stock-ins need it; a transfer
// names its two warehouses in the form. The quantity is text, so "2.5" is sent exactly as written.
Json stockLine(int64_t warehouse, const char* nums) {
    return {{"goodsId", kStockGoods},
            {"goodSpecificsInfoId", kStockSku},
            {"multiUnitInfoId", 50},
            {"warehouseId", warehouse},
            {"nums", nums}};
}

// Owns one test's server and the file its state is kept in. The file's path is the same for the
// whole process, so SetUp and TearDown both remove it; otherwise one test's moves would reach the
// next.
class StockMovesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(file);
        start();
    }
    void TearDown() override {
        server->stop();
        std::filesystem::remove(file);
    }
    // Also the second half of a restart: after stop(), the assignment replaces the old server with
    // one on the same file. The helpers ask server->port() on each request, so a different port
    // after a restart does no harm.
    void start() {
        server = std::make_unique<devserver::DevServer>();
        server->setStateFile(file);
        ASSERT_GT(server->start(), 0);
    }
    // Returns the whole envelope, for tests that read a refusal's code and message. A refused move
    // must still come with HTTP status 200, as the expectation covers it too; the refusal shows
    // only in the body. A body that is not JSON comes back as a discarded value instead of
    // throwing.
    Json answer(const std::string& path, const Json& body) {
        httplib::Client http("127.0.0.1", server->port());
        const auto res = http.Post("/api" + path, body.dump(), "application/json");
        EXPECT_TRUE(res && res->status == 200) << path << (res ? " " + res->body : std::string());
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }
    // Keeps only the envelope's info, such as the id of a saved document or the rows of a stock
    // query. An envelope without info gives null, which the is_number_integer() checks on saved
    // ids catch.
    Json post(const std::string& path, const Json& body) { return answer(path, body).value("info", Json()); }
    // Unlike answer(), this expects nothing of the status: a failed connection gives null, and the
    // caller's comparison has to notice it.
    Json get(const std::string& path) {
        httplib::Client http("127.0.0.1", server->port());
        const auto res = http.Get("/api" + path);
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
    // The SKU's available stock in a warehouse, as the stock answer gives it.
    double stock(int64_t warehouse) {
        const Json rows = post(
            "/inventory/goodStock/getGoodsStock",
            {{"req",
              {{{"goodSpecificsInfoId", kStockSku}, {"multiUnitInfoId", 50}, {"warehouseId", warehouse}}}}});
        for (const auto& row : rows)
            if (row["goodSpecificsInfoId"] == kStockSku && row["warehouseId"] == warehouse)
                return std::stod(row["availableStockCount"].get<std::string>());
        // A missing row is told apart from a stock of 0, and fails a check for any figure the
        // tests expect.
        return -1;
    }
    // A transfer of `nums` out of the Central Warehouse into the Mombasa Depot, approved.
    Json approvedTransfer(const char* nums) {
        // A null id asks for a new document, and the answer is the id it was given. Neither saving
        // nor approving moves stock; that waits for outWarehouse.
        const Json id =
            post("/business/transfersOrder/save",
                 {{"form", {{"id", nullptr}, {"outWarehouseId", kCentral}, {"inWarehouseId", kMombasa}}},
                  {"info",
                   {{{"id", nullptr},
                     {"goodsId", kStockGoods},
                     {"goodSpecificsInfoId", kStockSku},
                     {"multiUnitInfoId", 50},
                     {"nums", nums}}}}});
        EXPECT_TRUE(id.is_number_integer()) << id;
        post("/business/transfersOrder/examine", {{"id", {id}}, {"changeStatus", 1}});
        return id;
    }
    // Builds the body of a shipment (key outWarehouseNums) or a receipt (key receiptNums). The
    // saved transfer is read back first because the server gives the line its id. Only the first
    // line is covered, which is enough for transfers of one line.
    Json lineCounts(const Json& id, const char* key, const char* nums) {
        const Json line = get("/business/transfersOrder/info?id=" + id.dump())["info"][0];
        return {{"form", {{"id", id}}}, {"info", {{{"id", line["id"]}, {key, nums}}}}};
    }

    // The process id keeps test processes that run at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("devserver-stock-" + std::to_string(getpid()) + ".json");
    std::unique_ptr<devserver::DevServer> server;
};

// One server goes through every move, so each figure rests on the one before. Central goes from 38
// to 32 by a shipment, to 29.5 and back to 32 around a delivery, then to 42 by a stock-in; Mombasa
// goes from 7 to 11. A move added in the middle shifts all later figures.
TEST_F(StockMovesTest, TransfersDeliveriesAndStockInMoveEachWarehousesStockAndAShortTransferIsRefused) {
    // Asserted rather than expected: with other seed figures the sums below would mean nothing.
    ASSERT_EQ(stock(kCentral), 38);
    ASSERT_EQ(stock(kMombasa), 7);
    // shipped, it leaves the source; received, what was received reaches the destination
    const Json transfer = approvedTransfer("6");
    EXPECT_EQ(post("/business/transfersOrder/outWarehouse", lineCounts(transfer, "outWarehouseNums", "6")),
              true);
    // 38 - 6 = 32 at once, while Mombasa still has its 7: goods on the way count in neither
    // warehouse.
    EXPECT_EQ(stock(kCentral), 32);
    EXPECT_EQ(stock(kMombasa), 7);
    EXPECT_EQ(post("/business/transfersOrder/received", lineCounts(transfer, "receiptNums", "4")), true);
    // Only the 4 received of the 6 shipped are added: 7 + 4 = 11.
    EXPECT_EQ(stock(kMombasa), 11);
    EXPECT_EQ(get("/business/transfersOrder/info?id=" + transfer.dump())["info"][0]["goodSpecificsInfoId"],
              kStockSku);  // the counts sent changed the line, not what it holds

    // more than the source holds: refused, nothing moves
    const Json tooMany = approvedTransfer("40");
    const Json refused =
        answer("/business/transfersOrder/outWarehouse", lineCounts(tooMany, "outWarehouseNums", "40"));
    EXPECT_EQ(refused["code"], "0");
    // The 32 in the message shows that the check uses what the first transfer left, not the seed's
    // 38.
    EXPECT_NE(refused.value("message", std::string()).find("32 available, 40 to ship"), std::string::npos)
        << refused;
    // Still at the approved status, so the refusal came before anything of the transfer was
    // changed.
    EXPECT_EQ(get("/business/transfersOrder/info?id=" + tooMany.dump())["form"]["examine"], 1);
    EXPECT_EQ(stock(kCentral), 32);

    // a delivery takes its goods out as it ships, and gives them back when the shipment is revoked
    const Json delivery = post("/business/saleOutboundOrder/save",
                               {{"form", {{"id", nullptr}, {"warehouseId", kCentral}, {"customerId", 30418}}},
                                {"info", {stockLine(kCentral, "2.5")}}});
    ASSERT_TRUE(delivery.is_number_integer()) << delivery;
    EXPECT_EQ(stock(kCentral), 32);
    post("/business/saleOutboundOrder/examine", {{"id", {delivery}}, {"changeStatus", 1}});
    // 29.5 has an exact binary form, so plain equality works on the double.
    EXPECT_EQ(stock(kCentral), 29.5);
    post("/business/saleOutboundOrder/examine", {{"id", {delivery}}, {"changeStatus", 0}});
    EXPECT_EQ(stock(kCentral), 32);

    // a stock-in moves the stock once approved, in each of its lines' warehouses
    const Json stockIn = post("/business/otherInboundOrder/save",
                              {{"form", {{"id", nullptr}, {"supplierId", 3301}, {"type", 0}}},
                               {"info", {stockLine(kCentral, "10"), stockLine(kNairobi, "2.5")}}});
    ASSERT_TRUE(stockIn.is_number_integer()) << stockIn;
    EXPECT_EQ(stock(kCentral), 32);
    post("/business/otherInboundOrder/examine", {{"id", {stockIn}}, {"changeStatus", 1}});
    EXPECT_EQ(stock(kCentral), 42);
    const Json warehouses = get("/base/goods/crmAppGoodsWarehouse?goodsId=" + std::to_string(kStockGoods));
    for (const auto& row : warehouses) {
        if (row["id"] == kNairobi) {
            EXPECT_EQ(row["stock"], "15") << row;  // the seed's 12.5 and 2.5
        }
    }

    // a restart keeps what moved
    server->stop();
    start();
    EXPECT_EQ(stock(kCentral), 42);
    EXPECT_EQ(stock(kMombasa), 11);
}

// A transfer that arrives short (6 shipped, 4 received) runs beside a full one (3 and 3), so the
// exception mark is checked both set and unset.
TEST_F(StockMovesTest, AReceiptShortOfItsShipmentMovesWhatArrivedAndKeepsBothFiguresAcrossARestart) {
    // as the program sends them: the shipment carries both counts, the receipt its lines as loaded
    // with the received count replaced
    const auto sendLine = [&](const Json& id, const char* operation, const char* shipped,
                              const char* received) {
        Json line = get("/business/transfersOrder/info?id=" + id.dump())["info"][0];
        line["outWarehouseNums"] = shipped;
        line["receiptNums"] = received;
        return post(std::string("/business/transfersOrder/") + operation,
                    {{"form", {{"id", id}}}, {"info", Json::array({line})}});
    };
    // The mark is read from the record list, on its first page of 20. A transfer not found there
    // gives null, which equals neither 1 nor 0.
    const auto listRow = [&](const Json& id) {
        const Json page = post("/business/transfersOrder/record", {{"page", 1}, {"size", 20}});
        for (const auto& row : page["data"])
            if (row["id"] == id) return row;
        return Json();
    };
    const Json shortOne = approvedTransfer("6");
    // The shipment already carries a received count of 6, which the receipt then has to replace
    // with 4.
    EXPECT_EQ(sendLine(shortOne, "outWarehouse", "6", "6"), true);
    EXPECT_EQ(sendLine(shortOne, "received", "6", "4"), true);
    const Json fullOne = approvedTransfer("3");
    EXPECT_EQ(sendLine(fullOne, "outWarehouse", "3", "3"), true);
    EXPECT_EQ(sendLine(fullOne, "received", "3", "3"), true);
    // Run before and after the restart, so both servers must give the same figures: 38 - 6 - 3 =
    // 29 in Central and 7 + 4 + 3 = 14 in Mombasa.
    const auto expectKept = [&] {
        EXPECT_EQ(stock(kCentral), 38 - 6 - 3);
        EXPECT_EQ(stock(kMombasa), 7 + 4 + 3);  // only what arrived
        const Json kept = get("/business/transfersOrder/info?id=" + shortOne.dump());
        EXPECT_EQ(kept["form"]["examine"], 3);
        EXPECT_EQ(kept["info"][0]["outWarehouseNums"], "6");
        EXPECT_EQ(kept["info"][0]["receiptNums"], "4");
        EXPECT_EQ(listRow(shortOne)["isReceivedException"], 1) << listRow(shortOne);
        EXPECT_EQ(listRow(fullOne)["isReceivedException"], 0) << listRow(fullOne);
    };
    expectKept();
    server->stop();
    start();
    expectKept();
}

// The three transfers depend on their order: 13 out of 12 is refused, 10 is shipped and leaves 2,
// then 3 is refused against those 2. The last one shows that the limit follows the moved stock,
// not the seed's list.
TEST_F(StockMovesTest, AGoodsWithoutASkuStockAnswerShipsWhatItsWarehousesListHolds) {
    // Cane Spirit (5603, SKU 56031) in Mombasa Depot: no stock answer of its SKU, 12 in the goods'
    // warehouses list (goods_picking_spirits_warehouses.json)
    const auto transfer = [&](const char* nums) {
        // Saves, approves and ships in one go, and returns the shipping answer whole so that the
        // caller can read its code. Each call makes a new transfer.
        const Json id =
            post("/business/transfersOrder/save",
                 {{"form", {{"id", nullptr}, {"outWarehouseId", 102}, {"inWarehouseId", kNairobi}}},
                  {"info",
                   {{{"id", nullptr},
                     {"goodsId", 5603},
                     {"goodSpecificsInfoId", 56031},
                     {"multiUnitInfoId", 81},
                     {"nums", nums}}}}});
        post("/business/transfersOrder/examine", {{"id", {id}}, {"changeStatus", 1}});
        return answer("/business/transfersOrder/outWarehouse", lineCounts(id, "outWarehouseNums", nums));
    };
    // Returns text so that the form is checked too, "12" and not "12.0"; "none" marks a missing
    // row.
    const auto spirit = [&](int64_t warehouse) {
        const Json rows =
            post("/inventory/goodStock/getGoodsStock",
                 {{"req",
                   {{{"goodSpecificsInfoId", 56031}, {"multiUnitInfoId", 81}, {"warehouseId", warehouse}}}}});
        for (const auto& row : rows)
            if (row["goodSpecificsInfoId"] == 56031 && row["warehouseId"] == warehouse)
                return row["availableStockCount"].get<std::string>();
        return std::string("none");
    };
    EXPECT_EQ(spirit(102), "12");
    EXPECT_EQ(transfer("13")["code"], "0");
    EXPECT_EQ(transfer("10")["code"], "1");
    EXPECT_EQ(spirit(102), "2");
    const Json refused = transfer("3");  // 2 left
    EXPECT_EQ(refused["code"], "0");
    EXPECT_NE(
        refused.value("message", std::string()).find("Cane Spirit in Mombasa Depot: 2 available, 3 to ship"),
        std::string::npos)
        << refused;
}

}  // namespace

// After each move the goods is read through three endpoints: the goods page, the SKU's stock and
// the warehouses list. A move that reaches only one of them fails here, even if that one figure is
// right.
TEST_F(StockMovesTest, AGoodsPageAskedForOneWarehouseAnswersThatWarehousesOwnStockAsItMoves) {
    // Cane Spirit: 36 on the seed's goods page, 24 of them in Nairobi Main and 12 in the Mombasa Depot
    // (goods_picking_spirits_warehouses.json); no SKU stock answer of its own
    constexpr int64_t kSpiritGoods = 5603;
    constexpr int64_t kSpiritSku = 56031;
    constexpr int64_t kDepot = 102;
    // Warehouse 0 means no warehouse, and the key is then left out of the body rather than sent as
    // 0. The two failure texts tell a failed request from a goods that is not on the page.
    const auto pageStock = [&](int64_t warehouse) {
        httplib::Client http("127.0.0.1", server->port());
        const std::string body =
            R"({"keyword":"","category":[0],"brand":null,"displayOutOfStock":null,"page":1,)"
            R"("size":20)" +
            (warehouse ? R"(,"warehouseId":)" + std::to_string(warehouse) : std::string()) + "}";
        const auto res = http.Post("/api/base/goods/crmAppGoodsPage", body, "application/json");
        if (!res) return std::string("no answer");
        const Json page = Json::parse(res->body);
        for (const auto& row : page["info"]["data"])
            if (row["goodsId"] == kSpiritGoods) return row["stock"].get<std::string>();
        return std::string("not listed");
    };
    const auto skuStock = [&](int64_t warehouse) {
        const Json rows = post(
            "/inventory/goodStock/getGoodsStock",
            {{"req",
              {{{"goodSpecificsInfoId", kSpiritSku}, {"multiUnitInfoId", 81}, {"warehouseId", warehouse}}}}});
        for (const auto& row : rows)
            if (row["goodSpecificsInfoId"] == kSpiritSku && row["warehouseId"] == warehouse)
                return row["availableStockCount"].get<std::string>();
        return std::string("none");
    };
    const auto listStock = [&](int64_t warehouse) {
        for (const auto& row :
             get("/base/goods/crmAppGoodsWarehouse?goodsId=" + std::to_string(kSpiritGoods)))
            if (row["id"] == warehouse) return row["stock"].get<std::string>();
        return std::string("none");
    };
    // every stock answer of a warehouse agrees, and the page of every warehouse holds their sum
    const auto expectStock = [&](const char* what, const char* nairobi, const char* depot, const char* all) {
        SCOPED_TRACE(what);
        for (const auto& [warehouse, held] : {std::pair{kNairobi, nairobi}, std::pair{kDepot, depot}}) {
            SCOPED_TRACE(warehouse);
            EXPECT_EQ(pageStock(warehouse), held);
            EXPECT_EQ(skuStock(warehouse), held);
            EXPECT_EQ(listStock(warehouse), held);
        }
        EXPECT_EQ(pageStock(0), all);
    };
    // What the lines of this test share. withNums() adds a warehouse to a copy, while the
    // transfer's line takes a null id instead, as its warehouses are in the form.
    const Json line = {
        {"goodsId", kSpiritGoods}, {"goodSpecificsInfoId", kSpiritSku}, {"multiUnitInfoId", 81}};
    const auto withNums = [&](int64_t warehouse, const char* nums) {
        Json each = line;
        each["warehouseId"] = warehouse;
        each["nums"] = nums;
        return each;
    };
    expectStock("the seed's", "24", "12", "36");

    const Json stockIn = post("/business/otherInboundOrder/save",
                              {{"form", {{"id", nullptr}, {"supplierId", 3301}, {"type", 0}}},
                               {"info", {withNums(kNairobi, "4")}}});
    ASSERT_TRUE(stockIn.is_number_integer()) << stockIn;
    post("/business/otherInboundOrder/examine", {{"id", {stockIn}}, {"changeStatus", 1}});
    // 24 + 4 = 28 in Nairobi Main and 36 + 4 = 40 in all; the depot must not change.
    expectStock("a stock-in of 4 into Nairobi Main", "28", "12", "40");

    const Json delivery = post("/business/saleOutboundOrder/save",
                               {{"form", {{"id", nullptr}, {"warehouseId", kNairobi}, {"customerId", 30418}}},
                                {"info", {withNums(kNairobi, "2.5")}}});
    ASSERT_TRUE(delivery.is_number_integer()) << delivery;
    post("/business/saleOutboundOrder/examine", {{"id", {delivery}}, {"changeStatus", 1}});
    expectStock("a delivery of 2.5 out of Nairobi Main", "25.5", "12", "37.5");

    Json transferLine = line;
    transferLine["id"] = nullptr;
    transferLine["nums"] = "5";
    const Json transfer =
        post("/business/transfersOrder/save",
             {{"form", {{"id", nullptr}, {"outWarehouseId", kDepot}, {"inWarehouseId", kNairobi}}},
              {"info", {transferLine}}});
    ASSERT_TRUE(transfer.is_number_integer()) << transfer;
    post("/business/transfersOrder/examine", {{"id", {transfer}}, {"changeStatus", 1}});
    EXPECT_EQ(post("/business/transfersOrder/outWarehouse", lineCounts(transfer, "outWarehouseNums", "5")),
              true);
    // On the way, the 5 are in no warehouse, so the sum falls as well: 25.5 + 7 = 32.5.
    expectStock("a transfer of 5 shipped out of the depot", "25.5", "7", "32.5");
    EXPECT_EQ(post("/business/transfersOrder/received", lineCounts(transfer, "receiptNums", "5")), true);
    // 25.5 + 5 = 30.5, and the sum is back at 37.5: a transfer received in full only shifts stock
    // between warehouses.
    expectStock("the transfer received in Nairobi Main", "30.5", "7", "37.5");

    server->stop();
    start();
    expectStock("after a restart", "30.5", "7", "37.5");
}

// Covers a goods that the seed knows nothing of: it starts with no stock, takes 3 from a stock-in,
// and both the goods and its 3 must outlast a restart.
TEST_F(StockMovesTest, AGoodsMadeHereHoldsNoStockInAnyWarehouseUntilItIsTakenIn) {
    const Json goods =
        post("/base/goods/save",
             {{"form", {{"id", nullptr}, {"name", "Chai Masala 100g"}, {"goodUnitName", "Packet"}}},
              {"skuData", Json::array({{{"skuCode", "CM-1"}, {"barcode", "6009990001"}}})},
              {"priceData", Json::array({{{"sellPrice", "150"}}})}});
    ASSERT_TRUE(goods.is_number_integer()) << goods;
    // The save answers with the goods' id, so the SKU's id is read from the goods' details; the
    // stock-in line needs both.
    const Json sku = get("/base/goods/crmAppGoodsInfoV3?goodsId=" + goods.dump())["skuData"][0]["skuId"];
    ASSERT_TRUE(sku.is_number_integer()) << sku;
    const auto listed = [&] {
        std::map<int64_t, Json> stock;
        for (const auto& row : get("/base/goods/crmAppGoodsWarehouse?goodsId=" + goods.dump()))
            stock[row["id"].get<int64_t>()] = row["stock"];
        return stock;
    };
    const auto pageStock = [&](int64_t warehouse) {
        const Json page = post("/base/goods/crmAppGoodsPage",
                               {{"keyword", "6009990001"}, {"page", 1}, {"warehouseId", warehouse}});
        for (const auto& row : page["data"])
            if (row["goodsId"] == goods) return row["stock"];
        return Json("not listed");
    };
    for (const auto& [warehouse, stock] : listed()) {
        SCOPED_TRACE(warehouse);
        // The list may give null or "0" for nothing held; the page checked next must give "0".
        EXPECT_TRUE(stock.is_null() || stock == "0") << stock;
    }
    EXPECT_EQ(pageStock(kNairobi), "0");

    const Json stockIn = post(
        "/business/otherInboundOrder/save",
        {{"form", {{"id", nullptr}, {"supplierId", 3301}, {"type", 0}}},
         {"info",
          {{{"goodsId", goods}, {"goodSpecificsInfoId", sku}, {"warehouseId", kNairobi}, {"nums", "3"}}}}});
    ASSERT_TRUE(stockIn.is_number_integer()) << stockIn;
    post("/business/otherInboundOrder/examine", {{"id", {stockIn}}, {"changeStatus", 1}});
    // Indexing the map makes a null entry for a warehouse that is not listed, so that case fails
    // the comparison too.
    EXPECT_EQ(listed()[kNairobi], "3");
    EXPECT_EQ(pageStock(kNairobi), "3");
    server->stop();
    start();
    EXPECT_EQ(listed()[kNairobi], "3");
    EXPECT_EQ(pageStock(kNairobi), "3");
}

namespace {

// A goods' stock as each answer gives it, in one warehouse (0: in all of them).
struct SeedStockAnswers {
    // Amounts as text, each from its own endpoint: the goods page, the warehouses list, the two
    // goods detail reads, and the stock of each SKU added up. An empty page means that no row
    // named the goods, which differs from "0".
    std::string page, listed, sheet, quickAdd, skus;
};

// Reads a stock given as a number or as text. Null and empty text count as 0, so an answer that
// leaves the figure out agrees with one that says "0".
double stockFigure(const Json& value) {
    if (value.is_number()) return value.get<double>();
    return value.is_string() && !value.get<std::string>().empty() ? std::stod(value.get<std::string>()) : 0.0;
}

// Gives equal amounts one form: 15.0 becomes "15" and 2.5 stays "2.5". The stream's default of six
// significant digits also hides the tiny errors that adding doubles can leave.
std::string stockText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

// Asks for agreement instead of fixed figures: five ways of reading a goods' stock must match, per
// warehouse and in all. Five answers that all ignored a move would agree as well, so the closing
// checks compare Fruit Juice with its figures at the seed.
TEST_F(StockMovesTest, EverySeedGoodsStockAgreesInEveryAnswerAtTheSeedAndAfterEachMove) {
    // extra is JSON text placed before the closing brace, so it must be empty or begin with a
    // comma.
    const auto pageOf = [&](const std::string& extra, int page) {
        httplib::Client http("127.0.0.1", server->port());
        const std::string body =
            R"({"keyword":"","category":[0],"brand":null,"displayOutOfStock":null,"page":)" +
            std::to_string(page) + R"(,"size":20)" + extra + "}";
        const auto res = http.Post("/api/base/goods/crmAppGoodsPage", body, "application/json");
        return res ? Json::parse(res->body, nullptr, false)["info"]["data"] : Json::array();
    };
    // every goods the seed's goods pages list, with the SKU each row names
    std::map<int64_t, std::set<int64_t>> goodsSkus;
    for (int page = 1; page <= 3; ++page)
        for (const auto& row : pageOf("", page))
            goodsSkus[row["goodsId"].get<int64_t>()].insert(row["skuId"].get<int64_t>());
    for (const auto& row : post("/base/goods/crmAppGoodsPage", {{"page", 1}, {"size", 20}})["data"])
        goodsSkus[row["goodsId"].get<int64_t>()].insert(row["skuId"].get<int64_t>());
    // With only a few goods collected, the agreement checks would pass and prove little.
    ASSERT_GE(goodsSkus.size(), 45u);
    const auto sheetOf = [&](const char* read, int64_t goods) {
        return get(std::string("/base/goods/") + read + "?goodsId=" + std::to_string(goods))["stockData"];
    };
    // the warehouses each goods is held in, by any answer
    const auto warehousesOf = [&](int64_t goods) {
        // Nairobi Main and 102 are always included, so a goods held in neither must also answer
        // alike there.
        std::set<int64_t> warehouses{kNairobi, 102};
        for (const auto& row : get("/base/goods/crmAppGoodsWarehouse?goodsId=" + std::to_string(goods)))
            warehouses.insert(row["id"].get<int64_t>());
        for (const auto& entry : sheetOf("crmAppGoodsInfoV2", goods)) {
            warehouses.insert(entry["warehouseId"].get<int64_t>());
            // Adds SKUs that the goods pages did not name. expectAgreeing() is walking goodsSkus
            // at the time, but the goods is already a key there, so only its set grows and the
            // walk goes on undisturbed.
            goodsSkus[goods].insert(entry["skuId"].get<int64_t>());
        }
        return warehouses;
    };
    const auto answersOf = [&](int64_t goods, int64_t warehouse) {
        SeedStockAnswers found;
        const std::string extra =
            warehouse ? R"(,"warehouseId":)" + std::to_string(warehouse) : std::string();
        // Pages are read until one lists the goods. A page asked for one warehouse gives that
        // warehouse's figure in stock; without a warehouse, totalStock is taken.
        for (int page = 1; page <= 3 && found.page.empty(); ++page)
            for (const auto& row : pageOf(extra, page))
                if (row["goodsId"] == goods)
                    found.page = stockText(stockFigure(row[warehouse ? "stock" : "totalStock"]));
        if (found.page.empty())
            for (const auto& row : post("/base/goods/crmAppGoodsPage",
                                        {{"page", 1},
                                         {"size", 20},
                                         {"warehouseId", warehouse ? Json(warehouse) : Json()}})["data"])
                if (row["goodsId"] == goods) found.page = stockText(stockFigure(row["stock"]));
        double listed = 0, sheet = 0, quickAdd = 0, skus = 0;
        for (const auto& row : get("/base/goods/crmAppGoodsWarehouse?goodsId=" + std::to_string(goods)))
            if (!warehouse || row["id"] == warehouse) listed += stockFigure(row["stock"]);
        // Both detail reads lay out stockData alike, so one loop fills the two sums through
        // pointers.
        for (const auto& [read, sum] :
             {std::pair{"crmAppGoodsInfoV2", &sheet}, std::pair{"crmAppGoodsInfo", &quickAdd}})
            for (const auto& entry : sheetOf(read, goods))
                if (!warehouse || entry["warehouseId"] == warehouse) *sum += stockFigure(entry["stock"]);
        // The stock query names one warehouse at a time, so 0 is spread over all of the goods'
        // warehouses. warehousesOf() has finished before the inner loop starts, which matters
        // because it can insert into the very set of SKUs that loop walks.
        for (const auto held : warehouse ? std::set<int64_t>{warehouse} : warehousesOf(goods))
            for (const auto sku : goodsSkus[goods])
                for (const auto& row :
                     post("/inventory/goodStock/getGoodsStock", {{"req",
                                                                  {{{"goodSpecificsInfoId", sku},
                                                                    {"multiUnitInfoId", nullptr},
                                                                    {"warehouseId", held}}}}}))
                    if (row["goodSpecificsInfoId"] == sku && row["warehouseId"] == held)
                        skus += stockFigure(row["availableStockCount"]);
        found.listed = stockText(listed);
        found.sheet = stockText(sheet);
        found.quickAdd = stockText(quickAdd);
        found.skus = stockText(skus);
        return found;
    };
    const auto expectAgreeing = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [goods, skus] : goodsSkus) {
            // Comes before answersOf(), so that the SKUs it finds are in goodsSkus when the SKU
            // stocks are added up.
            const auto warehouses = warehousesOf(goods);
            for (const auto warehouse : warehouses) {
                SCOPED_TRACE("goods " + std::to_string(goods) + " in warehouse " + std::to_string(warehouse));
                const auto found = answersOf(goods, warehouse);
                EXPECT_EQ(found.listed, found.page);
                EXPECT_EQ(found.sheet, found.page);
                EXPECT_EQ(found.quickAdd, found.page);
                EXPECT_EQ(found.skus, found.page);
            }
            SCOPED_TRACE("goods " + std::to_string(goods) + " in every warehouse");
            const auto all = answersOf(goods, 0);
            EXPECT_EQ(all.listed, all.page);
            EXPECT_EQ(all.sheet, all.page);
            EXPECT_EQ(all.quickAdd, all.page);
            EXPECT_EQ(all.skus, all.page);
        }
    };
    expectAgreeing("the seed's");
    // Recorded here, so the closing checks need only the differences. The expectAgreeing() above
    // has already completed the set of SKUs that answersOf() reads.
    const double juiceAtSeed = std::stod(answersOf(5601, 0).page);
    const double depotAtSeed = std::stod(answersOf(5601, 102).page);

    // Fruit Juice's Orange taken in, its Mango delivered and sent to the depot
    const auto line = [](int64_t sku, int64_t warehouse, const char* nums) {
        return Json{{"id", nullptr},         {"goodsId", 5601},          {"goodSpecificsInfoId", sku},
                    {"multiUnitInfoId", 61}, {"warehouseId", warehouse}, {"nums", nums}};
    };
    // Another SKU than the delivery and the transfer use, so the goods' totals must add up over
    // two SKUs that move separately.
    const Json stockIn = post("/business/otherInboundOrder/save",
                              {{"form", {{"id", nullptr}, {"supplierId", 3301}, {"type", 0}}},
                               {"info", {line(56012, kNairobi, "6")}}});
    ASSERT_TRUE(stockIn.is_number_integer()) << stockIn;
    post("/business/otherInboundOrder/examine", {{"id", {stockIn}}, {"changeStatus", 1}});
    expectAgreeing("after a stock-in");
    const Json delivery = post("/business/saleOutboundOrder/save",
                               {{"form", {{"id", nullptr}, {"warehouseId", kNairobi}, {"customerId", 30418}}},
                                {"info", {line(56011, kNairobi, "2.5")}}});
    ASSERT_TRUE(delivery.is_number_integer()) << delivery;
    post("/business/saleOutboundOrder/examine", {{"id", {delivery}}, {"changeStatus", 1}});
    expectAgreeing("after a delivery");
    const Json transfer =
        post("/business/transfersOrder/save",
             {{"form", {{"id", nullptr}, {"outWarehouseId", kNairobi}, {"inWarehouseId", 102}}},
              {"info", {line(56011, kNairobi, "5")}}});
    ASSERT_TRUE(transfer.is_number_integer()) << transfer;
    post("/business/transfersOrder/examine", {{"id", {transfer}}, {"changeStatus", 1}});
    EXPECT_EQ(post("/business/transfersOrder/outWarehouse", lineCounts(transfer, "outWarehouseNums", "5")),
              true);
    EXPECT_EQ(post("/business/transfersOrder/received", lineCounts(transfer, "receiptNums", "5")), true);
    expectAgreeing("after a transfer");
    // the moves reached the answers: 6 in and 2.5 out in all, 5 more in the depot
    EXPECT_EQ(std::stod(answersOf(5601, 0).page), juiceAtSeed + 6 - 2.5);
    // The stock-in and the delivery were both in Nairobi Main, so the depot differs from the seed
    // by the transfer's 5 alone.
    EXPECT_EQ(std::stod(answersOf(5601, 102).page), depotAtSeed + 5);
}
