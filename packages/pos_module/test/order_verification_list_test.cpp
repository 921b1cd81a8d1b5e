// The channel order list against the dev server: the request bodies, the paging, the newest answer
// winning, failures, the filter card and the desktop table with its Ctrl+P print.
#include "pos_module/src/screen/order_verification/order_verification_bloc.h"
#include "pos_module/src/screen/order_verification/order_verification_filter_view.h"
#include "pos_module/src/screen/order_verification/order_verification_list_mobile_layout.h"
#include "pos_module/src/screen/order_verification/order_verification_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_bloc.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace pos_module {
namespace {

using core_module::DI;
using ListJson = nlohmann::ordered_json;

constexpr const char* kListPath = "/api/business/saleOrderChannel/pageList";

QString listToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

struct ListScreens : core_module::TrackingProvider {
    QCoro::Task<> init() override { co_return; }
    void trackScreen(const core_module::TrackingScreenEvent& e, const QVariantMap&) override {
        screens << e.screenName;
    }
    void setUser(const std::optional<core_module::TrackingUser>&) override {}
    void setUserProperty(const QString&, const QString&) override {}
    QStringList screens;
};

ListScreens& listScreens() {
    static const auto provider = [] {
        auto made = std::make_shared<ListScreens>();
        core_module::TrackingRepository::instance().addProvider(made);
        return made;
    }();
    return *provider;
}

// A shared button or tap area tapped as by mouse, without the throttle of quick repeats.
void listTap(QWidget* widget) {
    auto* detector = qobject_cast<zu_devora_zar::SingleGestureDetector*>(widget);
    if (auto* box = dynamic_cast<core_module::detail::ButtonBox*>(widget)) detector = box->gestureDetector();
    ASSERT_NE(detector, nullptr);
    detector->setThrottle(false);
    detector->tap();
}

// A user of the fixture's company in a store with a warehouse.
class ListUsers : public testing::UserOpenServiceStub {
public:
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        user.companyId = QString::fromLatin1(testing::kFixtureCompanyId);
        user.storeWarehouseId = warehouseId;
        return user;
    }
    qint64 warehouseId = 77;
};

// A page answer with the given counts and records.
std::string listPageAnswer(int64_t total, int64_t pages, ListJson records) {
    ListJson info = {
        {"total", total}, {"size", 20}, {"current", 1}, {"pages", pages}, {"data", std::move(records)}};
    return ListJson{{"code", "1"}, {"message", "success"}, {"info", std::move(info)}}.dump();
}

