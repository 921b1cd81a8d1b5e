// The ERP lists' filters: each narrows the rows, the count and the sums of its list, over the seed's
// rows and the documents kept here alike, and a value of another type than the program sends is
// refused naming its key.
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

namespace list_filter_test {

// The bodies the transfer and invoice lists send without a filter.
const Json kFilterTransferBody = {{"page", 1},
                                  {"size", 20},
                                  {"startTime", nullptr},
                                  {"endTime", nullptr},
                                  {"inWarehouseIds", nullptr},
                                  {"outWarehouseIds", nullptr},
                                  {"examine", nullptr},
                                  {"userId", nullptr},
                                  {"appKeyWord", ""}};
// An empty value here means no filter, and its form differs by key: null for the days, an empty
// string for the amounts, an empty array for the id lists, false for expire. A test overlays just
// the keys it is about, so the rest still go out in these forms.
const Json kFilterInvoiceBody = {{"accountPeriodId", ""},
                                 {"customerId", Json::array()},
                                 {"endTime", nullptr},
                                 {"startTime", nullptr},
                                 {"expire", false},
                                 {"maxAmount", ""},
                                 {"minAmount", ""},
                                 {"nucleus", nullptr},
                                 {"number", Json::array()},
                                 {"orderStatusList", Json::array()},
                                 {"page", 1},
                                 {"size", 30},
                                 {"peopleId", Json::array()},
                                 {"tagId", nullptr},
                                 {"userId", Json::array()},
                                 {"appKeyWord", ""}};

// The seed's balance due of every invoice (voided ones owe nothing).
constexpr const char* kFilterSeedDue = "729288.00";

// The body is taken by value, so the shared constants stay as they are. A key the filter names
// replaces the whole value, an array included, and a new key is added: page 1 and size 20,
// overlaid with size 1000, give page 1 and size 1000. An empty filter changes nothing.
Json filterWith(Json body, const Json& filter) {
    for (const auto& [key, value] : filter.items()) body[key] = value;
    return body;
}

// Ids in the order the tests compare them.
std::vector<int64_t> filterIds(std::vector<int64_t> ids) {
    // Ascending order, the same that listedIds and pagedIds leave their answers in. Whole vectors
    // are compared, so an expected list that is out of order fails although it names the right
    // rows.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A transfer as the editor saves it, dated `time`, with expenses of `cost`.
Json filterTransfer(const std::string& time, int64_t from, int64_t into, const std::string& cost) {
    // A null id asks for a new document. The extra pair of braces around the line makes info an
    // array holding one object; with one pair fewer the JSON library would build a plain object
    // from the key and value pairs.
    return {{"form",
             {{"id", nullptr},
              {"time", time},
              {"outWarehouseId", from},
              {"inWarehouseId", into},
              {"examine", 0},
              {"cost", cost}}},
            {"info", {{{"id", nullptr}, {"goodsId", 5605}, {"goodSpecificsInfoId", 56051}, {"nums", "1"}}}}};
}

// An invoice as the editor saves it, dated `time`, of `actual`, due at the end of `dueDay`.
Json filterInvoice(const std::string& time, const std::string& actual, const std::string& dueDay) {
    // One amount fills total, actual and the line's price, so with a quantity of 1 the figures
    // agree. Callers pass a bare due day, 2026-12-10 becoming 2026-12-10 23:59:59, but a full date
    // and time in time.
    return {{"form",
             {{"id", nullptr},
              {"accountPeriodTime", dueDay + " 23:59:59"},
              {"customerId", 30402},
              {"time", time},
              {"total", actual},
              {"actual", actual}}},
            {"info",
             {{{"goodsId", 5605},
               {"goodSpecificsInfoId", 56051},
               {"nums", "1"},
               {"price", actual},
               {"total", actual},
               {"warehouseId", 903}}}}};
}

// Each test gets a fresh server. The one that SetUp starts has no state file, so the first half of
// a test sees the seed's rows alone. A test that saves documents calls startKeepingFromNothing
// before it does, and can then call restartKeeping as often as it needs. The request helpers make
// a new client per call, which lets them work across restarts.
class ListFilterTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        // The server is stopped before the file goes, so that nothing is left running that still
        // uses it. Removing a file that is not there is no error, which covers a test that kept
        // nothing.
        if (server) server->stop();
        std::filesystem::remove(file);
    }
    // A fatal failure in here leaves this function alone. From SetUp it keeps the test body from
    // running, but after a restart in the middle of a test the body goes on.
    void start() { ASSERT_GT(server->start(), 0); }
    // A server that keeps its documents in `file`, from none kept.
    void startKeepingFromNothing() {
        // The order matters: the old server stops before its file is removed, and the new one is
        // told the file before it starts. A file left behind under the same name would otherwise
        // add its documents to the expected rows and sums.
        server->stop();
        std::filesystem::remove(file);
        server = std::make_unique<devserver::DevServer>();
        server->setStateFile(file);
        start();
    }
    // A server that keeps its documents in `file`, started again over the kept ones.
    void restartKeeping() {
        // The same steps without the removal. The old object is dropped, so what the new server
        // answers about kept documents comes from the file and not from the old one's memory.
        server->stop();
        server = std::make_unique<devserver::DevServer>();
        server->setStateFile(file);
        start();
    }

