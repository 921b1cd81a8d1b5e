/*
 * Drives an AppNavigator over real StackRouters and compares the stacks, the results handed to
 * awaiting openers and the log lines. The fixture starts with HomeRoute on the root router;
 * openTabs() adds a dashboard page and two tab stacks, after which calls without the root flag can
 * act on the active tab. Results reach an awaiting coroutine through the event loop, so tests spin
 * it before they read them. takeLines() is called after the setup steps, so that the next
 * comparison covers only the step under test. The last tests leave the fixture and exercise the
 * loading overlay and a RouterView with a guarded page.
 */
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator_observer.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/pop_guard.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/services/track/tracking_route_observer.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/test/recorded_log.h"
#include "tests/support/event_wait.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

using namespace core_module;

namespace {

// Results of popped routes arrive through the event loop: what was queued so far has run.
void settle() {
    pavu_test::drainPostedEvents();
}

// Lists the stack from its first page to the top one, so an expected list reads in the order the
// pages were opened.
QStringList names(const StackRouter& router) {
    QStringList out;
    for (const auto& r : router.stack()) out << routeNameText(r.get());
    return out;
}

// An application router with Home, and a dashboard whose two tabs have stacks of their own.
class AppNavigatorTest : public core_module::testing::RecordedLogTest {
protected:
    void SetUp() override {
        RecordedLogTest::SetUp();
        // Pushes by PageRouteInfo carry their route name, but pushName and pushWebView give a
        // path, which has to be defined before it can lead to WebViewRoute.
        root->define(QStringLiteral("/webview"), QStringLiteral("WebViewRoute"));
        (void)navigator.push(PageRouteInfo(QStringLiteral("HomeRoute")));
    }

    // Shows the dashboard: its tabs router becomes the navigator's.
    void openTabs() {
        (void)navigator.push(PageRouteInfo(QStringLiteral("DashboardRoute")));
        // Each tab's first page is pushed on its own router and not through the navigator, so it
        // writes no navigator line. That page is the one later pops leave in place.
        auto cashier = std::make_shared<StackRouter>(QStringLiteral("cashier"));
        auto orders = std::make_shared<StackRouter>(QStringLiteral("orders"));
        (void)cashier->push(PageRouteInfo(QStringLiteral("CashierRoute")));
        (void)orders->push(PageRouteInfo(QStringLiteral("OrdersRoute")));
        // The root is passed as the parent: when a tab has only its first page left, a plain pop
        // goes on to this router.
        tabs =
            std::make_shared<TabsRouter>(std::vector<TabsRouter::Tab>{{QStringLiteral("CashierTab"), cashier},
                                                                      {QStringLiteral("OrdersTab"), orders}},
                                         root.get());
        navigator.setTabsRouter(tabs);
        takeLines();
    }
    // Index 0 is the cashier stack and 1 the orders stack. Call openTabs() first, since tabs is
    // null until then.
    StackRouter& tab(int i) { return *tabs->tabs()[i].inner; }

    // Declared before navigator, whose initializer reads it: members are initialized in the order
    // of declaration.
    std::shared_ptr<StackRouter> root = std::make_shared<StackRouter>(QStringLiteral("root"));
    AppNavigator navigator{root};
    std::shared_ptr<TabsRouter> tabs;
};

}  // namespace

