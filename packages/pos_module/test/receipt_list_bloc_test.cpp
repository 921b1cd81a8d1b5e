// The receiving list's pages and counts against the dev server's seeded transfer orders.
#include "pos_module/src/screen/receive/bloc/receipt_list_bloc.h"

#include "core_base/src/base/behavior_subject.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::ReceiptStatus;
using pavu_test::spinUntil;
using Json = nlohmann::ordered_json;

// Rows and counts come from two endpoints, and the tests count the requests to each apart.
constexpr const char* kRecordPath = "/api/business/transfersOrder/recordAPP";
constexpr const char* kStatisticsPath = "/api/business/transfersOrder/getTransferOrderStatistics";

// Builds one page of the list's answer. `total` and `records` are independent, so a last page can
// be faked as 5 rows out of 45 without making the other 40. The page size is fixed at 20.
std::string receiptPageBody(int current, const Json& pages, int total, int records) {
    Json data = Json::array();
    for (int i = 0; i < records; ++i)
        data.push_back({{"id", 100 + i}, {"number", "P" + std::to_string(current)}});
    Json info = {{"total", total}, {"size", 20}, {"current", current}, {"data", data}};
    // A null `pages` leaves the key out altogether, which is how the answer without a page count
    // is made.
    if (!pages.is_null()) info["pages"] = pages;
    return Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

class ReceiptListBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The entity converters have to be registered before the first answer is decoded, and the
        // bloc loads as soon as it is constructed.
        data_module::initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
    }
    // The bloc goes before the service and the server that its loads use.
    void TearDown() override {
        bloc.reset();
        DI::unregister<zq_http_kit::ApiService>();
        server.stop();
    }
    // The desktop layout's wiring: a page reported by the controller becomes a page event.
    void attachController() {
        bloc->attachPageController(&controller);
        // The controller counts pages from 0 and the event from 1, so currentPage() 0 becomes page
        // 1. The lambda reads `bloc` when the signal fires, so the controller must not report a
        // page once the bloc is reset.
        QObject::connect(&controller, &core_module::NumberPaginatorController::changed,
                         [this] { bloc->add(ReceiptPageIndexEvent{controller.currentPage() + 1}); });
    }
    // Returns the bodies sent to one path in order of arrival. An empty body is read as JSON null,
    // because parsing an empty text throws and such a request must still be counted.
    std::vector<Json> bodiesTo(const std::string& path) const {
        std::vector<Json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path)
                bodies.push_back(Json::parse(request.body.empty() ? "null" : request.body));
        return bodies;
    }
    // True once no handler is running. Checks that a number of requests stayed the same depend on
    // it.
    bool idle() {
        const auto running = bloc->runningHandlers();
        return spinUntil([&] { return *running == 0; });
    }
    devserver::DevServer server;
    // Declared before the bloc, so it is destroyed after the bloc that was given its address.
    core_module::NumberPaginatorController controller;
    std::unique_ptr<ReceiptListBloc> bloc;
};

TEST_F(ReceiptListBlocTest, FirstPageAndCountsLoadAtConstruction) {
    bloc = std::make_unique<ReceiptListBloc>();
    // Rows and counts are answered separately, so both have to be awaited before the state is
    // checked.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().rowsMaps && bloc->state().totalOrdersNum > 0; }));
    ASSERT_TRUE(idle());
    const auto bodies = bodiesTo(kRecordPath);
    ASSERT_EQ(bodies.size(), 1u);
    // No keyword is sent as a list with one empty string, and filters that are not set are sent as
    // null rather than left out.
    EXPECT_EQ(bodies[0].dump(), R"({"page":1,"size":20,"isAPPOrPcRequest":true,"number":[""],"examine":null,)"
                                R"("startTime":null,"endTime":null})");
    const auto& state = bloc->state();
    EXPECT_EQ(state.totalSize, 8);
    EXPECT_EQ(state.rowsMaps->size(), 8u);
    EXPECT_EQ(state.columnList->size(), 10u);
    EXPECT_TRUE(state.columnList->back().pinnedEnd);
    EXPECT_FALSE(state.pagingState.isLoading);
    // All 8 seeded orders fit into a page of 20, so there is no next page.
    EXPECT_FALSE(state.pagingState.hasNextPage);
    EXPECT_EQ(state.totalOrdersNum, 8);
    EXPECT_EQ(state.inTransitNum, 2);
    EXPECT_EQ(state.completedNum, 2);
}

