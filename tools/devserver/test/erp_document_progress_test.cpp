#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace erp_document_progress_test {

constexpr int64_t kSeedCustomer = 30418;

// An ordinary order of the day, prices with tax, as the order editor saves it: Kikoi Red/S x3 at 950
// less 10 % (a rate of 8 %), Cane Spirit x2 at 850 (the group of VAT 16 % and Excise 20 %, seed
// goods_picking_spirits.json) and Loose Beans x4 at 2.50 (the goods' VAT 16 % alone).
Json dayOrder() {
    return {{"form",
             {{"id", nullptr},
              {"goodPriceInTax", true},
              {"customerId", kSeedCustomer},
              {"time", "2027-01-02 09:00:00"},
              {"peopleId", 88},
              {"total", "3633.62"},
              {"actual", "4275.00"},
              {"warehouseId", 903}}},
            {"info",
             {{{"goodsId", 5610},
               {"goodSpecificsInfoId", 56101},
               {"nums", "3"},
               {"price", "879.62962963"},
               {"discount", "10"},
               {"total", "2375.00"},
               {"goodTaxAmount", "190.00"},
               {"goodTaxRate", "8"},
               {"taxSelectionType", "SINGLE_RATE"},
               {"taxSelectionId", 8},
               {"priceTaxIncluded", "2565.00"}},
              {{"goodsId", 5603},
               {"goodSpecificsInfoId", 56031},
               {"nums", "2"},
               {"price", "625"},
               {"total", "1250.00"},
               {"goodTaxAmount", "450.00"},
               {"goodTaxRate", "36"},
               {"taxSelectionType", "TAX_GROUP"},
               {"taxSelectionId", 30},
               {"priceTaxIncluded", "1700.00"}},
              {{"goodsId", 5605},
               {"goodSpecificsInfoId", 56051},
               {"nums", "4"},
               {"price", "2.15517241"},
               {"total", "8.62"},
               {"goodTaxAmount", "1.38"},
               {"goodTaxRate", "16"},
               {"goodTaxTypeId", "7"},
               {"priceTaxIncluded", "10.00"}}}}};
}

class ErpDocumentProgressTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.start(), 0); }
    devserver::DevServer server;

    httplib::Result send(const std::string& path, const std::string& body) {
        httplib::Client http("127.0.0.1", server.port());
        return http.Post("/api" + path, body, "application/json");
    }
    Json post(const std::string& path, const Json& body, int status = 200) {
        const auto res = send(path, body.dump());
        EXPECT_TRUE(res);
        if (!res) return Json();
        EXPECT_EQ(res->status, status) << path << " " << res->body;
        return Json::parse(res->body, nullptr, false).value("info", Json());
    }
    Json get(const std::string& path) {
        httplib::Client http("127.0.0.1", server.port());
        const auto res = http.Get("/api" + path);
        EXPECT_TRUE(res);
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
    Json detail(const std::string& kind, const Json& id) {
        return get("/business/" + kind + "/info?id=" + id.dump());
    }
    Json home() { return post("/datacenter/sales/getAppSalesOrderStat", Json::object()); }

    // The day's order saved and approved: its id.
    Json approvedOrder() {
        EXPECT_EQ(post("/business/saleOrder/saveForApp", dayOrder()), true);
        const Json id =
            post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 20}})["data"][0]["id"];
        post("/business/saleOrder/examine", {{"id", {id}}, {"changeStatus", 1}});
        return id;
    }
    Json built(const std::string& kind, const Json& id, const char* type) {
        return post("/business/" + kind + "/build", {{"id", {id}}, {"type", type}});
    }
    // A document saved from `body` and approved (a delivery: shipped): its id.
    Json approved(const std::string& kind, const Json& body) {
        const Json id = post("/business/" + kind + "/save", body);
        EXPECT_TRUE(id.is_number_integer()) << id;
        if (kind == "receiptOrder") {
            post("/business/receiptOrder/submit", {{"id", {id}}});
            post("/business/receiptOrder/examine", {{"id", {id}}, {"type", 1}});
        } else {
            post("/business/" + kind + "/examine", {{"id", {id}}, {"changeStatus", 1}});
        }
        return id;
    }
    // The order's whole delivery shipped and invoiced, the invoice approved: the invoice's id.
    Json approvedInvoice(const Json& order) {
        const Json delivery =
            approved("saleOutboundOrder", built("saleOrder", order, "SO_SALE_OUTBOUND_ORDER"));
        return approved("fnSaleOrderInvoice", built("saleOutboundOrder", delivery, "FN_SALE_ORDER_INVOICE"));
    }
    // A receipt of `amount` against the invoice, as the receipt editor saves what it built.
    Json receiptOf(const Json& invoice, const std::string& amount) {
        Json body = built("fnSaleOrderInvoice", invoice, "FN_RECEIPT_ORDER");
        body["form"]["total"] = amount;
        body["info"][0]["money"] = amount;
        body["info"][0]["settle"] = amount;
        return body;
    }
};

