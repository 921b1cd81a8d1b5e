// The ERP home's statistics against tools/devserver: the first loads, the periods and their date
// ranges, failures kept to their own figure, abandoned answers and the company switch.
#include "erp_api_fixture.h"

#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/goods/bloc/goods_refresh_event.h"
#include "erp_module/src/home/bloc/home_bloc.h"
#include "erp_module/src/more/screen/more_tab_layout_store.h"
#include "erp_module/src/route/more_tab_updated_event.h"
#include "erp_module/src/route/sync_user_info_event.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "service_module/src/user/user_events.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_http_kit/src/request_builder.h"

#include <QTimeZone>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// The signed-in user as the home sees it; the companies come from the server's list.
class HomeUsers : public service_module::UserOpenService {
public:
    // The tests change these fields to play a changed account. An empty optional stands for a
    // company or picture the service does not have.
    QString name = QStringLiteral("Amina Odhiambo");
    std::optional<QString> company = QStringLiteral("Savanna Retail Ltd");
    std::optional<QString> avatar = QStringLiteral("https://cdn.example/amina.png");
    // Counts the calls of syncUserData, so the company switch test can check that one switch syncs
    // exactly once.
    int syncs = 0;

    service_module::OpenUserPermission permission() const override {
        return service_module::OpenUserPermission::fromCodes(
            {"sor_see", "goods_see", "customer_see", "sell_see"});
    }
    service_module::OpenUser openUser() const override { return {}; }
    qint64 userId() const override { return 1; }
    QString storeName() const override { return {}; }
    QString phone() const override { return {}; }
    QString mail() const override { return {}; }
    QString userName() const override { return name; }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return {}; }
    QString currentUserName() const override { return name; }
    std::optional<QString> currentCompanyName() const override { return company; }
    std::optional<QString> headImg() const override { return avatar; }
    QCoro::Task<> logoutCurrentUser() override { co_return; }
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override { co_return; }
    // Completes without suspending and always reports success, so a caller goes straight on after
    // its co_await.
    QCoro::Task<bool> syncUserData() override {
        ++syncs;
        co_return true;
    }
    // Unlike the fixed answers above, this asks the test server over HTTP, so recorded requests
    // and injected faults cover the company list too. It uses the ApiService from DI, which must
    // be registered before the call. A failed request becomes a Left with the server's message.
    QCoro::Task<core_module::Either<QString, std::vector<service_module::OpenCompany>>> userCompanies()
        override {
        const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
        auto builder = api->get<std::vector<service_module::OpenCompany>>("/user/company/listCompany");
        // An info that is not an array converts to nullopt, which the end of the method turns into
        // an empty list. Inside an array, an entry without an id is kept with an empty string.
        builder.converter([](const Json& info) -> std::optional<std::vector<service_module::OpenCompany>> {
            if (!info.is_array()) return std::nullopt;
            std::vector<service_module::OpenCompany> companies;
            for (const auto& company : info)
                companies.push_back({QString::fromStdString(company.value("id", std::string()))});
            return companies;
        });
        const auto answer = co_await builder.execute();
        if (answer.isLeft()) co_return core_module::Left(QString::fromStdString(answer.left().message));
        // An answer without a list is still a success here: the caller gets a Right holding no
        // companies, and only a failed request gives a Left.
        co_return core_module::Right(answer.right().value_or(std::vector<service_module::OpenCompany>{}));
    }
};

// The fixed clock of the bloc tests. Being at noon, it shows that ranges run from midnight to the
// last second of the day rather than from the current time.
const QDateTime kNoon(QDate(2025, 5, 5), QTime(12, 0));  // a Monday

