/*
 * Plays a shop's day against a running dev server over HTTP, with sales, returns and a shift
 * handover, and checks that the order lists, the member's points and the shift figures all follow
 * from what was posted. Two builders make the request bodies, one for a sale of three bottles and
 * one for a return of one of them, and the expected amounts are the seed's figures plus these. The
 * fixture gives each of its tests a server of its own, so no sale leaks from one test into the
 * next. The restart tests run two servers one after the other on the same state file. Within a
 * test the order of the posts matters, since each figure builds on those before it.
 */
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace {

// The seed's member with points (2,500 available of 3,200). The seed's open shift of the store 311
// was sold in before: 42 orders, 1 return, cash sales 1236.40, cash refunds 50.00 on an opening cash
// of 200.00, so 1386.40 expected.
constexpr int64_t kMember = 5001;

// Three bottles at 29.97 for the member, paid 60.00 in cash (10.00 given back) and the rest by wallet;
// the member spends 500 points and earns 8.
std::string dayText(const Json& value) {
    // A JSON text is taken as it is because dump() would put quotes around it; a number such as
    // 5120 becomes "5120", ready for a query string.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The amounts have to fit together: 3 x 29.97 = 89.91 is the total, and 60.00 + 39.91 = 99.91 is
// paid, which is 10.00 too much and equals changeAmount. Whoever changes one of them has to change
// the others and the expected figures in the tests below.
Json sale(const std::string& number) {
    // The number is pasted into the JSON text unescaped, so it must not contain quotes or
    // backslashes.
    return Json::parse(R"({"form":{"number":")" + number +
                       R"(","retailerId":311,"userId":88,"customerId":5001,
        "customer":{"id":5001,"name":"Member 1","phone":"0711000001"},"gmtCreate":"2026-12-29 10:15:00",
        "total":"89.91","actual":"89.91","changeAmount":"10.00","pointDeductPoints":500,"pointEarnPoints":8,
        "orderType":1},
      "posInfoList":[{"goodsId":3302,"goodSpecificsInfoId":8802,"goodsName":"Cooking Oil 1L","nums":"3",
        "finalPriceIncludingTax":"29.97","multiUnitName":"bottle","serial":[]}],
      "settlementList":[{"paymentType":0,"paymentTypeDesc":"Cash","amount":"60.00"},
        {"paymentType":1,"paymentTypeDesc":"M-Wallet","amount":"39.91"}]})");
}

// One bottle of the sale's line back, refunded in cash.
Json oneBottleBack(const std::string& number, int64_t saleId, int64_t lineId) {
    Json back = Json::parse(R"({"form":{"number":")" + number + R"(","retailerId":311,"userId":88,
        "customerId":5001,"time":"2026-12-29","gmtCreate":"2026-12-29 11:00:00","total":"29.97","actual":"29.97",
        "actualRefundAmount":"29.97","refundType":1},
      "posInfoList":[{"goodsId":3302,"goodSpecificsInfoId":8802,"nums":"1","returnNums":"1"}],
      "settlementList":[{"paymentType":0,"paymentTypeDesc":"Cash","amount":"29.97"}]})");
    // The link to the sale and to its line is what lets the server count the bottle against what
    // was sold. Both ids exist only once the sale is saved, so they are put in after parsing.
    back["posInfoList"][0]["relation"] = {{"form", saleId}, {"info", lineId}};
    return back;
}

// GoogleTest builds a new fixture object for every test, so each one starts with a fresh server
// that holds only the seed.
class DayBookTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a server that
    // did not start.
    void SetUp() override { ASSERT_GT(server.start(), 0); }
    devserver::DevServer server;

    // Returns only the "info" part of the answer. A business refusal also comes with HTTP 200, so
    // it passes the check here and has to be noticed by the caller in what "info" holds.
    Json post(const std::string& path, const Json& body) {
        httplib::Client http("127.0.0.1", server.port());
        auto res = http.Post(path, body.dump(), "application/json");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one; the next line therefore has to cope with a missing response
        // itself.
        EXPECT_TRUE(res && res->status == 200);
        return res ? Json::parse(res->body)["info"] : Json();
    }
    Json get(const std::string& path) {
        httplib::Client http("127.0.0.1", server.port());
        auto res = http.Get(path);
        EXPECT_TRUE(res && res->status == 200);
        return res ? Json::parse(res->body)["info"] : Json();
    }
    int64_t saveSale(const std::string& number) {
        // get throws when the id is not a number, so a refused save ends the test here instead of
        // carrying a wrong id along.
        return post("/api/pos/posOrder/order/save", sale(number))["id"].get<int64_t>();
    }
};

