// A member's coupons page by page and their item ranges, against the dev server.
#include "pos_module/src/screen/member/coupon/member_coupon_bloc.h"
#include "pos_module/src/screen/member_profile/view/member_coupon_table_view.h"

#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/order_coupon_entity.h"

#include <nlohmann/json.hpp>

#include "core_base/src/di/di.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::spinUntil;

// requestsTo and addFault both compare the full request path, so these must match what the bloc's
// calls send, "/api" prefix included.
constexpr const char* kCouponPagePath = "/api/user/posMember/coupon/page";
constexpr const char* kCouponRangePath = "/api/user/posMember/coupon/range";

// Builds a successful page reply. The records text is pasted raw between the brackets, so it must
// be empty or comma-separated JSON values. The size stays 20 whatever is passed, so the caller
// keeps total and pages in step: 21 coupons make 2 pages.
std::string couponPageBody(int current, int pages, int total, const std::string& records) {
    return R"({"code":"1","message":"ok","info":{"total":)" + std::to_string(total) +
           R"(,"size":20,"current":)" + std::to_string(current) + R"(,"pages":)" + std::to_string(pages) +
           R"(,"data":[)" + records + "]}}";
}

class MemberCouponBlocTest : public ::testing::Test {
protected:
    // The order matters: the server must be listening before its base URL goes into the
    // ApiService, and the service must be registered before the bloc exists. If the start fails,
    // gtest skips the test body but still runs TearDown, where resetting an empty bloc does
    // nothing.
    void SetUp() override {
        // Static, so the texts are loaded once per process and not before each test.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        bloc = std::make_unique<MemberCouponBloc>();
    }
    // Undoes SetUp in reverse, so the bloc is gone before its service is unregistered and its
    // server stops.
    void TearDown() override {
        bloc.reset();
        DI::unregister<zq_http_kit::ApiService>();
        server.stop();
    }
    // Counts everything the server has recorded since it started, so a test that wants the
    // requests of a single step has to compare with an earlier count.
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
        return count;
    }
    // Events are handled asynchronously, so a test waits here until no handler is running. A
    // handler waiting on a held request counts as running, so held requests must be released
    // before this is called.
    bool idle() {
        const auto running = bloc->runningHandlers();
        return spinUntil([&] { return *running == 0; });
    }

    devserver::DevServer server;
    std::unique_ptr<MemberCouponBloc> bloc;
};

TEST_F(MemberCouponBlocTest, PagesFollowRefreshChangePageAndLoadMore) {
    // No refresh has named a member yet, so both events must send nothing and leave the state
    // equal to a default one.
    bloc->add(MemberCouponChangePageEvent{2});
    bloc->add(MemberCouponLoadMoreEvent{});
    ASSERT_TRUE(idle());
    EXPECT_EQ(requestsTo(kCouponPagePath), 0);  // no member yet
    EXPECT_EQ(bloc->state(), MemberCouponState{});

    // Answers one request only. The next request for this path falls through to the server's own
    // seed data, which the load-more step below relies on.
    server.addFault({.path = kCouponPagePath,
                     .body = couponPageBody(1, 2, 21, R"({"couponId":41},{"couponId":42})"),
                     .times = 1});
    bloc->add(MemberCouponRefreshEvent{7001});
    // Checked before any waiting: the loading state must already be in place when add returns, not
    // only once the reply arrives.
    EXPECT_TRUE(bloc->state().pagingState.isLoading);
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);
    ASSERT_TRUE(idle());
    EXPECT_EQ(bloc->state().pagingState.keys, std::vector<int64_t>{1});
    EXPECT_EQ(bloc->state().pagingState.nextPageIndex(), 2);
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);
    EXPECT_EQ(bloc->state().total, 21);

    bloc->add(MemberCouponLoadMoreEvent{});  // the seed's page 2 of 2
    ASSERT_TRUE(idle());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // Loading more appends: two coupons from the prepared page 1 and one from the seed's page 2
    // make the three items below.
    EXPECT_EQ(bloc->state().pagingState.keys, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(bloc->state().pagingState.items().size(), 3u);
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);
    // Page 2 of 2 is loaded, so another load-more must not reach the server. The count is taken
    // first, so the check holds whatever was asked before.
    const int asked = requestsTo(kCouponPagePath);
    bloc->add(MemberCouponLoadMoreEvent{});
    ASSERT_TRUE(idle());
    EXPECT_EQ(requestsTo(kCouponPagePath), asked);

    // a failure keeps the coupons and records its error; a later success clears it
    server.addFault({.path = kCouponPagePath,
                     .body = R"({"code":"500","message":"coupons down","info":null})",
                     .times = 1});
    bloc->add(MemberCouponChangePageEvent{2});
    ASSERT_TRUE(idle());
    // Asserted, not just expected, because the next line dereferences the error.
    ASSERT_TRUE(bloc->state().pagingState.error);
    EXPECT_EQ(bloc->state().pagingState.error->message, QStringLiteral("coupons down"));
    EXPECT_EQ(bloc->state().total, 21);
    bloc->add(MemberCouponChangePageEvent{2});
    ASSERT_TRUE(idle());
    EXPECT_FALSE(bloc->state().pagingState.error);
    // Changing the page replaces what was collected, where loading more adds to it: the keys go
    // from {1, 2} to {2}.
    EXPECT_EQ(bloc->state().pagingState.keys, std::vector<int64_t>{2});
    const auto requests = server.requests();
    EXPECT_NE(requests.back().body.find(R"("page":2)"), std::string::npos);

    // a page holding a record that is no coupon fails as a whole
    server.addFault(
        {.path = kCouponPagePath, .body = couponPageBody(1, 1, 2, R"({"couponId":43},5)"), .times = 1});
    // Coupon 43 is readable but the bare 5 beside it is not, so neither is kept. The member is new
    // as well, so no coupons of 7001 may remain either.
    bloc->add(MemberCouponRefreshEvent{7003});
    ASSERT_TRUE(idle());
    EXPECT_TRUE(bloc->state().pagingState.error);
    EXPECT_TRUE(bloc->state().pagingState.items().empty());
}

