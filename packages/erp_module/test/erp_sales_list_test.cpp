// The sales order list against the dev server's shipped seed: the request bodies, paging through the
// 41 seeded orders, statistics, refreshes overtaking held loads, the bus events, the filter sheet
// with its date chips, the cards and the pushes.
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_filter_bottom_sheet.h"
#include "erp_module/src/sales_document/widget/sale_filter_dates.h"
#include "erp_module/src/sales_document/widget/sale_item_view.h"
#include "erp_module/src/sales_order/api/erp_sale_order_record_api.h"
#include "erp_module/src/sales_order/bloc/sales_bloc.h"
#include "erp_module/src/sales_order/screen/sales_orders_page.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/entity/company_entity.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "tests/support/test_paths.h"

#include <QScrollBar>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// The request counters and the injected faults both match on these paths, so a wrong path here
// shows up as a wait that times out, not as a failed comparison.
constexpr const char* kSalesListPath = "/api/business/saleOrder/recordForApp";
constexpr const char* kSalesStatisticsPath = "/api/business/saleOrder/statisticsForApp";

// A reply whose code is not "1" and whose info is null. Its message is the text the tests later
// look for, in the error view for the list and in a toast for the statistics.
std::string salesListRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// Puts the same amount into the plain and the local total, so the figure does not depend on which
// of the two the list reads. The tests use it with a held fault to decide when the totals arrive.
std::string salesStatisticsReply(int64_t count, double amount) {
    return json{
        {"code", "1"},
        {"message", ""},
        {"info", {{"totalCount", count}, {"totalActualAmount", amount}, {"localTotalActualAmount", amount}}}}
        .dump();
}

// Stands in for the signed-in company. It starts empty, which the list treats as not
// multi-currency; a test fills it before opening the page.
class SalesCompanySource : public CurrentCompanySource {
public:
    std::optional<data_module::CompanyEntity> company;
    std::optional<data_module::CompanyEntity> currentCompany() const override { return company; }
};

// Each test gets its own page, company source and clock on top of the served screen. The helpers
// wait on conditions by spinning the event loop, since the replies arrive asynchronously.
class ErpSalesListTest : public ErpServedScreenTest {
protected:
    void SetUp() override {
        ErpServedScreenTest::SetUp();
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
    }
    // Undoes SetUp in reverse: the page goes while the company source is still registered, and the
    // base fixture comes down last. Deleting a null page is harmless, so this also holds for a
    // test whose page is already gone.
    void TearDown() override {
        delete page;
        core_module::ToastUtils::dismissLoading();
        core_module::DI::unregister<CurrentCompanySource>();
        ErpServedScreenTest::TearDown();
    }

    // Returns once the first list request is answered. The statistics may still be on their way,
    // so a test that needs the totals has to wait for them separately. It returns void because
    // ASSERT_TRUE requires that.
    void open() {
        page = new SalesOrdersPage([this] { return now; });
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 1 && !loading(); }));
    }
    // Covers the list's pages but not the statistics: open() gets past this check while a
    // statistics reply is still held.
    bool loading() const { return page->bloc()->state().pagingState.isLoading; }
    // Flattens the loaded pages in display order. A record without an id appears as 0, so it would
    // break a comparison rather than vanish from it.
    std::vector<int64_t> shownIds() const {
        std::vector<int64_t> ids;
        for (const auto& record : page->bloc()->state().pagingState.items())
            ids.push_back(record.id.value_or(0));
        return ids;
    }
    // Jumps to the end again on every spin, because the maximum grows as rows are laid out and a
    // single jump could stop short of the real end. The condition should become true with the page
    // wanted, which ends the scrolling before another page is asked for.
    bool scrollToEnd(const std::function<bool()>& until) {
        return spinUntil([&] {
            auto* bar = page->list()->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
            return until();
        });
    }
    // Gives null when no sheet appears in time, so callers assert on the result. Pending deferred
    // deletes are delivered first, otherwise a sheet that was closed but not yet destroyed could
    // be found instead of the new one.
    SaleFilterBottomSheet* openSheet() {
        page->openFilter();
        SaleFilterBottomSheet* sheet = nullptr;
        spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (sheet = window.findChild<SaleFilterBottomSheet*>()) != nullptr;
        });
        return sheet;
    }
    // Waits until the sheet object is destroyed, not merely hidden. Deferred deletes are sent by
    // hand because nested event processing does not necessarily deliver them.
    bool sheetClosed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<SaleFilterBottomSheet*>() == nullptr;
        });
    }
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }
    // Builds the expected text with the formatter itself, so the expectations spell out no
    // currency format of their own.
    static QString amount(const char* value) {
        return core_module::formatCurrency(value, {.digitsFlag = true});
    }

    // The container is handed this same object, so a test can still set the company after SetUp
    // has registered it.
    std::shared_ptr<SalesCompanySource> companies = std::make_shared<SalesCompanySource>();
    // The page reads the clock through a lambda, so the date chips resolve against this day: this
    // month is March 2028, last month is the 29 days of February, and yesterday is 1 March.
    QDateTime now{QDate(2028, 3, 2), QTime(15, 0)};
    // Becomes null when the page is destroyed by whoever owns it, which keeps the delete in
    // TearDown valid even after a test has deleted the page itself.
    QPointer<SalesOrdersPage> page;
};

