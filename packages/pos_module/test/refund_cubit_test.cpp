// The desktop refund cubit against tools/devserver: the list request built from the filter, the
// first order chosen with its date and detail, stale list and detail answers dropped, the line
// operations, the Refund action's checks and its hand-over to the refund payment page.
#include "pos_module/src/screen/refund/refund_cubit.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/refund/refund_type_view.h"
#include "pos_module/src/screen/refund/view/refund_panel.h"
#include "pos_module/src/screen/refund_desk/refund_left_view.h"
#include "pos_module/src/screen/refund_desk/refund_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/ui/cell/order_info_cell.h"
#include "pos_module/src/ui/cell/order_list_cell.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/http_answer_counter.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/table_text_audit.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <iostream>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using RcJson = nlohmann::ordered_json;
using data_module::LocalDateTime;

// Both paths are used twice over: as the key of a fault that serves an answer, and as the filter
// that picks recorded requests out again. Change one only together with the route the cubit asks,
// or tests will wait for loads that are not being served.
constexpr const char* kRcRecordPath = "/api/pos/posOrder/order/record";
constexpr const char* kRcReturnInfoPath = "/api/pos/posOrder/return/info";

// Builds a time of day in local calendar terms: local midnight of the date plus the hour.
// rcDay(2024, 3, 5, 9) is 09:00 on 5 March 2024, and a call without an hour gives 10:00. No time
// zone is applied, so the expected dates do not depend on the machine's zone.
LocalDateTime rcDay(int year, unsigned month, unsigned day, int hour = 10) {
    using namespace std::chrono;
    return LocalDateTime(local_days(std::chrono::year(year) / month / day).time_since_epoch() + hours(hour));
}

// what the dev server's time route answers
const LocalDateTime kRcServerTime = rcDay(2024, 3, 5, 9);

// Wraps a payload the way the tested routes answer. Code "1" is a success; the failure cases below
// build their own envelope with code "500" and a null info, and expect its message as a toast.
std::string rcEnvelope(const RcJson& info) {
    return RcJson{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

// The total is given apart from the ids, so a test can claim more orders than it serves:
// rcPage({9901, 9902}, 45) is two rows out of 45. The size, current and pages figures stay the
// same whichever page was asked.
RcJson rcPage(std::vector<int64_t> ids, int64_t total) {
    RcJson data = RcJson::array();
    for (const auto id : ids) data.push_back({{"id", id}, {"number", "SO-" + std::to_string(id)}});
    return {{"total", total}, {"size", 20}, {"current", 1}, {"pages", 1}, {"data", data}};
}

// A line is priced at 10 by default, which the amounts expected further down build on. Quantities
// are texts, as the state keeps them too, so "2" and "1.5" both pass through unchanged.
RcJson rcLine(int64_t id, const char* nums, RcJson extra = RcJson::object()) {
    RcJson line = {{"id", id},
                   {"goodsName", "Line " + std::to_string(id)},
                   {"nums", nums},
                   {"finalPriceIncludingTax", "10"},
                   {"finalPriceTaxIncluded", "10"},
                   {"couponAmount", "0"}};
    // Extras are written last, so they add a key or replace a default of the same name.
    for (const auto& [key, value] : extra.items()) line[key] = value;
    return line;
}

// With no form overrides this is an order not yet refunded, with refund status 0 and order and
// payment status 2; the panel's class table counts it as refundable with the plain totals. An
// override of null is kept as null, which is how the missing refund status is tested.
RcJson rcDetail(int64_t id, RcJson lines, RcJson form = RcJson::object()) {
    RcJson head = {{"id", id},          {"number", "SO-" + std::to_string(id)},
                   {"refundStatus", 0}, {"orderType", 1},
                   {"orderStatus", 2},  {"paymentStatus", 2}};
    for (const auto& [key, value] : form.items()) head[key] = value;
    return {{"form", head}, {"infoList", std::move(lines)}, {"settlementList", RcJson::array()}};
}

// Gives a test its own dev server, API service and cubits, and replaces the cubit's dialogs and
// navigation with recorders. Tests queue answers first, then make a cubit, because a cubit starts
// loading as soon as it is made; they then wait on its state instead of sleeping.
class RefundCubitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static runs loadTexts once per process, not once per test. A test that switches the
        // language therefore has to load "en" again before it ends, as the order table test does,
        // or later tests would compare English texts against another language.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // A fatal failure here makes the test framework skip the test body but still run TearDown,
        // so TearDown has to cope with an api that was not created.
        ASSERT_GT(server.start(), 0);
        // The tally goes in as an interceptor of the client, so it sees this test's requests and
        // answers from the client's side. That lets a test wait until nothing is outstanding,
        // including requests that were cancelled.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{tally});
        // The service has to be registered before the first make(), since the cubit parameters
        // filled in below carry no service of their own.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        // Toasts outlive the test that raised them. Without this, a check for an empty toast text
        // could read the message of an earlier test.
        delete core_module::detail::currentToast();
        window.resize(900, 700);
        window.show();  // the toasts' host
    }
    void TearDown() override {
        // Cubits are closed and let go while the service and server still exist. Held answers are
        // released only after that, so a late answer cannot change a cubit's state, and the server
        // is stopped last.
        for (auto& cubit : cubits) cubit->close();
        cubits.clear();
        server.releaseHeld();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.stop();
    }

    // Queues an answer for the list route. The default of -1 puts no limit on how often it is
    // used. Faults are tried in the order they were added, and one that is used up gives way to
    // the next, so a test that wants a different page must call clearFaults() first or give the
    // earlier one a limit.
    void servePage(RcJson page, bool hold = false, int times = -1, std::string bodyContains = {}) {
        server.addFault({.path = kRcRecordPath,
                         .body = rcEnvelope(page),
                         .times = times,
                         .hold = hold,
                         .bodyContains = std::move(bodyContains)});
    }
    // The answer is tied to the id in the query, so details of several orders can be queued side
    // by side and in any order. With hold set, the request waits at the server until
    // releaseHeld().
    void serveDetail(int64_t id, RcJson detail, bool hold = false, int times = -1) {
        server.addFault({.path = kRcReturnInfoPath,
                         .body = rcEnvelope(detail),
                         .times = times,
                         .query = {{"id", std::to_string(id)}},
                         .hold = hold});
    }
    // The returned reference stays good until TearDown even when more cubits are made, because the
    // vector holds shared pointers and growing it does not move the cubits themselves.
    RefundCubit& make(RefundCubit::Params params = {}) {
        cubits.push_back(RefundCubit::create(withFixtureParts(std::move(params))));
        return *cubits.back();
    }
    // Fills in only the callbacks a test left empty, so a test can pass its own and keep the rest.
    // The store and company ids are set regardless; they come back as "311" in the list request
    // and "1870" in the template request.
    RefundCubit::Params withFixtureParts(RefundCubit::Params params) {
        // Callbacks read the fixture's fields when they are called, not when they are made, so a
        // test can flip futureAllowed halfway through. A lambda that is a coroutine reaches its
        // captures through the lambda object, so the lambda has to outlive the running call.
        if (!params.isFutureDateAllowed)
            params.isFutureDateAllowed = [this](std::string) -> QCoro::Task<bool> {
                co_return futureAllowed;
            };
        // This clock says 10:00 on 5 March, while the server's time route says 09:00 on the same
        // day. The difference shows which one a result came from: the date check quotes this one,
        // and a newly opened order takes the other.
        if (!params.serverNow) params.serverNow = [this] { return serverNow; };
        if (!params.showPreparationDialog)
            params.showPreparationDialog = [this](MtoRefundPreparationDraft draft)
                -> QCoro::Task<std::optional<MtoRefundPreparationOutcome>> {
                // Counts the call and keeps the draft before answering. The answer carries the
                // same draft back, confirmed or cancelled, so a test can tell whether the cubit
                // keeps it for the next attempt.
                ++dialogs;
                lastDraft = draft;
                co_return confirmPreparation ? MtoRefundPreparationOutcome::confirmed(draft)
                                             : MtoRefundPreparationOutcome::cancelled(draft);
            };
        if (!params.push) params.push = [this](core_module::PageRouteInfo route) { pushed.push_back(route); };
        params.storeId = 311;
        params.companyId = "1870";
        return params;
    }
    // A cubit whose first list, detail and server time loads are through: a server time that
    // arrived later would move the date a test goes on to choose.
    RefundCubit& loaded(RcJson detail) {
        // The id is read before the detail is moved into the queued answer; after the move the
        // object could no longer be asked.
        const int64_t id = detail["form"]["id"].get<int64_t>();
        servePage(rcPage({id}, 1));
        serveDetail(id, std::move(detail));
        auto& cubit = make();
        // These are EXPECT checks because the ASSERT forms return without a value and do not
        // compile in a function that returns a reference. A wait that times out is reported here,
        // and the test body still runs on.
        EXPECT_TRUE(testing::spinUntil([&] { return cubit.state().orderDetailLoadCount == 1; }));
        EXPECT_TRUE(testing::spinUntil([&] { return cubit.latestServerTime() == kRcServerTime; }));
        return cubit;
    }
    // Copies the matching requests in the order the server recorded them, so back() is the latest.
    // Tests compare sizes before and after an action to see whether it asked anything.
    std::vector<devserver::RecordedRequest> requestsOf(const char* path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    static QString toastText() { return testing::toastLabelsText(); }
    // The cast is not checked: call this only when the pushed route is the refund payment page. An
    // index past the end throws through at() instead of reading beyond the list.
    const data_module::RefundPaymentParameter& pushedParam(std::size_t i = 0) const {
        return static_cast<const RefundPayRouteArgs&>(*pushed.at(i).args()).param;
    }

    // Host of the pages, views and toasts. As the fixture's first member it is destroyed last,
    // after the server, the service and the lists below it.
    QWidget window;
    devserver::DevServer server;
    std::shared_ptr<testing::HttpAnswerCounter> tally = std::make_shared<testing::HttpAnswerCounter>();
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::vector<std::shared_ptr<RefundCubit>> cubits;
    bool futureAllowed = false;
    LocalDateTime serverNow = rcDay(2024, 3, 5);
    bool confirmPreparation = true;
    int dialogs = 0;
    std::optional<MtoRefundPreparationDraft> lastDraft;
    // Routes the cubit wanted to open. Nothing is opened in a test; an empty list is the proof
    // that a refund was stopped.
    std::vector<core_module::PageRouteInfo> pushed;
};

// Needs no server or cubit, because the request is built by a plain function from the filter, the
// page and the store id. The values are picked to show the conversions: surrounding blanks, a
// member id that is no number, and a lowest price above the highest.
TEST(RefundOrderListQuery, TheRefundTabSendsItsOwnKeysFromTheFilter) {
    const SearchOrderFilterData filter(SearchOrderFilterInput{.number = " SO-1 ",
                                                              .memberId = "abc",
                                                              .memberName = " Ann ",
                                                              .refundStatus = {.value = "2"},
                                                              .refundType = {.value = "1"},
                                                              .promotionType = {.value = "3"},
                                                              .serialNo = "SN-9",
                                                              .note = "gift",
                                                              .productName = "tea",
                                                              .minPrice = "9",
                                                              .maxPrice = "3",
                                                              .peopleName = "Bob",
                                                              .paymentStatus = 1,
                                                              .retailOrderStatus = 2});
    const auto body = refundOrderListQuery(filter, 3, 311).toJson();
    struct Case {
        const char* key;
        RcJson expected;  // null: the key is not sent
    };
    // What the rows show: " SO-1 " and " Ann " are trimmed and sent as lists, the member id "abc"
    // becomes 0, and the store id 311 goes out as a text. The person's name travels as
    // refundPeopleName, so peopleName must stay out, and so must the note and the promotion type.
    const Case cases[] = {
        {"page", 3},
        {"refundStatusList", RcJson::array({"2"})},
        {"refundTypeList", RcJson::array({"1"})},
        {"refundPeopleName", "Bob"},
        {"numberList", RcJson::array({"SO-1"})},
        {"customerNameList", RcJson::array({"Ann"})},
        {"customerIdList", RcJson::array({0})},
        {"retailerIdList", RcJson::array({"311"})},
        {"goods", RcJson::array({"tea"})},
        {"serialNumber", "SN-9"},
        {"paymentStatus", 1},
        {"orderStatus", 2},
        {"data", nullptr},
        {"promotionTypes", nullptr},
        {"peopleName", nullptr},
        {"subNumberList", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A key left out and a key sent as null both count as not sent. For the other rows at()
        // throws when the key is missing, so a dropped key cannot pass unnoticed.
        if (c.expected.is_null())
            EXPECT_TRUE(!body.contains(c.key) || body.at(c.key).is_null());
        else
            EXPECT_EQ(body.at(c.key), c.expected);
    }
    // an inverted range goes the right way round
    EXPECT_EQ(body.at("minAmount"), "3");
    EXPECT_EQ(body.at("maxAmount"), "9");
}

TEST_F(RefundCubitTest, TheFirstOrderIsChosenWithItsDateAndItsDetailLoaded) {
    servePage(rcPage({9101, 9102}, 2));
    serveDetail(9101, rcDetail(9101, RcJson::array({rcLine(1, "2")})));
    serveDetail(9102, rcDetail(9102, RcJson::array({rcLine(2, "1")})));
    auto& cubit = make();
    // The detail load count is the signal most tests wait on. It moves only after the list has
    // answered, an order has been chosen and its detail has arrived, so at 1 the whole first chain
    // is through.
    ASSERT_TRUE(testing::spinUntil([&] { return cubit.state().orderDetailLoadCount == 1; }));
    ASSERT_TRUE(testing::spinUntil([&] { return cubit.latestServerTime() == kRcServerTime; }));
    // This reference is read only up to the first change below. Later checks call cubit.state()
    // again, so they do not depend on whether a change replaces the state or edits it.
    const auto& state = cubit.state();
    ASSERT_EQ(state.orderList.size(), 2u);
    EXPECT_TRUE(state.orderList[0].selected);
    EXPECT_FALSE(state.orderList[1].selected);
    EXPECT_EQ(state.totalSize, 2);
    EXPECT_EQ(state.orderDetail->form->number, "SO-9101");
    // A freshly loaded order starts as a full refund: the quantity of a line is what it sold, here
    // "2", and the total follows from it.
    EXPECT_EQ(state.refundQuantityMap.at(1), "2");
    EXPECT_EQ(state.totalRefundQty, "2");
    EXPECT_EQ(state.pageStatus, core_module::DataLoadingStatus::success);
    const auto bodies = requestsOf(kRcRecordPath);
    // Choosing the first order and loading its detail must not ask for the list a second time.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(RcJson::parse(bodies[0].body).at("retailerIdList"), RcJson::array({"311"}));

    // a date given to an order comes back with it; another order takes the server's time
    cubit.changeRefundDate(rcDay(2024, 3, 1));
    // Type 2 is set only so that the return to type 1 can be seen after the next order is opened.
    cubit.changeRefundType(2);
    pavu_test::await(cubit.openOrder("9102", 1));
    // No date was chosen for 9102, so it shows the time route's 09:00 and not the 1 March given to
    // 9101. Dates are remembered per order, which the return to 9101 below confirms.
    EXPECT_EQ(cubit.state().time, rcDay(2024, 3, 5, 9));
    EXPECT_EQ(cubit.state().orderDetail->form->number, "SO-9102");
    EXPECT_EQ(cubit.state().refundType, 1);  // every detail load starts at type 1
    pavu_test::await(cubit.openOrder("9101", 0));
    EXPECT_EQ(cubit.state().time, rcDay(2024, 3, 1));
    // One load when the cubit started and one for each of the two openings. Going back to 9101
    // asks for its detail again instead of using the first answer.
    EXPECT_EQ(cubit.state().orderDetailLoadCount, 3);
}

TEST_F(RefundCubitTest, AServerTimeArrivingLateKeepsTheDateChosenForTheShownOrder) {
    // Holds only the first request for the server's time. The loaded() helper cannot be used here,
    // since it waits for that very answer.
    server.addFault({.path = "/api/pos/posPull/serverTime", .times = 1, .hold = true});
    servePage(rcPage({9151}, 1));
    serveDetail(9151, rcDetail(9151, RcJson::array({rcLine(1, "1")})));
    auto& cubit = make();
    ASSERT_TRUE(testing::spinUntil([&] { return cubit.state().orderDetailLoadCount == 1; }));
    // Waiting until the request is really held makes the order certain: the date is chosen while
    // the server's time is on its way, and the answer arrives afterwards.
    ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 1; }));
    cubit.changeRefundDate(rcDay(2024, 2, 2));
    server.releaseHeld();
    ASSERT_TRUE(testing::spinUntil([&] { return cubit.latestServerTime() == kRcServerTime; }));
    // The late answer still updates latestServerTime(), as the wait above shows, but it must not
    // overwrite the user's 2 February in the shown order.
    EXPECT_EQ(cubit.state().time, rcDay(2024, 2, 2));
}