TEST_F(DayBookTest, ASavedSaleIsFoundByNumberInTheListsAndItsDetailAndReturnInfoHaveItsLines) {
    const int64_t id = saveSale("PS-D1");

    const Json found = post("/api/pos/posOrder/order/record", {{"numberList", {"PS-D1"}}, {"page", 1}});
    ASSERT_EQ(found["data"].size(), 1u);
    EXPECT_EQ(found["data"][0]["id"], id);
    EXPECT_EQ(found["data"][0]["customerName"], "Member 1");
    EXPECT_EQ(found["data"][0]["actual"], "89.91");
    EXPECT_EQ(found["data"][0]["infoList"][0]["nums"], "3");
    EXPECT_EQ(found["data"][0]["settlementList"].size(), 2u);

    // the refund tab's list and the order history: the day's sale first, beside the seed's
    for (const Json& query : {Json{{"page", 1}, {"needItem", true}, {"orderType", nullptr}},
                              Json{{"page", 1}, {"orderType", nullptr}}}) {
        SCOPED_TRACE(query.dump());
        // A second, untouched server answers the same query, which gives the seed's rows without
        // the sale. The test thus needs no fixed row counts and keeps working when the seed's
        // orders change.
        const Json seeded = [&] {
            devserver::DevServer fresh;
            EXPECT_GT(fresh.start(), 0);
            httplib::Client http("127.0.0.1", fresh.port());
            return Json::parse(
                http.Post("/api/pos/posOrder/order/record", query.dump(), "application/json")->body)["info"];
        }();
        const Json list = post("/api/pos/posOrder/order/record", query);
        EXPECT_EQ(list["total"], seeded["total"].get<int64_t>() + 1);
        ASSERT_EQ(list["data"].size(), seeded["data"].size() + 1);
        EXPECT_EQ(list["data"][0]["number"], "PS-D1");
        // The new sale only pushes the seed's rows down by one place; the first of them must come
        // back unchanged.
        EXPECT_EQ(list["data"][1], seeded["data"][0]);
    }

    // The order detail and the return info are read with the same checks, since both have to show
    // the saved sale in the same shape.
    for (const char* path : {"/api/pos/posOrder/order/info?id=", "/api/pos/posOrder/return/info?id="}) {
        SCOPED_TRACE(path);
        const Json detail = get(path + std::to_string(id));
        EXPECT_EQ(detail["form"]["id"], id);
        EXPECT_EQ(detail["form"]["number"], "PS-D1");
        // The tests in this suite meet three values: 0 with nothing returned, 1 after a part and 2
        // once all the bottles are back.
        EXPECT_EQ(detail["form"]["refundStatus"], 0);
        ASSERT_EQ(detail["infoList"].size(), 1u);
        EXPECT_EQ(detail["infoList"][0]["goodsName"], "Cooking Oil 1L");
        EXPECT_EQ(detail["infoList"][0]["returnNums"], "0");
        // The payments keep the order they were posted in, so index 1 is the wallet.
        EXPECT_EQ(detail["settlementList"][1]["amount"], "39.91");
    }
}