TEST_F(ErpDocumentProgressTest, AGroupLineKeepsEachPartOfItsTaxInTheOrderAndTheDeliveryBuiltFromIt) {
    const Json order = approvedOrder();
    const Json kept = detail("saleOrder", order);
    EXPECT_EQ(kept["form"]["taxAmount"], "641.38");  // the lines' tax, for the detail's sub total
    EXPECT_EQ(kept["form"]["currencyDTO"]["currencySymbol"], "KSh");
    const Json delivery = built("saleOrder", order, "SO_SALE_OUTBOUND_ORDER");
    for (const Json& lines : {kept["info"], delivery["info"]}) {
        ASSERT_EQ(lines.size(), 3u);
        const Json group = lines[1]["taxSnapshot"];
        EXPECT_EQ(group["selectionType"], "TAX_GROUP");
        EXPECT_EQ(group["selectionName"], "VAT and excise");
        ASSERT_EQ(group["items"].size(), 2u);
        EXPECT_EQ(group["items"][0]["taxName"], "VAT");
        EXPECT_EQ(group["items"][0]["taxAmount"], "200.00");
        EXPECT_EQ(group["items"][1]["taxName"], "Excise");
        EXPECT_EQ(group["items"][1]["taxAmount"], "250.00");
        EXPECT_EQ(lines[0]["taxSnapshot"]["items"].size(), 1u);
        // a line taxed by the goods' tax type alone names that type
        EXPECT_EQ(lines[2]["goodTaxTypeData"]["taxName"], "VAT");
        EXPECT_EQ(lines[2]["goodTaxTypeData"]["taxRate"], "16");
    }
}

TEST_F(ErpDocumentProgressTest, APartialDeliveryLeavesTheRestToDeliverAndTheOrderShowsIt) {
    const Json before = home();
    const Json order = approvedOrder();
    // approved is not shipped
    EXPECT_EQ(detail("saleOrder", order)["form"]["ment"], 0);
    Json first = built("saleOrder", order, "SO_SALE_OUTBOUND_ORDER");
    first["info"][0]["nums"] = "2";  // two of the three Kikoi
    first["info"].erase(2);          // no beans yet
    approved("saleOutboundOrder", first);

    const Json partly = detail("saleOrder", order);
    EXPECT_EQ(partly["form"]["ment"], 1);
    EXPECT_EQ(partly["form"]["orderStatus"], 10);
    const std::vector<std::pair<std::string, std::string>> shippedAndLeft = {
        {"2", "1"}, {"2", "0"}, {"0", "4"}};
    for (std::size_t i = 0; i < shippedAndLeft.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(partly["info"][i]["outWarehouseNums"], shippedAndLeft[i].first);
        EXPECT_EQ(partly["info"][i]["remainNums"], shippedAndLeft[i].second);
    }
    const auto moved = [&](const char* key) { return home()[key].get<double>() - before[key].get<double>(); };
    EXPECT_EQ(moved("notShippedOrderCnt"), 1);  // partly shipped still waits
    const Json partlyListed =
        post("/business/saleOrder/recordForApp", {{"page", 1}, {"mentList", {1}}})["data"];
    ASSERT_FALSE(partlyListed.empty());
    EXPECT_EQ(partlyListed[0]["id"], order);

    // the next delivery offers what is left: one Kikoi at a third of its amounts, and the beans
    const Json rest = built("saleOrder", order, "SO_SALE_OUTBOUND_ORDER");
    ASSERT_EQ(rest["info"].size(), 2u);
    EXPECT_EQ(rest["info"][0]["nums"], "1");
    EXPECT_EQ(rest["info"][0]["priceTaxIncluded"], "855.00");
    EXPECT_EQ(rest["info"][0]["taxSnapshot"]["items"][0]["taxAmount"], "63.33");
    EXPECT_EQ(rest["info"][1]["nums"], "4");
    EXPECT_EQ(rest["form"]["actual"], "865.00");
    approved("saleOutboundOrder", rest);
    EXPECT_EQ(detail("saleOrder", order)["form"]["ment"], 2);
    EXPECT_EQ(moved("notShippedOrderCnt"), 0);
    EXPECT_TRUE(built("saleOrder", order, "SO_SALE_OUTBOUND_ORDER")["info"].empty());
}

