// The narrow refund screens against the dev server in a narrow window under the offscreen platform:
// the refund list bloc in both modes (bodies, day groups, pages, overtaken loads, ticks), the refund
// records page, the refund detail page and the select page with its Return step.
#include "pos_module/src/screen/refund_mobile/pos_refund_bloc.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_detail_page.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_page.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_select_page.h"
#include "pos_module/src/ui/grouped_pages_list_frame.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/grouped_list/date_group_header.h"
#include "core_module/src/ui/grouped_list/pinned_group_list.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/pos_order/pos_order_page.h"
#include "pos_module/src/screen/refund/view/mto_refund_prepared_quantity_text.h"
#include "pos_module/src/screen/refund_edit/refund_edit_route_args.h"
#include "pos_module/src/screen/scan/pos_serial_detail_route_args.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pos_module {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// The records mode of the bloc posts to this path and the select mode to the one below, so
// counting requests by path also tells which mode asked.
constexpr const char* kRefundRecordPath = "/api/pos/posOrder/return/record";
constexpr const char* kRefundOrderPath = "/api/pos/posOrder/order/record";

// A refund of two bags of rice's one, paid back in cash, whose eTIMS push failed.
const std::string kRefundDetailAnswer =
    R"({"code": "1", "message": "success", "info": {"form": {"id": 70601, "number": "RS2403060002", "subNumber": "R-0002", "retailerId": 15, "retailerName": "North Store", "customerName": "Amina Otieno", "actualRefundAmount": "600.00", "returnActual": "600.00", "refundType": "1", "returnDateStr": "2024-03-06", "returnTimeSecStr": "2024-03-06 11:42:10", "returnUserName": "Cashier One", "gmtCreateSecStr": "2024-03-05 09:12:44", "peopleName": "Peter Kamau", "refundEarnPoints": 6, "refundDeductPoints": 0, "orderType": 1, "orderStatus": 2, "paymentStatus": 2, "etimsPushStatus": 3, "etimsFailRemark": "Item code not registered", "relationDTO": {"id": 60512, "number": "PS2403050001", "subNumber": null, "gmtCreate": "2024-03-05 09:12:44"}}, "infoList": [{"id": 77501, "saleOrderId": 60512, "goodsId": 3301, "goodsName": "Basmati Rice 5kg", "goodSpecificsInfo": "5kg", "multiUnitName": "bag", "finalPriceIncludingTax": "600.00", "nums": "2", "returnNums": "1", "serial": [], "returnSerial": null, "promotionActType": null}], "settlementList": [{"id": 91501, "orderId": 70601, "paymentType": 1, "paymentTypeDesc": "Cash", "amount": "600.00", "paymentStage": 1}]}})";

// The relation id is the record's own id plus 1000, so a test can tell which of the two a tap
// hands on: record 1 carries relation 1001, numbered "RS-1". The time of day is fixed, as the
// groups are made by the date part alone.
json refundRecord(int64_t id, const std::string& day, std::optional<std::string> amount) {
    json record = {{"id", id},
                   {"timeStr", day + " 10:00:00"},
                   {"gmtCreate", day + " 10:00:00"},
                   {"relationDTO", {{"id", id + 1000}, {"number", "RS-" + std::to_string(id)}}}};
    // Without an amount the key is left out altogether rather than sent as null, which lets a test
    // feed the day's sum a record that has none.
    if (amount) record["actualRefundAmount"] = *amount;
    return record;
}

// Two sold at 10 each. The name is built from the id, and promotionActType is present only when
// asked for, so a plain line has no such key.
json refundLine(int64_t id, std::optional<int64_t> promotion = std::nullopt) {
    json line = {{"id", id},
                 {"goodsName", "Goods " + std::to_string(id)},
                 {"nums", "2"},
                 {"finalPriceIncludingTax", "10"}};
    if (promotion) line["promotionActType"] = *promotion;
    return line;
}

// The defaults make an ordinary sale that can be returned line by line. The return test uses 3, 1,
// 1 for its credit sale and 1, 1, 1 for its pre-sale. The lines are taken by value and moved in.
json saleOrder(int64_t id, json lines, int orderType = 1, int orderStatus = 2, int paymentStatus = 2) {
    return {{"id", id},
            {"number", "PS-" + std::to_string(id)},
            {"customerName", "Member " + std::to_string(id)},
            {"gmtCreateSecStr", "2024-03-05 09:00:00"},
            {"actual", "20"},
            {"orderType", orderType},
            {"orderStatus", orderStatus},
            {"paymentStatus", paymentStatus},
            {"infoList", std::move(lines)}};
}

// The total is independent of how many orders are handed in, and together with the fixed size of
// 20 it decides the paging: 41 makes three pages, 21 makes two, 3 makes one.
std::string refundPage(json orders, int64_t total) {
    return json{{"code", "1"},
                {"message", "success"},
                {"info", {{"total", total}, {"size", 20}, {"data", std::move(orders)}}}}
        .dump();
}

// The ids run on from first and each record refunds 1, so the sum of a day equals its count: 20
// records give a group value of "20".
json refundDay(int64_t first, int count, const std::string& day) {
    json records = json::array();
    for (int i = 0; i < count; ++i) records.push_back(refundRecord(first + i, day, "1"));
    return records;
}