// Builds a HomeBloc over the test server. SetUp puts the HTTP service and the fake user service
// into DI, a test then calls make() and drives the bloc with events, and it checks both the state
// and the requests the server recorded.
class HomeBlocTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
    }
    // The bloc goes first, while both services are still registered, and the services leave in the
    // reverse order of their registration. The null check covers a test that ended before make().
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
    }
    // The clock lambda captures the fixture and reads now at each call, so the fixture has to
    // outlive the bloc. Tests that need a fault on the very first load add it before calling this.
    HomeBloc& make() {
        bloc = std::make_unique<HomeBloc>(HomeBloc::Options{.now = [this] { return now; }});
        return *bloc;
    }
    // True once none of the five figures is loading. An error counts as finished as well, which
    // lets the failure test wait on the same condition.
    bool allLoaded() const {
        const auto& s = bloc->state();
        return s.salesOverviewStatus != LoadingStatus::loading &&
               s.pendingOrderStatStatus != LoadingStatus::loading &&
               s.customerSaleRanksStatus != LoadingStatus::loading &&
               s.customerSalesStatStatus != LoadingStatus::loading &&
               s.customerVisitStatStatus != LoadingStatus::loading;
    }
    // Takes the path without its /api prefix and returns copies in the order of the server's
    // record, so back() is the latest request to that path.
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/api" + path) found.push_back(request);
        return found;
    }
    // Makes a path answer with an error envelope whose code is 500. It sets no times, and the
    // tests lift the fault with clearFaults.
    void fail(const std::string& path) {
        devserver::Fault fault;
        fault.path = "/api" + path;
        fault.body = R"({"code":"500","message":"statistics unavailable"})";
        server.addFault(fault);
    }

    static constexpr const char* kOverview = "/datacenter/sales/getAppSalesOverview";
    static constexpr const char* kRanking = "/datacenter/sales/listAppStatByCusWithPage";
    static constexpr const char* kPending = "/datacenter/sales/getAppSalesOrderStat";

    // DI and the test share this one object, so a name, company or picture set in a test is what
    // the bloc gets at its next read.
    std::shared_ptr<HomeUsers> users = std::make_shared<HomeUsers>();
    QDateTime now = kNoon;
    std::unique_ptr<HomeBloc> bloc;
};

// make() adds no event, so the requests seen here are started by the bloc on its own.
TEST_F(HomeBlocTest, TheFirstStateAsksAllFiveWithTheLastThirtyDaysAndFillsTheHeader) {
    make();
    // The company list has no part in allLoaded, so it needs its own condition before
    // companyList[1] is read below.
    ASSERT_TRUE(spinUntil([&] { return allLoaded() && bloc->state().companyList.size() == 2; }));
    const auto& s = bloc->state();
    EXPECT_EQ(s.userName, "Amina Odhiambo");
    EXPECT_EQ(s.companyName, "Savanna Retail Ltd");
    EXPECT_EQ(s.avatar, "https://cdn.example/amina.png");
    EXPECT_EQ(s.companyList[1].id, "1871");
    EXPECT_EQ(s.salesOverviewStatus, LoadingStatus::ok);
    EXPECT_EQ(s.salesOverview.orderAmt, 184250.75);
    EXPECT_EQ(s.salesOverview.datas.size(), 4u);
    EXPECT_EQ(s.pendingOrderStat.pendingReviewOrderCnt, 4);
    EXPECT_EQ(s.pendingOrderStat.notShippedOrderCnt, 12);
    EXPECT_EQ(s.customerSaleRanks.size(), 5u);
    EXPECT_EQ(s.customerSaleRanks[0].name, "Baraka Hardware Ltd");
    EXPECT_EQ(s.customerSalesStat.unOrder1CusCnt, 7);
    EXPECT_EQ(s.customerVisitStat.unVisitCusCnt, 12);
    for (const char* path : {kOverview, kRanking}) {
        // Exactly one request per path shows that the start asks once, and it keeps sent[0] below
        // in range.
        const auto sent = requestsTo(path);
        ASSERT_EQ(sent.size(), 1u) << path;
        const auto body = bodyOf(sent[0]);
        // Thirty days before 5 May is 5 April, since April has 30 days. The range ends at the last
        // second of today although the clock stands at noon.
        EXPECT_EQ(body["startDate"], "2025-04-05 00:00:00");
        EXPECT_EQ(body["endDate"], "2025-05-05 23:59:59");
    }
    EXPECT_EQ(bodyOf(requestsTo(kRanking)[0])["page"], 1);
    EXPECT_EQ(bodyOf(requestsTo(kRanking)[0])["size"], 5);
    // The pending orders are asked for without any period: the body is an empty object.
    EXPECT_EQ(bodyOf(requestsTo(kPending)[0]), nlohmann::ordered_json::object());
}

