/*
 * Starts a devserver::DevServer on a local port and drives it over HTTP as a client would,
 * checking that documents saved to it show up in lists, details, related documents and home counts
 * beside the seed data. Most tests share a fixture whose helpers post or get JSON and hand back
 * the reply's "info" part. A typical test saves a document, has the server build the next one from
 * it, saves and approves that, and reads back what changed. Because expected counts are the seed's
 * plus what the test saved, they hold only on a server that starts without kept documents. The two
 * state-file tests stand apart: each runs one server, stops it and starts a second on the same
 * file.
 */
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace {

// Seeded names the kept documents are named by (customer_list_active.json, crm_app_goods_page.json,
// salesman_person_elect.json).
constexpr int64_t kSeedCustomer = 30418;
// Documents are sent with ids alone, so finding this name in an answer shows that the server
// looked the customer up by its id.
constexpr const char* kSeedCustomerName = "Baraka Hardware Ltd";
constexpr int64_t kSeedGoods = 501;
constexpr const char* kSeedGoodsName = "Maize Flour 2kg";

// One order with a single line whose figures agree with each other: 2 x 1200 = 2400, 16% tax on
// that is 384, and 2400 + 384 = 2784, the "actual" that later documents must carry. Tests compare
// these amounts as exact strings, so changing one means changing the rest and the expectations
// with them.
Json orderBody(int64_t customerId) {
    // The null id and number leave both to the server. The extra pair of braces in "info" makes it
    // an array holding one line object.
    return {{"form",
             {{"id", nullptr},
              {"goodPriceInTax", true},
              {"customerId", customerId},
              {"time", "2026-12-30 00:00:00"},
              {"number", nullptr},
              {"peopleId", 88},
              {"total", "2400"},
              {"actual", "2784"},
              {"warehouseId", 903}}},
            {"shippingAddress", Json::object()},
            {"info",
             {{{"goodsId", kSeedGoods},
               {"goodSpecificsInfoId", 9001},
               {"nums", "2"},
               {"price", "1200"},
               {"total", "2400"},
               {"goodTaxAmount", "384"},
               {"goodTaxRate", "16"},
               {"taxSelectionType", "SINGLE_RATE"},
               {"taxSelectionId", 7},
               {"priceTaxIncluded", "2784"}}}}};
}

// GoogleTest constructs a new fixture object for each test, so each gets its own server and no
// documents from its neighbours. No state file is set, and totals such as 41 + 1 depend on that.
class ErpDocumentStoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests may take a listening
    // server for granted.
    void SetUp() override { ASSERT_GT(server.start(), 0); }
    devserver::DevServer server;

    // Posts to "/api" + path, checks the HTTP status and returns the reply's "info", or null when
    // the reply has none. Callers that expect a refusal pass its status. Failures are EXPECTs
    // because ASSERT macros can't be used in a function that returns a value.
    Json post(const std::string& path, const Json& body, int status = 200) {
        httplib::Client http("127.0.0.1", server.port());
        const auto res = http.Post("/api" + path, body.dump(), "application/json");
        EXPECT_TRUE(res);
        // Without a reply there is nothing to dereference, so the caller gets a null Json and its
        // own checks fail.
        if (!res) return Json();
        EXPECT_EQ(res->status, status) << path << " " << res->body;
        // Parsing is told not to throw, but value() still throws on anything that isn't an object,
        // and GoogleTest reports that as a failure of the test.
        return Json::parse(res->body, nullptr, false).value("info", Json());
    }
    // Checks that a reply came but not its status, so callers have to assert on the content.
    Json get(const std::string& path) {
        httplib::Client http("127.0.0.1", server.port());
        const auto res = http.Get("/api" + path);
        EXPECT_TRUE(res);
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
    // The saved sales order: the save answers true, the list's first row is the newest.
    Json savedOrder() {
        // The save answers just true and no id, which is why the order is then read back from the
        // list.
        EXPECT_EQ(post("/business/saleOrder/saveForApp", orderBody(kSeedCustomer)), true);
        return post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 20}})["data"][0];
    }
    // Saves the document `from` built into `kind` and answers its detail.
    Json savedFromBuild(const std::string& kind, const Json& built) {
        // These kinds answer a save with the new id as an integer, unlike the sales order's
        // saveForApp. The detail is then read afresh, so callers check what was kept and not what
        // they sent.
        const Json id = post("/business/" + kind + "/save", built);
        EXPECT_TRUE(id.is_number_integer()) << id;
        return get("/business/" + kind + "/info?id=" + id.dump());
    }
};