TEST_F(AppNavigatorTest, EveryStepWritesOneNavigatorLine) {
    struct Case {
        std::function<void(AppNavigator&)> step;
        QStringList lines;
    };
    // The cases run on one navigator, so the stack one case leaves is where the next begins; a new
    // case belongs at a place where its step still makes sense. pushWebView is expected to write
    // two lines because it goes on through pushName, with the address percent-encoded: "://"
    // becomes "%3A%2F%2F".
    const Case kCases[] = {
        {[](AppNavigator& n) { (void)n.push(PageRouteInfo("CustomerDetailRoute", "customerId: 12")); },
         {"push CustomerDetailRoute(customerId: 12)"}},
        {[](AppNavigator& n) { (void)n.pushName("/webview?originUrl=x"); },
         {"pushName /webview?originUrl=x"}},
        {[](AppNavigator& n) { (void)n.pushWebView("https://a.example/p", "Help"); },
         {"pushWebView https://a.example/p",
          "pushName "
          "/webview?originUrl=https%3A%2F%2Fa.example%2Fp&title=Help&showAppBar=true&safeArea=true"}},
        {[](AppNavigator& n) { n.pop(); }, {"pop with result = null, useRootNav = false"}},
        {[](AppNavigator& n) { n.pop(QVariant(true), true); }, {"pop with result = true, useRootNav = true"}},
        {[](AppNavigator& n) { n.popUntilRoot(); }, {"popUntilRoot, useRootNav = false"}},
        {[](AppNavigator& n) {
             (void)n.pushAndPopUntil(PageRouteInfo("LoginRoute"), [](const NavRoute&) { return false; });
         },
         {"pushAndPopUntil LoginRoute , useRootNav = false"}},
        {[](AppNavigator& n) {
             n.popUntilMatchRouteNames({"HomeRoute", "LoginRoute"});
         },
         {"popUntilMatchRouteNames [HomeRoute, LoginRoute]"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lines.first().toStdString());
        // Clears what SetUp or the previous case logged, so that the sink then holds the lines of
        // this step alone.
        takeLines();
        c.step(navigator);
        QStringList lines;
        // The records are read directly because the text from takeLines() carries the level and
        // the message but not the logger_source attribute.
        for (const auto& r : sink->records) {
            EXPECT_EQ(r.level, QStringLiteral("info"));
            EXPECT_EQ(r.attributes.value("logger_source"), QStringLiteral("navigator"));
            lines << r.message;
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(AppNavigatorTest, PushCompletesWithTheResultOfItsPop) {
    std::optional<QVariant> seen;
    bool done = false;
    // A coroutine lambda reads its captures through the lambda object, so that object must live as
    // long as the task. Keeping it in a named variable declared before the task ensures this;
    // calling a temporary lambda would leave the captures dangling after the first suspension.
    auto waiting = [&]() -> QCoro::Task<> {
        seen = co_await navigator.push(PageRouteInfo(QStringLiteral("PickRoute")));
        done = true;
    };
    // The task starts at once and runs up to its co_await, so the page is already on the stack at
    // the next line while done is still false.
    auto task = waiting();
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "PickRoute"}));
    EXPECT_FALSE(done);
    EXPECT_TRUE(navigator.pop(QVariant(42)));
    // The pop has succeeded by now, but the opener is resumed from the event loop, so done turns
    // true only while the loop runs.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return done; }));
    EXPECT_EQ(seen, QVariant(42));
}

TEST_F(AppNavigatorTest, ReplaceLeavesNoWayBackAndAnswersTheNewPagesResult) {
    (void)navigator.push(PageRouteInfo(QStringLiteral("SettlementRoute")));
    takeLines();
    std::optional<QVariant> seen;
    bool done = false;
    auto waiting = [&]() -> QCoro::Task<> {
        seen = co_await navigator.replace(PageRouteInfo(QStringLiteral("PaymentResultRoute")));
        done = true;
    };
    // SettlementRoute gives up its place to the new page, so the depth stays at two and one pop is
    // enough to reach HomeRoute.
    auto task = waiting();
    EXPECT_EQ(takeLines(), QStringList{"info replace by PaymentResultRoute"});
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "PaymentResultRoute"}));

    // going back leaves the replaced page out
    EXPECT_TRUE(navigator.pop(QVariant(QStringLiteral("paid"))));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return done; }));
    EXPECT_EQ(names(*root), QStringList{"HomeRoute"});
    EXPECT_EQ(seen, QVariant(QStringLiteral("paid")));
}