// Needs no server: it compares the serialized text, so the order of the keys is pinned along with
// their values.
TEST(ErpSalesListBodies, ThePageDropsAbsentKeysAndRepeatsTheStatisticsKeepEveryKey) {
    SalesState plain;
    // The status list is the exception to dropping absent keys: with nothing chosen it is still
    // sent, as an empty array.
    EXPECT_EQ(saleOrderRecordBody(plain.pageQuery(1)).dump(), R"({"page":1,"size":20,"orderStatusList":[]})");
    EXPECT_EQ(
        saleOrderStatisticsBody(plain.statisticsQuery()).dump(),
        R"({"page":null,"size":null,"pageType":1,"appSearchKeyword":null,"startTime":null,"endTime":null,)"
        R"("customerIdList":null,"personIdList":null,"invoice":null,"nucleus":null,"orderStatusList":[],)"
        R"("mentList":null})");

    SalesState chosen;
    chosen.searchContent = "";  // a cleared search stays a text
    chosen.startTime = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    chosen.endTime = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    CustomerEntity customer;
    customer.id = 2201;
    chosen.customers = std::vector<CustomerEntity>{customer};
    EmployeeEntity person;
    person.id = 77;
    chosen.persons = std::vector<EmployeeEntity>{person};
    chosen.invoices = std::vector<int64_t>{2};
    // Approved is given twice on purpose. It is sent as 10 and pending approval as 5, so the page
    // body keeps first occurrences and sends [10,5], while the statistics body sends [10,5,10].
    chosen.statusList = std::vector<SaleOrderStatus>{
        SaleOrderStatus::approved, SaleOrderStatus::pendingApproval, SaleOrderStatus::approved};
    chosen.ments = std::vector<int64_t>{0, 1};
    EXPECT_EQ(saleOrderRecordBody(chosen.pageQuery(3)).dump(),
              R"({"page":3,"size":20,"appSearchKeyword":"","startTime":"2026-12-01 00:00:00",)"
              R"("endTime":"2026-12-31 23:59:59","customerIdList":[2201],"personIdList":[77],"invoice":[2],)"
              R"("orderStatusList":[10,5],"mentList":[0,1]})");
    const auto statistics = saleOrderStatisticsBody(chosen.statisticsQuery());
    EXPECT_EQ(statistics["orderStatusList"].dump(), "[10,5,10]");
    EXPECT_EQ(statistics["appSearchKeyword"], "");
    EXPECT_TRUE(statistics["nucleus"].is_null());
    // The same twelve keys as in the plain body above: choosing filters changes values but adds or
    // removes no key.
    EXPECT_EQ(statistics.size(), 12u);
    EXPECT_TRUE(chosen.hasFilter());

    // A list that is present but empty does not count as a filter. The filter icon relies on this
    // after a reset sheet is confirmed, when the status list is empty rather than absent.
    SalesState emptyLists;
    emptyLists.customers = std::vector<CustomerEntity>{};
    emptyLists.statusList = std::vector<SaleOrderStatus>{};
    EXPECT_FALSE(emptyLists.hasFilter());
    EXPECT_TRUE(plain.toString().startsWith("SalesState(pagingState: PagingState("));
    EXPECT_TRUE(chosen.toString().endsWith(", statusList: [10, 5, 10], ments: [0, 1])"));
}