// Follows one order through delivery, invoice and receipt. Each document is built from the one
// before and then saved, so the 2784 has to survive three builds.
TEST_F(ErpDocumentStoreTest, ASavedOrderIsListedFoundDetailedAndEachDocumentBuiltFromItCarriesItsTotals) {
    const Json row = savedOrder();
    // The rows are const from here on, and operator[] on a const Json has no defined result for a
    // missing key, so the test stops here if no row came back.
    ASSERT_TRUE(row.is_object());
    const std::string number = row["number"];
    // rfind with position 0 can match at the start alone, so this is a prefix check.
    EXPECT_EQ(number.rfind("SO", 0), 0u);
    EXPECT_EQ(row["customerData"]["name"], kSeedCustomerName);
    // A new order stands at 5; the approval below moves it to 10.
    EXPECT_EQ(row["orderStatus"], 5);
    EXPECT_EQ(post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 20}})["total"],
              42);  // the seed's 41

    // The server made this number up itself, so searching for it must give exactly one row even
    // with the seed's orders in the list.
    const Json found = post("/business/saleOrder/recordForApp", {{"page", 1}, {"appSearchKeyword", number}});
    ASSERT_EQ(found["data"].size(), 1u);
    EXPECT_EQ(found["data"][0]["id"], row["id"]);
    const Json byCustomer =
        post("/business/saleOrder/recordForApp", {{"page", 1}, {"customerIdList", {kSeedCustomer}}});
    EXPECT_EQ(byCustomer["data"][0]["id"], row["id"]);

    const std::string id = row["id"].dump();
    const Json detail = get("/business/saleOrder/info?id=" + id);
    // The order was sent with true here and its detail answers 1. The salesperson and the goods
    // likewise went in as ids, 88 and 501, and come back with their names.
    EXPECT_EQ(detail["form"]["goodPriceInTax"], 1);
    EXPECT_EQ(detail["form"]["peopleData"]["name"], "Amina Otieno");
    EXPECT_EQ(detail["info"][0]["goodsData"]["name"], kSeedGoodsName);

    // Taken while the order is still pending: it is already in pendingReviewOrderCnt but not yet
    // in notShippedOrderCnt. The comparisons with this reading further down rely on that.
    const Json before = post("/datacenter/sales/getAppSalesOrderStat", Json::object());
    EXPECT_EQ(post("/business/saleOrder/examine", {{"id", {row["id"]}}, {"changeStatus", 1}}), true);
    EXPECT_EQ(get("/business/saleOrder/info?id=" + id)["form"]["orderStatus"], 10);
    const Json approved = post("/datacenter/sales/getAppSalesOrderStat", Json::object());
    // Approval moves the order from one count to the other, one down and one up.
    EXPECT_EQ(approved["pendingReviewOrderCnt"].get<double>(),
              before["pendingReviewOrderCnt"].get<double>() - 1);
    EXPECT_EQ(approved["notShippedOrderCnt"].get<double>(), before["notShippedOrderCnt"].get<double>() + 1);

    // order -> delivery, shipped
    const Json toDelivery =
        post("/business/saleOrder/build", {{"id", {row["id"]}}, {"type", "SO_SALE_OUTBOUND_ORDER"}});
    // A build answers a draft and keeps nothing yet; the id is null until the draft is saved.
    EXPECT_TRUE(toDelivery["form"]["id"].is_null());
    EXPECT_EQ(toDelivery["form"]["actual"], "2784");
    EXPECT_EQ(toDelivery["info"][0]["total"], "2400");
    // Each built line points back to the document it came from by id and number.
    EXPECT_EQ(toDelivery["info"][0]["relation"]["form"], row["id"]);
    EXPECT_EQ(toDelivery["info"][0]["relation"]["number"], number);
    // The order line carried 384 as goodTaxAmount and 16 as goodTaxRate; the delivery line gives
    // the same figures in other places.
    EXPECT_EQ(toDelivery["info"][0]["taxSnapshot"]["items"][0]["taxAmount"], "384");  // the line's tax told
    EXPECT_EQ(toDelivery["info"][0]["goodTaxTypeData"]["taxRate"], "16");
    const Json delivery = savedFromBuild("saleOutboundOrder", toDelivery);
    EXPECT_EQ(delivery["form"]["examine"], false);
    // Deliveries have a number series of their own, starting with XS where orders start with SO.
    EXPECT_EQ(delivery["form"]["number"].get<std::string>().rfind("XS", 0), 0u);
    EXPECT_EQ(
        post("/business/saleOutboundOrder/examine", {{"id", {delivery["form"]["id"]}}, {"changeStatus", 1}}),
        true);
    EXPECT_EQ(get("/business/saleOutboundOrder/info?id=" + delivery["form"]["id"].dump())["form"]["examine"],
              true);
    // Back to the first reading, not one below it: that reading was made before approval, so
    // approval added one and the approved delivery took it away again.
    EXPECT_EQ(post("/datacenter/sales/getAppSalesOrderStat", Json::object())["notShippedOrderCnt"],
              before["notShippedOrderCnt"]);
    // Deliveries are listed through "record" and searched with "appKeyWord", whereas sales orders
    // use "recordForApp" and "appSearchKeyword".
    const Json shipped =
        post("/business/saleOutboundOrder/record", {{"page", 1}, {"appKeyWord", delivery["form"]["number"]}});
    ASSERT_EQ(shipped["data"].size(), 1u);
    EXPECT_EQ(shipped["data"][0]["examine"], true);

    // delivery -> invoice, approved
    const Json toInvoice = post("/business/saleOutboundOrder/build",
                                {{"id", {delivery["form"]["id"]}}, {"type", "FN_SALE_ORDER_INVOICE"}});
    EXPECT_EQ(toInvoice["form"]["actual"], "2784");
    // The link names the direct source, so an invoice built from a delivery points to the delivery
    // and not to the order.
    EXPECT_EQ(toInvoice["info"][0]["relation"]["model"], "saleOutboundOrder");
    const Json invoice = savedFromBuild("fnSaleOrderInvoice", toInvoice);
    EXPECT_EQ(invoice["form"]["orderStatus"], 5);
    // nucleus is 0 on a new invoice and is expected to be 2 once the approved receipt has settled
    // it.
    EXPECT_EQ(invoice["form"]["nucleus"], 0);
    const Json invoiceId = invoice["form"]["id"];
    // Just the saved invoice is reported; building the draft left no id behind.
    EXPECT_EQ(server.createdInvoiceIds(), std::vector<int64_t>{invoiceId.get<int64_t>()});
    post("/business/fnSaleOrderInvoice/examine", {{"id", {invoiceId}}, {"changeStatus", 1}});

    // invoice -> receipt, approved: the invoice is paid
    const Json toReceipt =
        post("/business/fnSaleOrderInvoice/build", {{"id", {invoiceId}}, {"type", "FN_RECEIPT_ORDER"}});
    // The receipt gives amounts with two decimals, "2784.00", where the order and invoice say
    // "2784". The comparison is on strings, so the format matters as much as the sum.
    EXPECT_EQ(toReceipt["form"]["total"], "2784.00");
    EXPECT_EQ(toReceipt["form"]["customerData"]["name"], kSeedCustomerName);
    EXPECT_EQ(toReceipt["info"][0]["settle"], "2784.00");
    EXPECT_EQ(toReceipt["info"][0]["relation"]["form"], invoiceId);
    const Json receipt = savedFromBuild("receiptOrder", toReceipt);
    // the receipts' own stand-in keeps them; "type" 1 approves
    EXPECT_EQ(post("/business/receiptOrder/examine", {{"id", {receipt["form"]["id"]}}, {"type", 1}}), true);
    // The receipt settled the whole 2784.00, so approving it changes the invoice too, a document
    // the call didn't name.
    EXPECT_EQ(get("/business/fnSaleOrderInvoice/info?id=" + invoiceId.dump())["form"]["nucleus"], 2);
    EXPECT_EQ(post("/datacenter/sales/getAppSalesOrderStat", Json::object())["notBilledOrderCnt"],
              before["notBilledOrderCnt"]);
    // the order's related documents: its delivery, the invoice and the receipt (followed, kept elsewhere)
    std::vector<std::string> related;
    for (const auto& row : get("/business/billRelation/relationList?type=SO_SALE_ORDER&keyId=" + id))
        related.push_back(row["type"]);
    // The receipt links to the invoice and the invoice to the delivery, so finding the three under
    // the order's id means the server followed the links step by step. The order of the types is
    // part of the check.
    EXPECT_EQ(related, (std::vector<std::string>{"SO_SALE_OUTBOUND_ORDER", "FN_SALE_ORDER_INVOICE",
                                                 "FN_RECEIPT_ORDER"}));
    // Asked from the other end, the receipt also has three related documents, with its direct
    // source, the invoice, first.
    const Json ofReceipt = get("/business/receiptOrder/relationList?id=" + receipt["form"]["id"].dump());
    ASSERT_EQ(ofReceipt.size(), 3u);
    EXPECT_EQ(ofReceipt[0]["type"], "FN_SALE_ORDER_INVOICE");
}