TEST_F(ErpDocumentProgressTest, APartialReceiptLeavesTheBalanceAndTheNextReceiptIsBuiltFromIt) {
    const Json before = home();
    const Json order = approvedOrder();
    const Json invoice = approvedInvoice(order);
    const auto moved = [&](const char* key) { return home()[key].get<double>() - before[key].get<double>(); };
    EXPECT_EQ(detail("fnSaleOrderInvoice", invoice)["form"]["uat"], "4275.00");
    EXPECT_EQ(detail("fnSaleOrderInvoice", invoice)["form"]["amount"], "0.00");
    EXPECT_EQ(moved("notBilledOrderCnt"), 0);

    // a draft receipt has paid nothing yet
    const Json draft = post("/business/receiptOrder/save", receiptOf(invoice, "1000.00"));
    EXPECT_EQ(detail("fnSaleOrderInvoice", invoice)["form"]["uat"], "4275.00");
    post("/business/receiptOrder/submit", {{"id", {draft}}});
    post("/business/receiptOrder/examine", {{"id", {draft}}, {"type", 1}});
    const Json partly = detail("fnSaleOrderInvoice", invoice)["form"];
    EXPECT_EQ(partly["amount"], "1000.00");
    EXPECT_EQ(partly["uat"], "3275.00");
    EXPECT_EQ(partly["nucleus"], 1);
    EXPECT_EQ(detail("saleOrder", order)["form"]["nucleus"], 1);
    EXPECT_EQ(moved("unpaidOrderCnt"), 1);  // partly paid still waits

    const Json next = built("fnSaleOrderInvoice", invoice, "FN_RECEIPT_ORDER");
    EXPECT_EQ(next["form"]["total"], "3275.00");
    EXPECT_EQ(next["info"][0]["money"], "3275.00");
    approved("receiptOrder", next);
    const Json paid = detail("fnSaleOrderInvoice", invoice)["form"];
    EXPECT_EQ(paid["amount"], "4275.00");
    EXPECT_EQ(paid["uat"], "0.00");
    EXPECT_EQ(paid["nucleus"], 2);
    EXPECT_EQ(detail("saleOrder", order)["form"]["nucleus"], 2);
    EXPECT_EQ(moved("unpaidOrderCnt"), 0);
}

