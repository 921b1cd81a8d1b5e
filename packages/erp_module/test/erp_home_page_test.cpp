// The ERP home page's header, ranking card and pull to refresh, rendered from home states and
// from tools/devserver's figures.
#include "erp_api_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/home/bloc/home_bloc.h"
#include "erp_module/src/home/screen/home_card.h"
#include "erp_module/src/home/screen/home_customer_rank.h"
#include "erp_module/src/home/screen/home_page.h"
#include "erp_module/src/home/screen/home_profile_header.h"
#include "erp_module/src/home/screen/home_statistic_cards.h"
#include "erp_module/src/route/dashboard_tab_changed_event.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"

#include "core_base/src/base/event_hub.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/widget/state_views.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include <filesystem>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// A ranking row with only the two values the bars use. Passing nullopt makes an entry without an
// amount, which differs from an amount of 0.
CustomerSaleRankEntity rankRow(const char* name, std::optional<double> amount) {
    CustomerSaleRankEntity row;
    row.name = name;
    row.orderAmt = amount;
    return row;
}

// Each row's amount is divided by the first row's, rounded to the currency's decimal digits and
// limited to 1. The digits come from the global currency symbol, so every case sets its own.
TEST(ErpHomeRanking, BarsAreSharesOfTheFirstAmountRoundedToTheCurrencyDigitsAndCappedAtFull) {
    struct Case {
        const char* what;
        int digits;
        std::vector<std::optional<double>> amounts;
        std::vector<double> ratios;
    };
    // The symbol is shared by the whole process, so it is saved here and put back after the loop.
    // The ranking card test further down relies on two digits.
    const auto symbolBefore = config_module::Config::symbol();
    // With no digits, 200/400 = 0.5 rounds up to 1 and 100/400 = 0.25 falls to 0. A first amount
    // of 0 gives every row an empty bar, so nothing is divided by zero. 75 over 50 would be 1.5
    // and is cut to 1.
    for (const Case& c : {
             Case{"halves and quarters", 2, {200, 100, 50, 0, 0}, {1, 0.5, 0.25, 0, 0}},
             Case{"a share to two digits", 2, {300, 100}, {1, 0.33}},
             Case{"a share to four digits", 4, {300, 100}, {1, 0.3333}},
             Case{"no digits: halves away from zero", 0, {400, 200, 100, 300}, {1, 1, 0, 1}},
             Case{"a first amount of 0", 2, {0, 30}, {0, 0}},
             Case{"a larger later amount is full, not more", 2, {50, 75}, {1, 1}},
             Case{"an absent amount is an empty bar", 2, {80, std::nullopt}, {1, 0}},
         }) {
        SCOPED_TRACE(c.what);
        auto symbol = symbolBefore;
        symbol.decimalDigits = c.digits;
        // Has to come before the ratios are computed, as homeRankRatio takes no digits as an
        // argument.
        config_module::Config::setSymbol(symbol);
        std::vector<CustomerSaleRankEntity> rows;
        for (const auto& amount : c.amounts) rows.push_back(rankRow("x", amount));
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(homeRankRatio(rows[i], rows[0]), c.ratios[i], 1e-12);
    }
    // The loop uses only EXPECT checks, which do not leave the test, so a failed case still gets
    // here and the symbol is restored.
    config_module::Config::setSymbol(symbolBefore);
    EXPECT_EQ(homeRankColor(0), QColor::fromRgba(0xFF008F1Au));
    EXPECT_EQ(homeRankColor(4), QColor::fromRgba(0xFF873EB4u));
    // The sixth row starts the colours over: they repeat after five.
    EXPECT_EQ(homeRankColor(5), homeRankColor(0));
}

TEST(ErpHomeRanking, TheBubbleStaysInsideTheRowByItsRules) {
    struct Case {
        qreal x;
        qreal width;
        qreal left;
    };
    // The results follow x - 60, kept between 8 and width - 128. In a row of 400, x 200 gives 140,
    // x 10 is raised to 8 and x 390 is lowered to 272. In a row of 100 the limits cross and the
    // right one wins: 100 - 128 = -28. At width 136 both limits are 8.
    for (const Case& c : {Case{10, 400, 8}, Case{390, 400, 272}, Case{200, 400, 140}, Case{5, 100, -28},
                          Case{95, 100, -28}, Case{68, 136, 8}}) {
        SCOPED_TRACE(std::to_string(c.x) + " in " + std::to_string(c.width));
        EXPECT_DOUBLE_EQ(homeRankBubbleLeft(c.x, c.width), c.left);
    }
}

// The tests of this fixture render widgets from hand-made states, without a server. The accessible
// controls are installed once for the suite because some tests press controls through their
// accessibility interface.
class ErpHomeCardsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }
};