// Runs a table of single actions. Each case saves a new document first, so no case depends on the
// status an earlier one left behind.
TEST_F(ErpDocumentStoreTest, EachActionMovesTheStatusOfAKeptDocument) {
    struct Case {
        const char* kind;
        const char* operation;
        Json body;  // the ids are added
        // The form field the status is read from: transfers keep it in "examine", the other kinds
        // here in "orderStatus".
        const char* key;
        Json status;
    };
    // The numbers are the status expected after the action. Revoking an approval (changeStatus 0)
    // gives 5, the same status a newly submitted receipt has, while voiding, closing and rejecting
    // each have a number of their own.
    const Case cases[] = {
        {"saleOrder", "examine", {{"changeStatus", 0}}, "orderStatus", 5},
        {"saleOrder", "invalid", {{"type", "Wrong"}}, "orderStatus", 25},
        {"saleOrder", "closeOrder", Json::object(), "orderStatus", 15},
        {"fnSaleOrderInvoice", "invalid", {{"type", "Wrong"}}, "orderStatus", 25},
        {"receiptOrder", "submit", Json::object(), "orderStatus", 5},
        {"receiptOrder", "reject", Json::object(), "orderStatus", 11},
        {"transfersOrder", "examine", {{"changeStatus", 1}}, "examine", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.operation);
        // Sales orders are saved and listed through the "ForApp" paths; the other kinds use plain
        // "save" and "record".
        const std::string save = std::string(c.kind) == "saleOrder" ? "saveForApp" : "save";
        // The sales order body also serves for invoices, receipts and transfers, because just the
        // status is looked at here.
        post("/business/" + std::string(c.kind) + "/" + save, orderBody(kSeedCustomer));
        const std::string list = std::string(c.kind) == "saleOrder" ? "recordForApp" : "record";
        // The newest document leads the list, so the first row is the one saved a moment ago.
        const Json row = post("/business/" + std::string(c.kind) + "/" + list, {{"page", 1}})["data"][0];
        Json body = c.body;
        // Actions take a list of ids, even for a single document.
        body["id"] = Json::array({row["id"]});
        if (body.contains("info")) body["form"] = {{"id", row["id"]}};
        EXPECT_EQ(post("/business/" + std::string(c.kind) + "/" + c.operation, body), true);
        const Json detail = get("/business/" + std::string(c.kind) + "/info?id=" + row["id"].dump());
        EXPECT_EQ(detail["form"][c.key], c.status);
        if (body.contains("info")) {
            EXPECT_EQ(detail["info"], body["info"]);
        }
    }
    // destroyed: gone from the list, its detail the seed's again
    const Json row = post("/business/saleOrder/recordForApp", {{"page", 1}})["data"][0];
    post("/business/saleOrder/destroy", {{"id", {row["id"]}}});
    // The destroyed order led the list, so another id must now be first.
    EXPECT_NE(post("/business/saleOrder/recordForApp", {{"page", 1}})["data"][0]["id"], row["id"]);
}

// A transfer of two goods from Mombasa Depot to Nairobi Main, as the transfer editor saves it.
Json transferBody() {
    // One line of two pieces. The warehouses go in as ids, and the test expects their names back:
    // 102 is Mombasa Depot and 101 is Nairobi Main. Unlike orderBody this sends a number, which
    // gives the test something known to search for.
    return {{"form",
             {{"id", nullptr},
              {"number", "DB20261230001"},
              {"time", "2026-12-30 09:00:00"},
              {"outWarehouseId", 102},
              {"inWarehouseId", 101},
              {"examine", 0}}},
            {"info", {{{"id", nullptr}, {"goodsId", kSeedGoods}, {"nums", "2"}}}}};
}