// A receipt's offset state follows its approval: every line against an invoice is offset, a line
// paid on account besides them leaves it partly offset, and one taken back offsets nothing.
TEST_F(ErpDocumentProgressTest, AnApprovedReceiptIsOffsetAgainstTheInvoicesItsLinesName) {
    const Json invoice = approvedInvoice(approvedOrder());
    const auto offsetState = [&](const Json& receipt) {
        const Json rows = post("/business/receiptOrder/record", {{"page", 1}, {"size", 50}})["data"];
        Json listed;
        for (const auto& row : rows)
            if (row["id"] == receipt) listed = row["nucleus"];
        EXPECT_EQ(listed, detail("receiptOrder", receipt)["form"]["nucleus"])
            << "the list row and the detail";
        return listed;
    };
    const Json whole = post("/business/receiptOrder/save", receiptOf(invoice, "1000.00"));
    post("/business/receiptOrder/submit", {{"id", {whole}}});
    EXPECT_EQ(offsetState(whole), 0);
    post("/business/receiptOrder/examine", {{"id", {whole}}, {"type", 1}});
    EXPECT_EQ(offsetState(whole), 2);
    post("/business/receiptOrder/examine", {{"id", {whole}}, {"type", 0}});
    EXPECT_EQ(offsetState(whole), 0);

    Json body = receiptOf(invoice, "500.00");
    Json onAccount = body["info"][0];
    onAccount.erase("relation");
    onAccount["money"] = "50.00";
    onAccount["settle"] = "50.00";
    body["info"].push_back(onAccount);
    body["form"]["total"] = "550.00";
    const Json partly = approved("receiptOrder", body);
    EXPECT_EQ(offsetState(partly), 1);
}

TEST_F(ErpDocumentProgressTest, BalancesAreKeptToTheCentOfTheTotalAndAnOverPaymentIsRefused) {
    const Json order = approvedOrder();
    const Json delivery = approved("saleOutboundOrder", built("saleOrder", order, "SO_SALE_OUTBOUND_ORDER"));
    Json body = built("saleOutboundOrder", delivery, "FN_SALE_ORDER_INVOICE");
    body["form"]["actual"] = 4692.625;  // a half cent, as a double would carry it
    const Json invoice = approved("fnSaleOrderInvoice", body);
    const auto form = [&] { return detail("fnSaleOrderInvoice", invoice)["form"]; };
    EXPECT_EQ(form()["uat"], "4692.63");  // halves away from zero, as the total shows
    const Json first = built("fnSaleOrderInvoice", invoice, "FN_RECEIPT_ORDER");
    EXPECT_EQ(first["info"][0]["money"], "4692.63");

    approved("receiptOrder", receiptOf(invoice, "2000"));
    EXPECT_EQ(form()["uat"], "2692.63");
    EXPECT_EQ(form()["amount"], "2000.00");
    EXPECT_EQ(form()["nucleus"], 1);

    // a cent over the balance is refused as it is saved, naming the invoice and its balance
    const Json number = form()["number"];
    const auto res = send("/business/receiptOrder/save", receiptOf(invoice, "2692.64").dump());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(Json::parse(res->body)["message"], "The amount received exceeds the balance of invoice " +
                                                     number.get<std::string>() + ": 2692.63");
    EXPECT_EQ(form()["uat"], "2692.63");

    // two receipts each within the balance, together past it: the second is refused as it is approved
    const Json a = post("/business/receiptOrder/save", receiptOf(invoice, "2000"));
    const Json b = post("/business/receiptOrder/save", receiptOf(invoice, "2000"));
    post("/business/receiptOrder/submit", {{"id", {a}}});
    post("/business/receiptOrder/submit", {{"id", {b}}});
    post("/business/receiptOrder/examine", {{"id", {a}}, {"type", 1}});
    EXPECT_EQ(form()["uat"], "692.63");
    post("/business/receiptOrder/examine", {{"id", {b}}, {"type", 1}}, 400);
    EXPECT_EQ(form()["uat"], "692.63");

    approved("receiptOrder", receiptOf(invoice, "692.63"));
    EXPECT_EQ(form()["uat"], "0.00");
    EXPECT_EQ(form()["amount"], "4692.63");
    EXPECT_EQ(form()["nucleus"], 2);
}

