// The POS route table composed into the application router, with stand-in pages for the rows
// whose pages are built elsewhere.
#include "pos_module/src/router/pos_router_binding.h"

#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "pos_module/src/router/pos_dashboard_tabs.h"
#include "pos_module/src/router/pos_route_table.h"
#include "pos_module/src/screen/member/member_route_args.h"
#include "pos_module/src/screen/order_detail/order_detail_route_args.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/test/event_loop_wait.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace pos_module {
namespace {

using core_module::AppRouter;
using core_module::PageRouteInfo;
using core_module::RouteDeclaration;
using core_module::RouteKind;

using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// The label carries the route's name both as its text and as its object name, so a test can tell
// from the widget which route was built. It has no parent, so whoever calls the builder has to
// take ownership.
QWidget* routerStandIn(const PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// A stand-in page for every root row and every tab page.
PosRoutePages routerStandIns() {
    PosRoutePages pages;
    for (const auto& row : posRootRoutes()) pages[QString::fromLatin1(row.name)] = &routerStandIn;
    for (const auto& tab : posDashboardTabs()) pages[QString::fromLatin1(tab.rootRoute)] = &routerStandIn;
    return pages;
}

// The bindings around the POS one: a shell with its initial page and final wild card, a user
// module with one route.
class RouterShellStub : public core_module::RouterBindingBase {
public:
    // A binding receives the routes gathered so far and returns the full list, with its own in
    // front. Returning only its own would drop those of the bindings before it.
    std::vector<RouteDeclaration> routes(std::vector<RouteDeclaration> previous) const override {
        RouteDeclaration splash;
        splash.name = QStringLiteral("SplashRoute");
        splash.path = QStringLiteral("/splash");
        splash.initial = true;
        splash.builder = &routerStandIn;
        // The wild card matches whatever nothing else did, so it has to end up behind the other
        // modules' rows. It does because this binding comes first in routerWith and the later ones
        // put their rows ahead of it.
        std::vector<RouteDeclaration> list{splash, RouteDeclaration::redirect("*", "/splash")};
        list.insert(list.end(), previous.begin(), previous.end());
        return list;
    }
};

class RouterUserStub : public core_module::RouterBindingBase {
public:
    // Being last in routerWith, this binding puts its login row ahead of both the POS rows and the
    // shell's.
    std::vector<RouteDeclaration> routes(std::vector<RouteDeclaration> previous) const override {
        RouteDeclaration login;
        login.name = QStringLiteral("LoginRoute");
        login.path = QStringLiteral("/login");
        login.builder = &routerStandIn;
        std::vector<RouteDeclaration> list{login};
        list.insert(list.end(), previous.begin(), previous.end());
        return list;
    }
};

std::shared_ptr<AppRouter> routerWith(PosRoutePages pages) {
    // The order of this list decides the route order, in reverse: each binding puts its rows
    // before the earlier ones, so shell, POS, user gives user, POS, shell.
    return std::make_shared<AppRouter>(std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
        std::make_shared<RouterShellStub>(), std::make_shared<POSRouterBinding>(std::move(pages)),
        std::make_shared<RouterUserStub>()});
}

TEST(PosRouterBinding, DeclaresItsRowsInTableOrderBetweenTheUserAndTheShellRoutes) {
    auto router = routerWith(routerStandIns());
    const auto& routes = router->routeCollection();
    // That makes 53 declarations: the redirect at 0, the login at 1, the POS rows at 2 to 50, the
    // splash at 51 and the wild card at 52. The count is asserted because the indexing below
    // relies on it.
    ASSERT_EQ(routes.size(), 1u + 1u + 49u + 2u);  // "/" redirect, user, POS, shell
    EXPECT_EQ(routes[0].kind, RouteKind::redirect);
    EXPECT_EQ(routes[1].name, "LoginRoute");
    for (size_t i = 0; i < 49; ++i) {
        SCOPED_TRACE(i);
        // Row i of the table must land at 2 + i, past the redirect and the login. A skipped or
        // moved row shifts the ones after it, and the trace gives the first index that differs.
        EXPECT_EQ(routes[2 + i].name, QString::fromLatin1(posRootRoutes()[i].name));
    }
    EXPECT_EQ(routes[2 + 49].name, "SplashRoute");

    struct Case {
        const char* name;
        const char* path;
        RouteKind kind;
    };
    // A sample of rows whose paths can't be derived from the name by one rule: some are camel
    // case, some hyphenated, and some end in "-route". The last row also checks that a dialog
    // keeps its kind.
    const Case kCases[] = {
        {"PosDashboardRoute", "/posDashboard", RouteKind::page},
        {"GoodsListRoute", "/posGoodsList", RouteKind::page},
        {"FeedbackRoute", "/feedback", RouteKind::page},
        {"SettlementRoute", "/settlement-route", RouteKind::page},
        {"PreViewReceiptMobile", "/pre-view-receipt-mobile", RouteKind::page},
        {"DownloadOfflinePackageRoute", "/download-offline-package-route", RouteKind::dialog},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto* declaration = router->declarationOf(QString::fromLatin1(c.name));
        // Asserted rather than expected, because the next lines dereference the pointer.
        ASSERT_NE(declaration, nullptr);
        EXPECT_EQ(*declaration->path, QString::fromLatin1(c.path));
        EXPECT_EQ(declaration->kind, c.kind);
    }
    EXPECT_EQ(router->match("/feedback")->routeName(), "FeedbackRoute");

    // a row without a page is not declared (every row has one now: here its builder is taken away)
    POSRouterBinding partial(PosRoutePages{{"FeedbackRoute", &routerStandIn},
                                           {"SettlementRoute", &routerStandIn},
                                           {"PresaleOrderInfoRoute", core_module::PageBuilder{}}});
    // (the module's own pages are declared as well, so the rows are looked up by name)
    QStringList declared;
    // No router is needed to see what the binding declares, so it is asked directly.
    for (const auto& declaration : partial.declarations()) declared << declaration.name;
    EXPECT_FALSE(declared.contains("PresaleOrderInfoRoute"));
    // Both names must be present before their positions are compared: indexOf gives -1 for a
    // missing name, and a missing SettlementRoute would then pass as coming first.
    ASSERT_TRUE(declared.contains("SettlementRoute") && declared.contains("FeedbackRoute"));
    // The order comes from the row table and not from the pages handed in, which name
    // FeedbackRoute first.
    EXPECT_LT(declared.indexOf("SettlementRoute"), declared.indexOf("FeedbackRoute"));
}

// Follows the opening tab from the declaration to the built tabs: the empty path redirects to
// "cashier", that path has tab index 2, and the tabs built without a path start at 2.
TEST(PosRouterBinding, TheDashboardOpensOnItsCashierTab) {
    auto router = routerWith(routerStandIns());
    ASSERT_EQ(router->match("/posDashboard")->routeName(), "PosDashboardRoute");
    const auto* dashboard = router->declarationOf("PosDashboardRoute");
    ASSERT_NE(dashboard, nullptr);
    ASSERT_EQ(dashboard->children.size(), 8u);  // the redirect "" -> "cashier", then seven tabs
    EXPECT_EQ(dashboard->children[0].kind, RouteKind::redirect);
    EXPECT_EQ(*dashboard->children[0].path, "");
    EXPECT_EQ(dashboard->children[0].redirectTo, "cashier");

    struct Case {
        const char* path;
        int tab;
    };
    // The index counts tabs only, so the redirect among the children takes no number. The empty
    // path gives 2 because it is followed to "cashier" first.
    const Case kCases[] = {{"", 2},       {"order", 0},  {"dashboard", 1}, {"cashier", 2},
                           {"refund", 3}, {"member", 4}, {"setting", 5},   {"store", 6}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(posDashboardTabIndex(*dashboard, QString::fromLatin1(c.path)), c.tab);
    }
    // An unknown path gives no index at all, so a caller can tell it from tab 0.
    EXPECT_EQ(posDashboardTabIndex(*dashboard, "nowhere"), std::nullopt);

    // Each tab has a router of its own, seven in all though the dashboard has eight children, and
    // each already has its root route on the stack.
    const auto tabs = buildPosDashboardTabs(*dashboard);
    ASSERT_EQ(tabs.routers.size(), 7u);
    EXPECT_EQ(tabs.tabs->activeIndex(), 2);
    EXPECT_EQ(tabs.tabs->tabs()[2].name, "CashierTab");
    EXPECT_EQ(tabs.routers[2]->top()->settings().name, QStringLiteral("CashierRoute"));
    EXPECT_EQ(tabs.routers[6]->top()->settings().name, QStringLiteral("StoreOperationsRoute"));
    // A path given as second argument picks the starting tab in place of the redirect: "member"
    // opens tab 4.
    EXPECT_EQ(buildPosDashboardTabs(*dashboard, "member").tabs->activeIndex(), 4);
}

// The same route name can be pushed on a tab's router or on the root one. The two stacks are
// separate, so where a page opens depends on which router is asked.
TEST(PosRouterBinding, ATabsRouteOpensInsideTheTabOrAtTheRoot) {
    auto router = routerWith(routerStandIns());
    // The root router is passed as a plain pointer. It is declared before the tabs, so it is
    // destroyed after them.
    const auto tabs = buildPosDashboardTabs(*router->declarationOf("PosDashboardRoute"), {}, router.get());
    auto& cashier = *tabs.routers[2];
    EXPECT_TRUE(cashier.declares("SettlementRoute"));
    EXPECT_FALSE(tabs.routers[1]->declares("SettlementRoute"));  // the dashboard tab has no pages of its own
    EXPECT_TRUE(tabs.routers[4]->declares("MemberBalancePaymentRoute"));

    (void)cashier.push(PageRouteInfo(QStringLiteral("SettlementRoute")));
    // The tab's root page stays underneath, so the stack holds CashierRoute and then
    // SettlementRoute, while the root stack is still empty.
    ASSERT_EQ(cashier.stack().size(), 2u);
    EXPECT_EQ(cashier.top()->settings().name, QStringLiteral("SettlementRoute"));
    EXPECT_TRUE(router->stack().empty());
    // There is no router view in this test to build the page, so the builder is called by hand and
    // the unique_ptr takes the parentless widget.
    std::unique_ptr<QWidget> inTab(cashier.declarationOf("SettlementRoute")->builder(*cashier.top()->page()));
    EXPECT_EQ(inTab->objectName(), "SettlementRoute");

    (void)router->push(PageRouteInfo(QStringLiteral("SettlementRoute")));
    ASSERT_EQ(router->stack().size(), 1u);
    EXPECT_EQ(router->top()->settings().name, QStringLiteral("SettlementRoute"));
    // Pushing at the root leaves the tab as it was, still two deep.
    EXPECT_EQ(cashier.stack().size(), 2u);
}

// Pages built through the router view, with stand-ins that read their argument classes.
class PosRouterViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto pages = routerStandIns();
        pages["PosOrderDetailRoute"] = core_module::argsPage<PosOrderDetailRouteArgs>(
            [](const PosOrderDetailRouteArgs& a) { return new QLabel(a.id); });
        pages["MemberListRoute"] =
            core_module::argsPage<MemberListRouteArgs>([this](const MemberListRouteArgs& a) {
                // Keeps the text of the arguments the page was built with. It also serves as the
                // sign that the builder ran, as it is empty until then.
                memberListArgs = a.toString();
                return new QLabel(QStringLiteral("members"));
            });
        // The box is much smaller than the 800 by 600 window, which leaves some of the dialog's
        // barrier uncovered for the test to click on.
        pages["DownloadOfflinePackageRoute"] = [](const PageRouteInfo&) {
            auto* box = new QLabel(QStringLiteral("Downloading"));
            box->setFixedSize(200, 100);
            return box;
        };
        router = routerWith(std::move(pages));
        window.resize(800, 600);
        // The window is the view's parent and deletes it, so the member is only a borrowed
        // pointer. Build failures are collected in order through the callback instead of ending
        // the test.
        view = new core_module::RouterView(
            router, [this](std::exception_ptr error) { errors.push_back(error); }, &window);
        view->resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // An exception_ptr can't be inspected directly, so it is thrown again and caught by type.
    // Another kind of error gives an empty text, and so does an index past the end, because at()
    // throws inside the same try.
    QString missingClass(size_t index) const {
        try {
            std::rethrow_exception(errors.at(index));
        } catch (const core_module::MissingOrInvalidParameterError& e) {
            return e.argsClass();
        } catch (...) {
        }
        return {};
    }