TEST_F(ReceiptListBlocTest, PagingKeepsTheIndexOnTheLastPageAndCountsDefaultToZero) {
    // Page 1 of 3: 45 orders at 20 a page. The statistics answer below carries one count, so the
    // others have to fall back to 0.
    server.addFault({.path = kRecordPath, .body = receiptPageBody(1, 3, 45, 20), .times = 1});
    server.addFault(
        {.path = kStatisticsPath, .body = R"({"code":"1","message":"ok","info":{"totalOrders":4}})"});
    bloc = std::make_unique<ReceiptListBloc>();
    // Neither 45 nor 4 is in the seeded data, so these values prove that the injected answers were
    // used.
    ASSERT_TRUE(
        spinUntil([&] { return bloc->state().totalSize == 45 && bloc->state().totalOrdersNum == 4; }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);
    // The index moves on to the next page while there is one: 2 after page 1 of 3. After page 3 of
    // 3 it stays at 3 and does not become 4.
    EXPECT_EQ(bloc->pageIndex(), 2);
    EXPECT_EQ(bloc->state().inTransitNum, 0);

    // The last page holds what two full pages leave: 45 - 2 * 20 = 5 rows.
    server.addFault({.path = kRecordPath, .body = receiptPageBody(3, 3, 45, 5), .times = 1});
    bloc->add(ReceiptPageIndexEvent{3});
    ASSERT_TRUE(idle());
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);
    EXPECT_EQ(bloc->pageIndex(), 3);
    EXPECT_EQ(bloc->state().rowsMaps->size(), 5u);
    EXPECT_EQ(bodiesTo(kStatisticsPath).size(), 2u);  // reloaded with every page event

    server.addFault({.path = kRecordPath, .body = receiptPageBody(1, nullptr, 1, 1), .times = 1});
    bloc->add(ReceiptListUpdateEvent{ListUpdateType::refresh});
    ASSERT_TRUE(idle());
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);  // no "pages": none after this one
}

TEST_F(ReceiptListBlocTest, SearchesAndReceiptsReloadPageOneThroughTheController) {
    core_module::BehaviorSubject<std::optional<std::string>> search;
    // The subject holds the keyword before the bloc is built, so even the first request has to
    // carry it.
    search.add(std::string("0104"));
    bloc = std::make_unique<ReceiptListBloc>(ReceiptStatus::inTransit, &search);
    attachController();
    // The number of start-up requests is bounded only from below. The later steps therefore count
    // from `before`, which is read once the bloc is idle.
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(kRecordPath).size() >= 2; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(bodiesTo(kRecordPath)[0]["number"], Json({"0104"}));
    // ReceiptStatus::inTransit goes out as 2.
    EXPECT_EQ(bodiesTo(kRecordPath)[0]["examine"], 2);
    EXPECT_EQ(bloc->state().totalSize, 1);

    const auto before = bodiesTo(kRecordPath).size();
    // The same keyword and status once more: a repeated search is not dropped but asks the server
    // again.
    bloc->add(ReceiptSearchEvent{.keyword = "0104", .status = ReceiptStatus::inTransit});
    // Waiting for the request itself, and not just for idle(), proves that the search caused a
    // reload.
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(kRecordPath).size() == before + 1; }));
    ASSERT_TRUE(idle());
    // Leaving the status out clears the earlier filter, so "examine" is null again. The dates
    // cover whole days: the range ends on the 10th at 23:59:59, not at midnight when that day
    // begins.
    bloc->add(ReceiptSearchEvent{.keyword = "",
                                 .status = std::nullopt,
                                 .startDate = QDate(2026, 12, 8),
                                 .endDate = QDate(2026, 12, 10)});
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(kRecordPath).size() == before + 2; }));
    ASSERT_TRUE(idle());
    const auto dated = bodiesTo(kRecordPath).back();
    EXPECT_EQ(dated["page"], 1);
    EXPECT_EQ(dated["startTime"], "2026-12-08 00:00:00");
    EXPECT_EQ(dated["endTime"], "2026-12-10 23:59:59");
    EXPECT_TRUE(dated["examine"].is_null());
    EXPECT_EQ(bloc->state().totalSize, 2);

    // A receipt confirmed elsewhere reaches the list through the event hub and causes one more
    // request.
    core_module::EventHub::fire(TransferOrderReceivedEvent{});
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(kRecordPath).size() == before + 3; }));
    ASSERT_TRUE(idle());
}