TEST_F(HomeBlocTest, ANewOverviewPeriodClearsTheOverviewWhileANewRankingPeriodKeepsTheOldRanking) {
    make();
    ASSERT_TRUE(spinUntil([&] { return allLoaded(); }));
    // With hold set, the server keeps its answers back, so the loading state stays visible for the
    // checks below. No path is given because both the overview and the ranking are to be slowed.
    devserver::Fault slow;
    slow.hold = true;
    server.addFault(slow);
    bloc->add(HomeSaleOverviewDateChangeEvent{0});
    // No event loop runs between add and these checks, so they also require the new period, the
    // cleared figures and the loading status to be set before add returns.
    EXPECT_EQ(bloc->state().saleOverviewDate, 0);
    EXPECT_EQ(bloc->state().salesOverview, SalesOverviewDataEntity{});
    EXPECT_EQ(bloc->state().salesOverviewStatus, LoadingStatus::loading);
    bloc->add(HomeCustomerSaleRankDateChangeEvent{4});
    EXPECT_EQ(bloc->state().customerSaleRanksDate, 4);
    // The five old rows stay on show while the new ranking loads, whereas the overview above has
    // already gone back to its default value.
    EXPECT_EQ(bloc->state().customerSaleRanks.size(), 5u);
    // The fault is removed before the held answers are released, so a request that reaches the
    // server only after this point is answered normally instead of being held with nobody left to
    // release it.
    server.clearFaults();
    server.releaseHeld();
    // the two answers come in either order: wait for both periods' requests and answers
    ASSERT_TRUE(spinUntil([&] {
        return bloc->state().salesOverviewStatus == LoadingStatus::ok &&
               bloc->state().customerSaleRanksStatus == LoadingStatus::ok &&
               requestsTo(kOverview).size() == 2 && requestsTo(kRanking).size() == 2;
    }));
    // Choice 0 is today, so the overview starts on 5 May. Choice 4 is the current year, so the
    // ranking starts on 1 January.
    EXPECT_EQ(bodyOf(requestsTo(kOverview).back())["startDate"], "2025-05-05 00:00:00");
    EXPECT_EQ(bodyOf(requestsTo(kRanking).back())["startDate"], "2025-01-01 00:00:00");
}

TEST_F(HomeBlocTest, OneFailingStatisticSetsOnlyItsOwnStatus) {
    // The fault must be in place before make(), because the bloc sends its first requests without
    // waiting for an event.
    fail(kPending);
    make();
    ASSERT_TRUE(spinUntil([&] { return allLoaded(); }));
    const auto& s = bloc->state();
    EXPECT_EQ(s.pendingOrderStatStatus, LoadingStatus::error);
    // Nothing was loaded before the failure, so the figure still equals a default-constructed one.
    EXPECT_EQ(s.pendingOrderStat, PendingOrderStatEntity{});
    EXPECT_EQ(s.salesOverviewStatus, LoadingStatus::ok);
    EXPECT_EQ(s.customerSaleRanksStatus, LoadingStatus::ok);
    EXPECT_EQ(s.customerSaleRanks.size(), 5u);
    EXPECT_EQ(s.customerVisitStat.unVisitCusCnt, 12);
    EXPECT_EQ(s.customerSalesStatStatus, LoadingStatus::ok);
    EXPECT_EQ(s.customerVisitStatStatus, LoadingStatus::ok);
    // the next refresh that succeeds clears the failure
    server.clearFaults();
    bloc->add(HomeRefreshEvent{});
    // The status was error until now, so ok can only come from the answer to this refresh.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().pendingOrderStatStatus == LoadingStatus::ok; }));
    EXPECT_EQ(bloc->state().pendingOrderStat.pendingReviewOrderCnt, 4);
}

TEST_F(HomeBlocTest, AnAnswerForAnAbandonedPeriodIsDropped) {
    make();
    ASSERT_TRUE(spinUntil([&] { return allLoaded(); }));
    devserver::Fault held;
    held.path = std::string("/api") + kRanking;
    held.hold = true;
    // Only the first ranking request after this is held. The one that replaces it gets the
    // server's usual answer.
    held.times = 1;
    // The held answer carries a name that the usual ranking does not start with, so the last check
    // would notice if it overwrote the newer rows.
    held.body =
        R"({"code":"1","message":"success","info":{"data":[{"name":"Old Period Kiosk","orderAmt":9}]}})";
    server.addFault(held);
    bloc->add(HomeCustomerSaleRankDateChangeEvent{7});
    // The request for choice 7 has to reach the server before choice 1 is added, or the single
    // hold could catch the wrong one. The count is 2 because the first load already asked once.
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kRanking).size() == 2; }));
    bloc->add(HomeCustomerSaleRankDateChangeEvent{1});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kRanking).size() == 3; }));
    server.releaseHeld();
    // Waiting for the dropped answer proves that it came in and was discarded. Without this wait
    // the checks below could pass before the old answer had arrived.
    ASSERT_TRUE(spinUntil([&] { return bloc->droppedAnswers() == 1; }));
    EXPECT_EQ(bloc->state().customerSaleRanksDate, 1);
    ASSERT_FALSE(bloc->state().customerSaleRanks.empty());
    EXPECT_EQ(bloc->state().customerSaleRanks[0].name, "Baraka Hardware Ltd");
}