    QWidget window;
    std::shared_ptr<AppRouter> router;
    core_module::RouterView* view = nullptr;
    std::vector<std::exception_ptr> errors;
    QString memberListArgs;
};

TEST_F(PosRouterViewTest, ArgumentsAreCheckedAndDefaultObjectsUsed) {
    (void)router->push(PageRouteInfo(QStringLiteral("PosOrderDetailRoute")));
    // the failed page is reported, then its route is taken off again
    ASSERT_TRUE(spinUntil([&] { return !errors.empty() && router->stack().empty(); }));
    // Waiting for at least one error and then asking for exactly one also catches a failure that
    // was reported twice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(missingClass(0), "PosOrderDetailRouteArgs");
    EXPECT_TRUE(router->stack().empty());  // no page with partial arguments

    // an object of another class fails the same way
    (void)router->push(core_module::argsRoute("PosOrderDetailRoute", MemberListRouteArgs{}));
    // The wait accepts two or more, and the exact count below makes a repeated report fail. The
    // class named in the error is the one the page wanted, not the one it was given.
    ASSERT_TRUE(spinUntil([&] { return errors.size() >= 2u && router->stack().empty(); }));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(missingClass(1), "PosOrderDetailRouteArgs");

    // With the right class the page is built, and its label shows the id, which proves that the
    // argument reached the builder.
    PosOrderDetailRouteArgs order;
    order.id = QStringLiteral("SO-7");
    EXPECT_EQ(order.toString(), "PosOrderDetailRouteArgs{id: SO-7, key: null}");
    (void)router->push(core_module::argsRoute("PosOrderDetailRoute", order));
    ASSERT_TRUE(spinUntil([&] { return view->currentPage() != nullptr; }));
    EXPECT_EQ(qobject_cast<QLabel*>(view->currentPage())->text(), "SO-7");

    (void)router->push(PageRouteInfo(QStringLiteral("MemberListRoute")));
    // the page is built with its default arguments; a failure would be reported as it is built
    ASSERT_TRUE(spinUntil([&] { return !memberListArgs.isEmpty(); }));
    // Events already queued are run first, so a late failure report has its chance to arrive
    // before the count is compared with the two from above.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(
        memberListArgs,
        "MemberListRouteArgs{selectedMode: false, supportOrder: false, multiple: false, selectedIds: null, "
        "key: null}");
}