TEST(ErpSaleFilterDates, ChipRangesAndTheirDetection) {
    // The hour defaults to mid-morning, so a range that starts at midnight shows that the time of
    // day was really cut off.
    const auto at = [](int y, int m, int d, int h = 10) { return QDateTime(QDate(y, m, d), QTime(h, 0)); };
    struct Case {
        const char* what;
        SaleDateChip chip;
        QDateTime now;
        QDate first;
        QDate last;
    };
    // Each case runs both ways: the chip yields a range, and that range must be recognised as the
    // same chip. For last month on 15 January 2027 the range runs from 1 December 2026 00:00:00 to
    // 31 December 2026 23:59:59, so the step back also crosses the year.
    for (const Case& c : {
             Case{"yesterday on 1 March of a leap year",
                  SaleDateChip::yesterday,
                  at(2028, 3, 1),
                  {2028, 2, 29},
                  {2028, 2, 29}},
             Case{"today", SaleDateChip::today, at(2026, 12, 19), {2026, 12, 19}, {2026, 12, 19}},
             Case{"last month in January",
                  SaleDateChip::lastMonth,
                  at(2027, 1, 15),
                  {2026, 12, 1},
                  {2026, 12, 31}},
             Case{"this month in February",
                  SaleDateChip::thisMonth,
                  at(2027, 2, 2),
                  {2027, 2, 1},
                  {2027, 2, 28}},
         }) {
        SCOPED_TRACE(c.what);
        const SaleDateRange range = saleDateChipRange(c.chip, c.now);
        EXPECT_EQ(range.start, QDateTime(c.first, QTime(0, 0, 0)));
        EXPECT_EQ(range.end, QDateTime(c.last, QTime(23, 59, 59)));
        EXPECT_EQ(detectDateChip(range.start, range.end, c.now), c.chip);
    }
    const QDateTime march2 = at(2028, 3, 2);
    struct Detect {
        const char* what;
        std::optional<QDateTime> start;
        std::optional<QDateTime> end;
        std::optional<SaleDateChip> chip;
    };
    // Detection goes by calendar day and ignores the hour: 10:00 to 10:00 on 2 March still counts
    // as today. 1 to 2 March matches no chip because it is neither a single day nor a whole month,
    // and a range without an end matches none either.
    for (const Detect& d : {
             Detect{"the whole month", at(2028, 3, 1, 0), at(2028, 3, 31, 23), SaleDateChip::thisMonth},
             Detect{"February of the leap year", at(2028, 2, 1), at(2028, 2, 29), SaleDateChip::lastMonth},
             Detect{"a single day today", at(2028, 3, 2), at(2028, 3, 2), SaleDateChip::today},
             Detect{"a single day yesterday", at(2028, 3, 1), at(2028, 3, 1), SaleDateChip::yesterday},
             Detect{"another range", at(2028, 3, 1), at(2028, 3, 2), std::nullopt},
             Detect{"an open end", at(2028, 3, 2), std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(d.what);
        EXPECT_EQ(detectDateChip(d.start, d.end, march2), d.chip);
    }
}

TEST_F(ErpSalesListTest, OpeningPagesThroughTheSeedWithItsStatistics) {
    // Holds just the first statistics reply, so the header can be checked before and after the
    // totals arrive. Later statistics requests get the server's own answer.
    server.addFault(
        {.path = kSalesStatisticsPath, .body = salesStatisticsReply(41, 161000), .times = 1, .hold = true});
    open();
    // The list has already finished loading here, which shows that its rows do not wait for the
    // statistics.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_EQ(countTo(kSalesStatisticsPath), 1u);
    EXPECT_EQ(sentTo(kSalesListPath).front(), R"({"page":1,"size":20,"orderStatusList":[]})");
    EXPECT_EQ(bodiesTo(kSalesStatisticsPath).front()["orderStatusList"], json::array());
    // the header reads 0 until the statistics come
    EXPECT_EQ(page->header()->valueText(0), QStringLiteral("0"));
    EXPECT_EQ(page->header()->valueText(1), amount("0"));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return page->header()->valueText(0) == QStringLiteral("41"); }));
    EXPECT_EQ(page->header()->valueText(1), amount("161000"));  // not multi-currency: totalActualAmount

    // The seed's ids run from 7001 to 7041, so the 41 orders arrive as pages of 20, 20 and 1.
    EXPECT_EQ(shownIds().size(), 20u);
    EXPECT_EQ(shownIds().front(), 7001);
    EXPECT_TRUE(page->bloc()->state().pagingState.hasNextPage);
    ASSERT_TRUE(scrollToEnd([&] { return countTo(kSalesListPath) == 2 && !loading(); }));
    EXPECT_TRUE(page->bloc()->state().pagingState.hasNextPage);  // 2 x 20 < 41
    ASSERT_TRUE(scrollToEnd([&] { return countTo(kSalesListPath) == 3 && !loading(); }));
    EXPECT_FALSE(page->bloc()->state().pagingState.hasNextPage);  // 3 x 20 is not below 41
    EXPECT_EQ(shownIds().size(), 41u);
    EXPECT_EQ(shownIds().back(), 7041);
    // The keys are the page numbers loaded so far, in order.
    EXPECT_EQ(page->bloc()->state().pagingState.keys, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(bodiesTo(kSalesListPath)[2]["page"], 3);
    EXPECT_EQ(countTo(kSalesStatisticsPath), 1u);  // later pages bring no statistics

    // A new search starts over at page 1 and, unlike a further page, asks for the statistics
    // again: the fourth list request goes with the second statistics request.
    page->search(QStringLiteral("SO2612000007"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 4 && !loading(); }));
    EXPECT_EQ(shownIds(), std::vector<int64_t>{7007});
    EXPECT_EQ(countTo(kSalesStatisticsPath), 2u);
    // Clearing the search with a null QString still sends the keyword, as an empty text, where a
    // list that was never searched leaves the key out.
    page->search(QString());
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 5 && !loading(); }));
    EXPECT_EQ(bodiesTo(kSalesListPath).back()["appSearchKeyword"], "");
    EXPECT_EQ(bodiesTo(kSalesStatisticsPath).back()["appSearchKeyword"], "");
}

