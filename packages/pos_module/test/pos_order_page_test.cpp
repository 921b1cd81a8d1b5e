// The narrow order list against the dev server in a narrow window under the offscreen platform: the
// bodies it posts, its pages and day groups, loads that overtake each other, the cards and the
// filter sheet.
#include "pos_module/src/screen/pos_order/pos_order_page.h"
#include "pos_module/src/screen/pos_order/order_filter_bottom_sheet.h"

#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/grouped_list/date_group_header.h"
#include "core_module/src/ui/grouped_list/pinned_group_list.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/test/pos_fixture.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace pos_module {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// Used both to attach the canned answers and to pick the recorded requests, so the page's list
// request has to go to exactly this path for either to work.
constexpr const char* kPosOrderRecordPath = "/api/pos/posOrder/order/record";

// Passing `std::nullopt` as `actual` leaves the key out altogether, which is how a test gets an
// order without an amount. Amounts travel as strings, so "0.1" reaches the page as written and not
// as a rounded binary number.
json posOrder(int64_t id, std::string day, std::optional<std::string> actual = "10") {
    json order = {{"id", id},
                  {"number", "SO-" + std::to_string(id)},
                  {"customerName", "Customer " + std::to_string(id)},
                  {"userName", "Cashier"},
                  {"gmtCreate", day + " 09:15:00"},
                  {"timeStr", day + " 09:15:00"},
                  {"etimsPushStatus", 2}};
    if (actual) order["actual"] = *actual;
    return order;
}

// `total` is given apart from `orders` because the page decides from it whether more can be
// loaded: 20 orders with a total of 20 are complete, the same 20 with a total of 21 leave one for
// page 2.
std::string posOrderPage(json orders, int64_t total) {
    return json{{"code", "1"},
                {"message", "success"},
                {"info", {{"total", total}, {"size", 20}, {"data", std::move(orders)}}}}
        .dump();
}

// `count` orders of one day from `first`.
json posOrderDay(int64_t first, int count, const std::string& day) {
    json orders = json::array();
    // Ids run on from `first`, so (21, 20, day) gives 21 to 40 and follows (1, 20, day) without a
    // duplicate. Each order has the default amount of 10.
    for (int i = 0; i < count; ++i) orders.push_back(posOrder(first + i, day));
    return orders;
}

// Clicks whatever lies at the middle of `widget`. QTest hands the event straight to the widget it
// is given, so the child there is looked up first and the point is converted to that child's
// coordinates. Without a child the widget itself is clicked.
QString posOrderClickText(QWidget* widget) {
    const QPoint centre = widget->rect().center();
    QWidget* target = widget->childAt(centre);
    if (!target) target = widget;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, centre));
    return {};
}

class PosOrderPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        // The server has to run before the services start, because they are given its base URL. A
        // failed start ends the setup here.
        ASSERT_GT(server.start(), 0);
        pos_module::testing::startStoreServices(
            worker, std::make_shared<pos_module::testing::FixtureSession>(), server.baseUrl());
        window.resize(390, 760);
        // A layout constructed with a widget installs itself there, and the window owns it; `open`
        // later adds the page to it.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
        QApplication::setActiveWindow(&window);
        delete core_module::detail::currentToast();  // an earlier test's, still fading out
    }
    // Takes things down in the reverse order of use: the page goes while the services and the
    // server it talks to are still up. `page` stays null in tests that never call `open`, and
    // deleting null does nothing.
    void TearDown() override {
        delete page;
        page = nullptr;
        delete core_module::detail::currentToast();
        // Objects handed to `deleteLater` would otherwise wait for an event loop to run. This
        // destroys them now, before the worker and the server stop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the filter sheet test registers a navigator, but it is removed here so that one
        // left by a failed assertion cannot reach the next test.
        core_module::DI::unregister<core_module::AppNavigator>();
        pos_module::testing::stopStoreServices(worker);
        server.stop();
    }
    // The page sends its first request on its own once opened, so the answers must be set up
    // before this call.
    void open() {
        PosOrderPage::Params params;
        params.openOrder = [this](int64_t id) { opened.push_back(id); };
        // Stands in for the filter sheet: it notes the filter the page passed in and at once
        // returns `nextFilter`, so no sheet appears and no user input is needed.
        params.showFilter =
            [this](std::optional<OrderFilterData> given) -> QCoro::Task<std::optional<OrderFilterData>> {
            shownFilter = given;
            co_return nextFilter;
        };
        page = new PosOrderPage(std::move(params));
        window.layout()->addWidget(page);
    }
    // Answers requests whose body contains `contains`. Where several fit, the one added first wins
    // until its `times` are used up, so special cases are added before the general one. The comma
    // in "\"page\":1," keeps page 10 from matching.
    void answer(std::string contains, std::string body, int delayMs = 0, int times = -1) {
        server.addFault({.path = kPosOrderRecordPath,
                         .delayMs = delayMs,
                         .body = std::move(body),
                         .times = times,
                         .bodyContains = std::move(contains)});
    }
    // Bodies come in the order the server received them, so `at(1)` is the second list request
    // since the start or the last `clearRequests`.
    std::vector<json> bodies() const {
        std::vector<json> found;
        for (const auto& request : server.requests())
            if (request.path == kPosOrderRecordPath) found.push_back(json::parse(request.body));
        return found;
    }
    const PosOrderState& state() const { return page->bloc().state(); }
    // The status alone is not enough: it can already be success while an overtaken handler still
    // waits for its reply. Waiting for the handlers as well means a late reply has had its chance
    // to do harm before a test checks the state.
    bool settled() const {
        return state().pageStatus != core_module::DataLoadingStatus::loading &&
               *page->bloc().runningHandlers() == 0;
    }
    // The page shows a state a turn after the bloc has it.
    bool waitSettled() {
        return spinUntil([&] {
            pavu_test::drainPostedEvents();
            return settled();
        });
    }

    devserver::DevServer server;
    data_module::SyncWorker worker;
    QWidget window;
    PosOrderPage* page = nullptr;
    std::vector<int64_t> opened;
    // `shownFilter` is what the page last handed to the sheet; `nextFilter` is what the sheet will
    // give back, with `nullopt` for a sheet closed without a choice.
    std::optional<OrderFilterData> shownFilter;
    std::optional<OrderFilterData> nextFilter;
};

