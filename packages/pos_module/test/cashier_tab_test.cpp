// The dashboard's desktop layout with the application's own tab pages: its cashier tab is the real
// cashier page, reading the store's goods through the sync thread and the dashboard's cart bloc.
#include "pos_module/src/screen/dashboard/pos_dashboard_desktop_layout.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/services/app/app_bloc.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/desk/cart_list_desk_layout.h"
#include "pos_module/src/screen/cashier/page/cashier_page.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_controls.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/screen/goods/goods_list_desktop_layout.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/store_goods_fixture.h"
#include "pos_module/test/user_open_service_stub.h"
#include "zq_http_kit/src/connection_checker_service.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pos_module {
namespace {

using core_module::DI;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// Sets how many goods SetUp stores, with ids from 1 up to this value, and is also the count
// expected in the goods bloc's total and the grid's cells.
constexpr int64_t kTabGoods = 3;

// Goods N of the fixture's store: "Tab goods N", one SKU at "N.5".
data_module::GoodsEntity tabGoods(int64_t id) {
    // The id is worked into every visible value to keep the goods apart: id 2 gives "Tab goods 2"
    // at "2.5" with the barcode "772".
    auto goods = testing::storePieceGoods(id, "Tab goods " + std::to_string(id), std::to_string(id) + ".5");
    (*goods.skuData)[0].barcode = "77" + std::to_string(id);
    return goods;
}

// Brings up the sync thread, a store database with goods, and the cart objects in DI, but no
// layout. A test calls openLayout itself, and TearDown copes with a test that did not.
class CashierTabTest : public testing::PosSyncThreadFixture, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        PosSyncThreadFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this check is
        // what stops the rest from running on a half-built fixture.
        if (HasFatalFailure()) return;
        // Being static, the English texts are loaded once per process and then shared by the tests
        // of this fixture.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        openStoreDatabases();
        data_module::GoodsInsertMessage insert;
        insert.storeId = testing::kFixtureStoreId;
        for (int64_t id = 1; id <= kTabGoods; ++id)
            insert.goods.push_back(data_module::JsonMap(tabGoods(id).toJson()));
        // Waits for the sync thread's answer, so the goods are stored before any page can query
        // them. The assertion below needs both an answer that is not an error and a value of true.
        const auto inserted = pavu_test::await(worker.sendMessage<bool>(std::move(insert)));
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
        // The session, cart manager and cart bloc go into DI because the layout options filled in
        // openLayout do not carry them. They have to be registered before the layout is created.
        DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
        carts = std::make_shared<CartDataManager>(testing::kFixtureStoreId, 1, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        // The bloc works on the same CartDataManager that was just registered, so whoever resolves
        // either one from DI sees the same cart.
        cart = std::make_shared<CartListBloc>(carts);
        DI::registerSingleton<CartListBloc>(cart);
        showRootWindow({1440, 900});
    }
    // The order matters: the widgets go first while the blocs they show are still open, then the
    // blocs are closed, then the registrations are removed, and the sync thread goes last with the
    // base class.
    void TearDown() override {
        delete layout;
        // Only openLayout creates the dashboard bloc, so it is null when a test never opened the
        // layout.
        if (bloc) bloc->close();
        appBloc->close();
        cart->close();
        DI::unregister<CartListBloc>();
        DI::unregister<CartDataManager>();
        DI::unregister<PosSession>();
        DI::unregister<core_module::AppNavigator>();
        PosSyncThreadFixture::TearDown();
    }