TEST_F(RefundCubitTest, AnEmptyPageClearsTheDetailAndAFailedOneKeepsWhatWasShown) {
    auto& cubit = loaded(rcDetail(9201, RcJson::array({rcLine(1, "1")})));
    cubit.changeRefundDate(rcDay(2024, 2, 2));
    // The page queued by loaded() has no limit and was added first, so it would go on answering if
    // it were not cleared away.
    server.clearFaults();
    servePage(rcPage({}, 0));
    pavu_test::await(cubit.changePage(2));
    EXPECT_TRUE(cubit.state().orderList.empty());
    EXPECT_FALSE(cubit.state().orderDetail.has_value());
    // An empty page takes away the order and its detail, but not the date or the page number that
    // was asked.
    EXPECT_EQ(cubit.state().time, rcDay(2024, 2, 2));
    EXPECT_EQ(cubit.state().pageIndex, 2);

    server.clearFaults();
    servePage(rcPage({9201}, 1));
    serveDetail(9201, rcDetail(9201, RcJson::array({rcLine(1, "1")})));
    // Brings an order back on screen, so that the failed load which follows has something it could
    // wrongly clear.
    pavu_test::await(cubit.changePage(1));
    ASSERT_TRUE(cubit.state().orderDetail.has_value());
    server.clearFaults();
    // The request itself is answered; the failure lies in the envelope's code. Its message is what
    // the user must get to read.
    server.addFault(
        {.path = kRcRecordPath,
         .body = RcJson{{"code", "500"}, {"message", "List unavailable"}, {"info", nullptr}}.dump()});
    pavu_test::await(cubit.changePage(2));
    EXPECT_EQ(toastText(), "List unavailable");
    // The loading flag has to fall on failure too, or the list would look busy for good.
    EXPECT_FALSE(cubit.state().isLoading);
    EXPECT_EQ(cubit.state().orderList.size(), 1u);
    ASSERT_TRUE(cubit.state().orderDetail.has_value());
    server.clearFaults();
    server.addFault(
        {.path = kRcReturnInfoPath,
         .body = RcJson{{"code", "500"}, {"message", "Detail unavailable"}, {"info", nullptr}}.dump()});
    // The same rule for the detail: a failed load reports its message and leaves the previous
    // order's detail in place.
    pavu_test::await(cubit.loadOrderDetail("9201"));
    EXPECT_EQ(toastText(), "Detail unavailable");
    EXPECT_EQ(cubit.state().orderDetail->form->number, "SO-9201");
}

TEST_F(RefundCubitTest, AnOlderListOrDetailAnswerArrivingLastIsDropped) {
    // the first page is held; the second page is asked meanwhile and answers first
    servePage(rcPage({9301}, 1), true, 1);
    // The detail of 9301 is served as well. If the stale first page were accepted, its order would
    // load and show up in the checks, instead of failing quietly for want of an answer.
    serveDetail(9301, rcDetail(9301, RcJson::array({rcLine(1, "1")})));
    // Held once, for the second half of the test, where a tap on 9302 has to stay unanswered while
    // another order is opened.
    serveDetail(9302, rcDetail(9302, RcJson::array({rcLine(2, "1")})), true, 1);
    serveDetail(9303, rcDetail(9303, RcJson::array({rcLine(3, "1")})));
    // Added after the held page, so the first list request takes the held one and the second gets
    // this answer at once.
    servePage(rcPage({9303, 9302}, 2));
    auto& cubit = make();
    ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 1; }));
    pavu_test::await(cubit.changePage(2));
    EXPECT_EQ(cubit.state().orderDetail->form->number, "SO-9303");
    server.releaseHeld();
    // the held answer has come (or its request was cancelled): the server's own idleness would
    // also wait out the client's kept-alive connections
    ASSERT_TRUE(testing::spinUntil([&] { return tally->idle(); }));
    // An answer that has arrived may still have handlers waiting in the event queue. Without
    // running them the checks below could pass simply because the stale page had not been dealt
    // with yet.
    ASSERT_TRUE(testing::spinUntilQueueDrained());
    EXPECT_EQ(cubit.state().orderList.front().id, 9303);
    EXPECT_EQ(cubit.state().orderDetail->form->number, "SO-9303");

    // a tap on another order while a detail is on its way: the older detail is not shown
    auto slow = cubit.openOrder("9302", 1);
    // The task runs from the call up to its first wait, without being awaited, so the request for
    // 9302 goes out although slow is awaited only at the end.
    ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 1; }));
    pavu_test::await(cubit.openOrder("9303", 0));
    server.releaseHeld();
    // The overtaken call has to finish and not hang. Only after it has ended do the checks prove
    // that its answer was dropped and not merely late.
    pavu_test::await(std::move(slow));
    EXPECT_TRUE(cubit.state().orderList[0].selected);
    EXPECT_EQ(cubit.state().orderDetail->form->number, "SO-9303");
    EXPECT_EQ(cubit.state().refundQuantityMap.count(2), 0u);
}

