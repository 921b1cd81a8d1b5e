#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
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

}  // namespace list_totals_test
