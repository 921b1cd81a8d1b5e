// The order history tab against tools/devserver and the real sync thread: the request body the
// filter makes, the pages and their first orders, the newest answer only, the right pane by order
// class and permission, the serial check before a balance payment, refund, print, the print
// shortcut and the cancellations.
#include "pos_module/src/screen/order/page/order_page.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/order/bloc/order_cubit.h"
#include "pos_module/src/screen/order/view/order_detail_pane.h"
#include "pos_module/src/screen/order/view/order_left_view.h"
#include "pos_module/src/screen/order/view/search_order_head_page.h"
#include "pos_module/src/screen/payment_result/view/order_preview_receipt_page.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/screen/settlement/balance_settlement.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/ui/cell/order_list_cell.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/table_text_audit.h"
#include "pos_module/test/user_open_service_stub.h"
#include "service_module/src/user/open_user_permission.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using OpJson = nlohmann::ordered_json;

// The same two paths are used to stage answers and to pick requests out of the server's record, so
// a changed route has to be changed here once. The first answers the list requests, the second the
// detail of a single order.
constexpr const char* kOpRecordPath = "/api/pos/posOrder/order/record";
constexpr const char* kOpInfoPath = "/api/pos/posOrder/order/info";

// Code "1" makes this an answer the client takes as a success. A test that needs a refusal builds
// its own envelope with another code and a message.
std::string opEnvelope(const OpJson& info) {
    return OpJson{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

// The total is independent of the ids, so a test can announce 45 orders while sending two rows.
// "pages" stays at 1 even then, yet the paginator is expected to show three pages, so the page
// count has to come from the total and the page size of 20.
OpJson opPage(std::vector<int64_t> ids, int64_t total) {
    OpJson data = OpJson::array();
    for (const auto id : ids) data.push_back({{"id", id}, {"number", "PS-" + std::to_string(id)}});
    return {{"total", total}, {"size", 20}, {"current", 1}, {"pages", 1}, {"data", data}};
}

OpJson opLine(int64_t id, const char* nums, OpJson extra = OpJson::object()) {
    OpJson line = {{"id", id},
                   {"goodsId", 70 + id},
                   {"goodSpecificsInfoId", 500 + id},
                   {"goodsName", "Line " + std::to_string(id)},
                   {"nums", nums},
                   {"finalPriceIncludingTax", "10"},
                   {"finalPriceTaxIncluded", "10"}};
    // Applied after the defaults, so a key in extra replaces the default of the same name and a
    // new key, such as "isSerial", is added.
    for (const auto& [key, value] : extra.items()) line[key] = value;
    return line;
}

// With its defaults the order is a plain one: two totals, and a refund button where permitted. The
// amounts agree with each other, 40 paid and 60 due making 100. The form argument overrides single
// fields of the head in the way extra does for a line.
OpJson opDetail(int64_t id, OpJson lines, OpJson form = OpJson::object()) {
    OpJson head = {{"id", id},
                   {"number", "PS-" + std::to_string(id)},
                   {"refundStatus", 0},
                   {"orderType", 1},
                   {"orderStatus", 2},
                   {"paymentStatus", 2},
                   {"actual", "100"},
                   {"paidDepositAmount", "40"},
                   {"balanceDueAmount", "60"}};
    for (const auto& [key, value] : form.items()) head[key] = value;
    return {{"form", head}, {"infoList", std::move(lines)}, {"settlementList", OpJson::array()}};
}

// A part-paid credit sale of two lines, the second with serial numbers.
OpJson opCreditSale(int64_t id) {
    // The quantities 2 and 1 give the "Total QTY 3" the pane test expects. The serial line matters
    // too: it has no numbers chosen, which lets a test show that a credit order is paid without
    // the serial check.
    return opDetail(id, OpJson::array({opLine(1, "2"), opLine(2, "1", {{"isSerial", true}})}),
                    {{"orderType", 3},
                     {"orderStatus", 1},
                     {"paymentStatus", 1},
                     {"customerNumber", "C-4401"},
                     {"customerName", "Amina Otieno"},
                     {"customerPhone", "0712345678"},
                     {"data", "deliver after 5"},
                     {"actual", "3600"},
                     {"paidDepositAmount", "2000"},
                     {"balanceDueAmount", "1600"}});
}

// A part-paid pre-sale order whose one line needs serial numbers.
OpJson opPresale(int64_t id, const char* nums = "2.5") {
    // The order type stays at the 1 of opDetail. What sets the order apart from a plain one is the
    // line with promotionActType 5 and its serial flag, together with the two statuses of 1. The
    // default quantity of 2.5 is there for the rounding of the required serial count.
    return opDetail(id, OpJson::array({opLine(1, nums, {{"promotionActType", 5}, {"isSerial", true}})}),
                    {{"orderStatus", 1}, {"paymentStatus", 1}});
}

// Uses the application's own conversion, so a hand-made entity has been read by the same rules as
// a served one. The result is dereferenced unchecked: the JSON has to be convertible.
data_module::OrderDetailEntity opEntity(const OpJson& json) {
    return *data_module::fromJsonAsT<data_module::OrderDetailEntity>(json);
}

// The tests stage answers on a local server, open the page or a bare cubit, and then compare its
// state with the requests the server recorded. Dialogs and navigation are replaced by callbacks
// that write into the fields below. Answers have to be staged before openPage(), because opening
// the page already asks for the list and the first detail.
class OrderPageTest : public testing::PosSyncThreadFixture, protected testing::RootWindowParts {
protected:
    // The order counts: the server is started before its base URL is read, and the API and user
    // services are registered before a test builds a page or cubit that looks them up.
    void SetUp() override {
        PosSyncThreadFixture::SetUp();
        // Static, so the English texts are loaded once for the whole process and not again for
        // each test. A test that switches the language therefore has to load English again before
        // it ends.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_GT(server.start(), 0);
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        // The widest set the tests of this fixture use. A test that wants fewer buttons assigns a
        // smaller set to users->granted, which takes effect when the pane is next built.
        users->granted = service_module::OpenUserPermission::fromCodes(
            {"posRefund_refund", "posOrder_cancel", "posOrder_partpay", "posPresale_cancelOrder",
             "posPresale_payBalance"});
        // The fixture keeps a pointer to the very object it registers, so a later change to
        // users->granted is what the page sees.
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        showRootWindow({1280, 800});
        // A toast left by an earlier test would otherwise be read as this test's message. Deleting
        // a null pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
    }
    // Takes things down from the outside in: the page and the cubits first, since their callbacks
    // point into this fixture, then the registrations and the server they talk to, and the base
    // fixture last.
    void TearDown() override {
        delete page;
        page = nullptr;
        // Covers the cubits made by makeCubit(). The page's own cubit is not in this list.
        for (auto& cubit : cubits) cubit->close();
        cubits.clear();
        // A test that stops at a failed assertion may leave an answer held back. Releasing it here
        // lets the waiting request end before the server is stopped.
        server.releaseHeld();
        // The refund test begins by showing that nothing happens without a tab router and without
        // a dashboard. A router or dashboard left over from another test would break that, so both
        // are cleared after each test, including those that set neither.
        navigator->setTabsRouter(nullptr);
        core_module::DI::unregister<PosDashboardBloc>();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // Stages a list answer that stays in force for repeated requests. With a bodyContains text it
    // answers just the bodies holding that text; left empty, it answers any list request. The
    // tests register the narrow answers before the general one. With hold set, the answer waits
    // until releaseHeld().
    void servePage(OpJson page, std::string bodyContains = {}, bool hold = false) {
        server.addFault({.path = kOpRecordPath,
                         .body = opEnvelope(page),
                         .hold = hold,
                         .bodyContains = std::move(bodyContains)});
    }
    // Matched by the id in the query, so each order has its own answer and the details of several
    // orders can be staged side by side in any order.
    void serveDetail(int64_t id, OpJson detail, bool hold = false) {
        server.addFault({.path = kOpInfoPath,
                         .body = opEnvelope(detail),
                         .query = {{"id", std::to_string(id)}},
                         .hold = hold});
    }
    // The callbacks capture the fixture, so a cubit built from these parameters must not outlive
    // it. The coroutines here await nothing and so run to their end when called; what a test has
    // to wait for is the code that calls them.
    OrderCubit::Params cubitParams() {
        return {.storeId = testing::kFixtureStoreId,
                .companyId = testing::kFixtureCompanyId,
                .selectSerials = [this](std::shared_ptr<const SerialSelectorQuery> query)
                    -> QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> {
                    // Recorded before the answer is looked at, so a cancelled selector counts as
                    // opened too.
                    queries.push_back(query);
                    // An empty selectorAnswer plays the user who closes the selector. A set one
                    // comes back as a single item carrying those serial numbers, even if they are
                    // fewer than required.
                    if (!selectorAnswer) co_return std::nullopt;
                    data_module::SkuItem goods;
                    goods.serials = *selectorAnswer;
                    co_return std::vector<data_module::SkuItem>{goods};
                },
                .openRetailBalance =
                    [this](const data_module::OrderDetailEntity& d) { retailBalances.push_back(d); },
                .openPresaleBalance = [this](data_module::OrderDetailEntity d) -> QCoro::Task<> {
                    presaleBalances.push_back(std::move(d));
                    co_return;
                }};
    }
    // Stands in for the dialogs and pages the order page would open. The cancel callbacks answer
    // with cancelAnswer and presaleCancelAnswer, both empty at first, so a cancellation is
    // abandoned until the test sets an answer.
    OrderPageActions recordingActions() {
        return {.openRetailCancel =
                    [this](data_module::OrderDetailEntity) -> QCoro::Task<std::optional<int64_t>> {
                    ++retailCancels;
                    co_return cancelAnswer;
                },
                .refundCancelledOrder = [this](std::optional<data_module::OrderDetailEntity> d,
                                               int64_t type) -> QCoro::Task<> {
                    // Stores the order id with the refund type. An id of 0 means that the callback
                    // got no detail or a detail without an id; a detail that is present must have
                    // a form.
                    wholeRefunds.emplace_back(d ? d->form->id.value_or(0) : 0, type);
                    co_return;
                },
                .openPresaleCancel =
                    [this](int64_t id) -> QCoro::Task<std::optional<data_module::OrderDetailEntity>> {
                    presaleCancels.push_back(id);
                    co_return presaleCancelAnswer;
                },
                .startWholeOrderRefund =
                    [this](std::optional<data_module::OrderDetailEntity> d) -> QCoro::Task<> {
                    // This callback is given no refund type, so the 1 is supplied here. It lets
                    // both refund callbacks share one list of pairs.
                    wholeRefunds.emplace_back(d ? d->form->id.value_or(0) : 0, 1);
                    co_return;
                },
                .openOrderDetail = [this](int64_t id) { detailsOpened.push_back(id); },
                .printOnDesk = [this](ReceiptOutputParams p) -> QCoro::Task<> {
                    deskPrints.push_back(std::move(p));
                    co_return;
                }};
    }
    // The page in the window; its first page and the first order's detail are through.
    // A dashboard granting the order and refund tabs, registered where the pages look for it.
    static std::shared_ptr<PosDashboardBloc> registerOrderAndRefundDashboard() {
        // Captured by copy in the permission callback below, which may be called long after this
        // function has returned.
        const auto tabsGranted =
            service_module::OpenUserPermission::fromCodes({"posOrders_see", "posRefund_see"});
        auto dashboard = std::make_shared<PosDashboardBloc>(
            PosDashboardSession{.permission = [tabsGranted] { return tabsGranted; }});
        // The tabs are loaded in answer to this event and need not be there on return. Callers
        // wait until tabIndexOfRoute("RefundRoute") is no longer negative before they use an
        // index.
        dashboard->add(PosDashboardLoadTabEvent{});
        core_module::DI::registerSingleton<PosDashboardBloc>(dashboard);
        return dashboard;
    }

    // Opens the page and waits in three steps: for the list, for the first order's detail, and for
    // the queued drawing. The checks are EXPECTs because a fatal assertion cannot be used in a
    // function that returns a value; after a failure the test carries on with the page as it
    // stands.
    OrderPage& openPage(bool recordActions = true) {
        page = new OrderPage({.cubit = cubitParams(),
                              .actions = recordActions ? recordingActions() : OrderPageActions{},
                              .debounce = {}},
                             &window);
        page->setGeometry(window.rect());
        page->show();
        // The loading flag alone would not do, since it may still be down before the first request
        // has gone out. A recorded request together with a lowered flag shows that the list call
        // is through.
        EXPECT_TRUE(testing::spinUntil(
            [&] { return !requestsOf(kOpRecordPath).empty() && !page->cubit().state().isLoading; }));
        // A missing or empty list has no first order, so there is no detail to wait for and the
        // step ends at once.
        EXPECT_TRUE(testing::spinUntil([&] {
            const auto& s = page->cubit().state();
            return !s.orderList || s.orderList->empty() || s.orderDetail.has_value();
        }));
        EXPECT_TRUE(testing::spinPastQueued());  // the views have drawn it
        return *page;
    }
    // A bare cubit over the fixture's store.
    OrderCubit& makeCubit() {
        // The vector holds shared pointers, so the returned reference stays valid when later calls
        // make the vector grow. TearDown() closes the cubits.
        cubits.push_back(OrderCubit::create(cubitParams()));
        return *cubits.back();
    }
    // Returns copies in the order the server recorded them. Tests take the size before a step and
    // compare it afterwards, which tells one new request from none or two.
    std::vector<devserver::RecordedRequest> requestsOf(const char* path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    // Needs at least one recorded list request, because back() on an empty vector is undefined. A
    // request counts as soon as the server has recorded it, so the body can be read while its
    // answer is still held back.
    OpJson lastBody() const { return OpJson::parse(requestsOf(kOpRecordPath).back().body); }
    // The order whose detail is loaded, as opposed to the highlighted row that selectedOrderId()
    // gives. The two differ while a detail is on its way, and the tests of late answers check
    // both.
    std::optional<int64_t> shownOrderId() const {
        const auto& detail = page->cubit().state().orderDetail;
        return detail && detail->form ? detail->form->id : std::nullopt;
    }
    // Reads the flag on the rows themselves and stops at the first one set. No list and no
    // selected row both give an empty result.
    std::optional<int64_t> selectedOrderId() const {
        const auto& list = page->cubit().state().orderList;
        if (list)
            for (const auto& order : *list)
                if (order.selected) return order.id;
        return std::nullopt;
    }
    // A fatal failure in here ends just this helper, not the test that called it. The second wait
    // lets the widgets catch up with the state, so that buttons pressed next belong to the new
    // detail.
    void waitForDetail(int64_t id) {
        ASSERT_TRUE(testing::spinUntil([&] { return shownOrderId() == id; }));
        ASSERT_TRUE(testing::spinPastQueued());
    }

    devserver::DevServer server;
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    OrderPage* page = nullptr;
    std::vector<std::shared_ptr<OrderCubit>> cubits;
    // Empty means the selector is cancelled; a value is what the user is taken to have chosen.
    // Tests change it between calls on the same cubit.
    std::optional<std::vector<std::string>> selectorAnswer;
    std::vector<std::shared_ptr<const SerialSelectorQuery>> queries;
    std::vector<data_module::OrderDetailEntity> retailBalances;
    std::vector<data_module::OrderDetailEntity> presaleBalances;
    int retailCancels = 0;
    std::optional<int64_t> cancelAnswer;
    std::vector<int64_t> presaleCancels;
    std::optional<data_module::OrderDetailEntity> presaleCancelAnswer;
    // Pairs of order id and refund type, filled by both refund callbacks.
    std::vector<std::pair<int64_t, int64_t>> wholeRefunds;
    std::vector<int64_t> detailsOpened;
    std::vector<ReceiptOutputParams> deskPrints;
};

// ---- the request body

TEST_F(OrderPageTest, TheRequestBodyFollowsTheFilterAsTheServerReceivesIt) {
    // An empty page answers each request, so no detail is asked for and the list bodies are all
    // there is to look at.
    servePage(opPage({}, 0));
    auto& cubit = makeCubit();
    // A marker for keys that must not be sent at all, as opposed to keys sent with null. The
    // server can tell the two apart, so the cases do as well.
    const OpJson absent = "<absent>";
    // A case names just the keys it cares about; other keys in the body are not looked at. Fields
    // left out of the input keep their defaults.
    struct Case {
        const char* name;
        SearchOrderFilterInput input;
        std::vector<std::pair<const char*, OpJson>> expected;
    };
    // The second case traces the conversions: " PS-1 " is trimmed to "PS-1", the member id "12.7"
    // is cut to 12, and the amounts 100 and 20 are sent as minimum 20 and maximum 100. Refund
    // status and refund type are set as well, yet must leave no trace in an order list request. In
    // the last case "abc" counts as 0, which is above -1, so the two texts change places
    // unaltered.
    const std::vector<Case> cases = {
        {"the empty filter: the always-present keys",
         {},
         {{"page", 1},
          {"size", 20},
          {"refundStatusList", nullptr},
          {"numberList", nullptr},
          {"subNumberList", nullptr},
          {"customerIdList", nullptr},
          {"customerNameList", nullptr},
          {"retailerIdList", OpJson::array({"311"})},
          {"startTime", nullptr},
          {"endTime", nullptr},
          {"serialNumber", ""},
          {"orderType", nullptr},
          {"startDate", absent},
          {"endDate", absent},
          {"data", absent},
          {"goods", absent},
          {"minAmount", absent},
          {"maxAmount", absent},
          {"promotionTypes", absent},
          {"paymentStatus", absent},
          {"orderStatus", absent},
          {"peopleName", absent}}},
        {"every filter set: trimmed, the member id cut, the amounts exchanged",
         {.number = " PS-1 ",
          .memberId = "12.7",
          .memberName = " Ann ",
          .createDate = {.start = "2024-03-01 00:00:00", .end = "2024-03-05 23:59:59"},
          .refundStatus = {.value = "2"},
          .orderDate = {.start = "2024-02-01 00:00:00", .end = "2024-02-02 23:59:59"},
          .refundType = {.value = "1"},
          .promotionType = {.value = "3"},
          .serialNo = " SN-9 ",
          .note = "gift",
          .productName = " tea ",
          .minPrice = "100",
          .maxPrice = "20",
          .peopleName = " Bob ",
          .paymentStatus = 1,
          .retailOrderStatus = 2},
         {{"numberList", OpJson::array({"PS-1"})},
          {"subNumberList", nullptr},
          {"customerIdList", OpJson::array({12})},
          {"customerNameList", OpJson::array({"Ann"})},
          {"startTime", "2024-03-01 00:00:00"},
          {"endTime", "2024-03-05 23:59:59"},
          {"startDate", "2024-02-01 00:00:00"},
          {"endDate", "2024-02-02 23:59:59"},
          {"serialNumber", "SN-9"},
          {"data", "gift"},
          {"goods", OpJson::array({"tea"})},
          {"minAmount", "20"},
          {"maxAmount", "100"},
          {"promotionTypes", OpJson::array({3})},
          {"paymentStatus", 1},
          {"orderStatus", 2},
          {"peopleName", "Bob"},
          {"refundStatusList", nullptr},
          {"orderType", nullptr},
          {"refundTypeList", absent},
          {"refundPeopleName", absent},
          {"appSearchKeyword", absent},
          {"needItem", absent}}},
        {"a receipt number, a member id that is no number, a promotion type that is no integer",
         {.number = "R-7",
          .noKind = SearchOrderFilterData::kReceiptNo,
          .memberId = "abc",
          .promotionType = {.value = "3.5"},
          .minPrice = "x",
          .maxPrice = "5"},
         {{"numberList", nullptr},
          {"subNumberList", OpJson::array({"R-7"})},
          {"customerIdList", OpJson::array({0})},
          {"promotionTypes", absent},
          {"minAmount", "x"},  // counts as 0: not above 5
          {"maxAmount", "5"}}},
        {"an unreadable minimum counts as 0 against a negative maximum",
         {.minPrice = "abc", .maxPrice = "-1"},
         {{"minAmount", "-1"}, {"maxAmount", "abc"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cubit.applyFilter(SearchOrderFilterData(c.input));
        // Counted after applyFilter() and right before changePage(), so the one further request is
        // known to be this case's, and lastBody() cannot return the body of the case before.
        const auto asked = requestsOf(kOpRecordPath).size();
        pavu_test::await(cubit.changePage(1));
        ASSERT_EQ(requestsOf(kOpRecordPath).size(), asked + 1);
        const auto body = lastBody();
        for (const auto& [key, value] : c.expected) {
            SCOPED_TRACE(key);
            // For a key that should be there, value() falls back to the marker when it is missing.
            // The comparison then fails with both values printed instead of throwing.
            if (value == absent)
                EXPECT_FALSE(body.contains(key));
            else
                EXPECT_EQ(body.value(key, absent), value);
        }
    }
}

// ---- pages

TEST_F(OrderPageTest, FortyFiveOrdersGiveThreePagesEachShowingItsFirstOrder) {
    // The comma after the 3 keeps the text from matching a page such as 30. This answer is staged
    // ahead of the general one, which would fit a request for page 3 as well.
    servePage(opPage({3001, 3002}, 45), "\"page\":3,");
    servePage(opPage({1001, 1002, 1003}, 45));
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1")})));
    serveDetail(1002, opDetail(1002, OpJson::array({opLine(1, "1")})));
    serveDetail(3001, opDetail(3001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(1001);
    // 45 orders at 20 a page are 20, 20 and 5, hence three pages, although the served rows are far
    // fewer.
    EXPECT_EQ(shown.leftView()->pagination()->pageCount(), 3);
    EXPECT_TRUE(shown.leftView()->pageRow()->isVisibleTo(shown.leftView()));
    EXPECT_EQ(selectedOrderId(), 1001);

    // another order of the page
    pavu_test::await(shown.cubit().selectOrder("1002", 1));
    // selectOrder() has been awaited to its end, so the highlight and the detail can both be
    // checked without a further wait.
    EXPECT_EQ(selectedOrderId(), 1002);
    EXPECT_EQ(shownOrderId(), 1002);

    // the paginator's third page: "page" 3, its first order chosen and shown
    shown.paginator()->navigateToPage(2);
    waitForDetail(3001);
    EXPECT_EQ(lastBody().at("page"), 3);
    EXPECT_EQ(lastBody().at("size"), 20);
    // The paginator counts from 0 and the cubit from 1, as the request does: index 2 there is page
    // 3 here.
    EXPECT_EQ(shown.cubit().pageIndex(), 3);
    EXPECT_EQ(selectedOrderId(), 3001);
    // The two rows of page 3 have replaced the three of page 1; they are not appended to them.
    EXPECT_EQ(shown.leftView()->orderList()->model()->rowCount(), 2);
}

TEST_F(OrderPageTest, AFilterMatchingNothingShowsThePlaceholderAndHidesThePaginator) {
    // Matches the body as it is sent, compact and without spaces, so the text has to be written in
    // the same form.
    servePage(opPage({}, 0), "\"numberList\":[\"none\"]");
    servePage(opPage({1001}, 1));
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(1001);
    EXPECT_FALSE(shown.pane()->showsPlaceholder());

    shown.leftView()->onSearch(SearchOrderFilterData::ofOrderNo("none"));
    // A detail is shown at this point, so the condition cannot hold before the search has been
    // answered.
    ASSERT_TRUE(testing::spinUntil(
        [&] { return !shown.cubit().state().orderDetail && !shown.cubit().state().isLoading; }));
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(lastBody().at("page"), 1);
    // An answer without orders gives a list that is present but empty, which is not the same state
    // as having no list at all.
    ASSERT_TRUE(shown.cubit().state().orderList.has_value());
    EXPECT_TRUE(shown.cubit().state().orderList->empty());
    EXPECT_TRUE(shown.pane()->showsPlaceholder());
    EXPECT_FALSE(shown.leftView()->pageRow()->isVisibleTo(shown.leftView()));
}

TEST_F(OrderPageTest, AFailedPageKeepsTheListTheDetailAndTheTotalAndSaysWhy) {
    // The refusal is carried by the envelope's code, and its message is what the user should read.
    // It is bound to page 2, so the page itself still opens normally.
    server.addFault({.path = kOpRecordPath,
                     .body = OpJson{{"code", "500"}, {"message", "Server is busy"}, {"info", nullptr}}.dump(),
                     .bodyContains = "\"page\":2,"});
    servePage(opPage({1001, 1002}, 30));
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(1001);
    // A copy of the state and not a reference to it, since the comparison after the failed call
    // needs the values from before.
    const auto before = shown.cubit().state();

    pavu_test::await(shown.cubit().changePage(2));
    // The failure has to lower the loading flag as well, though it leaves the list, the detail and
    // the total untouched.
    EXPECT_FALSE(shown.cubit().state().isLoading);
    EXPECT_EQ(shown.cubit().state().orderList, before.orderList);
    EXPECT_EQ(shown.cubit().state().orderDetail, before.orderDetail);
    EXPECT_EQ(shown.cubit().state().totalSize, 30);
    EXPECT_EQ(testing::toastLabelsText(), "Server is busy");
}

TEST_F(OrderPageTest, TheRefreshEventAndTheTabEventReloadPageOne) {
    // A total of 25 makes two pages. The test goes to page 2 before each event, or types a search,
    // so that a return to page 1 or to the empty filter can be seen.
    servePage(opPage({1001}, 25));
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(1001);
    pavu_test::await(shown.cubit().changePage(2));
    EXPECT_EQ(lastBody().at("page"), 2);

    // a typed search, then the refresh: the empty filter and page 1
    shown.leftView()->onSearch(SearchOrderFilterData::ofOrderNo("PS-1001"));
    ASSERT_TRUE(
        testing::spinUntil([&] { return lastBody().at("numberList") == OpJson::array({"PS-1001"}); }));
    auto asked = requestsOf(kOpRecordPath).size();
    // A refresh drops the typed search: the filter in the state is the empty one again and the
    // number list goes out as null. The tab event further down behaves differently and keeps the
    // filter.
    core_module::EventHub::fire(RefreshOrderListEvent{});
    ASSERT_TRUE(testing::spinUntil([&] { return requestsOf(kOpRecordPath).size() == asked + 1; }));
    EXPECT_EQ(lastBody().at("page"), 1);
    EXPECT_EQ(lastBody().at("numberList"), nullptr);
    EXPECT_EQ(shown.cubit().state().searchOrderFilterData, SearchOrderFilterData::empty());
    EXPECT_EQ(shown.cubit().syncedOrderStatus(), "Synced Orders");

    // the orders tab shown again: page 1 with the filter in force; another tab's name changes nothing
    ASSERT_TRUE(testing::spinUntil([&] { return !shown.cubit().state().isLoading; }));
    // The refresh cleared the search, so it is typed again to have a filter in force when the tab
    // event comes.
    shown.leftView()->onSearch(SearchOrderFilterData::ofOrderNo("PS-1001"));
    ASSERT_TRUE(
        testing::spinUntil([&] { return lastBody().at("numberList") == OpJson::array({"PS-1001"}); }));
    pavu_test::await(shown.cubit().changePage(2));
    asked = requestsOf(kOpRecordPath).size();
    // Both events are fired in a row and the requests are counted once. A single new request shows
    // that one of the two names was ignored.
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{.name = "RefundTab"});
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{.name = "OrderTab"});
    ASSERT_TRUE(testing::spinUntil([&] { return requestsOf(kOpRecordPath).size() > asked; }));
    ASSERT_TRUE(testing::spinPastQueued());
    // Checked again after the queued work has run, because the wait above ends at the first new
    // request and would miss a second one.
    EXPECT_EQ(requestsOf(kOpRecordPath).size(), asked + 1);
    EXPECT_EQ(lastBody().at("page"), 1);
    EXPECT_EQ(lastBody().at("numberList"), OpJson::array({"PS-1001"}));
}

TEST_F(OrderPageTest, UnsyncedOrdersMoveTheSelectionWithoutAskingForADetail) {
    servePage(opPage({1001, 1002, 1003}, 3));
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(1001);
    shown.cubit().applyFilter(
        SearchOrderFilterData(SearchOrderFilterInput{.syncedOrderStatus = "UnSynced Orders"}));
    // No detail is staged for 1003. An unchanged count shows that the selection moved without the
    // server being asked.
    const auto asked = requestsOf(kOpInfoPath).size();
    pavu_test::await(shown.cubit().selectOrder("1003", 2));
    EXPECT_EQ(selectedOrderId(), 1003);
    EXPECT_EQ(requestsOf(kOpInfoPath).size(), asked);
    // an empty label is the synced list again
    shown.cubit().applyFilter(SearchOrderFilterData());
    EXPECT_EQ(shown.cubit().syncedOrderStatus(), "Synced Orders");
}

// The last answer to arrive no longer wins: only the newest page, and a detail only while its
// order is still the highlighted one.
TEST_F(OrderPageTest, OnlyTheNewestPageAndTheHighlightedOrdersDetailAreApplied) {
    // Page 2 is held back while page 3 is answered at once, so the older request is the last to be
    // answered.
    servePage(opPage({2001}, 60), "\"page\":2,", true);
    servePage(opPage({3001}, 60), "\"page\":3,");
    servePage(opPage({1001, 1002}, 60));
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1")})));
    serveDetail(1002, opDetail(1002, OpJson::array({opLine(1, "1")})));
    serveDetail(2001, opDetail(2001, OpJson::array({opLine(1, "1")})));
    serveDetail(3001, opDetail(3001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(1001);

    // The call has started but is not awaited here. The task is kept so that the test can later
    // wait for exactly this call to finish.
    auto slowPage = shown.cubit().changePage(2);
    // Page 3 may be asked for only after the server has recorded page 2; otherwise the order of
    // the two requests would be left to chance.
    ASSERT_TRUE(testing::spinUntil([&] { return lastBody().at("page") == 2; }));
    pavu_test::await(shown.cubit().changePage(3));
    EXPECT_EQ(selectedOrderId(), 3001);
    server.releaseHeld();
    // Waiting for the outdated call to end makes the checks below meaningful: its answer has
    // arrived and been dealt with, and has changed nothing.
    pavu_test::await(std::move(slowPage));
    EXPECT_EQ(selectedOrderId(), 3001);
    EXPECT_EQ(shownOrderId(), 3001);
    // The outdated call must not leave the page marked as loading either.
    EXPECT_FALSE(shown.cubit().state().isLoading);

    // back on page 1: a slow detail of the first order, then the second order chosen
    server.clearFaults();
    // The earlier answers were cleared first because the detail of 1001 was staged there without a
    // hold and could have answered this time too.
    servePage(opPage({1001, 1002}, 60));
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1")})), true);
    serveDetail(1002, opDetail(1002, OpJson::array({opLine(1, "1")})));
    auto slowDetail = shown.cubit().changePage(1);
    // The record already holds a detail request for 1001 from the opening, so the newest one is
    // examined. Before this call the newest was for 3001. The count of "id" is taken first because
    // at() throws for a missing key.
    ASSERT_TRUE(testing::spinUntil([&] {
        return selectedOrderId() == 1001 && !requestsOf(kOpInfoPath).empty() &&
               requestsOf(kOpInfoPath).back().query.count("id") &&
               requestsOf(kOpInfoPath).back().query.at("id") == "1001";
    }));
    pavu_test::await(shown.cubit().selectOrder("1002", 1));
    EXPECT_EQ(shownOrderId(), 1002);
    // The detail of 1001 now arrives while 1002 is highlighted and shown. It has to be dropped, or
    // the pane would show an order other than the chosen row.
    server.releaseHeld();
    pavu_test::await(std::move(slowDetail));
    EXPECT_EQ(selectedOrderId(), 1002);
    EXPECT_EQ(shownOrderId(), 1002);
}

// ---- the right pane

TEST(OrderPaneClasses, EachOrderClassAndPermissionShowsItsOwnTotalsAndButtons) {
    // This test runs without the fixture, since it calls plain functions that need no window or
    // server. It therefore loads its own texts, which the labels of the totals come from.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // Sets the currency for the duration of the test, so amounts read as "KSh100.00" and the like.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    // The quantities are chosen for the totals: 2 for the pre-sale order, 2 and 1 giving 3 for the
    // credit sale, 1.5 and 2 giving 3.5 for the plain one.
    const auto presale = opEntity(opPresale(1, "2"));
    const auto credit = opEntity(opCreditSale(2));
    const auto plain = opEntity(opDetail(3, OpJson::array({opLine(1, "1.5"), opLine(2, "2")})));
    // The variants differ from their original in one field each, so a different result for one of
    // them can be put down to that field.
    auto refunded = plain;
    refunded.form->refundStatus = 2;
    auto noRefundStatus = plain;
    noRefundStatus.form->refundStatus.reset();
    auto completedPresale = presale;
    completedPresale.form->orderStatus = 2;  // paid off: no balance due, totals still show the deposit
    const auto all = service_module::OpenUserPermission::fromCodes(
        {"posRefund_refund", "posOrder_cancel", "posOrder_partpay", "posPresale_cancelOrder",
         "posPresale_payBalance"});
    const auto partPayOnly = service_module::OpenUserPermission::fromCodes({"posOrder_partpay"});
    const auto presaleCancelOnly = service_module::OpenUserPermission::fromCodes({"posPresale_cancelOrder"});
    const service_module::OpenUserPermission none;
    // The order and the permission are references, so the objects they name must live as long as
    // the table. A flag left out of the expected actions is false and is compared as such.
    struct Case {
        const char* name;
        const data_module::OrderDetailEntity& order;
        const service_module::OpenUserPermission& permission;
        QStringList totals;
        OrderPaneActions actions;
    };
    const QStringList fourPresale{"Total QTY 2", "Total Amount KSh100.00", "Deposit Paid KSh40.00",
                                  "Balance Due KSh60.00"};
    const QStringList fourCredit{"Total QTY 3", "Total Amount KSh3,600.00", "Amount Paid KSh2,000.00",
                                 "Balance Due KSh1,600.00"};
    const QStringList two{"Total QTY 3.5", "Total Amount KSh100.00"};
    // The table holds these rules: an unfinished balance order gets its balance row when at least
    // one of its buttons is permitted. Pre-sale and retail orders look at their own permissions,
    // so part pay opens nothing on a pre-sale order. Refund needs its permission and a refund
    // status of 0; a status of 2 or a missing one gives no button.
    const Case cases[] = {
        {"pre-sale balance, every permission",
         presale,
         all,
         fourPresale,
         {.balanceRow = true, .presale = true, .cancel = true, .payBalance = true}},
        {"pre-sale balance, cancel only",
         presale,
         presaleCancelOnly,
         fourPresale,
         {.balanceRow = true, .presale = true, .cancel = true}},
        {"pre-sale balance, retail permissions only", presale, partPayOnly, fourPresale, {.presale = true}},
        {"completed pre-sale", completedPresale, all, fourPresale, {.refund = true}},
        {"retail balance, every permission",
         credit,
         all,
         fourCredit,
         {.balanceRow = true, .cancel = true, .payBalance = true}},
        {"retail balance, part pay only",
         credit,
         partPayOnly,
         fourCredit,
         {.balanceRow = true, .payBalance = true}},
        {"retail balance, no permission", credit, none, fourCredit, {}},
        {"other order", plain, all, two, {.refund = true}},
        {"other order without the refund permission", plain, partPayOnly, two, {}},
        {"refunded order", refunded, all, two, {}},
        {"no refund status", noRefundStatus, all, two, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        for (const auto& total : orderPaneTotals(c.order)) shown << total.label + " " + total.value;
        EXPECT_EQ(shown, c.totals);
        EXPECT_EQ(orderPaneActions(c.order, c.permission), c.actions);
    }
    EXPECT_TRUE(orderPaneShowsCustomer(credit));
    EXPECT_FALSE(orderPaneShowsCustomer(plain));
}

TEST_F(OrderPageTest, ThePaneShowsTheCustomerOnlyWithAPhoneAndTheButtonsThePermissionsAllow) {
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    servePage(opPage({4001, 4002}, 2));
    serveDetail(4001, opCreditSale(4001));
    serveDetail(4002, opDetail(4002, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(4001);
    ASSERT_NE(shown.pane()->customerBlock(), nullptr);
    // The accessible names hold label and value together, so this checks what a screen reader says
    // and in which order. Widgets without a name, such as plain containers, are passed over.
    QStringList names;
    for (auto* label : shown.pane()->customerBlock()->findChildren<QWidget*>())
        if (!label->accessibleName().isEmpty()) names << label->accessibleName();
    EXPECT_EQ(names, (QStringList{"Customer No C-4401", "Name Amina Otieno", "Phone 0712345678"}));
    EXPECT_EQ(shown.pane()->buttonTexts(), (QStringList{"Cancel", "Pay Balance", "Details", "Print"}));

    // the picture of the tab with a part-paid credit sale chosen
    window.resize(1280, 800);
    shown.setGeometry(window.rect());
    ASSERT_TRUE(testing::spinPastQueued());
    // The picture is written for people to look at; the test itself checks just that it could be
    // saved.
    const auto out = pavu_test::binaryDir() / "order_page_credit_sale.png";
    EXPECT_TRUE(window.grab().save(QString::fromStdString(out.string())));

    pavu_test::await(shown.cubit().selectOrder("4002", 1));
    ASSERT_TRUE(testing::spinPastQueued());
    // The block is missing altogether for an order without a phone, not merely hidden or empty.
    EXPECT_EQ(shown.pane()->customerBlock(), nullptr);
    EXPECT_EQ(shown.pane()->buttonTexts(), (QStringList{"Details", "Print", "Refund"}));
    // permissions are read when the pane is built
    users->granted = service_module::OpenUserPermission::fromCodes({"posOrder_partpay"});
    // Choosing the first order again makes the pane anew, which is when the smaller permission set
    // is read. Cancel is gone while Pay Balance stays.
    pavu_test::await(shown.cubit().selectOrder("4001", 0));
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(shown.pane()->buttonTexts(), (QStringList{"Pay Balance", "Details", "Print"}));
    ASSERT_TRUE(shown.pane()->press("Details"));
    EXPECT_EQ(detailsOpened, std::vector<int64_t>{4001});
}

// ---- serial numbers before a balance payment

TEST_F(OrderPageTest, ABalancePaymentGoesOnOnlyWhenEverySerialLineHasItsNumbers) {
    // One order of each kind: 5001 is the pre-sale order with a serial line, 5002 the credit sale,
    // and 5003 a plain order whose line has the same specification id 501 as the line of 5001.
    servePage(opPage({5001, 5002, 5003}, 3));
    serveDetail(5001, opPresale(5001, "2.5"));
    serveDetail(5002, opCreditSale(5002));
    serveDetail(5003, opDetail(5003, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(5001);
    auto& cubit = shown.cubit();

    // 2.5 needs 2 numbers: one chosen opens the selector again and stops
    selectorAnswer = std::vector<std::string>{"S1"};
    ASSERT_TRUE(shown.pane()->press("Pay Balance"));
    ASSERT_TRUE(testing::spinUntil([&] { return queries.size() == 1; }));
    EXPECT_EQ(queries[0]->requiredCount, 2);
    EXPECT_EQ(queries[0]->goodsId, 71);
    EXPECT_EQ(queries[0]->querySkuId(), 501);
    EXPECT_TRUE(queries[0]->preselectedSerials.empty());
    // Even a choice that is too small is kept. The next attempt hands it to the selector as
    // already chosen, so the user adds to it instead of starting again.
    EXPECT_EQ(cubit.serialsOf(5001, 501), std::vector<std::string>{"S1"});
    pavu_test::await(cubit.payPresaleBalance());
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1]->preselectedSerials, std::vector<std::string>{"S1"});
    EXPECT_TRUE(presaleBalances.empty());

    // the selector cancelled: nothing stored, nothing paid
    selectorAnswer.reset();
    // Opens the selector for the third time. Its empty answer leaves the earlier "S1" in place.
    pavu_test::await(cubit.payPresaleBalance());
    EXPECT_EQ(cubit.serialsOf(5001, 501), std::vector<std::string>{"S1"});
    EXPECT_TRUE(presaleBalances.empty());

    // the chosen numbers stay with their order and line while another order is looked at
    selectorAnswer = std::vector<std::string>{"S1", "S2"};
    pavu_test::await(cubit.tapLine(0));  // a tap on the serial line of the part-paid pre-sale order
    // Four openings so far: the button, two direct payment attempts and the tap. The tap stores
    // "S1" and "S2", which is enough for 2.5 pieces.
    EXPECT_EQ(queries.size(), 4u);
    pavu_test::await(cubit.selectOrder("5003", 2));
    // The numbers are filed under the order and the specification id together. Both orders have a
    // line with 501, so a key made of that id alone would show the numbers of 5001 here.
    EXPECT_TRUE(cubit.serialsOf(5003, 501).empty());
    pavu_test::await(cubit.tapLine(0));  // not a pre-sale order: no selector
    EXPECT_EQ(queries.size(), 4u);
    pavu_test::await(cubit.selectOrder("5001", 0));
    const auto asked = queries.size();
    // Two numbers are stored and two are required, so the payment goes on without opening the
    // selector.
    pavu_test::await(cubit.payPresaleBalance());
    EXPECT_EQ(queries.size(), asked);
    ASSERT_EQ(presaleBalances.size(), 1u);
    // The chosen numbers travel in the detail handed to the payment, written onto the line they
    // belong to.
    EXPECT_EQ(*(*presaleBalances[0].infoList)[0].serial, (std::vector<std::string>{"S1", "S2"}));
    EXPECT_EQ(presaleBalanceSettlementParameter(presaleBalances[0], data_module::localNow()).cartId(),
              SettlementParameter::kBalanceCartId);

    // a credit order pays without the check, though its serial line has nothing chosen
    pavu_test::await(cubit.selectOrder("5002", 1));
    ASSERT_TRUE(testing::spinPastQueued());
    ASSERT_TRUE(shown.pane()->press("Pay Balance"));
    ASSERT_TRUE(testing::spinUntil([&] { return retailBalances.size() == 1; }));
    EXPECT_EQ(queries.size(), asked);
    // The retail conversion returns an optional, so it is asserted before use; the pre-sale one
    // above is used directly. Both put their parameter under the balance cart id.
    const auto param = retailBalanceSettlementParameter(retailBalances[0], data_module::localNow());
    ASSERT_TRUE(param.has_value());
    EXPECT_EQ(param->cartId(), SettlementParameter::kBalanceCartId);
}

// ---- refund, print and cancellations

TEST_F(OrderPageTest, RefundSwitchesToTheRefundTabWhichThenSearchesTheOrderNumber) {
    servePage(opPage({6001}, 1));
    serveDetail(6001, opDetail(6001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(6001);
    std::vector<QString> asked;
    // The subscription writes into a local vector and so has to be cancelled before the test ends.
    auto refunds = core_module::EventHub::on<RefundFromOrderEvent>().listen(
        [&](const RefundFromOrderEvent& event) { asked.push_back(event.orderNo); });
    // That something does not happen cannot be waited for. The helper queues a timer of its own,
    // lets it run, lets the queued work run as well, and then looks: an event put in the queue by
    // the refund before that would have come by now.
    const auto proveNothingCame = [&] {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        ASSERT_TRUE(testing::spinUntil([&] { return ran; }));
        ASSERT_TRUE(testing::spinPastQueued());
        EXPECT_TRUE(asked.empty());
    };

    // without a dashboard, then without a tab router: nothing
    ASSERT_TRUE(shown.pane()->press("Refund"));
    proveNothingCame();
    const auto dashboard = registerOrderAndRefundDashboard();
    ASSERT_TRUE(testing::spinUntil([&] { return dashboard->tabIndexOfRoute("RefundRoute") >= 0; }));
    const int refundTab = posRefundTabIndex();
    ASSERT_GE(refundTab, 0);
    // The dashboard now knows the refund tab, but no router can switch to it. The event must stay
    // away too, or a tab that is not shown would start a search.
    shown.onRefund();
    proveNothingCame();

    std::vector<core_module::TabsRouter::Tab> tabs;
    // Built from the dashboard's own items in their order, so that an index from
    // posRefundTabIndex() names the same tab in the router.
    for (const auto& item : dashboard->state().tabItems)
        tabs.push_back({.name = item.name, .inner = nullptr});
    auto tabsRouter = std::make_shared<core_module::TabsRouter>(std::move(tabs));
    navigator->setTabsRouter(tabsRouter);
    shown.onRefund();
    // The switch happens within the call, whereas the order number follows later, as the next
    // checks show.
    EXPECT_EQ(tabsRouter->activeIndex(), refundTab);
    EXPECT_TRUE(asked.empty());  // only after the next frame
    ASSERT_TRUE(testing::spinUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(asked, std::vector<QString>{"PS-6001"});
    refunds.cancel();
    dashboard->close();
}

TEST_F(OrderPageTest, EnterOnAnOrderOfTheListGivesTheFocusToItsRefundWhichSpaceOpens) {
    core_module::installAccessibleControls();
    servePage(opPage({6101, 6102}, 2));
    serveDetail(6101, opDetail(6101, OpJson::array({opLine(1, "1")})));
    serveDetail(6102, opDetail(6102, OpJson::array({opLine(1, "1"), opLine(2, "3")})));
    auto& shown = openPage();
    waitForDetail(6101);
    std::vector<QString> asked;
    auto refunds = core_module::EventHub::on<RefundFromOrderEvent>().listen(
        [&](const RefundFromOrderEvent& event) { asked.push_back(event.orderNo); });
    const auto dashboard = registerOrderAndRefundDashboard();
    ASSERT_TRUE(testing::spinUntil([&] { return dashboard->tabIndexOfRoute("RefundRoute") >= 0; }));
    std::vector<core_module::TabsRouter::Tab> tabs;
    for (const auto& item : dashboard->state().tabItems)
        tabs.push_back({.name = item.name, .inner = nullptr});
    auto tabsRouter = std::make_shared<core_module::TabsRouter>(std::move(tabs));
    navigator->setTabsRouter(tabsRouter);
    // Sends the key to whichever widget has the focus at that moment, so successive keys follow
    // the focus as it moves. Some widget must have it, hence the waits for the focus before the
    // keys.
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

    QTableView* rows = shown.leftView()->orderList()->table();
    rows->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testing::spinUntil([&] { return QApplication::focusWidget() == rows; }));
    // One step down goes from 6101 to 6102, and Return then chooses that row.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    waitForDetail(6102);
    // Fetched after the new detail is in, since the pane's buttons belong to the order shown. The
    // order number in the accessible name proves that this is the button of 6102.
    QWidget* refund = shown.pane()->mainAction();
    ASSERT_NE(refund, nullptr);
    EXPECT_EQ(refund->accessibleName(), "Refund PS-6102");
    ASSERT_TRUE(testing::spinUntil([&] { return QApplication::focusWidget() == refund; }));

    // Tab goes from the Refund on to the pane's other actions, Shift+Tab back to it
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Details");
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Print");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so that key is sent with the
    // modifier. Two steps lead from Print over Details to Refund.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), refund);

    key(Qt::Key_Space);
    EXPECT_EQ(tabsRouter->activeIndex(), posRefundTabIndex());
    ASSERT_TRUE(testing::spinUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(asked, std::vector<QString>{"PS-6102"});

    // a click chooses without moving the keyboard: the focus stays where it was
    auto* search = shown.leftView()->searchHead()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(testing::spinUntil([&] { return QApplication::focusWidget() == search; }));
    QWidget* before = search;
    const QModelIndex first = shown.leftView()->orderList()->table()->model()->index(0, 0);
    // The click goes to the viewport because an item view receives its mouse events there, and
    // visualRect() is given in the viewport's coordinates.
    QTest::mouseClick(shown.leftView()->orderList()->table()->viewport(), Qt::LeftButton, {},
                      shown.leftView()->orderList()->table()->visualRect(first).center());
    waitForDetail(6101);
    EXPECT_EQ(QApplication::focusWidget(), before);
    refunds.cancel();
    dashboard->close();
}

TEST_F(OrderPageTest, PrintPreviewsTheReceiptWithTheStoredTemplateAndNothingWithoutOne) {
    // The receipt template is read from the store database, so that has to be open before printing
    // is tried. It holds no template yet, which is the first case.
    openStoreDatabases();
    servePage(opPage({7001}, 1));
    serveDetail(7001, opDetail(7001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(7001);

    // no template stored: nothing
    pavu_test::await(shown.cubit().printReceipt());
    EXPECT_FALSE(dialogOpen());

    writeReceiptTemplate(1, OpJson{{"templateName", {{"value", "Sale"}, {"enabled", true}}}}.dump());
    ASSERT_TRUE(shown.pane()->press("Print"));
    OrderPreviewReceiptPage* preview = nullptr;
    // The condition also stores what it finds, so the preview pointer is set once the wait has
    // succeeded.
    ASSERT_TRUE(testing::spinUntil(
        [&] { return (preview = window.findChild<OrderPreviewReceiptPage*>()) != nullptr; }));
    EXPECT_EQ(openDialogs(), 1);
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));

    // the selected receipt: the local order of the detail, kind "1", with the stored template
    const auto receipt = pavu_test::await(shown.cubit().selectedReceipt());
    ASSERT_TRUE(receipt.has_value());
    ASSERT_TRUE(receipt->receiptTemplate && receipt->receiptTemplate->templateName);
    EXPECT_EQ(receipt->receiptTemplate->templateName->value, "Sale");
    ASSERT_TRUE(receipt->order.form.has_value());
    EXPECT_EQ(receipt->order.form->number, "PS-7001");
    EXPECT_EQ(receipt->order.form->status, "1");
}

TEST_F(OrderPageTest, ThePrintShortcutPrintsOnTheDeskOnlyForTheOrdersTabWithNothingAbove) {
    openStoreDatabases();
    // Stored beforehand, so an empty deskPrints in the first two checks is due to the tab name or
    // the open dialog and not to a missing template.
    writeReceiptTemplate(1, OpJson{{"templateName", {{"value", "Sale"}, {"enabled", true}}}}.dump());
    servePage(opPage({8001}, 1));
    serveDetail(8001, opDetail(8001, OpJson::array({opLine(1, "1")})));
    auto& shown = openPage();
    waitForDetail(8001);

    pavu_test::await(shown.onPrintShortcut("RefundTab"));
    EXPECT_TRUE(deskPrints.empty());
    // The result is kept and not awaited, because the dialog has to stay open while the shortcut
    // is tried beneath it.
    auto dialog = navigator->showDialog([] { return new QWidget; });
    (void)dialog;
    ASSERT_TRUE(dialogOpen());
    pavu_test::await(shown.onPrintShortcut("OrderTab"));
    EXPECT_TRUE(deskPrints.empty());
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));

    // The first two attempts called the handler directly. This one goes through the event, which
    // also shows that the page listens for it.
    core_module::EventHub::fire(PrintReceiptEvent{"OrderTab"});
    ASSERT_TRUE(testing::spinUntil([&] { return deskPrints.size() == 1; }));
    ASSERT_TRUE(deskPrints[0].order.form.has_value());
    EXPECT_EQ(deskPrints[0].order.form->number, "PS-8001");
    EXPECT_TRUE(deskPrints[0].receiptTemplate.has_value());
    EXPECT_FALSE(dialogOpen());  // no preview on this path
}

TEST_F(OrderPageTest, TheCancellationsStartTheWholeOrderRefund) {
    servePage(opPage({9001, 9002}, 2));
    serveDetail(9001, opCreditSale(9001));
    serveDetail(9002, opPresale(9002));
    auto& shown = openPage();
    waitForDetail(9001);

    // retail: the dialog's refund type; no answer starts nothing
    ASSERT_TRUE(shown.pane()->press("Cancel"));
    // cancelAnswer is still empty here, as if the dialog had been closed without a choice.
    ASSERT_TRUE(testing::spinUntil([&] { return retailCancels == 1; }));
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_TRUE(wholeRefunds.empty());
    cancelAnswer = 2;
    // With an answer of 2 the refund starts for the order shown, and the type from the dialog is
    // passed on unchanged.
    pavu_test::await(shown.cancelRetailOrder());
    EXPECT_EQ(wholeRefunds, (std::vector<std::pair<int64_t, int64_t>>{{9001, 2}}));

    // pre-sale: the page's returned detail, refunded as type 1
    pavu_test::await(shown.cubit().selectOrder("9002", 1));
    // Lets the pane for 9002 be built first, so that the Cancel pressed next is the pre-sale one.
    ASSERT_TRUE(testing::spinPastQueued());
    ASSERT_TRUE(shown.pane()->press("Cancel"));
    ASSERT_TRUE(testing::spinUntil([&] { return presaleCancels.size() == 1; }));
    EXPECT_EQ(presaleCancels[0], 9002);
    ASSERT_TRUE(testing::spinPastQueued());
    // The pre-sale page returned nothing, so the list still holds just the retail entry from
    // before.
    EXPECT_EQ(wholeRefunds.size(), 1u);
    presaleCancelAnswer = opEntity(opPresale(9002));
    // An id different from the 9002 on show. Finding 9102 in the refund proves that the returned
    // detail was used and not the one in the pane.
    presaleCancelAnswer->form->id = 9102;
    pavu_test::await(shown.cancelPresaleOrder());
    EXPECT_EQ(wholeRefunds.back(), (std::pair<int64_t, int64_t>{9102, 1}));
}

// The orders tab in the theme the root view gives the application, with a page of orders and the
// first one's detail beside it.
// The order table shows each heading and text whole in the table's own fonts, in each language, at
// the dashboard's widths: the columns are as wide as their texts and the table scrolls to the rest.
TEST_F(OrderPageTest, TheOrderTableShowsItsTextsWholeInEveryLanguage) {
    // The rows are built by hand because opPage() sends just an id and a number. The long name and
    // the large amount make the columns wide enough to put their sizing to the test.
    OpJson orders = OpJson::array();
    for (const int64_t id : {1001, 1002})
        orders.push_back({{"id", id},
                          {"number", "PS240305000" + std::to_string(id % 10)},
                          {"subNumber", "R-" + std::to_string(id)},
                          {"timeStr", "05/03/2024 10:00"},
                          {"gmtCreateSecStr", "05/03/2024 10:00:05"},
                          {"customerName", "Maria da Conceição Albuquerque"},
                          {"userName", "Cashier Joe"},
                          {"actual", "1234567.89"},
                          {"paymentStatus", id == 1001 ? 1 : 2},
                          {"orderStatus", id == 1001 ? 1 : 3}});
    servePage({{"total", 2}, {"size", 20}, {"current", 1}, {"pages", 1}, {"data", orders}});
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1")})));
    // Each language is tried at the smaller width, where room is short; the larger one is covered
    // by English and Portuguese.
    const struct {
        const char* language;
        int width, height;
    } cases[] = {{"en", 1366, 768}, {"fr", 1366, 768},  {"pt", 1366, 768}, {"ar", 1366, 768},
                 {"zh", 1366, 768}, {"en", 1920, 1080}, {"pt", 1920, 1080}};
    core_module::installAccessibleControls();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.width));
        (void)testing::loadTexts(c.language);
        // The direction applies to the whole application, not to one window, so it is set in each
        // round and put back after the loop.
        QApplication::setLayoutDirection(std::string(c.language) == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The page is built anew in each round, after the language, direction and window size are
        // set, because openPage() takes its size from the window.
        delete page;
        page = nullptr;
        window.resize(c.width, c.height);
        openPage();
        // The server's record grows over the rounds, so a list request found there may be from an
        // earlier one. The detail in the new page's own state shows that this round has loaded.
        waitForDetail(1001);
        auto* cell = page->findChild<OrderListCell*>();
        ASSERT_TRUE(cell && cell->table());
        // Nothing can be measured until the layout has given the table a width.
        ASSERT_TRUE(testing::spinUntil([&] { return cell->table()->viewport()->width() > 0; }));
        // Adds a failure for each cut text without stopping, so one run lists them for all the
        // languages.
        for (const auto& cut : testing::cutOrderTableTexts(*cell)) ADD_FAILURE() << cut.toStdString();
        EXPECT_EQ(testing::elidedOrderTableCells(*cell), 0);
        auto* table = cell->table();
        // The scroll range must cover what does not fit: with columns of 1500 in a viewport of 900
        // it has to reach at least 600. Where the columns fit, the right side is zero or less and
        // the check holds.
        EXPECT_GE(table->horizontalScrollBar()->maximum(),
                  table->horizontalHeader()->length() - table->viewport()->width())
            << "the table scrolls to its last column";
        // and a reader is shown the side scroll bar that reaches it
        for (const auto& cut : pavu_test::cutTableColumnsOf(window)) ADD_FAILURE() << cut.toStdString();
        // Language and width are both in the name, since English and Portuguese each appear at two
        // sizes and would overwrite their own pictures.
        const auto out = pavu_test::binaryDir() /
                         ("orders_tab_" + std::string(c.language) + "_" + std::to_string(c.width) + ".png");
        EXPECT_TRUE(window.grab().save(QString::fromStdString(out.string())));
    }
    // Direction and texts are shared by the whole process, and SetUp() does not load English a
    // second time, so both are restored here for the tests that follow.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    (void)testing::loadTexts("en");
}

TEST_F(OrderPageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // Created before the page, so its widgets are built under the theme, and kept to the end of
    // the test so that the report is made under it too.
    const pavu_test::ApplicationThemeScope theme;
    servePage(opPage({1001, 1002, 1003}, 3));
    serveDetail(1001, opDetail(1001, OpJson::array({opLine(1, "1"), opLine(2, "2")})));
    window.resize(1280, 800);
    auto& shown = openPage();
    waitForDetail(1001);
    // Compared as text so that whatever the audit reports appears in full in the failure message.
    EXPECT_EQ(pavu_test::designSystemReport(shown), "");
}

}  // namespace
}  // namespace pos_module