// Three lines cover the three kinds: 1 is plain, 2 has serial numbers of its own, and 3 is a
// bundle whose item carries the serial numbers. All of them sold two, so the total starts at 6 and
// is easy to follow through the changes.
TEST_F(RefundCubitTest, LineChangesFollowTheirRules) {
    RcJson bundle =
        rcLine(3, "2",
               {{"promotionActType", 1},
                {"promotionBundledSale",
                 {{"bundledItems", RcJson::array({{{"id", 903},
                                                   {"name", "Mug"},
                                                   {"qty", 1},
                                                   {"isSerial", true},
                                                   {"serial", RcJson::array({"M1", "M2"})}}})}}}});
    auto& cubit = loaded(rcDetail(
        9401, RcJson::array({rcLine(1, "2"),
                             rcLine(2, "2", {{"isSerial", true}, {"serial", RcJson::array({"S1", "S2"})}}),
                             bundle})));
    const auto& s = cubit.state();
    EXPECT_EQ(s.refundQuantityMap.at(2), "2");
    ASSERT_TRUE(s.totalSerialMap.at(2).has_value());
    EXPECT_TRUE((*s.totalSerialMap.at(2))[0].isSelected);
    ASSERT_EQ(s.promotionSerialMap.count(3), 1u);

    // above what the line sold: "0" and the line handed back
    const auto exceeded = cubit.changeRefundQuantity(1, "3");
    // Asking for 3 on a line that sold 2 is not cut down to 2. The quantity falls to "0" and the
    // line comes back, so the caller can name the limit in its message.
    ASSERT_TRUE(exceeded.has_value());
    EXPECT_EQ(exceeded->id, 1);
    EXPECT_EQ(cubit.state().refundQuantityMap.at(1), "0");
    EXPECT_FALSE(cubit.changeRefundQuantity(1, "2").has_value());
    // Back at 2 for each of the three lines: 2 + 2 + 2 = 6. An accepted quantity returns nothing.
    EXPECT_EQ(cubit.state().totalRefundQty, "6");

    // the same text keeps the bundle choice, another one drops it
    cubit.changeRefundQuantity(3, "2");
    EXPECT_EQ(cubit.state().promotionSerialMap.count(3), 1u);
    cubit.changeRefundQuantity(3, "1");
    // A bundle's serial numbers are chosen for one quantity, so a change from "2" to "1" makes the
    // choice out of date. Anyone who changes both must set the quantity first and the serial
    // numbers after it.
    EXPECT_EQ(cubit.state().promotionSerialMap.count(3), 0u);
    cubit.setPromotionSerials(3, {{.id = 903, .serials = {"M2"}}});
    // A choice can be stored again after it was dropped; it replaces the whole entry for the line.
    EXPECT_EQ(cubit.state().promotionSerialMap.at(3).front().serials, std::vector<std::string>{"M2"});

    // serial changes that keep the selected set keep the line's bundle choice
    cubit.setPromotionSerials(2, {{.id = 1, .serials = {"x"}}});
    cubit.setRefundSerials(2, std::vector<RefundSerial>{{.serialNo = "S1", .isSelected = true},
                                                        {.serialNo = "S2", .isSelected = true}});
    EXPECT_EQ(cubit.state().promotionSerialMap.count(2), 1u);
    cubit.setRefundSerials(2, std::vector<RefundSerial>{{.serialNo = "S1", .isSelected = true},
                                                        {.serialNo = "S2", .isSelected = false}});
    EXPECT_EQ(cubit.state().promotionSerialMap.count(2), 0u);
    EXPECT_EQ(cubit.state().refundQuantityMap.at(2), "1");
    EXPECT_EQ(cubit.state().totalRefundQty, "4");
    cubit.selectGoods(2);
    EXPECT_EQ(cubit.state().selectedGoodsId, 2);
    // The reset drops the quantities, the amount and the selected line together, so no part can
    // keep pointing at lines that are gone.
    cubit.resetRefundQuantityState();
    EXPECT_TRUE(cubit.state().refundQuantityMap.empty());
    EXPECT_EQ(cubit.state().totalRefundAmount, "0");
    EXPECT_FALSE(cubit.state().selectedGoodsId.has_value());
}

TEST_F(RefundCubitTest, ACreditOrderWithABalanceDueTakesNoLineChange) {
    // Order type 3 with order status 1 and payment status 1 is a credit sale still being paid. It
    // is settled or cancelled as a whole, so its lines are locked.
    auto& cubit = loaded(rcDetail(9501, RcJson::array({rcLine(1, "2")}),
                                  {{"orderType", 3}, {"orderStatus", 1}, {"paymentStatus", 1}}));
    const auto before = cubit.state();
    // 9 is far above the 2 sold, which on another order would set the line to "0" and hand it
    // back. Here the call must return nothing, and the state has to equal the copy taken before,
    // field for field.
    EXPECT_FALSE(cubit.changeRefundQuantity(1, "9").has_value());
    cubit.setRefundSerials(1, std::vector<RefundSerial>{});
    EXPECT_EQ(cubit.state(), before);
}

// The cases share one cubit and run in sequence, each building on the state left by the one
// before. Moving or removing a case changes what the later ones start from.
TEST_F(RefundCubitTest, TheRefundChecksStopAtTheFirstFailureInOrder) {
    RcJson bundle =
        rcLine(3, "2",
               {{"promotionActType", 1},
                {"promotionBundledSale",
                 {{"bundledItems", RcJson::array({{{"id", 903},
                                                   {"name", "Mug"},
                                                   {"qty", 1},
                                                   {"isSerial", true},
                                                   {"serial", RcJson::array({"M1", "M2"})}}})}}}});
    auto& cubit = loaded(rcDetail(9601, RcJson::array({rcLine(1, "2"), bundle})));
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString expected;  // empty: passes
    };
    // The date check compares days, not hours. With the clock at 10:00 on 5 March, 01:00 on the
    // 6th is refused, while 23:00 on the 5th passes although it is still to come.
    const std::vector<Case> cases = {
        {"a refund dated tomorrow", [&] { cubit.changeRefundDate(rcDay(2024, 3, 6, 1)); },
         "Future dates are disabled in the system. The selected document date cannot be later than the "
         "current "
         "date (" +
             formatDateWith(toQDateTime(serverNow), config_module::Config::symbol().dateTimeFormat) +
             "). Please modify and try again."},
        {"later today, with the default bundle choice",
         [&] { cubit.changeRefundDate(rcDay(2024, 3, 5, 23)); }, ""},
        {"future dates allowed",
         [&] {
             // This stays on for the remaining cases, so the date of 1 April no longer stops them
             // and they reach the checks on promotions.
             futureAllowed = true;
             cubit.changeRefundDate(rcDay(2024, 4, 1));
         },
         ""},
        {"a fractional promotion quantity before the bundle count",
         [&] { cubit.changeRefundQuantity(3, "1.5"); },
         "Promotional products do not support decimal-quantity returns."},
        {"a wrong bundle serial count",
         [&] {
             // The step before left the quantity at "1.5", and that change had already dropped the
             // bundle choice; so the fraction message also proves that this check comes before the
             // serial count. Here the quantity goes in first, since changing it drops the choice.
             // Two bundles with one mug each need two numbers, and one is given.
             cubit.changeRefundQuantity(3, "2");
             cubit.setPromotionSerials(3, {{.id = 903, .serials = {"M1"}}});
         },
         "The QTY of serial numbers for the [Mug] is 2. Please confirm."},
        {"the right count",
         [&] {
             // Only the serial numbers are changed, the quantity stays at 2, so the stored choice
             // remains and the count now matches.
             cubit.setPromotionSerials(3, {{.id = 903, .serials = {"M1", "M2"}}});
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The check hands back the first failing message or nothing at all. Nothing is turned into
        // an empty text here to match the expected column.
        const auto failure = pavu_test::await(cubit.checkRefund());
        EXPECT_EQ(failure.value_or(QString()), c.expected);
    }
}

TEST_F(RefundCubitTest, APassingRefundHandsCopiesToThePreparationAndThePaymentPage) {
    // The made-to-order line is what brings up the preparation dialog. The serial line adds a
    // second quantity that follows from a selection, so the hand-over has to carry both kinds.
    auto& cubit = loaded(rcDetail(
        9701,
        RcJson::array({rcLine(1, "2", {{"productionMethod", "MADE_TO_ORDER"}}),
                       rcLine(2, "2", {{"isSerial", true}, {"serial", RcJson::array({"S1", "S2"})}})})));
    // 18:00 is chosen so that the check of the payment page's date shows the time of day being
    // left off.
    cubit.changeRefundDate(rcDay(2024, 3, 4, 18));
    cubit.changeRefundType(2);
    cubit.setRefundSerials(2, std::vector<RefundSerial>{{.serialNo = "S1", .isSelected = false},
                                                        {.serialNo = "S2", .isSelected = true}});
    // A full copy of the state, compared after the hand-over. It catches return quantities or
    // serial numbers written into the cubit's own order instead of into the copy for the payment
    // page.
    const auto before = cubit.state();

    // cancelled: nothing pushed, the answers kept for the next attempt on this order
    confirmPreparation = false;
    pavu_test::await(cubit.submitRefund());
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(pushed.empty());
    // Cancelling is no failure: the user may come back, so the answers given in the dialog are
    // kept until the order or the filter changes.
    EXPECT_TRUE(cubit.hasPreparationDraft());

    confirmPreparation = true;
    pavu_test::await(cubit.submitRefund());
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].routeName(), "RefundPayRoute");
    const auto& param = pushedParam();
    EXPECT_EQ(param.refundDate, "2024-03-04");
    EXPECT_EQ(param.refundType, 2);
    EXPECT_TRUE(param.isWholeOrder);
    const auto& lines = *param.orderDetail.infoList;
    // The refund quantities are written into the lines as their return quantity: the full 2 for
    // the plain line, and 1 for the serial line with S1 left out.
    EXPECT_EQ(lines[0].returnNums.toJson(), "2");
    EXPECT_EQ(lines[1].returnNums.toJson(), "1");
    // A serial number that is not returned leaves an empty text in its place instead of being
    // removed, so the list keeps the length and positions of the order's own.
    EXPECT_EQ(*lines[1].serial, (std::vector<std::string>{"", "S2"}));
    EXPECT_EQ(cubit.state(), before);  // the state's own order is unchanged

    // another order, or a cleared filter, drops the kept answers
    cubit.selectOrder(0);
    // Even choosing the only order in the list again drops the answers. They belong to one choice
    // of an order, not to its id.
    EXPECT_FALSE(cubit.hasPreparationDraft());
    pavu_test::await(cubit.loadOrderDetail("9701"));
    confirmPreparation = false;
    pavu_test::await(cubit.submitRefund());
    // The third call: one was cancelled, one confirmed, and this one after the reload. The dialog
    // is asked again on every attempt, also when a draft is at hand.
    EXPECT_EQ(dialogs, 3);
    EXPECT_TRUE(cubit.hasPreparationDraft());
    cubit.changeSearchFilter(SearchOrderFilterData(SearchOrderFilterInput{.clearData = true}));
    EXPECT_FALSE(cubit.hasPreparationDraft());
}