TEST_F(MemberCouponBlocTest, AReplyForThePreviousMemberIsDropped) {
    // Only requests whose body names member 7001 are held, so the request for 7002 can overtake
    // it.
    server.addFault({.path = kCouponPagePath, .hold = true, .bodyContains = R"("memberId":7001)"});
    bloc->add(MemberCouponRefreshEvent{7001});
    // The first request must have reached the server before the second member is chosen, otherwise
    // the replies would not be certain to arrive in reverse order.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    server.addFault({.path = kCouponPagePath,
                     .body = couponPageBody(1, 1, 1, R"({"couponId":51})"),
                     .bodyContains = R"("memberId":7002)"});
    bloc->add(MemberCouponRefreshEvent{7002});
    // idle() would not do here, since the first member's reply is still held. The end of loading
    // shows that the second member's page has landed.
    ASSERT_TRUE(spinUntil([&] { return !bloc->state().pagingState.isLoading; }));
    server.clearFaults();
    server.releaseHeld();  // the first member's page (the seed's) arrives last
    ASSERT_TRUE(idle());
    EXPECT_EQ(bloc->state().memberId, 7002);
    ASSERT_EQ(bloc->state().pagingState.items().size(), 1u);
    EXPECT_EQ(bloc->state().pagingState.items()[0].couponId, 51);
    EXPECT_EQ(bloc->state().total, 1);
}

TEST_F(MemberCouponBlocTest, RangesLoadOnDemandAndGoWithTheMember) {
    bloc->add(MemberCouponRefreshEvent{7001});
    ASSERT_TRUE(idle());
    // twice while the first still runs: two requests; loaded: none; scope 0: never
    bloc->add(MemberCouponToggleRangeEvent{31, 1});
    bloc->add(MemberCouponToggleRangeEvent{31, 1});
    bloc->add(MemberCouponToggleRangeEvent{32, 0});
    ASSERT_TRUE(idle());
    bloc->add(MemberCouponToggleRangeEvent{31, 1});
    ASSERT_TRUE(idle());
    EXPECT_EQ(requestsTo(kCouponRangePath), 2);
    // at() throws on a missing key, so this also proves that the entry exists. Scope 0 leaves no
    // entry at all, not an empty text.
    EXPECT_EQ(bloc->state().ranges.at(31), "Basmati Rice, Brown Sugar");
    EXPECT_FALSE(bloc->state().ranges.contains(32));

    // a failure leaves no entry, so the next toggle asks again; an answer without "items" is empty
    server.addFault(
        {.path = kCouponRangePath, .body = R"({"code":"500","message":"no","info":null})", .times = 1});
    bloc->add(MemberCouponToggleRangeEvent{33, 2});
    ASSERT_TRUE(idle());
    EXPECT_FALSE(bloc->state().ranges.contains(33));
    server.addFault(
        {.path = kCouponRangePath, .body = R"({"code":"1","message":"ok","info":{}})", .times = 1});
    bloc->add(MemberCouponToggleRangeEvent{33, 2});
    ASSERT_TRUE(idle());
    // An empty text is a loaded result, unlike the missing entry after the failure above. The
    // loading mark must be gone after either outcome.
    EXPECT_EQ(bloc->state().ranges.at(33), "");
    EXPECT_TRUE(bloc->state().rangeLoadingIds.empty());

    bloc->add(MemberCouponRefreshEvent{7002});
    // Checked before the reply: the old member's ranges go as soon as the refresh is added, not
    // when the new page arrives.
    EXPECT_TRUE(bloc->state().ranges.empty());
    ASSERT_TRUE(idle());
}

TEST(MemberCouponEvents, TextForms) {
    EXPECT_EQ(MemberCouponRefreshEvent{7}.toString(), "MemberCouponEvent.refresh(memberId: 7)");
    EXPECT_EQ(MemberCouponLoadMoreEvent{}.toString(), "MemberCouponEvent.loadMore()");
    EXPECT_EQ(MemberCouponChangePageEvent{3}.toString(), "MemberCouponEvent.changePage(page: 3)");
    EXPECT_EQ((MemberCouponToggleRangeEvent{4, 1}.toString()),
              "MemberCouponEvent.toggleRange(couponId: 4, itemScopeType: 1)");
    // Only the start is compared, so fields added further along in the state do not break this
    // test.
    EXPECT_TRUE(MemberCouponState{}.toString().startsWith("MemberCouponState(memberId: null"));
}

