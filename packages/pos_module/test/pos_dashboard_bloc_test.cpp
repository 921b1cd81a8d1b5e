// The dashboard bloc driven by its events: the first state, the tabs a permission set gives, the
// user line, the onboarding toggle, sync progress from the event bus and a store outside the
// user's stores.
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/screen/member/bloc/member_refresh_event.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "pos_module/src/screen/onboarding/close_onboarding_event.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/user_open_service_stub.h"
#include "service_module/src/user/open_user_permission.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/await_task.h"

using namespace pos_module;

namespace {

// The bloc's queued start, the events it adds and the bus events it hears are all queued calls.
void flushDashboardEvents() {
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // calling test goes on and its own checks then fail as well.
    ASSERT_TRUE(pos_module::testing::spinUntilQueueDrained());
}

// A coroutine with a by-value parameter, so the value is kept in its own frame. The lambda in
// dashboardSession only forwards to it, and none of that lambda's captures are needed once the
// task exists.
QCoro::Task<std::optional<int>> dashboardLoginMethod(std::optional<int> method) {
    co_return method;
}

// The defaults describe a user without permissions or a saved login method and with a ten-digit
// phone. Tests change just the argument they are about.
PosDashboardSession dashboardSession(QStringList codes = {}, std::optional<int> loginMethod = std::nullopt,
                                     QString phone = QStringLiteral("0712345678")) {
    PosDashboardSession session;
    session.store = {7, QStringLiteral("Main")};
    // The current store 7 is in the list together with 9. The store tests rely on this: 9 can be
    // switched to and 42 cannot.
    session.stores = {{7, QStringLiteral("Main")}, {9, QStringLiteral("Side")}};
    // The session hands out callbacks, not values, and the bloc calls them after this function has
    // returned. That is why codes, loginMethod and phone are captured by copy.
    session.permission = [codes] { return service_module::OpenUserPermission::fromCodes(codes); };
    session.loginMethod = [loginMethod] { return dashboardLoginMethod(loginMethod); };
    session.headImg = [] { return QStringLiteral("http://img/a.png"); };
    session.userName = [] { return QStringLiteral("Ana"); };
    session.mail = [] { return QStringLiteral("ana@example.com"); };
    session.phone = [phone] { return phone; };
    return session;
}

// The user service as the dashboard sees it: counts what the bloc asks of it.
class DashboardBlocUser : public pos_module::testing::UserOpenServiceStub {
public:
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        user.storeId = storeId;
        return user;
    }
    // Tied to storeId, so a user without a store also has an empty store name, as the test for
    // store zero expects.
    QString storeName() const override { return storeId ? QStringLiteral("Main") : QString(); }
    QString mail() const override { return QStringLiteral("ana@example.com"); }
    QString phone() const override { return QStringLiteral("0712345678"); }
    // The count goes up as soon as the method is called, because a QCoro task runs at once up to
    // its first suspension. A caller that does not await it is counted too.
    QCoro::Task<> reportPosDevice() override {
        ++reports;
        co_return;
    }
    // Stores the moment of the call, not just the fact, so a test can measure how long the check
    // was put off.
    QCoro::Task<> checkPasswordExpiry() override {
        expiryCheckedAfter = clock.isValid() ? clock.elapsed() : -1;
        co_return;
    }

    qint64 storeId = 0;
    int reports = 0;
    // -2 means not called yet, -1 called while the clock was not running, and zero or more the
    // milliseconds since the clock was started.
    qint64 expiryCheckedAfter = -2;
    QElapsedTimer clock;
};

QStringList tabNames(const std::vector<PosDeskTabItem>& items) {
    QStringList names;
    for (const auto& item : items) names << item.name;
    return names;
}

}  // namespace

TEST(PosDashboardBlocTest, FirstStateAndLoadedTabsAndUser) {
    PosDashboardBloc bloc(dashboardSession());
    EXPECT_EQ(bloc.state().store, (OpenStore{7, QStringLiteral("Main")}));
    // The value before any progress has been reported. It lies below zero, so it cannot be taken
    // for a sync that stands at 0.
    EXPECT_DOUBLE_EQ(bloc.state().syncProgress, -0.1);
    // The constructor sets only the store and the progress checked above; tabs and user details
    // come with the queued start and are there only after this flush.
    flushDashboardEvents();
    EXPECT_EQ(tabNames(bloc.state().tabItems), QStringList{QStringLiteral("SettingTab")});
    EXPECT_EQ(bloc.state().tabItems.front().index, 0);
    EXPECT_EQ(bloc.state().userName, QStringLiteral("Ana"));
    // Without a login method the phone is shown, masked: the first three characters stay, the next
    // three become ***, and the rest follows. 071|234|5678 gives 071***5678.
    EXPECT_EQ(bloc.state().email, QStringLiteral("071***5678"));
    // StoreTab is not among the tabs of a user without permissions, and -1 says so.
    EXPECT_EQ(bloc.storeOperationsTabIndex(), -1);
    bloc.close();
}