// Here no controller is attached, so nothing turns a search or a receipt into a page event.
TEST_F(ReceiptListBlocTest, WithoutControllerSearchesOnlyStoreAndReceiptsAreIgnored) {
    bloc = std::make_unique<ReceiptListBloc>(ReceiptStatus::inTransit);
    ASSERT_TRUE(spinUntil([&] { return bloc->state().rowsMaps.has_value(); }));
    ASSERT_TRUE(idle());
    bloc->add(ReceiptSearchEvent{.keyword = "0105", .status = ReceiptStatus::inTransit});
    core_module::EventHub::fire(TransferOrderReceivedEvent{});
    ASSERT_TRUE(idle());
    // the next refresh is the proof: only it asks again, with the stored keyword
    bloc->add(ReceiptListUpdateEvent{ListUpdateType::refresh});
    ASSERT_TRUE(idle());
    const auto bodies = bodiesTo(kRecordPath);
    // One request from construction and one from the refresh. A search or a receipt event that
    // loaded by itself would make it three or more.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["number"], Json({"0105"}));
    EXPECT_EQ(bloc->state().pagingState.items().size(), 1u);
}

// The first part fails page 2 and expects the rows of page 1 to stay; the second lets two loads
// overlap and expects the later one to decide.
TEST_F(ReceiptListBlocTest, AFailedPageKeepsRowsAndTheNewestOfOverlappingLoadsWins) {
    bloc = std::make_unique<ReceiptListBloc>();
    ASSERT_TRUE(spinUntil([&] { return bloc->state().rowsMaps.has_value(); }));
    ASSERT_TRUE(idle());
    server.addFault({.path = kRecordPath, .status = 500, .times = 1});
    bloc->add(ReceiptPageIndexEvent{2});
    ASSERT_TRUE(idle());
    // The 8 rows and the total survive the failed load, and the loading flag is cleared, so the
    // list does not stay in its waiting state.
    EXPECT_EQ(bloc->state().rowsMaps->size(), 8u);
    EXPECT_EQ(bloc->state().totalSize, 8);
    EXPECT_FALSE(bloc->state().pagingState.isLoading);

    // the older load answers last; its rows are not shown
    server.addFault({.path = kRecordPath, .delayMs = 400, .body = receiptPageBody(1, 1, 3, 3), .times = 1});
    // The faults are used up in the order they were added: the first request gets the delayed 3
    // rows, the second gets this answer at once.
    server.addFault({.path = kRecordPath, .body = receiptPageBody(2, 2, 21, 1), .times = 1});
    bloc->add(ReceiptPageIndexEvent{1});
    // The slow request must have reached the server before the next event is added, or the two
    // answers could go to the wrong pages. It is number 3, after the first load and the failed
    // one.
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(kRecordPath).size() == 3; }));
    bloc->add(ReceiptPageIndexEvent{2});
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(kRecordPath).size() == 4; }));
    ASSERT_TRUE(idle());
    // 21 is the total of the newer load. If the late answer of the older one were applied, it
    // would be 3.
    EXPECT_EQ(bloc->state().totalSize, 21);
    EXPECT_EQ(bloc->state().rowsMaps->size(), 1u);
}

}  // namespace
}  // namespace pos_module