// Walks a transfer through examine 0, 1, 2 and 3: saved, approved, shipped, received. Steps taken
// too early must be refused and leave the status at 0.
TEST_F(ErpDocumentStoreTest, ASavedTransferIsListedDetailedShippedOnceApprovedAndReceivedOnceShipped) {
    const Json id = post("/business/transfersOrder/save", transferBody());
    ASSERT_TRUE(id.is_number_integer()) << id;
    // The filter is taken by value, so adding the paging doesn't touch the caller's object. A
    // transfer counts as listed if it is among the first 20 matching rows.
    const auto listed = [&](Json filter) {
        filter["page"] = 1;
        filter["size"] = 20;
        const Json page = post("/business/transfersOrder/record", filter);
        std::vector<Json> ids;
        for (const auto& row : page["data"]) ids.push_back(row["id"]);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    EXPECT_TRUE(listed(Json::object()));
    EXPECT_TRUE(listed({{"appKeyWord", "DB20261230001"}}));
    EXPECT_TRUE(listed({{"examine", 0}, {"outWarehouseIds", {102}}}));
    // 101 is the receiving warehouse of this transfer, so a filter on the sending one must not
    // find it.
    EXPECT_FALSE(listed({{"outWarehouseIds", {101}}}));
    const auto detail = [&] { return get("/business/transfersOrder/info?id=" + id.dump()); };
    EXPECT_EQ(detail()["form"]["outWarehouseName"], "Mombasa Depot");
    EXPECT_EQ(detail()["form"]["inWarehouseName"], "Nairobi Main");
    EXPECT_EQ(detail()["info"][0]["goodsData"]["name"], kSeedGoodsName);

    // The line was sent with a null id, so the id the server gave it is read from the detail;
    // shipping and receiving name the line by it.
    const Json shipping = {
        {"form", {{"id", id}}},
        {"info", Json::array({{{"id", detail()["info"][0]["id"]}, {"outWarehouseNums", "2"}}})}};
    const Json receiving = {
        {"form", {{"id", id}}},
        {"info", Json::array({{{"id", detail()["info"][0]["id"]}, {"receiptNums", "2"}}})}};
    // out of order: refused with the server's reason, the status stays
    httplib::Client http("127.0.0.1", server.port());
    // Both steps are tried on a transfer that is not approved yet. The client is used directly
    // because the post helper returns "info" alone and would drop the "code" checked here.
    for (const auto& [operation, body] :
         {std::pair{"received", receiving}, std::pair{"outWarehouse", shipping}}) {
        SCOPED_TRACE(operation);
        const auto res = http.Post(std::string("/api/business/transfersOrder/") + operation, body.dump(),
                                   "application/json");
        ASSERT_TRUE(res);
        // A refusal is told by the string "0" in "code", not by a number.
        EXPECT_EQ(Json::parse(res->body)["code"], "0");
        EXPECT_EQ(detail()["form"]["examine"], 0);
    }

    struct Move {
        const char* operation;
        Json body;
        int64_t status;
    };
    // The order of the moves matters: shipping needs the approval and receiving needs the
    // shipment, as the refusals above show.
    for (const auto& move : {Move{"examine", {{"id", {id}}, {"changeStatus", 1}}, 1},
                             Move{"outWarehouse", shipping, 2}, Move{"received", receiving, 3}}) {
        SCOPED_TRACE(move.operation);
        EXPECT_EQ(post(std::string("/business/transfersOrder/") + move.operation, move.body), true);
        EXPECT_EQ(detail()["form"]["examine"], move.status);
        // Checked through the list as well, so that the status filter and the detail can't
        // disagree about the same transfer.
        EXPECT_TRUE(listed({{"examine", move.status}}));
        EXPECT_FALSE(listed({{"examine", 0}}));
    }
    // The quantity sent with the receiving step is kept on the transfer's line.
    EXPECT_EQ(detail()["info"][0]["receiptNums"], "2");
}

// Checks each home count together with the sales list its tile opens, since the two must agree on
// whether an order still waits for something.
TEST_F(ErpDocumentStoreTest, TheHomeTilesCountTheKeptOrdersTillTheyAreShippedInvoicedAndPaid) {
    const Json before = post("/datacenter/sales/getAppSalesOrderStat", Json::object());
    // Reads the counts again on every call and gives the change since the start. A count missing
    // from the first reading is taken as 0, so one that appears later still compares correctly.
    const auto moved = [&](const char* key) {
        return post("/datacenter/sales/getAppSalesOrderStat", Json::object())[key].get<double>() -
               (before.contains(key) ? before[key].get<double>() : 0.0);
    };
    const Json order = savedOrder()["id"];
    // whether the sales list opened by a tile (its filter asking for "none yet") shows the order
    const auto tileLists = [&](const char* filter) {
        // Statuses 10 and 15 are the approved and the closed orders, so a pending order (5) or a
        // voided one (25) is outside this list whatever the other filter says.
        const Json rows =
            post("/business/saleOrder/recordForApp",
                 {{"page", 1}, {"size", 20}, {"orderStatusList", {10, 15}}, {filter, {0}}})["data"];
        return std::any_of(rows.begin(), rows.end(), [&](const Json& row) { return row["id"] == order; });
    };
    EXPECT_EQ(moved("pendingReviewOrderCnt"), 1);
    post("/business/saleOrder/examine", {{"id", {order}}, {"changeStatus", 1}});
    // On approval the order lacks a delivery, an invoice and a payment at once, so three counts
    // rise together.
    for (const char* key : {"notShippedOrderCnt", "notBilledOrderCnt", "unpaidOrderCnt"})
        EXPECT_EQ(moved(key), 1) << key;
    for (const char* filter : {"mentList", "invoice", "nucleus"}) EXPECT_TRUE(tileLists(filter)) << filter;
    EXPECT_EQ(moved("pendingReviewOrderCnt"), 0);

    const Json delivery = savedFromBuild(
        "saleOutboundOrder",
        post("/business/saleOrder/build", {{"id", {order}}, {"type", "SO_SALE_OUTBOUND_ORDER"}}));
    post("/business/saleOutboundOrder/examine", {{"id", {delivery["form"]["id"]}}, {"changeStatus", 1}});
    EXPECT_EQ(moved("notShippedOrderCnt"), 0);
    // The delivery ends the wait for shipping alone; the order must stay in the list of those
    // without an invoice.
    EXPECT_FALSE(tileLists("mentList"));
    EXPECT_TRUE(tileLists("invoice"));
    const Json invoice = savedFromBuild(
        "fnSaleOrderInvoice", post("/business/saleOutboundOrder/build",
                                   {{"id", {delivery["form"]["id"]}}, {"type", "FN_SALE_ORDER_INVOICE"}}));
    // The invoice has been saved but not approved, and it was built from the delivery rather than
    // the order. That is already enough for the order to count as billed, while it stays unpaid.
    EXPECT_EQ(moved("notBilledOrderCnt"), 0);
    EXPECT_EQ(moved("unpaidOrderCnt"), 1);
    EXPECT_FALSE(tileLists("invoice"));
    EXPECT_TRUE(tileLists("nucleus"));
    // the receipt editor sends a line's settled amount blank: the line settles its money
    Json toReceipt = post("/business/fnSaleOrderInvoice/build",
                          {{"id", {invoice["form"]["id"]}}, {"type", "FN_RECEIPT_ORDER"}});
    toReceipt["info"][0]["settle"] = "";
    const Json receipt = savedFromBuild("receiptOrder", toReceipt);
    post("/business/receiptOrder/submit", {{"id", {receipt["form"]["id"]}}});
    // Submitting the receipt is not a payment yet; the count falls after the approval below.
    EXPECT_EQ(moved("unpaidOrderCnt"), 1);
    post("/business/receiptOrder/examine", {{"id", {receipt["form"]["id"]}}, {"type", 1}});
    EXPECT_EQ(moved("unpaidOrderCnt"), 0);
    EXPECT_FALSE(tileLists("nucleus"));
    // The receipt line carried no amount of its own, yet the invoice is fully settled, just as
    // with "2784.00" in the first test.
    EXPECT_EQ(get("/business/fnSaleOrderInvoice/info?id=" + invoice["form"]["id"].dump())["form"]["nucleus"],
              2);
    // a closed order still waits for what it lacks; a voided one is counted no more
    const Json other = savedOrder()["id"];
    // This order goes straight from pending to closed. The first order has left the counts by now,
    // so the 1 below comes from this one alone.
    post("/business/saleOrder/closeOrder", {{"id", {other}}});
    EXPECT_EQ(moved("notShippedOrderCnt"), 1);
    post("/business/saleOrder/invalid", {{"id", {other}}, {"type", "Wrong"}});
    EXPECT_EQ(moved("notShippedOrderCnt"), 0);
}

// Customers and goods made during the run must work like the seed's: listed, searchable, and named
// on orders that refer to them by id.
TEST_F(ErpDocumentStoreTest, ASavedCustomerAndGoodsAreListedFoundAndNameTheOrdersLines) {
    const Json customerId = post("/base/customer/app/save", {{"id", nullptr}, {"name", "Duka Moja Traders"}});
    ASSERT_TRUE(customerId.is_number_integer());
    const Json active = post("/base/customer/app/record", {{"page", 1}, {"state", true}});
    EXPECT_EQ(active["data"][0]["name"], "Duka Moja Traders");
    // Two outcomes are right here: no inactive customers at all, or some with a different one in
    // front.
    EXPECT_TRUE(post("/base/customer/app/record", {{"page", 1}, {"state", false}})["data"].empty() ||
                post("/base/customer/app/record", {{"page", 1}, {"state", false}})["data"][0]["id"] !=
                    customerId);
    // The query is in lower case and the saved name is not, so the search has to ignore case.
    const Json found = post("/base/customer/app/record", {{"page", 1}, {"appQuery", "duka moja"}});
    ASSERT_EQ(found["data"].size(), 1u);
    EXPECT_EQ(get("/base/customer/info?id=" + customerId.dump())["name"], "Duka Moja Traders");
    EXPECT_TRUE(post("/business/customerCreditLimit/check", {{"customerId", customerId}}).is_null());

    const Json goodsId =
        post("/base/goods/save",
             {{"form", {{"id", nullptr}, {"name", "Chai Masala 100g"}, {"goodUnitName", "Packet"}}},
              {"skuData", Json::array({{{"skuCode", "CM-1"}}})},
              {"priceData", Json::array({{{"sellPrice", "150"}}})}});
    ASSERT_TRUE(goodsId.is_number_integer());
    // The goods were saved without a category, and still the search with category [0] must put
    // them first. The price sits in priceData in the save but on the row itself in the list.
    for (const Json& body :
         {Json{{"keyword", "Chai"}, {"page", 1}}, Json{{"keyword", ""}, {"category", {0}}, {"page", 1}}}) {
        SCOPED_TRACE(body.dump());
        const Json page = post("/base/goods/crmAppGoodsPage", body);
        EXPECT_EQ(page["data"][0]["name"], "Chai Masala 100g");
        EXPECT_EQ(page["data"][0]["sellPrice"], "150");
        EXPECT_TRUE(page["data"][0]["skuId"].is_number_integer());  // the SKU id the goods editor's save gave
    }
    for (const char* info : {"crmAppGoodsInfo", "crmAppGoodsInfoV2"}) {  // the pickers' reads
        SCOPED_TRACE(info);
        const Json goods = get("/base/goods/" + std::string(info) + "?goodsId=" + goodsId.dump());
        EXPECT_EQ(goods["spuData"]["name"], "Chai Masala 100g");
        EXPECT_EQ(goods["skuData"][0]["sellPrice"], "150");
    }

    Json order = orderBody(customerId.get<int64_t>());
    order["info"][0]["goodsId"] = goodsId;
    post("/business/saleOrder/saveForApp", order);
    // "Chai" occurs in the name of the goods but not in the customer's name, so a hit means the
    // search looks up the names behind the order's lines.
    const Json row =
        post("/business/saleOrder/recordForApp", {{"page", 1}, {"appSearchKeyword", "Chai"}})["data"][0];
    EXPECT_EQ(row["customerData"]["name"], "Duka Moja Traders");
    EXPECT_EQ(get("/business/saleOrder/info?id=" + row["id"].dump())["info"][0]["goodsData"]["name"],
              "Chai Masala 100g");
}

// Covers three kinds of customer: one made in this run, one with seed orders as well as a kept
// one, and one with no orders. The total has to follow the filter along with the rows.
TEST_F(ErpDocumentStoreTest, AListFilteredByCustomerCountsAndShowsOnlyThatCustomersDocuments) {
    const Json customerId = post("/base/customer/app/save", {{"id", nullptr}, {"name", "Duka Moja Traders"}});
    ASSERT_TRUE(customerId.is_number_integer());
    post("/business/saleOrder/saveForApp", orderBody(customerId.get<int64_t>()));
    post("/business/saleOrder/saveForApp", orderBody(kSeedCustomer));

    // a customer made in this run: only its own order, counted once
    const Json own = post("/business/saleOrder/recordForApp",
                          {{"page", 1}, {"size", 20}, {"customerIdList", Json::array({customerId})}});
    ASSERT_EQ(own["data"].size(), 1u) << own.dump();
    EXPECT_EQ(own["total"], 1);
    EXPECT_EQ(own["data"][0]["customerId"], customerId);

    // a seeded customer with a kept order: its seed rows beside it, none of the others', and the
    // total theirs
    constexpr int64_t kSeedOrdersCustomer = 2201;  // sale_orders_list_page1.json
    // The third order saved in this test, hence the 41 + 3 in the last check.
    post("/business/saleOrder/saveForApp", orderBody(kSeedOrdersCustomer));
    const Json seeded =
        post("/business/saleOrder/recordForApp",
             {{"page", 1}, {"size", 20}, {"customerIdList", Json::array({kSeedOrdersCustomer})}});
    // More than one row means the seed's orders are there too and not just the kept one.
    ASSERT_GT(seeded["data"].size(), 1u);
    for (const auto& row : seeded["data"]) EXPECT_EQ(row["customerId"], kSeedOrdersCustomer) << row.dump();
    // Holds because this customer's orders fit on one page of 20; with more of them the total
    // would exceed the number of rows.
    EXPECT_EQ(seeded["total"], seeded["data"].size());

    // a customer with no documents yet lists none
    const Json other = post("/base/customer/app/save", {{"id", nullptr}, {"name", "Pwani Kiosk"}});
    const Json none = post("/business/saleOrder/recordForApp",
                           {{"page", 1}, {"size", 20}, {"customerIdList", Json::array({other})}});
    EXPECT_TRUE(none["data"].empty()) << none.dump();
    EXPECT_EQ(none["total"], 0);

    // no filter: every kept order beside the seed's whole count
    EXPECT_EQ(post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 20}})["total"], 41 + 3);
}