TEST_F(HomeBlocTest, UserInfoChangesRereadTheHeaderAndAFailedCompanyListKeepsTheOneShown) {
    make();
    ASSERT_TRUE(spinUntil([&] { return bloc->state().companyList.size() == 2; }));
    // Added after the first list has loaded, so there are two companies on show that the failed
    // request could wipe out.
    fail("/user/company/listCompany");
    bloc->add(HomeSyncCompanyListEvent{});
    // The first request came from the start and the second from the event above.
    ASSERT_TRUE(spinUntil([&] { return requestsTo("/user/company/listCompany").size() == 2; }));
    users->name = QStringLiteral("Amina O.");
    users->avatar.reset();  // an absent picture keeps the one shown
    // This goes through the global hub rather than bloc->add, so it also checks that the bloc
    // listens for the user service's event.
    core_module::EventHub::fire(service_module::UserInfoChangedEvent{});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().userName == "Amina O."; }));
    EXPECT_EQ(bloc->state().avatar, "https://cdn.example/amina.png");
    EXPECT_EQ(bloc->state().companyList.size(), 2u);
}

TEST_F(HomeBlocTest, TheCompanySwitchFiresItsEightEventsInOrderAndAsksEverythingAgain) {
    // no settings in DI: the new company gets the start tabs
    make();
    ASSERT_TRUE(spinUntil([&] { return allLoaded(); }));
    // The listeners below write into these locals by reference, which is why their subscriptions
    // are collected and cancelled at the end of the test.
    QStringList fired;
    std::vector<MoreItem> tabs;
    std::vector<core_module::StreamSubscription> listening;
    // The event type appears only as a template argument and cannot be deduced from the name,
    // hence the explicit operator() calls. The name is captured by value because the parameter is
    // gone once record returns.
    auto record = [&]<class E>(const char* name) {
        listening.push_back(
            core_module::EventHub::on<E>().listen([&fired, name](const E&) { fired << name; }));
    };
    record.operator()<SyncUserInfoEvent>("SyncUserInfoEvent");
    // This event gets a listener of its own because its items are needed as well as its place in
    // the order.
    listening.push_back(
        core_module::EventHub::on<MoreTabUpdatedEvent>().listen([&](const MoreTabUpdatedEvent& e) {
            fired << "MoreTabUpdatedEvent";
            tabs = e.items;
        }));
    record.operator()<GoodsRefreshEvent>("GoodsRefreshEvent");
    record.operator()<SalesRefreshEvent>("SalesRefreshEvent");
    record.operator()<CustomerRefreshEvent>("CustomerRefreshEvent");
    record.operator()<DeliveryListRefreshEvent>("DeliveryListRefreshEvent");
    record.operator()<InvoiceListRefreshEvent>("InvoiceListRefreshEvent");
    record.operator()<ReceivePaymentListRefreshEvent>("ReceivePaymentListRefreshEvent");
    // Counted before the switch, so that the requests of the first load are not taken for those
    // that follow it.
    const auto before = server.requests().size();

    // The service must hold the new company before the event is added, because the header is
    // checked directly after add.
    users->company = QStringLiteral("Savanna Wholesale Ltd");
    bloc->add(HomeUpdateCompanyEvent{});
    EXPECT_EQ(bloc->state().companyName, "Savanna Wholesale Ltd");
    ASSERT_TRUE(spinUntil([&] { return fired.size() == 8; }));
    EXPECT_EQ(fired, (QStringList{"SyncUserInfoEvent", "MoreTabUpdatedEvent", "GoodsRefreshEvent",
                                  "SalesRefreshEvent", "CustomerRefreshEvent", "DeliveryListRefreshEvent",
                                  "InvoiceListRefreshEvent", "ReceivePaymentListRefreshEvent"}));
    EXPECT_EQ(tabs, (std::vector<MoreItem>{MoreItem::sales, MoreItem::product, MoreItem::customer}));
    EXPECT_EQ(users->syncs, 1);
    // At least five, since the switch may ask for more than the statistics. The loop below then
    // checks each statistic by itself: one request from the first load and one from the switch.
    ASSERT_TRUE(spinUntil([&] { return server.requests().size() >= before + 5; }));
    for (const char* path : {kOverview, kRanking, kPending, "/datacenter/customer/getAppUnOrderCusStat",
                             "/datacenter/customer/getAppUnVisitCusStat"})
        EXPECT_EQ(requestsTo(path).size(), 2u) << path;
    // The listeners refer to fired and tabs, which end with this test, so a later event must not
    // reach them.
    for (auto& subscription : listening) subscription.cancel();
}