// Runs each test against its own dev server, with a narrow window for the page under test.
// Whatever a page would open (dialog, filter sheet, detail, route) is replaced by a callback that
// records the call in a member, and the tests read those members and the server's request log. The
// callbacks hold this fixture by pointer, so a bloc or page made with them must be gone before the
// fixture is.
class PosRefundMobileTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        // The server comes up before the services because they are given its base URL. A failure
        // here leaves SetUp at once, and gtest then skips the test body but still runs TearDown.
        ASSERT_GT(server.start(), 0);
        pos_module::testing::startStoreServices(
            worker, std::make_shared<pos_module::testing::FixtureSession>(), server.baseUrl());
        window.resize(390, 760);
        // The layout belongs to the window once constructed on it. With its margins at zero the
        // page gets the full 390 pixels of width.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
        QApplication::setActiveWindow(&window);
        delete core_module::detail::currentToast();  // an earlier test's, still fading out
    }
    // The order matters: the page goes first, while the worker and the server it may still be
    // using are running, then the toast, then the objects waiting for deletion, and the services
    // and server last. Deleting a null page is harmless, so tests without one need nothing
    // special.
    void TearDown() override {
        delete page;
        page = nullptr;
        delete core_module::detail::currentToast();
        // Objects given to deleteLater would otherwise wait for an event loop that is not running
        // here, and could outlive the worker stopped on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pos_module::testing::stopStoreServices(worker);
        server.stop();
    }
    // Sets no mode. A bloc made from these parameters alone works in select mode, while the
    // records page asks the refund records although it is given the same ones. The dialog is
    // replaced by noting its text, so nothing modal blocks a test.
    PosRefundBloc::Params blocParams() {
        return {.showInformation = [this](CustomCommonDialog::Params params) {
            informations.push_back(params.content);
        }};
    }
    PosRefundPageActions pageActions() {
        return {
            .openDetail = [this](std::optional<QString> id) { openedDetails.push_back(id); },
            .showFilter =
                [this](std::optional<OrderFilterData> given) -> QCoro::Task<std::optional<OrderFilterData>> {
                shownFilter = given;
                co_return nextFilter;
            },
            .push = [this](core_module::PageRouteInfo route) { pushed.push_back(route); }};
    }
    // Adding the page to the layout makes the window its parent. The member page keeps the same
    // pointer so that TearDown can delete it before the services stop.
    PosRefundPage* openRecords() {
        auto* records = new PosRefundPage({.bloc = blocParams(), .actions = pageActions()});
        page = records;
        window.layout()->addWidget(page);
        return records;
    }
    // Makes the server answer a path with the given body when the request body contains the text;
    // an empty text fits every request. times is left at -1 for an answer that is to stay, and set
    // to 1 for one that is used up by a single request. Tests that mix both list the narrow texts
    // before the empty one.
    void answer(const char* path, std::string contains, std::string body, int delayMs = 0, int times = -1) {
        server.addFault({.path = path,
                         .delayMs = delayMs,
                         .body = std::move(body),
                         .times = times,
                         .bodyContains = std::move(contains)});
    }
    // Every call reads the log again, so the count grows as requests come in, and back() is the
    // latest request. The bodies are parsed with json::parse, which throws on a body that is not
    // JSON.
    std::vector<json> bodies(const char* path) const {
        std::vector<json> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(json::parse(request.body));
        return found;
    }
    // The status alone is not enough: after a refresh has succeeded, the load it overtook may
    // still be running, and its handler has to end before a test can say that it left no trace.
    // The server time is not covered, so tests that need it wait for it separately.
    static bool settled(PosRefundBloc& bloc) {
        return bloc.state().pageStatus != core_module::DataLoadingStatus::loading &&
               *bloc.runningHandlers() == 0;
    }
    // The posted events are drained before each look, otherwise the check could pass on the state
    // left from before an event that was only just added.
    static bool waitSettled(PosRefundBloc& bloc) {
        return spinUntil([&] {
            pavu_test::drainPostedEvents();
            return settled(bloc);
        });
    }

    // Members are destroyed in reverse order, so the window goes before the worker and the worker
    // before the server.
    devserver::DevServer server;
    data_module::SyncWorker worker;
    QWidget window;
    // The page under test, or null. It is a child of the window once it is in the layout, and
    // deleting it takes it out again, so it is never deleted twice. A test that replaces its page
    // in mid-test deletes the old one itself.
    QWidget* page = nullptr;
    std::vector<QString> informations;
    // One entry per call. An entry without a value is a call that came without an id, which is not
    // the same as no call.
    std::vector<std::optional<QString>> openedDetails;
    std::vector<core_module::PageRouteInfo> pushed;
    // The filter the sheet was last started with, overwritten by each call.
    std::optional<OrderFilterData> shownFilter;
    std::optional<OrderFilterData> nextFilter;
};

// queryOf is called directly with a state and a filter, so this needs neither a server nor a
// running bloc.
TEST(PosRefundQuery, SelectModeAsksForLinesOfUnrefundedOrdersAndRecordsModeAsTheOrderList) {
    data_module::MemberEntity grace;
    grace.id = 5;
    PosRefundState state;
    state.searchText = "rice";
    state.needGoodsItem = true;
    // Members, payment status and order status in that order: member 5 must come out in
    // customerIdList, 1 as paymentStatus and 3 as orderStatus.
    const OrderFilterData filter{{grace}, 1, 3};
    struct Case {
        bool isRecord;
        std::optional<bool> needGoodsItem;
        // A null in these two columns means that the key is expected to be missing from the body,
        // because value() below falls back to a null json for an absent key.
        json refundStatusList;
        json needItem;
    };
    // Records mode sends neither key, even with needGoodsItem set. Select mode sends the refund
    // status "0" both times, and an unset needGoodsItem goes out as false instead of being left
    // out.
    const Case cases[] = {{true, true, json(), json()},
                          {false, true, json({"0"}), true},
                          {false, std::nullopt, json({"0"}), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isRecord);
        state.needGoodsItem = c.needGoodsItem;
        // The retailer id is given as the number 311 but is expected as the string "311" inside a
        // list, whereas the member id stays a number.
        const json body = PosRefundBloc::queryOf(c.isRecord, 3, state, filter, 311).toJson();
        EXPECT_EQ(body["page"], 3);
        EXPECT_EQ(body["retailerIdList"], json({"311"}));
        EXPECT_EQ(body["appSearchKeyword"], "rice");
        EXPECT_EQ(body["customerIdList"], json({5}));
        EXPECT_EQ(body["paymentStatus"], 1);
        EXPECT_EQ(body["orderStatus"], 3);
        EXPECT_EQ(body.value("refundStatusList", json()), c.refundStatusList);
        EXPECT_EQ(body.value("needItem", json()), c.needItem);
    }
}

// mergePage is called twice on the same vector, as two pages arriving one after the other would do
// it. The second call has to find the groups the first one made instead of opening new ones.
TEST(PosRefundGroups, RefundsOfADayOnTwoPagesMakeOneGroupWithTheExactSumAndSalesAGroupEach) {
    using data_module::OrderEntity;
    std::vector<data_module::RefundListDataEntity> groups;
    // Groups stand in the order in which their day first appears. The sum must be decimal: 0.1 +
    // 0.2 in binary doubles would not print as "0.3". The unreadable "bad" counts as zero, and its
    // record stays in the group.
    PosRefundBloc::mergePage(true, groups,
                             {OrderEntity::fromJson(refundRecord(1, "2024-03-06", "0.1")),
                              OrderEntity::fromJson(refundRecord(2, "2024-03-05", "bad")),
                              OrderEntity::fromJson(refundRecord(3, "2024-03-06", "0.2"))});
    // Record 4 has no amount, so it adds nothing to the sum but still makes the third record of
    // its day. Record 5 brings the other day from zero to 2.50, shown without the trailing zero as
    // "2.5".
    PosRefundBloc::mergePage(true, groups,
                             {OrderEntity::fromJson(refundRecord(4, "2024-03-06", std::nullopt)),
                              OrderEntity::fromJson(refundRecord(5, "2024-03-05", "2.50"))});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].datetime, "2024-03-06");
    EXPECT_EQ(groups[0].value, "0.3");
    EXPECT_EQ(groups[0].orders.size(), 3u);
    EXPECT_EQ(groups[1].value, "2.5");
    EXPECT_EQ(groups[1].orders.size(), 2u);

    std::vector<data_module::RefundListDataEntity> sales;
    // An order without customerName must fall back to the casual customer, and this one also has a
    // line, while order 7 has an empty list.
    json casual = saleOrder(8, json::array({refundLine(81)}));
    casual.erase("customerName");
    PosRefundBloc::mergePage(
        false, sales, {OrderEntity::fromJson(saleOrder(7, json::array())), OrderEntity::fromJson(casual)});
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0].orderId, "7");
    EXPECT_EQ(sales[0].orderNumber, "PS-7");
    EXPECT_EQ(sales[0].memberName, "Member 7");
    // The date part of gmtCreateSecStr, "2024-03-05 09:00:00", becomes the date of the group.
    EXPECT_EQ(sales[0].datetime, "2024-03-05");
    EXPECT_EQ(sales[1].memberName, "Casual Customer");
    // The list sits in an optional behind a pointer-like member, so the presence of the list is
    // asserted before the second dereference.
    ASSERT_TRUE(*sales[1].infoList);
    EXPECT_EQ((*sales[1].infoList)->size(), 1u);
}