TEST_F(DayBookTest, AReturnReducesWhatCanBeRefundedAndItsSaveAnswersItsOwnFigures) {
    const int64_t id = saveSale("PS-D2");
    // The posted line carries no id; the server assigns it, and the return has to name it.
    const int64_t lineId = get("/api/pos/posOrder/return/info?id=" + std::to_string(id))["infoList"][0]["id"];

    const Json saved = post("/api/pos/posOrder/return/save", oneBottleBack("PS-D2", id, lineId));
    EXPECT_EQ(saved["actualRefundAmount"], "29.97");  // not the seed's refund
    EXPECT_EQ(saved["amount"], "29.97");

    const Json info = get("/api/pos/posOrder/return/info?id=" + std::to_string(id));
    EXPECT_EQ(info["infoList"][0]["returnNums"], "1");
    EXPECT_EQ(info["form"]["refundStatus"], 1);
    EXPECT_EQ(info["form"]["refundStatusDesc"], "Partly refunded");
    EXPECT_EQ(info["form"]["actualRefundAmount"], "29.97");
    const Json records = post("/api/pos/posOrder/return/record", {{"page", 1}});
    // The newest return comes first in the records, and relationDTO leads from it back to the
    // sale.
    EXPECT_EQ(records["data"][0]["relationDTO"]["number"], "PS-D2");

    // the other two back: the sale is refunded whole
    Json rest = oneBottleBack("PS-D2", id, lineId);
    // Two more bottles make 1 + 2 = 3 of the 3 sold. Only the quantity is changed in the body, and
    // the checks after it read statuses and quantities, not amounts.
    rest["posInfoList"][0]["returnNums"] = "2";
    post("/api/pos/posOrder/return/save", rest);
    EXPECT_EQ(get("/api/pos/posOrder/order/info?id=" + std::to_string(id))["form"]["refundStatus"], 2);
    // the refund tab's row words its status and type as the seed's rows do
    const Json row = post("/api/pos/posOrder/order/record", {{"numberList", {"PS-D2"}}})["data"][0];
    EXPECT_EQ(row["refundStatus"], 2);
    EXPECT_EQ(row["refundStatusDesc"], "Refunded");
    EXPECT_EQ(row["refundType"], "1");
    // Returned quantities add up over the returns of a sale: 1 from the first and 2 from the
    // second.
    EXPECT_EQ(row["infoList"][0]["returnNums"], "3");
}

