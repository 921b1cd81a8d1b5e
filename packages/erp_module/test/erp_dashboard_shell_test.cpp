// The ERP dashboard's duties beside its tabs: the start steps, the account-data timer, the
// finished uploads, the code-push polling, the double back that leaves, and the disposal.
#include "erp_module/src/dashboard/screen/dashboard_page.h"
#include "erp_module/src/home/screen/home_page.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/test/erp_test_users.h"

#include "config_module/src/flavor.h"
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_module/src/diff/shorebird_manager.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/common/route_host.h"
#include "data_module/src/db/upload_file_database.h"
#include "data_module/src/db/upload_file_store_db.h"
#include "erp_module/src/route/sync_user_info_event.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/layout_wait.h"
#include "zq_database_kit/src/database/database.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <list>

namespace erp_module::test {
namespace {

using namespace std::chrono_literals;
using pavu_test::spinUntil;

// The signed-in user: its permission codes, and the operations the dashboard starts, in order.
class ShellUsers : public ErpTestUsers {
public:
    // Two module permissions, so a dashboard built for this user has a bottom bar and with it the
    // double back. A test that wants Home alone clears them.
    ShellUsers() { codes = {"goods_see", "customer_see"}; }
    // Filled in call order, so a test can compare both what was started and what came first.
    QStringList calls;
    // This override and those below record the call and finish at once, so nothing here reaches a
    // server or delays the dashboard.
    QCoro::Task<> checkPasswordExpiry() override {
        calls << "checkPasswordExpiry";
        co_return;
    }
    QCoro::Task<bool> syncUserData() override {
        calls << "syncUserData";
        co_return true;
    }
    QCoro::Task<> updateLoginCache() override {
        calls << "updateLoginCache";
        co_return;
    }
    QCoro::Task<> syncUserInfo() override {
        calls << "syncUserInfo";
        co_return;
    }
};

// The desktop's answer, counted.
class CountingUpdater : public core_module::CodePushUpdater {
public:
    int checks = 0;
    QCoro::Task<core_module::UpdateStatus> checkForUpdate() override {
        ++checks;
        // Reports that no update is to be had, so a check ends here with nothing to install.
        co_return core_module::UpdateStatus::unavailable;
    }
    QCoro::Task<std::optional<core_module::UpdateException>> update() override { co_return std::nullopt; }
};

// A periodic timer ticked by hand; tells when it is stopped.
class HandTimer : public core_module::PeriodicTimer {
public:
    explicit HandTimer(std::function<void()> onStop) : onStop_(std::move(onStop)) {}
    // Being destroyed is how this timer learns that it was stopped: the service holds it through a
    // unique_ptr and drops it. The callback may be empty, hence the check.
    ~HandTimer() override {
        if (onStop_) onStop_();
    }

private:
    std::function<void()> onStop_;
};

class ErpDashboardShellTest : public ::testing::Test {
protected:
    // The data folder is redirected before the upload store is opened, so that the store works in
    // the temporary folder and not in the user's own data.
    void SetUp() override {
        ASSERT_TRUE(dataHome.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        store = data_module::openUploadFileStore(config_module::Flavor::dev);
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.show();
    }
    void TearDown() override {
        // Disposal is asynchronous, so it is awaited while the store and the folder still exist. A
        // sync that was never started, or has already been disposed of, is skipped.
        if (fileSync.isInitialized()) pavu_test::await(fileSync.dispose());
        for (auto& spare : spareSyncs)
            if (spare.isInitialized()) pavu_test::await(spare.dispose());
        core_module::DI::unregister<service_module::UserOpenService>();
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    DashboardPageOptions options() {
        // The options point into the fixture, so a page must not outlive it. The clock, the hint
        // and the leaving are replaced, so the double back can be tested without real waiting and
        // without closing the application.
        return {.fileSync = &fileSync,
                .uploadStore = [this]() -> std::shared_ptr<core_module::UploadFileStore> { return store; },
                .timers = &timers,
                .codePush = &codePush,
                .clock = [this] { return now; },
                .exitHint = [this](const QString& hint) { hints << hint; },
                .leave = [this] { ++leaves; }};
    }
    // Each page with its own upload sync and cache: pages made one after another.
    DashboardPageOptions quietOptions() {
        auto made = options();
        // The list keeps its elements in place as it grows, so the pointer given to an earlier
        // page stays valid. A vector could move them.
        made.fileSync = &spareSyncs.emplace_back();
        // Opens a store on each call instead of handing out the fixture's one. Timers, polling,
        // clock and counters stay shared between the pages.
        made.uploadStore = [] { return data_module::openUploadFileStore(config_module::Flavor::dev); };
        return made;
    }
    // Counts with a direct query, so deleted rows are seen to be gone from the table itself. An
    // empty condition counts them all.
    std::size_t rowCount(const char* where = "") {
        return store->database()
            ->connection()
            ->rawQuery(std::string("SELECT id FROM upload_file ") + where)
            .size();
    }

    // Declared before the store, so it is destroyed after it and the folder is removed once the
    // store has let go of its files.
    QTemporaryDir dataHome;
    QByteArray savedDataHome;
    std::shared_ptr<ShellUsers> users = std::make_shared<ShellUsers>();
    std::shared_ptr<data_module::UploadFileStoreDb> store;
    core_module::FileSyncManager fileSync;
    std::list<core_module::FileSyncManager> spareSyncs;
    // The tick callbacks in the order the timers were created. Calling one stands for one elapsed
    // period.
    std::vector<std::function<void()>> ticks;
    // Looked up at the moment a timer stops, so a test can set it after the page has started its
    // timer. Declared before the timer service, it still exists when that is destroyed.
    std::function<void()> onTimerStop;
    // The interval is ignored: no time passes by itself, and a refresh happens just when a test
    // calls the tick.
    core_module::TimerService timers{[this](std::chrono::milliseconds, std::function<void()> tick) {
        ticks.push_back(std::move(tick));
        return std::make_unique<HandTimer>([this] {
            if (onTimerStop) onTimerStop();
        });
    }};
    std::shared_ptr<CountingUpdater> updater = std::make_shared<CountingUpdater>();
    core_module::ShorebirdManager codePush{updater};
    std::chrono::milliseconds now{0};
    QStringList hints;
    int leaves = 0;
    // Declared last and so destroyed first, taking any page still inside it away while the
    // services that page points to are alive.
    QWidget window;
};

// Follows one page through its whole life. Of the two uploads, one is marked done before the page
// exists, so the count of finished rows goes from 1 to 0 while the total ends at 1.
TEST_F(ErpDashboardShellTest, TheStartRunsItsChecksTheTimerRefreshesAndFinishedUploadsGo) {
    core_module::PavuUploadFile done;
    done.path = "done.png";
    done.type = 7;  // no worker takes it: it stays until deleted
    core_module::PavuUploadFile pending = done;
    pending.path = "pending.png";
    const auto ids = store->insertAll({done, pending});
    ASSERT_EQ(ids.size(), 2u);
    store->markDone(ids[0]);
    ASSERT_EQ(rowCount("WHERE done_flag = 1"), 1u);

    auto* page = new DashboardPage(options());
    window.layout()->addWidget(page);
    // The start steps run asynchronously. The wait asks that both calls have come and does not fix
    // their order.
    ASSERT_TRUE(spinUntil([&] {
        return users->calls.contains("checkPasswordExpiry") && users->calls.contains("updateLoginCache");
    }));
    EXPECT_EQ(updater->checks, 1);
    EXPECT_TRUE(codePush.isPolling());
    const QString task = page->accountDataTask();
    // The task name has to begin with the constant but need not equal it, so the page is asked for
    // its own name.
    EXPECT_TRUE(task.startsWith(DashboardPage::kAccountDataTask));
    EXPECT_TRUE(timers.isRunning(task));
    ASSERT_TRUE(spinUntil([&] { return rowCount("WHERE done_flag = 1") == 0; }));
    EXPECT_EQ(rowCount(), 1u);  // the pending upload stays

    // a tick of the account-data timer: the refresh, then the saved sign-in
    ASSERT_EQ(ticks.size(), 1u);
    // The start has already recorded calls, so the tick is judged by what is added after this
    // point: exactly two, in the order checked below.
    const auto before = users->calls.size();
    ticks.front()();
    ASSERT_TRUE(spinUntil([&] { return users->calls.size() == before + 2; }));
    EXPECT_EQ(users->calls.mid(before), (QStringList{"syncUserData", "updateLoginCache"}));

    // disposal: the polling first, then the timer, then the upload manager
    bool pollingAtTimerStop = true;
    bool uploadsAtTimerStop = false;
    onTimerStop = [&] {
        pollingAtTimerStop = codePush.isPolling();
        // Workers still present at this moment show that the upload manager had not yet been shut
        // down when the timer stopped.
        uploadsAtTimerStop = !fileSync.workers().empty();
    };
    delete page;
    EXPECT_FALSE(pollingAtTimerStop);
    EXPECT_TRUE(uploadsAtTimerStop);
    EXPECT_FALSE(timers.isRegistered(task));
    // The workers end after the destructor has returned, so this needs a wait, unlike the timer
    // checks above.
    ASSERT_TRUE(spinUntil([&] { return fileSync.workers().empty(); }));
    const auto after = users->calls.size();
    // A page still subscribed would answer with a call to the user service. The events are drained
    // first, so a late answer would be counted too.
    core_module::EventHub::fire(SyncUserInfoEvent{});
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(users->calls.size(), after);  // its subscriptions went with it
}

// Each press is measured against the last hint. In the last case 2500 ms is too late after 0 and
// shows a second hint, and 3000 ms is 500 ms after that one, so it leaves.
TEST_F(ErpDashboardShellTest, ASecondBackWithinTwoSecondsLeavesElseTheHintShowsAgain) {
    struct Case {
        const char* name;
        std::vector<std::chrono::milliseconds> presses;
        int hints;
        int leaves;
    };
    const Case kCases[] = {
        {"1.5 s apart: leaves", {0ms, 1500ms}, 1, 1},
        {"exactly 2 s apart: still leaves", {0ms, 2000ms}, 1, 1},
        {"2.5 s apart: the hint twice", {0ms, 2500ms}, 2, 0},
        {"late, then quick", {0ms, 2500ms, 3000ms}, 2, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The counters belong to the fixture and are shared by all cases, so they start again
        // here. The page is new for each case, so no earlier press is remembered.
        hints.clear();
        leaves = 0;
        DashboardPage page(quietOptions());
        ASSERT_NE(page.bottomBar(), nullptr);
        for (const auto at : c.presses) {
            // The clock is set before the press, since the page reads the time while it handles
            // it.
            now = at;
            EXPECT_FALSE(page.allowsSystemPop());  // never popped: it leaves through the shell
        }
        EXPECT_EQ(hints.size(), c.hints);
        EXPECT_EQ(leaves, c.leaves);
        if (!hints.isEmpty()) {
            EXPECT_EQ(hints.front(), "Press the back button again to exit the app.");
        }
    }
    // with Home alone there is no interception
    users->codes.clear();
    hints.clear();
    leaves = 0;
    DashboardPage alone(quietOptions());
    ASSERT_EQ(alone.bottomBar(), nullptr);
    // The clock stands still between these two presses, so a page that did intercept them would
    // show a hint and then leave. The return values do not matter here.
    alone.allowsSystemPop();
    alone.allowsSystemPop();
    EXPECT_TRUE(hints.isEmpty());
    EXPECT_EQ(leaves, 0);
}

// The two lifetimes overlap and both pages share one timer service. If they used the same task
// name, the end of the first page would stop the timer of the second.
TEST_F(ErpDashboardShellTest, APageGoingAfterItsSuccessorCameLeavesTheSuccessorsTimerRunning) {
    auto first = std::make_unique<DashboardPage>(quietOptions());
    DashboardPage second(quietOptions());
    first.reset();
    EXPECT_TRUE(timers.isRunning(second.accountDataTask()));
}

// "/erp" as the sign-in opens it: the only page of the stack.
TEST_F(ErpDashboardShellTest, EscapeOnTheDashboardTwiceAsksTheShellToLeaveAndAPageAboveJustCloses) {
    // Here the router builds the dashboard, so none of the replaced options apply: the real clock
    // runs, and leaving is seen as an ExitAppEvent.
    auto router = std::make_shared<core_module::AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<ERPRouterBinding>()});
    auto navigator = std::make_shared<core_module::AppNavigator>(router);
    core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    core_module::AppNavigator::installRouteHost(navigator);
    auto* view = new core_module::RouterView(router, [](std::exception_ptr) {});
    window.layout()->addWidget(view);
    int exits = 0;
    auto exitRequests = core_module::EventHub::on<core_module::ExitAppEvent>().listen(
        [&exits](const core_module::ExitAppEvent&) { ++exits; });
    (void)router->pushNamed(QStringLiteral("/erp"));
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<DashboardPage*>(view->currentPage()) != nullptr; }));
    // Sent straight to the view, so the result does not depend on which widget has the keyboard
    // focus.
    const auto escape = [view] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
    };
    (void)router->push(core_module::PageRouteInfo(QStringLiteral("MoreEditRoute")));
    ASSERT_TRUE(spinUntil([&] { return router->stack().size() == 2u; }));
    escape();  // closes the page above; the dashboard hears nothing
    ASSERT_TRUE(spinUntil([&] { return router->stack().size() == 1u; }));
    // The two presses follow each other directly, well within two seconds of real time: the first
    // gives the hint, the second asks to leave.
    escape();
    escape();
    ASSERT_TRUE(spinUntil([&] { return exits == 1; }));
    // Leaving is a request to the shell; the dashboard itself stays on the stack.
    EXPECT_EQ(router->stack().size(), 1u);
    // The handler writes to a local counter, so it must be gone before the test returns.
    exitRequests.cancel();
    // Same order as in the frame test: the view and its deferred deletions first, the navigator's
    // registration after them. The fixture's TearDown does not know about this navigator.
    delete view;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    core_module::DI::unregister<core_module::AppNavigator>();
}