// The rows of a page stay where they were read: neither the late statistics nor a further page
// copies them, and every row is shown in order; a refresh brings rows of its own.
TEST_F(ErpSalesListTest, PagesAppendedKeepTheRowsLoadedBeforeWhereTheyLie) {
    server.addFault(
        {.path = kSalesStatisticsPath, .body = salesStatisticsReply(41, 161000), .times = 1, .hold = true});
    open();
    // Yields the address of a page's first row. An unchanged address means the page was neither
    // copied nor moved when the state changed.
    const auto firstRowOf = [&](std::size_t index) {
        return &(*page->bloc()->state().pagingState.pages)[index][0];
    };
    // Used purely as an address to compare. After the search below has replaced the pages it must
    // not be dereferenced.
    const SaleRecordEntity* firstPageRow = firstRowOf(0);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return page->header()->valueText(0) == QStringLiteral("41"); }));
    EXPECT_EQ(firstRowOf(0), firstPageRow);

    ASSERT_TRUE(scrollToEnd([&] { return countTo(kSalesListPath) == 2 && !loading(); }));
    const SaleRecordEntity* secondPageRow = firstRowOf(1);
    ASSERT_TRUE(scrollToEnd([&] { return countTo(kSalesListPath) == 3 && !loading(); }));
    EXPECT_EQ(firstRowOf(0), firstPageRow);
    EXPECT_EQ(firstRowOf(1), secondPageRow);
    std::vector<int64_t> inOrder;
    for (int64_t id = 7001; id <= 7041; ++id) inOrder.push_back(id);
    EXPECT_EQ(shownIds(), inOrder);

    // A copy taken by value, so the state before the search can still be compared with the one
    // after it.
    const auto before = page->bloc()->state().pagingState;
    page->search(QStringLiteral("SO2612000007"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 4 && !loading(); }));
    EXPECT_EQ(shownIds(), std::vector<int64_t>{7007});
    EXPECT_NE(page->bloc()->state().pagingState, before);
    EXPECT_NE(firstRowOf(0), firstPageRow);
}

TEST_F(ErpSalesListTest, AMultiCurrencyCompanyShowsTheLocalTotal) {
    data_module::CompanyEntity company;
    company.multiCurrency = 1;
    // Set before open(), so the first totals to arrive are already read for a multi-currency
    // company. No fault is installed, so the amount is the local total the server works out from
    // its seed.
    companies->company = company;
    open();
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().totalAmount == 193087.5; }));
    EXPECT_EQ(page->bloc()->state().total, 41);
}

