// The ERP route table composed into the application router, with stand-in pages for the rows
// whose pages are built elsewhere.
#include "erp_module/src/router/erp_router_binding.h"

#include "core_module/src/router/route_args.h"
#include "core_module/src/router/router_view.h"
#include "erp_module/src/customer/screen/customer_page.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/goods/bloc/goods_detail_bloc.h"
#include "erp_module/src/goods/screen/goods_detail_page.h"
#include "erp_module/src/goods/screen/goods_manager_page.h"
#include "erp_module/src/goods/screen/goods_price_inventory_page.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_route_table.h"
#include "erp_module/src/sales_order/screen/sales_orders_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_page.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace erp_module::test {
namespace {

using core_module::AppRouter;
using core_module::PageRouteInfo;
using core_module::RouteDeclaration;
using pavu_test::spinUntil;

// The label carries the route name both as text and as object name, so a test can tell which row
// built it. It has no parent when returned, so whoever calls the builder has to own it.
QWidget* erpRouterStandIn(const PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// A stand-in for every root row whose page is not built yet, and for the dashboard's own tabs.
ErpRoutePages erpRouterStandIns() {
    // ERPRouterBinding combines this map with its own page table: a name left out here keeps the
    // program's builder, and a name given here wins over it. The GoodsManagerPage checks rely on
    // the first rule, ErpRouterViewTest on the second.
    ErpRoutePages pages;
    // Only rows without an entry in erpRoutePages() get a label. A label under a name that has a
    // page would replace that page, and the qobject_cast checks further down would fail.
    for (const auto& row : erpRootRoutes())
        if (!erpRoutePages().count(QString::fromLatin1(row.name)))
            pages[QString::fromLatin1(row.name)] = &erpRouterStandIn;
    // HomeRoute and MenuRoute are children of the dashboard but not root rows, so the loop cannot
    // reach them and they are added by name.
    pages["HomeRoute"] = &erpRouterStandIn;
    pages["MenuRoute"] = &erpRouterStandIn;
    return pages;
}

// A binding of one named route, standing for the modules around the ERP one.
class ErpRouterNeighbour : public core_module::RouterBindingBase {
public:
    // With initial set, the binding plays the shell: its route is marked initial and a wild-card
    // redirect to the same path goes with it. Otherwise it adds a single row.
    ErpRouterNeighbour(QString name, QString path, bool initial = false)
        : name_(std::move(name)), path_(std::move(path)), initial_(initial) {}
    // previous holds the rows gathered from the bindings before this one, and they are returned
    // behind its own. That is why the last binding in the list comes first in the router's
    // collection.
    std::vector<RouteDeclaration> routes(std::vector<RouteDeclaration> previous) const override {
        RouteDeclaration route;
        route.name = name_;
        route.path = path_;
        route.initial = initial_;
        route.builder = &erpRouterStandIn;
        std::vector<RouteDeclaration> list{route};
        // The redirect lands ahead of everything in previous. erpRouterWith lists the initial
        // neighbour first, before any other binding has added rows, so the wild card still ends up
        // last in the collection.
        if (initial_) list.push_back(RouteDeclaration::redirect("*", path_));
        list.insert(list.end(), previous.begin(), previous.end());
        return list;
    }

private:
    QString name_, path_;
    bool initial_;
};

// The argument class a failed page build names; empty for any other failure.
QString erpMissingArgsClass(const std::exception_ptr& error) {
    // Throwing the exception again is the way to get at its type. The pointer must not be null,
    // which std::rethrow_exception requires; callers take it from the vector their view's error
    // callback fills.
    try {
        std::rethrow_exception(error);
    } catch (const core_module::MissingOrInvalidParameterError& e) {
        return e.argsClass();
    } catch (...) {
    }
    // Any other exception is swallowed and arrives here, so the caller's comparison with a class
    // name fails as a plain expectation instead of the exception escaping from the test.
    return {};
}

// The order of this list decides the order of the rows, in reverse: SplashRoute is listed first so
// that it and its wild card come last, and LoginRoute is listed last and so leads. Moving an entry
// shifts the fixed indices checked in the next test.
std::shared_ptr<AppRouter> erpRouterWith(ErpRoutePages pages) {
    return std::make_shared<AppRouter>(std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
        std::make_shared<ErpRouterNeighbour>("SplashRoute", "/splash", true),
        std::make_shared<ERPRouterBinding>(std::move(pages)),
        std::make_shared<ErpRouterNeighbour>("WebViewRoute", "/webview"),
        std::make_shared<ErpRouterNeighbour>("PosDashboardRoute", "/posDashboard"),
        std::make_shared<ErpRouterNeighbour>("LoginRoute", "/login")});
}

TEST(ErpRouterBinding, DeclaresItsRowsInTableOrderAfterTheShellInTheBindingOrder) {
    auto router = erpRouterWith(erpRouterStandIns());
    // A reference into the router, which has to outlive it. The size check that follows is fatal
    // because fixed indices come after it: 1 + 3 + 50 + 2 gives 56 rows, at 0 to 55.
    const auto& routes = router->routeCollection();
    // "/" redirect, user, POS, web view, 50 ERP rows, the shell and its wild card
    ASSERT_EQ(routes.size(), 1u + 3u + 50u + 2u);
    // Index 0 is the "/" redirect, so the neighbours start at 1, in the reverse of their order in
    // erpRouterWith.
    EXPECT_EQ(routes[1].name, "LoginRoute");
    EXPECT_EQ(routes[2].name, "PosDashboardRoute");
    EXPECT_EQ(routes[3].name, "WebViewRoute");
    // The ERP rows take indices 4 to 53 in the order of erpRootRoutes(): the reversal works
    // between bindings, not inside one.
    for (size_t i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(routes[4 + i].name, QString::fromLatin1(erpRootRoutes()[i].name));
    }
    // 4 + 50 = 54, which leaves index 55 for the wild card.
    EXPECT_EQ(routes[54].name, "SplashRoute");

    struct Case {
        const char* name;
        const char* path;
    };
    // The paths are spelled out because no single rule derives them from the names:
    // GoodsDetailRoute loses its suffix, SalesOrdersScanItemRoute keeps it, GoodsManagerRoute is
    // hyphenated and DashboardRoute sits at /erp.
    for (const Case& c :
         {Case{"CustomerDetailRoute", "/customersDetail"}, Case{"GoodsDetailRoute", "/goodsDetail"},
          Case{"SalesOrdersScanItemRoute", "/salesOrdersScanItemRoute"}, Case{"DashboardRoute", "/erp"},
          Case{"GoodsManagerRoute", "/goods-manager-route"},
          Case{"TakePhotoOfStore", "/take-photo-of-store"}}) {
        SCOPED_TRACE(c.name);
        const auto* declaration = router->declarationOf(QString::fromLatin1(c.name));
        ASSERT_NE(declaration, nullptr);
        EXPECT_EQ(*declaration->path, QString::fromLatin1(c.path));
    }

    // the program's own binding declares only the rows whose pages exist
    QStringList declared;
    // A default-constructed binding is given no extra pages, so this list reflects the built-in
    // page table alone. It has 50 names, as many as the ERP rows counted above; a row without a
    // page would drop out of it.
    for (const auto& declaration : ERPRouterBinding().declarations()) declared << declaration.name;
    // One joined string checks names, order and completeness together and prints the whole list on
    // a mismatch.
    EXPECT_EQ(declared.join(QLatin1Char(' ')).toStdString(),
              "CustomerDetailRoute CustomerEditorRoute SalesOrdersDetailRoute "
              "GoodsDetailRoute GoodsPriceInventoryRoute GoodsCreateEditRoute SalesOrdersCreationRoute "
              "GoodsOrdersRoute "
              "CartListRoute "
              "CustomerSelectorRoute "
              "SalesOrdersScanItemRoute "
              "ShippingAddressEditRoute MoreEditRoute DeliveryListRoute DeliveryOrderDetailRoute "
              "DeliveryCreationRoute "
              "InvoiceListRoute ReceivePaymentListRoute "
              "TransferStockRoute TransferStockDetailRoute TransferStockCreateRoute TransferStockPickerRoute "
              "TransferStockSelectedProductsRoute TransferStockShipRoute CarrierEditRoute "
              "TransferStockScanRoute TransferStockSerialEditRoute TransferStockSerialScanRoute "
              "TransferStockQtyDetailRoute BatchCreateRoute InvoiceEditRoute InvoiceDetailRoute "
              "ReceivePaymentDetailRoute ReceivePaymentEditRoute "
              "OtherStockListRoute OtherStockDetailRoute OtherStockEditRoute "
              "SalesOrdersRoute "
              "GoodsManagerRoute "
              "CustomerRoute DashboardRoute VisitProcessRoute TakePhotoOfStore AddAddressFromTask "
              "AdditionalRemarkRoute "
              "CheckGoodsDisplay SummaryOfFeedBack SelectLocationRoute CustomFormRoute RarizUziveRoute");
}

TEST(ErpRouterBinding, TheDashboardHasItsTwelveTabRoutesNoneChosenByPath) {
    auto router = erpRouterWith(erpRouterStandIns());
    // The bare path resolves to the dashboard itself and not to one of its tabs.
    ASSERT_EQ(router->match("/erp")->routeName(), "DashboardRoute");
    const auto* dashboard = router->declarationOf("DashboardRoute");
    ASSERT_NE(dashboard, nullptr);
    QStringList children;
    for (const auto& child : dashboard->children) {
        EXPECT_FALSE(child.initial);
        EXPECT_NE(child.kind, core_module::RouteKind::redirect);  // nothing opens by the empty path
        children << child.name;
    }
    // Ten of these names are root rows as well; only HomeRoute and MenuRoute belong to the
    // dashboard alone. The comparison also fixes the order of the tabs.
    EXPECT_EQ(children, (QStringList{"HomeRoute", "SalesOrdersRoute", "TransferStockRoute",
                                     "GoodsManagerRoute", "CustomerRoute", "DeliveryListRoute",
                                     "InvoiceListRoute", "ReceivePaymentListRoute", "OtherStockListRoute",
                                     "OtherStockDetailRoute", "OtherStockEditRoute", "MenuRoute"}));

    // the goods tab is the root row's page
    const auto goodsTab =
        std::find_if(dashboard->children.begin(), dashboard->children.end(),
                     [](const RouteDeclaration& child) { return child.name == "GoodsManagerRoute"; });
    const PageRouteInfo goods(QStringLiteral("GoodsManagerRoute"));
    // A builder called directly returns a page without a parent, so the unique_ptr has to delete
    // it.
    std::unique_ptr<QWidget> inTab(goodsTab->builder(goods));
    std::unique_ptr<QWidget> atRoot(router->declarationOf("GoodsManagerRoute")->builder(goods));
    // qobject_cast gives null for any other widget class, so a label in place of the goods page
    // fails here.
    EXPECT_NE(qobject_cast<GoodsManagerPage*>(inTab.get()), nullptr);
    EXPECT_NE(qobject_cast<GoodsManagerPage*>(atRoot.get()), nullptr);
}

TEST(ErpRouterBinding, TheMenuTableGivesTheGoodsListForTheProductItem) {
    const auto product = erpMenuRoute(ErpMenuItem::product);
    // The lookup returns an optional, so this check is fatal before the dereferences below.
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->routeName, "GoodsManagerRoute");
    EXPECT_EQ(product->route().routeName(), "GoodsManagerRoute");
    // The product item sends no argument object at all, unlike the customer item, which sends one
    // whose fields are all null.
    EXPECT_EQ(product->route().args(), nullptr);
    EXPECT_EQ(erpMenuRoute(ErpMenuItem::receivePayment)->routeName, "ReceivePaymentListRoute");
}