    httplib::Result send(const std::string& path, const std::string& body) {
        // The port is asked for at each request because a restarted server may listen on another
        // one. The result goes back unjudged, since the refusal test wants a 400 where post()
        // would record a failure.
        httplib::Client http("127.0.0.1", server->port());
        return http.Post("/api" + path, body, "application/json");
    }
    Json post(const std::string& path, const Json& body) {
        const auto res = send(path, body.dump());
        // A failed request is recorded without ending the test, with the path and the server's
        // answer in the message. The caller gets a null JSON value when no answer came.
        EXPECT_TRUE(res && res->status == 200) << path << " " << (res ? res->body : "");
        return res ? Json::parse(res->body, nullptr, false).value("info", Json()) : Json();
    }
    // The ids of every row the list answers for the body, and checks its count is theirs.
    std::vector<int64_t> listedIds(const std::string& path, const Json& body) {
        // One page of 1000 rows stands for the whole list, so the total must equal the number of
        // rows received; the longest list expected here has 43. The page and size of the body
        // passed in are overridden.
        const Json page = post(path, filterWith(body, {{"page", 1}, {"size", 1000}}));
        std::vector<int64_t> ids;
        for (const auto& row : page["data"]) ids.push_back(row["id"].get<int64_t>());
        EXPECT_EQ(page["total"], ids.size()) << body;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The ids of the list read page by page, `size` at a time.
    std::vector<int64_t> pagedIds(const std::string& path, const Json& body, int size) {
        std::vector<int64_t> ids;
        // Reading stops at the first empty page. Eight rows at 3 a page come as 3, 3 and 2, and
        // the fourth request ends the loop; six rows end at the third. The limit of 49 pages ends
        // the loop even if the server ignores the page number, and is far above the 11 pages of 4
        // that 43 rows need.
        for (int page = 1; page < 50; ++page) {
            const Json rows = post(path, filterWith(body, {{"page", page}, {"size", size}}))["data"];
            EXPECT_LE(rows.size(), std::size_t(size));
            if (rows.empty()) break;
            for (const auto& row : rows) ids.push_back(row["id"].get<int64_t>());
        }
        // Sorting does not drop duplicates, so a row that shows up on two pages, or falls between
        // two, makes the result differ from the expected ids.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    Json costSum(const Json& filter) {
        Json body = filterWith(kFilterTransferBody, filter);
        body.erase("page");
        body.erase("size");
        return post("/business/transfersOrder/recordCostSum", body);
    }
    Json balanceDue(const Json& filter) {
        // The paging keys stay in this body, yet the expected sum covers rows beyond one page: the
        // plain body has size 30 and the seed 34 invoices. The amount comes back as a string, so
        // the tests compare it to the last digit.
        return post("/business/fnSaleOrderInvoice/getTotalAmount",
                    filterWith(kFilterInvoiceBody, filter))["localUat"];
    }
    int64_t saved(const std::string& path, const Json& body) {
        const Json id = post(path, body);
        // An answer without a whole number as its id is recorded as a failure and yields 0, where
        // reading it as a number would throw.
        EXPECT_TRUE(id.is_number_integer()) << id;
        return id.is_number_integer() ? id.get<int64_t>() : 0;
    }

    // The process id keeps test processes that run at the same time off each other's file. Tests
    // within one process share the name, which is one more reason for TearDown to remove it.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("devserver-list-filter-" + std::to_string(getpid()) + ".json");
    std::unique_ptr<devserver::DevServer> server = std::make_unique<devserver::DevServer>();
};

// The bodies the program sends without a filter keep the seed's answers.
TEST_F(ListFilterTest, ThePlainBodiesKeepTheSeedsAnswers) {
    // The rows stop at the page size while the total counts on: 20 of 23 transfers here, 30 of 34
    // invoices below.
    const Json transfers = post("/business/transfersOrder/record", kFilterTransferBody);
    EXPECT_EQ(transfers["total"], 23);
    EXPECT_EQ(transfers["data"].size(), 20u);
    EXPECT_EQ(costSum(Json::object()), "0.00");
    const Json invoices = post("/business/fnSaleOrderInvoice/record", kFilterInvoiceBody);
    EXPECT_EQ(invoices["total"], 34);
    EXPECT_EQ(invoices["data"].size(), 30u);
    EXPECT_EQ(invoices["data"][0]["id"], 7201);
    EXPECT_EQ(balanceDue(Json::object()), kFilterSeedDue);
}

// Each transfer filter keeps the seed's transfers it names and the kept ones it names, in the rows,
// their count, every page and the cost sum; a restart keeps the answers.
TEST_F(ListFilterTest, EachTransferFilterNarrowsTheRowsPagesAndCostSum) {
    // A bound passed as null is left out of the filter, so the body's own null for that key goes
    // out and that side stays open.
    const auto days = [](const char* from, const char* to) {
        Json filter = Json::object();
        if (from) filter["startTime"] = from;
        if (to) filter["endTime"] = to;
        return filter;
    };
    struct Case {
        const char* name;
        Json filter;
        std::vector<int64_t> seed;  // the seed's transfers listed
    };
    // Ids do not follow the days: 7001 to 7003 and 7019 to 7021 both lie in 2 to 4 December, and
    // 7018 alone is from the first. Bounds are inclusive, so midnight to 23:59:59 spans a day, and
    // a bare day as endTime reaches to that day's end. Two filters in one body must both hold.
    const Case atTheSeed[] = {
        {"three days", days("2026-12-02 00:00:00", "2026-12-04 23:59:59"),
         filterIds({7001, 7002, 7003, 7019, 7020, 7021})},
        {"one day, bounds inclusive", days("2026-12-18 00:00:00", "2026-12-18 23:59:59"), filterIds({7017})},
        {"from a day on", days("2026-12-17 00:00:00", nullptr), filterIds({7016, 7017})},
        {"up to a day", days(nullptr, "2026-12-01 23:59:59"), filterIds({7018})},
        {"a day alone is the whole day", days("2026-12-18", "2026-12-18"), filterIds({7017})},
        {"shipped", {{"examine", 2}}, filterIds({7003, 7009, 7015, 7021})},
        {"rejected", {{"examine", -1}}, filterIds({7006, 7012, 7018})},
        {"into the Central Warehouse",
         {{"inWarehouseIds", {903}}},
         filterIds({7002, 7005, 7008, 7011, 7014, 7017, 7020, 7023})},
        {"out of the Mombasa Depot in five days",
         filterWith(days("2026-12-01 00:00:00", "2026-12-05 23:59:59"), {{"outWarehouseIds", {904}}}),
         filterIds({7001, 7004, 7019, 7022})},
        {"days of another year", days("2025-12-01 00:00:00", "2025-12-31 23:59:59"), {}},
    };
    for (const auto& c : atTheSeed) {
        SCOPED_TRACE(c.name);
        const Json body = filterWith(kFilterTransferBody, c.filter);
        EXPECT_EQ(listedIds("/business/transfersOrder/record", body), c.seed);
        // A filter applied to a page after it was cut, and not before, could give an empty page
        // too early, and the paged reading would stop short of the expected ids.
        EXPECT_EQ(pagedIds("/business/transfersOrder/record", body, 3), c.seed);
        EXPECT_EQ(costSum(c.filter), "0.00");  // the seed's transfers cost nothing
    }

    startKeepingFromNothing();
    // One kept transfer lies inside the seed's days and the other after them. The first shows that
    // seed and kept rows are filtered alike; the second can be named alone by its day, and its
    // time of noon gives a bound to set on the very second.
    const auto early =
        saved("/business/transfersOrder/save", filterTransfer("2026-12-03 08:00:00", 904, 903, "40.50"));
    const auto today =
        saved("/business/transfersOrder/save", filterTransfer("2027-01-02 12:00:00", 903, 905, "150.25"));
    struct Posted {
        const char* name;
        Json filter;
        std::vector<int64_t> ids;
        const char* cost;
    };
    std::vector<int64_t> threeDays = {7001, 7002, 7003, 7019, 7020, 7021, early};
    std::sort(threeDays.begin(), threeDays.end());
    // Since the seed's transfers cost nothing, the sums are made of the kept costs alone: 40.50 +
    // 150.25 = 190.75 without a filter, and again for the submitted ones, as both were saved with
    // examine 0. Bounds at 12:00:00 on both sides still catch the transfer of that second, and a
    // start of 12:00:01 leaves it out.
    const Posted posted[] = {
        {"no filter", Json::object(), {}, "190.75"},
        {"three days, seed and kept", days("2026-12-02 00:00:00", "2026-12-04 23:59:59"), threeDays, "40.50"},
        {"today", days("2027-01-02 00:00:00", "2027-01-02 23:59:59"), {today}, "150.25"},
        {"bounds at its very second", days("2027-01-02 12:00:00", "2027-01-02 12:00:00"), {today}, "150.25"},
        {"a second too late", days("2027-01-02 12:00:01", nullptr), {}, "0.00"},
        {"into the Central Warehouse on its day",
         filterWith(days("2026-12-03 00:00:00", "2026-12-03 23:59:59"), {{"inWarehouseIds", {903}}}),
         filterIds({7002, 7020, early}), "40.50"},
        {"submitted", {{"examine", 0}}, filterIds({7001, 7007, 7013, 7019, early, today}), "190.75"},
        {"approved", {{"examine", 1}}, filterIds({7002, 7008, 7014, 7020}), "0.00"},
    };
    // The first round asks the server that took the documents, the second one that read them from
    // the file. Equal answers mean that the dates, warehouses, states and costs the filters need
    // were kept.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : posted) {
            SCOPED_TRACE(std::string(c.name) + (round ? " after a restart" : ""));
            const Json body = filterWith(kFilterTransferBody, c.filter);
            // The case without a filter names no ids and has its cost checked alone. A case with a
            // filter and no ids, such as the second too late, still runs and must answer no rows.
            if (!c.ids.empty() || !c.filter.empty()) {
                EXPECT_EQ(listedIds("/business/transfersOrder/record", body), c.ids);
                EXPECT_EQ(pagedIds("/business/transfersOrder/record", body, 4), c.ids);
            }
            EXPECT_EQ(costSum(c.filter), c.cost);
        }
        restartKeeping();
    }
}