TEST_F(RefundCubitTest, PayBalanceOfACreditSaleOpensTheSettlementWithItsCurrentDetail) {
    std::vector<data_module::OrderDetailEntity> opened;
    servePage(rcPage({9811}, 1));
    serveDetail(9811, rcDetail(9811, RcJson::array({rcLine(1, "1")}),
                               {{"orderType", 3}, {"orderStatus", 1}, {"paymentStatus", 1}}));
    // Only the settlement callback is given; the fixture fills in the rest. The type 3 order
    // served above is the credit sale that still has a balance due.
    auto& cubit =
        make({.openRetailBalance = [&](const data_module::OrderDetailEntity& d) { opened.push_back(d); }});
    ASSERT_TRUE(testing::spinUntil([&] { return cubit.state().orderDetailLoadCount == 1; }));
    // Only this answer carries a balance of 60, so finding it in the opened settlement proves the
    // order was fetched anew and the detail already on screen was not passed on. It serves once
    // and leaves the next call to the failing answer.
    server.addFault(
        {.path = "/api/pos/posOrder/order/info",
         .body = rcEnvelope(rcDetail(9811, RcJson::array({rcLine(1, "1")}), {{"balanceDueAmount", "60"}})),
         .times = 1});
    pavu_test::await(cubit.payRetailBalance());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form->balanceDueAmount, "60");
    EXPECT_EQ(requestsOf("/api/pos/posOrder/order/info").back().query.at("id"), "9811");
    server.addFault(
        {.path = "/api/pos/posOrder/order/info",
         .body = RcJson{{"code", "500"}, {"message", "No such order"}, {"info", nullptr}}.dump()});
    pavu_test::await(cubit.payRetailBalance());
    // Still the one settlement from before: when the fresh detail cannot be had, the old one must
    // not be used in its place.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(toastText(), "No such order");
}

TEST_F(RefundCubitTest, ANewFilterDropsTheListAndTheLinesOnlyWhenItAsksTo) {
    auto& cubit = loaded(rcDetail(9801, RcJson::array({rcLine(1, "2")})));
    // A type other than the starting 1, so that the check further down can tell a kept type from a
    // reset one.
    cubit.changeRefundType(2);
    const auto kept = SearchOrderFilterData::ofOrderNo("SO-1");
    cubit.changeSearchFilter(kept);
    EXPECT_EQ(cubit.state().searchOrderFilterData, kept);
    EXPECT_EQ(cubit.state().orderList.size(), 1u);
    EXPECT_EQ(cubit.state().refundQuantityMap.at(1), "2");

    // The flag decides, not the number: the first filter has a number too and left the list and
    // lines alone. Clearing happens at once, before any new list is asked for.
    const SearchOrderFilterData cleared(SearchOrderFilterInput{.number = "SO-2", .clearData = true});
    cubit.changeSearchFilter(cleared);
    const auto& s = cubit.state();
    EXPECT_TRUE(s.orderList.empty());
    EXPECT_FALSE(s.orderDetail.has_value());
    EXPECT_EQ(s.totalSize, 0);
    EXPECT_TRUE(s.refundQuantityMap.empty());
    EXPECT_TRUE(s.totalSerialMap.empty());
    EXPECT_EQ(s.totalRefundQty, "0");
    EXPECT_EQ(s.refundType, 2);  // type, date, page and flags are kept
    EXPECT_EQ(s.pageIndex, 1);
    EXPECT_EQ(s.searchOrderFilterData, cleared);
    // Without an argument the search is for no number at all, which wipes the earlier "SO-2" from
    // the filter.
    cubit.searchByOrderNo();
    EXPECT_EQ(cubit.state().searchOrderFilterData.orderNo(), "");
}

// ---- the order list view

class RefundLeftViewTest : public RefundCubitTest {
protected:
    void TearDown() override {
        delete view;  // before the paginator it points to
        view = nullptr;
        RefundCubitTest::TearDown();
    }
    // Pass the cubit that was made last: the view takes cubits.back(), while the callbacks work on
    // the reference, and both must be the same object. The callbacks stay good because the view is
    // deleted before the cubits are dropped.
    RefundLeftView* makeView(RefundCubit& cubit) {
        view = new RefundLeftView({.cubit = cubits.back(),
                                   .paginator = &paginator,
                                   .beforeOrderChosen =
                                       [this, &cubit] {
                                           calls.push_back("order");
                                           // Notes whether the second order was already marked
                                           // when the callback ran. The size test comes first, so
                                           // a list with a single order is not read past its end.
                                           selectedWhenCalled = cubit.state().orderList.size() > 1 &&
                                                                cubit.state().orderList[1].selected;
                                           cubit.resetRefundQuantityState();
                                       },
                                   .beforePageChange =
                                       [this, &cubit] {
                                           calls.push_back("page");
                                           cubit.resetRefundQuantityState();
                                       }},
                                  &window);
        view->resize(880, 680);
        view->show();
        return view;
    }
    // Returns 0 when no list was asked for yet. The pages asked here start at 1, so 0 cannot be
    // mistaken for one of them.
    int lastPageAsked() const {
        const auto bodies = requestsOf(kRcRecordPath);
        return bodies.empty() ? 0 : RcJson::parse(bodies.back().body).at("page").get<int>();
    }

    core_module::NumberPaginatorController paginator;
    RefundLeftView* view = nullptr;
    std::vector<std::string> calls;
    // Starts as true, the wrong answer, so a callback that is not called at all fails the test as
    // well.
    bool selectedWhenCalled = true;
};

TEST_F(RefundLeftViewTest, ANewFilterRestartsAtPageOneAndAPageChangeClearsFirst) {
    // A total of 45 at 20 to a page is three pages' worth, so the bar has a reason to show and
    // page 3 lies inside the range.
    servePage(rcPage({9901, 9902}, 45));
    serveDetail(9901, rcDetail(9901, RcJson::array({rcLine(1, "2")})));
    serveDetail(9902, rcDetail(9902, RcJson::array({rcLine(2, "1")})));
    auto& cubit = make();
    ASSERT_TRUE(testing::spinUntil([&] { return cubit.state().orderDetailLoadCount == 1; }));
    makeView(cubit);
    EXPECT_TRUE(view->pagination()->isVisibleTo(view));

    view->onPageChanged(3);
    // Each new page chooses its first order and loads that detail, so the count goes up by one for
    // a page change and again for a search.
    ASSERT_TRUE(testing::spinUntil([&] { return cubit.state().orderDetailLoadCount == 2; }));
    EXPECT_EQ(calls, std::vector<std::string>{"page"});
    EXPECT_EQ(lastPageAsked(), 3);
    EXPECT_EQ(cubit.state().pageIndex, 3);

    view->onSearch(SearchOrderFilterData::ofOrderNo("SO-9902"));
    ASSERT_TRUE(testing::spinUntil([&] { return cubit.state().orderDetailLoadCount == 3; }));
    // The view stood on page 3. A new filter may have fewer pages than that, so it has to ask for
    // page 1, both in the request and in the state.
    EXPECT_EQ(lastPageAsked(), 1);
    EXPECT_EQ(cubit.state().pageIndex, 1);
    EXPECT_EQ(RcJson::parse(requestsOf(kRcRecordPath).back().body).at("numberList"),
              RcJson::array({"SO-9902"}));
    EXPECT_EQ(cubit.state().searchOrderFilterData, SearchOrderFilterData::ofOrderNo("SO-9902"));

    // an order tap: cleared before it is chosen, then loaded
    calls.clear();
    pavu_test::await(view->onOrderTapped("9902", 1));
    EXPECT_EQ(calls, std::vector<std::string>{"order"});
    // The lines are reset while the old order is still the chosen one. The other way round, the
    // reset would wipe the quantities of the order just opened.
    EXPECT_FALSE(selectedWhenCalled);
    EXPECT_TRUE(cubit.state().orderList[1].selected);
    EXPECT_EQ(cubit.state().orderDetail->form->number, "SO-9902");
}

TEST_F(RefundLeftViewTest, ThePageBarIsHiddenWithoutOrdersAndAnEmptySearchStillLoads) {
    servePage(rcPage({}, 0));
    auto& cubit = make();
    // With no order there is no detail to load, so the usual load count cannot be waited on. The
    // wait is for a list request that was made and has finished.
    ASSERT_TRUE(
        testing::spinUntil([&] { return !requestsOf(kRcRecordPath).empty() && !cubit.state().isLoading; }));
    makeView(cubit);
    EXPECT_FALSE(view->pagination()->isVisibleTo(view));
    const auto asked = requestsOf(kRcRecordPath).size();
    view->onSearch(SearchOrderFilterData::ofOrderNo("none"));
    // Exactly one more request is wanted: a search from an empty list still has to ask the server,
    // and must ask only once.
    ASSERT_TRUE(testing::spinUntil([&] { return requestsOf(kRcRecordPath).size() == asked + 1; }));
    EXPECT_EQ(lastPageAsked(), 1);
}

// ---- the page's actions