TEST(ErpHomeDebug, TheDebugButtonShowsInDevAndUatOnly) {
    // The flavor is global to the process, so it is put back at the end for the tests that follow.
    const auto saved = config_module::F::appFlavor();
    for (const auto flavor :
         {config_module::Flavor::dev, config_module::Flavor::uat, config_module::Flavor::prod}) {
        SCOPED_TRACE(config_module::name(flavor).toStdString());
        config_module::F::setAppFlavor(flavor);
        // Built after the flavor is set, and anew for each flavor, because the button's presence
        // is checked on a fresh page.
        HomePage page;
        EXPECT_EQ(page.debugButton() != nullptr, flavor != config_module::Flavor::prod);
        // In prod there is no button to measure, so the rest applies to dev and uat.
        if (!page.debugButton()) continue;
        EXPECT_EQ(page.debugButton()->text(), "debug");
        // at a desktop's and a phone's width: below the cards, never over one of their controls
        for (const QSize size : {QSize(1366, 768), QSize(420, 860)}) {
            page.resize(size);
            page.show();
            // Positions are final just after the layout has settled; measured earlier, they could
            // belong to the previous size.
            ASSERT_TRUE(pavu_test::settleLayout(page));
            // Comparing the joined text with an empty one, rather than testing for emptiness,
            // makes a failure print the controls that are covered, along with the width.
            EXPECT_EQ(pavu_test::controlsCoveredBy(page, *page.debugButton()).join('\n').toStdString(), "")
                << size.width();
        }
    }
    config_module::F::setAppFlavor(saved);
}

}  // namespace
}  // namespace erp_module::test