// Each invoice filter keeps the seed's and the kept invoices it names in the rows, their count and
// the balance due: days, amounts (bounds inclusive), the payment state and overdue ones; a receipt
// that pays a kept invoice moves it from one to the other, and a restart keeps the answers.
TEST_F(ListFilterTest, EachInvoiceFilterNarrowsTheRowsAndTheBalanceDue) {
    // The same days are asked three times: the balance due is 10765.50 at the seed, 12266.50 with
    // the kept invoice, and 10765.50 again once that one is paid.
    const Json threeDays = {{"startTime", "2026-12-02 00:00:00"}, {"endTime", "2026-12-04 23:59:59"}};
    struct Case {
        const char* name;
        Json filter;
        std::vector<int64_t> seed;
        const char* due;
    };
    const std::vector<int64_t> overdueSeed = {7202, 7205, 7208, 7211, 7214, 7217,
                                              7220, 7223, 7226, 7229, 7232};
    // Amounts are compared as numbers, with or without decimals. Invoice 7202 is of 1501.00 with
    // 750.50 still owed, and 7201 owes the other 1250.50 of the 2001.00. The sum is of what is
    // owed, not of the amounts filtered on: 7232 to 7234 together owe 4508.00, so nearly all of
    // the 296336.25 is owed on 7214, which a minimum of 9016 does not list.
    const Case atTheSeed[] = {
        {"three days", threeDays, filterIds({7201, 7202, 7203, 7219, 7220, 7221}), "10765.50"},
        {"from an amount on", {{"minAmount", "9016"}}, filterIds({7232, 7233, 7234}), "4508.00"},
        {"up to an amount, inclusive", {{"maxAmount", "1501.00"}}, filterIds({7201, 7202}), "2001.00"},
        {"between two amounts",
         {{"minAmount", "1501"}, {"maxAmount", "2002"}},
         filterIds({7202, 7203, 7204}),
         "750.50"},
        {"paid", {{"nucleus", 2}}, filterIds({7203, 7209, 7215, 7221, 7227, 7233}), "0.00"},
        {"overdue and unpaid", {{"expire", true}}, overdueSeed, "331642.75"},
        {"partly paid, overdue, in days",
         {{"nucleus", 1},
          {"expire", true},
          {"startTime", "2026-12-10 00:00:00"},
          {"endTime", "2026-12-18 23:59:59"}},
         filterIds({7214, 7232}),
         "296336.25"},
        {"above every invoice", {{"minAmount", "100000"}}, {}, "0.00"},
    };
    for (const auto& c : atTheSeed) {
        SCOPED_TRACE(c.name);
        const Json body = filterWith(kFilterInvoiceBody, c.filter);
        EXPECT_EQ(listedIds("/business/fnSaleOrderInvoice/record", body), c.seed);
        EXPECT_EQ(pagedIds("/business/fnSaleOrderInvoice/record", body, 4), c.seed);
        EXPECT_EQ(balanceDue(c.filter), c.due);
    }

    startKeepingFromNothing();
    // one of 1,501.00 dated in the seed's days and due long ago, one of 99.99 today and due later
    const auto early = saved("/business/fnSaleOrderInvoice/save",
                             filterInvoice("2026-12-03 09:00:00", "1501.00", "2026-12-10"));
    // The due day in 2099 keeps this one out of the overdue rows, and its amount lies under the
    // maximum of 1501.00 but outside the exact range.
    const auto today = saved("/business/fnSaleOrderInvoice/save",
                             filterInvoice("2027-01-02 10:00:00", "99.99", "2099-01-31"));
    // A copy, so that overdueSeed stays as the expected answer for the time after the payment. The
    // early invoice joins because its due day has passed and nothing has been paid on it.
    auto overdueKept = overdueSeed;
    overdueKept.push_back(early);
    // A kept invoice adds its full amount to the balance due, as nothing is paid yet: 10765.50 +
    // 1501.00 = 12266.50 for the three days, 2001.00 + 1501.00 + 99.99 = 3601.99 up to the
    // maximum, and 750.50 + 1501.00 = 2251.50 for the exact amount, where 1501.00 and 1501 are the
    // same bound. The paid case does not change.
    const Case posted[] = {
        {"three days", threeDays, filterIds({7201, 7202, 7203, 7219, 7220, 7221, early}), "12266.50"},
        {"up to an amount, inclusive",
         {{"maxAmount", "1501.00"}},
         filterIds({7201, 7202, early, today}),
         "3601.99"},
        {"one amount exactly",
         {{"minAmount", "1501.00"}, {"maxAmount", "1501"}},
         filterIds({7202, early}),
         "2251.50"},
        {"overdue and unpaid", {{"expire", true}}, filterIds(overdueKept), "333143.75"},
        {"today",
         {{"startTime", "2027-01-02 00:00:00"}, {"endTime", "2027-01-02 23:59:59"}},
         {today},
         "99.99"},
        {"paid", {{"nucleus", 2}}, filterIds({7203, 7209, 7215, 7221, 7227, 7233}), "0.00"},
    };
    for (const auto& c : posted) {
        SCOPED_TRACE(c.name);
        const Json body = filterWith(kFilterInvoiceBody, c.filter);
        EXPECT_EQ(listedIds("/business/fnSaleOrderInvoice/record", body), c.seed);
        EXPECT_EQ(pagedIds("/business/fnSaleOrderInvoice/record", body, 4), c.seed);
        EXPECT_EQ(balanceDue(c.filter), c.due);
    }

    // the kept rows tell their days overdue, as the seed's do
    for (const auto& row : post("/business/fnSaleOrderInvoice/record", kFilterInvoiceBody)["data"]) {
        if (row["id"] == early) {
            // A lower limit is checked, so the test does not depend on how many days have passed
            // since the due day.
            EXPECT_GE(row["accountPeriodReturnInt"].get<int64_t>(), 1) << row;
            EXPECT_EQ(row["accountPeriodTimeStr"], "10/12/2026");
        }
        if (row["id"] == today) {
            // An invoice that is not yet due has 0 here, not a negative count.
            EXPECT_EQ(row["accountPeriodReturnInt"], 0) << row;
        }
    }

    // paid in full, the early one is paid and no longer overdue
    Json line = {{"accountId", 5501}, {"money", "1501.00"}, {"settle", "1501.00"}};
    // This ties the receipt's line to the kept invoice: model names the kind of document and form
    // holds its id. Money and settle are both the invoice's full 1501.00, which leaves nothing
    // owed on it.
    line["relation"] = {{"model", "fnSaleOrderInvoice"}, {"form", early}, {"id", 1}};
    const Json receipt = {{"form",
                           {{"id", nullptr},
                            {"customerId", 30402},
                            {"customerType", 1},
                            {"time", "2027-01-02 11:00:00"},
                            {"exchangeRate", "1"},
                            {"magnifyNum", 1},
                            {"total", "1501.00"}}},
                          {"info", {line}}};
    // Three calls in this order: the save gives the id, then submit and examine take it in an
    // array. The lists are asked after the last of them, so the test says nothing about the states
    // in between.
    const Json id = post("/business/receiptOrder/save", receipt);
    post("/business/receiptOrder/submit", {{"id", {id}}});
    post("/business/receiptOrder/examine", {{"id", {id}}, {"type", 1}});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "after a restart" : "paid");
        EXPECT_EQ(listedIds("/business/fnSaleOrderInvoice/record",
                            filterWith(kFilterInvoiceBody, {{"nucleus", 2}})),
                  filterIds({7203, 7209, 7215, 7221, 7227, 7233, early}));
        EXPECT_EQ(listedIds("/business/fnSaleOrderInvoice/record",
                            filterWith(kFilterInvoiceBody, {{"expire", true}})),
                  overdueSeed);
        // Each sum falls by the 1501.00 paid: 333143.75 to 331642.75, 12266.50 to 10765.50, and
        // 3601.99 to 2100.99, which is the seed's 2001.00 and the 99.99 still open.
        EXPECT_EQ(balanceDue({{"expire", true}}), "331642.75");
        EXPECT_EQ(balanceDue(threeDays), "10765.50");
        EXPECT_EQ(balanceDue({{"maxAmount", "1501.00"}}), "2100.99");
        restartKeeping();
    }
}