TEST_F(PosRefundMobileTest, RecordsPageThePagesRulesAndTheNextPageOnceNearTheEnd) {
    // A total of 41 at 20 a page makes three pages, so a next page remains even after page 2. The
    // comma in the matched text keeps page 1 from also matching a page 10.
    answer(kRefundRecordPath, "\"page\":1,", refundPage(refundDay(1, 20, "2024-03-06"), 41));
    answer(kRefundRecordPath, "\"page\":2,", refundPage(refundDay(21, 20, "2024-03-05"), 41));
    auto* records = openRecords();
    EXPECT_TRUE(records->frame()->isFullPageLoadingShown());
    ASSERT_TRUE(waitSettled(records->bloc()));
    EXPECT_TRUE(records->bloc().state().hasNextPage);
    EXPECT_TRUE(records->bloc().state().showEtims);                // the seed company pushes to eTIMS
    EXPECT_FALSE(records->bloc().state().serverTime.has_value());  // records mode asks for no server time
    const auto sent = bodies(kRefundRecordPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].contains("needItem"));
    EXPECT_TRUE(bodies(kRefundOrderPath).empty());

    // The cards are laid out some turns after the state changes. Until the scroll range is large
    // enough, setValue would clamp the positions used below and the distance check would mean
    // nothing.
    ASSERT_TRUE(spinUntil([&] { return records->frame()->list()->verticalScrollBar()->maximum() > 400; }));
    auto* bar = records->frame()->list()->verticalScrollBar();
    // One pixel short of the load distance must not ask for anything. Exactly at the distance, two
    // lines further on, it must, so the limit is inclusive.
    bar->setValue(bar->maximum() - GroupedPagesListFrame::kLoadMoreDistance - 1);
    pavu_test::drainPostedEvents();
    EXPECT_EQ(bodies(kRefundRecordPath).size(), 1u);
    bar->setValue(bar->maximum() - GroupedPagesListFrame::kLoadMoreDistance);
    bar->setValue(bar->maximum());  // while page 2 loads: asked once
    ASSERT_TRUE(waitSettled(records->bloc()));
    EXPECT_EQ(bodies(kRefundRecordPath).size(), 2u);
    EXPECT_EQ(records->bloc().state().page, 2);
    EXPECT_TRUE(records->bloc().state().hasNextPage);                      // 2 < 3
    ASSERT_TRUE(spinUntil([&] { return records->cards().size() == 2; }));  // the page shows it a turn later
    // Group 1 is the day that came with page 2. Its value is 20 records of 1 each, and the amount
    // is shown with a minus because the money went out.
    auto* header = static_cast<core_module::DateGroupHeader*>(records->frame()->list()->header(1));
    EXPECT_EQ(header->date(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(header->value(), QStringLiteral("20"));
    EXPECT_TRUE(header->amountText().startsWith(QLatin1Char('-')));

    // the record cell: the refund document's number, "Casual Customer", the refunded amount
    const auto texts = records->cards()[0][0]->texts();
    EXPECT_EQ(texts.at(0), QStringLiteral("RS-1"));
    EXPECT_EQ(texts.at(1), QStringLiteral("Casual Customer"));
    EXPECT_EQ(texts.at(3), QStringLiteral("eTIMS Push Status"));
    static_cast<zu_devora_zar::SingleGestureDetector*>(records->cards()[0][0]->tapArea())->tap();
    ASSERT_EQ(openedDetails.size(), 1u);
    // The tap hands on the relation's id, 1 + 1000, and not the record's own id 1.
    EXPECT_EQ(openedDetails[0], QStringLiteral("1001"));

    // a search clears the list and shows the indicator until its page 1 arrives
    server.clearFaults();
    // The delay of 300 ms keeps the answer away long enough for the empty list and its indicator
    // to be seen.
    answer(kRefundRecordPath, "rice", refundPage(refundDay(50, 1, "2024-03-04"), 1), 300);
    records->searchBar()->textBox()->setText(QStringLiteral("rice"));
    // (the page number stays 2 until page 1 arrives: the indicator is the one at the list's end)
    ASSERT_TRUE(spinUntil([&] { return records->frame()->isBottomLoadingShown(); }));
    EXPECT_TRUE(records->bloc().state().data.empty());
    ASSERT_TRUE(waitSettled(records->bloc()));
    EXPECT_FALSE(records->bloc().state().hasNextPage);
    EXPECT_EQ(bodies(kRefundRecordPath).back()["appSearchKeyword"], "rice");

    // a saved refund elsewhere reloads page 1 without the keyword
    const auto before = bodies(kRefundRecordPath).size();
    // The request body will no longer contain "rice", so the answer set above does not apply and
    // the dev server's own data comes back. This is why only the request and the search text are
    // checked afterwards.
    core_module::EventHub::fire(RefreshRefundListEvent{});
    ASSERT_TRUE(spinUntil([&] { return bodies(kRefundRecordPath).size() == before + 1; }));
    ASSERT_TRUE(waitSettled(records->bloc()));
    EXPECT_FALSE(bodies(kRefundRecordPath).back().contains("appSearchKeyword"));
    EXPECT_EQ(records->bloc().state().searchText, std::nullopt);
}

TEST_F(PosRefundMobileTest, ALoadMoreOvertakenByARefreshEndsSilentlyAndAFailedPageKeepsItsNumber) {
    // Good for one request and late by 1.5 seconds: this is the load more that the refresh will
    // overtake. The next answer serves the page 2 asked for afterwards, which fails at once. The
    // last one covers page 1, and its total of 21 leaves a second page to ask for.
    answer(kRefundRecordPath, "\"page\":2,", R"({"code":"500100","message":"Too slow","info":null})", 1500,
           1);
    answer(kRefundRecordPath, "\"page\":2,", R"({"code":"500100","message":"Page two is away","info":null})");
    answer(kRefundRecordPath, "", refundPage(refundDay(1, 20, "2024-03-06"), 21));
    auto* records = openRecords();
    auto& bloc = records->bloc();
    ASSERT_TRUE(waitSettled(bloc));
    bloc.add(PosRefundLoadMoreEvent{});
    // The refresh may only be added once the request for page 2 has reached the server, otherwise
    // there would be nothing to overtake.
    ASSERT_TRUE(spinUntil([&] { return bodies(kRefundRecordPath).size() == 2; }));
    bloc.add(PosRefundRefreshEvent{});
    // This also waits for the overtaken handler to end, so the missing toast below shows that its
    // failure was swallowed and not merely still to come.
    ASSERT_TRUE(waitSettled(bloc));
    EXPECT_EQ(bloc.state().pageStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(bloc.state().page, 1);
    EXPECT_EQ(bloc.state().data.at(0).orders.size(), 20u);
    EXPECT_EQ(core_module::detail::currentToast(), nullptr);

    bloc.add(PosRefundLoadMoreEvent{});
    ASSERT_TRUE(waitSettled(bloc));
    EXPECT_EQ(bloc.state().pageStatus, core_module::DataLoadingStatus::failure);
    // The number stays at the last page that arrived, so the next load more asks for page 2 again
    // and skips nothing.
    EXPECT_EQ(bloc.state().page, 1);
    EXPECT_EQ(pos_module::testing::currentToastText(), QStringLiteral("Page two is away"));
    EXPECT_EQ(bloc.state().data.at(0).orders.size(), 20u);
    // A failure with records on the screen keeps them there; the empty view must not cover them.
    EXPECT_FALSE(records->frame()->emptyView()->isVisible());

    // pulled down past its top (two wheel notches up there), the list asks for page 1 again
    auto* list = records->frame()->list();
    // From the top position an upward wheel step cannot scroll any further and counts towards the
    // pull instead.
    list->verticalScrollBar()->setValue(0);
    const auto wheelUp = [&] {
        // An angle delta of 120 is one notch of a common mouse wheel, and a positive value turns
        // it away from the user, which is up. It is sent to the viewport, where a scroll area gets
        // its wheel events.
        QWheelEvent wheel(QPointF(20, 20), list->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list->viewport(), &wheel);
    };
    const auto before = bodies(kRefundRecordPath).size();
    wheelUp();
    pavu_test::drainPostedEvents();
    EXPECT_EQ(bodies(kRefundRecordPath).size(), before);  // one notch is not yet a pull
    wheelUp();
    ASSERT_TRUE(spinUntil([&] { return bodies(kRefundRecordPath).size() == before + 1; }));
    EXPECT_EQ(bodies(kRefundRecordPath).back()["page"], 1);
    ASSERT_TRUE(waitSettled(bloc));
}

TEST_F(PosRefundMobileTest, SelectModeTicksLinesOfOneOrderAndFreesItWithTheLastLine) {
    // The groups follow the order of this list: order 1 is group 0 with three lines, order 2 is
    // group 1 with one, and order 3 is group 2 with two. The events below carry the group index
    // next to the order id, so the two have to agree.
    json orders = json::array({saleOrder(1, json::array({refundLine(11), refundLine(12), refundLine(13)})),
                               saleOrder(2, json::array({refundLine(21)})),
                               saleOrder(3, json::array({refundLine(31), refundLine(32)}), 3, 1, 1)});
    answer(kRefundOrderPath, "", refundPage(orders, 3));
    PosRefundBloc bloc(blocParams());
    ASSERT_TRUE(waitSettled(bloc));
    // The server time arrives apart from the list, and a settled bloc may not have it yet.
    ASSERT_TRUE(spinUntil([&] { return bloc.state().serverTime.has_value(); }));
    EXPECT_EQ(bloc.state().serverTime, "2024-03-05T09:00:00");
    const auto sent = bodies(kRefundOrderPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["refundStatusList"], json({"0"}));
    EXPECT_EQ(sent[0]["needItem"], true);

    // Looks up the current state on each call, so it can be used inside a wait. The group index
    // must exist and its list must be present, as neither is checked.
    const auto ticks = [&](std::size_t group) {
        std::vector<bool> shown;
        for (const auto& line : **bloc.state().data[group].infoList) shown.push_back(line.selected);
        return shown;
    };
    bloc.add(PosRefundSelectGoodsEvent{"1", 11, 0});
    bloc.add(PosRefundSelectGoodsEvent{"1", 13, 0});
    ASSERT_TRUE(spinUntil([&] { return ticks(0) == std::vector<bool>{true, false, true}; }));
    EXPECT_EQ(bloc.state().selectOrderId, "1");
    // There is one entry per line in the order of the lines, holding the id when ticked and empty
    // when not, so a position still tells which line is meant.
    EXPECT_EQ(PosRefundSelectPage::goodsQtyMapOf(bloc.state()), (QStringList{"11", QString(), "13"}));

    // another order's tick is refused with the dialog and changes nothing
    const auto before = bloc.state();
    // Order 1 holds the choice, so both the single tick and the select all for order 2 must be
    // refused. That makes two dialogs, and the whole state is compared to show that nothing else
    // moved.
    bloc.add(PosRefundSelectGoodsEvent{"2", 21, 1});
    bloc.add(PosRefundSelectAllGoodsEvent{"2", 1});
    ASSERT_TRUE(spinUntil([&] { return informations.size() == 2; }));
    EXPECT_EQ(informations[0], QStringLiteral("Please select individual order products for return."));
    EXPECT_EQ(bloc.state(), before);

    // select all ticks every line, then unticks them all, which frees the order
    bloc.add(PosRefundSelectAllGoodsEvent{"1", 0});
    // Two of three lines were ticked, and select all fills the gap first. Only when every line is
    // ticked does the same event clear them.
    ASSERT_TRUE(spinUntil([&] { return ticks(0) == std::vector<bool>{true, true, true}; }));
    bloc.add(PosRefundSelectAllGoodsEvent{"1", 0});
    ASSERT_TRUE(spinUntil([&] { return ticks(0) == std::vector<bool>{false, false, false}; }));
    EXPECT_EQ(bloc.state().selectOrderId, std::nullopt);
    // With no order chosen the result is an empty list, not one empty entry per line.
    EXPECT_EQ(PosRefundSelectPage::goodsQtyMapOf(bloc.state()), QStringList{});

    // a partly paid open credit sale ticks and unticks all its lines together
    bloc.add(PosRefundSelectGoodsEvent{"3", 31, 2});
    ASSERT_TRUE(spinUntil([&] { return ticks(2) == std::vector<bool>{true, true}; }));
    EXPECT_EQ(bloc.state().selectOrderId, "3");
    bloc.add(PosRefundSelectGoodsEvent{"3", 32, 2});
    ASSERT_TRUE(spinUntil([&] { return ticks(2) == std::vector<bool>{false, false}; }));
    EXPECT_EQ(bloc.state().selectOrderId, std::nullopt);
    EXPECT_EQ(informations.size(), 2u);

    // a next page keeps the ticks; a filter reloads from page 1 with the ticks and the choice gone
    bloc.add(PosRefundSelectGoodsEvent{"2", 21, 1});
    ASSERT_TRUE(spinUntil([&] { return bloc.state().selectOrderId == "2"; }));
    // The total of 3 fits on one page, yet this event still sends a request.
    bloc.add(PosRefundLoadMoreEvent{std::nullopt, true});
    ASSERT_TRUE(spinUntil([&] { return bodies(kRefundOrderPath).size() == 2; }));
    ASSERT_TRUE(waitSettled(bloc));
    // The same answer serves every page, so the three orders come again and make groups 3 to 5.
    // Select mode does not join them with the groups that have the same order ids.
    ASSERT_EQ(bloc.state().data.size(), 6u);
    EXPECT_EQ(ticks(1), std::vector<bool>{true});
    EXPECT_EQ(bloc.state().selectOrderId, "2");
    bloc.add(PosRefundFilterEvent{OrderFilterData{{}, 2, std::nullopt}});
    ASSERT_TRUE(spinUntil([&] { return bodies(kRefundOrderPath).size() == 3; }));
    ASSERT_TRUE(waitSettled(bloc));
    EXPECT_EQ(bloc.state().selectOrderId, std::nullopt);
    // The reload replaced the list, so group 1 is order 2 again but with a fresh, unticked line.
    EXPECT_EQ(ticks(1), std::vector<bool>{false});
    EXPECT_EQ(bodies(kRefundOrderPath).back()["paymentStatus"], 2);
    // No page owns this bloc, so the test closes it before it goes out of scope.
    bloc.close();
}

TEST_F(PosRefundMobileTest, TheReturnStepLeadsByTheOrderAndThePermissions) {
    // Group 0 is a plain sale, group 1 the credit sale and group 2 the pre-sale, with a promotion
    // on its line. The test sets no answer for the read of a single order, so the credit sale uses
    // the id 60498, which the dev server answers from its own data.
    json orders = json::array({saleOrder(1, json::array({refundLine(11), refundLine(12)})),
                               saleOrder(60498, json::array({refundLine(21)}), 3, 1, 1),
                               saleOrder(3, json::array({refundLine(31, 5)}), 1, 1, 1)});
    answer(kRefundOrderPath, "", refundPage(orders, 3));
    // A group of 3 or more, such as 99, ticks nothing. A case with a toast must stop at that
    // toast; otherwise reached names the callback or route at which the Return step has to arrive.
    struct Case {
        const char* name;
        std::size_t group;
        bool mayCancel;
        QString toast;
        QString reached;
    };
    const Case cases[] = {
        {"nothing ticked",
         99,
         true,
         QStringLiteral("Select the Product(s) to refund and set the quantity."),
         {}},
        {"credit sale without the right",
         1,
         false,
         QStringLiteral("There is no permission to cancel orders."),
         {}},
        {"credit sale", 1, true, {}, QStringLiteral("whole 60498 type 2")},
        {"pre-sale without the right",
         2,
         false,
         QStringLiteral("There is no permission to cancel pre-sale orders."),
         {}},
        {"pre-sale", 2, true, {}, QStringLiteral("start 3")},
        {"sale", 0, true, {}, QStringLiteral("PosRefundEditRoute")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delete page;
        // A toast left over from the case before could satisfy the wait for this one's text.
        delete core_module::detail::currentToast();
        pushed.clear();
        QString reached;
        service_module::OpenUserPermission permissions;
        // This right makes the Return button exist. The two cancel rights are switched together,
        // and the wording of the toast shows which one was checked.
        permissions.posRefundRefund = true;
        permissions.posOrderCancel = c.mayCancel;
        permissions.posPresaleCancelOrder = c.mayCancel;
        PosRefundSelectActions actions{.page = pageActions()};
        // Plays the user choosing 2 in the cancel dialog. The number has to travel on into
        // refundWholeOrder, giving "whole 60498 type 2".
        actions.openRetailCancel = [](data_module::OrderDetailEntity) -> QCoro::Task<std::optional<int64_t>> {
            co_return 2;
        };
        actions.refundWholeOrder = [&reached](std::optional<data_module::OrderDetailEntity> detail,
                                              int64_t type) -> QCoro::Task<> {
            reached = QStringLiteral("whole %1 type %2").arg(detail->form->id.value_or(0)).arg(type);
            co_return;
        };
        // Answers with a detail that carries only the id it was asked for. Seeing "start 3"
        // afterwards shows that this result was handed on to startWholeOrderRefund.
        actions.cancelPresale = [](int64_t id) -> QCoro::Task<std::optional<data_module::OrderDetailEntity>> {
            data_module::OrderDetailEntity detail;
            detail.form = data_module::OrderDetailForm{};
            detail.form->id = id;
            co_return detail;
        };
        actions.startWholeOrderRefund =
            [&reached](std::optional<data_module::OrderDetailEntity> detail) -> QCoro::Task<> {
            reached = QStringLiteral("start %1").arg(detail->form->id.value_or(0));
            co_return;
        };
        auto* select =
            new PosRefundSelectPage({.bloc = blocParams(), .actions = actions, .permissions = permissions});
        page = select;
        window.layout()->addWidget(page);
        ASSERT_TRUE(waitSettled(select->bloc()));
        // The time goes into the route arguments checked below, and the cells are drawn later than
        // the state changes, so both have to be there before the tap.
        ASSERT_TRUE(spinUntil(
            [&] { return select->bloc().state().serverTime.has_value() && select->cells().size() == 3; }));
        if (c.group < 3) {
            static_cast<zu_devora_zar::SingleGestureDetector*>(select->cells()[c.group][0]->tapArea())->tap();
            // The Return step reads the choice from the state, so the tick must have come through
            // before the button is tapped.
            ASSERT_TRUE(spinUntil([&] { return select->cells()[c.group][0]->isTicked(); }));
        }
        ASSERT_NE(select->returnButton(), nullptr);
        static_cast<zu_devora_zar::SingleGestureDetector*>(select->returnButton())->tap();
        if (!c.toast.isEmpty()) {
            ASSERT_TRUE(spinUntil([&] { return pos_module::testing::currentToastText() == c.toast; }));
            EXPECT_TRUE(pushed.empty());
            continue;
        }
        // The credit sale and the pre-sale end in a callback and must not push the edit route as
        // well.
        if (c.reached != QLatin1String("PosRefundEditRoute")) {
            ASSERT_TRUE(spinUntil([&] { return reached == c.reached; })) << reached.toStdString();
            EXPECT_TRUE(pushed.empty());
            continue;
        }
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed[0].routeName(), QStringLiteral("PosRefundEditRoute"));
        const auto args = core_module::routeArgs<PosRefundEditRouteArgs>(pushed[0], false);
        EXPECT_EQ(args->id, QStringLiteral("1"));
        EXPECT_EQ(args->goodsQtyMap, (QStringList{"11", QString()}));
        EXPECT_EQ(args->serverTime, QStringLiteral("2024-03-05T09:00:00"));
    }
    // the credit sale was read again before its cancellation
    bool reread = false;
    // The log covers all cases, so one matching read is enough. The count check comes first
    // because at() throws when the query has no id.
    for (const auto& request : server.requests())
        reread = reread || (request.path == "/api/pos/posOrder/order/info" && request.query.count("id") &&
                            request.query.at("id") == "60498");
    EXPECT_TRUE(reread);
}

TEST_F(PosRefundMobileTest, TheSelectPageShowsHeadsAndCellsAndTheReturnBarOnlyWithItsRight) {
    json presale = refundLine(12, 4);
    presale.erase("goodsName");
    presale["goodSpecificsInfo"] = "Red";
    presale["multiUnitName"] = "pcs";
    json orders = json::array({saleOrder(1, json::array({refundLine(11), presale}))});
    answer(kRefundOrderPath, "", refundPage(orders, 1));
    // The texts below contain the currency symbol, so it is pinned for the length of this test.
    const pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    auto* select = new PosRefundSelectPage({.bloc = blocParams(),
                                            .actions = {.page = pageActions()},
                                            .permissions = service_module::OpenUserPermission{}});
    page = select;
    window.layout()->addWidget(page);
    // Without the refund right the button is not built at all, so the pointer is null rather than
    // pointing to something hidden.
    EXPECT_EQ(select->returnButton(), nullptr);
    ASSERT_TRUE(waitSettled(select->bloc()));
    ASSERT_TRUE(spinUntil([&] { return select->cells().size() == 1; }));
    // Name, specification, price and quantity. A missing name becomes "--", a missing
    // specification stays empty, and the unit follows the price after a slash when there is one.
    EXPECT_EQ(select->cells()[0][0]->texts(), (QStringList{"Goods 11", "", "KSh10.00", "x2"}));
    EXPECT_EQ(select->cells()[0][1]->texts(), (QStringList{"--", "Red", "KSh10.00/pcs", "x2"}));
    EXPECT_FALSE(select->headers()[0]->isTicked());
    // The tap on the head ticks all lines of the order. Taking one line back must clear the tick
    // of the head and leave the other line ticked.
    static_cast<zu_devora_zar::SingleGestureDetector*>(select->headers()[0]->tapArea())->tap();
    ASSERT_TRUE(
        spinUntil([&] { return select->headers()[0]->isTicked() && select->cells()[0][1]->isTicked(); }));
    static_cast<zu_devora_zar::SingleGestureDetector*>(select->cells()[0][1]->tapArea())->tap();
    ASSERT_TRUE(spinUntil([&] { return !select->headers()[0]->isTicked(); }));
    EXPECT_TRUE(select->cells()[0][0]->isTicked());

    // pull to refresh keeps the keyword and drops the ticks; "Refunded" opens the records
    select->searchBar()->textBox()->setText(QStringLiteral("rice"));
    // The requests are counted through the rest of the test: 1 for the first load, 2 for the
    // search, 3 for the pull and 4 for the filter. Each step waits for its own request, as the
    // bloc looks settled before the request goes out.
    ASSERT_TRUE(spinUntil([&] { return bodies(kRefundOrderPath).size() == 2; }));
    ASSERT_TRUE(waitSettled(select->bloc()));
    select->pullToRefresh();
    ASSERT_TRUE(spinUntil([&] { return bodies(kRefundOrderPath).size() == 3; }));
    ASSERT_TRUE(waitSettled(select->bloc()));
    EXPECT_EQ(bodies(kRefundOrderPath).back()["appSearchKeyword"], "rice");
    EXPECT_EQ(bodies(kRefundOrderPath).back()["needItem"], true);
    ASSERT_TRUE(spinUntil([&] { return select->cells().size() == 1 && !select->cells()[0][0]->isTicked(); }));
    // the filter sheet starts from the filter in force, and a choice reloads page 1
    nextFilter = OrderFilterData{{}, 1, std::nullopt};
    auto filtering = select->onFilter();
    ASSERT_TRUE(spinUntil([&] { return bodies(kRefundOrderPath).size() == 4; }));
    ASSERT_TRUE(waitSettled(select->bloc()));
    // No filter was in force the first time, so the sheet was started with none.
    EXPECT_FALSE(shownFilter.has_value());
    EXPECT_EQ(bodies(kRefundOrderPath).back()["paymentStatus"], 1);
    nextFilter = std::nullopt;
    auto closing = select->onFilter();
    pavu_test::drainPostedEvents();
    // The second sheet starts from the filter chosen in the first one. Closing it without a choice
    // sends nothing, so the count stays at 4.
    EXPECT_EQ(shownFilter, (OrderFilterData{{}, 1, std::nullopt}));
    EXPECT_EQ(bodies(kRefundOrderPath).size(), 4u);
    static_cast<zu_devora_zar::SingleGestureDetector*>(select->refundedButton())->tap();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].routeName(), QStringLiteral("PosRefundRoute"));
}