TEST(PosDashboardBlocTest, TabsFollowPermissions) {
    const QStringList all = {"posCashier_see", "posDashboard_see", "posOrders_see",
                             "posRefund_see",  "pos_member_view",  "transfer_see"};
    // SettingTab needs no permission and closes each list. A single stock code is enough for
    // StoreTab, and the six codes of the last row bring six tabs in front of SettingTab.
    const std::vector<std::pair<QStringList, QStringList>> cases = {
        {{}, {"SettingTab"}},
        {{"stock_export"}, {"StoreTab", "SettingTab"}},
        {all, {"CashierTab", "DashboardTab", "OrderTab", "RefundTab", "MemberTab", "StoreTab", "SettingTab"}},
    };
    for (const auto& [codes, names] : cases) {
        SCOPED_TRACE(codes.join(',').toStdString());
        const auto items = posDeskTabItems(service_module::OpenUserPermission::fromCodes(codes));
        EXPECT_EQ(tabNames(items), names);
        // Indexes are positions among the visible tabs, not fixed numbers: StoreTab has index 0 in
        // the second case and 5 in the third. Hidden tabs must leave no gaps.
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].index, static_cast<int>(i));
    }
}

TEST(PosDashboardBlocTest, UserContactByLoginMethod) {
    {
        // Login method 1 shows the mail address, unmasked.
        PosDashboardBloc bloc(dashboardSession({}, 1));
        flushDashboardEvents();
        EXPECT_EQ(bloc.state().email, QStringLiteral("ana@example.com"));
        bloc.close();
    }
    {
        // Six characters are too few to mask: with three kept and three hidden nothing would
        // follow the stars, so the number is shown whole.
        PosDashboardBloc bloc(dashboardSession({}, 2, QStringLiteral("123456")));
        flushDashboardEvents();
        EXPECT_EQ(bloc.state().email, QStringLiteral("123456"));
        bloc.close();
    }
    // Seven characters are the shortest masked case: 123|456|7 keeps one character after the
    // stars.
    EXPECT_EQ(maskPhoneNumber(QStringLiteral("1234567")), QStringLiteral("123***7"));
    EXPECT_EQ(maskPhoneNumber(QString()), QString());
}

TEST(PosDashboardBlocTest, OnboardingToggleAndClose) {
    PosDashboardBloc bloc(dashboardSession());
    flushDashboardEvents();
    bloc.add(PosDashboardOnboardingEvent{});
    flushDashboardEvents();
    EXPECT_TRUE(bloc.state().showOnboarding);
    bloc.add(PosDashboardOnboardingEvent{});
    flushDashboardEvents();
    EXPECT_FALSE(bloc.state().showOnboarding);
    // Both events are queued before one flush, so this also checks their order: the toggle turns
    // the flag on and the explicit false turns it off. Handled the other way round they would end
    // at true.
    bloc.add(PosDashboardOnboardingEvent{});
    bloc.add(PosDashboardOnboardingEvent{false});
    flushDashboardEvents();
    EXPECT_FALSE(bloc.state().showOnboarding);
    bloc.close();
}

TEST(PosDashboardBlocTest, ProgressFromBusUntilClosedAndManualSyncWithoutWorker) {
    PosDashboardBloc bloc(dashboardSession());
    flushDashboardEvents();
    bloc.add(PosDashboardSyncDataEvent{});
    flushDashboardEvents();
    EXPECT_DOUBLE_EQ(bloc.state().syncProgress, -0.1);  // no worker manager: nothing changes
    data_module::SyncDataProgressMessage progress;
    progress.progress = 0.5;
    // Firing only queues the delivery; the state changes during the flush that follows.
    core_module::EventHub::fire(progress);
    flushDashboardEvents();
    EXPECT_DOUBLE_EQ(bloc.state().syncProgress, 0.5);
    // After close() the bus no longer reaches the bloc, but its last state can still be read, so
    // 0.9 must not replace 0.5.
    bloc.close();
    progress.progress = 0.9;
    core_module::EventHub::fire(progress);
    flushDashboardEvents();
    EXPECT_DOUBLE_EQ(bloc.state().syncProgress, 0.5);
}

