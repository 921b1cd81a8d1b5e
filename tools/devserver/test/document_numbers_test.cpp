/*
 * Runs a DevServer in-process and checks over HTTP how it hands out document numbers: a prefix,
 * the day as eight digits and a three-digit sequence. The fixture fixes the clock before each
 * test, so expected numbers can be written out in full. Its helpers ask for the next number, save
 * documents and read orders back, so the tests see only what a client would see. A separate test
 * leaves the clock unset and compares against the machine's local date.
 */
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kDocumentNumbersPath = "/api/system/numberRule/getNextNumberByModule";

// The editors' numbering modules and the path their documents are saved to.
struct DocumentNumbersModule {
    const char* module;
    const char* prefix;
    const char* savePath;
};
// The order of the rows matters: tests pick sale_order by index 0 and transfers_order by index 4.
const DocumentNumbersModule kDocumentNumbersModules[] = {
    {"sale_order", "SO", "/business/saleOrder/saveForApp"},
    {"sale_outbound_order", "XS", "/business/saleOutboundOrder/save"},
    {"sale_order_invoice", "INV", "/business/fnSaleOrderInvoice/save"},
    {"receipt_order", "RO", "/business/receiptOrder/save"},
    {"transfers_order", "DB", "/business/transfersOrder/save"},
    {"other_inbound_order", "QTRK", "/business/otherInboundOrder/save"},
    {"other_outbound_order", "QTCK", "/business/otherOutboundOrder/save"},
    {"goods", "G", "/base/goods/save"},
};

class DocumentNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The day is fixed before the server starts, so no request can be numbered from another
        // date. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(server.setClock("2026-03-14 10:30:00"));
        ASSERT_GT(server.start(), 0);
    }
    // GoogleTest builds a new fixture for each test, so sequences used up in one test don't carry
    // over to the next.
    devserver::DevServer server;

    // Uses EXPECT because ASSERT can't be used in a function that returns a value. Without a
    // response the result is a null Json; a malformed body gives a discarded value instead of a
    // parse exception.
    Json answerOf(const httplib::Result& res) {
        EXPECT_TRUE(res && res->status == 200);
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }
    Json nextOf(const std::string& module) {
        httplib::Client http("127.0.0.1", server.port());
        const auto answer = answerOf(http.Get(std::string(kDocumentNumbersPath) + "?module=" + module));
        EXPECT_EQ(answer.value("code", Json()), "1") << answer;
        return answer.value("info", Json());
    }
    // Hands back only the info part and does not check code, so a caller that cares about the
    // outcome must test the returned value.
    Json post(const std::string& path, const Json& body) {
        httplib::Client http("127.0.0.1", server.port());
        return answerOf(http.Post("/api" + path, body.dump(), "application/json")).value("info", Json());
    }
    // A document of the module as its editor saves it: a number, a customer, one line.
    Json save(const DocumentNumbersModule& kind, const Json& number) {
        Json form = {{"id", nullptr},
                     {"number", number},
                     {"time", "2026-03-14 10:00:00"},
                     {"customerId", 30418},
                     {"name", "Numbered"}};
        // The extra pair of braces makes info an array holding one line object.
        return post(kind.savePath, {{"form", form}, {"info", {{{"goodsId", 501}, {"nums", "1"}}}}});
    }
    // The id goes into the query through dump(), which suits a numeric id; a string would bring
    // its quotes along.
    Json numberOfOrder(const Json& id) {
        httplib::Client http("127.0.0.1", server.port());
        const auto answer = answerOf(http.Get("/api/business/saleOrder/info?id=" + id.dump()));
        return answer["info"]["form"]["number"];
    }
};

TEST_F(DocumentNumbersTest, EachModuleNumbersByItsPrefixTheDayAndTheDaysFirstFreeSequence) {
    for (const auto& kind : kDocumentNumbersModules) {
        SCOPED_TRACE(kind.module);
        const std::string day = std::string(kind.prefix) + "20260314";
        EXPECT_EQ(nextOf(kind.module), day + "001");
        EXPECT_EQ(nextOf(kind.module), day + "001");  // asking takes none
        save(kind, nextOf(kind.module));
        EXPECT_EQ(nextOf(kind.module), day + "002");
        // a number typed past the next one is skipped when the sequence reaches it
        save(kind, day + "003");
        // Here the next number is still 002, since saving 003 left that gap open. Once 002 is
        // stored, 003 is already taken, so the answer jumps to 004.
        save(kind, nextOf(kind.module));
        EXPECT_EQ(nextOf(kind.module), day + "004");
    }
}