class RefundPageTest : public RefundCubitTest {
protected:
    void TearDown() override {
        // The page builds its own cubit from the parameters, so that cubit is not in the fixture's
        // list and the base TearDown would not close it. The page goes first, while the service
        // and server are still there.
        delete page;
        page = nullptr;
        RefundCubitTest::TearDown();
    }
    // The page over a loaded order and the server's time, its ways out recorded.
    RefundCubit& open(RcJson detail) {
        const int64_t id = detail["form"]["id"].get<int64_t>();
        servePage(rcPage({id}, 1));
        serveDetail(id, std::move(detail));
        // The parameters are handed over and not a cubit, so references returned by this helper
        // point into the page and die with it. The financial start is given as a function and can
        // be changed after opening.
        page = new RefundPage({.cubit = withFixtureParts({}),
                               .actions = recordingActions(),
                               .permissions = permissions,
                               .financialStart = [this] { return financialStart; }},
                              &window);
        EXPECT_TRUE(testing::spinUntil([&] { return page->cubit().state().orderDetailLoadCount == 1; }));
        EXPECT_TRUE(testing::spinUntil([&] { return page->cubit().latestServerTime() == kRcServerTime; }));
        EXPECT_TRUE(testing::spinPastQueued());  // the panel has drawn the loaded state
        return page->cubit();
    }
    // Each action notes its call and finishes at once, so awaiting a page method runs it to the
    // end with no dialog on screen. The answers come from fixture fields read at call time, so a
    // test sets them just before the step that needs them.
    RefundPageActions recordingActions() {
        return {
            .selectSerials = [this](std::shared_ptr<const SerialSelectorQuery> query)
                -> QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> {
                queries.push_back(query);
                // No answer stands for a selector that was dismissed, which is different from an
                // answer with an empty list of numbers.
                if (!selectorAnswer) co_return std::nullopt;
                data_module::SkuItem goods;
                goods.serials = *selectorAnswer;
                co_return std::vector<data_module::SkuItem>{goods};
            },
            .openSerialQty = [this](RefundSerialQtyDialog::Params p) -> QCoro::Task<> {
                // The parameters are kept with their callbacks. A test then calls those callbacks
                // itself, in the place of a user confirming the dialog.
                serialDialogs.push_back(std::move(p));
                co_return;
            },
            .openChangeQuantity = [this](RefundChangeQuantityDialog::Params p) -> QCoro::Task<> {
                quantityDialogs.push_back(std::move(p));
                co_return;
            },
            .showMessage = [this](CustomCommonDialog::Params p) -> QCoro::Task<> {
                // Title and text are joined so that one check covers both; a message without a
                // title starts with the separator.
                messages.push_back(p.title.value_or(QString()) + " | " + p.content);
                co_return;
            },
            .openRetailCancel =
                [this](data_module::OrderDetailEntity) -> QCoro::Task<std::optional<int64_t>> {
                ++cancelDialogs;
                co_return cancelAnswer;
            },
            .refundWholeOrder = [this](std::optional<data_module::OrderDetailEntity> d,
                                       int64_t type) -> QCoro::Task<> {
                // An id of 0 stands for a call without an order, so such a call is still recorded
                // and shows up in a comparison.
                wholeRefunds.emplace_back(d ? d->form->id.value_or(0) : 0, type);
                co_return;
            },
            .openPresaleBalance = [this](data_module::OrderDetailEntity d) -> QCoro::Task<> {
                balances.push_back(std::move(d));
                co_return;
            },
            .printOnDesk = [this](ReceiptOutputParams) -> QCoro::Task<> {
                ++prints;
                co_return;
            },
            .showReceiptPreview = [this](OrderPreviewReceiptParams p) -> QCoro::Task<> {
                previews.push_back(std::move(p));
                co_return;
            },
            .loadRefundTemplate =
                [this](std::string companyId) -> QCoro::Task<std::optional<data_module::ReceiptEntity>> {
                templateAsks.push_back(companyId);
                // An empty template is enough for the printing paths here; only having one or
                // having none makes a difference to the tests.
                if (!haveTemplate) co_return std::nullopt;
                co_return data_module::ReceiptEntity{};
            },
            .pickDate = [this](QDate current, std::optional<QDate> firstDay,
                               QDate lastDay) -> QCoro::Task<std::optional<QDate>> {
                datePicks.push_back({current, firstDay, lastDay});
                co_return dateAnswer;
            },
            .openOrderDetail = [this](int64_t id) { detailsOpened.push_back(id); },
        };
    }

    RefundPage* page = nullptr;
    std::optional<std::vector<std::string>> selectorAnswer;
    std::vector<std::shared_ptr<const SerialSelectorQuery>> queries;
    std::vector<RefundSerialQtyDialog::Params> serialDialogs;
    std::vector<RefundChangeQuantityDialog::Params> quantityDialogs;
    std::vector<QString> messages;
    int cancelDialogs = 0;
    std::optional<int64_t> cancelAnswer;
    std::vector<std::pair<int64_t, int64_t>> wholeRefunds;
    std::vector<data_module::OrderDetailEntity> balances;
    int prints = 0;
    std::vector<OrderPreviewReceiptParams> previews;
    std::vector<std::string> templateAsks;
    bool haveTemplate = true;
    struct DatePick {
        QDate current;
        std::optional<QDate> firstDay;
        QDate lastDay;
    };
    std::vector<DatePick> datePicks;
    std::optional<QDate> dateAnswer;
    std::vector<int64_t> detailsOpened;
    // Everything is allowed unless a test says otherwise. The page receives the permissions when
    // it is built, so they must be set before open(); a later change here would not be passed on.
    RefundPanelPermissions permissions{.refund = true,
                                       .orderDate = true,
                                       .creditCancel = true,
                                       .creditPayBalance = true,
                                       .presaleCancel = true,
                                       .presalePayBalance = true};
    std::optional<std::string> financialStart = "2024-01-01 00:00:00";
};