TEST(OrderVerificationBody, FiltersAreTrimmedBoundedAndLeftOutWhenUnset) {
    const QDateTime day(QDate(2024, 5, 20), QTime(15, 30));
    struct Case {
        const char* name;
        OrderVerificationFilters filters;
        std::optional<OrderChannelStatus> status;
        std::optional<QString> searchText;
        int64_t warehouseId;
        ListJson expected;
    };
    const std::vector<Case> cases{
        {"first search: no texts, no status",
         {},
         OrderChannelStatus::all,
         std::nullopt,
         0,
         {{"page", 1}, {"size", 20}, {"source", 1}, {"warehouseId", 0}}},
        {"cleared fields send empty texts, texts trimmed",
         {.number = "", .externalNo = "  JUM-1 ", .contactName = "", .contactPhone = " 07 "},
         OrderChannelStatus::pendingVerification,
         QStringLiteral(" amina "),
         77,
         {{"page", 1},
          {"size", 20},
          {"number", ""},
          {"externalNo", "JUM-1"},
          {"contactName", ""},
          {"contactPhone", "07"},
          {"orderStatus", 1},
          {"source", 1},
          {"appQuery", "amina"},
          {"warehouseId", 77}}},
        {"voided",
         {},
         OrderChannelStatus::voided,
         std::nullopt,
         5,
         {{"page", 1}, {"size", 20}, {"orderStatus", 2}, {"source", 1}, {"warehouseId", 5}}},
        {"completed",
         {},
         OrderChannelStatus::completed,
         std::nullopt,
         5,
         {{"page", 1}, {"size", 20}, {"orderStatus", 3}, {"source", 1}, {"warehouseId", 5}}},
        {"no status",
         {},
         std::nullopt,
         std::nullopt,
         5,
         {{"page", 1}, {"size", 20}, {"source", 1}, {"warehouseId", 5}}},
        {"one day: its start and its end",
         {.startDate = day, .endDate = day},
         std::nullopt,
         std::nullopt,
         5,
         {{"page", 1},
          {"size", 20},
          {"startDate", "2024-05-20 00:00:00"},
          {"endDate", "2024-05-20 23:59:59"},
          {"source", 1},
          {"warehouseId", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListJson::parse(
                      orderVerificationPageBody(1, c.filters, c.status, c.searchText, c.warehouseId).dump()),
                  c.expected);
    }
}

TEST(OrderVerificationStates, EqualStatesHashAlike) {
    const auto record = [](int64_t id, const char* actual) {
        data_module::OrderChannelRecordEntity entity;
        entity.id = id;
        entity.actual = actual;
        entity.orderStatus = 1;
        return entity;
    };
    const auto columns = core_module::plutoFlexColumns({{"time", QStringLiteral("Date"), 85, nullptr}});
    const auto build = [&](const char* actual) {
        OrderVerificationState state;
        state.pagingState.pages = std::vector<std::vector<data_module::OrderChannelRecordEntity>>{
            {record(1, actual), record(2, "3")}};
        state.pagingState.keys = {1};
        state.orderStatus = OrderChannelStatus::pendingVerification;
        state.searchText = QStringLiteral("x");
        state.totalSize = 2;
        state.columnList = columns;
        state.rowsMaps = QList<QVariantMap>{{{"id", 1}, {"actual", QString::fromLatin1(actual)}}};
        return state;
    };
    EXPECT_EQ(build("12.50"), build("12.50"));
    EXPECT_EQ(build("12.50").hash(), build("12.50").hash());
    EXPECT_NE(build("12.50"), build("12.5"));
    EXPECT_NE(build("12.50").hash(), build("12.5").hash());

    OrderVerificationDetailState detail;
    detail.isLoading = false;
    detail.verificationCode = QStringLiteral("V1");
    detail.serials = {{7, {"S1"}}};
    detail.rowsMaps = QList<QVariantMap>{{{"id", 7}}};
    const OrderVerificationDetailState copy = detail;
    EXPECT_EQ(copy, detail);
    EXPECT_EQ(copy.hash(), detail.hash());
}

class OrderVerificationListTest : public testing::PosSyncThreadFixture, public testing::RootWindowParts {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        testing::loadTexts("en");
        openAppAndStoreDatabases();
        (void)listScreens();
        qputenv(kChannelInternalCallVariable, "deployment-value");
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        users->granted =
            service_module::OpenUserPermission::fromCodes({"OrderChannel_see", "OrderChannel_verification"});
        DI::registerSingleton<service_module::UserOpenService>(users);
        showRootWindow({1600, 1000});
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        page.reset();
        bloc.reset();
        operations.reset();
        navigator->popUntilRoot(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.stop();
        qunsetenv(kChannelInternalCallVariable);
        PosSyncThreadFixture::TearDown();
    }

    std::vector<ListJson> bodies() const {
        std::vector<ListJson> found;
        for (const auto& r : server.requests())
            if (r.path == kListPath) found.push_back(ListJson::parse(r.body, nullptr, false));
        return found;
    }
    OrderVerificationBloc& makeBloc(bool showAllStatus) {
        bloc = std::make_unique<OrderVerificationBloc>(showAllStatus);
        EXPECT_TRUE(settled());
        return *bloc;
    }
    bool settled() {
        return eventually(
            [&] { return bloc->state().pagingState.pages && !bloc->state().pagingState.isLoading; });
    }
    OrderVerificationPage& makePage() {
        operations = std::make_unique<StoreOperationsBloc>();
        operations->add(StoreOperationsAddTabEvent{.item = StoreOperationsItem::orderVerification});
        EXPECT_TRUE(eventually([&] { return operations->state().currentIndex == 1; }));
        page = std::make_unique<OrderVerificationPage>(OrderVerificationPageParams{
            .operations = operations.get(),
            .actions = {
                .openDetail = [this](int64_t id, bool canEditor) { opened.emplace_back(id, canEditor); },
                .print = [this](int64_t id) { printed.push_back(id); }},
            .printOnDesk = [this](ReceiptOutputParams receipt) -> QCoro::Task<> {
                deskPrints.push_back(receipt.order.form ? receipt.order.form->number.value_or("") : "");
                co_return;
            },
            .debounce = {.timers = timers.factory()}});
        page->resize(1400, 900);
        page->show();
        EXPECT_TRUE(
            eventually([&] { return page->deskLayout()->table()->tableView()->gridRows().size() == 20; }));
        return *page;
    }

    // The route's page (the pending work list unless `showAllStatus`) in a narrow window.
    OrderVerificationPage& makeNarrowPage(bool showAllStatus) {
        page = std::make_unique<OrderVerificationPage>(OrderVerificationPageParams{
            .showAllStatus = showAllStatus,
            .actions = {.openDetail = [this](int64_t id,
                                             bool canEditor) { opened.emplace_back(id, canEditor); }},
            .debounce = {.timers = timers.factory()}});
        page->resize(480, 900);
        page->show();
        EXPECT_TRUE(eventually([&] { return page->shownLayout() == page->mobileLayout(); }));
        EXPECT_TRUE(settledPage());
        return *page;
    }
    bool settledPage() {
        return eventually([&] {
            return page->bloc().state().pagingState.pages && !page->bloc().state().pagingState.isLoading;
        });
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<ListUsers> users = std::make_shared<ListUsers>();
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    zq_extensions_kit::ManualTimers timers;
    std::unique_ptr<OrderVerificationBloc> bloc;
    std::unique_ptr<StoreOperationsBloc> operations;
    std::unique_ptr<OrderVerificationPage> page;
    std::vector<std::pair<int64_t, bool>> opened;
    std::vector<int64_t> printed;
    std::vector<std::string> deskPrints;
};

TEST_F(OrderVerificationListTest, SearchesRefreshesAndLoadsMoreWithTheirOwnHasNextRules) {
    auto& list = makeBloc(true);
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_FALSE(bodies()[0].contains("orderStatus"));
    EXPECT_FALSE(bodies()[0].contains("externalNo"));
    EXPECT_EQ(bodies()[0]["warehouseId"], 77);
    // the deployment's value goes out with every page; without the header the server refuses
    const auto sent = server.requests();
    const auto first =
        std::find_if(sent.begin(), sent.end(), [](const auto& r) { return r.path == kListPath; });
    ASSERT_NE(first, sent.end());
    EXPECT_EQ(first->header("X-Internal-Call"), "deployment-value");
    httplib::Client client(server.origin());
    const auto refused = client.Post(kListPath, "{}", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(list.state().totalSize, 45);
    EXPECT_TRUE(list.state().pagingState.hasNextPage);  // "pages" 3
    ASSERT_EQ(list.state().rowsMaps->size(), 20);
    EXPECT_EQ(list.state().columnList->size(), 9);

    // totals of 45 and 20: refresh and load more count pages from the total
    struct Step {
        const char* name;
        std::function<void()> act;
        bool hasNext;
        size_t items;
    };
    const std::vector<Step> steps{
        {"refresh of 45", [&] { list.add(OrderVerificationRefreshEvent{}); }, true, 20},
        {"page 2 of 45", [&] { list.add(OrderVerificationLoadMoreEvent{}); }, true, 40},
        {"page 3 of 45", [&] { list.add(OrderVerificationLoadMoreEvent{}); }, false, 45},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(eventually([&] {
            return !list.state().pagingState.isLoading &&
                   list.state().pagingState.items().size() == step.items;
        }));
        EXPECT_EQ(list.state().pagingState.hasNextPage, step.hasNext);
    }
    EXPECT_EQ(bodies().back()["page"], 3);

    ListJson twenty = ListJson::array();
    for (int i = 0; i < 20; ++i) twenty.push_back({{"id", 100 + i}, {"orderStatus", 1}, {"actual", 1}});
    server.addFault({.path = kListPath, .body = listPageAnswer(20, 1, twenty)});
    list.add(OrderVerificationRefreshEvent{});
    ASSERT_TRUE(eventually([&] {
        return !list.state().pagingState.isLoading && list.state().pagingState.items().size() == 20;
    }));
    EXPECT_FALSE(list.state().pagingState.hasNextPage);
    list.add(OrderVerificationSearchEvent{.page = 1});
    ASSERT_TRUE(eventually([&] { return !list.state().pagingState.isLoading; }));
    EXPECT_FALSE(list.state().pagingState.hasNextPage);  // "pages" 1
}

TEST_F(OrderVerificationListTest, TheWorkListKeepsPendingUntilAStatusIsChosen) {
    auto& list = makeBloc(false);
    EXPECT_EQ(bodies().back()["orderStatus"], 1);
    EXPECT_EQ(list.state().totalSize, 15);
    list.add(OrderVerificationLoadMoreEvent{});
    ASSERT_TRUE(eventually([&] { return bodies().size() == 2 && !list.state().pagingState.isLoading; }));
    EXPECT_EQ(bodies().back()["orderStatus"], 1);
    list.add(OrderVerificationSearchTextChangedEvent{.text = QStringLiteral(" x ")});
    list.add(OrderVerificationStatusFilterEvent{.status = OrderChannelStatus::completed});
    ASSERT_TRUE(eventually([&] { return bodies().size() == 3 && !list.state().pagingState.isLoading; }));
    EXPECT_EQ(bodies().back()["orderStatus"], 3);
    EXPECT_EQ(bodies().back()["appQuery"], "x");
    list.add(OrderVerificationStatusFilterEvent{.status = OrderChannelStatus::all});
    ASSERT_TRUE(eventually([&] { return bodies().size() == 4 && !list.state().pagingState.isLoading; }));
    EXPECT_FALSE(bodies().back().contains("orderStatus"));
    // a completion without a pager attached changes nothing
    const auto before = list.state();
    core_module::EventHub::fire(OrderVerificationCompleteEvent{.saleOrderId = 1});
    list.add(OrderVerificationSearchTextChangedEvent{.text = QStringLiteral("x")});
    ASSERT_TRUE(eventually([&] { return list.state().searchText == QStringLiteral("x"); }));
    EXPECT_EQ(bodies().size(), 4u);
    EXPECT_EQ(list.state().pagingState.items(), before.pagingState.items());
}

TEST_F(OrderVerificationListTest, TheNewestSearchWinsAndAFailureToastsAndKeepsTheRows) {
    auto& list = makeBloc(true);
    // the older search is held until the newer one has been shown
    server.addFault({.path = kListPath, .times = 1, .hold = true, .bodyContains = "\"externalNo\":\"SLOW\""});
    list.add(OrderVerificationSearchEvent{.page = 1, .externalNo = QStringLiteral("SLOW")});
    ASSERT_TRUE(eventually([&] { return server.heldRequests() == 1; }));
    list.add(OrderVerificationSearchEvent{.page = 1, .externalNo = QStringLiteral("EXT-70044")});
    ASSERT_TRUE(
        eventually([&] { return list.state().totalSize == 1 && !list.state().pagingState.isLoading; }));
    server.releaseHeld();
    ASSERT_TRUE(eventually([&] { return server.heldRequests() == 0; }));
    // a failed page after it: its toast comes after the older answer
    server.addFault({.path = kListPath, .status = 500, .times = 1});
    list.add(OrderVerificationSearchEvent{.page = 2, .externalNo = QStringLiteral("EXT-70044")});
    ASSERT_TRUE(eventually([&] { return !listToastText().isEmpty(); }));
    ASSERT_TRUE(eventually([&] { return !list.state().pagingState.isLoading; }));
    EXPECT_EQ(list.state().totalSize, 1);
    ASSERT_EQ(list.state().rowsMaps->size(), 1);
    EXPECT_EQ(list.state().rowsMaps->front().value("externalNo").toString(), "EXT-70044");
    EXPECT_EQ(list.state().pagingState.items().size(), 1u);
    EXPECT_TRUE(list.state().pagingState.error);
}

TEST_F(OrderVerificationListTest, BadRecordsShowEmptyCellsAndDecimalsStayExact) {
    const ListJson records = ListJson::array(
        {{{"id", 1}},
         {{"id", 2}, {"time", "not a date"}, {"orderStatus", 7}, {"actual", 12.50}},
         {{"id", 3}, {"time", "2024-05-20 09:15:00"}, {"orderStatus", 1}, {"actual", 1234567890123.45}}});
    server.addFault({.path = kListPath, .body = listPageAnswer(3, 1, records)});
    auto& list = makeBloc(true);
    ASSERT_EQ(list.state().rowsMaps->size(), 3);
    EXPECT_EQ((*list.state().rowsMaps)[1].value("actual").toString(), "12.5");
    EXPECT_EQ((*list.state().rowsMaps)[2].value("actual").toString(), "1234567890123.45");
    EXPECT_EQ(list.state().pagingState.items()[2].actual, "1234567890123.45");
}

TEST_F(OrderVerificationListTest, TheFilterCardDebouncesTextsAndSearchesChoicesAtOnce) {
    std::vector<OrderVerificationFilterValues> searches;
    auto card = std::make_unique<OrderVerificationFilterView>(
        [&](const OrderVerificationFilterValues& v) { searches.push_back(v); },
        zq_extensions_kit::DebounceOptions{.timers = timers.factory()});
    card->show();
    for (const QString& typed : {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("ABC")}) {
        card->externalOrderField()->setText(typed);
        Q_EMIT card->externalOrderField()->textEdited(typed);
        timers.advance(200);
    }
    EXPECT_TRUE(searches.empty());
    timers.advance(499 - 200);
    EXPECT_TRUE(searches.empty());
    timers.advance(1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].externalNo, "ABC");

    card->chooseStatus(QStringLiteral("2"));
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches.back().status, OrderChannelStatus::voided);
    EXPECT_EQ(card->statusText()->text(), "Voided");
    card->chooseStatus(QStringLiteral("0"));
    EXPECT_EQ(searches.back().status, std::nullopt);
    EXPECT_EQ(card->statusText()->text(), "Status");

    const QDateTime day(QDate(2024, 5, 20), QTime(0, 0));
    struct Range {
        QDateTime start, end;
        const char* text;
    };
    for (const auto& r : {Range{day, day.addSecs(3600), "2024-05-20"},
                          Range{day, day.addDays(1), "2024-05-20 - 2024-05-21"}}) {
        card->chooseDates(r.start, r.end);
        EXPECT_EQ(card->dateText()->text(), r.text);
        EXPECT_FALSE(card->clearDatesButton()->isHidden());
    }
    EXPECT_EQ(searches.back().endDate, day.addDays(1));
    card->chooseDates(std::nullopt, std::nullopt);
    EXPECT_FALSE(searches.back().startDate || searches.back().endDate);
    EXPECT_EQ(card->dateText()->text(), "Date");

    // "Filter" only toggles the second row; a number typed there stays in every search
    const auto count = searches.size();
    listTap(card->filterButton());
    EXPECT_TRUE(card->secondRow()->isVisible());
    card->salesOrderField()->setText(QStringLiteral("SOC1"));
    listTap(card->filterButton());
    EXPECT_FALSE(card->secondRow()->isVisible());
    EXPECT_EQ(searches.size(), count);
    listTap(card->refreshButton());
    ASSERT_EQ(searches.size(), count + 1);
    EXPECT_EQ(searches.back().salesOrderNo, "SOC1");
    EXPECT_EQ(searches.back().externalNo, "ABC");

    // the card gone, a pending search never fires
    Q_EMIT card->phoneField()->textEdited(QStringLiteral("07"));
    card.reset();
    timers.advance(1000);
    EXPECT_EQ(searches.size(), count + 1);
}

TEST_F(OrderVerificationListTest, TheTableShowsTheColumnsActionsAndPagerAndReloadsAfterAVerification) {
    auto& shown = makePage();
    auto* layout = shown.deskLayout();
    EXPECT_TRUE(listScreens().screens.contains("Order Verification"));
    EXPECT_TRUE(layout->pager()->isVisible());
    // first row: 9045, completed, 408.77 on 2024-05-17
    const auto& state = shown.bloc().state();
    EXPECT_EQ(state.rowsMaps->front().value("id").toLongLong(), 9045);
    ASSERT_TRUE(eventually([&] {
        return layout->findChildren<QLabel*>(QStringLiteral("orderVerificationStatusPill")).size() >= 3;
    }));
    const auto texts = [&] {
        QStringList all;
        for (auto* label : layout->table()->findChildren<QLabel*>()) all << label->text();
        for (auto* view : layout->table()->findChildren<core_module::TextView*>()) all << view->text();
        return all;
    };
    const QStringList seen = texts();
    EXPECT_TRUE(seen.contains("KSh408.77")) << seen.join('|').toStdString();
    EXPECT_TRUE(seen.contains("Completed"));
    EXPECT_TRUE(seen.contains("Pending Verification"));
    // "Verify" only on pending rows (9043, 9040 ... among 20 rows: 7)
    const auto links = [&](const QString& name) {
        int n = 0;
        for (auto* w : layout->table()->findChildren<QWidget*>())
            if (w->accessibleName().startsWith(name + QLatin1Char(' '))) ++n;
        return n;
    };
    EXPECT_EQ(links("View"), links("Print"));
    EXPECT_GT(links("View"), 0);
    EXPECT_LT(links("Verify"), links("View"));
    EXPECT_GT(links("Verify"), 0);
    // each action is a whole target inside its row's cell, the three of a pending row too
    const auto actions = [&] {
        QList<QWidget*> out;
        for (auto* w : layout->table()->findChildren<zu_devora_zar::SingleGestureDetector*>())
            if (w->isVisible() && w->accessibleName().contains(QLatin1Char(' '))) out << w;
        return out;
    };
    ASSERT_TRUE(eventually([&] {
        const auto shownActions = actions();
        return !shownActions.isEmpty() &&
               std::all_of(shownActions.begin(), shownActions.end(),
                           [](QWidget* w) { return w->height() >= core_module::kMinTouchTarget; });
    }));
    for (auto* action : actions()) {
        SCOPED_TRACE(action->accessibleName().toStdString());
        EXPECT_GE(action->width(), core_module::kMinTouchTarget);
        QWidget* cell = action->parentWidget()->parentWidget();
        EXPECT_TRUE(cell->rect().contains(QRect(action->mapTo(cell, QPoint()), action->size())));
    }

    const QString shot =
        QString::fromStdString((pavu_test::binaryDir() / "order_verification_list.png").string());
    shown.grab().save(shot);
    EXPECT_TRUE(QFile::exists(shot));

    // a row tap opens the read-only detail and is remembered
    layout->openRow(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(int64_t(9044), false));
    EXPECT_EQ(layout->lastOpenedOrder(), 9044);

    // a verification reloads page 1 with the card's filters
    layout->filterView()->chooseStatus(QStringLiteral("1"));
    ASSERT_TRUE(eventually(
        [&] { return shown.bloc().state().totalSize == 15 && !shown.bloc().state().pagingState.isLoading; }));
    layout->controller()->navigateToPage(1);
    ASSERT_TRUE(eventually(
        [&] { return bodies().back()["page"] == 2 && !shown.bloc().state().pagingState.isLoading; }));
    const auto before = bodies().size();
    core_module::EventHub::fire(OrderVerificationCompleteEvent{.saleOrderId = 9043});
    ASSERT_TRUE(eventually([&] { return bodies().size() == before + 1; }));
    EXPECT_EQ(bodies().back()["page"], 1);
    EXPECT_EQ(bodies().back()["orderStatus"], 1);
    EXPECT_EQ(bodies().back()["number"], "");

    // a total of 0 hides the pager
    layout->filterView()->externalOrderField()->setText(QStringLiteral("nothing-like-this"));
    listTap(layout->filterView()->refreshButton());
    ASSERT_TRUE(eventually(
        [&] { return shown.bloc().state().totalSize == 0 && !shown.bloc().state().pagingState.isLoading; }));
    // the layout takes the state a turn after the bloc
    ASSERT_TRUE(
        eventually([&] { return !layout->pager()->isVisible() && layout->emptyView()->isVisible(); }));
}

TEST_F(OrderVerificationListTest, CtrlPPrintsTheOpenedOrderElseTheFirstOnlyOnTheSelectedTab) {
    writeReceiptTemplate(1, R"({"paperSize":"58"})");
    auto& shown = makePage();
    auto* layout = shown.deskLayout();
    // the bus delivers later: a listener of the test, after the layout's, shows a press was handled
    int heard = 0;
    auto hearing =
        core_module::EventHub::on<PrintReceiptEvent>().listen([&](const PrintReceiptEvent&) { ++heard; });
    const auto press = [&](const char* tab) {
        const int before = heard;
        core_module::EventHub::fire(PrintReceiptEvent{.name = QString::fromLatin1(tab)});
        ASSERT_TRUE(eventually([&] { return heard == before + 1; }));
    };
    press("StoreTab");
    ASSERT_TRUE(eventually([&] { return deskPrints.size() == 1; }));
    EXPECT_EQ(deskPrints[0], "EXT-70044");  // the first row, 9045
    layout->openRow(2);
    press("StoreTab");
    ASSERT_TRUE(eventually([&] { return deskPrints.size() == 2; }));
    EXPECT_EQ(deskPrints[1], "EXT-70042");

    // another dashboard tab, another operations tab, a dialog open: nothing
    press("HomeTab");
    operations->add(StoreOperationsChangeTabEvent{.index = 0});
    ASSERT_TRUE(eventually([&] { return operations->state().currentIndex == 0; }));
    press("StoreTab");
    operations->add(StoreOperationsChangeTabEvent{.index = 1});
    ASSERT_TRUE(eventually([&] { return operations->state().currentIndex == 1; }));
    (void)navigator->showDialog([] { return new QWidget; });
    ASSERT_TRUE(eventually([&] { return navigator->router().canPop(); }));
    press("StoreTab");
    navigator->pop();
    ASSERT_TRUE(eventually([&] { return !navigator->router().canPop(); }));
    // an empty list
    layout->filterView()->externalOrderField()->setText(QStringLiteral("nothing-like-this"));
    listTap(layout->filterView()->refreshButton());
    ASSERT_TRUE(eventually(
        [&] { return shown.bloc().state().totalSize == 0 && !shown.bloc().state().pagingState.isLoading; }));
    press("StoreTab");
    // the next allowed press proves the ones before printed nothing
    layout->filterView()->externalOrderField()->setText(QString());
    listTap(layout->filterView()->refreshButton());
    ASSERT_TRUE(eventually(
        [&] { return shown.bloc().state().totalSize == 45 && !shown.bloc().state().pagingState.isLoading; }));
    press("StoreTab");
    ASSERT_TRUE(eventually([&] { return deskPrints.size() == 3; }));
    EXPECT_EQ(deskPrints[2], "EXT-70044");
    hearing.cancel();
}

TEST_F(OrderVerificationListTest, ANarrowWindowShowsTheWorkListAsCardsWithChipsSearchAndDetail) {
    auto& shown = makeNarrowPage(false);
    auto* mobile = shown.mobileLayout();
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(bodies().back()["orderStatus"], 1);
    // 15 pending orders, newest first; only pending cards offer "Verify"
    ASSERT_TRUE(eventually([&] {
        return shown.bloc().state().pagingState.items().size() == 15 && mobile->listView()->cellAt(0);
    }));
    auto* first = mobile->listView()->cellAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->texts().contains("SOC24051042")) << first->texts().join('|').toStdString();
    EXPECT_TRUE(first->texts().contains("Pending Verification"));
    EXPECT_TRUE(first->texts().contains("EXT-70042"));
    EXPECT_NE(first->verifyButton(), nullptr);
    EXPECT_EQ(first->tapArea()->accessibleName(), first->texts().join(' '));

    // the card takes the height its lines need
    ASSERT_TRUE(eventually([&] {
        return first->tapArea()->height() >= first->tapArea()->minimumSizeHint().height() &&
               first->tapArea()->height() > 150;
    })) << first->tapArea()->height()
        << " of " << first->tapArea()->minimumSizeHint().height();
    const QString shot =
        QString::fromStdString((pavu_test::binaryDir() / "order_verification_list_mobile.png").string());
    shown.grab().save(shot);
    EXPECT_TRUE(QFile::exists(shot));

    // a tap views the order, "Verify" opens it for verification
    listTap(first->tapArea());
    listTap(first->verifyButton());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], std::make_pair(int64_t(9043), false));
    EXPECT_EQ(opened[1], std::make_pair(int64_t(9043), true));

    // a chip filters at once; completed cards offer no "Verify"
    listTap(mobile->statusChip(OrderChannelStatus::completed));
    ASSERT_TRUE(eventually([&] {
        return bodies().back()["orderStatus"] == 3 && !shown.bloc().state().pagingState.isLoading &&
               mobile->listView()->cellAt(0) && mobile->listView()->cellAt(0)->texts().contains("Completed");
    }));
    EXPECT_EQ(mobile->listView()->cellAt(0)->verifyButton(), nullptr);
    listTap(mobile->statusChip(OrderChannelStatus::all));
    ASSERT_TRUE(eventually([&] { return !bodies().back().contains("orderStatus") && settledPage(); }));

    // the search text goes out trimmed as "appQuery"; an empty one is left out again
    auto* field = mobile->searchBar()->textBox();
    field->setText(QStringLiteral(" EXT-70044 "));
    Q_EMIT field->returnPressed();
    ASSERT_TRUE(
        eventually([&] { return bodies().back().value("appQuery", "") == "EXT-70044" && settledPage(); }));
    ASSERT_TRUE(eventually([&] {
        return shown.bloc().state().pagingState.items().size() == 1 && mobile->listView()->cellAt(0) &&
               mobile->listView()->cellAt(0)->texts().contains("SOC24051044");
    }));
    field->setText(QString());
    Q_EMIT field->returnPressed();
    ASSERT_TRUE(eventually([&] { return !bodies().back().contains("appQuery") && settledPage(); }));
    EXPECT_FALSE(bodies().back().contains("orderStatus"));
    EXPECT_EQ(bodies().back()["page"], 1);
}

