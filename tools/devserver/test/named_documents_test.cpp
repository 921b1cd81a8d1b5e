#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

namespace {

// The receipts and other stock documents the editors send carry ids only; their details answer the
// names the pages show, as the server's do (seed: customer_list_active.json, salesman_person_elect.json,
// account_elect.json, goods_orders_page_1.json, warehouse_elect.json).
class NamedDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.start(), 0); }
    devserver::DevServer server;

    Json post(const std::string& path, const Json& body) {
        httplib::Client http("127.0.0.1", server.port());
        const auto res = http.Post("/api" + path, body.dump(), "application/json");
        EXPECT_TRUE(res && res->status == 200) << path;
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
    Json get(const std::string& path) {
        httplib::Client http("127.0.0.1", server.port());
        const auto res = http.Get("/api" + path);
        EXPECT_TRUE(res && res->status == 200) << path;
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
};

// The receipt editor's save body: a customer payee in no currency of its own, a salesperson, one
// cash line.
Json receiptBody(const Json& customerId, const Json& peopleId) {
    return {{"form",
             {{"id", nullptr},
              {"customerType", 1},
              {"customerId", customerId},
              {"retailerId", nullptr},
              {"time", "2026-12-30 10:00:00"},
              {"number", "RO20261230001"},
              {"total", "150"},
              {"peopleId", peopleId},
              {"foreignCurrencyCode", nullptr},
              {"foreignCurrencyId", nullptr},
              {"data", ""}}},
            {"info",
             {{{"accountId", 301}, {"money", "150"}, {"localMoney", "150"}, {"settle", ""}, {"data", ""}}}}};
}

// A customer no receipt of the seed names (Jabali Builders): the list's row names it from the
// receipt itself, where it read "--" before.
TEST_F(NamedDocumentsTest, ASavedReceiptsListRowNamesItsOwnCustomer) {
    const Json id = post("/business/receiptOrder/save", receiptBody(30419, 88));
    ASSERT_TRUE(id.is_number_integer()) << id;
    const Json rows = post("/business/receiptOrder/record", {{"page", 1}, {"size", 20}})["data"];
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]["id"], id);
    EXPECT_EQ(rows[0]["customerData"]["name"], "Jabali Builders");
}

TEST_F(NamedDocumentsTest, ASavedReceiptAnswersItsCustomerSalespersonAccountsAndCurrency) {
    const Json id = post("/business/receiptOrder/save", receiptBody(30418, 88));
    ASSERT_TRUE(id.is_number_integer()) << id;
    const Json detail = get("/business/receiptOrder/info?id=" + id.dump());
    const Json& form = detail["form"];
    EXPECT_EQ(form["cus"]["id"], 30418);
    EXPECT_EQ(form["cus"]["name"], "Baraka Hardware Ltd");
    EXPECT_EQ(form["customerData"]["name"], "Baraka Hardware Ltd");
    EXPECT_EQ(form["personData"]["name"], "Amina Otieno");
    EXPECT_EQ(detail["info"][0]["accountData"]["name"], "Cash KES");
    // a receipt sent without a currency is in the company's own
    EXPECT_EQ(form["foreignCurrencyCode"], "KES");
    EXPECT_EQ(form["localCurrencyCode"], "KES");

    // an edit to another customer and salesperson names them anew; an unknown account stays unnamed
    Json edit = receiptBody(30420, 89);
    edit["form"]["id"] = id;
    edit["info"][0]["accountId"] = 999;
    ASSERT_EQ(post("/business/receiptOrder/save", edit), id);
    const Json edited = get("/business/receiptOrder/info?id=" + id.dump());
    EXPECT_EQ(edited["form"]["cus"]["id"], 30420);
    EXPECT_NE(edited["form"]["cus"]["name"], "Baraka Hardware Ltd");
    EXPECT_EQ(edited["form"]["personData"]["name"], "Brian Mwangi");
    EXPECT_FALSE(edited["info"][0].contains("accountData") && !edited["info"][0]["accountData"].is_null());
}

TEST_F(NamedDocumentsTest, ASavedOtherStockDocumentAnswersItsLinesGoodsAndWarehouse) {
    for (const std::string kind : {"otherInboundOrder", "otherOutboundOrder"}) {
        SCOPED_TRACE(kind);
        const bool in = kind == "otherInboundOrder";
        Json form = {{"time", "2026-12-30 00:00:00"}, {"timeStr", "30-12-2026"}, {"number", "Q1"}};
        form[in ? "supplierId" : "customerId"] = in ? 870 : 30418;
        const Json body = {{"form", form},
                           {"info",
                            {{{"goodsId", 5603},
                              {"goodSpecificsInfoId", 56031},
                              {"warehouseId", 101},
                              {"nums", "2"},
                              {"price", "12.5"},
                              {"total", "25.00"}},
                             {{"goodsId", 424242}, {"warehouseId", 903}, {"nums", "1"}}}}};
        const Json id = post("/business/" + kind + "/save", body);
        ASSERT_TRUE(id.is_number_integer()) << id;
        const Json lines = get("/business/" + kind + "/info?id=" + id.dump())["info"];
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["goodsData"]["name"], "Cane Spirit");
        EXPECT_EQ(lines[0]["warehouseData"]["name"], "Nairobi Main");
        // a goods no one knows is left as sent
        EXPECT_FALSE(lines[1].contains("goodsData"));
        // the list's row names the party
        const Json row = post("/business/" + kind + "/record", {{"page", 1}, {"size", 20}})["data"][0];
        EXPECT_EQ(row["id"], id);
        // the day as the server writes it, not as the editor sent it
        EXPECT_EQ(row["timeStr"], "30/12/2026");
        if (kind == "otherInboundOrder")
            EXPECT_EQ(row["supplierData"]["name"], "Unga Millers Ltd");
        else
            EXPECT_EQ(row["customerData"]["name"], "Baraka Hardware Ltd");
    }
}

}  // namespace
