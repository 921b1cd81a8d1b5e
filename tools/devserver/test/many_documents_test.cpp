/*
 * Starts a dev server on a state file of 10,000 linked sales documents and checks, through its
 * HTTP API, that lists, filters, counts and order numbers stay right at that size. Helper
 * functions build the file's JSON; the fixture writes it to a temporary path, starts the server on
 * it and unwraps the answers. The expected figures are worked out from the same constants that
 * shape the data, so changing a constant or a loop bound moves both sides. Later steps within a
 * test build on what its earlier posts saved or destroyed, so their order matters.
 */
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace {

// A day of 10,000 kept documents, as a run with a state file keeps them: 7,000 approved sales
// orders numbered SO20261230001.. with one gap (5000); deliveries made from orders 0..1999 (the
// even ones shipped); invoices made from orders 2000..2399 and from deliveries 0..399; approved
// receipts paying invoices 0..99 and 400..499.
constexpr int kManyOrders = 7000;
constexpr int kManyDeliveries = 2000;
constexpr int kManyInvoices = 800;
constexpr int kManyReceipts = 200;
// The number left out, not an index: order index 4998 gets 4999 and index 4999 gets 5001, so the
// last order, index 6999, ends in 7001.
constexpr int kManyNumberGap = 5000;
// The bases are spaced so that the id ranges of the four kinds do not meet: orders take
// 7501-14500, deliveries 20001-22000, invoices 30001-30800 and receipts 40001-40200. The first
// order must also stay above the seed's ids, since keptOnPage tells kept orders from seed rows by
// this bound alone.
constexpr int64_t kManyFirstOrder = 7501, kManyFirstDelivery = 20001, kManyFirstInvoice = 30001,
                  kManyFirstReceipt = 40001;
constexpr int64_t kManySeedOrders = 41;  // the seed's list total (sale_orders_list_page1.json)

// Three digits are a minimum width, not a limit: 10 gives "010", while 5000 gives "5000".
std::string manySequence(int64_t sequence) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(sequence));
    return digits;
}
int64_t manyOrderSequence(int order) {
    return order + 1 < kManyNumberGap ? order + 1 : order + 2;
}
Json manyRelation(const char* model, int64_t id) {
    return {{"model", model}, {"form", id}, {"id", id * 10}, {"info", id * 10}};
}
// Each document has one line, of id ten times its own (as manyRelation names a source's line) and
// one piece: a delivery or invoice made from a document takes the whole of its line.
Json manyDocument(const char* kind, int64_t id, Json form, Json lines) {
    // The lines come in by value, so they can be completed here: the id is overwritten, whereas a
    // quantity is filled in only where the caller gave none.
    for (auto& line : lines) {
        line["id"] = id * 10;
        if (!line.contains("nums")) line["nums"] = "1";
    }
    form["id"] = id;
    form["time"] = "2026-12-30 09:00:00";
    form["customerId"] = 30418;
    // The same amount as a receipt line's settle and a paid invoice's money below, so one receipt
    // pays one invoice in full.
    form["actual"] = "100.00";
    return {{"kind", kind}, {"id", id}, {"body", {{"form", std::move(form)}, {"info", std::move(lines)}}}};
}