TEST_F(ErpDocumentProgressTest, ARepeatedRequestIdBooksOneDocumentAndAnswersWhatItBooked) {
    struct Case {
        std::string path, list;
        Json body;
    };
    const Json order = approvedOrder();
    const Json invoice = approvedInvoice(order);
    const std::vector<Case> cases = {
        {"/business/saleOrder/saveForApp", "/business/saleOrder/recordForApp", dayOrder()},
        {"/business/saleOutboundOrder/save", "/business/saleOutboundOrder/record",
         built("saleOrder", approvedOrder(), "SO_SALE_OUTBOUND_ORDER")},
        {"/business/receiptOrder/save", "/business/receiptOrder/record", receiptOf(invoice, "10.00")},
        {"/base/customer/app/save",
         "/base/customer/app/record",
         {{"id", nullptr}, {"name", "Duka Moja Traders"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Json body = c.body;
        body["requestId"] = "req-" + c.path;
        const Json total = post(c.list, {{"page", 1}})["total"];
        const auto first = send(c.path, body.dump());
        ASSERT_TRUE(first && first->status == 200);
        const auto again = send(c.path, body.dump());
        ASSERT_TRUE(again && again->status == 200);
        EXPECT_EQ(again->body, first->body);
        EXPECT_EQ(post(c.list, {{"page", 1}})["total"], total.get<int64_t>() + 1);
        body["requestId"] = "another-" + c.path;
        post(c.path, body);
        EXPECT_EQ(post(c.list, {{"page", 1}})["total"], total.get<int64_t>() + 2);
    }
}

TEST_F(ErpDocumentProgressTest, ARequestIdSentAgainWithAnotherBodyIsAConflictThatBooksNothing) {
    Json body = dayOrder();
    body["requestId"] = "one-order";
    const Json total = post("/business/saleOrder/recordForApp", {{"page", 1}})["total"];
    const Json booked = post("/business/saleOrder/saveForApp", body);
    Json edited = body;
    edited["info"][2]["nums"] = "5";
    const auto conflict = send("/business/saleOrder/saveForApp", edited.dump());
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->status, 409);
    EXPECT_EQ(Json::parse(conflict->body, nullptr, false).value("code", Json()), "409");
    // the same body in another order of its fields is the same save
    Json reordered = Json::object();
    reordered["info"] = body["info"];
    reordered["requestId"] = body["requestId"];
    reordered["form"] = body["form"];
    EXPECT_EQ(post("/business/saleOrder/saveForApp", reordered), booked);
    const Json list = post("/business/saleOrder/recordForApp", {{"page", 1}});
    EXPECT_EQ(list["total"], total.get<int64_t>() + 1);
    EXPECT_EQ(detail("saleOrder", list["data"][0]["id"])["info"][2]["nums"], "4");
}

TEST_F(ErpDocumentProgressTest, AMalformedActionOrOneOnNoDocumentIsRefusedWith400AndChangesNothing) {
    const Json order = approvedOrder();
    const Json invoice = approvedInvoice(order);
    const Json receipt = post("/business/receiptOrder/save", receiptOf(invoice, "10.00"));
    const Json transfer = post("/business/transfersOrder/save",
                               {{"form", {{"id", nullptr}, {"outWarehouseId", 102}, {"inWarehouseId", 101}}},
                                {"info", {{{"goodsId", 501}, {"nums", "2"}}}}});
    post("/business/transfersOrder/examine", {{"id", {transfer}}, {"changeStatus", 1}});
    const std::vector<std::pair<std::string, Json>> kept = {{"saleOrder", order},
                                                            {"fnSaleOrderInvoice", invoice},
                                                            {"receiptOrder", receipt},
                                                            {"transfersOrder", transfer}};
    std::vector<Json> details;
    for (const auto& [kind, id] : kept) details.push_back(detail(kind, id));

    const std::vector<std::string> bodies = {"[1]",
                                             "3",
                                             "not json",
                                             "{}",
                                             R"({"id":"seven"})",
                                             R"({"id":[null]})",
                                             R"({"id":[99999999]})",
                                             R"({"form":[]})",
                                             R"({"form":{"id":"x"}})"};
    const std::vector<std::string> operations = {"examine", "invalid", "closeOrder",   "submit",
                                                 "reject",  "destroy", "outWarehouse", "received"};
    for (const auto& [kind, id] : kept)
        for (const auto& operation : operations)
            for (const auto& body : bodies) {
                SCOPED_TRACE(kind + "/" + operation + " " + body);
                const auto res = send("/business/" + kind + "/" + operation, body);
                ASSERT_TRUE(res);
                EXPECT_EQ(res->status, 400);
                EXPECT_EQ(Json::parse(res->body, nullptr, false)["code"], "400");
            }
    // a kept document's id with lines that are no list of objects
    for (const auto& operation : {"outWarehouse", "received"})
        post("/business/transfersOrder/" + std::string(operation),
             {{"form", {{"id", transfer}}}, {"info", 3}}, 400);
    // a customer without a name
    for (const Json& customer :
         {Json{{"form", Json::array()}, {"info", Json::array()}}, Json{{"name", "  "}}})
        post("/base/customer/app/save", customer, 400);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(detail(kept[i].first, kept[i].second), details[i]);
}

TEST_F(ErpDocumentProgressTest, ABodyNestedAHundredThousandLevelsIsRefusedWith400AndTheServerStaysUp) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += R"({"a":)";
        return text + "1" + std::string(100000, '}');
    }();
    for (const std::string& path :
         {"/business/saleOrder/saveForApp", "/business/saleOrder/examine",
          "/business/transfersOrder/outWarehouse", "/base/customer/app/save", "/pos/posOrder/order/save"})
        for (const auto* body : {&deep, &deepObject}) {
            SCOPED_TRACE(path);
            const auto res = send(path, *body);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 400);
        }
    // still up: an ordinary order is kept
    EXPECT_EQ(post("/business/saleOrder/saveForApp", dayOrder()), true);
}