// Three lines take the three ways a unit cost can turn out: the warehouse's last cost, the goods'
// purchase price, or none at all.
TEST_F(ErpDocumentStoreTest, AStockOutsLinesAreBookedWithTheirSpecificationAndUnitCost) {
    // the stock-out editor leaves a line's specification and cost to the server
    const auto line = [](int64_t goodsId, int64_t skuId, const char* nums) {
        // The total is sent as "0" and there is no price key, so a price found in the detail later
        // was put there by the server.
        return Json{{"goodsId", goodsId},    {"goodSpecificsInfoId", skuId},
                    {"multiUnitInfoId", 71}, {"warehouseId", 903},
                    {"nums", nums},          {"total", "0"},
                    {"str", nullptr},        {"specData", nullptr}};
    };
    const Json id =
        post("/business/otherOutboundOrder/save",
             {{"form", {{"id", nullptr}, {"customerId", kSeedCustomer}, {"type", 1}}},
              {"info", Json::array({line(501, 6011, "2"), line(501, 9001, "3"), line(513, 9521, "1")})}});
    ASSERT_TRUE(id.is_number_integer()) << id;
    const Json detail = get("/business/otherOutboundOrder/info?id=" + id.dump());
    ASSERT_EQ(detail["info"].size(), 3u) << detail.dump();
    // What the detail should show for a line. A null price means that the line must have no
    // "price" key at all.
    struct Booked {
        const char* spec;
        const char* price;
        const char* total;
    };
    // In the order the lines were sent. The totals are quantity times unit cost: 2 x 86.25 =
    // 172.50 and 3 x 150.00 = 450.00.
    const Booked booked[] = {
        {"", "86.25",
         "172.50"},  // the last cost the seed holds for the SKU in that warehouse (no goods read)
        {"2kg", "150.00", "450.00"},  // none held: the goods' purchase price
        {"Red/S", nullptr, "0"},      // no cost anywhere: left as sent
    };
    for (std::size_t at = 0; at < 3; ++at) {
        SCOPED_TRACE(at);
        const Json& sent = detail["info"][at];
        EXPECT_EQ(sent["str"]["spec"], booked[at].spec);
        if (*booked[at].spec) {
            EXPECT_EQ(sent["specData"]["attributeValue"], booked[at].spec) << sent.dump();
        }
        if (booked[at].price)
            EXPECT_EQ(sent["price"], booked[at].price);
        else
            EXPECT_FALSE(sent.contains("price"));
        EXPECT_EQ(sent["total"], booked[at].total);
    }
    // The form's total is the sum of the booked lines, 172.50 + 450.00 + 0 = 622.50, although the
    // request sent no total in its form.
    EXPECT_EQ(detail["form"]["total"], "622.50");
}