// Three generations of requests overlap: a held page 2, a refresh with held statistics, and a
// search that is answered at once. The older replies are released last and must change nothing.
TEST_F(ErpSalesListTest, ARefreshNeverReceivesHeldOlderAnswers) {
    open();
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().total == 41; }));
    // Matches on the body so that page 1 requests pass and just the load of page 2 is held. The
    // trailing comma ends the number, so a page such as 20 would not match.
    server.addFault({.path = kSalesListPath,
                     .body = salesListRefusal("stale"),
                     .hold = true,
                     .bodyContains = "\"page\":2,"});
    // Waits for the held request instead of a finished load, because page 2 has to be still under
    // way when the refresh starts.
    ASSERT_TRUE(scrollToEnd([&] { return server.heldRequests() == 1; }));
    server.addFault(
        {.path = kSalesStatisticsPath, .body = salesStatisticsReply(999, 1), .times = 1, .hold = true});
    page->list()->refresh();  // its statistics are held; the load-more's page too
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2; }));
    // The statistics fault was good for one request and the refresh has used it up, so the totals
    // for this search come straight from the server.
    page->search(QStringLiteral("SO2612000007"));
    ASSERT_TRUE(spinUntil([&] { return !loading() && shownIds() == std::vector<int64_t>{7007}; }));
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().total == 1; }));  // the one order found
    // Releases both old answers: the refusal for page 2 and the total of 999.
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    // The outcome expected is that nothing changes, which no condition can wait for. The event
    // loop is therefore drained first, so that a late reply would have had its effect before the
    // checks.
    pavu_test::drainUntilQuiet();
    const auto& state = page->bloc()->state();
    EXPECT_EQ(shownIds(), std::vector<int64_t>{7007});
    EXPECT_EQ(state.pagingState.keys, std::vector<int64_t>{1});
    EXPECT_FALSE(state.pagingState.error.has_value());
    EXPECT_EQ(state.total, 1);  // not the held 999
    EXPECT_EQ(toastText(), QString());
}

TEST_F(ErpSalesListTest, AFailedPageShowsRetryAndFailedStatisticsAToast) {
    server.addFault({.path = kSalesListPath, .body = salesListRefusal("No orders today"), .times = 1});
    // Built without open(), since this test waits for the list's error status rather than for a
    // loaded first page.
    page = new SalesOrdersPage;
    window.layout()->addWidget(page);
    ASSERT_TRUE(
        spinUntil([&] { return page->list()->status() == core_module::PagingStatus::firstPageError; }));
    // A failed first page replaces the rows with a status view that carries the server's own
    // message.
    auto* failed = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), QStringLiteral("No orders today"));
    ASSERT_NE(failed->button(), nullptr);  // Retry: the list control's refresh
    page->list()->refresh();
    // The refusal applied to one request, so the retry gets the seed's first page and its totals.
    ASSERT_TRUE(spinUntil([&] { return shownIds().size() == 20u && page->bloc()->state().total == 41; }));
    EXPECT_FALSE(page->bloc()->state().pagingState.error.has_value());

    // Here the list request succeeds and the statistics alone are refused, so the rows load
    // normally and the message appears as a toast.
    server.addFault({.path = kSalesStatisticsPath, .body = salesListRefusal("Totals lost"), .times = 1});
    core_module::EventHub::fire(SalesRefreshEvent{});
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Totals lost"); }));
    ASSERT_TRUE(spinUntil([&] { return !loading(); }));
    EXPECT_EQ(page->bloc()->state().total, std::nullopt);  // a refresh starts without statistics
    EXPECT_EQ(page->header()->valueText(0), QStringLiteral("0"));
}

