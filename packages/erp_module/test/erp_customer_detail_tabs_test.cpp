// The customer detail's tabs against tools/devserver's seed: which tabs show, the customer's sales
// orders and its visit records, and what each keeps when the tabs change.
#include "erp_module/src/customer/bloc/customer_detail_bloc.h"
#include "erp_module/src/customer/bloc/visit_bloc.h"
#include "erp_module/src/customer/screen/customer_detail_page.h"
#include "erp_module/src/customer/widget/customer_visit.h"
#include "erp_module/src/sales_order/bloc/sales_bloc.h"
#include "erp_module/src/sales_order/screen/customer_transaction.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_route.h"
#include "erp_module/test/erp_location_fakes.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "erp_module/src/location/service/location_utils.h"
#include "tests/support/await_task.h"
#include "zq_http_kit/src/interceptor.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <nlohmann/json.hpp>

#include <atomic>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

constexpr const char* kTabsSalesPath = "/api/business/saleOrder/recordForApp";
// The visit path serves twice, as the place where failures are planted and as the key for reading
// back the bodies sent; the sales path is used for reading back alone.
constexpr const char* kTabsVisitPath = "/api/salesman/jdeTask/appCustomerVisitRecordPage";

// Counts the visit-record answers the client has taken in.
class VisitAnswerCounter : public zq_http_kit::Interceptor {
public:
    // Counts on the response side, so an answer is counted when the client has it and not when the
    // server sent it. The match is on a fragment of the path, and the response passes on
    // unchanged.
    QCoro::Task<zq_http_kit::ResponseOutcome> onResponse(zq_http_kit::HttpResponse response) override {
        if (response.requestOptions.path.find("appCustomerVisitRecordPage") != std::string::npos) ++answers;
        co_return response;
    }
    // Atomic so that a test can poll it whatever thread the interceptor's coroutine runs on.
    std::atomic<int> answers = 0;
};

class CustomerDetailTabsTest : public ErpServedScreenTest {
protected:
    // The base class goes first because the replacement ApiService needs its server's address. The
    // service registered until then is taken out and one carrying the counter put in, before a
    // page or bloc is built that would send through it.
    void SetUp() override {
        ErpServedScreenTest::SetUp();
        // The tracking state is reached through static calls and so outlives a single test; it is
        // dropped before and after the test so that nothing carries over.
        LocationUtils::forgetTracking();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{counter}));
    }
    // The page goes before the base class takes down what it was built on. Deleting null is
    // harmless, which covers the tests that open no page or have deleted theirs.
    void TearDown() override {
        delete page;
        LocationUtils::forgetTracking();
        ErpServedScreenTest::TearDown();
    }
    // Hands the new page to the fixture, so a test that opens again must delete the earlier page
    // first. The transactions option decides the widget of the sales tab, which is why
    // transactions() can cast to CustomerTransaction. The wait ends with the tab bar; the rows
    // inside a tab need waits of their own.
    void open(int64_t id) {
        page = new CustomerDetailPage(id, {.transactions = [](CustomerDetailBloc& bloc) -> QWidget* {
                                          return new CustomerTransaction(bloc);
                                      }});
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return page->tabBar() != nullptr; }));
    }
    // Renders the requests in the order sent as page/customer, so page 2 of customer 30460 reads
    // "2/30460". A repeated request appears twice, which is how the tests tell a retry or a fresh
    // load from rows that were kept.
    std::vector<std::string> visitPagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& body : bodiesTo(kTabsVisitPath))
            pages.push_back(std::to_string(body["page"].get<int>()) + "/" +
                            std::to_string(body["customerId"].get<int64_t>()));
        return pages;
    }
    // Gives null when the tab's widget is absent or of another type, so the tests select the
    // transactions tab before they use the result.
    CustomerTransaction* transactions() const {
        return qobject_cast<CustomerTransaction*>(page->transactionsTab());
    }
    // Scrolls a list to its end, as a user reaching its last rows.
    static void scrollToEnd(core_module::PavuInfiniteListView* list) {
        auto* bar = list->scrollArea()->verticalScrollBar();
        // The maximum is the one of this moment and grows as rows are laid out, so a caller
        // waiting for further pages has to scroll again in its loop.
        bar->setValue(bar->maximum());
    }

    // Exists before SetUp runs, which hands it to the ApiService; shared because the fixture goes
    // on reading it.
    std::shared_ptr<VisitAnswerCounter> counter = std::make_shared<VisitAnswerCounter>();
    // A test that deletes the page sets this back to null, or TearDown would delete it a second
    // time.
    CustomerDetailPage* page = nullptr;
};