// The bodies the sales list sends for a page and for its statistics, and the delivery list for both.
const Json kFilterSalesPage = {{"page", 1}, {"size", 20}, {"orderStatusList", Json::array()}};
// The statistics take no page, hence the null page and size, and count the filtered orders as a
// whole. The filter keys are those the list takes, so one filter object serves both requests.
const Json kFilterSalesStatistics = {{"page", nullptr},
                                     {"size", nullptr},
                                     {"pageType", 1},
                                     {"appSearchKeyword", nullptr},
                                     {"startTime", nullptr},
                                     {"endTime", nullptr},
                                     {"customerIdList", nullptr},
                                     {"personIdList", nullptr},
                                     {"invoice", nullptr},
                                     {"nucleus", nullptr},
                                     {"orderStatusList", Json::array()},
                                     {"mentList", nullptr}};
// The customer filter is null when unset and an array of ids when set, while goods or accountId
// are empty arrays when unset. The examine filter is true or false here, unlike the number the
// transfers send.
const Json kFilterDeliveryBody = {{"page", 1},
                                  {"size", 30},
                                  {"goods", Json::array()},
                                  {"spec", Json::array()},
                                  {"data", Json::array()},
                                  {"customerId", nullptr},
                                  {"warehouseList", nullptr},
                                  {"accountId", Json::array()},
                                  {"frameId", Json::array()},
                                  {"userId", Json::array()},
                                  {"personId", Json::array()},
                                  {"examine", nullptr},
                                  {"check", ""},
                                  {"nucleus", nullptr},
                                  {"costStatus", Json::array()},
                                  {"invoice", nullptr},
                                  {"appKeyWord", nullptr},
                                  {"startTime", nullptr},
                                  {"endTime", nullptr}};