TEST(PosOrderQuery, TheBodyCarriesTheKeywordOnlyWhenSetAndTheFilterKeysOnlyWithAFilter) {
    data_module::MemberEntity grace;
    grace.id = 5;
    data_module::MemberEntity local;  // made at this counter and not uploaded: no server id
    local.dbID = 9;
    struct Case {
        const char* name;
        std::optional<std::string> keyword;
        std::optional<OrderFilterData> filter;
        // An absent key here means the body must not contain it either, except for
        // `customerIdList`, which is then expected to be null.
        json expected;  // the keys that differ from the default body
    };
    // The filter's fields are customers, payment status and order status, in that order. In the
    // last case two customers go in but only id 5 comes out, since the local one has no server id
    // to send.
    const Case cases[] = {
        {"no filter", std::nullopt, std::nullopt, json::object()},
        {"keyword", "rice", std::nullopt, {{"appSearchKeyword", "rice"}}},
        {"filter without customers", std::nullopt, OrderFilterData{}, {{"customerIdList", json::array()}}},
        {"customers and statuses",
         std::nullopt,
         OrderFilterData{{grace, local}, 1, 3},
         {{"customerIdList", {5}}, {"paymentStatus", 1}, {"orderStatus", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json body = PosOrderBloc::queryOf(2, c.keyword, c.filter, 311).toJson();
        EXPECT_EQ(body["page"], 2);
        EXPECT_EQ(body["size"], 20);
        EXPECT_EQ(body["retailerIdList"], json({"311"}));
        EXPECT_EQ(body.contains("appSearchKeyword"), c.expected.contains("appSearchKeyword"));
        // Three outcomes are told apart: null without a filter, an empty array for a filter that
        // names no customers, and the ids otherwise.
        EXPECT_EQ(body["customerIdList"], c.expected.value("customerIdList", json()));
        // An unset value has to leave its key out; a key present with null would fail the
        // `contains` check.
        for (const char* key : {"appSearchKeyword", "paymentStatus", "orderStatus"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(body.contains(key), c.expected.contains(key));
            if (c.expected.contains(key)) {
                EXPECT_EQ(body[key], c.expected[key]);
            }
        }
    }
    // A retailer id of 0 is still sent, as the string "0", and not dropped as if it were unset.
    EXPECT_EQ(PosOrderBloc::queryOf(1, std::nullopt, std::nullopt, 0).toJson()["retailerIdList"],
              nlohmann::ordered_json({"0"}));
}

TEST_F(PosOrderPageTest, ATotalOfTwentyIsOnePageAndADayOnTwoPagesIsOneGroupWithTheExactSum) {
    answer("\"page\":1,", posOrderPage(posOrderDay(1, 20, "2024-03-05"), 20));
    open();
    ASSERT_TRUE(waitSettled());
    EXPECT_FALSE(state().hasNextPage);
    EXPECT_EQ(bodies().at(0)["page"], 1);
    EXPECT_FALSE(bodies().at(0).contains("appSearchKeyword"));
    EXPECT_TRUE(bodies().at(0)["customerIdList"].is_null());

    delete page;
    page = nullptr;
    // Old answers would still match page 1 and old requests would shift the indexes of `bodies`,
    // so both are cleared before the second page is opened.
    server.clearFaults();
    server.clearRequests();
    // Page 1 holds 19 orders of 6 March and one of 5 March; page 2 brings the 21st order, also of
    // 5 March. The second group therefore has to grow across the page boundary instead of
    // appearing twice.
    json first = posOrderDay(1, 19, "2024-03-06");
    first.push_back(posOrder(20, "2024-03-05", "0.1"));
    answer("\"page\":1,", posOrderPage(first, 21));
    json second = json::array({posOrder(21, "2024-03-05", "0.2")});
    answer("\"page\":2,", posOrderPage(second, 21));
    open();
    ASSERT_TRUE(waitSettled());
    EXPECT_TRUE(state().hasNextPage);
    ASSERT_EQ(state().data.size(), 2u);

    // the end of the list 300 pixels away asks for the next page, 301 pixels away does not
    ASSERT_TRUE(spinUntil([&] { return page->list()->verticalScrollBar()->maximum() > 400; }));
    auto* bar = page->list()->verticalScrollBar();
    bar->setValue(bar->maximum() - PosOrderPage::kLoadMoreDistance - 1);
    pavu_test::drainPostedEvents();
    EXPECT_EQ(bodies().size(), 1u);
    bar->setValue(bar->maximum() - PosOrderPage::kLoadMoreDistance);
    // Waits for the page number first: right after the scroll the state is still the settled one
    // of page 1, so `waitSettled` alone could return before the load has begun.
    ASSERT_TRUE(spinUntil([&] { return state().page == 2; }));
    ASSERT_TRUE(waitSettled());
    EXPECT_EQ(bodies().size(), 2u);
    EXPECT_EQ(bodies().at(1)["page"], 2);
    EXPECT_FALSE(state().hasNextPage);
    ASSERT_EQ(state().data.size(), 2u);
    EXPECT_EQ(state().data[1].datetime, "2024-03-05");
    // Adding 0.1 and 0.2 as doubles and printing them in full gives 0.30000000000000004, so "0.3"
    // shows that the amounts are summed as decimals.
    EXPECT_EQ(state().data[1].value, "0.3");
    EXPECT_EQ(state().data[1].orders.size(), 2u);
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() == 2 && page->cards()[1].size() == 2; }));
    auto* header = static_cast<core_module::DateGroupHeader*>(page->list()->header(1));
    EXPECT_EQ(header->date(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(header->value(), QStringLiteral("0.3"));
}

TEST_F(PosOrderPageTest, AFilterReloadsFromPageOneWithoutTheKeywordThatTheFieldStillShows) {
    answer("", posOrderPage(posOrderDay(1, 2, "2024-03-05"), 2));
    open();
    ASSERT_TRUE(waitSettled());
    page->searchBar()->textBox()->setText(QStringLiteral("rice"));
    // Setting the text is all it takes to start a search. The test waits for the request itself,
    // because the page counts as settled until the search goes out.
    ASSERT_TRUE(spinUntil([&] { return bodies().size() == 2; }));
    ASSERT_TRUE(waitSettled());
    EXPECT_EQ(bodies().at(1)["appSearchKeyword"], "rice");
    EXPECT_EQ(state().searchText, "rice");

    nextFilter = OrderFilterData{{}, 2, std::nullopt};
    auto filtering = page->onFilter();
    ASSERT_TRUE(spinUntil([&] { return bodies().size() == 3; }));
    ASSERT_TRUE(waitSettled());
    EXPECT_FALSE(shownFilter.has_value());  // there was no filter yet
    const json body = bodies().at(2);
    EXPECT_EQ(body["page"], 1);
    EXPECT_FALSE(body.contains("appSearchKeyword"));
    EXPECT_EQ(body["customerIdList"], json::array());
    EXPECT_EQ(body["paymentStatus"], 2);
    EXPECT_FALSE(body.contains("orderStatus"));
    // The keyword is dropped from the state, and so from the request, while the text box keeps its
    // text.
    EXPECT_EQ(state().searchText, std::nullopt);
    EXPECT_EQ(page->searchBar()->textBox()->text(), QStringLiteral("rice"));

    // the sheet starts from the filter in force; closing it without a choice changes nothing
    nextFilter = std::nullopt;
    auto closing = page->onFilter();
    pavu_test::drainPostedEvents();
    EXPECT_EQ(shownFilter, (OrderFilterData{{}, 2, std::nullopt}));
    EXPECT_EQ(bodies().size(), 3u);
}

TEST_F(PosOrderPageTest, ALoadOvertakenByANewerOneShowsNoToastAndLeavesTheNewerState) {
    // The slow answers are failures on purpose: if an overtaken reply were applied, it would show
    // up as a toast and a failure status. Both come before the general answer, which would
    // otherwise take their requests.
    answer("slow", R"({"code":"500100","message":"Too slow","info":null})", 1500);
    answer("\"page\":2,", R"({"code":"500100","message":"Too slow","info":null})", 1500);
    answer("", posOrderPage(posOrderDay(1, 20, "2024-03-05"), 40));
    open();
    ASSERT_TRUE(waitSettled());

    // a refresh overtaken by a newer refresh
    page->bloc().add(PosOrderRefreshEvent{"slow"});
    // The slow request must have reached the server before the next refresh is added, or nothing
    // would be overtaken.
    ASSERT_TRUE(spinUntil([&] { return bodies().size() == 2; }));
    page->bloc().add(PosOrderRefreshEvent{"fast"});
    ASSERT_TRUE(waitSettled());
    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(state().searchText, "fast");
    EXPECT_EQ(core_module::detail::currentToast(), nullptr);

    // a load-more overtaken by a refresh: no toast, no failure over the refresh, no old page number
    page->bloc().add(PosOrderLoadMoreEvent{"fast"});
    // The fourth request is the one for page 2, after the first load, "slow" and "fast". The total
    // of 40 against 20 loaded orders is what allows it.
    ASSERT_TRUE(spinUntil([&] { return bodies().size() == 4; }));
    page->bloc().add(PosOrderRefreshEvent{"fast"});
    ASSERT_TRUE(waitSettled());
    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(state().page, 1);
    EXPECT_EQ(state().data.at(0).orders.size(), 20u);
    EXPECT_EQ(core_module::detail::currentToast(), nullptr);
}

TEST_F(PosOrderPageTest, AFailedLoadMoreShowsTheMessageAndAsksForTheSamePageAgain) {
    answer("\"page\":1,", posOrderPage(posOrderDay(1, 20, "2024-03-05"), 40));
    // Answers once only; the next request for page 2 falls through to the successful answer below.
    answer("\"page\":2,", R"({"code":"500100","message":"Page two is away","info":null})", 0, 1);
    answer("\"page\":2,", posOrderPage(posOrderDay(21, 20, "2024-03-04"), 40));
    open();
    ASSERT_TRUE(waitSettled());
    ASSERT_TRUE(spinUntil([&] { return page->list()->verticalScrollBar()->maximum() > 400; }));
    auto* bar = page->list()->verticalScrollBar();
    bar->setValue(bar->maximum());  // scrolled to the end
    ASSERT_TRUE(spinUntil([&] { return state().pageStatus == core_module::DataLoadingStatus::failure; }));
    // The page number moves on only with a successful load, which is why the retry asks for page 2
    // and not page 3.
    EXPECT_EQ(state().page, 1);
    EXPECT_EQ(pos_module::testing::currentToastText(), QStringLiteral("Page two is away"));
    EXPECT_EQ(state().data.at(0).orders.size(), 20u);  // the orders loaded stay
    ASSERT_TRUE(waitSettled());
    EXPECT_FALSE(page->emptyView()->isVisible());  // nothing laid over them

    // scrolled again to the end: the list laid out anew after the failure may have moved its end
    ASSERT_TRUE(spinUntil([&] { return bar->maximum() > 400; }));
    bar->setValue(bar->maximum());
    // Setting a scroll bar to the value it already has emits no signal, so the listener is also
    // called directly. If the bar did move, the listener runs twice, and the count of three
    // requests below shows that only one load comes of it.
    page->scrollListener();
    ASSERT_TRUE(waitSettled());
    const auto sent = bodies();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["page"], 2);
    EXPECT_EQ(state().page, 2);
    // Page 2 holds orders of 4 March only, so it adds a second group.
    EXPECT_EQ(state().data.size(), 2u);
}

TEST_F(PosOrderPageTest, AFailedFirstPageShowsTheMessageAndTheEmptyView) {
    answer("", R"({"code":"500100","message":"No orders for you","info":null})");
    open();
    ASSERT_TRUE(waitSettled());
    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::failure);
    EXPECT_EQ(pos_module::testing::currentToastText(), QStringLiteral("No orders for you"));
    ASSERT_TRUE(spinUntil([&] { return page->emptyView()->isVisible(); }));
    EXPECT_EQ(page->emptyView()->text(), QStringLiteral("empty data..."));
    EXPECT_FALSE(page->isFullPageLoadingShown());
}

TEST_F(PosOrderPageTest, AnOrderWithoutDayOrAmountStaysInAGroupWithAnEmptyDayCountedAsZero) {
    json orders = json::array({posOrder(1, "2024-03-05", "5")});
    // Neither a day nor an amount is given, only an id and a number.
    json bare = {{"id", 2}, {"number", "SO-2"}};
    orders.push_back(bare);
    // Comes after the order without a day yet belongs to the first group: orders are grouped by
    // day, not by standing next to each other.
    orders.push_back(posOrder(3, "2024-03-05", std::nullopt));
    answer("", posOrderPage(orders, 3));
    open();
    ASSERT_TRUE(waitSettled());
    ASSERT_EQ(state().data.size(), 2u);
    EXPECT_EQ(state().data[0].value, "5");  // the order without an amount counts 0
    EXPECT_EQ(state().data[0].orders.size(), 2u);
    EXPECT_EQ(state().data[1].datetime, "");
    EXPECT_EQ(state().data[1].value, "0");
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() == 2; }));
    // The second group's only card belongs to order 2, so the tap has to report that id even
    // though the order has no day.
    page->cards()[1][0]->findChild<zu_devora_zar::SingleGestureDetector*>()->tap();
    EXPECT_EQ(opened, std::vector<int64_t>{2});
}