Json manyDocumentsState() {
    Json documents = Json::array();
    for (int i = 0; i < kManyOrders; ++i)
        documents.push_back(
            manyDocument("saleOrder", kManyFirstOrder + i,
                         {{"number", "SO20261230" + manySequence(manyOrderSequence(i))}, {"orderStatus", 10}},
                         Json::array({{{"goodsId", 501}, {"nums", "1"}}})));
    // Delivery i comes from order i. Index 3, for example, has id 20004, source order 7504 and an
    // examine of false, as its index is odd.
    for (int i = 0; i < kManyDeliveries; ++i)
        documents.push_back(manyDocument(
            "saleOutboundOrder", kManyFirstDelivery + i,
            {{"number", "XS20261230" + manySequence(i + 1)}, {"examine", i % 2 == 0}},
            Json::array({{{"goodsId", 501}, {"relation", manyRelation("saleOrder", kManyFirstOrder + i)}}})));
    for (int i = 0; i < kManyInvoices; ++i) {
        // The first half points straight at orders and the second half at deliveries: invoice 399
        // comes from order 2399, invoice 400 from delivery 0 and so, one step further back, from
        // order 0.
        const Json relation =
            i < kManyInvoices / 2
                ? manyRelation("saleOrder", kManyFirstOrder + 2000 + i)
                : manyRelation("saleOutboundOrder", kManyFirstDelivery + i - kManyInvoices / 2);
        // The paid state is written on the invoice itself, so these ranges must match the invoices
        // the receipt loop picks.
        const bool paid = i < 100 || (i >= 400 && i < 500);  // as the receipts below left them
        documents.push_back(manyDocument("fnSaleOrderInvoice", kManyFirstInvoice + i,
                                         {{"number", "INV20261230" + manySequence(i + 1)},
                                          {"orderStatus", 10},
                                          {"nucleus", paid ? 2 : 0},
                                          {"money", paid ? "100.00" : "0.00"}},
                                         Json::array({{{"goodsId", 501}, {"relation", relation}}})));
    }
    for (int i = 0; i < kManyReceipts; ++i) {
        // Receipts 0-99 pay the invoices of the same index; from 100 on they jump to the second
        // half, so receipt 100 pays invoice 400 and receipt 199 pays invoice 499.
        const int64_t invoice = kManyFirstInvoice + (i < 100 ? i : 400 + i - 100);
        documents.push_back(manyDocument(
            "receiptOrder", kManyFirstReceipt + i,
            {{"number", "RO20261230" + manySequence(i + 1)}, {"orderStatus", 10}},
            Json::array(
                {{{"settle", "100.00"}, {"relation", manyRelation("fnSaleOrderInvoice", invoice)}}})));
    }
    // Each next id is one past the last one used for its kind, so the first order saved in a test
    // gets 14501.
    return {{"orders", Json::array()},
            {"erp",
             {{"documents", std::move(documents)},
              {"nextIds",
               {{"saleOrder", kManyFirstOrder + kManyOrders},
                {"saleOutboundOrder", kManyFirstDelivery + kManyDeliveries},
                {"fnSaleOrderInvoice", kManyFirstInvoice + kManyInvoices}}}}}};
}

class ManyDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(file);
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the server is started on it.
        std::ofstream(file) << manyDocumentsState().dump();
        startServer();
    }
    void TearDown() override {
        server->stop();
        std::filesystem::remove(file);
    }
    // Serves both the first start and a restart within a test. The old server is stopped before a
    // new one is given the same file, and the state file and clock are set before start. The
    // clock's day has to match the 20261230 in the document numbers, or the next number would
    // belong to another day.
    void startServer() {
        if (server) server->stop();
        server = std::make_unique<devserver::DevServer>();
        server->setStateFile(file);
        ASSERT_TRUE(server->setClock("2026-12-30 10:00:00"));
        ASSERT_GT(server->start(), 0);
    }

    // The process id keeps test processes running at the same time apart; tests within one process
    // share the path, which is why the file is removed both before and after each.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("devserver-many-" + std::to_string(getpid()) + ".json");
    std::unique_ptr<devserver::DevServer> server;

    // A failed request is recorded without ending the test, and no answer at all gives a null
    // Json, as does an answer without "info".
    Json answer(const httplib::Result& res) {
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
    Json post(const std::string& path, const Json& body) {
        // The port is read anew for each request, so calls made after startServer has replaced the
        // server reach the new one.
        httplib::Client http("127.0.0.1", server->port());
        return answer(http.Post("/api" + path, body.dump(), "application/json"));
    }
    Json get(const std::string& path) {
        httplib::Client http("127.0.0.1", server->port());
        return answer(http.Get("/api" + path));
    }
    // Asking does not use the number up: it stays the next one until an order is saved with it.
    Json nextOrderNumber() { return get("/system/numberRule/getNextNumberByModule?module=sale_order"); }
    // The ids of the kept orders on a page of the sales list (the seed's are 7001-7041 and 7301-7303).
    std::vector<int64_t> keptOnPage(const Json& data) {
        std::vector<int64_t> ids;
        for (const auto& row : data)
            if (row["id"].get<int64_t>() >= kManyFirstOrder) ids.push_back(row["id"]);
        return ids;
    }
    // How many kept orders a filtered sales list holds (one page holds every kept order; the
    // seed's rows beside them are those the filter keeps, and the total counts both).
    int64_t listedOrders(const Json& filter) {
        Json body = {{"page", 1}, {"size", kManyOrders + 100}};
        // The filter's keys are merged in beside page and size, so a filter naming either of those
        // would replace it.
        body.update(filter);
        const Json listed = post("/business/saleOrder/recordForApp", body);
        const auto kept = int64_t(keptOnPage(listed["data"]).size());
        EXPECT_GE(listed["total"].get<int64_t>(), int64_t(listed["data"].size()));
        return kept;
    }
};