TEST_F(AppNavigatorTest, PopAndPushSwapsTheTopPageOfTheRootEvenInsideATab) {
    openTabs();
    // The outer optional tells whether the opener was resumed at all, the inner one whether it got
    // a result. With a single optional, a wait still pending would look the same as one that ended
    // empty.
    std::optional<std::optional<QVariant>> suspendedResult;
    auto opening = [&]() -> QCoro::Task<> {
        suspendedResult = co_await navigator.push(PageRouteInfo(QStringLiteral("SuspendOrderRoute")));
    };
    auto opened = opening();
    takeLines();
    std::optional<QVariant> cartResult;
    bool done = false;
    auto swapping = [&]() -> QCoro::Task<> {
        cartResult = co_await navigator.popAndPush(PageRouteInfo(QStringLiteral("PosCartListRoute")));
        done = true;
    };
    auto swapped = swapping();
    // The swap closes one page and opens another but logs as one step, without separate pop and
    // push lines.
    EXPECT_EQ(takeLines(),
              QStringList{"info popAndPush PosCartListRoute with result = null, useRootNav = false"});
    // SuspendOrderRoute stood on top of DashboardRoute; it is gone and PosCartListRoute has its
    // place, although a tab is active and the root flag was not given.
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "DashboardRoute", "PosCartListRoute"}));
    EXPECT_EQ(names(tab(0)), QStringList{"CashierRoute"});  // the tab's own stack is left alone
    // the closed page's opener hears that it ended without a result
    ASSERT_TRUE(pavu_test::spinUntil([&] { return suspendedResult.has_value(); }));
    EXPECT_FALSE(suspendedResult->has_value());

    // The root flag aims the pop at the application router, where popAndPush put the page,
    // whatever the tab's own stack holds.
    EXPECT_TRUE(navigator.pop(QVariant(QStringLiteral("done")), true));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return done; }));
    EXPECT_EQ(cartResult, QVariant(QStringLiteral("done")));
}

TEST_F(AppNavigatorTest, PopActsInsideTheCurrentTabUnlessTheRootIsAsked) {
    openTabs();
    (void)navigator.push(PageRouteInfo(QStringLiteral("OverTabsRoute")));  // on the application router
    // A page over the dashboard does not change which router is current: it is still the active
    // tab's, so a plain pop acts there and not on the page the user sees on top.
    EXPECT_EQ(navigator.currentStackRouter(), &tab(0));
    (void)tab(0).push(PageRouteInfo(QStringLiteral("EditLineRoute")));

    // the root flag pops the application router's page, the tab keeps its own
    EXPECT_TRUE(navigator.pop(std::nullopt, true));
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "DashboardRoute"}));
    EXPECT_EQ(names(tab(0)), (QStringList{"CashierRoute", "EditLineRoute"}));

    // without it the tab's page goes; with only its first page left the parent pops
    EXPECT_TRUE(navigator.pop());
    // EditLineRoute was the only page the tab could give up, which leaves the next plain pop to
    // the parent.
    EXPECT_EQ(names(tab(0)), QStringList{"CashierRoute"});
    EXPECT_TRUE(navigator.pop());
    // This pop took DashboardRoute from the root, while the tab kept CashierRoute. Both stacks are
    // now down to their first page, so a further pop has to answer false.
    EXPECT_EQ(names(*root), QStringList{"HomeRoute"});
    EXPECT_EQ(names(tab(0)), QStringList{"CashierRoute"});
    // nothing left to pop anywhere
    EXPECT_FALSE(navigator.pop());
}

TEST_F(AppNavigatorTest, PopUntilRootAndPushAndPopUntil) {
    openTabs();
    for (const char* n : {"A", "B", "C"}) (void)tab(1).push(PageRouteInfo(QString::fromLatin1(n)));
    // The pages were pushed straight on the second tab's router while the first tab was active.
    // Selecting the tab makes its router the current one for the calls that follow.
    navigator.navigateToBottomTab(1);
    (void)navigator.pushAndPopUntil(PageRouteInfo(QStringLiteral("D")), [](const NavRoute& r) {
        // The predicate names the page that stays. From OrdersRoute, A, B, C the pops take C and
        // then B, stop at A, and D goes on top of it.
        return r.settings().name == QStringLiteral("A");
    });
    EXPECT_EQ(names(tab(1)), (QStringList{"OrdersRoute", "A", "D"}));

    // Without the flag only the active tab is cut back to its first page, and the root keeps its
    // dashboard. The same call with true then cuts the root down to HomeRoute.
    navigator.popUntilRoot();
    EXPECT_EQ(names(tab(1)), QStringList{"OrdersRoute"});
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "DashboardRoute"}));
    navigator.popUntilRoot(true);
    EXPECT_EQ(names(*root), QStringList{"HomeRoute"});
}

TEST_F(AppNavigatorTest, PopUntilMatchRouteNamesStopsAtTheNamedPage) {
    for (const char* n : {"ListRoute", "DetailRoute", "EditRoute"})
        (void)navigator.push(PageRouteInfo(QString::fromLatin1(n)));
    (void)root->pushLayer({});  // a dialog has no name and is popped
    // Takes off the dialog, EditRoute and DetailRoute in turn and leaves ListRoute itself
    // standing.
    navigator.popUntilMatchRouteNames({QStringLiteral("ListRoute")});
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "ListRoute"}));
    // no name on the stack: everything above the first page goes
    navigator.popUntilMatchRouteNames({QStringLiteral("Nowhere")});
    EXPECT_EQ(names(*root), QStringList{"HomeRoute"});
}