// The editor sends a salesperson's id and screens show the name, so the name has to be present on
// kept and seed rows alike.
TEST_F(ErpDocumentStoreTest, EveryListedCustomerNamesItsSalesperson) {
    // a kept customer: the editor sends the salesperson's id only
    const Json customerId =
        post("/base/customer/app/save", {{"id", nullptr}, {"name", "Duka Moja Traders"}, {"peopleId", 88}});
    ASSERT_TRUE(customerId.is_number_integer());
    // A second page and the lists with and without a state are read too, so that rows beyond the
    // newly saved customer are covered.
    for (const Json& body : {Json{{"page", 1}, {"state", true}}, Json{{"page", 2}, {"state", true}},
                             Json{{"page", 1}, {"state", false}}, Json{{"page", 1}}}) {
        SCOPED_TRACE(body.dump());
        const Json rows = post("/base/customer/app/record", body)["data"];
        // An empty page would let the loop below pass without checking anything.
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) {
            EXPECT_TRUE(row["peopleId"].is_number_integer()) << row.dump();
            // The default makes a missing name fail in the same way as an empty one.
            EXPECT_FALSE(row.value("salesmanName", std::string()).empty()) << row.dump();
        }
    }
    EXPECT_EQ(get("/base/customer/info?id=" + customerId.dump())["salesmanName"], "Amina Otieno");
    // another salesperson after an edit: the name follows the id
    post("/base/customer/app/save", {{"id", customerId}, {"name", "Duka Moja Traders"}, {"peopleId", 89}});
    // The save above carried an id and so edited the kept customer. Had the name been stored along
    // with the first save, it would still belong to 88 and not to 89.
    EXPECT_EQ(get("/base/customer/info?id=" + customerId.dump())["salesmanName"], "Brian Mwangi");
}