TEST_F(ErpSalesListTest, BusRefreshesKeepOrReplaceTheFiltersOfEveryLivingList) {
    open();
    page->search(QStringLiteral("SO2612000007"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 2 && !loading(); }));
    // Applied on top of the search: the bodies checked below carry both the keyword and the
    // status, so setting a filter does not clear the keyword.
    page->applyFilter({.statusList = std::vector<SaleOrderStatus>{SaleOrderStatus::approved}});
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 3 && !loading(); }));
    // A second list without a page, listening to the same bus. From here each event fired brings
    // two list requests, which is why the counts go from 4 to 6, 8 and 10.
    SalesBloc customerTab;  // the customer detail's own list
    CustomerEntity customer;
    customer.id = 2207;
    // The customers given with this first load stay in the bloc's filters, and later refreshes
    // send them again.
    customerTab.add(SalesLoadMoreEvent{std::vector<CustomerEntity>{customer}});
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 4; }));

    core_module::EventHub::fire(SalesRefreshEvent{});  // as the detail after an approval
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 6 && !loading(); }));
    core_module::EventHub::fire(SalesOrdersCreateSuccessEvent{});
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 8 && !loading(); }));
    int pageBodies = 0;
    int customerBodies = 0;
    const auto bodies = bodiesTo(kSalesListPath);
    // Skips the four requests made before the first event. The two lists may reach the server in
    // either order, so each body is assigned by whether it names a customer, not by its position.
    for (std::size_t i = 4; i < bodies.size(); ++i) {
        if (bodies[i].contains("customerIdList")) {
            ++customerBodies;
            EXPECT_EQ(bodies[i]["customerIdList"], json::array({2207}));
            EXPECT_FALSE(bodies[i].contains("appSearchKeyword"));
        } else {
            ++pageBodies;
            EXPECT_EQ(bodies[i]["appSearchKeyword"], "SO2612000007");
            EXPECT_EQ(bodies[i]["orderStatusList"], json::array({10}));
        }
    }
    EXPECT_EQ(pageBodies, 2);
    EXPECT_EQ(customerBodies, 2);

    // With clearAll set, the event's own filters replace those of every listening list: the page
    // loses its keyword and takes the new status, and the customer list loses even its customer.
    SalesRefreshEvent preset;
    preset.clearAll = true;
    preset.statusList = std::vector<SaleOrderStatus>{SaleOrderStatus::pendingApproval};
    core_module::EventHub::fire(preset);
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 10 && !loading(); }));
    EXPECT_EQ(page->bloc()->state().searchContent, std::nullopt);
    EXPECT_EQ(page->bloc()->state().statusList, preset.statusList);
    EXPECT_EQ(customerTab.state().customers, std::nullopt);
    customerTab.close();
}