// Over the shell the application router's stack is the current one, else the active tab's; the
// pops never leave that stack.
TEST_F(AppNavigatorTest, PopUntilRouteNameStaysInsideTheCurrentStack) {
    openTabs();
    // Both stacks get a page of the name searched for, so a pop that acted on the wrong stack
    // would show in the checks below.
    for (const char* n : {"A", "GoodsListRoute", "B"})
        (void)tab(0).push(PageRouteInfo(QString::fromLatin1(n)));
    for (const char* n : {"GoodsListRoute", "CartRoute", "EditRoute"})
        (void)navigator.push(PageRouteInfo(QString::fromLatin1(n)));
    (void)root->pushLayer({});  // a dialog over the cart goes as well
    takeLines();

    // The root holds three pages over DashboardRoute plus a dialog. The dialog, EditRoute and
    // CartRoute go and the pops stop at the root's GoodsListRoute; the tab's page of the same name
    // is not touched.
    navigator.popUntilRouteName(QStringLiteral("GoodsListRoute"));
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "DashboardRoute", "GoodsListRoute"}));
    EXPECT_EQ(names(tab(0)), (QStringList{"CashierRoute", "A", "GoodsListRoute", "B"}));
    EXPECT_EQ(takeLines(), QStringList{"info popUntilRouteName GoodsListRoute"});

    // a name the stack lacks empties it down to its first route, and nothing above it moves
    navigator.popUntilRouteName(QStringLiteral("Nowhere"));
    // DashboardRoute goes too, but the navigator still has its tabs router, which is why the next
    // call can reach the first tab.
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute"}));
    EXPECT_EQ(names(tab(0)), (QStringList{"CashierRoute", "A", "GoodsListRoute", "B"}));

    // the application router on its first page: the active tab's stack
    navigator.popUntilRouteName(QStringLiteral("GoodsListRoute"));
    // Only B stood above the tab's GoodsListRoute, so it is the one page that goes.
    EXPECT_EQ(names(tab(0)), (QStringList{"CashierRoute", "A", "GoodsListRoute"}));
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute"}));
}

// A route removed by name is taken out wherever it stands, and its opener's wait ends without a
// result, as if the page had never answered.
TEST_F(AppNavigatorTest, RemoveByNameTakesOutEveryRouteOfThatNameWithoutAResult) {
    struct Opened {
        bool done = false;
        // Starts with a value, so that an empty result at the end proves the wait wrote it. With
        // an empty start the final checks could pass without any answer having arrived.
        std::optional<QVariant> result = QVariant(QStringLiteral("unset"));
    };
    Opened first;
    Opened second;
    // Captures nothing and takes all it needs as parameters, so one lambda can serve two waits at
    // the same time. The navigator and the Opened objects are held by reference and must outlive
    // both tasks.
    auto open = [](AppNavigator& nav, const char* name, Opened& into) -> QCoro::Task<> {
        into.result = co_await nav.push(PageRouteInfo(QString::fromLatin1(name)));
        into.done = true;
    };
    auto a = open(navigator, "DownloadOfflinePackageRoute", first);
    (void)navigator.push(PageRouteInfo(QStringLiteral("DetailRoute")));
    // The same name now stands on top and below DetailRoute, so the removal has to reach past a
    // page that stays.
    auto b = open(navigator, "DownloadOfflinePackageRoute", second);
    takeLines();

    navigator.removeByName(QStringLiteral("DownloadOfflinePackageRoute"));
    EXPECT_EQ(takeLines(), QStringList{"info removeByName DownloadOfflinePackageRoute"});
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "DetailRoute"}));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return first.done && second.done; }));
    EXPECT_FALSE(first.result);
    EXPECT_FALSE(second.result);

    // nothing of that name left: only the line
    navigator.removeByName(QStringLiteral("DownloadOfflinePackageRoute"));
    // The line is written even when no route matches, so it tells that the call was made and not
    // that a page was removed.
    EXPECT_EQ(takeLines(), QStringList{"info removeByName DownloadOfflinePackageRoute"});
    EXPECT_EQ(names(*root), (QStringList{"HomeRoute", "DetailRoute"}));
}