TEST_F(ErpDocumentStoreTest, AMalformedBodyIsRefusedWith400AndTheStoreStaysAsItWas) {
    // One order is kept first, so the comparison at the end covers a kept row as well as the
    // seed's.
    savedOrder();
    const Json before = post("/business/saleOrder/recordForApp", {{"page", 1}});
    httplib::Client http("127.0.0.1", server.port());
    // In turn: a list instead of an object, text that isn't JSON, a form that is no object, lines
    // that are no list, and a list holding something other than objects. They are sent with the
    // plain client because the helper can send nothing but valid JSON.
    for (const char* body : {"[1,2]", "not json", R"({"form":3})", R"({"form":{},"info":{"a":1}})",
                             R"({"form":{},"info":[1]})"}) {
        SCOPED_TRACE(body);
        const auto res = http.Post("/api/business/saleOrder/saveForApp", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    // Compares the whole page, total included, so a half-saved order would be noticed.
    EXPECT_EQ(post("/business/saleOrder/recordForApp", {{"page", 1}}), before);

    // an action on a kept transfer whose lines are no list of objects
    const Json id = post("/business/transfersOrder/save", transferBody());
    // Approved first because shipping an unapproved transfer is refused anyway; this way the 400
    // below has to come from the malformed lines.
    post("/business/transfersOrder/examine", {{"id", {id}}, {"changeStatus", 1}});
    const Json kept = get("/business/transfersOrder/info?id=" + id.dump());
    // A number, a list holding a number, and a line object that isn't wrapped in a list.
    for (const Json& lines : {Json(3), Json::array({1}), Json{{"outWarehouseNums", "2"}}}) {
        SCOPED_TRACE(lines.dump());
        post("/business/transfersOrder/outWarehouse", {{"form", {{"id", id}}}, {"info", lines}}, 400);
    }
    // The refused calls must leave the status at approved and the lines unchanged.
    EXPECT_EQ(get("/business/transfersOrder/info?id=" + id.dump()), kept);
}

// The ids of a list page's rows, in order.
std::vector<int64_t> rowIds(const Json& page) {
    std::vector<int64_t> ids;
    for (const auto& row : page["data"]) ids.push_back(row["id"].get<int64_t>());
    return ids;
}

// Builds the complete expected list of 44 ids and compares each page with the matching slice, so a
// row repeated or lost where kept and seed rows meet shows up.
TEST_F(ErpDocumentStoreTest, AListPageHoldsTheSizeAskedTheKeptDocumentsFirstThenTheSeedsEachOnce) {
    std::vector<int64_t> kept;
    // Inserted at the front, so that the order saved last comes first, as in the list.
    for (int i = 0; i < 3; ++i) kept.insert(kept.begin(), savedOrder()["id"].get<int64_t>());
    // the seed's 41 orders (7001-7041, pages of 20) after the three kept ones, newest first
    std::vector<int64_t> all = kept;
    for (int64_t id = 7001; id <= 7041; ++id) all.push_back(id);
    struct Case {
        int64_t page, size;
    };
    // With the kept orders at positions 0 to 2, page 1 of 20 ends at 7017 and page 3 holds the
    // last four, 7038 to 7041. Page 4 is empty. Sizes 7 and 50 don't line up with the seed's own
    // pages of 20, so the server has to join or cut those.
    for (const Case c : {Case{1, 20}, Case{2, 20}, Case{3, 20}, Case{4, 20}, Case{1, 2}, Case{2, 7},
                         Case{6, 7}, Case{1, 50}}) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " of " + std::to_string(c.size));
        const Json page = post("/business/saleOrder/recordForApp", {{"page", c.page}, {"size", c.size}});
        // Both ends are capped at the list's length: page 4 of 20 would start at 60, which becomes
        // 44 and gives an empty slice instead of iterators past the end.
        const auto first = std::min(all.size(), std::size_t((c.page - 1) * c.size));
        const auto last = std::min(all.size(), first + std::size_t(c.size));
        EXPECT_EQ(rowIds(page), std::vector<int64_t>(all.begin() + first, all.begin() + last));
        // The total stays 44 on each page, also on the empty one.
        EXPECT_EQ(page["total"], 44);
    }
    // a filter the seed's rows pass keeps the same order and count
    const Json approved = post("/business/saleOrder/recordForApp",
                               {{"page", 1}, {"size", 20}, {"customerIdList", {kSeedCustomer}}});
    // Rows and count must agree: a total of 3 needs 3 rows, and a total above 20 needs a full
    // page.
    EXPECT_EQ(approved["data"].size(), std::min<std::size_t>(20, approved["total"].get<std::size_t>()));
}

// The counts must also go down again when an order leaves a state by another way than being
// shipped or paid.
TEST_F(ErpDocumentStoreTest, TheHomeCountsTakeBackAnOrderDestroyedOrMovedBackToPending) {
    const auto tiles = [&] { return post("/datacenter/sales/getAppSalesOrderStat", Json::object()); };
    const Json before = tiles();
    const auto moved = [&](const char* key) {
        return tiles()[key].get<double>() - before[key].get<double>();
    };
    const Json first = savedOrder()["id"];
    const Json second = savedOrder()["id"];
    EXPECT_EQ(moved("pendingReviewOrderCnt"), 2);
    // Both orders are approved in one call, so an action has to be applied to each id in the list.
    post("/business/saleOrder/examine", {{"id", {first, second}}, {"changeStatus", 1}});
    EXPECT_EQ(moved("pendingReviewOrderCnt"), 0);
    EXPECT_EQ(moved("notShippedOrderCnt"), 2);
    post("/business/saleOrder/examine", {{"id", {first}}, {"changeStatus", 0}});  // approval revoked
    EXPECT_EQ(moved("pendingReviewOrderCnt"), 1);
    EXPECT_EQ(moved("notShippedOrderCnt"), 1);
    post("/business/saleOrder/destroy", {{"id", {first}}});
    EXPECT_EQ(moved("pendingReviewOrderCnt"), 0);
    // Destroying the first order must not touch the second, which is still approved and waiting.
    EXPECT_EQ(moved("notShippedOrderCnt"), 1);
    const Json statistics = post("/business/saleOrder/statisticsForApp", Json::object());
    EXPECT_EQ(statistics["totalCount"].get<double>(), 41 + 1);  // the seed's 41, and the order left
}

TEST_F(ErpDocumentStoreTest, ADocumentBuiltFromASeedDocumentIsANewOneAndItsSaveKeepsTheSeedsAsTheyWere) {
    // the seed answers an order's invoice build with one of its saved invoices (8120)
    const Json built = post("/business/saleOrder/build", {{"id", {7001}}, {"type", "FN_SALE_ORDER_INVOICE"}});
    ASSERT_TRUE(built["form"].is_object()) << built;
    // With the id and number cleared, the save creates a new invoice; an id left in place would
    // point at the seed's own.
    EXPECT_TRUE(built["form"]["id"].is_null());
    EXPECT_TRUE(built["form"]["number"].is_null());
    EXPECT_FALSE(built["info"].empty());  // its lines as the seed gave them
    const Json saved = savedFromBuild("fnSaleOrderInvoice", built);
    // The next id after the seed's 8120.
    EXPECT_EQ(saved["form"]["id"], 8121);
    EXPECT_NE(saved["form"]["number"], "FN2403050003");
    EXPECT_EQ(server.createdInvoiceIds(), std::vector<int64_t>{8121});
}

// Uses times other than midnight, because the 00:00:00 in orderBody would look the same if the
// time of day were dropped.
TEST_F(ErpDocumentStoreTest, TheTimeOfDayADocumentIsSentWithIsKeptInItsDetailListAndRelations) {
    Json order = orderBody(kSeedCustomer);
    order["form"]["time"] = "2027-01-02 08:24:37";
    ASSERT_EQ(post("/business/saleOrder/saveForApp", order), true);
    const Json row = post("/business/saleOrder/recordForApp", {{"page", 1}, {"size", 20}})["data"][0];
    EXPECT_EQ(row["time"], "2027-01-02 08:24:37");
    Json toDeliver =
        post("/business/saleOrder/build", {{"id", {row["id"]}}, {"type", "SO_SALE_OUTBOUND_ORDER"}});
    // A different time from the order's, so the checks can tell whether one document took over the
    // other's.
    toDeliver["form"]["time"] = "2027-01-02 15:40:05";
    const Json delivery = savedFromBuild("saleOutboundOrder", toDeliver);
    EXPECT_EQ(delivery["form"]["time"], "2027-01-02 15:40:05");
    EXPECT_EQ(get("/business/saleOrder/info?id=" + row["id"].dump())["form"]["time"], "2027-01-02 08:24:37");
    const Json related = get("/business/saleOrder/relationList?id=" + row["id"].dump());
    ASSERT_EQ(related.size(), 1u) << related;
    // The related document shows its own time, the delivery's, not that of the order it was asked
    // for.
    EXPECT_EQ(related[0]["time"], "2027-01-02 15:40:05");
}