TEST_F(DayBookTest, PointsAndShiftFiguresFollowTheSalesAndReturns) {
    // A lambda and not a value, so that each call asks the server again and sees the effect of the
    // posts made since the last one.
    const auto account = [&] {
        const Json members =
            post("/api/user/pointAccount/batchGetByPosMemberIds", {{"memberIds", {kMember}}});
        return members[0]["pointAccount"];
    };
    const auto shift = [&] { return get("/api/pos/posHandover/current?storeId=311&cashierId=88"); };
    // These checks pin the seed's starting figures. If one of them fails, the seed has changed and
    // the sums further down no longer hold.
    EXPECT_EQ(account()["availablePoints"], 2500);
    EXPECT_EQ(shift()["orderCount"], 42);
    EXPECT_EQ(shift()["expectedCash"], "1386.40");
    // Finds the amount for one order type and payment method, or null when the shift has no such
    // entry, which then fails the comparison with an amount.
    const auto method = [](const Json& shift, const std::string& type, const std::string& name) {
        for (const auto& payment : shift["paymentList"])
            if (payment["orderType"] == type && payment["paymentTypeName"] == name) return payment["amount"];
        return Json();
    };

    const int64_t id = saveSale("PS-D3");
    // a sale of another shift is not this one's
    Json elsewhere = sale("PS-D4");
    // This sale names a shift that is not the open one. It still moves the member's points but
    // must leave the open shift's figures alone.
    elsewhere["form"]["shiftId"] = "9999";
    post("/api/pos/posOrder/order/save", elsewhere);
    // Both sales count here: each spends 500 and earns 8, so 2500 - 2 x 492 = 1516 are left.
    EXPECT_EQ(account()["availablePoints"], 2500 - 500 + 8 - 500 + 8);
    // The total grows by the points earned, 8 for each sale, and is not lowered by the points
    // spent.
    EXPECT_EQ(account()["totalPoints"], 3200 + 16);
    Json now = shift();
    // 42 orders from the seed and PS-D3; PS-D4 would make it 44.
    EXPECT_EQ(now["orderCount"], 43);
    EXPECT_EQ(now["totalSalesAmount"], "3608.66");
    EXPECT_EQ(now["cashSales"], "1286.40");  // 60.00 taken, 10.00 given back
    // The drawer gains what stays in it: 1386.40 + 60.00 - 10.00 = 1436.40. The wallet payment
    // does not touch it.
    EXPECT_EQ(now["expectedCash"], "1436.40");
    // The payment list counts the cash as it was handed over, 1236.40 + 60.00 = 1296.40, whereas
    // cashSales above has the change taken off.
    EXPECT_EQ(method(now, "POS_SALE_ORDER", "Cash"), "1296.40");
    EXPECT_EQ(method(now, "POS_SALE_ORDER", "M-Wallet"), "39.91");

    // a third of the sale back: a third of its points, in whole points, go back the other way
    post("/api/pos/posOrder/return/save", oneBottleBack("PS-D3", id, id * 100 + 1));
    // Shares are rounded down: 500 / 3 gives 166 points back to the member and 8 / 3 takes 2 of
    // the earned ones away. With the untouched PS-D4 this makes 2500 - 334 + 6 - 492 = 1680.
    EXPECT_EQ(account()["availablePoints"], 2500 - (500 - 166) + (8 - 2) - 500 + 8);
    now = shift();
    // One return from the seed and one from here.
    EXPECT_EQ(now["returnCount"], 2);
    EXPECT_EQ(now["cashRefund"], "79.97");
    // The refund leaves the drawer: 1436.40 - 29.97 = 1406.43.
    EXPECT_EQ(now["expectedCash"], "1406.43");
    const Json stats = post("/api/pos/posHandover/returnOrderStat", {{"handoverId", now["id"]}});
    // The seed's cash refund of 50.00 and the 29.97 from here are added up in one entry, not
    // listed as two.
    ASSERT_EQ(stats["paymentStatList"].size(), 1u);
    EXPECT_EQ(stats["paymentStatList"][0]["amount"], "79.97");

    // handed over with those figures; the next shift starts from its own opening cash
    const Json closed =
        post("/api/pos/posHandover/close",
             {{"storeId", 311}, {"shiftId", now["id"]}, {"cashierId", "88"}, {"actualCash", "1406.43"}});
    EXPECT_EQ(closed["expectedCash"], "1406.43");
    // A return does not lower the number of orders, so it is still 43 at the close.
    EXPECT_EQ(closed["orderCount"], 43);
    // Read once more by id, to show that the figures were kept with the closed shift and not just
    // put into the answer of the close.
    EXPECT_EQ(get("/api/pos/posHandover/info?id=" + dayText(now["id"]))["expectedCash"], "1406.43");
    const Json opened =
        post("/api/pos/posHandover/open", {{"storeId", 311}, {"openingCash", "100"}, {"cashierId", "88"}});
    EXPECT_EQ(opened["orderCount"], 0);
    // The current shift is now the new one. Nothing of the old shift's 1406.43 is carried over,
    // and the opening cash "100" comes back with two decimals.
    EXPECT_EQ(shift()["expectedCash"], "100.00");
}

TEST_F(DayBookTest, TheReceiptTemplateNamesTheChosenCompany) {
    httplib::Client http("127.0.0.1", server.port());
    // The company is chosen by the company_id request header, not by the query, so the same
    // address gives a different receipt for each company.
    const auto company = [&](const httplib::Headers& headers) {
        auto res =
            http.Get("/api/base/printConfig/getConfigByType?module=sale_order_invoice&type=2", headers);
        const Json info = Json::parse(res->body)["info"];
        // templateValue is itself a text holding JSON, hence the second parse.
        return Json::parse(info["templateValue"].get<std::string>())["company"];
    };
    EXPECT_EQ(company({{"company_id", "1902"}})["companyName"]["value"], "Savanna Uganda");
    EXPECT_EQ(company({{"company_id", "1870"}})["companyAddress"]["value"],
              "Sarit Centre, Westlands, Nairobi");
    EXPECT_EQ(company({})["companyName"]["value"], "Pavu Mart Ltd");  // no company chosen: the template's
}