TEST_F(PosOrderPageTest, ACardShowsItsFallbacksAndThePushStatusOnlyWhenTheCompanyPushes) {
    struct Case {
        const char* name;
        const char* order;
        bool showEtims;
        QStringList texts;
        bool chip;
    };
    // A missing time shows "--", while one that cannot be parsed, such as "bad", shows an empty
    // text. Without a push status the label stays but there is no chip; with `showEtims` false
    // both are gone although the order has status 1.
    const Case cases[] = {
        {"full",
         R"({"number": "SO-9", "customerName": "Grace", "actual": "1245.5", "userName": "Amina",
             "gmtCreate": "2024-03-05 18:07:44", "etimsPushStatus": 3})",
         true,
         {"SO-9", "Grace", "KSh1,245.50", "eTIMS Push Status", "FAILED", "Amina", "18:07"},
         true},
        {"casual customer without number, cashier or time",
         R"({"actual": "3"})",
         true,
         {"--", "Casual Customer", "KSh3.00", "eTIMS Push Status", "--", "--"},
         false},
        {"no push",
         R"({"number": "SO-10", "actual": "3", "etimsPushStatus": 1, "gmtCreate": "bad"})",
         false,
         {"SO-10", "Casual Customer", "KSh3.00", "--", ""},
         false},
    };
    // Declared outside the loop so that the KSh symbol is in force for every card built in it.
    const pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the card, whose callback holds a reference to it, so it outlives the
        // card.
        int taps = 0;
        PosOrderCard card(data_module::OrderEntity::fromJson(json::parse(c.order)), c.showEtims,
                          [&] { ++taps; });
        EXPECT_EQ(card.texts(), c.texts);
        EXPECT_EQ(card.etimsChip() != nullptr, c.chip);
        auto* tap = static_cast<zu_devora_zar::SingleGestureDetector*>(card.tapArea());
        tap->tap();
        tap->tap();  // within 150 ms: counted once
        EXPECT_EQ(taps, 1);
    }
}