// Written without the fixture because the state file has to be set before the server starts, and
// because two servers are needed one after the other.
TEST(ErpDocumentStoreStateTest, ARestartWithTheStateFileKeepsTheDocuments) {
    // The process id in the name keeps test processes running side by side off each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("devserver-erp-" + std::to_string(getpid()) + ".json");
    // A file left by an earlier run under the same process id would bring its orders along.
    // Removing a file that doesn't exist is no error.
    std::filesystem::remove(file);
    // Declared outside the block so that what the first server answered can be compared with the
    // second's answers.
    Json first, tiles;
    {
        devserver::DevServer server;
        server.setStateFile(file);
        ASSERT_GT(server.start(), 0);
        httplib::Client http("127.0.0.1", server.port());
        http.Post("/api/business/saleOrder/saveForApp", orderBody(kSeedCustomer).dump(), "application/json");
        first =
            Json::parse(http.Post("/api/business/saleOrder/recordForApp", R"({"page":1})", "application/json")
                            ->body)["info"]["data"][0];
        http.Post("/api/business/saleOrder/examine", Json{{"id", {first["id"]}}, {"changeStatus", 1}}.dump(),
                  "application/json");
        tiles = Json::parse(
            http.Post("/api/datacenter/sales/getAppSalesOrderStat", "{}", "application/json")->body)["info"];
        // The first server is stopped, and destroyed at the end of the block, before the second
        // one opens the same file.
        server.stop();
    }
    devserver::DevServer server;
    server.setStateFile(file);
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    // the home cards count the kept orders as before
    EXPECT_EQ(
        Json::parse(
            http.Post("/api/datacenter/sales/getAppSalesOrderStat", "{}", "application/json")->body)["info"],
        tiles);
    const Json detail =
        Json::parse(http.Get("/api/business/saleOrder/info?id=" + first["id"].dump())->body)["info"];
    EXPECT_EQ(detail["form"]["number"], first["number"]);
    // The approval was a separate call after the save, so finding 10 here shows that later changes
    // are kept as well as the saved body.
    EXPECT_EQ(detail["form"]["orderStatus"], 10);
    // a new order gets the next id and number, not a kept one's
    http.Post("/api/business/saleOrder/saveForApp", orderBody(kSeedCustomer).dump(), "application/json");
    const Json next =
        Json::parse(http.Post("/api/business/saleOrder/recordForApp", R"({"page":1})", "application/json")
                        ->body)["info"]["data"][0];
    // The id count carries on after the restart: exactly one above the kept order, neither reused
    // nor skipped.
    EXPECT_EQ(next["id"], first["id"].get<int64_t>() + 1);
    EXPECT_NE(next["number"], first["number"]);
    server.stop();
    std::filesystem::remove(file);
}

// The same restart for two kinds of stock document, whose numbers are asked for before the save
// and sent along with it.
TEST(ErpDocumentStoreStateTest, ARestartWithTheStateFileKeepsTheOtherStockDocumentsAndTheirNumbers) {
    const auto file =
        std::filesystem::temp_directory_path() / ("devserver-other-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    // Stands in for the fixture's helpers: expects status 200 and unwraps "info", or gives null
    // when no reply came.
    const auto answer = [](const httplib::Result& res) {
        EXPECT_TRUE(res && res->status == 200);
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    };
    // The same kind of document goes by two spellings: kind is its part of the path, module its
    // name when asking for a number. The id and number are filled in by the first server and
    // checked against the second.
    struct Kept {
        std::string kind, module;
        Json id, number;
    };
    std::vector<Kept> kept = {{"otherInboundOrder", "other_inbound_order", {}, {}},
                              {"otherOutboundOrder", "other_outbound_order", {}, {}}};
    {
        devserver::DevServer server;
        server.setStateFile(file);
        ASSERT_GT(server.start(), 0);
        httplib::Client http("127.0.0.1", server.port());
        for (auto& doc : kept) {
            doc.number =
                answer(http.Get("/api/system/numberRule/getNextNumberByModule?module=" + doc.module));
            const Json body = {{"form", {{"number", doc.number}, {"time", "2026-12-30 00:00:00"}}},
                               {"info", {{{"goodsId", kSeedGoods}, {"warehouseId", 903}, {"nums", "1"}}}}};
            doc.id =
                answer(http.Post("/api/business/" + doc.kind + "/save", body.dump(), "application/json"));
            ASSERT_TRUE(doc.id.is_number_integer()) << doc.id;
            http.Post("/api/business/" + doc.kind + "/examine",
                      Json{{"id", {doc.id}}, {"changeStatus", 1}}.dump(), "application/json");
        }
        server.stop();
    }
    devserver::DevServer server;
    server.setStateFile(file);
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    for (const auto& doc : kept) {
        SCOPED_TRACE(doc.kind);
        const Json form = answer(http.Get("/api/business/" + doc.kind + "/info?id=" + doc.id.dump()))["form"];
        // This number was given out by the first server, so it has to come back unchanged.
        EXPECT_EQ(form["number"], doc.number);
        EXPECT_EQ(form["examine"], true);
        const Json row = answer(http.Post("/api/business/" + doc.kind + "/record", R"({"page":1})",
                                          "application/json"))["data"][0];
        EXPECT_EQ(row["id"], doc.id);
        // The list row gives the approval as 1 where the detail gives true.
        EXPECT_EQ(row["examine"], 1);
        // the kept number is not given out again, nor the kept id
        EXPECT_NE(answer(http.Get("/api/system/numberRule/getNextNumberByModule?module=" + doc.module)),
                  doc.number);
        // No number and no lines this time; the save must still answer a new id.
        const Json body = {{"form", {{"time", "2026-12-30 00:00:00"}}}, {"info", Json::array()}};
        // Each kind counts its own ids. With one shared count, the document of the other kind
        // saved before the restart would already have taken this id.
        EXPECT_EQ(answer(http.Post("/api/business/" + doc.kind + "/save", body.dump(), "application/json")),
                  doc.id.get<int64_t>() + 1);
    }
    // Stopped before the file is removed, so the server is done with it by then.
    server.stop();
    std::filesystem::remove(file);
}

}  // namespace