TEST(ErpRouterBinding, TheTransferListRowItsTabAndTheMenuEntry) {
    // This router holds the ERP binding alone, with no pages passed in, so the page built below
    // comes from the program's own table.
    auto router = std::make_shared<AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<ERPRouterBinding>()});
    const auto transfer = erpMenuRoute(ErpMenuItem::transferStock);
    ASSERT_TRUE(transfer.has_value());
    EXPECT_EQ(transfer->routeName, "TransferStockRoute");
    const PageRouteInfo fromMenu = transfer->route();
    EXPECT_EQ(fromMenu.routeName(), "TransferStockRoute");
    EXPECT_EQ(fromMenu.args(), nullptr);  // the row takes no arguments
    std::unique_ptr<QWidget> page(router->declarationOf("TransferStockRoute")->builder(fromMenu));
    EXPECT_NE(qobject_cast<TransferStockPage*>(page.get()), nullptr);

    // The second router adds the neighbours and the label pages, to show that the dashboard's
    // child of this name still builds the real page.
    auto withTabs = erpRouterWith(erpRouterStandIns());
    // The reference and the iterator found in it point into withTabs, which must stay alive until
    // the tab page is built.
    const auto& children = withTabs->declarationOf("DashboardRoute")->children;
    const auto tab = std::find_if(children.begin(), children.end(), [](const RouteDeclaration& child) {
        return child.name == "TransferStockRoute";
    });
    // find_if returns end() when no child matches, and this fatal check keeps the builder call
    // from dereferencing it.
    ASSERT_NE(tab, children.end());
    std::unique_ptr<QWidget> tabPage(tab->builder(fromMenu));
    EXPECT_NE(qobject_cast<TransferStockPage*>(tabPage.get()), nullptr);
}