TEST_F(RefundPageTest, ATapOnALineOpensWhatTheOrderAndTheLineCallFor) {
    auto& cubit = open(rcDetail(
        9111,
        RcJson::array({rcLine(1, "3"),
                       rcLine(2, "2", {{"isSerial", true}, {"serial", RcJson::array({"S1", "S2"})}})})));
    // a plain line: the quantity dialog at the line's quantity, then "Maximum Exceeded" for too much
    pavu_test::await(page->tapLine(0));
    EXPECT_EQ(cubit.state().selectedGoodsId, 1);
    ASSERT_EQ(quantityDialogs.size(), 1u);
    EXPECT_EQ(quantityDialogs[0].title, "Change Refund Quantity");
    EXPECT_EQ(quantityDialogs[0].label, "Refund Quantity");
    EXPECT_EQ(quantityDialogs[0].quantity.toJson(), "3");
    EXPECT_EQ(quantityDialogs[0].maxQuantity.toJson(), "3");
    // The test plays the dialog's answer. 5 is more than the 3 sold, so the page shows the message
    // and the line ends at "0"; the 2 that follows is accepted without a second message.
    quantityDialogs[0].onQuantityChanged(core_module::QuantityElement::from(std::string("5")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("Maximum Exceeded | "));
    EXPECT_TRUE(messages[0].endsWith("The maximum return quantity is 3."));
    EXPECT_EQ(cubit.state().refundQuantityMap.at(1), "0");
    quantityDialogs[0].onQuantityChanged(core_module::QuantityElement::from(std::string("2")));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(cubit.state().refundQuantityMap.at(1), "2");

    // a serial line: the serial-quantity dialog, whose answers reach the state
    pavu_test::await(page->tapLine(1));
    ASSERT_EQ(serialDialogs.size(), 1u);
    ASSERT_TRUE(serialDialogs[0].serials.has_value());
    EXPECT_EQ(serialDialogs[0].serials->size(), 2u);
    serialDialogs[0].onSerialsConfirm(
        {{.serialNo = "S1", .isSelected = true}, {.serialNo = "S2", .isSelected = false}});
    // One of the two numbers was confirmed, so the quantity comes from the selection and not from
    // a typed figure.
    EXPECT_EQ(cubit.state().refundQuantityMap.at(2), "1");
    serialDialogs[0].onPromotionSerialsConfirm({{.id = 7, .serials = {"x"}}});
    EXPECT_EQ(cubit.state().promotionSerialMap.at(2).front().id, 7);
    // The serial selector is for pre-sales still being paid. An ordinary serial line picks among
    // the numbers it was sold with and does not use it.
    EXPECT_TRUE(queries.empty());
}

TEST_F(RefundPageTest, CreditAndPresaleOrdersStillBeingPaidRouteTheirOwnWay) {
    auto& credit = open(rcDetail(9112, RcJson::array({rcLine(1, "1")}),
                                 {{"orderType", 3}, {"orderStatus", 1}, {"paymentStatus", 1}}));
    pavu_test::await(page->tapLine(0));
    // The tap must leave no trace on a credit sale being paid: no selected line and no dialog.
    EXPECT_FALSE(credit.state().selectedGoodsId.has_value());
    EXPECT_TRUE(quantityDialogs.empty());

    // Cancel Order: the dialog's type starts the whole-order refund; no answer starts nothing
    pavu_test::await(page->cancelOrder());
    EXPECT_EQ(cancelDialogs, 1);
    // The dialog was opened but gave no type back, and without one the whole-order refund must not
    // start.
    EXPECT_TRUE(wholeRefunds.empty());
    cancelAnswer = 2;
    pavu_test::await(page->cancelOrder());
    ASSERT_EQ(wholeRefunds.size(), 1u);
    EXPECT_EQ(wholeRefunds[0], (std::pair<int64_t, int64_t>{9112, 2}));
    // The next open() overwrites the pointer, so the first page has to be deleted here. The credit
    // reference points into that page and must not be used from now on.
    delete page;
    page = nullptr;

    // The list answer for 9112 has no limit and would be used before the one for 9113.
    server.clearFaults();
    RcJson presale = RcJson::array(
        {rcLine(1, "2",
                {{"promotionActType", 5}, {"isSerial", true}, {"goodsId", 77}, {"goodSpecificsInfoId", 501}}),
         rcLine(2, "1", {{"promotionActType", 5}, {"isSerial", true}, {"goodsId", 78}})});
    auto& cubit = open(
        rcDetail(9113, presale, {{"orderStatus", 1}, {"paymentStatus", 1}, {"paidDepositAmount", "40"}}));
    // a tap on a serial line opens the selector even when its count is right
    selectorAnswer = std::vector<std::string>{"P1", "P2"};
    pavu_test::await(page->tapLine(0));
    ASSERT_EQ(queries.size(), 1u);
    // The count asked for is the quantity sold, 2. The sku id 501 comes from the line's
    // specification, which only this line has.
    EXPECT_EQ(queries[0]->requiredCount, 2);
    EXPECT_EQ(queries[0]->goodsId, 77);
    EXPECT_EQ(queries[0]->querySkuId(), 501);
    ASSERT_TRUE(cubit.state().totalSerialMap.at(1).has_value());
    EXPECT_EQ(cubit.state().totalSerialMap.at(1)->size(), 2u);

    // Pay Balance: the selector at the first line short of its numbers, the settlement once all match
    selectorAnswer.reset();
    pavu_test::await(page->payPresaleBalance());
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1]->goodsId, 78);
    EXPECT_TRUE(balances.empty());
    selectorAnswer = std::vector<std::string>{"Q1"};
    // Two calls are needed: the first opens the selector and stores Q1, the second finds all lines
    // complete and opens the settlement. Had the first gone straight on, two settlements would
    // have been recorded.
    pavu_test::await(page->payPresaleBalance());
    pavu_test::await(page->payPresaleBalance());
    ASSERT_EQ(balances.size(), 1u);
    // The numbers chosen in the state are written into the order handed to the settlement, each
    // line with its own.
    EXPECT_EQ(*(*balances[0].infoList)[0].serial, (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(*(*balances[0].infoList)[1].serial, std::vector<std::string>{"Q1"});
}

TEST_F(RefundPageTest, ThePrintShortcutActsOnlyForTheRefundTab) {
    open(rcDetail(9114, RcJson::array({rcLine(1, "1")})));
    // The shortcut is announced with the name of the tab it was pressed on, so the refund page has
    // to ignore other tabs' names without even a toast.
    pavu_test::await(page->onPrintShortcut("OrderTab"));
    EXPECT_EQ(toastText(), "");
    pavu_test::await(page->onPrintShortcut("RefundTab"));
    EXPECT_EQ(toastText(), "No refunds on orders, no printing required");
    EXPECT_EQ(prints, 0);
    // The order's refund status is looked at before the template is fetched, so an order without
    // refunds costs no request.
    EXPECT_TRUE(templateAsks.empty());
}

TEST_F(RefundPageTest, ARefundedOrderPrintsOnTheDeskAndPreviewsUnderItsNumbers) {
    open(rcDetail(9115, RcJson::array({rcLine(1, "1")}),
                  {{"refundStatus", 2}, {"relationDTO", {{"id", 7}, {"number", "RT-7"}}}}));
    pavu_test::await(page->onPrintShortcut("RefundTab"));
    EXPECT_EQ(prints, 1);
    // Only the one request for the desk print so far. The template is asked for by company, with
    // the id the fixture set.
    EXPECT_EQ(templateAsks, std::vector<std::string>{"1870"});
    pavu_test::await(page->printReceipt());
    ASSERT_EQ(previews.size(), 1u);
    // The sale's number names the first document and the number of the related return names the
    // second.
    EXPECT_EQ(previews[0].fileName, "SO-9115");
    EXPECT_EQ(previews[0].secondFileName, "RT-7");
    EXPECT_EQ(previews[0].receipt.order.form->status, "2");
    // no template: nothing
    haveTemplate = false;
    pavu_test::await(page->printReceipt());
    pavu_test::await(page->onPrintShortcut("RefundTab"));
    // Both ways of printing stop when there is no template; the counts stay where the successful
    // calls left them.
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(prints, 1);
}

// ---- the refund panel

QStringList rcTotalLabels(const std::vector<RefundPanelTotal>& totals) {
    QStringList labels;
    for (const auto& total : totals) labels << total.label;
    return labels;
}

// One row for each kind of order, asking the panel's functions directly without building a widget.
// A new kind of order, or a new rule for a button, belongs here as a further row.
TEST(RefundPanelClasses, EachOrderClassShowsItsOwnTotalsAndActions) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // The pre-sale is recognised by its line's promotion type; the order type stays at the
    // ordinary 1, unlike a credit sale, which is told by order type 3.
    const RcJson presaleLine = rcLine(1, "2", {{"promotionActType", 5}});
    struct Case {
        const char* name;
        RcJson detail;
        bool refundable;
        bool balanceLayout;
        QStringList labels;
        RefundPanelActions all;   // every permission
        RefundPanelActions none;  // no permission
    };
    const QStringList plain{"Total Refund QTY", "Total Refund Amount"};
    const QStringList credit{"Total Refund QTY", "Amount Paid", "Balance Due"};
    const QStringList deposit{"Total Refund QTY", "Deposit Paid", "Balance Due"};
    // The columns are separate answers and need not agree. An open pre-sale paid in full is not
    // refundable by the first, yet shows the Refund action. A cancelled credit sale keeps the
    // layout with the balance while it offers Refund, because something was paid on it.
    const std::vector<Case> cases{
        {"not yet refunded",
         rcDetail(1, RcJson::array({rcLine(1, "1")})),
         true,
         false,
         plain,
         {.refund = true},
         {}},
        {"with a coupon",
         rcDetail(1, RcJson::array({rcLine(1, "1")}), {{"couponAmount", "5"}}),
         true,
         false,
         {"Total Refund QTY", "Coupon", "Total Refund Amount"},
         {.refund = true},
         {}},
        {"refunded",
         rcDetail(1, RcJson::array({rcLine(1, "1")}), {{"refundStatus", 2}}),
         false,
         false,
         plain,
         {},
         {}},
        {"refund status missing",
         rcDetail(1, RcJson::array(), {{"refundStatus", nullptr}}),
         false,
         false,
         plain,
         {},
         {}},
        {"pre-sale with a balance due",
         rcDetail(1, RcJson::array({presaleLine}), {{"orderStatus", 1}, {"paymentStatus", 1}}),
         false,
         true,
         deposit,
         {.cancel = true, .payBalance = true},
         {}},
        {"completed pre-sale",
         rcDetail(1, RcJson::array({presaleLine})),
         true,
         false,
         plain,
         {.refund = true},
         {}},
        {"open pre-sale paid in full",
         rcDetail(1, RcJson::array({presaleLine}), {{"orderStatus", 1}}),
         false,
         false,
         plain,
         {.refund = true},
         {}},
        {"credit with a balance due",
         rcDetail(1, RcJson::array({rcLine(1, "1")}),
                  {{"orderType", 3}, {"orderStatus", 1}, {"paymentStatus", 1}}),
         false,
         true,
         credit,
         {.cancel = true, .payBalance = true},
         {}},
        {"cancelled credit with a part payment",
         rcDetail(1, RcJson::array({rcLine(1, "1")}),
                  {{"orderType", 3}, {"orderStatus", 3}, {"paymentStatus", 1}}),
         true,
         true,
         credit,
         {.refund = true},
         {}},
    };
    const RefundPanelPermissions all{.refund = true,
                                     .orderDate = true,
                                     .creditCancel = true,
                                     .creditPayBalance = true,
                                     .presaleCancel = true,
                                     .presalePayBalance = true};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto order = *data_module::jsonConvert().convert<data_module::OrderDetailEntity>(c.detail);
        EXPECT_EQ(isRefundableOrder(order), c.refundable);
        EXPECT_EQ(usesRefundBalanceLayout(order), c.balanceLayout);
        // An empty state is enough: which totals are shown depends on the order, and the state
        // only supplies figures.
        EXPECT_EQ(rcTotalLabels(refundPanelTotals(order, RefundState{})), c.labels);
        EXPECT_EQ(refundPanelActions(order, all), c.all);
        EXPECT_EQ(refundPanelActions(order, {}), c.none);
        // The date row needs two things, an order without any refund yet and the permission for
        // the date. The line after it takes the permission away and the row must go, whatever the
        // order.
        EXPECT_EQ(refundPanelShowsDateRow(order, all), isNotYetRefundedOrder(order));
        EXPECT_FALSE(refundPanelShowsDateRow(order, {}));
    }
    // one permission of a balance row: only its button
    const auto creditOrder = *data_module::jsonConvert().convert<data_module::OrderDetailEntity>(
        rcDetail(1, RcJson::array(), {{"orderType", 3}, {"orderStatus", 1}, {"paymentStatus", 1}}));
    EXPECT_EQ(refundPanelActions(creditOrder, {.creditPayBalance = true}),
              RefundPanelActions{.payBalance = true});
    const auto presaleOrder = *data_module::jsonConvert().convert<data_module::OrderDetailEntity>(
        rcDetail(1, RcJson::array({presaleLine}), {{"orderStatus", 1}, {"paymentStatus", 1}}));
    EXPECT_EQ(refundPanelActions(presaleOrder, {.presaleCancel = true}), RefundPanelActions{.cancel = true});
}

TEST(RefundPanelClasses, ARefundedOrderTotalsItsOwnFigures) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    const auto order = *data_module::jsonConvert().convert<data_module::OrderDetailEntity>(rcDetail(
        1, RcJson::array({rcLine(1, "3", {{"returnNums", "1.5"}}), rcLine(2, "2", {{"returnNums", "0.25"}})}),
        {{"refundStatus", 1}, {"couponAmount", "2"}, {"actualRefundAmount", "17.5"}}));
    // These figures are deliberately unlike the order's own. Should 9 or 99 show up, the panel has
    // read the current choice instead of what was already refunded.
    RefundState state;
    state.totalRefundQty = "9";
    state.totalRefundAmount = "99";
    const auto totals = refundPanelTotals(order, state);
    ASSERT_EQ(totals.size(), 3u);
    // The sum of the returned quantities, 1.5 + 0.25 = 1.75, kept as a decimal and not rounded to
    // whole pieces.
    EXPECT_EQ(totals[0].value, "1.75");
    EXPECT_EQ(totals[1].value, core_module::formatCurrency("2"));
    EXPECT_EQ(totals[2].value, core_module::formatCurrency("17.5"));
    EXPECT_TRUE(totals[2].highlighted);
    // no lines: "0"
    const auto empty = *data_module::jsonConvert().convert<data_module::OrderDetailEntity>(
        RcJson{{"form", {{"id", 2}, {"refundStatus", 1}}}});
    // This order has no line list at all, not just an empty one, and the total still has to read
    // "0".
    EXPECT_EQ(refundPanelTotals(empty, state)[0].value, "0");
}