TEST_F(CustomerDetailTabsTest, TheTabsFollowTheRights) {
    struct Case {
        const char* name;
        QStringList codes;
        QStringList tabs;
    };
    const Case cases[] = {
        {"neither right", {}, {"Overview"}},
        {"the sales orders", {"sor_see"}, {"Overview", "Transactions"}},
        {"the visit records", {"crmVisitrecords_see"}, {"Overview", "Visit"}},
        {"both", {"sor_see", "crmVisitrecords_see"}, {"Overview", "Transactions", "Visit"}},
    };
    const auto& colors = core_module::R::color();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole list instead of adding to it, so a right of the previous case cannot
        // stay behind.
        users->codes = c.codes;
        open(30460);
        QTabBar* bar = page->tabBar();
        QStringList shown;
        for (int i = 0; i < bar->count(); ++i) shown << bar->tabText(i);
        EXPECT_EQ(shown, c.tabs);
        EXPECT_EQ(bar->currentIndex(), 0);
        EXPECT_EQ(bar->tabTextColor(0), colors.theme);
        // the bar starts at the left, as wide as its tabs
        EXPECT_EQ(bar->tabRect(0).left(), 0);
        // Measured in the page's coordinates: on a page 420 wide the bar has to begin left of 105.
        EXPECT_LT(bar->mapTo(page, QPoint(0, 0)).x(), page->width() / 4);
        // With one tab there is nothing to switch to. Otherwise choosing the last tab must move
        // the theme color there and give the first tab its plain color back.
        if (bar->count() > 1) {
            bar->setCurrentIndex(bar->count() - 1);
            EXPECT_EQ(bar->tabTextColor(bar->count() - 1), colors.theme);
            EXPECT_EQ(bar->tabTextColor(0), colors.text2);
        }
        delete page;
        page = nullptr;
    }
}

TEST_F(CustomerDetailTabsTest, TheSalesTabListsOnlyThisCustomersOrdersAndOpensOne) {
    users->codes << QStringLiteral("sor_see");
    open(30460);
    page->selectTab(CustomerDetailTab::transactions);
    ASSERT_TRUE(spinUntil([&] { return transactions()->rows().size() == 3; }));
    EXPECT_EQ(transactions()->rows()[0]->numberText(), "SO2612000001");
    EXPECT_EQ(transactions()->rows()[0]->amountText().isEmpty(), false);
    // a bus refresh of every sales list, with another customer, keeps this one to its customer
    SalesRefreshEvent other;
    CustomerEntity someone;
    someone.id = 2201;
    // The event names customer 2201 and asks for a clear, so a list that took over the event's
    // filter would show it in its next request body.
    other.customers = std::vector<CustomerEntity>{someone};
    other.clearAll = true;
    // Counted before firing, so the wait below sees the one request the event causes and not the
    // tab's first load.
    const auto before = bodiesTo(kTabsSalesPath).size();
    core_module::EventHub::fire(other);
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(kTabsSalesPath).size() == before + 1; }));
    ASSERT_TRUE(spinUntil([&] { return transactions()->rows().size() == 3; }));
    // The number of requests does not tell whose orders were asked for; the first load and the
    // refresh must both carry 30460 and no other id.
    for (const auto& body : bodiesTo(kTabsSalesPath))
        EXPECT_EQ(body["customerIdList"], nlohmann::json::array({30460}));

    transactions()->rows().front()->findChild<zu_devora_zar::SingleGestureDetector*>()->tap();
    ASSERT_TRUE(spinUntil([&] { return root->top()->page()->routeName() == "SalesOrdersDetailRoute"; }));
    EXPECT_EQ(root->top()->page()->args()->toString().contains(QStringLiteral("7001")), true);
}