TEST_F(ErpHomeCardsTest, TheRankingCardShowsOneRowPerEntryOrTheEmptyViewAndReportsAChosenPeriod) {
    std::vector<int> chosen;
    QWidget window;
    // The window owns the card and deletes it. The callback writes to chosen, which is declared
    // before the window and so outlives both.
    auto* card = new HomeCustomerRank([&](int index) { chosen.push_back(index); }, &window);
    HomeState state;
    // The first amount is the measure for the others, and the third row has none, so its bar must
    // be empty.
    state.customerSaleRanks = {rankRow("Baraka Hardware Ltd", 1500), rankRow("Coastline Traders", 1125.5),
                               rankRow("Kisumu Agro Supplies", std::nullopt)};
    card->render(state);
    window.resize(390, 400);
    window.show();
    // This list belongs to the first render. After the second one, at the end of the test, the
    // items are asked for again instead of using these pointers.
    const auto items = card->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->accessibleName(), "Baraka Hardware Ltd");
    EXPECT_EQ(items[1]->ratio(), 0.75);  // 0.750333... at the currency's two digits
    EXPECT_EQ(items[1]->color(), homeRankColor(1));
    EXPECT_EQ(items[1]->amountText(), "1,125.5");  // its own decimals
    EXPECT_EQ(items[2]->ratio(), 0.0);
    EXPECT_EQ(card->findChild<core_module::ListEmptyView*>(), nullptr);

    // a press shows the amount near the point, a release hides it
    ASSERT_TRUE(spinUntil([&] { return items[1]->width() > 200; }));
    QTest::mousePress(items[1], Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    ASSERT_NE(items[1]->bubble(), nullptr);
    // 10 - 60 would lie left of the row, so the bubble is held at 8. Vertically it sits 48 above
    // the pressed point.
    EXPECT_EQ(items[1]->bubblePosition(), QPointF(8, 20 - 48));
    QTest::mousePress(items[1], Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    // A second press without a release in between moves the bubble: 150 - 60 = 90, with enough
    // room on the right for no limit to apply.
    EXPECT_EQ(items[1]->bubblePosition().x(), 90);
    QTest::mouseRelease(items[1], Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    EXPECT_EQ(items[1]->bubble(), nullptr);

    card->dateButton()->tapArea()->tap();
    ASSERT_NE(card->dateButton()->menu(), nullptr);
    const auto choices = card->dateButton()->menuChoices();
    // One entry for each of the choices 0 to 8 that homeDateRangeOf accepts. The position in the
    // menu is the index that gets reported, so the order of the entries matters.
    ASSERT_EQ(choices.size(), 9u);
    EXPECT_EQ(choices[5]->accessibleName(), "Last 7 Days");
    // Chooses the entry the way assistive technology would, through its press action instead of a
    // mouse click. The callback must get 4, and the menu must close by itself.
    QAccessible::queryAccessibleInterface(choices[4])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen, std::vector<int>{4});
    EXPECT_EQ(card->dateButton()->menu(), nullptr);

    // Rendering an empty ranking has to remove the earlier rows and put the empty view in their
    // place.
    state.customerSaleRanks.clear();
    card->render(state);
    ASSERT_NE(card->findChild<core_module::ListEmptyView*>(), nullptr);
    EXPECT_TRUE(card->items().empty());
}

TEST_F(ErpHomeCardsTest, TheHeaderSwitchesCompanyOnlyWithTwoOrMore) {
    int avatarTaps = 0;
    int companyTaps = 0;
    HomeProfileHeader header([&] { ++avatarTaps; }, [&] { ++companyTaps; });
    std::chrono::milliseconds now{1000};
    // Each reading of this clock moves it on by 500 ms, so the first gives 1500 and the next 2000.
    // Successive taps are therefore half a second or more apart without the test having to wait.
    header.companyArea()->setClock([&] { return now += std::chrono::milliseconds(500); });
    HomeState state;
    state.userName = QStringLiteral("Amina Odhiambo");
    state.companyName = QStringLiteral("Savanna Retail Ltd");
    // With a single company there is nothing to switch to: the switch sign is hidden and a tap on
    // the company name must not reach the callback.
    state.companyList = {{QStringLiteral("1870")}};
    header.render(state);
    EXPECT_EQ(header.userName(), "Amina Odhiambo");
    EXPECT_FALSE(header.showsSwitch());
    header.companyArea()->tap();
    EXPECT_EQ(companyTaps, 0);
    // The second company turns the switch on at the next render, and from then on the press action
    // reaches the callback.
    state.companyList.push_back({QStringLiteral("1871")});
    header.render(state);
    EXPECT_TRUE(header.showsSwitch());
    QAccessible::queryAccessibleInterface(header.companyArea())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(companyTaps, 1);
    // The avatar has its own callback, which works whatever the number of companies.
    header.avatarArea()->tap();
    EXPECT_EQ(avatarTaps, 1);
    EXPECT_EQ(header.companyArea()->accessibleName(), "Savanna Retail Ltd");
}

TEST(ErpHomeChart, LabelsFollowThePeriodAndUnreadableTextsStayAsReceived) {
    struct Case {
        const char* period;
        int choice;
        const char* format;
        const char* shown;
    };
    // The format says how to read the period, and the choice says what to show. "01/05/2024" read
    // as dd/MM/yyyy is 1 May and appears as 05-01. Choice 0 shows the time of day, and choices 4
    // and 8 show year and month. "May first" fits no format and comes back unchanged.
    for (const Case& c : {
             Case{"2024-05-01 14:30", 0, "yyyy-MM-dd", "14:30"},
             Case{"2024-05-01", 6, "yyyy-MM-dd", "05-01"},
             Case{"01/05/2024", 1, "dd/MM/yyyy", "05-01"},
             Case{"2024-05-01", 4, "yyyy-MM-dd", "2024-05"},
             Case{"2024-05", 8, "yyyy-MM-dd", "2024-05"},
             Case{"May first", 6, "yyyy-MM-dd", "May first"},
         }) {
        SCOPED_TRACE(c.period);
        EXPECT_EQ(homeChartLabel(QString::fromLatin1(c.period), c.choice, QString::fromLatin1(c.format)),
                  c.shown);
    }
}

TEST_F(ErpHomeCardsTest, ACountTapFiltersItsListAndAsksForItsTab) {
    std::vector<SalesRefreshEvent> sales;
    std::vector<CustomerRefreshEvent> customers;
    QStringList tabs;
    // The listeners stand in for the lists and the dashboard: they record what a tap sends out, so
    // neither has to exist in this test.
    auto a = core_module::EventHub::on<SalesRefreshEvent>().listen(
        [&](const SalesRefreshEvent& e) { sales.push_back(e); });
    auto b = core_module::EventHub::on<CustomerRefreshEvent>().listen(
        [&](const CustomerRefreshEvent& e) { customers.push_back(e); });
    auto c = core_module::EventHub::on<DashboardTabChangedEvent>().listen(
        [&](const DashboardTabChangedEvent& e) { tabs << e.title; });
    // The cards report a chosen period through this callback. No period is chosen here, so it does
    // nothing.
    HomeStatisticCards cards([](int) {});
    HomeState state;
    state.pendingOrderStat.notShippedOrderCnt = 12;
    state.customerVisitStat.unVisitCusCnt = 12;
    cards.render(state);
    const auto pending = cards.tiles(QStringLiteral("Pending Orders"));
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_EQ(pending[1]->tapArea()->accessibleName(), "Not Shipped 12");
    pending[1]->tapArea()->tap();
    // The wait is for the tab event only, so the check after it also requires that the list's
    // filter event has been delivered by then.
    ASSERT_TRUE(spinUntil([&] { return tabs.size() == 1; }));
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_TRUE(sales[0].clearAll);
    // The tile stands for two order states, so the filter must name both approved and closed
    // orders.
    EXPECT_EQ(sales[0].statusList,
              (std::vector<SaleOrderStatus>{SaleOrderStatus::approved, SaleOrderStatus::closed}));
    EXPECT_EQ(sales[0].ments, std::vector<int64_t>{0});
    // A filter the tile does not use has to stay unset, which is different from being set to an
    // empty value.
    EXPECT_FALSE(sales[0].invoices.has_value());
    EXPECT_EQ(tabs[0], "Sales");

    const auto visits = cards.tiles(QStringLiteral("Customer Visit Activity"));
    ASSERT_EQ(visits.size(), 4u);
    visits[3]->tapArea()->tap();
    ASSERT_TRUE(spinUntil([&] { return tabs.size() == 2; }));
    ASSERT_EQ(customers.size(), 1u);
    // The visit filter must be set to 0 here, while the order filter checked below stays without a
    // value.
    EXPECT_EQ(customers[0].visit, 0);
    EXPECT_EQ(customers[0].state, true);
    EXPECT_TRUE(customers[0].applyAsGiven);
    EXPECT_FALSE(customers[0].orderPlace.has_value());
    EXPECT_EQ(tabs[1], "Customers");
    EXPECT_EQ(cards.tiles(QStringLiteral("Customer Order Activity")).size(), 4u);
    // The listeners hold references to this test's vectors, so they are cancelled before those go
    // out of scope.
    a.cancel();
    b.cancel();
    c.cancel();
}

// The page over tools/devserver's figures.
class ErpHomePageTest : public ErpApiTest {
protected:
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }
    // HomePage is built without arguments, so the HTTP service has to be in DI before a test
    // creates the page.
    void SetUp() override {
        ErpApiTest::SetUp();
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
    }
    // The page is a local of each test and is already destroyed here, so the service can leave DI
    // before the server side is torn down.
    void TearDown() override {
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
    }
    // Counts the requests for the pending orders as a measure of how often the figures were
    // loaded. That request carries no period and is sent once per load.
    int refreshRequests() const {
        int count = 0;
        for (const auto& request : server.requests())
            if (request.path == "/api/datacenter/sales/getAppSalesOrderStat") ++count;
        return count;
    }
};