    // The layout with no page of its own for the tabs: the route table's pages are used.
    void openLayout() {
        service_module::OpenUserPermission cashierOnly;
        cashierOnly.posCashierSee = true;
        // The same permission object goes to the user service stub and to the session callback, so
        // both sources agree that only the cashier may be seen.
        user->granted = cashierOnly;
        PosDashboardSession session;
        session.store = {testing::kFixtureStoreId, QStringLiteral("Main Street")};
        session.stores = {session.store};
        session.permission = [cashierOnly] { return cashierOnly; };
        session.userName = [] { return QStringLiteral("Ana Cashier"); };
        session.mail = [] { return QString(); };
        session.headImg = [] { return QString(); };
        session.phone = [] { return QString(); };
        session.loginMethod = []() -> QCoro::Task<std::optional<int>> { co_return 1; };
        session.user = user;
        // The session is moved into the bloc here, so every field has to be filled in before this
        // line.
        bloc = std::make_shared<PosDashboardBloc>(std::move(session));
        PosDashboardDesktopLayoutOptions options;
        options.bloc = bloc;
        options.navigator = navigator;
        options.appBloc = appBloc;
        options.user = user;
        options.connection = &connection;
        // The window is the Qt parent, yet TearDown deletes the layout explicitly to have it gone
        // before the blocs close; a deleted child removes itself from its parent, so it is not
        // deleted twice.
        layout = new PosDashboardDesktopLayout(std::move(options), &window);
        layout->setGeometry(window.rect());
        layout->show();
        // Tabs and router are set up through the event loop. Waiting for both keeps a test from
        // calling tabsRouter() while it still gives null.
        ASSERT_TRUE(spinUntil([&] { return !bloc->state().tabItems.empty() && layout->tabsRouter(); }));
        ASSERT_TRUE(spinPastQueued());  // the states emitted so far have reached the layout
    }

    std::shared_ptr<core_module::AppBloc> appBloc =
        std::make_shared<core_module::AppBloc>(core_module::LanguageMode::en, QColor());
    std::shared_ptr<testing::UserOpenServiceStub> user = std::make_shared<testing::UserOpenServiceStub>();
    // The lookup is replaced by a coroutine that answers found for every host, so its outcome does
    // not depend on the network of the machine running the test.
    zq_http_kit::ConnectionCheckerService connection{zq_http_kit::ConnectionCheckerService::Options{
        .targets = {{"a.example", ""}},
        .lookup = [](std::string, zq_http_kit::Duration)
            -> QCoro::Task<zq_http_kit::ConnectionCheckerService::LookupOutcome> {
            co_return zq_http_kit::ConnectionCheckerService::LookupOutcome::found;
        }}};
    std::shared_ptr<PosDashboardBloc> bloc;
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<CartListBloc> cart;
    PosDashboardDesktopLayout* layout = nullptr;
};

TEST_F(CashierTabTest, TheCashierTabShowsTheCashierPageOverTheStoresGoodsAndKeepsIt) {
    openLayout();
    // This is a reference into the router, which belongs to the layout, so it is usable only while
    // the layout lives.
    const auto& tabs = layout->tabsRouter()->tabs();
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.front().name, "CashierTab");
    EXPECT_EQ(layout->tabsRouter()->activeIndex(), 0);

    // QPointer turns null when the widget is destroyed. That lets the end of the test tell a page
    // that was kept from one that was deleted and built again.
    QPointer<CashierPage> page = qobject_cast<CashierPage*>(layout->activeTabPage());
    ASSERT_TRUE(page) << "the cashier tab shows "
                      << (layout->activeTabPage() ? layout->activeTabPage()->metaObject()->className()
                                                  : "none");
    EXPECT_TRUE(page->isVisible());
    // the page reads the store's goods through the sync thread
    ASSERT_TRUE(spinUntil(
        [&] { return page->goodsBloc().state().totalSize == kTabGoods && !page->grid()->cells().empty(); }));
    // The wait above only needs a non-empty grid; this checks that each stored item got its own
    // cell.
    EXPECT_EQ(static_cast<int64_t>(page->grid()->cells().size()), kTabGoods);
    ASSERT_NE(page->cartPanel(), nullptr);

    // a tab without a page of its own shows its title; coming back finds the same cashier page
    layout->switchTab(1);
    ASSERT_TRUE(spinUntil([&] { return layout->activeTabPage() != page; }));
    // The wait above proves only that another widget is active; the failed cast also rules out a
    // second cashier page.
    EXPECT_EQ(qobject_cast<CashierPage*>(layout->activeTabPage()), nullptr);
    layout->switchTab(0);
    // Compares addresses: switching back has to show the very page found at the start, with its
    // state, not a fresh one of the same class.
    ASSERT_TRUE(spinUntil([&] { return layout->activeTabPage() == page.data(); }));
    EXPECT_TRUE(page);
}

}  // namespace
}  // namespace pos_module