// The select page with the refund right, in every shipped language: a reader's list of buttons tells
// each control apart, the Return too from the Back arrow the page is pushed under (French once read
// "Retour" for both).
TEST_F(PosRefundMobileTest, TheSelectPageNamesEachControlOnceInEveryShippedLanguage) {
    core_module::installAccessibleControls();
    json orders = json::array({saleOrder(1, json::array({refundLine(11), refundLine(12, 4)}))});
    answer(kRefundOrderPath, "", refundPage(orders, 1));
    service_module::OpenUserPermission permissions;
    permissions.posRefundRefund = true;
    for (const char* language : {"en", "fr", "pt", "ar", "zh"}) {
        SCOPED_TRACE(language);
        // The texts are loaded before the page is built, so the page takes them up, and the same
        // set is then used to compare names.
        const auto s = pos_module::testing::loadTexts(language);
        auto* select = new PosRefundSelectPage(
            {.bloc = blocParams(), .actions = {.page = pageActions()}, .permissions = permissions});
        page = select;
        window.layout()->addWidget(page);
        ASSERT_TRUE(waitSettled(select->bloc()));
        ASSERT_TRUE(spinUntil([&] { return select->cells().size() == 1 && select->returnButton(); }));
        pavu_test::drainPostedEvents();
        QStringList names;
        // Collects the names of the controls a reader can act on, starting at the window so that
        // everything shown in it is included. Plain labels are passed over.
        pavu_test::walkShownAccessibles(QAccessible::queryAccessibleInterface(&window),
                                        [&](QAccessibleInterface* node) {
                                            if (pavu_test::isActionableAccessible(node))
                                                names << node->text(QAccessible::Name);
                                        });
        EXPECT_TRUE(names.contains(s.return_t())) << names.join(QStringLiteral(", ")).toStdString();
        EXPECT_FALSE(names.contains(s.back_t())) << names.join(QStringLiteral(", ")).toStdString();
        // Looks just for the finding that a name occurs twice; other findings in the report do not
        // fail this test.
        const QString faults = pavu_test::accessibilityFaultsOf(window).join(QLatin1Char('\n'));
        EXPECT_FALSE(faults.contains(QStringLiteral("twice"))) << faults.toStdString();
        // Two pages in the window at once would give every control a double, so this one goes
        // before the next language starts.
        delete page;
        page = nullptr;
    }
    // The loaded texts outlast this test, and other tests compare English wording.
    pos_module::testing::loadTexts("en");
}