TEST_F(DayBookTest, AMalformedOrderBodyIsRefusedWith400AndKeepsTheLedger) {
    // One good sale goes in first, so the ledger has something that a refused body could damage.
    saveSale("PS-D5");
    httplib::Client http("127.0.0.1", server.port());
    // In turn: a text that is not JSON, a list instead of an object, a form that is a text, lines
    // that are an object, a line that is a number, and payments that are a text. PS-D6 appears in
    // the last four, so a sale that was kept in part could be found by its number below.
    for (const char* body :
         {"not json", "[]", R"({"form":"PS-D6"})", R"({"form":{"number":"PS-D6"},"posInfoList":{}})",
          R"({"form":{"number":"PS-D6"},"posInfoList":[1]})",
          R"({"form":{"number":"PS-D6"},"settlementList":"cash"})"}) {
        SCOPED_TRACE(body);
        auto res = http.Post("/api/pos/posOrder/order/save", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
        EXPECT_EQ(Json::parse(res->body)["code"], "400");
    }
    // Checks both sides: the ledger still holds only PS-D5, and the order list does not know PS-D6
    // either.
    ASSERT_EQ(server.orderLedger().size(), 1u);
    EXPECT_EQ(server.orderLedger()[0].number, "PS-D5");
    EXPECT_TRUE(post("/api/pos/posOrder/order/record", {{"numberList", {"PS-D6"}}})["data"].empty());
}

TEST(DayBookStateTest, ARestartWithTheStateFileKeepsTheDay) {
    // The process id keeps test processes running at the same time from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("devserver-day-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    int64_t id = 0;
    Json before;
    {
        devserver::DevServer server;
        server.setStateFile(file);
        ASSERT_GT(server.start(), 0);
        httplib::Client http("127.0.0.1", server.port());
        id = Json::parse(http.Post("/api/pos/posOrder/order/save", sale("PS-D7").dump(), "application/json")
                             ->body)["info"]["id"];
        // The first line of a sale has the id sale id x 100 + 1, which saves asking the return
        // info for it.
        http.Post("/api/pos/posOrder/return/save", oneBottleBack("PS-D7", id, id * 100 + 1).dump(),
                  "application/json");
        // The figures just before the stop are the yardstick for those after the restart.
        before = Json::parse(http.Get("/api/pos/posHandover/current?storeId=311&cashierId=88")->body)["info"];
        server.stop();
    }
    // Made after the first server is gone, so whatever it knows beyond the seed comes from the
    // file.
    devserver::DevServer server;
    server.setStateFile(file);
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    const Json detail =
        Json::parse(http.Get("/api/pos/posOrder/order/info?id=" + std::to_string(id))->body)["info"];
    EXPECT_EQ(detail["form"]["number"], "PS-D7");
    EXPECT_EQ(detail["infoList"][0]["returnNums"], "1");
    const Json now =
        Json::parse(http.Get("/api/pos/posHandover/current?storeId=311&cashierId=88")->body)["info"];
    // Sale and return must both come back: losing the sale would lower this by 50.00, losing the
    // return would raise it by 29.97.
    EXPECT_EQ(now["expectedCash"], before["expectedCash"]);
    EXPECT_EQ(now["orderCount"], 43);
    const Json records = Json::parse(
        http.Post("/api/pos/posOrder/return/record", R"({"page":1})", "application/json")->body)["info"];
    EXPECT_EQ(records["data"][0]["relationDTO"]["number"], "PS-D7");
    EXPECT_EQ(detail["form"]["refundStatusDesc"], "Partly refunded");
    // the sale posted again after the restart is the same sale, counted
    const Json again = Json::parse(
        http.Post("/api/pos/posOrder/order/save", sale("PS-D7").dump(), "application/json")->body)["info"];
    // A sale is recognised by its number, so posting it again answers the kept id and adds no
    // second entry; it only raises posts, here from 1 before the restart to 2.
    EXPECT_EQ(again["id"], id);
    ASSERT_EQ(server.orderLedger().size(), 1u);
    EXPECT_EQ(server.orderLedger()[0].posts, 2);
    // a new sale gets the next id, not a kept one's
    const Json next = Json::parse(
        http.Post("/api/pos/posOrder/order/save", sale("PS-D8").dump(), "application/json")->body)["info"];
    // The return saved earlier took no sale id, so the next sale follows directly on the first.
    EXPECT_EQ(next["id"], id + 1);
    server.stop();
    std::filesystem::remove(file);
}

// The seed's shift handed over, a new one opened and sold in: after a restart the new shift is the
// running one with its own figures, and the handover is in the history with the figures it closed on.
TEST(DayBookStateTest, AHandoverAndTheShiftOpenedAfterItOutliveARestart) {
    const auto file =
        std::filesystem::temp_directory_path() / ("devserver-shifts-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    // The server is a parameter because the same helper has to serve the one before the restart
    // and the one after it.
    const auto post = [](devserver::DevServer& server, const std::string& path, const Json& body) {
        httplib::Client http("127.0.0.1", server.port());
        const auto res = http.Post(path, body.dump(), "application/json");
        return res ? Json::parse(res->body)["info"] : Json();
    };
    const auto current = [](devserver::DevServer& server) {
        httplib::Client http("127.0.0.1", server.port());
        const auto res = http.Get("/api/pos/posHandover/current?storeId=311&cashierId=88");
        return res ? Json::parse(res->body)["info"] : Json();
    };
    Json opened;
    {
        devserver::DevServer server;
        server.setStateFile(file);
        // The fixed time gives the opened shift a start that can be compared exactly.
        ASSERT_TRUE(server.setClock("2026-12-30 08:00:00"));
        ASSERT_GT(server.start(), 0);
        post(server, "/api/pos/posOrder/order/save", sale("PS-S1"));
        const Json seedShift = current(server);
        ASSERT_EQ(seedShift["orderCount"], 43);
        post(
            server, "/api/pos/posHandover/close",
            {{"storeId", 311}, {"shiftId", seedShift["id"]}, {"cashierId", "88"}, {"actualCash", "1436.40"}});
        opened = post(server, "/api/pos/posHandover/open",
                      {{"storeId", 311}, {"openingCash", "100"}, {"cashierId", "88"}});
        // Opening is refused with a null "info" while a shift is open, so this also proves that
        // the close above took effect.
        ASSERT_TRUE(opened.is_object());
        EXPECT_EQ(opened["shiftStartTime"], "2026-12-30 08:00:00");
        EXPECT_EQ(opened["orderCount"], 0);
        // The body names no shift, so the sale goes to the one that is open now, the new one.
        post(server, "/api/pos/posOrder/order/save", sale("PS-S2"));
        server.stop();
    }
    devserver::DevServer server;
    server.setStateFile(file);
    ASSERT_GT(server.start(), 0);
    const Json running = current(server);
    EXPECT_EQ(running["id"], opened["id"]);
    EXPECT_EQ(running["status"], 0);
    // The second server is given no clock, so this time can only have come from the state file.
    EXPECT_EQ(running["shiftStartTime"], "2026-12-30 08:00:00");
    EXPECT_EQ(running["orderCount"], 1);
    EXPECT_EQ(running["expectedCash"], "150.00");  // 100.00 opening + 60.00 cash - 10.00 change
    const Json history = post(server, "/api/pos/posHandover/record", {{"retailerId", {311}}, {"page", 1}});
    ASSERT_FALSE(history["data"].empty());
    // The 25 closed shifts of the seed and the one handed over here.
    EXPECT_EQ(history["total"], 26);
    // The latest handover heads the history; 5120 is the id of the seed's shift.
    EXPECT_EQ(history["data"][0]["id"], 5120);
    EXPECT_EQ(history["data"][0]["status"], 1);
    // PS-S1 was sold before the close and counts here; PS-S2 came after it and must not make this
    // 44.
    EXPECT_EQ(history["data"][0]["orderCount"], 43);
    // the running shift stays the only open one, and the next opened after it gets a new id
    EXPECT_TRUE(post(server, "/api/pos/posHandover/open",
                     {{"storeId", 311}, {"openingCash", "5"}, {"cashierId", "88"}})
                    .is_null());
    // With this shift closed the same opening that was refused above is accepted, which shows that
    // the refusal came from the open shift and not from the body.
    post(server, "/api/pos/posHandover/close",
         {{"storeId", 311}, {"shiftId", running["id"]}, {"cashierId", "88"}, {"actualCash", "150.00"}});
    const Json next = post(server, "/api/pos/posHandover/open",
                           {{"storeId", 311}, {"openingCash", "5"}, {"cashierId", "88"}});
    // The refused opening used up no id, and the restart did not set the counter back.
    EXPECT_EQ(next["id"], opened["id"].get<int64_t>() + 1);
    server.stop();
    std::filesystem::remove(file);
}

}  // namespace