Json filterDays(const char* from, const char* to) {
    // Starting from an explicit object makes the result an empty object, not null, when both
    // bounds are null.
    Json filter = Json::object();
    if (from) filter["startTime"] = from;
    if (to) filter["endTime"] = to;
    return filter;
}

// A sales order as the editor saves it: for `customer`, by the salesperson `person`, of `actual`.
Json filterSalesOrder(const std::string& time, int64_t customer, int64_t person, const std::string& actual) {
    // Customer and salesperson are parameters because the tests filter on them. No status is sent,
    // and an order saved this way is then found under the status filter 5.
    return {{"form",
             {{"id", nullptr},
              {"number", nullptr},
              {"time", time},
              {"customerId", customer},
              {"peopleId", person},
              {"warehouseId", 903},
              {"total", actual},
              {"actual", actual}}},
            {"info",
             {{{"goodsId", 5605},
               {"goodSpecificsInfoId", 56051},
               {"nums", "1"},
               {"price", actual},
               {"total", actual},
               {"priceTaxIncluded", actual},
               {"warehouseId", 903}}}}};
}

// A delivery as the editor saves it, not shipped; `warehouse` on its head (0: on its line only).
Json filterDelivery(const std::string& time, int64_t customer, int64_t warehouse, const std::string& actual) {
    Json form = {{"id", nullptr},    {"time", time},    {"customerId", customer},
                 {"examine", false}, {"total", actual}, {"actual", actual}};
    // With 0 the head has no warehouse at all and the line names 904, so a filter on 904 can find
    // this delivery by its line alone. Otherwise head and line name the same warehouse.
    if (warehouse) form["warehouseId"] = warehouse;
    return {{"form", form},
            {"info",
             {{{"goodsId", 5605},
               {"goodSpecificsInfoId", 56051},
               {"nums", "1"},
               {"price", actual},
               {"total", actual},
               {"warehouseId", warehouse ? warehouse : 904}}}}};
}