TEST(PosDashboardBlocTest, StoreOutsideUserStoresChangesNothing) {
    PosDashboardBloc bloc(dashboardSession());
    flushDashboardEvents();
    // A copy of the whole state, so the comparison below catches a change in any compared field
    // and not just in the store.
    const auto before = bloc.state();
    bloc.add(PosDashboardStoreChangedEvent{{42, QStringLiteral("Other")}});
    flushDashboardEvents();
    EXPECT_EQ(bloc.state(), before);
    // The same event with a listed store does take effect, which shows that the first one was
    // refused and not simply lost.
    bloc.add(PosDashboardStoreChangedEvent{{9, QStringLiteral("Side")}});
    flushDashboardEvents();
    EXPECT_EQ(bloc.state().store.id, 9);
    EXPECT_TRUE(
        bloc.state().toString().startsWith(QStringLiteral("PosDashboardState(store: OpenStore(id: 9")));
    bloc.close();
}

TEST(PosDashboardBlocTest, ConnectedDatabaseRefreshesMembersWhileOpen) {
    int refreshes = 0;
    // Two hops are counted here: the database event reaches the bloc, which then fires
    // MemberRefreshEvent. The single flush has to carry both.
    auto subscription = core_module::EventHub::on<MemberRefreshEvent>().listen(
        [&](const MemberRefreshEvent&) { ++refreshes; });
    {
        PosDashboardBloc bloc(dashboardSession());
        flushDashboardEvents();
        core_module::EventHub::fire(core_module::DatabaseDidConnectedEvent{});
        flushDashboardEvents();
        EXPECT_EQ(refreshes, 1);
        bloc.close();
    }
    // The bloc is closed and destroyed by now, so nobody turns this event into a refresh and the
    // count stays at 1.
    core_module::EventHub::fire(core_module::DatabaseDidConnectedEvent{});
    flushDashboardEvents();
    EXPECT_EQ(refreshes, 1);
    // The listener writes to a local of this test, so it must be gone before the test returns.
    subscription.cancel();
}

// A real sync thread that was never given a store has no worker manager: the manual sync asks it
// and leaves the progress alone.
TEST(PosDashboardBlocTest, ManualSyncWithoutWorkerManagerChangesNothing) {
    QTemporaryDir dir;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    // Points Qt's data location on Linux into the temporary directory before the worker starts,
    // which keeps the files of a real user out of the test.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    data_module::initDataJsonConvert();
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    pavu_test::await(worker.start());
    // The container wants a shared_ptr but the worker lives on the stack, hence the deleter that
    // does nothing. The entry must therefore be removed before the worker goes out of scope.
    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
        std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    {
        PosDashboardBloc bloc(dashboardSession());
        flushDashboardEvents();
        bloc.add(PosDashboardSyncDataEvent{});
        flushDashboardEvents();
        // Asks the worker over the same message channel. Waiting for the reply also gives an
        // answer to the bloc's manual sync time to arrive before the progress is checked.
        const auto working = pavu_test::await(worker.sendMessage<bool>(data_module::GetWorkManagerWorking{}));
        ASSERT_TRUE(working.isRight());
        // value_or(true) makes a missing value fail too: only an explicit false is accepted.
        EXPECT_FALSE(working.right().value_or(true));
        flushDashboardEvents();
        EXPECT_DOUBLE_EQ(bloc.state().syncProgress, -0.1);
        bloc.close();
    }
    // Unregistered before it is stopped, so nobody can fetch a stopped worker from the container.
    core_module::DI::unregister<data_module::AbsSyncWorker>();
    worker.stop();
    // The variable belongs to the whole process, so later tests need the old value back. One that
    // was unset or empty before is unset again.
    if (savedDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedDataHome);
}

TEST(PosDashboardBlocTest, StateEqualityHashAndText) {
    PosDashboardState a;
    a.stores = {{1, QStringLiteral("A")}};
    PosDashboardState b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Same id, other name: equality has to look into the list elements and cannot stop at their
    // ids or at the length.
    b.stores = {{1, QStringLiteral("B")}};
    EXPECT_NE(a, b);
    // Different values may share a hash in general; this holds here because the store's name takes
    // part in it.
    EXPECT_NE(qHash(a), qHash(b));
    // The text also pins the defaults: no store, no statistics, progress -0.1 and the first tab.
    EXPECT_EQ(a.toString(),
              QStringLiteral("PosDashboardState(store: OpenStore(id: 0, name: ), statData: null, "
                             "stores: [OpenStore(id: 1, name: A)], syncProgress: -0.1, tabItems: [], "
                             "tabIndex: 0, headImg: , userName: , email: , showOnboarding: false)"));
}