TEST_F(AppNavigatorTest, WebViewUrlStaysWholeInsideItsParameter) {
    (void)navigator.pushWebView(QStringLiteral("https://h.example/pay?a=1&b=x=y"),
                                QStringLiteral("Pay & go"));
    const auto& page = root->top()->page();
    ASSERT_TRUE(page);
    // pushWebView hands over a path, so this name comes from the definition made in SetUp.
    EXPECT_EQ(page->routeName(), QStringLiteral("WebViewRoute"));
    // The address has its own "?", "&" and "=". If it were put into the path unencoded, the "&"
    // would end originUrl after "a=1", and "b=x=y" would be taken for another parameter of the
    // route. The "&" in the title runs the same risk.
    EXPECT_EQ(page->queryParams().value("originUrl"), QStringLiteral("https://h.example/pay?a=1&b=x=y"));
    EXPECT_EQ(page->queryParams().value("title"), QStringLiteral("Pay & go"));
    EXPECT_EQ(page->queryParams().value("showAppBar"), QStringLiteral("true"));
    EXPECT_EQ(page->queryParams().value("safeArea"), QStringLiteral("true"));
}

TEST_F(AppNavigatorTest, BottomTabsNeedATabsRouter) {
    takeLines();
    // A try block is used here because the message is checked as well as the type. ADD_FAILURE
    // covers a call that returns without throwing, which would otherwise pass unnoticed.
    try {
        navigator.navigateToBottomTab(1);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not found any TabRouter");
    }
    EXPECT_THROW((void)navigator.currentTabIndex(), NoTabRouterError);
    EXPECT_TRUE(takeLines().isEmpty());  // thrown before logging

    openTabs();
    int notified = 0;
    // Counts how often listeners are told: the move from the first tab to the second must reach
    // them exactly once.
    tabs->addListener([&] { ++notified; });
    navigator.navigateToBottomTab(1);
    EXPECT_EQ(navigator.currentTabIndex(), 1);
    EXPECT_EQ(notified, 1);
    // The current stack follows the tab index, so plain pushes of sheets and plain pops now go to
    // the orders tab.
    EXPECT_EQ(navigator.currentStackRouter(), &tab(1));
    EXPECT_EQ(takeLines(), QStringList{"info navigateToBottomTab with index = 1, notify = true"});
}

TEST_F(AppNavigatorTest, DialogIsARouteOfTheRootNavigator) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    // The dialog's layer is built as a descendant of this host, which is how findChild() gets hold
    // of it further down.
    root->setHost(&window);
    openTabs();

    std::optional<QVariant> result;
    bool done = false;
    auto open = [&]() -> QCoro::Task<> {
        result = co_await navigator.showDialog([] { return new QLabel(QStringLiteral("Sure?")); });
        done = true;
    };
    auto task = open();
    // HomeRoute, DashboardRoute and the dialog: although a tab is active, the dialog went on the
    // root's stack.
    ASSERT_EQ(root->stack().size(), 3u);
    EXPECT_FALSE(root->top()->isPageRoute());
    auto* layer = window.findChild<DialogRoute*>();
    ASSERT_TRUE(layer);

    // closed through the navigator with a result
    navigator.pop(QVariant(QStringLiteral("yes")), true);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return done; }));
    EXPECT_EQ(result, QVariant(QStringLiteral("yes")));
    EXPECT_TRUE(layer->isPopped());

    // a sheet goes on the current tab's stack; closing it by itself pops it there
    done = false;
    // The sheet opens on the tab's router, so that router is given the window as its host, as the
    // root was before.
    tab(0).setHost(&window);
    auto sheet = [&]() -> QCoro::Task<> {
        result = co_await navigator.showModalBottomSheet([] { return new QLabel(QStringLiteral("Pick")); });
        done = true;
    };
    auto sheetTask = sheet();
    // CashierRoute and the sheet.
    ASSERT_EQ(tab(0).stack().size(), 2u);
    DialogRoute* sheetLayer = nullptr;
    // The popped dialog may still be a child of the window, so the sheet is picked out as the
    // layer that is not popped yet.
    for (auto* l : window.findChildren<DialogRoute*>())
        if (!l->isPopped()) sheetLayer = l;
    ASSERT_TRUE(sheetLayer);
    // The layer is popped directly, past the navigator; its route must still leave the tab's stack
    // and its opener must still be answered.
    sheetLayer->pop();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return done; }));
    // result still held "yes" from the dialog, so its being empty shows that the sheet's wait has
    // overwritten it.
    EXPECT_FALSE(result);
    EXPECT_EQ(names(tab(0)), QStringList{"CashierRoute"});
}