TEST_F(ErpDocumentProgressTest, ANewGoodsIsFoundByItsBarcodeAndANewCustomerHasItsOwnFiguresAndCanBeVisited) {
    const Json goods =
        post("/base/goods/save",
             {{"form", {{"id", nullptr}, {"name", "Chai Masala 100g"}, {"goodUnitName", "Packet"}}},
              {"skuData", Json::array({{{"skuCode", "CM-1"}, {"barcode", "6009990001"}}})},
              {"priceData", Json::array({{{"sellPrice", "150"}}})}});
    ASSERT_TRUE(goods.is_number_integer()) << goods;
    const Json found = post("/base/goods/crmAppGoodsPage", {{"keyword", "6009990001"}, {"page", 1}})["data"];
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0]["goodsId"], goods);
    const Json scanned = get("/base/goods/crmAppScanBarcode?barcode=6009990001");
    EXPECT_EQ(scanned["goodsId"], goods);
    EXPECT_EQ(scanned["sellPrice"], "150");

    const Json customer = post("/base/customer/app/save", {{"id", nullptr}, {"name", "Mlima Chai Traders"}});
    ASSERT_TRUE(customer.is_number_integer());
    EXPECT_EQ(get("/base/customer/info?id=" + customer.dump())["currencyDTO"]["currencySymbol"], "KSh");
    const auto figures = [&] {
        return post("/datacenter/sales/getSalesAndInvoiceStat", {{"customerIds", {customer}}});
    };
    EXPECT_EQ(figures(), Json({{"orderAmt", "0.00"}, {"orderCnt", "0"}, {"invoiceReceivableAmt", "0.00"}}));
    Json order = dayOrder();
    order["form"]["customerId"] = customer;
    post("/business/saleOrder/saveForApp", order);
    const Json id = post("/business/saleOrder/recordForApp", {{"page", 1}})["data"][0]["id"];
    post("/business/saleOrder/examine", {{"id", {id}}, {"changeStatus", 1}});
    approvedInvoice(id);
    EXPECT_EQ(figures(),
              Json({{"orderAmt", "4275.00"}, {"orderCnt", "1"}, {"invoiceReceivableAmt", "4275.00"}}));

    // visited under the company's rules, as a customer with no visit yet
    const Json status = post("/salesman/jdeTask/getArriveStatus", {{"comBuyerId", customer}});
    EXPECT_EQ(status["arriveStatus"], 3);
    EXPECT_FALSE(status["mainTaskRuleEnableList"].empty());
    EXPECT_EQ(get("/base//customer/getCustomerById?id=" + customer.dump())["name"], "Mlima Chai Traders");
    const Json started = post("/salesman/jdeTask/visitPunchInRecord",
                              {{"comBuyerId", customer}, {"type", 1}, {"mainTaskRuleId", 320}});
    EXPECT_EQ(started["arriveStatus"], 0);
    EXPECT_EQ(started["jdeVisitTaskVO"]["buyerName"], "Mlima Chai Traders");
}