TEST(ErpRouterBinding, TheSalesListRowItsTabAndTheMenuEntry) {
    auto router = std::make_shared<AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<ERPRouterBinding>()});
    const auto sales = erpMenuRoute(ErpMenuItem::sales);
    ASSERT_TRUE(sales.has_value());
    EXPECT_EQ(sales->routeName, "SalesOrdersRoute");
    const PageRouteInfo fromMenu = sales->route();
    EXPECT_EQ(fromMenu.args(), nullptr);
    std::unique_ptr<QWidget> page(router->declarationOf("SalesOrdersRoute")->builder(fromMenu));
    EXPECT_NE(qobject_cast<SalesOrdersPage*>(page.get()), nullptr);
    // The tabs are read from the ERP binding alone here, so this one must exist without any page
    // being passed in. It is only looked up, not built.
    const auto& children = router->declarationOf("DashboardRoute")->children;
    EXPECT_TRUE(std::any_of(children.begin(), children.end(),
                            [](const RouteDeclaration& child) { return child.name == "SalesOrdersRoute"; }));
}

TEST(ErpRouterBinding, TheCustomerRowsTheirTabAndTheMenuEntry) {
    auto router = std::make_shared<AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<ERPRouterBinding>()});
    const auto customer = erpMenuRoute(ErpMenuItem::customer);
    ASSERT_TRUE(customer.has_value());
    EXPECT_EQ(customer->routeName, "CustomerRoute");
    const PageRouteInfo fromMenu = customer->route();
    EXPECT_EQ(fromMenu.routeName(), "CustomerRoute");
    // The menu passes an argument object with every field unset, so both its presence and its text
    // are checked; presence is fatal because the text is read through the pointer.
    ASSERT_NE(fromMenu.args(), nullptr);
    EXPECT_EQ(fromMenu.args()->toString(),
              "CustomerRouteArgs{key: null, selectedMode: null, selected: null, onSelected: null}");

    // the menu's object, and no object at all, open the plain list
    for (const PageRouteInfo& route : {fromMenu, PageRouteInfo(QStringLiteral("CustomerRoute"))}) {
        // A mode that is unset and a filter button that exists mark the plain list. The selector
        // further down is the opposite on both points.
        std::unique_ptr<QWidget> page(router->declarationOf("CustomerRoute")->builder(route));
        auto* list = qobject_cast<CustomerPage*>(page.get());
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->bloc()->selectedMode().has_value());
        EXPECT_NE(list->filterButton(), nullptr);
    }
    // the dashboard's tab of the same name is the same page
    auto withTabs = erpRouterWith(erpRouterStandIns());
    const auto& children = withTabs->declarationOf("DashboardRoute")->children;
    const auto customerTab =
        std::find_if(children.begin(), children.end(),
                     [](const RouteDeclaration& child) { return child.name == "CustomerRoute"; });
    ASSERT_NE(customerTab, children.end());
    std::unique_ptr<QWidget> tab(customerTab->builder(PageRouteInfo(QStringLiteral("CustomerRoute"))));
    EXPECT_NE(qobject_cast<CustomerPage*>(tab.get()), nullptr);

    // The text form shows the chosen customers by id, here [30418], and the callback merely as
    // "set", so an empty lambda is enough.
    CustomerSelectorRouteArgs pick;
    pick.selectedMode = CustomerSelectorMode::multi;
    CustomerEntity chosen;
    chosen.id = 30418;
    pick.selected = std::vector<CustomerEntity>{chosen};
    pick.onSelected = [](std::vector<CustomerEntity>) {};
    const PageRouteInfo selector = customerSelectorRoute(pick);
    EXPECT_EQ(
        selector.args()->toString(),
        "CustomerSelectorRouteArgs{key: null, selectedMode: multi, selected: [30418], onSelected: set}");
    std::unique_ptr<QWidget> built(router->declarationOf("CustomerSelectorRoute")->builder(selector));
    auto* selectorPage = qobject_cast<CustomerSelectorPage*>(built.get());
    ASSERT_NE(selectorPage, nullptr);
    // The selector passes its mode on to the list inside it, reached through page(). That list
    // starts with audit status 1 in its state and has no filter button.
    EXPECT_EQ(selectorPage->page()->bloc()->selectedMode(), CustomerSelectorMode::multi);
    EXPECT_EQ(selectorPage->page()->bloc()->state().auditStatus, std::optional<int64_t>(1));
    EXPECT_EQ(selectorPage->page()->filterButton(), nullptr);

    EXPECT_EQ(customerDetailRoute(12).args()->toString(), "CustomerDetailRouteArgs{id: 12, key: null}");
    EXPECT_EQ(customerEditorRoute().args()->toString(), "CustomerEditorRouteArgs{customer: null, key: null}");
}

