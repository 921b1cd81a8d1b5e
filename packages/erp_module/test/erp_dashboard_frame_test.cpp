// The ERP frame: the module catalogue and the middle-tab rules, the dashboard's tabs over the
// application router, the More page and the home page's no-permission notice.
#include "core_module/src/router/route_args.h"
#include "erp_module/src/customer/screen/customer_page.h"
#include "erp_module/src/dashboard/screen/dashboard_page.h"
#include "erp_module/src/dashboard/screen/erp_bottom_navigation_bar.h"
#include "erp_module/src/home/screen/home_page.h"
#include "erp_module/src/home/screen/home_route.h"
#include "erp_module/src/more/screen/menu_page.h"
#include "erp_module/src/more/screen/more_tab_layout_store.h"
#include "erp_module/src/route/dashboard_tab_changed_event.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/sales_order/screen/sales_orders_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_page.h"
#include "erp_module/test/erp_test_users.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/event_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

using DashboardFrameUsers = ErpTestUsers;

// The allowed list for the normalize cases, in menu order. The order matters because free places
// are filled from the front of it: customer comes before deliveries here, and two of the cases
// below depend on that.
const std::vector<MoreItem> kAllModules(std::begin(kMoreMenuOrder), std::end(kMoreMenuOrder));

// Drops one item and keeps the order of the rest, so a case can take away a single module without
// changing which one fills in next.
std::vector<MoreItem> allModulesBut(MoreItem left) {
    std::vector<MoreItem> items;
    for (MoreItem item : kAllModules)
        if (item != left) items.push_back(item);
    return items;
}

