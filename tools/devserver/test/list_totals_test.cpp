#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace list_totals_test {

// The seed's receipts (receipt_order_record.json): 62,474.50 in all, 25,050.75 of it offset.
constexpr const char* kSeedReceiptsTotal = "62474.50";
constexpr const char* kSeedReceiptsOffset = "25050.75";

// Cents of a figure's text, for sums of rows without rounding faults.
long long totalsCents(const Json& figure) {
    const std::string text = figure.is_string() ? figure.get<std::string>() : figure.dump();
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    fraction = (fraction + "00").substr(0, 2);
    return std::stoll(whole) * 100 + (whole[0] == '-' ? -1 : 1) * std::stoll(fraction);
}

std::string totalsText(long long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

// A receipt as the editor saves it: `total` paid by one line, against the seed's invoice 81002 or
// on account.
Json totalsReceipt(const std::string& total, bool againstInvoice, const std::string& rate = "1") {
    Json line = {{"accountId", 5501}, {"money", total}, {"settle", againstInvoice ? total : ""}};
    line["relation"] =
        againstInvoice ? Json{{"model", "fnSaleOrderInvoice"}, {"form", 81002}, {"id", 3}} : Json();
    return {{"form",
             {{"id", nullptr},
              {"customerId", 30418},
              {"customerType", 1},
              {"time", "2027-01-02 10:15:00"},
              {"exchangeRate", rate},
              {"magnifyNum", 1},
              {"total", total}}},
            {"info", {line}}};
}

class ListTotalsTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start() { ASSERT_GT(server->start(), 0); }
    std::unique_ptr<devserver::DevServer> server = std::make_unique<devserver::DevServer>();

    httplib::Result send(const std::string& path, const std::string& body) {
        httplib::Client http("127.0.0.1", server->port());
        return http.Post("/api" + path, body, "application/json");
    }
    Json post(const std::string& path, const Json& body) {
        const auto res = send(path, body.dump());
        EXPECT_TRUE(res && res->status == 200) << path << " " << (res ? res->body : "");
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
    Json get(const std::string& path) {
        httplib::Client http("127.0.0.1", server->port());
        const auto res = http.Get("/api" + path);
        EXPECT_TRUE(res && res->status == 200) << path;
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
    Json totals(Json filter = Json::object()) {
        filter["page"] = 1;
        filter["size"] = 30;
        return post("/business/receiptOrder/getTotalAmount", filter);
    }
    // The local totals of the list's own rows under the filter, in cents.
    long long listedCents(Json filter) {
        filter["page"] = 1;
        filter["size"] = 10000;
        long long cents = 0;
        const Json page = post("/business/receiptOrder/record", filter);
        for (const auto& row : page["data"]) cents += totalsCents(row["localTotal"]);
        return cents;
    }
    Json approvedReceipt(const Json& body) {
        const Json id = post("/business/receiptOrder/save", body);
        post("/business/receiptOrder/submit", {{"id", {id}}});
        post("/business/receiptOrder/examine", {{"id", {id}}, {"type", 1}});
        return id;
    }
};

// Each filter of the list narrows its totals as it narrows its rows.
TEST_F(ListTotalsTest, TheReceiptTotalsCountTheReceiptsTheListKeepsUnderEachFilter) {
    const Json all = totals();
    EXPECT_EQ(all["localTotal"], kSeedReceiptsTotal);
    EXPECT_EQ(all["localAmount"], kSeedReceiptsOffset);
    EXPECT_EQ(all["localUat"], "37423.75");

    const struct {
        const char* name;
        Json filter;
        const char* total;
    } cases[] = {
        {"no filter", Json::object(), kSeedReceiptsTotal},
        {"approved", {{"orderStatusList", {10}}}, "8800.00"},
        {"two statuses", {{"orderStatusList", {0, 5}}}, "36170.25"},
        {"a customer", {{"customerId", {30418}}}, "43155.50"},
        {"days of December",
         {{"startTime", "2026-12-02 00:00:00"}, {"endTime", "2026-12-04 23:59:59"}},
         "11974.75"},
        {"a day alone", {{"startTime", "2026-12-05"}, {"endTime", "2026-12-05"}}, "374.00"},
        {"from a day on", {{"startTime", "2026-12-05 00:00:00"}}, "374.00"},
        {"keyword in the number", {{"appKeyWord", "rO20261201"}}, "33875.00"},
        {"offset", {{"nucleus", 2}}, "21850.75"},
        {"nothing kept", {{"appKeyWord", "no such receipt"}}, "0.00"},
        {"empty lists narrow nothing",
         {{"customerId", Json::array()}, {"orderStatusList", Json::array()}},
         kSeedReceiptsTotal},
    };
    for (const auto& c : cases) {
        const Json figures = totals(c.filter);
        EXPECT_EQ(figures["localTotal"], c.total) << c.name;
        EXPECT_EQ(totalsCents(figures["localTotal"]), listedCents(c.filter)) << c.name;
        EXPECT_LE(totalsCents(figures["localAmount"]), totalsCents(figures["localTotal"])) << c.name;
    }
}

// A receipt kept today joins the totals as it is saved; its amount is offset once it is approved,
// in the company currency at the receipt's rate, and a restart keeps both.
TEST_F(ListTotalsTest, APostedReceiptJoinsTheTotalsAndItsOffsetFollowsItsApprovalAcrossARestart) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("devserver-list-totals-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    server = std::make_unique<devserver::DevServer>();
    server->setStateFile(file);
    start();
    const long long seedTotal = totalsCents(Json(kSeedReceiptsTotal));
    const long long seedOffset = totalsCents(Json(kSeedReceiptsOffset));

    const Json draft = post("/business/receiptOrder/save", totalsReceipt("1000.25", true));
    EXPECT_EQ(totals()["localTotal"], totalsText(seedTotal + 100025));
    EXPECT_EQ(totals()["localAmount"], kSeedReceiptsOffset);  // a draft offsets nothing
    post("/business/receiptOrder/submit", {{"id", {draft}}});
    post("/business/receiptOrder/examine", {{"id", {draft}}, {"type", 1}});
    EXPECT_EQ(totals()["localAmount"], totalsText(seedOffset + 100025));

    // 100.10 at 129.5 is 12,962.95 in the company currency; on account it offsets nothing
    approvedReceipt(totalsReceipt("100.10", false, "129.5"));
    const Json today = totals({{"startTime", "2027-01-02 00:00:00"}, {"endTime", "2027-01-02 23:59:59"}});
    EXPECT_EQ(today["localTotal"], "13963.20");
    EXPECT_EQ(today["localAmount"], "1000.25");
    EXPECT_EQ(today["localUat"], "12962.95");
    EXPECT_EQ(totalsCents(today["localTotal"]),
              listedCents({{"startTime", "2027-01-02 00:00:00"}, {"endTime", "2027-01-02 23:59:59"}}));
    const Json before = totals();
    EXPECT_EQ(before["localTotal"], totalsText(seedTotal + 1396320));

    server->stop();
    server = std::make_unique<devserver::DevServer>();
    server->setStateFile(file);
    start();
    EXPECT_EQ(totals(), before);
    // taken back, the receipt is no longer offset; removed, it is no longer counted
    post("/business/receiptOrder/examine", {{"id", {draft}}, {"type", 0}});
    EXPECT_EQ(totals()["localAmount"], kSeedReceiptsOffset);
    httplib::Client http("127.0.0.1", server->port());
    const auto removed =
        http.Delete("/api/business/receiptOrder/destroy", Json{{"id", {draft}}}.dump(), "application/json");
    ASSERT_TRUE(removed && removed->status == 200);
    EXPECT_EQ(totals()["localTotal"], totalsText(seedTotal + 1296295));
    server->stop();
    std::filesystem::remove(file);
}

// A filter no list sends is refused, by the list and its totals alike, and changes nothing.
TEST_F(ListTotalsTest, AMalformedReceiptFilterIsRefusedWith400) {
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"no object", "[1, 2]"},
        {"not JSON", "{\"page\": "},
        {"statuses no list", R"({"orderStatusList": 10})"},
        {"a customer no id", R"({"customerId": ["Baraka"]})"},
        {"a store no id", R"({"retailerId": [{"id": 3}]})"},
        {"a start no time", R"({"startTime": "yesterday"})"},
        {"an end no text", R"({"endTime": 20261205})"},
        {"offset no number", R"({"nucleus": "offset"})"},
        {"payee type no number", R"({"customerType": 1.5})"},
        {"keyword no text", R"({"appKeyWord": ["RO"]})"},
        {"page no number", R"({"page": "first"})"},
    };
    for (const auto& c : cases)
        for (const char* path : {"/business/receiptOrder/getTotalAmount", "/business/receiptOrder/record"}) {
            const auto res = send(path, c.body);
            ASSERT_TRUE(res) << c.name;
            EXPECT_EQ(res->status, 400) << c.name << " " << path;
            EXPECT_EQ(Json::parse(res->body, nullptr, false).value("code", Json()), "400") << c.name;
        }
    EXPECT_EQ(totals()["localTotal"], kSeedReceiptsTotal);
}