TEST_F(OrderVerificationListTest, TheNarrowListLoadsMoreToTheEndAndReloadsAfterAVerification) {
    auto& shown = makeNarrowPage(true);
    auto* list = shown.mobileLayout()->listView()->list();
    // scrolled to the end, the list asks for pages 2 and 3 of 45 and then stops
    ASSERT_TRUE(eventually([&] {
        auto* bar = list->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        return shown.bloc().state().pagingState.items().size() == 45 &&
               !shown.bloc().state().pagingState.isLoading;
    }));
    EXPECT_FALSE(shown.bloc().state().pagingState.hasNextPage);
    EXPECT_EQ(bodies().back()["page"], 3);
    const auto asked = bodies().size();

    // a verification reloads page 1 with the chosen status, never the table's filters
    listTap(shown.mobileLayout()->statusChip(OrderChannelStatus::pendingVerification));
    ASSERT_TRUE(eventually([&] { return bodies().size() == asked + 1 && settledPage(); }));
    core_module::EventHub::fire(OrderVerificationCompleteEvent{.saleOrderId = 9043});
    ASSERT_TRUE(eventually([&] { return bodies().size() == asked + 2 && settledPage(); }));
    EXPECT_EQ(bodies().back()["page"], 1);
    EXPECT_EQ(bodies().back()["orderStatus"], 1);
    EXPECT_FALSE(bodies().back().contains("externalNo"));

    // wide again: the table shows, and the store-operations tab never has cards
    shown.resize(1400, 900);
    ASSERT_TRUE(eventually([&] { return shown.shownLayout() == shown.deskLayout(); }));
    OrderVerificationPage tab({.forceDesktop = true});
    tab.resize(480, 900);
    tab.show();
    EXPECT_EQ(tab.mobileLayout(), nullptr);
    EXPECT_EQ(tab.shownLayout(), tab.deskLayout());
}