// Pages built through the router view, with stand-ins that read their argument classes.
class ErpRouterViewTest : public ::testing::Test {
protected:
    // The lambdas and the error callback capture this and write to its vectors, so they may run
    // only while the fixture is alive.
    void SetUp() override {
        auto pages = erpRouterStandIns();
        // argsPage adapts a builder with a typed argument to the route table's builder type. The
        // lambda runs only once an argument object is available, so built gains no entry from a
        // failed push. Both entries replace the program's own goods pages.
        pages["GoodsDetailRoute"] =
            core_module::argsPage<GoodsDetailRouteArgs>([this](const GoodsDetailRouteArgs& a) {
                built.push_back(a.toString());
                return new QLabel(QString::number(a.goodsID));
            });
        pages["GoodsCreateEditRoute"] =
            core_module::argsPage<GoodsCreateEditRouteArgs>([this](const GoodsCreateEditRouteArgs& a) {
                built.push_back(a.toString());
                return new QLabel(QStringLiteral("wizard"));
            });
        router = erpRouterWith(std::move(pages));
        window.resize(800, 600);
        // With window as its parent, the view is deleted by Qt together with the window, and the
        // fixture must not delete it. Each stored exception_ptr keeps its exception alive for a
        // later look.
        view = new core_module::RouterView(
            router, [this](std::exception_ptr error) { errors.push_back(error); }, &window);
        // The window has no layout, so the view does not follow its size and is sized by hand.
        view->resize(800, 600);
        window.show();
    }
    QString missingClass(size_t index) const { return erpMissingArgsClass(errors.at(index)); }