// A page torn down with a sheet still open (a tab rebuilt, a test fixture ending): the sheet
// closes later without reaching into the router that is gone.
TEST_F(AppNavigatorTest, ASheetThatOutlivesItsTabRouterClosesWithoutIt) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    root->setHost(&window);
    openTabs();
    tab(0).setHost(&window);

    bool done = false;
    auto sheet = [&]() -> QCoro::Task<> {
        (void)co_await navigator.showModalBottomSheet([] { return new QLabel(QStringLiteral("Pick")); });
        done = true;
    };
    auto task = sheet();
    // A QPointer, because the layer is deleted below and this one then reads null instead of
    // dangling.
    QPointer<DialogRoute> layer = window.findChild<DialogRoute*>();
    ASSERT_TRUE(layer);

    // The navigator and the fixture both own the tabs router, so both have to let go before it is
    // destroyed. Dropping only one would keep the tab's stack alive, and the deletion of the layer
    // below would no longer test anything.
    navigator.setTabsRouter(nullptr);
    tabs.reset();
    delete layer.data();
    EXPECT_FALSE(done);  // its route went with the router: nobody pops it any more
}

TEST_F(AppNavigatorTest, SharedControlsGoBackThroughTheNavigator) {
    // The navigator is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing; the default one would delete an object that was not allocated with new.
    auto shared = std::shared_ptr<AppNavigator>(&navigator, [](AppNavigator*) {});
    AppNavigator::installRouteHost(shared);
    QWidget window;
    window.resize(400, 300);
    window.show();
    root->setHost(&window);
    QWidget backButton(&window);

    EXPECT_FALSE(RouteHost::canPop(&backButton));  // only the first page
    (void)navigator.push(PageRouteInfo(QStringLiteral("DetailRoute")));
    // The answer follows the stack at the time of the call: the same button could not go back with
    // HomeRoute alone and can now that DetailRoute is above it.
    EXPECT_TRUE(RouteHost::canPop(&backButton));
    RouteHost::pop(&backButton);
    EXPECT_EQ(names(*root), QStringList{"HomeRoute"});

    // a control inside a dialog closes the dialog, with its result
    std::optional<QVariant> result;
    // Made outside the builder so that the test can call from a widget inside the dialog; the
    // builder only hands it over.
    auto* confirm = new QLabel(QStringLiteral("OK"));
    auto open = [&]() -> QCoro::Task<> {
        result = co_await navigator.showDialog([confirm] { return confirm; });
    };
    auto task = open();
    EXPECT_TRUE(RouteHost::canPop(confirm));
    // The same call that took a page off for the button now closes the dialog, and the value
    // travels to the one who awaits showDialog.
    RouteHost::pop(confirm, QVariant(1));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, QVariant(1));
    EXPECT_EQ(names(*root), QStringList{"HomeRoute"});
    // The route host is installed for the whole process. Empty functions take the place of those
    // bound to this fixture's navigator, which is destroyed when the test ends.
    RouteHost::install({}, {});
}