// Looks names up as exact text and then goes round from item to row to name and back, so a row
// filed under the wrong item or a name used twice fails.
TEST(ErpMoreCatalogue, NamesAreExactAndEachItemHasItsOwnRow) {
    struct Case {
        const char* name;
        std::optional<MoreItem> item;
    };
    // The near misses matter here: a capital letter, a trailing space and an empty name each give
    // no item, so the lookup neither folds case nor trims.
    for (const Case& c : {Case{"sales", MoreItem::sales}, Case{"Sales", std::nullopt},
                          Case{"otherStockOut", MoreItem::otherStockOut}, Case{"product ", std::nullopt},
                          Case{"", std::nullopt}, Case{"receivePayment", MoreItem::receivePayment}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(moreItemFromName(QString::fromLatin1(c.name)), c.item);
    }
    // The config found for an item must carry that same item, and its name must lead back to it. A
    // name shared by two rows would break the second check for one of them.
    for (MoreItem item : kMoreItems) {
        EXPECT_EQ(moreItemConfig(item).item, item);
        EXPECT_EQ(moreItemFromName(QString::fromLatin1(moreItemConfig(item).name)), item);
    }
    // the goods module: "Product" on the More page, "Products" as a tab, the goods list's route
    const auto& product = moreItemConfig(MoreItem::product);
    EXPECT_EQ(product.moreTitleText(), "Product");
    EXPECT_EQ(product.tabTitleText(), "Products");
    // The route is optional, so it is asserted before the next line dereferences it.
    ASSERT_TRUE(product.route().has_value());
    EXPECT_EQ(product.route()->route().routeName(), "GoodsManagerRoute");
    // Stock in and stock out share one route name, so a route name alone does not tell which item
    // it belongs to. These are C strings, so STREQ compares their characters and not their
    // addresses.
    EXPECT_STREQ(moreItemConfig(MoreItem::otherStockIn).routeName,
                 moreItemConfig(MoreItem::otherStockOut).routeName);
}

// Stored items keep their own order, lose repeats and items not allowed, and are cut at three.
// Free places are then filled from the allowed list. With deliveries, deliveries, invoices stored,
// the repeat goes and customer, the first allowed item not yet used, takes the third place.
TEST(ErpMoreTabLayout, MiddleItemsArePermittedUniqueAndFilledToThree) {
    using M = MoreItem;
    struct Case {
        const char* what;
        std::vector<M> items;
        std::vector<M> allowed;
        std::vector<M> expected;
    };
    // In the case with two allowed, the stored order wins over the allowed one: customer, product
    // is allowed, yet product, customer comes out. The allowed order decides just when there are
    // places to fill, as in the last case, where the fourth item is left over.
    for (const Case& c : {
             Case{"the defaults with every module",
                  {M::sales, M::product, M::customer},
                  kAllModules,
                  {M::sales, M::product, M::customer}},
             Case{"without sales the first free allowed one fills in",
                  {M::sales, M::product, M::customer},
                  allModulesBut(M::sales),
                  {M::product, M::customer, M::deliveries}},
             Case{"repeats dropped",
                  {M::deliveries, M::deliveries, M::invoices},
                  kAllModules,
                  {M::deliveries, M::invoices, M::customer}},
             Case{"more than three: the first three",
                  {M::invoices, M::sales, M::product, M::customer},
                  kAllModules,
                  {M::invoices, M::sales, M::product}},
             Case{"two allowed: two",
                  {M::sales, M::product, M::customer},
                  {M::customer, M::product},
                  {M::product, M::customer}},
             Case{"nothing allowed: none", {M::sales, M::product, M::customer}, {}, {}},
             Case{"nothing stored: the allowed order",
                  {},
                  {M::customer, M::sales, M::product, M::transferStock},
                  {M::customer, M::sales, M::product}},
         }) {
        SCOPED_TRACE(c.what);
        // The allowed list is passed in, so this rule is tested without a user, a router or stored
        // settings.
        EXPECT_EQ(MoreTabLayoutStore::normalize(c.items, c.allowed), c.expected);
    }
}

// An item needs both a permission code and a yes from the predicate, which stands for having a
// page. The result follows the menu order and not the order of the codes: goods_see is given
// first, yet product comes fourth.
TEST(ErpMoreTabLayout, AllowedItemsNeedThePermissionAndAPageInTheMenuOrder) {
    const auto permission = service_module::OpenUserPermission::fromCodes(
        {"goods_see", "customer_see", "transfer_see", "sor_see", "imy_see"});
    EXPECT_EQ(MoreTabLayoutStore::allowedItems(permission, [](MoreItem) { return true; }),
              (std::vector<MoreItem>{MoreItem::customer, MoreItem::sales, MoreItem::receivePayment,
                                     MoreItem::product, MoreItem::transferStock}));
    // The same five permissions with a page for product alone: the predicate by itself removes the
    // other four.
    EXPECT_EQ(
        MoreTabLayoutStore::allowedItems(permission, [](MoreItem item) { return item == MoreItem::product; }),
        std::vector<MoreItem>{MoreItem::product});
    // The reverse case: with an empty permission nothing is allowed, although the predicate
    // accepts every item.
    EXPECT_TRUE(MoreTabLayoutStore::allowedItems({}, [](MoreItem) { return true; }).empty());
}

// The middle items are taken as passed in, while the permission decides about More. The two are
// separate inputs, so a call can have no middle item and still be asked about More.
TEST(ErpDashboardDestinations, HomeFirstTheMiddleItemsThenMoreWhenAPermissionBringsIt) {
    using service_module::OpenUserPermission;
    // Reduces the destinations to their titles, so one comparison checks both which tabs there are
    // and their order.
    auto titles = [](const RouteDestinations& destinations) {
        QStringList list;
        for (const auto& d : destinations) list << d->title();
        return list;
    };
    EXPECT_EQ(
        titles(dashboardDestinations({MoreItem::product}, OpenUserPermission::fromCodes({"goods_see"}))),
        (QStringList{"Home", "Products", "More"}));
    // receiving payments alone brings no More tab
    EXPECT_EQ(titles(dashboardDestinations({}, OpenUserPermission::fromCodes({"imy_see"}))),
              QStringList{"Home"});
    EXPECT_EQ(titles(dashboardDestinations({MoreItem::otherStockOut},
                                           OpenUserPermission::fromCodes({"extry_see"}))),
              (QStringList{"Home", "Stock Out", "More"}));
    EXPECT_EQ(titles(dashboardDestinations({MoreItem::sales}, OpenUserPermission::fromCodes({"sor_see"}))),
              (QStringList{"Home", "Sales", "More"}));
    // Each code is tried alone, so one that counted just in combination with another would show up
    // here under its own trace.
    for (const char* code : {"transfer_see", "customer_see", "sor_see", "goods_see", "sellInv_see",
                             "sell_see", "extry_see", "entry_see"}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(dashboardShowsMore(OpenUserPermission::fromCodes({code})));
    }
    // Two codes together that still bring no More tab: the check looks for particular codes and
    // not for a permission set that is merely non-empty.
    EXPECT_FALSE(dashboardShowsMore(OpenUserPermission::fromCodes({"imy_see", "stock_see"})));

    const auto home = HomeDestination().route();
    EXPECT_EQ(home.routeName(), "HomeRoute");
    // The text is compared in full, so a changed default, a renamed argument or another order of
    // arguments fails here.
    EXPECT_EQ(home.args()->toString(), "HomeRouteArgs{noPermission: false, key: null}");
    EXPECT_EQ(MoreDestination().route().routeName(), "MenuRoute");
    EXPECT_EQ(ModuleDestination(MoreItem::product).icon(), "images/tabbar_bag.svg");
    EXPECT_EQ(ModuleDestination(MoreItem::product).activeIcon(), "images/bag_active.svg");
}

// The binding is asked for its declarations with no user signed in, so this is the full list of
// possible tabs. Which of them a user gets is settled when the dashboard opens.
TEST(ErpDashboardRoutes, TheProgramDeclaresTheDashboardWithHomeTheModulesWithPagesAndMenuTabs) {
    QStringList tabs;
    for (const auto& declaration : ERPRouterBinding().declarations())
        if (declaration.name == "DashboardRoute")
            for (const auto& child : declaration.children) tabs << child.name;
    // An exact list in order: a module route added to the dashboard has to be added here too.
    EXPECT_EQ(tabs, (QStringList{"HomeRoute", "SalesOrdersRoute", "TransferStockRoute", "GoodsManagerRoute",
                                 "CustomerRoute", "DeliveryListRoute", "InvoiceListRoute",
                                 "ReceivePaymentListRoute", "OtherStockListRoute", "OtherStockDetailRoute",
                                 "OtherStockEditRoute", "MenuRoute"}));
}

// Puts the route's name in the object name, by which a test recognises the page later. The label
// has no parent, so whoever calls the builder takes charge of it.
QWidget* dashboardFrameStandIn(const core_module::PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// The application router with the ERP binding (the goods list a stand-in: it would ask the server),
// "/erp" opened through it as the sign-in does.
class ErpDashboardFrameTest : public ::testing::Test {
protected:
    // Runs once for the suite, before the first SetUp, so the accessibility helpers below have it
    // in place for every test.
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }

    // The user service is registered before any page can be opened, and the router exists before
    // the navigator and the view that are both built on it. The navigator is registered and made
    // the route host before the view is created.
    void SetUp() override {
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        window.resize(390, 760);
        // A layout built with the window as its parent installs itself there and belongs to it.
        // Without margins the view gets the full 390 by 760.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        ErpRoutePages pages;
        // Just this route is replaced. The other tabs are built by their real builders, which is
        // why later tests can cast them to CustomerPage or TransferStockPage.
        pages["GoodsManagerRoute"] = &dashboardFrameStandIn;
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        // The callback drops the exceptions it is given, so the tests judge by the page that is
        // shown.
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
    }
    // The pages must go while the services they may use are still registered. No event loop runs
    // at this point, so deletions put off with deleteLater are carried out by hand before the two
    // unregister calls.
    void TearDown() override {
        router->popUntilRoot();
        // Deleting the view takes it out of the window, so the window does not delete it a second
        // time.
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<service_module::UserOpenService>();
    }

    // "/erp" in place of the page shown (the sign-in replaces its own page the same way).
    DashboardPage* open(QStringList codes) {
        // The codes are changed on the object that is already registered, and before the
        // navigation, so the new dashboard is built from them.
        users->codes = std::move(codes);
        // Remembers the page shown before, so the wait below cannot take the old dashboard for the
        // new one when a test opens twice. It is null on the first call.
        const QPointer<QWidget> before = view->currentPage();
        // The first call has nothing to replace and pushes. Later calls replace, so the stack does
        // not grow when a test opens the dashboard in a loop.
        if (router->stack().empty())
            (void)router->pushNamed(QStringLiteral("/erp"));
        else
            router->replaceNamed(QStringLiteral("/erp"));
        // the page replaced is deleted later: until then no new page can take its address
        spinUntil([&] {
            return view->currentPage() != before.data() && qobject_cast<DashboardPage*>(view->currentPage());
        });
        // Null when the page shown is not a dashboard, which is why the tests assert on the result
        // before using it.
        return qobject_cast<DashboardPage*>(view->currentPage());
    }
    // Reads the bar without a check, so the page must have one. A dashboard without tabs has a
    // null bar.
    static QStringList barTitles(const DashboardPage& page) {
        QStringList titles;
        for (auto* item : page.bottomBar()->items()) titles << item->title();
        return titles;
    }
    // Finds the item by its shown title; an unknown title gives null, not a failure.
    static ErpBottomNavigationItem* barItem(const DashboardPage& page, const QString& title) {
        for (auto* item : page.bottomBar()->items())
            if (item->title() == title) return item;
        return nullptr;
    }
    // A press as an assistive tool makes it.
    static void pressAccessibly(QWidget* widget) {
        // ASSERT leaves just this helper and not the test that called it, and it compiles here
        // because the helper returns void.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    static bool checkedAccessibly(QWidget* widget) {
        // Reads the checked state that a screen reader would be told, so the selection is tested
        // as it is announced and not just as it is painted.
        return QAccessible::queryAccessibleInterface(widget)->state().checked;
    }

    // Shared with the service registry, so a test can change the codes after registration and the
    // pages see the change.
    std::shared_ptr<DashboardFrameUsers> users = std::make_shared<DashboardFrameUsers>();
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    // Owned by the window through its layout once added; TearDown deletes it earlier so that its
    // pages go first.
    core_module::RouterView* view = nullptr;
};

// Without sales, the default middle items sales, product, customer shrink to product and customer,
// and transfer stock fills the third place. With Home in front and More behind that makes five
// tabs.
TEST_F(ErpDashboardFrameTest, ModulePermissionsGiveHomeTheirTabsAndMoreWithEveryPageBuiltAtOnce) {
    auto* page = open({"goods_see", "customer_see", "transfer_see"});
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->bottomBar(), nullptr);
    EXPECT_EQ(barTitles(*page), (QStringList{"Home", "Products", "Customers", "Transfer Stock", "More"}));
    // Counted before any tab is pressed, so the pages exist from the start and are not built on
    // first use. The indexes below follow the bar's order.
    ASSERT_EQ(page->tabPages().size(), 5u);
    auto* home = qobject_cast<HomePage*>(page->tabPages()[0].data());
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->noPermission());
    EXPECT_EQ(page->tabPages()[1]->objectName(), "GoodsManagerRoute");
    EXPECT_NE(qobject_cast<CustomerPage*>(page->tabPages()[2].data()), nullptr);
    EXPECT_NE(qobject_cast<TransferStockPage*>(page->tabPages()[3].data()), nullptr);
    EXPECT_NE(qobject_cast<MenuPage*>(page->tabPages()[4].data()), nullptr);
    EXPECT_EQ(page->currentTabPage(), home);
    EXPECT_TRUE(checkedAccessibly(barItem(*page, "Home")));
    // The navigator must hold the very tabs router of this page, or its tab index would not follow
    // the bar.
    EXPECT_EQ(navigator->tabsRouter(), page->tabsRouter());

    // The switch is complete when the press returns, so no wait is needed before the checks. The
    // last two also make sure that the old item loses its mark.
    pressAccessibly(barItem(*page, "Products"));
    EXPECT_EQ(page->currentTabPage(), page->tabPages()[1]);
    EXPECT_EQ(navigator->currentTabIndex(), 1);
    EXPECT_TRUE(checkedAccessibly(barItem(*page, "Products")));
    EXPECT_FALSE(checkedAccessibly(barItem(*page, "Home")));
}