TEST_F(PosOrderPageTest, TheFilterSheetStartsFromTheFilterAndConfirmsWhatWasChosenWithAllAsNone) {
    auto root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    root->setHost(&window);
    auto navigator = std::make_shared<core_module::AppNavigator>(root);
    // `show` is given only the filter, so the navigator it opens the sheet with has to be
    // registered beforehand.
    core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
    data_module::MemberEntity grace;
    grace.id = 5;
    grace.dbID = 50;
    grace.name = "Grace";
    data_module::MemberEntity otieno;
    otieno.id = 6;
    otieno.name = "Otieno";

    // The outer optional tells whether the sheet has finished, the inner one is its answer. With a
    // single optional, a sheet still open could not be told from one closed without a choice.
    std::optional<std::optional<OrderFilterData>> result;
    const OrderFilterData given{{grace, otieno}, 1, 3};
    // The coroutine reaches `given` and `result` through the lambda's captures, so the lambda is
    // kept in a named variable that lives until the sheet has closed.
    auto showing = [&]() -> QCoro::Task<> {
        auto shown = OrderFilterBottomSheet::show(given);
        result = co_await std::move(shown);
    };
    auto task = showing();
    OrderFilterBottomSheet* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = window.findChild<OrderFilterBottomSheet*>()) != nullptr; }));
    EXPECT_EQ(sheet->customerText()->text(), QStringLiteral("Grace, Otieno"));
    EXPECT_EQ(sheet->paymentStatusMenu()->chosen()->label, QStringLiteral("Partially Paid"));
    EXPECT_EQ(sheet->orderStatusMenu()->chosen()->label, QStringLiteral("Canceled"));

    sheet->setPaymentStatus(std::nullopt);  // "All"
    sheet->setOrderStatus(2);
    EXPECT_EQ(sheet->paymentStatusMenu()->chosen()->label, QStringLiteral("All"));
    EXPECT_EQ(sheet->orderStatusMenu()->chosen()->label, QStringLiteral("Completed"));
    posOrderClickText(sheet->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    // Payment status 1 has become `nullopt` through "All", order status 3 has become 2, and the
    // customers, which nobody touched, come back unchanged.
    EXPECT_EQ(**result, (OrderFilterData{{grace, otieno}, std::nullopt, 2}));

    // a sheet given no filter: no customers, both statuses "All"
    OrderFilterBottomSheet fresh(std::nullopt);
    EXPECT_EQ(fresh.customerText()->text(), QStringLiteral("Please select"));
    EXPECT_EQ(fresh.paymentStatusMenu()->chosen()->label, QStringLiteral("All"));
    EXPECT_EQ(fresh.orderStatusMenu()->chosen()->label, QStringLiteral("All"));
}

}  // namespace
}  // namespace pos_module