// Each sales list filter keeps the seed's orders and the kept ones it names in the rows, their
// count, every page and the statistics: days (bounds inclusive, a day alone the whole day),
// customers, salespeople, statuses and progress; a restart keeps the answers.
TEST_F(ListFilterTest, EachSalesListFilterNarrowsTheRowsPagesAndStatistics) {
    const auto statistics = [&](const Json& filter) {
        return post("/business/saleOrder/statisticsForApp", filterWith(kFilterSalesStatistics, filter));
    };
    struct Case {
        const char* name;
        Json filter;
        std::vector<int64_t> ids;
        // A JSON number here, where the other lists' sums are strings, so it is compared as a
        // double with a tiny tolerance.
        double actual;  // the statistics' "totalActualAmount"
    };
    // The ids run through the first days of December twice, 7001 and 7029 both being of the first,
    // so three days name two groups of three. Filters in one body narrow each other: of those six
    // orders, 7003 and 7030 are the shipped ones.
    const Case atTheSeed[] = {
        {"three days", filterDays("2026-12-02 00:00:00", "2026-12-04 23:59:59"),
         filterIds({7002, 7003, 7004, 7030, 7031, 7032}), 20400},
        {"one day, bounds inclusive",
         filterDays("2026-12-18 00:00:00", "2026-12-18 23:59:59"),
         {7018},
         3537.5},
        {"a day alone is the whole day", filterDays("2026-12-18", "2026-12-18"), {7018}, 3537.5},
        {"from a day on", filterDays("2026-12-27 00:00:00", nullptr), filterIds({7027, 7028}), 9687.5},
        {"up to a day", filterDays(nullptr, "2026-12-01 23:59:59"), filterIds({7001, 7029}), 5300},
        {"one customer's in ten days",
         filterWith(filterDays("2026-12-01", "2026-12-10"), {{"customerIdList", {2201}}}),
         filterIds({7001, 7006, 7031, 7036}), 13475},
        {"shipped in three days", filterWith(filterDays("2026-12-02", "2026-12-04"), {{"mentList", {2}}}),
         filterIds({7003, 7030}), 6662.5},
        {"approved in five days",
         filterWith(filterDays("2026-12-01", "2026-12-05"), {{"orderStatusList", {10}}}),
         filterIds({7001, 7005, 7029, 7030, 7031, 7032, 7033}), 28625},
        {"days of another year", filterDays("2025-12-01", "2025-12-31"), {}, 0},
    };
    for (const auto& c : atTheSeed) {
        SCOPED_TRACE(c.name);
        const Json body = filterWith(kFilterSalesPage, c.filter);
        EXPECT_EQ(listedIds("/business/saleOrder/recordForApp", body), c.ids);
        EXPECT_EQ(pagedIds("/business/saleOrder/recordForApp", body, 4), c.ids);
        const Json figures = statistics(c.filter);
        EXPECT_EQ(figures["totalCount"], c.ids.size()) << figures;
        EXPECT_DOUBLE_EQ(figures["totalActualAmount"].get<double>(), c.actual) << figures;
    }

    startKeepingFromNothing();
    // The test takes the new order's id from the first row of the unfiltered list. This relies on
    // the list putting the order saved last on top, even one dated 2026-12-03, earlier than many
    // of the seed's, and it must be read before the next save.
    const auto newest = [&] {
        return post("/business/saleOrder/recordForApp", kFilterSalesPage)["data"][0]["id"].get<int64_t>();
    };
    post("/business/saleOrder/saveForApp", filterSalesOrder("2026-12-03 08:00:00", 2201, 88, "1000.25"));
    const auto early = newest();
    post("/business/saleOrder/saveForApp", filterSalesOrder("2027-01-02 12:00:00", 2207, 89, "99.99"));
    const auto today = newest();
    // Equal ids would mean that the second save did not change the first row. The expected lists
    // below would then be wrong, so the test ends here.
    ASSERT_NE(early, today);
    std::vector<int64_t> everyOne;
    for (int64_t id = 7001; id <= 7041; ++id) everyOne.push_back(id);
    // Copied before the kept orders join, so it holds the seed's 41 orders and then today's; the
    // kept order by salesperson 88 stays out.
    auto but88 = everyOne;
    but88.push_back(today);
    everyOne.push_back(early);
    everyOne.push_back(today);
    // The kept orders add 1000.25 and 99.99. Three days go from 20400 to 21400.25, and the total
    // of 162100.24 less the order by salesperson 88 is 161099.99. Crossed bounds answer an empty
    // list and no error. The pending case joins the seed's 7002, of 1337.50, with the kept order
    // to make 2337.75.
    const Case posted[] = {
        {"no filter", Json::object(), filterIds(everyOne), 162100.24},
        {"three days, seed and kept", filterDays("2026-12-02 00:00:00", "2026-12-04 23:59:59"),
         filterIds({7002, 7003, 7004, 7030, 7031, 7032, early}), 21400.25},
        {"today, a day alone", filterDays("2027-01-02", "2027-01-02"), {today}, 99.99},
        {"bounds at its very second",
         filterDays("2027-01-02 12:00:00", "2027-01-02 12:00:00"),
         {today},
         99.99},
        {"a second too late", filterDays("2027-01-02 12:00:01", nullptr), {}, 0},
        {"bounds crossed", filterDays("2027-01-02", "2026-12-01"), {}, 0},
        {"one customer's in ten days",
         filterWith(filterDays("2026-12-01", "2026-12-10"), {{"customerIdList", {2201}}}),
         filterIds({7001, 7006, 7031, 7036, early}), 14475.25},
        // the seed's orders name no salesperson: they stay; the kept one of another is left out
        {"one salesperson's over two months",
         filterWith(filterDays("2026-12-01", "2027-01-31"), {{"personIdList", {89}}}), filterIds(but88),
         161099.99},
        {"pending in three days",
         filterWith(filterDays("2026-12-02", "2026-12-04"), {{"orderStatusList", {5}}}),
         filterIds({7002, early}), 2337.75},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : posted) {
            SCOPED_TRACE(std::string(c.name) + (round ? " after a restart" : ""));
            const Json body = filterWith(kFilterSalesPage, c.filter);
            EXPECT_EQ(listedIds("/business/saleOrder/recordForApp", body), c.ids);
            EXPECT_EQ(pagedIds("/business/saleOrder/recordForApp", body, 4), c.ids);
            const Json figures = statistics(c.filter);
            EXPECT_EQ(figures["totalCount"], c.ids.size()) << figures;
            EXPECT_DOUBLE_EQ(figures["totalActualAmount"].get<double>(), c.actual) << figures;
        }
        restartKeeping();
    }
}