// A sale paid partly with 12 points (KSh0.12): the edit shows the points its refund gives back and
// the money paid back beside the total, as the payment then books them.
TEST(RefundPanelClasses, ASalePaidWithPointsShowsThePointsAndTheMoneyTheRefundGivesBack) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    const auto order = *data_module::jsonConvert().convert<data_module::OrderDetailEntity>(
        rcDetail(1, RcJson::array({rcLine(1, "1"), rcLine(2, "1")}),
                 {{"pointDeductPoints", 12}, {"pointDeductAmount", "0.12"}}));
    // Labels are taken from the loaded texts, so the test follows a change of wording and checks
    // only which label stands in which place.
    const auto s = pos_module::PosTexts::current();
    struct Case {
        const char* name;
        RefundQuantityMap quantities;
        QString points;
        QString paidBack;
    };
    // The points follow the share of the sale that is returned. The two lines are worth 10 each
    // and 12 points covered 0.12 of the 20. Returning one line gives back 6 points, or 0.06, and
    // 10 - 0.06 = 9.94 in money; returning both gives 12 points and 20 - 0.12 = 19.88.
    const Case cases[] = {
        {"nothing chosen",
         {},
         "(0 Pts) " + core_module::formatCurrency("0"),
         core_module::formatCurrency("0")},
        {"one of two lines: half the points",
         {{1, "1"}},
         "(6 Pts) " + core_module::formatCurrency("0.06"),
         core_module::formatCurrency("9.94")},
        {"the whole sale: every point",
         {{1, "1"}, {2, "1"}},
         "(12 Pts) " + core_module::formatCurrency("0.12"),
         core_module::formatCurrency("19.88")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefundState state;
        state.refundQuantityMap = c.quantities;
        const auto totals = refundPanelTotals(order, state);
        // The two plain totals come first, then the points and the money paid back. They are there
        // with nothing chosen too, so the rows do not jump as lines are selected.
        ASSERT_EQ(totals.size(), 4u);
        EXPECT_EQ(totals[2].label, s.redeemed_points_refunded());
        EXPECT_EQ(totals[2].value, c.points);
        EXPECT_EQ(totals[3].label, s.refund_amount());
        EXPECT_EQ(totals[3].value, c.paidBack);
    }
}

TEST_F(RefundPageTest, ThePanelFollowsTheChosenOrderAndRedrawsOnlyWhatChanged) {
    auto& cubit = open(rcDetail(9121, RcJson::array({rcLine(1, "3"), rcLine(2, "2")})));
    auto* panel = page->panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->lineCells().size(), 2u);
    EXPECT_NE(panel->findChild<QWidget*>("refundPanelBanner"), nullptr);
    ASSERT_NE(panel->typeView(), nullptr);
    const QString shownDate = panel->dateText();
    EXPECT_EQ(shownDate, formatDateWith(toQDateTime(cubit.state().time),
                                        config_module::Config::symbol().dateTimeFormat));
    // The pointers are kept to compare identity later. A panel rebuilt from scratch would show the
    // right figures as well, but with new widgets, and so lose focus and scroll position.
    auto* firstCell = panel->lineCells()[0];
    auto* dateLabel = panel->findChild<QWidget*>("refundDate");
    cubit.changeRefundQuantity(1, "1");
    cubit.changeRefundQuantity(2, "0");
    // The panel draws from queued work after the state has changed, so the queue has to run before
    // its widgets are looked at. Both quantity changes are covered by this one wait.
    ASSERT_TRUE(testing::spinPastQueued());
    // the same widgets, new figures
    EXPECT_EQ(panel->lineCells()[0], firstCell);
    EXPECT_EQ(panel->findChild<QWidget*>("refundDate"), dateLabel);
    EXPECT_EQ(panel->shownTotals()[0].value, "1");
    EXPECT_EQ(panel->lineCells()[0]->quantityText(), "1");
    window.resize(1200, 700);
    page->resize(window.size());
    // Leaves a picture next to the test binary for looking at by eye. Only the saving is checked
    // here, not what the picture shows.
    const auto picture = pavu_test::binaryDir() / "refund_tab_partly_chosen.png";
    ASSERT_TRUE(page->grab().save(QString::fromStdString(picture.string())));
    cubit.changeRefundType(RefundTypeView::kRefundOnly);
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(panel->typeView()->selectedType(), RefundTypeView::kRefundOnly);
    // Details: the refund detail of the sale's id
    EXPECT_TRUE(panel->press("Details"));
    EXPECT_EQ(detailsOpened, std::vector<int64_t>{9121});
    // Print Receipt of an order without refunds: the toast only
    EXPECT_TRUE(panel->press("Print Receipt"));
    // Pressing only starts the work, so the toast is waited for. The press itself returns true
    // when the panel has such a button to press.
    ASSERT_TRUE(
        testing::spinUntil([&] { return toastText() == "No refunds on orders, no printing required"; }));
    EXPECT_TRUE(templateAsks.empty());
    // Refund with nothing chosen: its toast, no payment page
    cubit.changeRefundQuantity(1, "0");
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_TRUE(panel->press("Refund"));
    ASSERT_TRUE(testing::spinUntil(
        [&] { return toastText() == "Select the Product(s) to refund and set the quantity."; }));
    // A refund of nothing stops with a toast, so a page that opened before the check would be
    // found here.
    EXPECT_TRUE(pushed.empty());
    // the order's own refund: a new detail load rebuilds the panel
    cubit.changeRefundQuantity(1, "2");
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_TRUE(panel->press("Refund"));
    ASSERT_TRUE(testing::spinUntil([&] { return pushed.size() == 1u; }));
    EXPECT_EQ(pushed[0].routeName(), "RefundPayRoute");
}

TEST_F(RefundPageTest, EnterOnAnOrderOfTheListGivesTheFocusToItsRefundWhichKeepsItWhileItRedraws) {
    core_module::installAccessibleControls();
    servePage(rcPage({9141, 9142}, 2));
    serveDetail(9141, rcDetail(9141, RcJson::array({rcLine(1, "3")})));
    serveDetail(9142, rcDetail(9142, RcJson::array({rcLine(1, "3"), rcLine(2, "2")})));
    // Built by hand because open() serves a single order, and this test needs a second one to move
    // to with the keyboard.
    page = new RefundPage(
        {.cubit = withFixtureParts({}), .actions = recordingActions(), .permissions = permissions}, &window);
    page->resize(window.size());
    // Only a visible widget can take the keyboard focus, so the page must be shown before the
    // table is asked to take it.
    page->show();
    ASSERT_TRUE(testing::spinUntil([&] { return page->cubit().state().orderDetailLoadCount == 1; }));
    ASSERT_TRUE(testing::spinPastQueued());
    auto* panel = page->panel();
    // Sends the key to whatever holds the focus at that moment, as a real keyboard does. If the
    // focus goes astray, the following steps fail instead of reaching the wanted widget anyway.
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

    QTableView* rows = page->leftView()->orderList()->table();
    rows->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testing::spinUntil([&] { return QApplication::focusWidget() == rows; }));
    // The first order is already current, so one step down reaches 9142 and Return opens it.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    // The button may not exist while the panel is still being drawn for the new order, so it is
    // tested before it is compared with the focus.
    ASSERT_TRUE(testing::spinUntil(
        [&] { return panel->refundButton() && QApplication::focusWidget() == panel->refundButton(); }));
    EXPECT_EQ(panel->refundButton()->accessibleName(), "Refund SO-9142");
    EXPECT_EQ(page->cubit().state().orderDetail->form->id, 9142);

    // the button drawn pale and back keeps the keyboard on it
    page->cubit().changeRefundQuantity(1, "0");
    page->cubit().changeRefundQuantity(2, "0");
    ASSERT_TRUE(testing::spinPastQueued());
    // The button is asked for again after each redraw, so the check holds whether the panel keeps
    // its widget or makes a new one and moves the focus over.
    ASSERT_EQ(QApplication::focusWidget(), panel->refundButton());
    page->cubit().changeRefundQuantity(1, "1");
    ASSERT_TRUE(testing::spinPastQueued());
    ASSERT_EQ(QApplication::focusWidget(), panel->refundButton());

    // Tab goes on to the other actions, Shift+Tab back
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Details");
    // Qt reports Shift+Tab as its own key, Backtab, together with the Shift modifier; sending Tab
    // with Shift would not be the same event.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), panel->refundButton());
    key(Qt::Key_Return);
    ASSERT_TRUE(testing::spinUntil([&] { return pushed.size() == 1u; }));
    EXPECT_EQ(pushed[0].routeName(), "RefundPayRoute");
}

TEST_F(RefundPageTest, ARefundedOrderShowsItsFiguresAndOnlyDetailsAndPrint) {
    open(rcDetail(9122, RcJson::array({rcLine(1, "3", {{"returnNums", "2"}})}),
                  {{"refundStatus", 1}, {"actualRefundAmount", "20"}, {"data", "came back"}}));
    auto* panel = page->panel();
    // Banner, type choice and date belong to a refund still to be made. An order already refunded
    // has none of them, but it does show its note.
    EXPECT_EQ(panel->findChild<QWidget*>("refundPanelBanner"), nullptr);
    EXPECT_EQ(panel->typeView(), nullptr);
    EXPECT_EQ(panel->dateText(), "");
    EXPECT_NE(panel->findChild<QWidget*>("refundPanelNote"), nullptr);
    // What was returned counts, 2, and not the 3 that were sold.
    EXPECT_EQ(panel->shownTotals()[0].value, "2");
    EXPECT_FALSE(panel->press("Refund"));
    EXPECT_FALSE(panel->press("Cancel"));
    EXPECT_TRUE(panel->press("Print Receipt"));
    ASSERT_TRUE(testing::spinUntil([&] { return previews.size() == 1u; }));
}