TEST_F(ManyDocumentsTest, TheListPagesThroughEveryKeptOrderOnceNewestFirstPageByPage) {
    const Json first = post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 20}});
    EXPECT_EQ(first["total"], kManyOrders + kManySeedOrders);
    std::vector<int64_t> listed;
    for (int page = 1;; ++page) {
        // With 20 rows a page the 7000 kept orders fill exactly 350 pages, so page 351 must hold
        // none and ends the loop; the page check below stops a list that never runs out.
        const Json data = post("/business/saleOrder/recordForApp", {{"page", page}, {"size", 20}})["data"];
        const auto ids = keptOnPage(data);
        if (ids.empty()) break;
        ASSERT_LE(ids.size(), 20u) << "page " << page;
        listed.insert(listed.end(), ids.begin(), ids.end());
        ASSERT_LE(page, kManyOrders / 20) << "a page past the last one still lists kept orders";
    }
    ASSERT_EQ(listed.size(), std::size_t(kManyOrders));
    // Newest first means falling ids: index 0 is 14500 and index 6999 is 7501.
    for (int i = 0; i < kManyOrders; ++i) ASSERT_EQ(listed[i], kManyFirstOrder + kManyOrders - 1 - i) << i;
    // other page sizes cut the same list
    const Json ofSeven = post("/business/saleOrder/recordForApp", {{"page", 3}, {"size", 7}})["data"];
    // Page 3 of seven skips 14 rows, leaving indexes 14-20, that is ids 14486 down to 14480.
    EXPECT_EQ(keptOnPage(ofSeven), std::vector<int64_t>(listed.begin() + 14, listed.begin() + 21));
    // Multiplying this page by its size exceeds 64 bits, so an offset computed that way could wrap
    // round to a real page; the answer must hold no kept orders.
    const Json farOut = post("/business/saleOrder/recordForApp", {{"page", int64_t(1) << 60}, {"size", 20}});
    EXPECT_TRUE(keptOnPage(farOut["data"]).empty());
    // a search pages through what it finds
    const Json found = post("/business/saleOrder/recordForApp",
                            {{"page", 1}, {"size", 20}, {"appSearchKeyword", "SO20261230699"}});
    EXPECT_EQ(keptOnPage(found["data"]).size(), 11u);  // 699 and 6990-6999
}

TEST_F(ManyDocumentsTest, TheListFiltersAndHomeTilesFollowTheRelationsOfEveryKeptDocument) {
    // shipped: the even deliveries of orders 0..1999; invoiced: orders 2000..2399 directly and
    // 0..399 through their deliveries; paid: 2000..2099 and 0..99
    EXPECT_EQ(listedOrders({{"mentList", {2}}}), kManyDeliveries / 2);
    // The 6000 unshipped orders include the 1000 whose delivery exists but has not been shipped,
    // beside the 5000 with no delivery.
    EXPECT_EQ(listedOrders({{"mentList", {0}}}), kManyOrders - kManyDeliveries / 2);
    EXPECT_EQ(listedOrders({{"invoice", {2}}}), kManyInvoices);
    EXPECT_EQ(listedOrders({{"nucleus", {2}}}), 2 * 100);
    // Both filters must hold together; as every kept order is approved, only the 200 paid ones
    // drop out, leaving 6800.
    EXPECT_EQ(listedOrders({{"orderStatusList", {10}}, {"nucleus", {0}}}), kManyOrders - 2 * 100);
    const Json before = post("/datacenter/sales/getAppSalesOrderStat", Json::object());

    // a delivery saved from order 2500 (neither delivered nor invoiced) and shipped
    const Json order = Json::array({kManyFirstOrder + 2500});
    const Json built = post("/business/saleOrder/build", {{"id", order}, {"type", "SO_SALE_OUTBOUND_ORDER"}});
    const Json delivery = post("/business/saleOutboundOrder/save", built);
    ASSERT_TRUE(delivery.is_number_integer()) << delivery;
    post("/business/saleOutboundOrder/examine", {{"id", {delivery}}, {"changeStatus", 1}});
    EXPECT_EQ(listedOrders({{"mentList", {2}}}), kManyDeliveries / 2 + 1);
    const Json after = post("/datacenter/sales/getAppSalesOrderStat", Json::object());
    EXPECT_EQ(after["notShippedOrderCnt"].get<double>(), before["notShippedOrderCnt"].get<double>() - 1);
    // Shipping must leave the payment count alone, since the new delivery brings no receipt.
    EXPECT_EQ(after["unpaidOrderCnt"], before["unpaidOrderCnt"]);

    // order 0's chain: its delivery, the invoice made from that, the receipt paying it
    const Json related = get("/business/billRelation/relationList?type=SO_SALE_ORDER&keyId=" +
                             std::to_string(kManyFirstOrder));
    ASSERT_EQ(related.size(), 3u) << related;
    EXPECT_EQ(related[0]["id"], kManyFirstDelivery);
    // The invoice is index 400, the first one made from a delivery, and receipt 100 is the one
    // paying it.
    EXPECT_EQ(related[1]["id"], kManyFirstInvoice + kManyInvoices / 2);
    EXPECT_EQ(related[2]["id"], kManyFirstReceipt + 100);
    EXPECT_EQ(get("/business/fnSaleOrderInvoice/info?id=" +
                  std::to_string(kManyFirstInvoice + 400))["form"]["nucleus"],
              2);

    // a delivery destroyed takes its order out of the shipped ones
    post("/business/saleOutboundOrder/destroy", {{"id", {kManyFirstDelivery}}});
    // Back to 1000: the delivery made from order 2500 above had raised the count to 1001.
    EXPECT_EQ(listedOrders({{"mentList", {2}}}), kManyDeliveries / 2);
    EXPECT_EQ(listedOrders({{"invoice", {2}}}), kManyInvoices - 1);  // order 0 was invoiced through it
}