// The bodies the lists send without a filter.
const Json kInvoiceListBody = {{"accountPeriodId", ""}, {"page", 1}, {"size", 30}, {"appKeyWord", ""}};
const Json kDeliveryListBody = {{"page", 1}, {"size", 30}, {"appKeyWord", nullptr}};
const Json kSalesListBody = {{"page", 1}, {"size", 20}, {"appSearchKeyword", ""}};

Json totalsWith(Json body, const char* key, const Json& value) {
    body[key] = value;
    return body;
}

// A document of one line of Loose Beans for the seed's customer, at `actual` in all.
Json totalsDocument(const std::string& actual) {
    return {{"form",
             {{"id", nullptr},
              {"customerId", 30418},
              {"time", "2027-01-02 11:00:00"},
              {"warehouseId", 903},
              {"total", actual},
              {"actual", actual}}},
            {"info",
             {{{"goodsId", 5605},
               {"goodSpecificsInfoId", 56051},
               {"nums", "4"},
               {"price", "1"},
               {"total", actual}}}}};
}

// The invoice, delivery and sales lists' summaries sum every row their list keeps for the same
// body, the seed's and the kept documents', and a restart keeps them.
TEST_F(ListTotalsTest, TheInvoiceDeliveryAndSalesSummariesCountTheirKeptDocumentsAcrossARestart) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("devserver-list-summaries-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    server = std::make_unique<devserver::DevServer>();
    server->setStateFile(file);
    start();
    const auto due = [&](Json body) {
        return post("/business/fnSaleOrderInvoice/getTotalAmount", body)["localUat"];
    };
    const auto shipped = [&](Json body) {
        return post("/business/saleOutboundOrder/getTotalAmount", body)["localActual"];
    };
    const auto sales = [&]() { return post("/business/saleOrder/statisticsForApp", kSalesListBody); };
    // the seed's: voided invoices owe nothing, the dollar ones count at their local balance
    EXPECT_EQ(due(kInvoiceListBody), "729288.00");
    EXPECT_EQ(due(totalsWith(kInvoiceListBody, "appKeyWord", "INV20261207202")), "750.50");
    EXPECT_EQ(shipped(kDeliveryListBody), "132122.95");
    EXPECT_EQ(shipped(totalsWith(kDeliveryListBody, "appKeyWord", "XS26127107")), "1250.00");
    EXPECT_EQ(sales()["totalCount"], 41);
    EXPECT_EQ(sales()["totalActualAmount"].get<double>(), 161000);
    EXPECT_EQ(sales()["localTotalActualAmount"].get<double>(), 193087.5);  // the dollar orders at 129.35

    const Json invoice = post("/business/fnSaleOrderInvoice/save", totalsDocument("100.10"));
    ASSERT_TRUE(invoice.is_number_integer()) << invoice;
    const Json number = get("/business/fnSaleOrderInvoice/info?id=" + invoice.dump())["form"]["number"];
    post("/business/saleOutboundOrder/save", totalsDocument("250.45"));
    EXPECT_EQ(post("/business/saleOrder/saveForApp", totalsDocument("0.35")), true);
    EXPECT_EQ(due(kInvoiceListBody), "729388.10");
    EXPECT_EQ(due(totalsWith(kInvoiceListBody, "appKeyWord", number)), "100.10");  // found alone
    // under a filter the kept invoice passes, the seed's rows pass it too: the balance of the rows listed
    const Json pending = totalsWith(kInvoiceListBody, "orderStatusList", Json::array({5}));
    const Json listed = post("/business/fnSaleOrderInvoice/record", totalsWith(pending, "size", 1000));
    long long listedDue = 0;
    for (const auto& row : listed["data"]) {
        EXPECT_EQ(row["orderStatus"], 5);
        listedDue += totalsCents(row.contains("localUat") ? row["localUat"] : row["uat"]);
    }
    EXPECT_EQ(due(pending), totalsText(listedDue));
    EXPECT_EQ(due(pending), "397745.35");
    EXPECT_EQ(shipped(kDeliveryListBody), "132373.40");
    EXPECT_EQ(sales()["totalCount"], 42);
    EXPECT_EQ(sales()["totalActualAmount"].get<double>(), 161000.35);

    const Json before = {
        {"due", due(kInvoiceListBody)}, {"shipped", shipped(kDeliveryListBody)}, {"sales", sales()}};
    server->stop();
    server = std::make_unique<devserver::DevServer>();
    server->setStateFile(file);
    start();
    EXPECT_EQ(
        Json({{"due", due(kInvoiceListBody)}, {"shipped", shipped(kDeliveryListBody)}, {"sales", sales()}}),
        before);
    server->stop();
    std::filesystem::remove(file);
}