TEST_F(DocumentNumbersTest, TheSavedDocumentCarriesTheAnsweredNumberAndOneSavedWithoutTakesTheNext) {
    const auto& orders = kDocumentNumbersModules[0];
    const Json answered = nextOf(orders.module);
    ASSERT_EQ(save(orders, answered), true);
    const Json first = post("/business/saleOrder/recordForApp", {{"page", 1}})["data"][0];
    EXPECT_EQ(first["number"], answered);
    EXPECT_EQ(numberOfOrder(first["id"]), answered);
    // an order sent without a number is numbered by the same rule, and the rule moves past it
    for (const Json& none : {Json(nullptr), Json("")}) {
        SCOPED_TRACE(none.dump());
        const Json expected = nextOf(orders.module);
        save(orders, none);
        // Reading data[0] relies on the list putting the order just saved first.
        const Json saved = post("/business/saleOrder/recordForApp", {{"page", 1}})["data"][0];
        EXPECT_EQ(saved["number"], expected);
        EXPECT_NE(nextOf(orders.module), expected);
    }
    // The answered number took 001 and the two orders saved without one took 002 and 003.
    EXPECT_EQ(nextOf(orders.module), "SO20260314004");
    // an edit keeps the order's number and takes no new one
    post("/business/saleOrder/saveForApp",
         {{"form", {{"id", first["id"]}, {"number", nullptr}}}, {"info", Json::array()}});
    EXPECT_EQ(numberOfOrder(first["id"]), answered);
    EXPECT_EQ(nextOf(orders.module), "SO20260314004");
}

TEST_F(DocumentNumbersTest, ANewDayStartsItsOwnSequenceAndAnUnknownModuleHasNoRule) {
    const auto& transfers = kDocumentNumbersModules[4];
    save(transfers, nextOf(transfers.module));
    save(transfers, nextOf(transfers.module));
    EXPECT_EQ(nextOf(transfers.module), "DB20260314003");
    // The clock moves while the server is running, so the day has to be read per request, and the
    // sequence falls back from 003 to 001.
    ASSERT_TRUE(server.setClock("2026-03-15 00:00:01"));
    EXPECT_EQ(nextOf(transfers.module), "DB20260315001");

    httplib::Client http("127.0.0.1", server.port());
    for (const std::string query : {"?module=invoice", ""}) {
        SCOPED_TRACE(query);
        // answerOf still expects status 200 here: the refusal shows in the body's code and null
        // info, not in the HTTP status.
        const Json answer = answerOf(http.Get(kDocumentNumbersPath + query));
        EXPECT_NE(answer.value("code", Json()), "1");
        EXPECT_TRUE(answer.value("info", Json()).is_null());
    }
}

std::string documentNumbersLocalDay(std::time_t at) {
    std::tm local{};
    // localtime_r fills the caller's own struct, so a conversion elsewhere in the process can't
    // overwrite it.
    localtime_r(&at, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

// A plain TEST, because the fixture's SetUp would set the clock. Both the default and an explicit
// followWallClock() must give the current day.
TEST(DocumentNumbersClockTest, WithoutASetTimeTheNumbersCarryTheWallClocksDay) {
    for (const bool follows : {false, true}) {
        SCOPED_TRACE(follows);
        devserver::DevServer server;
        if (follows) server.followWallClock();
        ASSERT_GT(server.start(), 0);
        const std::time_t before = std::time(nullptr);
        httplib::Client http("127.0.0.1", server.port());
        const auto res = http.Get(std::string(kDocumentNumbersPath) + "?module=sale_order");
        const std::time_t after = std::time(nullptr);
        ASSERT_TRUE(res && res->status == 200);
        const std::string number = Json::parse(res->body)["info"];
        // the day the request was answered in (it may have crossed midnight)
        EXPECT_TRUE(number == "SO" + documentNumbersLocalDay(before) + "001" ||
                    number == "SO" + documentNumbersLocalDay(after) + "001")
            << number;
        server.stop();
    }
}

}  // namespace