TEST(ErpHomeDateRanges, EachChoiceStartsOnItsCalendarDayAndEndsTonight) {
    struct Case {
        QDate today;
        int index;
        const char* start;
    };
    // Choices 0 to 4 start on a calendar boundary, while 5 to 8 go back 7, 30, 90 and 365 days.
    // From 1 March 2025, 30 days back crosses the 28 days of February to 30 January. From 31
    // December 2024, 365 days back is 1 January because that year has 366 days.
    for (const Case& c : {
             Case{{2025, 5, 5}, 0, "2025-05-05"},   // today
             Case{{2025, 5, 5}, 1, "2025-05-05"},   // a Monday: its own week
             Case{{2025, 5, 11}, 1, "2025-05-05"},  // a Sunday: six days back
             Case{{2025, 5, 1}, 2, "2025-05-01"},   // the first of the month
             Case{{2025, 3, 31}, 3, "2025-01-01"},  // the quarters
             Case{{2025, 4, 1}, 3, "2025-04-01"}, Case{{2025, 6, 30}, 3, "2025-04-01"},
             Case{{2025, 7, 1}, 3, "2025-07-01"}, Case{{2025, 9, 30}, 3, "2025-07-01"},
             Case{{2025, 10, 1}, 3, "2025-10-01"}, Case{{2025, 12, 31}, 3, "2025-10-01"},
             Case{{2025, 1, 1}, 4, "2025-01-01"},  // the first of the year
             Case{{2025, 1, 1}, 5, "2024-12-25"}, Case{{2025, 3, 1}, 6, "2025-01-30"},
             Case{{2025, 5, 5}, 7, "2025-02-04"}, Case{{2024, 12, 31}, 8, "2024-01-01"},  // a leap year
         }) {
        // Names the failing row by its day and choice, for example "2025-05-11 #1".
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " #" + std::to_string(c.index));
        const auto range = homeDateRangeOf(c.index, QDateTime(c.today, QTime(8, 30)));
        ASSERT_TRUE(range.isRight());
        EXPECT_EQ(range.right().start, QString::fromLatin1(c.start) + " 00:00:00");
        EXPECT_EQ(range.right().end, c.today.toString(Qt::ISODate) + " 23:59:59");
    }
    // the week after the clocks went back in Berlin: whole days, still from midnight
    const QDateTime afterAutumn(QDate(2025, 10, 28), QTime(9, 0), QTimeZone("Europe/Berlin"));
    // Seven times 24 hours back from midnight on 28 October would be 01:00 on 21 October, because
    // the night of the clock change had an extra hour. Midnight is expected, so the range must
    // count calendar days.
    EXPECT_EQ(homeDateRangeOf(5, afterAutumn).right().start, "2025-10-21 00:00:00");
    EXPECT_EQ(homeDateRangeOf(6, afterAutumn).right().start, "2025-09-28 00:00:00");
    // The nearest values outside the valid choices 0 to 8. Both are refused with a Left whose
    // message contains the index, rather than being moved to a valid choice.
    for (int index : {-1, 9}) {
        const auto refused = homeDateRangeOf(index, afterAutumn);
        ASSERT_TRUE(refused.isLeft());
        EXPECT_EQ(refused.left(), QStringLiteral("无效的 index: %1").arg(index));
    }
}

}  // namespace
}  // namespace erp_module::test