// A stock document saved joins its list's totals, summed in decimals.
TEST_F(ListTotalsTest, AStockDocumentSavedJoinsItsListsTotalsInDecimals) {
    const auto totals = [&] { return post("/business/otherInboundOrder/getTotalAmount", Json::object()); };
    const Json seed = totals();
    for (int i = 0; i < 10; ++i) {
        Json document = totalsDocument("0.10");
        document["form"]["type"] = 0;
        document["form"]["cost"] = "0.20";
        ASSERT_TRUE(post("/business/otherInboundOrder/save", document).is_number_integer());
    }
    EXPECT_EQ(totals()["localTotal"], totalsText(totalsCents(seed["localTotal"]) + 100));
    EXPECT_EQ(totals()["localCost"], totalsText(totalsCents(seed["localCost"]) + 200));
}

// A summary's body that is no object is refused.
TEST_F(ListTotalsTest, ASummaryOfABodyThatIsNoObjectIsRefusedWith400) {
    for (const char* path :
         {"/business/fnSaleOrderInvoice/getTotalAmount", "/business/saleOutboundOrder/getTotalAmount",
          "/business/saleOrder/statisticsForApp"}) {
        const auto res = send(path, "[1, 2]");
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 400) << path;
    }
}

}  // namespace list_totals_test