    QWidget window;
    std::shared_ptr<AppRouter> router;
    core_module::RouterView* view = nullptr;
    std::vector<std::exception_ptr> errors;
    std::vector<QString> built;
};

TEST_F(ErpRouterViewTest, ARequiredFieldFailsWithoutArgumentsAndADefaultObjectOpens) {
    (void)router->push(PageRouteInfo(QStringLiteral("GoodsDetailRoute")));
    // Both conditions matter: the error must be reported and the failed route must have left the
    // stack, so that the next push starts from an empty one.
    ASSERT_TRUE(spinUntil([&] { return !errors.empty() && router->stack().empty(); }));
    EXPECT_EQ(missingClass(0), "GoodsDetailRouteArgs");

    (void)router->push(PageRouteInfo(QStringLiteral("GoodsCreateEditRoute")));
    // The failed push recorded nothing, so the first entry can only come from the create/edit
    // page, which got a default object with null fields.
    ASSERT_TRUE(spinUntil([&] { return !built.empty(); }));
    EXPECT_EQ(built.back(), "GoodsCreateEditRouteArgs{goodsId: null, key: null}");

    GoodsDetailRouteArgs goods;
    goods.goodsID = 501;
    (void)router->push(core_module::argsRoute(kGoodsDetailRouteName, goods));
    // Two entries mean the detail page was built this time; the error count below stays at the one
    // from the first push.
    ASSERT_TRUE(spinUntil([&] { return built.size() == 2; }));
    EXPECT_EQ(built.back(), "GoodsDetailRouteArgs{goodsID: 501, key: null}");
    EXPECT_EQ(errors.size(), 1u);
}