// With goods_see alone the tabs are Home 0, Products 1 and More 2. A request names its tab by
// title, and the page finds the index.
TEST_F(ErpDashboardFrameTest, ATabChangeRequestSwitchesByTitleAndAnUnknownTitleDoesNothing) {
    auto* page = open({"goods_see"});
    ASSERT_NE(page, nullptr);
    int changes = 0;
    // Counts changes of the tabs router, so a request that switched somewhere and back would still
    // be noticed.
    page->tabsRouter()->addListener([&] { ++changes; });
    // Customers is no tab here: the request after it proves it was heard and changed nothing
    core_module::EventHub::fire(DashboardTabChangedEvent{QStringLiteral("Customers")});
    core_module::EventHub::fire(DashboardTabChangedEvent{QStringLiteral("More")});
    // The request is acted on some time after it is fired, so the test waits for its effect. By
    // then the earlier request for Customers has been heard too, and a count of one shows it
    // changed nothing.
    ASSERT_TRUE(spinUntil([&] { return page->currentTabPage() == page->tabPages()[2]; }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(navigator->currentTabIndex(), 2);
    // A second request, starting from a tab that was itself reached by one, shows that the page
    // goes on listening.
    core_module::EventHub::fire(DashboardTabChangedEvent{QStringLiteral("Products")});
    ASSERT_TRUE(spinUntil([&] { return page->currentTabPage() == page->tabPages()[1]; }));
}

// The codes in the last two sets are real permissions that bring neither a module tab nor More, so
// they must end like the empty set.
TEST_F(ErpDashboardFrameTest, WithoutAModulePermissionOnlyTheNoPermissionHomeShows) {
    for (const QStringList& codes :
         {QStringList{}, QStringList{"imy_add"}, QStringList{"stock_see", "posCashier_see"}}) {
        SCOPED_TRACE(codes.join(",").toStdString());
        auto* page = open(codes);
        ASSERT_NE(page, nullptr);
        // With no tabs there is no bar and no tab page. The home page is kept apart in
        // noPermissionHome, so code reading the bar or tabPages must expect both cases.
        EXPECT_EQ(page->bottomBar(), nullptr);
        EXPECT_TRUE(page->tabPages().empty());
        ASSERT_NE(page->noPermissionHome(), nullptr);
        EXPECT_TRUE(page->noPermissionHome()->noPermission());
        // The search goes through all levels below the page, so the text is found however deep the
        // notice is nested.
        QStringList texts;
        for (auto* text : page->noPermissionHome()->findChildren<core_module::TextView*>())
            texts << text->text();
        EXPECT_TRUE(texts.contains("No Permission"));
    }
}

// The same three permissions give two orders: the More page lists customer, sales, product as the
// menu does, while the bar shows sales, products, customers as the default tabs do.
TEST_F(ErpDashboardFrameTest, TheMorePageListsPermittedModulesWithPagesAndATapShowsTheirTab) {
    auto* page = open({"goods_see", "customer_see", "sor_see"});
    ASSERT_NE(page, nullptr);
    auto* menu = qobject_cast<MenuPage*>(page->tabPages().back().data());
    ASSERT_NE(menu, nullptr);
    // the tab's page is the module entries and nothing else
    const auto shown = menu->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front(), menu->morePage());
    EXPECT_EQ(menu->morePage()->items(),
              (std::vector<MoreItem>{MoreItem::customer, MoreItem::sales, MoreItem::product}));
    // the sales list leads the middle tabs
    EXPECT_EQ(barTitles(*page), (QStringList{"Home", "Sales", "Products", "Customers", "More"}));
    EXPECT_NE(qobject_cast<SalesOrdersPage*>(page->tabPages()[1].data()), nullptr);
    const auto tiles = menu->morePage()->tiles();
    ASSERT_EQ(tiles.size(), 3u);
    // The tile carries the singular title of the More page, while the same module's tab is called
    // Products.
    EXPECT_EQ(tiles[2]->tapArea()->accessibleName(), "Product");

    // More is opened first, so the tap below has to move away from it for the check to pass.
    pressAccessibly(barItem(*page, "More"));
    ASSERT_EQ(page->currentTabPage(), menu);
    pressAccessibly(tiles[2]->tapArea());
    // Index 2 means two things here: the third tile is product in the menu order, and the third
    // tab is Products after Home and Sales.
    EXPECT_EQ(page->currentTabPage(), page->tabPages()[2]);
    EXPECT_EQ(router->stack().size(), 1u);  // shown as its tab, nothing pushed
}

// Calls the builder directly, without a router, once with no arguments and once with noPermission
// set.
TEST(ErpHomePage, TheHomeRouteBuildsItsPageFromItsArguments) {
    const auto& builder = erpRoutePages().at("HomeRoute");
    HomeRouteArgs blocked;
    blocked.noPermission = true;
    // Route arguments may be missing; the page is then built as if noPermission were false. The
    // builder returns a page without a parent, so the test owns it.
    std::unique_ptr<QWidget> plain(builder(core_module::PageRouteInfo(QStringLiteral("HomeRoute"))));
    std::unique_ptr<QWidget> notice(builder(core_module::argsRoute(kErpHomeRouteName, blocked)));
    ASSERT_NE(qobject_cast<HomePage*>(plain.get()), nullptr);
    EXPECT_FALSE(static_cast<HomePage*>(plain.get())->noPermission());
    // The notice is not created at all in the normal case, rather than created and hidden.
    EXPECT_EQ(plain->findChild<HomeNoPermission*>(), nullptr);
    EXPECT_TRUE(static_cast<HomePage*>(notice.get())->noPermission());
    EXPECT_NE(notice->findChild<HomeNoPermission*>(), nullptr);
    EXPECT_EQ(blocked.toString(), "HomeRouteArgs{noPermission: true, key: null}");
}

}  // namespace
}  // namespace erp_module::test