TEST(ErpDocumentProgressStateTest, ARestartWithTheStateFileKeepsTheReceiptsAndTheBookedRequestIds) {
    const auto file =
        std::filesystem::temp_directory_path() / ("devserver-receipts-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    const auto answer = [](const httplib::Result& res) {
        EXPECT_TRUE(res && res->status == 200);
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    };
    Json receipt, invoice;
    std::string firstAnswer;
    Json repeated = dayOrder();
    repeated["requestId"] = "kept-across-the-restart";
    {
        devserver::DevServer server;
        server.setStateFile(file);
        ASSERT_GT(server.start(), 0);
        httplib::Client http("127.0.0.1", server.port());
        const auto post = [&](const std::string& path, const Json& body) {
            return answer(http.Post("/api" + path, body.dump(), "application/json"));
        };
        post("/business/saleOrder/saveForApp", dayOrder());
        const Json order = post("/business/saleOrder/recordForApp", {{"page", 1}})["data"][0]["id"];
        post("/business/saleOrder/examine", {{"id", {order}}, {"changeStatus", 1}});
        const Json delivery =
            post("/business/saleOutboundOrder/save",
                 post("/business/saleOrder/build", {{"id", {order}}, {"type", "SO_SALE_OUTBOUND_ORDER"}}));
        invoice = post("/business/fnSaleOrderInvoice/save",
                       post("/business/saleOutboundOrder/build",
                            {{"id", {delivery}}, {"type", "FN_SALE_ORDER_INVOICE"}}));
        Json body =
            post("/business/fnSaleOrderInvoice/build", {{"id", {invoice}}, {"type", "FN_RECEIPT_ORDER"}});
        body["info"][0]["money"] = body["info"][0]["settle"] = "1000.00";
        receipt = post("/business/receiptOrder/save", body);
        post("/business/receiptOrder/submit", {{"id", {receipt}}});
        post("/business/receiptOrder/examine", {{"id", {receipt}}, {"type", 1}});
        firstAnswer =
            http.Post("/api/business/saleOrder/saveForApp", repeated.dump(), "application/json")->body;
        server.stop();
    }
    devserver::DevServer server;
    server.setStateFile(file);
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    const Json kept = answer(http.Get("/api/business/receiptOrder/info?id=" + receipt.dump()));
    EXPECT_EQ(kept["form"]["orderStatus"], 10);
    EXPECT_EQ(kept["info"][0]["money"], "1000.00");
    const Json rows =
        answer(http.Post("/api/business/receiptOrder/record", R"({"page":1})", "application/json"))["data"];
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]["id"], receipt);
    EXPECT_EQ(answer(http.Get("/api/business/fnSaleOrderInvoice/info?id=" + invoice.dump()))["form"]["uat"],
              "3275.00");
    // the next receipt is a new one
    Json next =
        answer(http.Post("/api/business/fnSaleOrderInvoice/build",
                         Json{{"id", {invoice}}, {"type", "FN_RECEIPT_ORDER"}}.dump(), "application/json"));
    EXPECT_EQ(next["form"]["total"], "3275.00");
    EXPECT_GT(answer(http.Post("/api/business/receiptOrder/save", next.dump(), "application/json")), receipt);
    // a save sent again after the restart books nothing
    const Json total = answer(
        http.Post("/api/business/saleOrder/recordForApp", R"({"page":1})", "application/json"))["total"];
    EXPECT_EQ(http.Post("/api/business/saleOrder/saveForApp", repeated.dump(), "application/json")->body,
              firstAnswer);
    EXPECT_EQ(answer(http.Post("/api/business/saleOrder/recordForApp", R"({"page":1})",
                               "application/json"))["total"],
              total);
    server.stop();
    std::filesystem::remove(file);
}