TEST_F(MemberCouponBlocTest, TheTableShowsTheIndicatorTheEmptyTextAndThePagerAsTheStateSays) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    // The view works on the fixture's bloc by reference. As a local it is destroyed before
    // TearDown resets that bloc.
    MemberCouponTableView view(*bloc);
    view.resize(1100, 600);
    view.show();
    EXPECT_TRUE(view.emptyView());
    EXPECT_FALSE(view.pager()->isVisible());

    server.addFault({.path = kCouponPagePath, .hold = true, .bodyContains = R"("memberId":7001)"});
    bloc->add(MemberCouponRefreshEvent{7001});
    // released only once held: a request still on its way would be held after the release
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // The state change reaches the widgets through posted events, so these must be delivered
    // before the view is looked at.
    pavu_test::drainPostedEvents();
    EXPECT_TRUE(view.loadingIndicator());  // not the previous member's coupons
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(idle());
    pavu_test::drainPostedEvents();
    ASSERT_TRUE(view.table() && view.table()->isVisible());
    EXPECT_EQ(view.loadingIndicator(), nullptr);
    EXPECT_TRUE(view.pager()->isVisible());
    EXPECT_EQ(view.pager()->pageCount(), 2);

    // Without a times limit or a body filter this answers each later page request, with zero pages
    // and no records.
    server.addFault({.path = kCouponPagePath, .body = couponPageBody(1, 0, 0, "")});
    // Page indexes start at 0, so this moves to the second page. Without it the final check for
    // index 0 would pass even if nothing reset the page.
    bloc->pageController()->setCurrentPage(1);
    bloc->add(MemberCouponRefreshEvent{7002});
    ASSERT_TRUE(idle());
    pavu_test::drainPostedEvents();
    ASSERT_TRUE(view.emptyView());
    EXPECT_EQ(static_cast<core_module::ListEmptyView*>(view.emptyView())->text(), "Nothing to see here.");
    EXPECT_FALSE(view.pager()->isVisible());
    EXPECT_EQ(bloc->pageController()->currentPage(), 0);  // a new member starts on page 1
}

TEST(MemberCouponRows, TextsOverTypesScopesAndDates) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    data_module::initDataJsonConvert();
    // Separators and date order differ from a plain number or ISO date, so the expected texts
    // prove that the settings are used: 1500 becomes 1.500,00 and 2024-05-01 becomes 01/05/2024.
    auto symbol = testing::kenyanShillings();
    symbol.groupSep = QStringLiteral(".");
    symbol.decimalSep = QStringLiteral(",");
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    testing::ScopedSymbol scoped(symbol);
    struct Case {
        const char* json;
        const char* type;
        const char* rule;
        const char* range;
        const char* validity;
    };
    // The cases cover the gaps as well: an end date alone is shown by itself, while a start
    // without an end gives "--". The unlisted type 9 reads like type 2, missing amounts count as 0
    // and a missing scope reads like scope 0. For a discount, deductionAmount is a percentage, so
    // 10 becomes 10%.
    const Case kCases[] = {
        {R"({"couponType":4,"deductionAmount":"1500","itemScopeType":1,"validStartTime":"2024-05-01 00:00:00","validEndTime":"2024-05-31 23:59:59"})",
         "Cash Coupon", "Deduct KSh1.500,00", "Specific Products", "01/05/2024 - 31/05/2024"},
        {R"({"couponType":6,"deductionAmount":"5","thresholdAmount":"100","itemScopeType":2,"validEndTime":"2024-05-31 23:59:59"})",
         "Threshold Coupon", "Minimum spend KSh100,00, deduct KSh5,00", "Specific Categories", "31/05/2024"},
        {R"({"couponType":2,"deductionAmount":"10","thresholdAmount":"100","itemScopeType":0,"validStartTime":"2024-05-01 00:00:00"})",
         "Discount Coupon", "Minimum spend KSh100,00, discount rate 10%", "All Products", "--"},
        {R"({"couponType":9})", "Discount Coupon", "Minimum spend KSh0,00, discount rate 0%", "All Products",
         "--"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.json);
        const auto read =
            data_module::fromJsonAsT<data_module::OrderCoupon>(nlohmann::ordered_json::parse(c.json));
        ASSERT_TRUE(read);
        const auto& coupon = *read;
        const auto row = memberCouponRow(coupon);
        EXPECT_EQ(row.value("type").toString(), QString::fromUtf8(c.type));
        EXPECT_EQ(row.value("usageRule").toString(), QString::fromUtf8(c.rule));
        EXPECT_EQ(row.value("productRange").toString(), QString::fromUtf8(c.range));
        EXPECT_EQ(row.value("validity").toString(), QString::fromUtf8(c.validity));
    }
}

}  // namespace
}  // namespace pos_module