// A 1280x720 window leaves the refund tab its width less the side bar; the refund panel takes its own.
// Beside the panel the order table shows each heading and text whole in the table's own fonts, in
// each language: the flexible columns give up their room first, the Total stays in view where the
// headings leave room for it, and otherwise the table scrolls to it.
TEST_F(RefundPageTest, TheOrderTableShowsItsTextsWholeBesideThePanel) {
    RcJson orders = RcJson::array();
    // Picked by id % 3, so the three orders show three different statuses: 9131 gives 2, "Fully
    // refunded"; 9132 gives 0, "Partly refunded"; 9133 gives 1, "Refundable".
    const char* statuses[] = {"Partly refunded", "Refundable", "Fully refunded"};
    for (const int64_t id : {9131, 9132, 9133})
        orders.push_back({{"id", id},
                          {"number", "PS240305000" + std::to_string(id % 10)},
                          {"subNumber", "R-" + std::to_string(id)},
                          {"timeStr", "05/03/2024 10:00"},
                          {"gmtCreateSecStr", "05/03/2024 10:00:05"},
                          {"customerName", id == 9133 ? "Amina Wanjiru" : "Maria da Conceição Albuquerque"},
                          {"userName", "Cashier Joe"},
                          {"actual", id == 9131 ? "1250.50" : "1234567.89"},
                          {"refundStatusDesc", statuses[id % 3]},
                          {"refundType", id == 9132 ? "2" : "1"}});
    // Written out by hand because rcPage fills in only an id and a number, while here the columns
    // need texts of real length, a long name and a large amount among them.
    servePage({{"total", 3}, {"size", 20}, {"current", 1}, {"pages", 1}, {"data", orders}});
    serveDetail(9131, rcDetail(9131, RcJson::array({rcLine(1, "3")})));
    const struct {
        const char* language;
        int width, height;
        bool roomy;  // every text whole and the Total in view
    } cases[] = {{"en", 1366, 768, false}, {"fr", 1366, 768, false}, {"pt", 1366, 768, false},
                 {"ar", 1366, 768, false}, {"zh", 1366, 768, false}, {"en", 1280, 720, false},
                 {"en", 1920, 1080, true}, {"fr", 1920, 1080, true}, {"ar", 1920, 1080, true}};
    core_module::installAccessibleControls();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.width));
        (void)testing::loadTexts(c.language);
        // The layout direction belongs to the whole application, so it is set in each round and
        // put back to left-to-right after the last one.
        QApplication::setLayoutDirection(std::string(c.language) == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        window.resize(c.width, c.height);
        // The window is kept between the rounds and the page is made anew, so its texts and column
        // widths are worked out in the language just loaded.
        delete page;
        // the dashboard's side bar and top bar take the rest of the window
        page = new RefundPage(
            {.cubit = withFixtureParts({}), .actions = recordingActions(), .permissions = permissions},
            &window);
        // Takes 160 off the width and 64 off the height. A window of 1280 x 720 leaves the page
        // 1120 x 656.
        page->setGeometry(160, 64, c.width - 160, c.height - 64);
        page->show();
        // The table is looked up afresh on each try, since it may not be there until the list has
        // arrived. The three rows show that the orders are in it and the column widths can be
        // judged.
        ASSERT_TRUE(testing::spinUntil([&] {
            auto* cell = page->findChild<OrderListCell*>();
            return cell && cell->table() && cell->table()->isVisible() && cell->model()->rowCount() == 3;
        }));
        ASSERT_TRUE(testing::spinPastQueued());
        auto* cell = page->findChild<OrderListCell*>();
        auto* table = cell->table();
        for (const auto& cut : testing::cutOrderTableTexts(*cell)) ADD_FAILURE() << cut.toStdString();
        for (auto* text : page->findChildren<core_module::TextView*>()) {
            // The heading is found by its text in the current language, so the check works the
            // same in all rounds.
            if (text->isVisible() && text->text() == PosTexts::current().total_t()) {
                EXPECT_EQ(text->visibleLines(text->width()).size(), 1) << "the lines' Total heading wraps";
            }
        }
        const int elided = testing::elidedOrderTableCells(*cell);
        if (c.roomy) {
            EXPECT_EQ(elided, 0);
        }
        for (const auto& fault : pavu_test::windowWidthFaults(window)) ADD_FAILURE() << fault.toStdString();
        int totalColumn = -1;
        for (int column = 0; column < cell->model()->columnCount(); ++column)
            if (cell->model()->column(column).heading == PosTexts::current().total_amount())
                totalColumn = column;
        ASSERT_GE(totalColumn, 0);
        auto* header = table->horizontalHeader();
        // The section's start plus its width gives the right edge of the Total, counted along the
        // header. That position does not move with scrolling, so it can be compared with the
        // visible width.
        const int end = header->sectionPosition(totalColumn) + header->sectionSize(totalColumn);
        const int visible = table->viewport()->width();
        // a name is cut (with its tooltip) only where that keeps the Total in view
        if (c.roomy || elided > 0) {
            EXPECT_LE(end, visible) << "the Total ends past the visible width";
        }
        // The scroll range has to cover what does not fit. With a header of 1000 in a width of 800
        // the bar must reach at least 200; where everything fits, the right side is zero or less
        // and the check holds by itself.
        EXPECT_GE(table->horizontalScrollBar()->maximum(), header->length() - visible)
            << "the table scrolls to its last column";
        // and a reader is shown the side scroll bar that reaches it
        for (const auto& cut : pavu_test::cutTableColumnsOf(window)) ADD_FAILURE() << cut.toStdString();
        const auto out = pavu_test::binaryDir() /
                         ("refund_tab_" + std::string(c.language) + "_" + std::to_string(c.width) + ".png");
        EXPECT_TRUE(window.grab().save(QString::fromStdString(out.string())));
    }
    // Later tests share this process and expect English texts laid out from left to right.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    (void)testing::loadTexts("en");
}

TEST_F(RefundPageTest, WithoutPermissionsTheBalanceRowAndTheDateRowAreGone) {
    // Set before open(), which hands the permissions to the page as it builds it.
    permissions = {};
    open(rcDetail(9123, RcJson::array({rcLine(1, "1")}),
                  {{"orderType", 3}, {"orderStatus", 1}, {"paymentStatus", 1}}));
    auto* panel = page->panel();
    EXPECT_FALSE(panel->press("Cancel"));
    EXPECT_FALSE(panel->press("Pay Balance"));
    EXPECT_FALSE(panel->press("Refund"));
    EXPECT_EQ(panel->dateText(), "");
    // Permissions take away buttons and the date row, not information: the amounts paid and still
    // due remain to be read.
    EXPECT_EQ(rcTotalLabels(panel->shownTotals()),
              (QStringList{"Total Refund QTY", "Amount Paid", "Balance Due"}));
}

TEST_F(RefundPageTest, TheRefundDatePickerIsBoundByTheFinancialYearAndDatesTheChosenOrder) {
    auto& cubit = open(rcDetail(9124, RcJson::array({rcLine(1, "1")})));
    const auto before = cubit.state().time;
    // dismissed: nothing changes
    pavu_test::await(page->onDateTime());
    ASSERT_EQ(datePicks.size(), 1u);
    // The picker opens on the date now shown. Its first day is the day of the financial start,
    // with the time left off, and its last day is 1 January of next year by the machine's own
    // clock, so the expected value is worked out from today.
    EXPECT_EQ(datePicks[0].current, toQDateTime(before).date());
    EXPECT_EQ(datePicks[0].firstDay, QDate(2024, 1, 1));
    EXPECT_EQ(datePicks[0].lastDay, QDate(QDate::currentDate().year() + 1, 1, 1));
    EXPECT_EQ(cubit.state().time, before);
    // a pick: the shown date and the order's remembered date
    dateAnswer = QDate(2024, 2, 10);
    pavu_test::await(page->onDateTime());
    ASSERT_TRUE(testing::spinPastQueued());
    // Only the day is compared, since the picker answers with a date and no time.
    EXPECT_EQ(toQDateTime(cubit.state().time).date(), QDate(2024, 2, 10));
    EXPECT_EQ(page->panel()->dateText(), formatDateWith(toQDateTime(cubit.state().time),
                                                        config_module::Config::symbol().dateTimeFormat));
    // no financial start, or none that reads as a date: no first day
    for (const auto& start : std::vector<std::optional<std::string>>{std::nullopt, "soon"}) {
        financialStart = start;
        // The answer is cleared so that these rounds count as dismissed and only the limits given
        // to the picker matter. A start of "soon" cannot be read as a date and has to act like no
        // start at all.
        dateAnswer.reset();
        pavu_test::await(page->onDateTime());
        EXPECT_EQ(datePicks.back().firstDay, std::nullopt);
    }
}

TEST_F(RefundPageTest, TheRefreshAndRefundFromOrderEventsReloadPageOneUntilThePageGoes) {
    auto& cubit = open(rcDetail(9125, RcJson::array({rcLine(1, "1")})));
    // The count is taken just before each event and the wait is for it to grow, so requests of
    // earlier steps cannot satisfy it.
    const auto asked = requestsOf(kRcRecordPath).size();
    core_module::EventHub::fire(RefundFromOrderEvent{"SO-42"});
    ASSERT_TRUE(testing::spinUntil([&] { return requestsOf(kRcRecordPath).size() > asked; }));
    // The event's number becomes the filter and is sent in the request; a refresh, in contrast,
    // empties the filter again and returns to page 1.
    EXPECT_EQ(cubit.state().searchOrderFilterData.orderNo(), "SO-42");
    EXPECT_NE(requestsOf(kRcRecordPath).back().body.find("SO-42"), std::string::npos);
    const auto afterSearch = requestsOf(kRcRecordPath).size();
    core_module::EventHub::fire(RefreshRefundListEvent{});
    ASSERT_TRUE(testing::spinUntil([&] { return requestsOf(kRcRecordPath).size() > afterSearch; }));
    EXPECT_EQ(cubit.state().searchOrderFilterData.orderNo(), "");
    EXPECT_EQ(cubit.state().pageIndex, 1);
    const auto afterRefresh = requestsOf(kRcRecordPath).size();
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"RefundTab"});
    ASSERT_TRUE(testing::spinUntil([&] { return requestsOf(kRcRecordPath).size() > afterRefresh; }));
    // gone: a later event asks nothing; the tab change asked after it proves the bus went on
    delete page;
    page = nullptr;
    // The page is gone and so is the cubit behind the reference above, which must not be used any
    // more. Whatever is asked beyond this count comes from something else.
    const auto afterDispose = requestsOf(kRcRecordPath).size();
    core_module::EventHub::fire(RefreshRefundListEvent{});
    core_module::EventHub::fire(RefundFromOrderEvent{"SO-43"});
    // A new cubit gives the test something definite to wait for, where waiting for nothing to
    // happen would prove little. Its own first load accounts for exactly one request, so a
    // listener left behind by the deleted page would push the count past that.
    auto& other = make();
    ASSERT_TRUE(testing::spinUntil([&] {
        // A cubit that has not started yet is not loading either, so the status must have left its
        // initial value before the idle state means the list is through.
        return other.state().pageStatus != core_module::DataLoadingStatus::initial &&
               !other.state().isLoading;
    }));
    EXPECT_EQ(requestsOf(kRcRecordPath).size(), afterDispose + 1);
}

// The refund tab in the theme the root view gives the application, an order's lines in the panel.
TEST_F(RefundPageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // A named variable, so that the theme is held until the test ends; an unnamed temporary would
    // be gone before the page is built. The page is opened after it and so is made under the
    // theme.
    const pavu_test::ApplicationThemeScope theme;
    window.resize(1280, 800);
    open(rcDetail(9125, RcJson::array({rcLine(1, "3"), rcLine(2, "2")})));
    page->setGeometry(window.rect());
    page->show();
    ASSERT_TRUE(testing::spinPastQueued());
    // The audit returns its findings as text, and an empty text means none. On failure the
    // comparison prints the findings themselves.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

}  // namespace
}  // namespace pos_module