TEST_F(ManyDocumentsTest, NumbersFillTheDaysFirstGapThenFollowTheLastAndARestartKeepsThem) {
    const std::string day = "SO20261230";
    EXPECT_EQ(nextOrderNumber(), day + "5000");
    // A null id makes each save a new order, and the null number leaves the server to pick one, so
    // this body can be posted repeatedly.
    const Json unnumbered = {{"form", {{"id", nullptr}, {"number", nullptr}, {"customerId", 30418}}},
                             {"info", Json::array()}};
    ASSERT_EQ(post("/business/saleOrder/saveForApp", unnumbered), true);
    const Json newest = post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 1}})["data"][0];
    EXPECT_EQ(newest["number"], day + "5000");
    EXPECT_EQ(newest["id"], kManyFirstOrder + kManyOrders);
    // The last kept order ends in 7001, so with the gap filled the next is 7002, and afterLast
    // below is 7003.
    const std::string last = day + manySequence(manyOrderSequence(kManyOrders - 1) + 1);
    EXPECT_EQ(nextOrderNumber(), last);
    ASSERT_EQ(post("/business/saleOrder/saveForApp", unnumbered), true);
    EXPECT_EQ(post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 1}})["data"][0]["number"],
              last);
    const std::string afterLast = day + manySequence(manyOrderSequence(kManyOrders - 1) + 2);
    EXPECT_EQ(nextOrderNumber(), afterLast);

    // a destroyed order's number is free again; an order renumbered frees its former one
    post("/business/saleOrder/destroy", {{"id", {kManyFirstOrder + 9}}});
    // Index 9 carried sequence 10, and the lowest free number is offered ahead of 7003.
    EXPECT_EQ(nextOrderNumber(), day + "010");
    post("/business/saleOrder/saveForApp",
         {{"form", {{"id", kManyFirstOrder + 19}, {"number", "SO-TYPED-1"}}}, {"info", Json::array()}});
    // Renumbering index 19 frees 020, but 010 is still lower and comes first; 020 is offered once
    // the next save has taken 010.
    EXPECT_EQ(nextOrderNumber(), day + "010");
    ASSERT_EQ(post("/business/saleOrder/saveForApp", unnumbered), true);
    EXPECT_EQ(nextOrderNumber(), day + "020");

    // The new server has only the state file to go by, so the freed 020 and the orders saved so
    // far must be found there.
    startServer();
    EXPECT_EQ(nextOrderNumber(), day + "020");
    ASSERT_EQ(post("/business/saleOrder/saveForApp", unnumbered), true);
    EXPECT_EQ(nextOrderNumber(), afterLast);
    EXPECT_EQ(post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 20}})["total"],
              kManyOrders + 3 + kManySeedOrders);  // one destroyed, four saved
}

}  // namespace