TEST_F(CustomerDetailTabsTest, CreateSalesOrderOnlyForAnActiveApprovedCustomer) {
    users->codes << QStringLiteral("sor_see");
    open(30420);  // pending approval, no orders
    page->selectTab(CustomerDetailTab::transactions);
    // The empty view belongs to a list whose first page was answered without rows, so it is read
    // after the list reports noItemsFound.
    ASSERT_TRUE(spinUntil(
        [&] { return transactions()->list()->status() == core_module::PagingStatus::noItemsFound; }));
    ASSERT_NE(transactions()->emptyView(), nullptr);
    EXPECT_EQ(transactions()->emptyView()->text(), "No Sales Order,click the button to create.");
    EXPECT_EQ(transactions()->emptyView()->button(), nullptr);

    // A copy of the bloc's customer: the edits below reach the bloc through the events that carry
    // them.
    CustomerEntity approved = *page->bloc()->state().customer;
    approved.auditStatus = 1;
    approved.state = false;  // approved but inactive: still no button
    page->bloc()->add(CustomerModifyEvent{approved});
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().customer->auditStatus == 1; }));
    approved.state = true;
    // This change travels over the hub, the way another screen would announce it, while the one
    // before went straight to the bloc.
    core_module::EventHub::fire(CustomerChangeEvent{approved});
    // The view is checked before its button on each poll, since a rebuild may leave no empty view
    // for a moment.
    ASSERT_TRUE(
        spinUntil([&] { return transactions()->emptyView() && transactions()->emptyView()->button(); }));
    transactions()->emptyView()->button()->findChild<zu_devora_zar::SingleGestureDetector*>()->tap();
    ASSERT_TRUE(spinUntil([&] { return root->top()->page()->routeName() == "SalesOrdersCreationRoute"; }));
    const auto args =
        std::dynamic_pointer_cast<const SalesOrdersCreationRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(args);
    // get_if gives null when the variant holds another kind of panel, so the check below also
    // proves that the route was opened for a customer.
    const auto* byCustomer = std::get_if<SalesOrdersCreationByCustomer>(&args->param.panel);
    ASSERT_NE(byCustomer, nullptr);
    EXPECT_EQ(byCustomer->customerId, 30420);
}

// The seed holds 45 visit records for this customer, which arrive as pages of 20, 20 and 5; the
// item count goes 20, 40, 45.
TEST_F(CustomerDetailTabsTest, TheVisitTabPagesByTwentyWithFeedbackAndPhotos) {
    users->codes << QStringLiteral("crmVisitrecords_see");
    open(30460);
    page->selectTab(CustomerDetailTab::visit);
    ASSERT_NE(page->visitTab(), nullptr);
    CustomerVisit* visits = page->visitTab();
    // One key means one loaded page. The row widgets are built from that state separately, so both
    // are waited for.
    ASSERT_TRUE(spinUntil(
        [&] { return visits->bloc()->state().pagingState.keys.size() == 1 && !visits->rows().empty(); }));
    EXPECT_EQ(visits->bloc()->state().pagingState.items().size(), 20u);
    const auto rows = visits->rows();
    EXPECT_EQ(rows[0]->findChild<core_module::TextView*>(QStringLiteral("customerVisitFeedback"))->text(),
              "Feedback:Restock request,Asked for a new price list");
    EXPECT_EQ(rows[1]->findChild<core_module::TextView*>(QStringLiteral("customerVisitFeedback"))->text(),
              "Feedback:--");
    EXPECT_TRUE(rows[1]->findChildren<zu_devora_zar::SingleGestureDetector*>().isEmpty());  // no photos
    auto photos =
        rows[0]->findChildren<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("customerVisitPhoto"));
    ASSERT_EQ(photos.size(), 2);
    // isVisibleTo asks about the photo relative to its row, so it can hold even when the window
    // itself is not on screen.
    EXPECT_TRUE(photos[0]->isVisibleTo(rows[0]) && photos[1]->isVisibleTo(rows[0]));
    photos[1]->tap();
    core_module::ImagePreviewView* preview = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (preview = window.findChild<core_module::ImagePreviewView*>()) != nullptr; }));
    EXPECT_EQ(preview->pageCount(), 2);
    // The preview counts from 1: a tap on photos[1], the second of two, opens it at 2.
    EXPECT_EQ(preview->currentIndex(), 2);
    auto* shownPreview = window.findChild<core_module::DialogRoute*>();
    shownPreview->pop();
    EXPECT_TRUE(shownPreview->isPopped());

    // page 3 fails once: pages 1 and 2 stay, and the end of the list asks for page 3 again
    server.addFault({.path = kTabsVisitPath,
                     .body = R"({"code":"500","message":"Busy","info":null})",
                     .times = 1,
                     .bodyContains = "\"page\":3,"});
    // Scrolls on each poll because the end moves down when page 2 adds its rows; reaching the new
    // end is what asks for page 3 and meets the planted failure.
    ASSERT_TRUE(spinUntil([&] {
        scrollToEnd(visits->list());
        return visits->bloc()->state().pagingState.error.has_value();
    }));
    // A failed page adds no key, so the count stays at 2 x 20 = 40 and the next request is for
    // page 3 again, not 4.
    EXPECT_EQ(visits->bloc()->state().pagingState.keys, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(visits->bloc()->state().pagingState.items().size(), 40u);
    visits->bloc()->add(VisitLoadMoreEvent{});
    ASSERT_TRUE(spinUntil([&] { return visits->bloc()->state().pagingState.keys.size() == 3; }));
    EXPECT_EQ(visits->bloc()->state().pagingState.items().size(), 45u);
    EXPECT_FALSE(visits->bloc()->state().pagingState.hasNextPage);
    // Page 3 appears twice, as the failure and its repeat. Pages 1 and 2 appear once, so the
    // repeat did not start the list over.
    EXPECT_EQ(visitPagesAsked(), (std::vector<std::string>{"1/30460", "2/30460", "3/30460", "3/30460"}));
}