namespace list_totals_test {

// The sales statistics of customers made in the run follow their orders as they are kept, moved to
// another customer and changed: what an order brought is taken back from the customer it left.
TEST_F(ListTotalsTest, ACustomersSalesStatisticsFollowItsOrdersAsTheyMove) {
    const auto order = [](int64_t customer, const std::string& actual) {
        Json document = totalsDocument(actual);
        document["form"]["customerId"] = customer;
        return document;
    };
    const auto statistics = [&](Json customers) {
        return post("/business/saleOrder/statisticsForApp",
                    totalsWith(kSalesListBody, "customerIdList", std::move(customers)));
    };
    const Json whole = post("/business/saleOrder/statisticsForApp", kSalesListBody);
    for (const auto& actual : {"10.10", "0.25", "5.00"})
        ASSERT_EQ(post("/business/saleOrder/saveForApp", order(777001, actual)), true);
    ASSERT_EQ(post("/business/saleOrder/saveForApp", order(777002, "1.05")), true);
    EXPECT_EQ(statistics({777001})["totalCount"], 3);
    EXPECT_EQ(statistics({777001})["totalActualAmount"].get<double>(), 15.35);
    EXPECT_EQ(statistics({777002, 777001, 777002})["totalActualAmount"].get<double>(), 16.4);

    // the newest of 777001's orders goes to 777002 at another figure
    const Json listed = post("/business/saleOrder/recordForApp",
                             totalsWith(totalsWith(kSalesListBody, "customerIdList", {777001}), "size", 1));
    ASSERT_EQ(listed["data"].size(), 1u) << listed;
    Json moved = order(777002, "7.00");
    moved["form"]["id"] = listed["data"][0]["id"];
    ASSERT_EQ(post("/business/saleOrder/saveForApp", moved), true);
    EXPECT_EQ(statistics({777001})["totalCount"], 2);
    EXPECT_EQ(statistics({777001})["totalActualAmount"].get<double>(), 10.35);
    EXPECT_EQ(statistics({777002})["totalCount"], 2);
    EXPECT_EQ(statistics({777002})["totalActualAmount"].get<double>(), 8.05);
    // the whole list: four more orders, 18.40 more
    const Json now = post("/business/saleOrder/statisticsForApp", kSalesListBody);
    EXPECT_EQ(now["totalCount"], whole["totalCount"].get<int64_t>() + 4);
    EXPECT_EQ(totalsCents(now["totalActualAmount"]), totalsCents(whole["totalActualAmount"]) + 1840);
    // the same as a walk of the customer's list under another filter that keeps them all
    const Json walked = post("/business/saleOrder/statisticsForApp",
                             totalsWith(totalsWith(kSalesListBody, "customerIdList", {777002}),
                                        "orderStatusList", Json::array({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
    EXPECT_EQ(walked["totalActualAmount"], statistics({777002})["totalActualAmount"]);
}

}  // namespace list_totals_test

namespace list_totals_test {

// The invoice list sends its customers as "customerId": its rows and balance are theirs alone, the
// seed's and the kept invoices alike.
TEST_F(ListTotalsTest, TheInvoiceListAndItsBalanceKeepTheCustomersItNames) {
    Json kept = totalsDocument("100.10");
    kept["form"]["customerId"] = 30402;
    ASSERT_TRUE(post("/business/fnSaleOrderInvoice/save", kept).is_number_integer());
    ASSERT_TRUE(post("/business/fnSaleOrderInvoice/save", totalsDocument("7.00")).is_number_integer());
    for (const Json& customers : {Json::array({30402}), Json::array({30401, 30402}), Json::array({30403})}) {
        const Json body = totalsWith(totalsWith(kInvoiceListBody, "customerId", customers), "size", 1000);
        const Json listed = post("/business/fnSaleOrderInvoice/record", body);
        ASSERT_FALSE(listed["data"].empty()) << customers;
        long long listedDue = 0;
        for (const auto& row : listed["data"]) {
            const Json customer = row.contains("customerId") ? row["customerId"] : row["customerData"]["id"];
            EXPECT_NE(std::find(customers.begin(), customers.end(), customer), customers.end()) << row;
            if (row["orderStatus"] != 25)  // a voided invoice owes nothing
                listedDue += totalsCents(row.contains("localUat") ? row["localUat"] : row["uat"]);
        }
        EXPECT_EQ(listed["total"], listed["data"].size()) << customers;
        EXPECT_EQ(
            post("/business/fnSaleOrderInvoice/getTotalAmount", totalsWith(body, "size", 30))["localUat"],
            totalsText(listedDue))
            << customers;
    }
}

}  // namespace list_totals_test

namespace list_totals_test {

// The body the transfer list sends its cost sum without a filter.
const Json kTransferCostBody = {
    {"startTime", nullptr}, {"endTime", nullptr}, {"inWarehouseIds", nullptr}, {"outWarehouseIds", nullptr},
    {"examine", nullptr},   {"userId", nullptr},  {"appKeyWord", ""}};

// A transfer out of the Central Warehouse into `into`, with expenses of `cost` in all.
Json totalsTransfer(const std::string& cost, int64_t into) {
    return {{"form",
             {{"id", nullptr},
              {"time", "2027-01-02 12:00:00"},
              {"outWarehouseId", 903},
              {"inWarehouseId", into},
              {"examine", 0},
              {"cost", cost}}},
            {"info", {{{"id", nullptr}, {"goodsId", 5605}, {"goodSpecificsInfoId", 56051}, {"nums", "1"}}}}};
}

class TransferCostSumTest : public ListTotalsTest {
protected:
    Json costSum(const Json& filter = Json::object()) {
        Json body = kTransferCostBody;
        for (const auto& [key, value] : filter.items()) body[key] = value;
        return post("/business/transfersOrder/recordCostSum", body);
    }
    // The costs of the list's own rows under the filter, in cents.
    long long listedCostCents(const Json& filter = Json::object()) {
        Json body = kTransferCostBody;
        for (const auto& [key, value] : filter.items()) body[key] = value;
        body["page"] = 1;
        body["size"] = 10000;
        long long cents = 0;
        const Json page = post("/business/transfersOrder/record", body);
        for (const auto& row : page["data"]) cents += totalsCents(row.value("cost", Json("0")));
        return cents;
    }
};

// The seed's transfers cost nothing, as their details say; the kept transfers' costs join the sum
// under the list's filters, and a restart keeps them.
TEST_F(TransferCostSumTest, TheCostSumIsTheListedTransfersCostsUnderTheFilterAcrossARestart) {
    EXPECT_EQ(costSum(), "0.00");
    EXPECT_EQ(listedCostCents(), 0);
    for (int64_t id = 7001; id <= 7023; ++id)
        EXPECT_EQ(totalsCents(get("/business/transfersOrder/info?id=" + std::to_string(id))["form"]["cost"]),
                  0)
            << id;

    const auto file = std::filesystem::temp_directory_path() /
                      ("devserver-transfer-cost-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    server = std::make_unique<devserver::DevServer>();
    server->setStateFile(file);
    start();
    ASSERT_TRUE(post("/business/transfersOrder/save", totalsTransfer("150.25", 904)).is_number_integer());
    ASSERT_TRUE(post("/business/transfersOrder/save", totalsTransfer("0.10", 905)).is_number_integer());
    const struct {
        const char* name;
        Json filter;
        const char* sum;
    } cases[] = {
        {"no filter", Json::object(), "150.35"},
        {"into one warehouse", {{"inWarehouseIds", {904}}}, "150.25"},
        {"out of another", {{"outWarehouseIds", {905}}}, "0.00"},
        {"approved", {{"examine", 1}}, "0.00"},
        {"pending", {{"examine", 0}}, "150.35"},
        {"by its number", {{"appKeyWord", "DB2027"}}, "150.35"},
        {"nothing kept", {{"appKeyWord", "no such transfer"}}, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(costSum(c.filter), c.sum) << c.name;
        EXPECT_EQ(totalsCents(costSum(c.filter)), listedCostCents(c.filter)) << c.name;
    }
    server->stop();
    server = std::make_unique<devserver::DevServer>();
    server->setStateFile(file);
    start();
    EXPECT_EQ(costSum(), "150.35");
    EXPECT_EQ(costSum({{"inWarehouseIds", {905}}}), "0.10");
    server->stop();
    std::filesystem::remove(file);
}

TEST_F(TransferCostSumTest, AMalformedTransferFilterIsRefusedWith400) {
    for (const char* body : {"[1]", "{\"appKeyWord\": ", "\"all\""}) {
        const auto res = send("/business/transfersOrder/recordCostSum", body);
        ASSERT_TRUE(res) << body;
        EXPECT_EQ(res->status, 400) << body;
    }
    EXPECT_EQ(costSum(), "0.00");
}

}  // namespace list_totals_test

namespace list_totals_test {

// The seed's active customers' opening receivables (customer_list_active*.json).
constexpr const char* kSeedActiveReceivables = "80693.09";

class CustomerReceivablesTest : public ListTotalsTest {
protected:
    Json receivables(const Json& filter) {
        Json body = {{"page", 1}, {"size", 20}};
        for (const auto& [key, value] : filter.items()) body[key] = value;
        return post("/base/customer/app/getCustomerTotalBalance", body);
    }
    // The balances of the list's own rows under the filter, every page, in cents.
    long long listedBalanceCents(const Json& filter) {
        long long cents = 0;
        for (int page = 1; page <= 5; ++page) {
            Json body = {{"page", page}, {"size", 20}};
            for (const auto& [key, value] : filter.items()) body[key] = value;
            const Json listed = post("/base/customer/app/record", body);
            for (const auto& row : listed["data"]) cents += totalsCents(row.value("balance", Json("0")));
            if (int64_t(page) * 20 >= listed.value("total", int64_t(0))) break;
        }
        return cents;
    }
    // The balance of a customer's row on the active list's first page.
    Json customerRowBalance(int64_t id) {
        const Json listed = post("/base/customer/app/record", {{"page", 1}, {"size", 20}, {"state", true}});
        for (const auto& row : listed["data"])
            if (row.value("id", int64_t(0)) == id) return row.value("balance", Json());
        return Json();
    }
    // A receipt of `total` against kept invoice `invoice` of customer 30418, approved.
    void paid(const Json& invoice, const std::string& total) {
        Json body = totalsReceipt(total, true);
        body["info"][0]["relation"] = {{"model", "fnSaleOrderInvoice"}, {"form", invoice}, {"id", 1}};
        approvedReceipt(body);
    }
};

// The receivables are the listed customers' opening balances under the list's filter, each as its
// row gives it; an invoice kept today adds its balance, a receipt approved against it takes it back
// once, and a restart keeps both.
TEST_F(CustomerReceivablesTest, TheReceivablesAreTheListedCustomersBalancesAndTheDaysInvoices) {
    const struct {
        const char* name;
        Json filter;
        const char* sum;
    } cases[] = {
        {"active", {{"state", true}}, kSeedActiveReceivables},
        {"inactive", {{"state", false}}, "980.00"},
        {"one customer", {{"appQuery", "Jabali"}, {"state", true}}, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(receivables(c.filter), c.sum) << c.name;
        EXPECT_EQ(totalsCents(receivables(c.filter)), listedBalanceCents(c.filter)) << c.name;
    }

    const auto file = std::filesystem::temp_directory_path() /
                      ("devserver-customer-receivables-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    server = std::make_unique<devserver::DevServer>();
    server->setStateFile(file);
    start();
    const Json invoice = post("/business/fnSaleOrderInvoice/save", totalsDocument("100.10"));
    ASSERT_TRUE(invoice.is_number_integer()) << invoice;
    EXPECT_EQ(receivables({{"state", true}}), "80793.19");
    EXPECT_EQ(receivables({{"state", false}}), "980.00");  // 30418 is active
    EXPECT_EQ(customerRowBalance(30418), "15300.60");      // its row books the invoice too
    EXPECT_EQ(totalsCents(receivables({{"state", true}})), listedBalanceCents({{"state", true}}));
    paid(invoice, "40.05");
    EXPECT_EQ(receivables({{"state", true}}), "80753.14");
    EXPECT_EQ(customerRowBalance(30418), "15260.55");
    EXPECT_EQ(totalsCents(receivables({{"state", true}})), listedBalanceCents({{"state", true}}));

    server->stop();
    server = std::make_unique<devserver::DevServer>();
    server->setStateFile(file);
    start();
    EXPECT_EQ(receivables({{"state", true}}), "80753.14");
    server->stop();
    std::filesystem::remove(file);
}

TEST_F(CustomerReceivablesTest, AMalformedCustomerFilterIsRefusedWith400) {
    for (const char* body : {"[1]", "{\"appQuery\": ", "\"all\""}) {
        const auto res = send("/base/customer/app/getCustomerTotalBalance", body);
        ASSERT_TRUE(res) << body;
        EXPECT_EQ(res->status, 400) << body;
    }
    EXPECT_EQ(receivables({{"state", true}}), kSeedActiveReceivables);
}

}  // namespace list_totals_test

namespace list_totals_test {

// The customer table behind the list's rows and each customer's detail.
class CustomerTableTest : public CustomerReceivablesTest {
protected:
    // Every row of the customer list, active and inactive, by id.
    std::map<int64_t, Json> listedRows() {
        std::map<int64_t, Json> rows;
        for (const bool active : {true, false})
            for (int page = 1; page <= 5; ++page) {
                const Json listed =
                    post("/base/customer/app/record", {{"page", page}, {"size", 20}, {"state", active}});
                for (const auto& row : listed["data"]) rows[row.value("id", int64_t(0))] = row;
                if (int64_t(page) * 20 >= listed.value("total", int64_t(0))) break;
            }
        return rows;
    }
    httplib::Result detailOf(const std::string& id) {
        httplib::Client http("127.0.0.1", server->port());
        return http.Get("/api/base/customer/info?id=" + id);
    }
    Json detailAnswer(const std::string& id) {
        const auto res = detailOf(id);
        EXPECT_TRUE(res && res->status == 200) << id;
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }
    // Each listed customer's detail names it and books the balance its row books.
    void expectDetailsAgreeWithTheirRows(const char* when) {
        const auto rows = listedRows();
        ASSERT_GE(rows.size(), 26u) << when;
        for (const auto& [id, row] : rows) {
            const Json detail = detailAnswer(std::to_string(id));
            ASSERT_EQ(detail.value("code", ""), "1") << when << " " << id;
            EXPECT_EQ(detail["info"]["id"], id) << when;
            EXPECT_EQ(detail["info"]["name"], row["name"]) << when << " " << id;
            EXPECT_EQ(detail["info"].value("balance", Json()), row.value("balance", Json()))
                << when << " " << id;
        }
    }
    void restartOn(const std::filesystem::path& file) {
        server->stop();
        server = std::make_unique<devserver::DevServer>();
        server->setStateFile(file);
        start();
    }
};

// Every seed customer's detail books the balance its list row books: at the seed, after an invoice
// kept and a receipt approved against it, and after a restart.
TEST_F(CustomerTableTest, EveryCustomersDetailBooksTheBalanceOfItsListRow) {
    expectDetailsAgreeWithTheirRows("at the seed");
    EXPECT_EQ(get("/base/customer/info?id=30418")["balance"], customerRowBalance(30418));
    // its own record's other fields stay
    EXPECT_EQ(get("/base/customer/info?id=30418")["defaultDeliveryAddress"]["carrierName"],
              "Rift Valley Haulage");
    EXPECT_EQ(get("/base/customer/info?id=30420")["email"], "orders@mvua-agro.example");

    const auto file = std::filesystem::temp_directory_path() /
                      ("devserver-customer-table-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    restartOn(file);
    const Json seedBalance = customerRowBalance(30418);
    const Json invoice = post("/business/fnSaleOrderInvoice/save", totalsDocument("100.10"));
    ASSERT_TRUE(invoice.is_number_integer()) << invoice;
    EXPECT_EQ(totalsCents(get("/base/customer/info?id=30418")["balance"]), totalsCents(seedBalance) + 10010);
    expectDetailsAgreeWithTheirRows("after an invoice");
    paid(invoice, "40.05");
    EXPECT_EQ(totalsCents(get("/base/customer/info?id=30418")["balance"]), totalsCents(seedBalance) + 6005);
    expectDetailsAgreeWithTheirRows("after a receipt");

    restartOn(file);
    EXPECT_EQ(totalsCents(get("/base/customer/info?id=30418")["balance"]), totalsCents(seedBalance) + 6005);
    expectDetailsAgreeWithTheirRows("after a restart");
    server->stop();
    std::filesystem::remove(file);
}

// An id no customer holds is refused on the detail and on destroy; a destroyed customer leaves the
// list, its detail and the receivables, across a restart.
TEST_F(CustomerTableTest, AnUnknownCustomerIsRefusedAndADestroyedOneIsGoneAcrossARestart) {
    for (const char* id : {"99999", "0", "-1", "abc", ""}) {
        EXPECT_EQ(detailAnswer(id).value("code", ""), "400000361") << id;
        EXPECT_EQ(detailAnswer(id).value("message", ""), "The customer does not exist") << id;
    }
    const auto refused = send("/base/customer/destroy", R"({"idList":[99999]})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(Json::parse(refused->body).value("code", ""), "400000361");
    EXPECT_EQ(send("/base/customer/destroy", R"({"idList":[30424, 99999]})")->body.find("400000361") !=
                  std::string::npos,
              true);  // none of them goes
    for (const char* body : {"", "{\"idList\": ", "[30424]", R"({"idList":["30424"]})"}) {
        const auto res = send("/base/customer/destroy", body);
        ASSERT_TRUE(res) << body;
        EXPECT_EQ(res->status, 400) << body;
    }
    EXPECT_EQ(get("/base/customer/info?id=30424")["name"], "Savanna Pharmacy");

    const auto file = std::filesystem::temp_directory_path() /
                      ("devserver-customer-destroy-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    restartOn(file);
    const Json before = receivables({{"state", true}});
    const Json row = customerRowBalance(30424);
    ASSERT_FALSE(row.is_null());
    // a customer made today goes the same way
    const Json made = post("/base/customer/app/save", {{"name", "Duka la Leo"}});
    ASSERT_TRUE(made.is_number_integer()) << made;
    EXPECT_EQ(get("/base/customer/info?id=" + made.dump())["name"], "Duka la Leo");
    for (const Json& id : {Json(30424), made}) {
        const auto res = send("/base/customer/destroy", Json{{"idList", {id}}}.dump());
        ASSERT_TRUE(res && res->status == 200);
        EXPECT_EQ(Json::parse(res->body).value("code", ""), "1") << id;
    }
    const auto gone = [&](const char* when) {
        for (const std::string& id : {std::string("30424"), made.dump()}) {
            EXPECT_EQ(detailAnswer(id).value("code", ""), "400000361") << when << " " << id;
            EXPECT_EQ(Json::parse(send("/base/customer/destroy", "{\"idList\":[" + id + "]}")->body)
                          .value("code", ""),
                      "400000361")
                << when << " " << id;
        }
        const auto rows = listedRows();
        EXPECT_EQ(rows.count(30424), 0u) << when;
        EXPECT_EQ(rows.count(made.get<int64_t>()), 0u) << when;
        EXPECT_EQ(totalsCents(receivables({{"state", true}})), totalsCents(before) - totalsCents(row))
            << when;
        EXPECT_EQ(totalsCents(receivables({{"state", true}})), listedBalanceCents({{"state", true}})) << when;
        EXPECT_EQ(get("/base/customer/info?id=30418")["name"], "Baraka Hardware Ltd") << when;  // others stay
    };
    gone("destroyed");
    restartOn(file);
    gone("after a restart");
    server->stop();
    std::filesystem::remove(file);
}

}  // namespace list_totals_test