// These rules are static functions of the page, fed here with small forms and lines, without a
// window or a server.
TEST(PosRefundDetailRules, TotalRefundTypeAndPromotionItemsFollowTheRefund) {
    using data_module::OrderDetailForm;
    const auto form = [](const char* text) { return OrderDetailForm::fromJson(json::parse(text)); };
    // With order type 3, status 3 and payment status 1, the paid deposit of 40 is the amount
    // refunded, and the 90 in returnActual is passed over. The next form has status 2 and takes
    // returnActual. An empty form gives "0" and not an empty text.
    EXPECT_EQ(
        PosRefundDetailPage::totalRefundAmount(form(
            R"({"orderType":3,"orderStatus":3,"paymentStatus":1,"paidDepositAmount":"40","returnActual":"90"})")),
        "40");
    EXPECT_EQ(PosRefundDetailPage::totalRefundAmount(
                  form(R"({"orderType":3,"orderStatus":2,"paymentStatus":1,"returnActual":"90"})")),
              "90");
    EXPECT_EQ(PosRefundDetailPage::totalRefundAmount(form("{}")), "0");
    EXPECT_EQ(PosRefundDetailPage::refundTypeText(std::string("2")), QStringLiteral("Refund Only"));
    EXPECT_EQ(PosRefundDetailPage::refundTypeText(std::string("1")), QStringLiteral("Return and Refund"));
    // An empty type and an absent one are shown alike, as "--".
    EXPECT_EQ(PosRefundDetailPage::refundTypeText(std::string()), QStringLiteral("--"));
    EXPECT_EQ(PosRefundDetailPage::refundTypeText(std::nullopt), QStringLiteral("--"));

    const json items = {{"bundledItems", json::array({{{"qty", 1}, {"name", "Oil"}}})}};
    struct Case {
        int type;
        const char* key;
        const char* returned;
        bool shown;
    };
    // Two were sold in every row. Type 1 shows its items even when one is returned, types 2 and 3
    // only once both are returned, and type 5 not even then.
    const Case cases[] = {{1, "promotionBundledSale", "1", true},  {2, "promotionAddPurchase", "1", false},
                          {2, "promotionAddPurchase", "2", true},  {3, "promotionGiftPurchase", "1", false},
                          {3, "promotionGiftPurchase", "2", true}, {5, "promotionBundledSale", "2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.returned);
        // The items are stored under the key the row names, so type 5 does carry bundled items and
        // it is the type that keeps them from being shown.
        const auto line = data_module::OrderDetailInfoList::fromJson(
            {{"promotionActType", c.type}, {"nums", "2"}, {"returnNums", c.returned}, {c.key, items}});
        EXPECT_EQ(PosRefundDetailPage::shownPromotionItems(line) != nullptr, c.shown);
    }
}

TEST_F(PosRefundMobileTest, TheDetailPageShowsTheRefundAndItsBillDetails) {
    const pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    std::vector<OrderPreviewReceiptParams> previews;
    PosRefundDetailPage::Params params;
    // An empty template is enough for the share and print steps to go on to the preview, which is
    // recorded instead of opened.
    params.loadTemplate = [](std::string) -> QCoro::Task<std::optional<data_module::ReceiptEntity>> {
        co_return data_module::ReceiptEntity{};
    };
    params.showPreview = [&previews](OrderPreviewReceiptParams preview) -> QCoro::Task<> {
        previews.push_back(std::move(preview));
        co_return;
    };
    params.push = [this](core_module::PageRouteInfo route) { pushed.push_back(route); };
    // The answer is tied to the query id, so a page that asked for a different refund would not
    // get it.
    server.addFault(
        {.path = "/api/pos/posOrder/return/info", .body = kRefundDetailAnswer, .query = {{"id", "70601"}}});
    auto* detail = new PosRefundDetailPage(QStringLiteral("70601"), params);
    page = detail;
    window.layout()->addWidget(page);
    ASSERT_NE(detail->cubit(), nullptr);
    ASSERT_TRUE(spinUntil(
        [&] { return detail->valueOf(QStringLiteral("Order No.")) == QStringLiteral("RS2403060002"); }));
    // The eTIMS block may come later than the refund itself, so it has its own wait.
    ASSERT_TRUE(spinUntil([&] { return detail->blocks().contains(QStringLiteral("eTIMS")); }));
    EXPECT_EQ(detail->valueOf(QStringLiteral("headline")), QStringLiteral("KSh600.00"));
    EXPECT_TRUE(detail->blocks().contains(QStringLiteral("customer")));
    EXPECT_TRUE(detail->blocks().contains(QStringLiteral("points")));
    // Six earned points were taken back, so that row has a text. The deducted points are 0, and
    // the row for them is missing altogether, which valueOf reports as an empty string.
    EXPECT_EQ(detail->valueOf(QStringLiteral("Earned Points Refunded")), QStringLiteral("6 Pts"));
    EXPECT_EQ(detail->valueOf(QStringLiteral("Redeemed Points Refunded")), QString());
    EXPECT_EQ(detail->valueOf(QStringLiteral("Refund Type")), QStringLiteral("Return and Refund"));
    EXPECT_EQ(detail->valueOf(QStringLiteral("Total Refund Amount")), QStringLiteral("KSh600.00"));
    EXPECT_EQ(detail->valueOf(QStringLiteral("Receipt No.")), QStringLiteral("R-0002"));
    EXPECT_EQ(detail->valueOf(QStringLiteral("payment Cash")), QStringLiteral("600.00"));
    // The parts of a line joined by bars: name, specification and unit, quantity sold, price and
    // quantity refunded. Two were sold and one came back, so both numbers appear.
    EXPECT_EQ(detail->valueOf(QStringLiteral("line 0")),
              QStringLiteral("Basmati Rice 5kg|5kg/bag|x2|KSh600.00|Refund QTY: 1"));
    // the refund's own detail was read, not an order list
    EXPECT_TRUE(bodies(kRefundOrderPath).empty());

    static_cast<zu_devora_zar::SingleGestureDetector*>(detail->shareButton())->tap();
    ASSERT_TRUE(spinUntil([&] { return previews.size() == 1; }));
    // The second file name is the number of the original sale from relationDTO, not the refund's
    // own RS number.
    EXPECT_EQ(previews[0].secondFileName, QStringLiteral("PS2403050001"));
    // Print takes the same way as share and ends in the preview too, hence the second entry.
    static_cast<zu_devora_zar::SingleGestureDetector*>(detail->printButton())->tap();
    ASSERT_TRUE(spinUntil([&] { return previews.size() == 2; }));

    // the eTIMS push sends the related order's id and does not reload
    const auto reads = [&] {
        // Each comparison adds 0 or 1, so this counts how often the refund detail was read.
        int count = 0;
        for (const auto& request : server.requests())
            count += request.path == "/api/pos/posOrder/return/info";
        return count;
    };
    const int before = reads();
    auto pushing = detail->onPushEtims();
    ASSERT_TRUE(spinUntil(
        [&] { return pos_module::testing::currentToastText() == QStringLiteral("Pushing to eTIMS..."); }));
    // The id goes out inside a list and is 60512, the related sale, where the refund itself is
    // 70601.
    bool sent = false;
    for (const auto& request : server.requests())
        sent = sent || (request.path == "/api/pos/posOrder/return/pushEtimsPosSaleOrder" &&
                        json::parse(request.body)["id"] == json({60512}));
    EXPECT_TRUE(sent);
    EXPECT_EQ(reads(), before);
}

TEST_F(PosRefundMobileTest, ADetailWithoutIdStaysEmptyAndAReturnedSerialOpensTheFullList) {
    // Without an id the page makes no cubit, so nothing is loaded and each value shows its
    // fallback. The page is never put in the window and therefore has no parent to delete it.
    auto* empty = new PosRefundDetailPage(std::nullopt);
    page = empty;
    EXPECT_EQ(empty->cubit(), nullptr);
    EXPECT_EQ(empty->valueOf(QStringLiteral("Order No.")), QStringLiteral("--"));
    // Only the last character is compared, which leaves the currency symbol open, as this test
    // does not pin one.
    EXPECT_EQ(empty->valueOf(QStringLiteral("headline")).right(1), QStringLiteral("0"));
    EXPECT_FALSE(empty->blocks().contains(QStringLiteral("customer")));
    delete page;
    page = nullptr;

    // The form holds nothing but its id, so all that is shown of the line comes from infoList:
    // three phones sold and returned, with three serials, made to order and one of them prepared.
    server.addFault({.path = "/api/pos/posOrder/return/info",
                     .body = json{{"code", "1"},
                                  {"message", "success"},
                                  {"info",
                                   {{"form", {{"id", 9}}},
                                    {"infoList", json::array({{{"id", 1},
                                                               {"goodsName", "Phone"},
                                                               {"nums", "3"},
                                                               {"returnNums", "3"},
                                                               {"multiUnitName", "pcs"},
                                                               {"productionMethod", "MADE_TO_ORDER"},
                                                               {"preparedQuantity", "1"},
                                                               {"returnSerial", {"S1", "S2", "S3"}}}})}}}}
                                 .dump()});
    PosRefundDetailPage::Params params;
    params.push = [this](core_module::PageRouteInfo route) { pushed.push_back(route); };
    auto* detail = new PosRefundDetailPage(QStringLiteral("9"), params);
    page = detail;
    window.layout()->addWidget(page);
    ASSERT_TRUE(spinUntil([&] { return detail->lineCard(0) != nullptr; }));
    const QStringList line = detail->valueOf(QStringLiteral("line 0")).split(QLatin1Char('|'));
    // Six parts here, one more than a line without serials has. Part 3 is the price, which is left
    // out of the comparison because the line has none set and the currency symbol is not pinned.
    ASSERT_EQ(line.size(), 6);
    EXPECT_EQ(line.mid(0, 3), (QStringList{"Phone", "pcs", "x3"}));
    // The line names the first returned serial alone; the row tapped below opens all three.
    EXPECT_EQ(line.mid(4), (QStringList{"Refund QTY: 3", "S1"}));
    auto* serialRow = detail->lineCard(0)->findChild<zu_devora_zar::SingleGestureDetector*>(
        QStringLiteral("refundDetailSerialRow"));
    ASSERT_NE(serialRow, nullptr);
    serialRow->tap();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].routeName(), QStringLiteral("PosSerialDetailRoute"));
    EXPECT_EQ(core_module::routeArgs<PosSerialDetailRouteArgs>(pushed[0], false)->serial,
              (QStringList{"S1", "S2", "S3"}));
    // The prepared quantity is a widget of its own within the card, so its presence is checked by
    // type.
    EXPECT_EQ(detail->lineCard(0)->findChild<MtoRefundPreparedQuantityText*>() != nullptr, true);
}