TEST(PosDashboardBlocTest, AUserWithoutAStoreStartsAtStoreZeroAndTheSavedLoginMethodPicksTheContact) {
    QTemporaryDir dir;
    auto storage = std::make_shared<zq_storage_kit::KVStorageService>(
        QStringLiteral("dev"), dir.filePath(QStringLiteral("prefs.json")));
    storage->init();
    auto user = std::make_shared<DashboardBlocUser>();
    struct Case {
        std::optional<qint64> method;
        QString email;
    };
    // The storage is shared by the three rows, so the last one has to remove the 2 saved by the
    // row before it. With nothing saved the phone is shown, just as for method 2.
    for (const auto& c : {Case{1, QStringLiteral("ana@example.com")}, Case{2, QStringLiteral("071***5678")},
                          Case{std::nullopt, QStringLiteral("071***5678")}}) {
        SCOPED_TRACE(c.method.value_or(-1));
        if (c.method)
            ASSERT_TRUE(pavu_test::await(storage->setValue(QStringLiteral("login_method"), *c.method)));
        else
            ASSERT_TRUE(pavu_test::await(storage->remove(QStringLiteral("login_method"))));
        // Here the session is built from the user service and the storage, not by hand, so the
        // saved login method is read the way posDashboardSessionOf does it.
        PosDashboardBloc bloc(posDashboardSessionOf(user, storage));
        flushDashboardEvents();
        EXPECT_EQ(bloc.state().store, (OpenStore{0, QString()}));
        EXPECT_EQ(bloc.state().email, c.email);
        bloc.close();
    }
    EXPECT_EQ(user->reports, 3);  // once per bloc, not waited for
}

TEST(PosDashboardBlocTest, TheOnboardingCloseEventReachesTheBlocUntilItCloses) {
    PosDashboardBloc bloc(dashboardSession());
    flushDashboardEvents();
    core_module::EventHub::fire(CloseOnboardingEvent{});
    flushDashboardEvents();
    EXPECT_TRUE(bloc.state().showOnboarding);  // no value: a toggle
    core_module::EventHub::fire(CloseOnboardingEvent{true});
    flushDashboardEvents();
    EXPECT_FALSE(bloc.state().showOnboarding);  // any value closes
    bloc.close();
    // A heard event would toggle the flag to true, so its staying false shows that the closed bloc
    // no longer listens.
    core_module::EventHub::fire(CloseOnboardingEvent{});
    flushDashboardEvents();
    EXPECT_FALSE(bloc.state().showOnboarding);
}

TEST(PosDashboardBlocTest, ThePasswordExpiryCheckWaitsWhileTheDownloadPageIsOnTheRootStack) {
    auto router = std::make_shared<core_module::StackRouter>();
    // The navigator shares the router with the test, so a layer pushed below is seen by whoever
    // asks the container for the navigator.
    core_module::DI::registerSingleton<core_module::AppNavigator>(
        std::make_shared<core_module::AppNavigator>(router));
    auto user = std::make_shared<DashboardBlocUser>();
    auto session = dashboardSession();
    session.user = user;
    PosDashboardBloc bloc(session);
    flushDashboardEvents();
    // The case without the page must come first, since the pushed layer is never popped.
    for (const bool downloadShown : {false, true}) {
        SCOPED_TRACE(downloadShown);
        if (downloadShown) router->pushLayer({QStringLiteral("DownloadOfflinePackageRoute")});
        // Both are reset before the event is fired, so the second round cannot pass on the value
        // left by the first.
        user->expiryCheckedAfter = -2;
        user->clock.start();
        core_module::EventHub::fire(core_module::DatabaseDidConnectedEvent{});
        // without the download page the check is made as the event is delivered
        ASSERT_TRUE(pos_module::testing::spinPastQueued());
        // With the page shown the check must still be outstanding (-2); without it the call must
        // already have been recorded.
        EXPECT_EQ(user->expiryCheckedAfter == -2, downloadShown);
        // Holds for both rounds: the page delays the check but does not cancel it.
        ASSERT_TRUE(pos_module::testing::spinUntil([&] { return user->expiryCheckedAfter != -2; }));
        if (downloadShown) {
            EXPECT_GE(user->expiryCheckedAfter, 350);  // a coarse timer may fire 5% early
        }
    }
    bloc.close();
    // The container outlives the test, and a navigator left in it would be found by later ones.
    core_module::DI::unregister<core_module::AppNavigator>();
}