TEST_F(CustomerDetailTabsTest, TheVisitTabStartsAgainWhileTheSalesTabKeepsItsRows) {
    users->codes << QStringLiteral("sor_see") << QStringLiteral("crmVisitrecords_see");
    open(30460);
    page->selectTab(CustomerDetailTab::transactions);
    ASSERT_TRUE(spinUntil([&] { return transactions()->rows().size() == 3; }));
    // Kept to show later that the same widget comes back, not an equal new one.
    auto* sales = transactions();
    page->selectTab(CustomerDetailTab::visit);
    // QPointer turns null when the widget is destroyed, so the test can observe the deletion
    // without touching freed memory.
    QPointer<CustomerVisit> first = page->visitTab();
    ASSERT_TRUE(spinUntil([&] { return first && first->bloc()->state().pagingState.keys.size() == 1; }));
    page->selectTab(CustomerDetailTab::transactions);
    EXPECT_TRUE(first.isNull());  // gone with its tab
    EXPECT_EQ(transactions(), sales);
    EXPECT_EQ(sales->rows().size(), 3u);
    page->selectTab(CustomerDetailTab::visit);
    ASSERT_NE(page->visitTab(), nullptr);
    // Read straight after the switch, before the event loop could deliver an answer, so a state
    // kept from the first visit would still show its one key.
    EXPECT_TRUE(page->visitTab()->bloc()->state().pagingState.keys.empty());  // a new bloc, from the start
    ASSERT_TRUE(spinUntil([&] { return page->visitTab()->bloc()->state().pagingState.keys.size() == 1; }));
    EXPECT_EQ(visitPagesAsked(), (std::vector<std::string>{"1/30460", "1/30460"}));
    EXPECT_EQ(bodiesTo(kTabsSalesPath).size(), 1u);  // the sales rows were kept, not loaded again
}