// Each delivery list filter keeps the seed's deliveries and the kept ones it names in the rows,
// their count, every page and the amount sum: days, customers, warehouses (a kept delivery's head,
// else its lines') and the shipped state; a restart keeps the answers.
TEST_F(ListFilterTest, EachDeliveryListFilterNarrowsTheRowsPagesAndSums) {
    // The lambda returns by value, so the sum is copied out of the temporary answer. It is a
    // string with two decimals, 0.00 when no delivery is left.
    const auto amount = [&](const Json& filter) {
        return post("/business/saleOutboundOrder/getTotalAmount",
                    filterWith(kFilterDeliveryBody, filter))["localActual"];
    };
    struct Case {
        const char* name;
        Json filter;
        std::vector<int64_t> ids;
        const char* actual;
    };
    // The Mombasa Depot has the even ids from 7102 to 7132 and customer 2201 every fourth from
    // 7101, so a list is not one run of ids. Of the depot's deliveries in the first ten days, 7130
    // is missing from the shipped ones; the later case for those not shipped names it.
    const Case atTheSeed[] = {
        {"three days", filterDays("2026-12-02 00:00:00", "2026-12-04 23:59:59"),
         filterIds({7102, 7103, 7104, 7130, 7131, 7132}), "13250.50"},
        {"one day, bounds inclusive",
         filterDays("2026-12-18 00:00:00", "2026-12-18 23:59:59"),
         {7118},
         "720.00"},
        {"a day alone is the whole day", filterDays("2026-12-18", "2026-12-18"), {7118}, "720.00"},
        {"one customer's",
         {{"customerId", {2201}}},
         filterIds({7101, 7105, 7109, 7113, 7117, 7121, 7125, 7129, 7133}),
         "54331.47"},
        {"one customer's from a day on",
         filterWith(filterDays("2026-12-20", nullptr), {{"customerId", {2203}}}), filterIds({7123, 7127}),
         "16860.49"},
        {"out of the Mombasa Depot",
         {{"warehouseList", {904}}},
         filterIds({7102, 7104, 7106, 7108, 7110, 7112, 7114, 7116, 7118, 7120, 7122, 7124, 7126, 7128, 7130,
                    7132}),
         "39460.00"},
        {"shipped out of the Mombasa Depot in ten days",
         filterWith(filterDays("2026-12-01", "2026-12-10"), {{"warehouseList", {904}}, {"examine", true}}),
         filterIds({7102, 7104, 7108, 7110, 7132}), "16780.00"},
        {"days of another year", filterDays("2025-12-01", "2025-12-31"), {}, "0.00"},
    };
    for (const auto& c : atTheSeed) {
        SCOPED_TRACE(c.name);
        const Json body = filterWith(kFilterDeliveryBody, c.filter);
        EXPECT_EQ(listedIds("/business/saleOutboundOrder/record", body), c.ids);
        EXPECT_EQ(pagedIds("/business/saleOutboundOrder/record", body, 4), c.ids);
        EXPECT_EQ(amount(c.filter), c.actual);
    }

    startKeepingFromNothing();
    // The two kept deliveries name their warehouse in different ways: this one has 903 on head and
    // line, while the next passes 0 and so has 904 on its line alone. Both are saved as not
    // shipped.
    const auto early =
        saved("/business/saleOutboundOrder/save", filterDelivery("2026-12-03 08:00:00", 2201, 903, "500.00"));
    const auto today =
        saved("/business/saleOutboundOrder/save", filterDelivery("2027-01-02 12:00:00", 2202, 0, "75.50"));
    std::vector<int64_t> everyOne = {early, today};
    for (int64_t id = 7101; id <= 7133; ++id) everyOne.push_back(id);
    // The sums are the seed's plus 500.00, 75.50 or both: 13250.50 + 500.00 = 13750.50 for the
    // three days, and 39460.00 + 75.50 = 39535.50 for the depot, where today's delivery counts by
    // its line. A start without an end, as in the case for this year, stays open upwards.
    const Case posted[] = {
        {"no filter", Json::object(), filterIds(everyOne), "132698.45"},
        {"three days, seed and kept", filterDays("2026-12-02 00:00:00", "2026-12-04 23:59:59"),
         filterIds({7102, 7103, 7104, 7130, 7131, 7132, early}), "13750.50"},
        {"today, a day alone", filterDays("2027-01-02", "2027-01-02"), {today}, "75.50"},
        {"a second too late", filterDays("2027-01-02 12:00:01", nullptr), {}, "0.00"},
        {"one customer's",
         {{"customerId", {2201}}},
         filterIds({7101, 7105, 7109, 7113, 7117, 7121, 7125, 7129, 7133, early}),
         "54831.47"},
        {"one customer's this year",
         filterWith(filterDays("2027-01-01", nullptr), {{"customerId", {2202}}}),
         {today},
         "75.50"},
        {"out of the Mombasa Depot, a kept one by its line",
         {{"warehouseList", {904}}},
         filterIds({7102, 7104, 7106, 7108, 7110, 7112, 7114, 7116, 7118, 7120, 7122, 7124, 7126, 7128, 7130,
                    7132, today}),
         "39535.50"},
        {"out of the Central Warehouse in three days",
         filterWith(filterDays("2026-12-02", "2026-12-04"), {{"warehouseList", {903}}}),
         filterIds({7103, 7131, early}), "2610.50"},
        {"not shipped in three days",
         filterWith(filterDays("2026-12-02", "2026-12-04"), {{"examine", false}}),
         filterIds({7103, 7130, early}), "2080.50"},
    };
    // The restart also shows that the line's warehouse and the state of not being shipped are kept
    // in the file, since cases here filter on both.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : posted) {
            SCOPED_TRACE(std::string(c.name) + (round ? " after a restart" : ""));
            const Json body = filterWith(kFilterDeliveryBody, c.filter);
            EXPECT_EQ(listedIds("/business/saleOutboundOrder/record", body), c.ids);
            EXPECT_EQ(pagedIds("/business/saleOutboundOrder/record", body, 4), c.ids);
            EXPECT_EQ(amount(c.filter), c.actual);
        }
        restartKeeping();
    }
}

// A kept delivery edited to another day leaves the days it had and joins its new one, in the rows
// and the sum; destroyed, it leaves every day's list.
TEST_F(ListFilterTest, AnEditedOrDestroyedDeliveryMovesBetweenTheDays) {
    // Bare days, each standing for the whole day, so 18:30 on the second still falls inside it.
    const Json dayOne = filterDays("2027-01-01", "2027-01-01"),
               dayTwo = filterDays("2027-01-02", "2027-01-02");
    const auto listed = [&](const Json& days) {
        return listedIds("/business/saleOutboundOrder/record", filterWith(kFilterDeliveryBody, days));
    };
    const auto amount = [&](const Json& days) {
        return post("/business/saleOutboundOrder/getTotalAmount",
                    filterWith(kFilterDeliveryBody, days))["localActual"];
    };
    // The seed's deliveries play no part in what follows: none is expected in January 2027, so the
    // lists and sums there come from the kept ones alone.
    startKeepingFromNothing();
    const auto kept =
        saved("/business/saleOutboundOrder/save", filterDelivery("2027-01-01 09:00:00", 2201, 903, "40.00"));
    const auto other =
        saved("/business/saleOutboundOrder/save", filterDelivery("2027-01-02 09:00:00", 2202, 903, "2.50"));
    EXPECT_EQ(listed(dayOne), std::vector<int64_t>{kept});
    EXPECT_EQ(amount(dayTwo), "2.50");

    auto edited = filterDelivery("2027-01-02 18:30:00", 2201, 903, "40.00");
    // The id makes the save an edit of the kept delivery. The same id must come back; a new one
    // would mean that a second delivery was made and the first left as it was.
    edited["form"]["id"] = kept;
    EXPECT_EQ(saved("/business/saleOutboundOrder/save", edited), kept);
    // The old day must be empty in the list and in the sum. A server that went on filing the
    // delivery under its first date would still show it here.
    EXPECT_EQ(listed(dayOne), std::vector<int64_t>{});
    EXPECT_EQ(amount(dayOne), "0.00");
    EXPECT_EQ(listed(dayTwo), filterIds({kept, other}));
    EXPECT_EQ(amount(dayTwo), "42.50");

    // Destroying takes an array of ids, here of one. The second day's sum goes from 40.00 + 2.50 =
    // 42.50 back to 2.50.
    post("/business/saleOutboundOrder/destroy", {{"id", {kept}}});
    EXPECT_EQ(listed(dayTwo), std::vector<int64_t>{other});
    EXPECT_EQ(amount(dayTwo), "2.50");
    // The file must hold the removal as well. The sum over the whole of January would show the
    // destroyed delivery under either of its dates, as 42.50 in place of 2.50.
    restartKeeping();
    EXPECT_EQ(listed(dayTwo), std::vector<int64_t>{other});
    EXPECT_EQ(amount(filterDays("2027-01-01", "2027-01-31")), "2.50");
}