TEST(ToastUtilsTest, LoadingOverlayIsSharedAndMessagesNeedText) {
    installAccessibleControls();  // the overlay's name is read as the program reads it
    QWidget window;
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    // The current toast is shared by all tests of the process, so a leftover one would break the
    // null check below. Deleting a null pointer does nothing.
    delete detail::currentToast();  // an earlier test's, still fading out

    ToastUtils::showMsg(std::nullopt);
    ToastUtils::showMsg(QString());
    EXPECT_EQ(detail::currentToast(), nullptr);
    ToastUtils::showMsg(QStringLiteral("Saved"));
    EXPECT_NE(detail::currentToast(), nullptr);

    ToastUtils::showLoading();
    // A second call while the overlay is up must not stack another one; the count of one below
    // checks this.
    ToastUtils::showLoading();
    const auto shown = window.findChildren<DialogRoute*>(QStringLiteral("pavuLoading"));
    ASSERT_EQ(shown.size(), 1);
    // a reader meets the focused overlay by a name, not as a blank dialog
    EXPECT_EQ(QAccessible::queryAccessibleInterface(shown.front())->text(QAccessible::Name),
              QStringLiteral("Loading..."));
    // One dismissal ends the overlay although it was asked for twice: the calls are not counted.
    ToastUtils::dismissLoading();
    EXPECT_FALSE(ToastUtils::isLoadingShown());
    // Dismissed layers may stay children of the window for a while, so the loop checks that they
    // are popped, not that they are gone.
    for (auto* l : window.findChildren<DialogRoute*>(QStringLiteral("pavuLoading")))
        EXPECT_TRUE(l->isPopped());

    // a tap closes an overlay shown with clickClose, then onClose runs
    int closed = 0;
    ToastUtils::showLoading(true, [&] { ++closed; });
    DialogRoute* overlay = nullptr;
    // A layer from the first part can still be among those of this name; the one not popped is the
    // new overlay.
    for (auto* l : window.findChildren<DialogRoute*>(QStringLiteral("pavuLoading")))
        if (!l->isPopped()) overlay = l;
    ASSERT_TRUE(overlay);
    settle();
    // Two pixels in from the bottom right corner, away from the middle of the overlay. If it fills
    // the 400 by 300 window, that is the point (398, 298).
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(overlay->width() - 2, overlay->height() - 2));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ToastUtils::isLoadingShown());
    ToastUtils::showLoading();  // a new one can open
    EXPECT_TRUE(ToastUtils::isLoadingShown());
    // The loading state is static too, so the overlay is closed here and not left to a later test.
    ToastUtils::dismissLoading();
}

// The observers on a real stack: log lines and screen events.
namespace {
// Keeps the screen names in the order they arrive, which is all the test compares; the other
// overrides are there to satisfy the interface.
class RecordingProvider : public TrackingProvider {
public:
    QCoro::Task<> init() override { co_return; }
    void trackScreen(const TrackingScreenEvent& e, const QVariantMap&) override { screens << e.screenName; }
    void setUser(const std::optional<TrackingUser>&) override {}
    void setUserProperty(const QString&, const QString&) override {}
    QStringList screens;
};
}  // namespace

TEST_F(AppNavigatorTest, ObserversLogStepsAndTrackPages) {
    takeLines();
    TrackingRepository tracking;
    auto provider = std::make_shared<RecordingProvider>();
    tracking.addProvider(provider);
    // A router of its own, apart from the navigator: the observers are attached before its first
    // push, and no navigator lines mix with theirs.
    auto app = std::make_shared<StackRouter>();
    app->addObserver(std::make_shared<AppNavigatorObserver>(tracking));
    app->addObserver(std::make_shared<TrackingRouteObserver>(tracking));

    (void)app->push(PageRouteInfo(QStringLiteral("A")));
    (void)app->push(PageRouteInfo(QStringLiteral("B")));
    (void)app->pushLayer({});
    app->pop();  // the dialog: no screen event
    app->pop();  // B back to A: one event for A
    app->replace(PageRouteInfo(QStringLiteral("C")));
    (void)app->push(PageRouteInfo(QStringLiteral("D")));
    app->removeRoute(app->top());
    // The tabs need no stacks of their own here. Their parent has the observers, and through it
    // the initial tab and the change of tab are reported.
    TabsRouter tabsRouter({{QStringLiteral("HomeTab"), nullptr}, {QStringLiteral("MeTab"), nullptr}},
                          app.get());
    tabsRouter.setActiveIndex(1);
    settle();

    // A pop reports the page it uncovers, hence the second A, whereas the removal of D writes a
    // log line but no event for C. The dialog and the two tabs add no screens either.
    EXPECT_EQ(provider->screens, (QStringList{"A", "B", "A", "C", "D"}));
    EXPECT_EQ(takeLines(), (QStringList{
                               "debug didPush from null to A",
                               "debug didPush from A to B",
                               "debug didPush from B to null",
                               "debug didPop null, back to B",
                               "debug didPop B, back to A",
                               "debug didReplace A by C",
                               "debug didPush from C to D",
                               "debug didRemove D, back to C",
                               "debug didInitTabRoute  route HomeTab previousRoute: null",
                               "debug didChangeTabRoute  route MeTab previousRoute: HomeTab",
                           }));
}