TEST_F(ErpHomePageTest, TheRankingShowsTheSeedAndAPullOrF5RefreshesOnce) {
    HomePage page;
    page.resize(390, 760);
    page.show();
    ASSERT_TRUE(spinUntil([&] { return page.customerRank()->items().size() == 5; }));
    ASSERT_TRUE(spinUntil([&] {
        const auto tiles = page.statisticCards()->tiles(QStringLiteral("Pending Orders"));
        return tiles.size() == 4 && tiles[0]->tapArea()->accessibleName() == "Pending Approval 4";
    }));
    // The picture is written to the build directory. The page is made taller for it so that more
    // of the cards are in view, and posted events are drained first so that the new layout is in
    // place before the grab.
    const auto shots = pavu_test::binaryDir() / "screenshots";
    std::filesystem::create_directories(shots);
    page.resize(390, 1500);
    pavu_test::drainPostedEvents();
    EXPECT_TRUE(page.grab().save(QString::fromStdString((shots / "erp_home_cards.png").string())));
    page.resize(390, 760);
    EXPECT_EQ(page.customerRank()->items()[0]->accessibleName(), "Baraka Hardware Ltd");
    // One load has happened so far. The counts of 2 and 3 below build on this.
    ASSERT_TRUE(spinUntil([&] { return refreshRequests() == 1; }));

    auto* viewport = page.scroll()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    // The event is built by hand to carry the left button as held while no button changes. It
    // moves 100 pixels down from the press at y 20, far enough to count as a pull.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 120), viewport->mapToGlobal(QPointF(100, 120)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the refreshing state can be checked on the next line without
    // running the event loop.
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(page.isRefreshing());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 120));
    EXPECT_FALSE(page.isRefreshing());  // closed without waiting for the answers
    ASSERT_TRUE(spinUntil([&] { return refreshRequests() == 2; }));
    // a short drag is no pull
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    // Only 20 pixels below the press. The count is not checked here: an extra refresh would show
    // up in the final total.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    // F5 anywhere in the window: no control of the page has the focus
    page.activateWindow();
    // A shortcut of the window works only while the window is active, so the key must wait for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::keyClick(&page, Qt::Key_F5);
    ASSERT_TRUE(spinUntil([&] { return refreshRequests() == 3; }));
    // Lets late requests come in before the final count. The three are the first load, the pull
    // and F5. A refresh from the short drag would make it four.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(refreshRequests(), 3);
}