TEST_F(CustomerDetailTabsTest, AFailedFirstPageShowsRetryAndAnEmptyAnswerEndsTheList) {
    users->codes << QStringLiteral("crmVisitrecords_see");
    // Planted before the tab is selected, as the selection sends the request for page 1. It
    // applies once, which leaves the repeat to the seed.
    server.addFault(
        {.path = kTabsVisitPath, .body = R"({"code":"500","message":"Busy now","info":null})", .times = 1});
    open(30460);
    page->selectTab(CustomerDetailTab::visit);
    CustomerVisit* visits = page->visitTab();
    ASSERT_TRUE(
        spinUntil([&] { return visits->list()->status() == core_module::PagingStatus::firstPageError; }));
    visits->list()->refresh();  // what "Retry" does
    ASSERT_TRUE(spinUntil([&] { return visits->bloc()->state().pagingState.keys.size() == 1; }));
    EXPECT_EQ(visitPagesAsked(), (std::vector<std::string>{"1/30460", "1/30460"}));

    // a page without any content: no rows and no further page
    VisitBloc bloc(30460);
    server.addFault(
        {.path = kTabsVisitPath, .body = R"({"code":"1","message":"success","info":null})", .times = 1});
    // The planted answer is a success whose info is null. The page still adds its key, which the
    // wait relies on, but brings no items and ends the paging.
    bloc.add(VisitLoadMoreEvent{});
    ASSERT_TRUE(spinUntil([&] { return bloc.state().pagingState.keys.size() == 1; }));
    EXPECT_TRUE(bloc.state().pagingState.items().empty());
    EXPECT_FALSE(bloc.state().pagingState.hasNextPage);
}

// A further page still under way when a refresh begins belongs to the list the refresh replaced.
TEST_F(CustomerDetailTabsTest, APageHeldBackPastARefreshIsNeverAppended) {
    VisitBloc bloc(30460);
    bloc.add(VisitRefreshEvent{});
    // A key alone is not enough here: the bloc must also have stopped loading before it is asked
    // for page 2.
    ASSERT_TRUE(spinUntil(
        [&] { return bloc.state().pagingState.keys.size() == 1 && !bloc.state().pagingState.isLoading; }));
    // The held request stays open on the server until releaseHeld. Waiting for heldRequests to
    // reach 1 makes sure page 2 is under way before the refresh begins.
    server.addFault({.path = kTabsVisitPath, .times = 1, .hold = true, .bodyContains = "\"page\":2,"});
    bloc.add(VisitLoadMoreEvent{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // The keys cannot show the refresh, as there is one before and one after it, so answers are
    // counted instead. With page 1 answered this is 1; the refresh makes it 2 and the released
    // page 3.
    const int answered = counter->answers;
    bloc.add(VisitRefreshEvent{});
    ASSERT_TRUE(
        spinUntil([&] { return counter->answers == answered + 1 && !bloc.state().pagingState.isLoading; }));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return counter->answers == answered + 2; }));  // the old page came back
    // Had the old page been appended, this load would go for page 3 and the keys would end as 1,
    // 2, 3.
    bloc.add(VisitLoadMoreEvent{});
    ASSERT_TRUE(spinUntil(
        [&] { return bloc.state().pagingState.keys.size() == 2 && !bloc.state().pagingState.isLoading; }));
    EXPECT_EQ(bloc.state().pagingState.keys, (std::vector<int64_t>{1, 2}));
    const auto items = bloc.state().pagingState.items();
    ASSERT_EQ(items.size(), 40u);
    // Index 20 is the first row after the 20 of page 1, so it must come from the newly loaded page
    // 2.
    EXPECT_EQ(items[20].id, 121020);
}

// An absent arrival time becomes dashes, whereas text that cannot be read as a date is shown as it
// came. An empty record keeps its feedback line, with dashes, and has nothing to tap because there
// are no photos.
TEST(CustomerVisitRow, MissingFieldsShowDashesOrLeaveTheirLineOut) {
    VisitLogRecordEntity record;
    EXPECT_EQ(customerVisitArriveText(record), "--");
    record.arriveTime = "not a date";
    EXPECT_EQ(customerVisitArriveText(record), "not a date");
    CustomerVisitRecordItem item(VisitLogRecordEntity{});
    EXPECT_EQ(item.findChild<core_module::TextView*>(QStringLiteral("customerVisitFeedback"))->text(),
              "Feedback:--");
    EXPECT_TRUE(item.findChildren<zu_devora_zar::SingleGestureDetector*>().isEmpty());
}

}  // namespace
}  // namespace erp_module::test