// A filter value of another type than the program sends is refused with 400 naming its key, by
// every list the server filters and by its sums, at the seed, beside kept documents and after a
// restart; the lists answer as before.
TEST_F(ListFilterTest, ABadlyTypedFilterIsRefusedNamingItsKey) {
    // The body holds the one bad key and the last field repeats its name, so a refusal has a
    // single cause and the message can be checked against it.
    struct Case {
        const char* path;
        Json body;
        const char* key;
    };
    // Values go wrong in several ways: a bare value in place of an array, an array with the wrong
    // elements, text that is no plain number, as 1,000 with its comma, and dates that are cut
    // short, use a T or have a month 13. A key's type belongs to its list: nucleus is a number for
    // invoices, which refuse an array, while deliveries refuse the number 0.
    const Case cases[] = {
        {"/business/transfersOrder/record", {{"inWarehouseIds", "903"}}, "inWarehouseIds"},
        {"/business/transfersOrder/record", {{"outWarehouseIds", {"the depot"}}}, "outWarehouseIds"},
        {"/business/transfersOrder/record", {{"examine", "approved"}}, "examine"},
        {"/business/transfersOrder/record", {{"startTime", "yesterday"}}, "startTime"},
        {"/business/transfersOrder/record", {{"endTime", "2026-13-01 00:00:00"}}, "endTime"},
        {"/business/transfersOrder/record", {{"userId", 7781}}, "userId"},
        {"/business/transfersOrder/record", {{"appKeyWord", 5}}, "appKeyWord"},
        {"/business/transfersOrder/recordCostSum", {{"inWarehouseIds", "903"}}, "inWarehouseIds"},
        {"/business/transfersOrder/recordCostSum", {{"startTime", 20261201}}, "startTime"},
        {"/business/fnSaleOrderInvoice/record", {{"customerId", 30401}}, "customerId"},
        {"/business/fnSaleOrderInvoice/record", {{"minAmount", "ten"}}, "minAmount"},
        {"/business/fnSaleOrderInvoice/record", {{"maxAmount", true}}, "maxAmount"},
        {"/business/fnSaleOrderInvoice/record", {{"nucleus", {1}}}, "nucleus"},
        {"/business/fnSaleOrderInvoice/record", {{"expire", "yes"}}, "expire"},
        {"/business/fnSaleOrderInvoice/record", {{"orderStatusList", "10"}}, "orderStatusList"},
        {"/business/fnSaleOrderInvoice/record", {{"peopleId", {{{"id", 88}}}}}, "peopleId"},
        {"/business/fnSaleOrderInvoice/getTotalAmount", {{"minAmount", "1,000"}}, "minAmount"},
        {"/business/fnSaleOrderInvoice/getTotalAmount", {{"endTime", "2026-12-18T23:59:59"}}, "endTime"},
        {"/business/saleOrder/recordForApp", {{"customerIdList", 30418}}, "customerIdList"},
        {"/business/saleOrder/recordForApp", {{"mentList", {true}}}, "mentList"},
        {"/business/saleOrder/statisticsForApp", {{"orderStatusList", "5"}}, "orderStatusList"},
        {"/business/saleOrder/statisticsForApp", {{"startTime", "soon"}}, "startTime"},
        {"/business/saleOutboundOrder/record", {{"examine", "1"}}, "examine"},
        {"/business/saleOutboundOrder/record", {{"nucleus", 0}}, "nucleus"},
        {"/business/saleOutboundOrder/getTotalAmount", {{"invoice", "0"}}, "invoice"},
        {"/business/receiptOrder/record", {{"customerId", "30418"}}, "customerId"},
        {"/business/receiptOrder/getTotalAmount", {{"startTime", "2026-12"}}, "startTime"},
        {"/base/customer/app/record", {{"state", "true"}}, "state"},
        {"/base/customer/app/record", {{"priceGradeId", 3}}, "priceGradeId"},
        {"/base/customer/app/record", {{"page", "first"}}, "page"},
    };
    // Run at three points of the test, because the refusal must not depend on whether there are
    // kept documents to filter.
    const auto refused = [&](const char* when) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(when) + " " + c.path + " " + c.body.dump());
            // Valid paging comes first and the case's body is laid over it, so the bad page of the
            // last case replaces the 1. The request goes through send() because post() counts a
            // 400 as a failure.
            const auto res = send(c.path, filterWith({{"page", 1}, {"size", 20}}, c.body).dump());
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 400);
            const Json answer = Json::parse(res->body, nullptr, false);
            // The code in the body is the string 400, apart from the numeric HTTP status checked
            // above.
            EXPECT_EQ(answer.value("code", Json()), "400");
            // The key is looked for with its quotes, so a longer name that contains it does not
            // count: page would not be found in pageType.
            EXPECT_NE(answer.value("message", std::string()).find("\"" + std::string(c.key) + "\""),
                      std::string::npos)
                << answer;
        }
    };
    refused("at the seed");

    startKeepingFromNothing();
    const auto transfer =
        saved("/business/transfersOrder/save", filterTransfer("2027-01-02 12:00:00", 903, 905, "150.25"));
    const auto invoice = saved("/business/fnSaleOrderInvoice/save",
                               filterInvoice("2027-01-02 10:00:00", "99.99", "2099-01-31"));
    refused("beside kept documents");
    restartKeeping();
    refused("after a restart");
    // After three passes of refused requests the plain lists still begin with the kept documents
    // and the sums are whole: 150.25 from the one transfer, and 729288.00 + 99.99 = 729387.99 for
    // the invoices.
    EXPECT_EQ(post("/business/transfersOrder/record", kFilterTransferBody)["data"][0]["id"], transfer);
    EXPECT_EQ(post("/business/fnSaleOrderInvoice/record", kFilterInvoiceBody)["data"][0]["id"], invoice);
    EXPECT_EQ(costSum(Json::object()), "150.25");
    EXPECT_EQ(balanceDue(Json::object()), "729387.99");
}

}  // namespace list_filter_test