TEST_F(AppNavigatorTest, AGuardedPageRefusesASystemBackButNotAnExplicitPop) {
    (void)navigator.push(PageRouteInfo(QStringLiteral("EditorRoute")));
    bool allow = false;
    int asked = 0;
    // The guard reads allow each time it is asked, so changing the variable changes the answer
    // without a new guard.
    root->top()->setPopGuard([&] {
        ++asked;
        return allow;
    });
    EXPECT_FALSE(navigator.popAny());
    EXPECT_FALSE(root->systemPop());
    // Each of the two refused calls asked the guard once.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(names(*root), QStringList({"HomeRoute", "EditorRoute"}));

    allow = true;
    EXPECT_TRUE(root->systemPop());
    EXPECT_EQ(names(*root), QStringList({"HomeRoute"}));

    (void)navigator.push(PageRouteInfo(QStringLiteral("EditorRoute")));
    // This guard refuses whenever it is asked, so the pop below can succeed only by not asking it.
    root->top()->setPopGuard([] { return false; });
    EXPECT_TRUE(navigator.pop());
    EXPECT_EQ(names(*root), QStringList({"HomeRoute"}));
}

namespace {

// A page that keeps itself open while `allow` is false.
class GuardedEditor : public QWidget, public PopGuardedPage {
public:
    explicit GuardedEditor(bool* allow) : allow_(allow) {}
    bool allowsSystemPop() override { return *allow_; }

private:
    // Points at the test's own flag, so the answer can change while the page is open. The flag
    // must outlive the page.
    bool* allow_;
};

// Supplies an initial home page, an editor that carries the guard and a redirect to the home path,
// placed ahead of the declarations handed in as previous.
class GuardedRoutes : public RouterBindingBase {
public:
    explicit GuardedRoutes(bool* allow) : allow_(allow) {}
    std::vector<RouteDeclaration> routes(std::vector<RouteDeclaration> previous) const override {
        RouteDeclaration home;
        home.name = QStringLiteral("HomeRoute");
        home.path = QStringLiteral("/home");
        home.initial = true;
        home.builder = [](const PageRouteInfo&) -> QWidget* { return new QWidget; };
        RouteDeclaration editor;
        editor.name = QStringLiteral("EditorRoute");
        editor.path = QStringLiteral("/editor");
        // Copied to a local so that the builder captures the pointer and not this; the builder
        // then does not depend on how long the binding lives.
        bool* allow = allow_;
        editor.builder = [allow](const PageRouteInfo&) -> QWidget* { return new GuardedEditor(allow); };
        std::vector<RouteDeclaration> list{home, editor, RouteDeclaration::redirect("*", "/home")};
        list.insert(list.end(), previous.begin(), previous.end());
        return list;
    }

private:
    bool* allow_;
};

}  // namespace

TEST(RouterViewPopGuard, EscapeAndTheBackButtonGoThroughThePagesGuard) {
    bool allow = false;
    auto router = std::make_shared<AppRouter>(
        std::vector<std::shared_ptr<RouterBindingBase>>{std::make_shared<GuardedRoutes>(&allow)});
    QWidget window;
    auto* view = new RouterView(router, {}, &window);
    view->resize(400, 300);
    window.show();
    (void)router->push(PageRouteInfo(QStringLiteral("HomeRoute")));
    (void)router->push(PageRouteInfo(QStringLiteral("EditorRoute")));
    // The stack changes at once, but the view may show the new page later. Without this wait the
    // key and the click could go to the home page, which has no guard.
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return dynamic_cast<GuardedEditor*>(view->currentPage()) != nullptr; }));

    QTest::keyClick(view->currentPage(), Qt::Key_Escape);
    QTest::mouseClick(view->currentPage(), Qt::BackButton);
    // Both ways back were refused, so HomeRoute and EditorRoute are still there.
    EXPECT_EQ(router->stack().size(), 2u);

    allow = true;
    QTest::keyClick(view->currentPage(), Qt::Key_Escape);
    EXPECT_EQ(router->stack().size(), 1u);

    allow = false;
    (void)router->push(PageRouteInfo(QStringLiteral("EditorRoute")));
    // The first editor was popped, so the view has to build and show a new one, which reads the
    // same flag, now false again.
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return dynamic_cast<GuardedEditor*>(view->currentPage()) != nullptr; }));
    EXPECT_TRUE(router->pop());  // an explicit pop is never asked
    EXPECT_EQ(router->stack().size(), 1u);
}