TEST_F(ErpSalesListTest, TheFilterSheetWorksOnACopyWithItsDateChips) {
    open();
    EXPECT_EQ(page->filterIcon(), QStringLiteral("images/filter.svg"));
    // A full calendar month as seen from the fixture's clock, so the sheet should open with the
    // matching chip selected although none was tapped.
    page->applyFilter({.startTime = QDateTime(QDate(2028, 3, 1), QTime(0, 0)),
                       .endTime = QDateTime(QDate(2028, 3, 31), QTime(23, 59, 59))});
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 2 && !loading(); }));
    ASSERT_TRUE(spinUntil([&] { return page->filterIcon() == QStringLiteral("images/ic_filter_fill.svg"); }));

    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->dateChip(), SaleDateChip::thisMonth);  // opened on 2 March
    EXPECT_EQ(sheet->startText(), QStringLiteral("01/03/2028"));
    // The enum's value doubles as the chip's position in the row, so reordering one without the
    // other breaks these taps.
    sheet->dateChips()->chips()[int(SaleDateChip::thisMonth)]->tap();  // the chosen chip again clears
    ASSERT_TRUE(spinUntil([&] { return !sheet->dateChip().has_value(); }));
    EXPECT_EQ(sheet->data().startTime, std::nullopt);
    EXPECT_EQ(sheet->endText(), QString());
    sheet->dateChips()->chips()[int(SaleDateChip::yesterday)]->tap();
    ASSERT_TRUE(spinUntil([&] { return sheet->dateChip() == SaleDateChip::yesterday; }));
    EXPECT_EQ(sheet->data().startTime, QDateTime(QDate(2028, 3, 1), QTime(0, 0)));
    // The calendar delivers both days at midnight. 1 to 29 February 2028 still covers the whole
    // previous month, so the sheet selects that chip by itself.
    core_module::PavuCalendarResult range;
    range.rangeStartDay = QDateTime(QDate(2028, 2, 1), QTime(0, 0));
    range.rangeEndDay = QDateTime(QDate(2028, 2, 29), QTime(0, 0));
    sheet->chooseRange(range);
    EXPECT_EQ(sheet->dateChip(), SaleDateChip::lastMonth);

    CustomerEntity first;
    first.id = 2201;
    first.name = "Mama Njeri Shop";
    CustomerEntity second;
    second.id = 2207;
    second.name = "Kilimani Mart";
    // The names are joined by a comma without a space, in the order chosen.
    sheet->chooseCustomers({first, second});
    EmployeeEntity person;
    person.id = 5;
    person.name = "Peter Kamau";
    EmployeeEntity other;
    other.id = 6;
    other.name = "Grace Atieno";
    sheet->choosePersons({person, other});
    EXPECT_EQ(sheet->customerText(), QStringLiteral("Mama Njeri Shop,Kilimani Mart"));
    EXPECT_EQ(sheet->personText(), QStringLiteral("Peter Kamau,Grace Atieno"));
    sheet->statusChips()->chips()[1]->tap();  // Approved
    ASSERT_TRUE(spinUntil([&] { return sheet->data().statusList.has_value(); }));
    EXPECT_EQ(page->bloc()->state().statusList, std::nullopt);  // the list keeps its own until Confirm

    // dismissed: the list keeps its filters
    core_module::RouteHost::pop(sheet);
    ASSERT_TRUE(sheetClosed());
    // Gives a wrongly sent request time to reach the server before the count is checked to be
    // still 2.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kSalesListPath), 2u);
    EXPECT_EQ(page->bloc()->state().startTime, QDateTime(QDate(2028, 3, 1), QTime(0, 0)));

    // The earlier sheet has been destroyed, so the pointer must be fetched anew. The new sheet
    // starts from the list's filters, not from the choices that were dismissed.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Reset empties the sheet's copy; the list reloads on confirm, with a body equal to that of an
    // unfiltered first load.
    sheet->reset();
    EXPECT_EQ(sheet->customerText(), QString());
    sheet->confirm();
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(spinUntil([&] { return countTo(kSalesListPath) == 3 && !loading(); }));
    EXPECT_EQ(sentTo(kSalesListPath).back(), R"({"page":1,"size":20,"orderStatusList":[]})");
    // Confirming leaves an empty status list instead of an absent one, and the icon still returns
    // to its unfiltered form.
    EXPECT_EQ(page->bloc()->state().statusList, std::vector<SaleOrderStatus>{});
    EXPECT_EQ(page->filterIcon(), QStringLiteral("images/filter.svg"));
}

TEST_F(ErpSalesListTest, CardsOpenTheirOrderAndCreatingNeedsTheRight) {
    open();
    EXPECT_EQ(page->addButton(), nullptr);  // without "sor_add"
    EXPECT_EQ(page->emptyView()->button(), nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() >= 3; }));
    // The third row: ids start at 7001, so index 2 is order 7003, the id the detail route must
    // receive.
    page->openOrder(page->bloc()->state().pagingState.items()[2]);
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kSalesOrdersDetailRouteName); }));
    // The route carries its arguments through a base type, so the cast also checks that the detail
    // screen was given arguments of the right kind.
    const auto* args = dynamic_cast<const SalesOrdersDetailRouteArgs*>(root->top()->page()->args().get());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->id, 7003);
    EXPECT_EQ(args->type, QStringLiteral("SO_SALE_ORDER"));
    root->removeRoute(root->top());
    // Clears the way for a second page, this time built with the right to create orders in place.
    // The QPointer turns null by itself.
    delete page;

    users->codes << QStringLiteral("sor_add");
    open();
    ASSERT_NE(page->addButton(), nullptr);
    EXPECT_EQ(page->addButton()->objectName(), QStringLiteral("sales_floating_button"));
    // The right brings the create button in two places: floating over the list and inside the view
    // for an empty list.
    ASSERT_NE(page->emptyView()->button(), nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() >= 4; }));
    // Lets outstanding replies and repaints finish, so the saved picture shows the settled list.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(
        window.grab().save(QString::fromStdString((pavu_test::binaryDir() / "erp_sales_list.png").string())));
    page->goCreate();
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kSalesOrdersCreationRouteName); }));
    // Takes the creation screen off the navigator again before the fixture is torn down.
    root->removeRoute(root->top());
}

}  // namespace
}  // namespace erp_module::test