TEST_F(OrderVerificationListTest, AFailedPageKeepsThePagerOnThePageItsRowsCameFrom) {
    auto& shown = makePage();
    auto* layout = shown.deskLayout();
    layout->controller()->navigateToPage(1);
    ASSERT_TRUE(eventually(
        [&] { return bodies().back()["page"] == 2 && !shown.bloc().state().pagingState.isLoading; }));
    const auto second = shown.bloc().state().rowsMaps->front().value("id").toLongLong();
    const auto asked = bodies().size();
    server.addFault({.path = kListPath, .status = 500, .times = 1});
    layout->controller()->navigateToPage(2);
    ASSERT_TRUE(eventually([&] { return !listToastText().isEmpty(); }));
    ASSERT_TRUE(eventually([&] { return !shown.bloc().state().pagingState.isLoading; }));
    ASSERT_TRUE(eventually([&] { return layout->controller()->currentPage() == 1; }));
    EXPECT_EQ(layout->pager()->pageInput()->text(), "2");
    EXPECT_EQ(shown.bloc().state().rowsMaps->front().value("id").toLongLong(), second);
    // going back to the page shown asks nothing more; the next page asked for is sent as it was
    layout->controller()->navigateToPage(2);
    ASSERT_TRUE(eventually(
        [&] { return bodies().size() == asked + 2 && !shown.bloc().state().pagingState.isLoading; }));
    EXPECT_EQ(bodies().back()["page"], 3);
    EXPECT_EQ(layout->controller()->currentPage(), 2);
}

// The verification list, wide and narrow, in the theme the root view gives the application.
TEST_F(OrderVerificationListTest, BothLayoutsDrawInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    auto& wide = makePage();
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(wide), "") << "the desktop layout";
    auto& narrow = makeNarrowPage(true);
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(narrow), "") << "the narrow layout";
}

}  // namespace
}  // namespace pos_module