// The narrow refund records and the lines to pick in the theme the root view gives the application.
TEST_F(PosRefundMobileTest, BothPagesDrawInTheThemeFontWithFramedControls) {
    // The theme is set before the first page is built and holds until the end of the test, so both
    // pages are drawn in it.
    const pavu_test::ApplicationThemeScope theme;
    const pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    answer(kRefundRecordPath, "", refundPage(refundDay(1, 5, "2024-03-06"), 5));
    auto* records = openRecords();
    ASSERT_TRUE(waitSettled(records->bloc()));
    pavu_test::drainPostedEvents();
    // The report lists what departs from the design rules, so an empty text is a pass, and on
    // failure the text itself names the findings.
    EXPECT_EQ(pavu_test::designSystemReport(window), "") << "the records";
    // The report covers the whole window, so the records page has to go before the select page is
    // looked at.
    delete page;

    answer(kRefundOrderPath, "", refundPage(json::array({saleOrder(1, json::array({refundLine(11)}))}), 1));
    auto* select = new PosRefundSelectPage({.bloc = blocParams(),
                                            .actions = {.page = pageActions()},
                                            .permissions = service_module::OpenUserPermission{}});
    page = select;
    window.layout()->addWidget(page);
    ASSERT_TRUE(waitSettled(select->bloc()));
    ASSERT_TRUE(spinUntil([&] { return select->cells().size() == 1; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(pavu_test::designSystemReport(window), "") << "the lines to pick";
}

}  // namespace
}  // namespace pos_module