// The program's own goods pages: by path without arguments they fail naming their argument class;
// with them they open.
TEST(ErpRouterGoodsPages, OpenWithTheirArgumentsAndFailByPathWithout) {
    // Goods detail and price inventory have pages in the program's table, so no labels are put in
    // for them and the real pages are tested.
    auto router = erpRouterWith(erpRouterStandIns());
    QWidget window;
    std::vector<std::exception_ptr> errors;
    auto* view = new core_module::RouterView(
        router, [&](std::exception_ptr error) { errors.push_back(error); }, &window);
    view->resize(800, 600);
    window.show();
    const auto missing = [&](std::size_t index) { return erpMissingArgsClass(errors.at(index)); };
    for (const char* path : {"/goodsDetail", "/goodsPriceInventory"}) {
        SCOPED_TRACE(path);
        // Counting from the current size makes each path add exactly one error: 0 to 1, then 1 to
        // 2. The stack must also be empty again before the next path is pushed.
        const auto before = errors.size();
        (void)router->pushNamed(QString::fromLatin1(path));
        ASSERT_TRUE(spinUntil([&] { return errors.size() == before + 1 && router->stack().empty(); }));
    }
    // Errors are stored in the order reported, so the indices follow the order of the paths in the
    // loop.
    EXPECT_EQ(missing(0), "GoodsDetailRouteArgs");
    EXPECT_EQ(missing(1), "GoodsPriceInventoryRouteArgs");

    GoodsDetailRouteArgs goods;
    goods.goodsID = 501;
    EXPECT_EQ(goods.toString(), "GoodsDetailRouteArgs{goodsID: 501, key: null}");
    (void)router->push(core_module::argsRoute(kGoodsDetailRouteName, goods));  // what a goods list row pushes
    // The cast stays null while no page or a page of another class is current, so this waits for
    // the detail page itself.
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<GoodsDetailPage*>(view->currentPage()) != nullptr; }));
    EXPECT_EQ(qobject_cast<GoodsDetailPage*>(view->currentPage())->bloc()->goodsID(), 501);

    GoodsPriceInventoryRouteArgs inventory;
    EXPECT_EQ(inventory.toString(), "GoodsPriceInventoryRouteArgs{goodsInfo: null, key: null}");
    // An empty entity will do, since the text form names the object's class and not its contents.
    inventory.goodsInfo = std::make_shared<const GoodsInfoV3Entity>();
    inventory.key = QStringLiteral("k");
    EXPECT_EQ(inventory.toString(),
              "GoodsPriceInventoryRouteArgs{goodsInfo: Instance of 'GoodsInfoV3Entity', key: k}");
    (void)router->push(core_module::argsRoute(kGoodsPriceInventoryRouteName, inventory));
    ASSERT_TRUE(
        spinUntil([&] { return qobject_cast<GoodsPriceInventoryPage*>(view->currentPage()) != nullptr; }));
    // Still the two errors from the pushes by path; opening with arguments added none.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace erp_module::test