TEST(ErpDocumentProgressStateTest, AGoodsMadeBeforeARestartKeepsItsDetailAndItsIds) {
    const auto file =
        std::filesystem::temp_directory_path() / ("devserver-goods-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    const auto answer = [](const httplib::Result& res) {
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : std::string("no answer"));
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    };
    const Json made = {{"form", {{"id", nullptr}, {"name", "Chai Masala 100g"}, {"goodUnitName", "Packet"}}},
                       {"skuData", Json::array({{{"skuCode", "CM-1"}, {"barcode", "6009990001"}}})},
                       {"priceData", Json::array({{{"sellPrice", "150"}}})}};
    Json goods, before;
    {
        devserver::DevServer server;
        server.setStateFile(file);
        ASSERT_GT(server.start(), 0);
        httplib::Client http("127.0.0.1", server.port());
        goods = answer(http.Post("/api/base/goods/save", made.dump(), "application/json"));
        ASSERT_TRUE(goods.is_number_integer()) << goods;
        before = answer(http.Get("/api/base/goods/crmAppGoodsInfoV3?goodsId=" + goods.dump()));
        ASSERT_TRUE(before.is_object());
        server.stop();
    }
    devserver::DevServer server;
    server.setStateFile(file);
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    // its detail as it was, not the seed's refusal
    EXPECT_EQ(answer(http.Get("/api/base/goods/crmAppGoodsInfoV3?goodsId=" + goods.dump())), before);
    // a goods made now is another one, with SKUs of its own
    Json other = made;
    other["form"]["name"] = "Chai Masala 250g";
    const Json next = answer(http.Post("/api/base/goods/save", other.dump(), "application/json"));
    ASSERT_TRUE(next.is_number_integer());
    EXPECT_GT(next.get<int64_t>(), goods.get<int64_t>());
    const Json nextInfo = answer(http.Get("/api/base/goods/crmAppGoodsInfoV3?goodsId=" + next.dump()));
    EXPECT_GT(nextInfo["skuData"][0]["skuId"].get<int64_t>(), before["skuData"][0]["skuId"].get<int64_t>());
    EXPECT_EQ(answer(http.Get("/api/base/goods/crmAppGoodsInfoV3?goodsId=" + goods.dump()))["form"]["name"],
              "Chai Masala 100g");
    // a goods nobody made is refused as the server refuses it, in its own words
    const auto unknown =
        http.Get("/api/base/goods/crmAppGoodsInfoV3?goodsId=" + std::to_string(next.get<int64_t>() + 1));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 200);
    const Json refused = Json::parse(unknown->body, nullptr, false);
    EXPECT_NE(refused.value("code", std::string()), "1") << unknown->body;
    EXPECT_EQ(refused.value("message", std::string()), "The goods does not exist");
    server.stop();
    std::filesystem::remove(file);
}

TEST(ErpDocumentProgressStateTest, ADocumentAnsweredIsInTheStateFileBeforeTheServerStops) {
    // read while the server still runs, as a kill right after the answer leaves it
    const auto file =
        std::filesystem::temp_directory_path() / ("devserver-answered-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    devserver::DevServer server;
    server.setStateFile(file);
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Json body = dayOrder();
        body["requestId"] = "answered-" + std::to_string(round);
        const auto res = http.Post("/api/business/saleOrder/saveForApp", body.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 200);
        const Json id = http.Post("/api/business/saleOrder/recordForApp", R"({"page":1})", "application/json")
                            .value()
                            .body;
        const Json newest = Json::parse(id.get<std::string>(), nullptr, false)["info"]["data"][0]["id"];
        std::ifstream in(file, std::ios::binary);
        const Json state = Json::parse(in, nullptr, false);
        ASSERT_TRUE(state.is_object());
        EXPECT_NE(state.dump().find("answered-" + std::to_string(round)), std::string::npos);
        bool kept = false;
        for (const auto& document : state["erp"]["documents"])
            kept = kept || (document["kind"] == "saleOrder" && document["id"] == newest);
        EXPECT_TRUE(kept) << newest;
    }
    server.stop();
    std::filesystem::remove(file);
}

}  // namespace erp_document_progress_test