TEST_F(ErpHomePageTest, AChangedDocumentHasTheFiguresAskedAgainWhenThePageShows) {
    HomePage page;
    page.resize(390, 760);
    page.show();
    ASSERT_TRUE(spinUntil([&] { return refreshRequests() == 1; }));
    // The first load must be over before the page is hidden, so that none of its work is mixed up
    // with the reaction to the events below.
    pavu_test::drainUntilQuiet();

    // hidden (another tab shows): the changes only mark the figures stale, asked once when it shows
    page.hide();
    // Three different events while the page is hidden must lead to one load between them, not
    // three.
    core_module::EventHub::fire(InvoiceListRefreshEvent{});
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    core_module::EventHub::fire(DeliveryOrdersCreateSuccessEvent{});
    pavu_test::drainUntilQuiet();
    // The count is taken after the queue has gone quiet, so a request that was merely delayed
    // would be seen here.
    EXPECT_EQ(refreshRequests(), 1);
    page.show();
    ASSERT_TRUE(spinUntil([&] { return refreshRequests() == 2; }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(refreshRequests(), 2);
    // shown again with nothing changed: nothing asked
    page.hide();
    // The load above must have cleared the stale mark. If it had stayed set, every return to this
    // page would ask for the figures again.
    page.show();
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(refreshRequests(), 2);

    // shown: a change is followed at once
    core_module::EventHub::fire(SalesOrdersEditSuccessEvent{});
    // The page stays visible this time, so the third load can only come from the event itself.
    ASSERT_TRUE(spinUntil([&] { return refreshRequests() == 3; }));
}

}  // namespace
}  // namespace erp_module::test