// Checks a dialog route from opening to result: the page below stays current and visible, a click
// on the barrier closes nothing, and the value given to pop comes out of the awaited push.
TEST_F(PosRouterViewTest, TheDialogRouteKeepsThePageBelowAndReturnsItsResult) {
    (void)router->push(PageRouteInfo(QStringLiteral("PosOrderRoute")));
    ASSERT_TRUE(spinUntil([&] { return view->currentPage() != nullptr; }));
    QWidget* below = view->currentPage();
    ASSERT_NE(below, nullptr);

    // The outer optional tells whether the push has finished, the inner one is what it returned.
    // One level alone couldn't tell a dialog still open from one closed without a value.
    std::optional<std::optional<QVariant>> result;
    // The coroutine reads its captures through this lambda object after it resumes, so the lambda
    // is a named variable that outlives the task. Calling a temporary lambda would leave the
    // captures dangling.
    auto run = [&]() -> QCoro::Task<> {
        result = co_await router->push(PageRouteInfo(QStringLiteral("DownloadOfflinePackageRoute")));
    };
    // A QCoro task starts running at the call, so the push is already under way here. Keeping the
    // task lets the test carry on while it is suspended.
    auto task = run();
    core_module::DialogRoute* layer = nullptr;
    // The layer is looked up on every turn, since the dialog may not have been created yet.
    ASSERT_TRUE(
        spinUntil([&] { return (layer = window.findChild<core_module::DialogRoute*>()) != nullptr; }));
    ASSERT_TRUE(spinUntil([&] { return layer->isVisible(); }));
    EXPECT_EQ(view->currentPage(), below);
    EXPECT_TRUE(below->isVisible());

    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));  // the barrier
    ASSERT_TRUE(spinPastQueued());                               // a close it started would have gone through
    EXPECT_FALSE(result.has_value());
    // The page and the dialog are both still on the stack, so the click changed nothing.
    EXPECT_EQ(router->stack().size(), 2u);

    // Popping with a value resumes the coroutine, which stores the value in result. Only the
    // dialog is removed, so one route remains.
    EXPECT_TRUE(router->pop(QVariant(QStringLiteral("downloaded"))));
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QVariant(QStringLiteral("downloaded")));
    EXPECT_EQ(router->stack().size(), 1u);
}

}  // namespace
}  // namespace pos_module
