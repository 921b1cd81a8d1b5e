// The goods page of a narrow window, reached through the router, over a real store database owned
// by the sync thread and tools/devserver: chips, search, the endless grid, the filter side sheet,
// the sort sheet, the cart bar and the flights into the cart icon.
#include "pos_module/src/screen/cashier/mobile/goods_list_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/animation/fly_animation_manager.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/popup/pavu_segmented_option_group.h"
#include "core_module/src/ui/popup/pavu_sort_filter_panel.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/router/pos_router_binding.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/desk/cart_statistics_bottom.h"
#include "pos_module/src/screen/cashier/page/cashier_actions.h"
#include "pos_module/src/screen/goods/goods_filter_top_page.h"
#include "pos_module/src/screen/goods/sku_grid_cell.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::GoodsSortField;
using pavu_test::await;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;
using zu_devora_zar::SingleGestureDetector;

// The same id goes into the session, the price cache, the cart manager, the inserted goods and the
// category row. Change it in one place alone and the page would look in a store that has no goods.
constexpr int64_t kPhoneStoreId = 733;
// An odd number on purpose for the counts below: ids 1 to 45 give 23 odd goods in category 100 and
// 22 even ones in 200, so the two totals differ and a wrong category shows at once.
constexpr int64_t kPhoneGoods = 45;
constexpr int kPhoneWidth = 390;
constexpr int kPhoneHeight = 844;
// These four paths are what the fixture's server answers with fixed bodies, so prices, stock,
// sales and activities add nothing to the seeded goods.
const char* const kPhonePricePath = "/api/base/storeGoods/listBasicPriceInfo";
const char* const kPhoneStockPath = "/api/inventory/posStock/listProductStock";
const char* const kPhoneSalesPath = "/api/base/storeGoods/listProductSalesVolume";
const char* const kPhoneActivityPath = "/api/base/storeGoods/runningActivityMainGoodsRecordV3";

// Goods N: "Item N", SKU N*10 at "N.5", odd ones in category 100, even ones in 200, sales N;
// goods 1 a bundle, 2 a price drop, 3 a gift.
data_module::GoodsEntity phoneGoods(int64_t id) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = id;
    spu.goodsId = id;
    spu.name = "Item " + std::to_string(id);
    spu.publishStatus = 1;
    // The unit id 7 appears three times, here, in the unit list and on the SKU. The three have to
    // agree, or the SKU would point at a unit its goods does not list.
    spu.goodUnitId = 7;
    spu.firstCategoryId = id % 2 ? 100 : 200;
    // Sales equal to the id make the default order predictable: high to low starts with goods 45
    // and ends with goods 1.
    spu.sales = core_module::QuantityElement::from(id);
    data_module::GoodsSpuDataMultiUnitData unit;
    unit.goodUnitId = 7;
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    // Goods 1, 2 and 3 are the whole set with a promotion, one kind each. The filter tests count
    // on it: any promotion gives 3 goods, price drop within category 200 gives goods 2 alone.
    spu.isBundle = id == 1;
    spu.isPriceDrop = id == 2;
    spu.isGiftPurchase = id == 3;
    goods.spuData = std::move(spu);
    data_module::GoodsSkuData sku;
    // The two ids of a SKU differ, so mixing them up is visible. Goods 2 gets id 20, skuId 21 and
    // the price "2.5".
    sku.id = id * 10;
    sku.skuId = id * 10 + 1;
    sku.goodUnitId = 7;
    sku.retailPrice = std::to_string(id) + ".5";
    sku.publishStatus = 1;
    sku.priceDropDiscountRate = id == 2 ? 15 : 0;
    goods.skuData = std::vector<data_module::GoodsSkuData>{sku};
    return goods;
}

// Wraps a payload in the reply envelope. A list of pairs that start with a string becomes a JSON
// object, so phoneBody(nullptr) gives {"code":"1","info":null,"message":"ok"}.
std::string phoneBody(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Builds a label in place of a real page. The object name is the part that matters, since
// shownRoute() reads it to tell which route is on top.
QWidget* phoneStandIn(const core_module::PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// Reads the ids from the bloc's state across all loaded pages, in query order. shownIds() is its
// counterpart for the widgets, and the tests compare both with the same expected goods.
std::vector<int64_t> phoneIds(const GoodsListState& state) {
    std::vector<int64_t> ids;
    for (const auto& item : state.pagingState.items()) ids.push_back(item.goodsId);
    return ids;
}

// A tap on a shared button or a tap area, as the mouse gives it.
void phonePress(QWidget* control) {
    // The control may be a gesture detector itself or a button box that holds one, so both casts
    // are tried. A null pointer or another kind of widget fails both, and nothing happens.
    if (auto* area = qobject_cast<SingleGestureDetector*>(control)) {
        area->tap();
        return;
    }
    if (auto* button = qobject_cast<core_module::detail::ButtonBox*>(control))
        button->gestureDetector()->tap();
}

QStringList phoneChipNames(const GoodsListMobileLayout& layout) {
    QStringList names;
    for (auto* chip : layout.chips()) names << chip->accessibleName();
    return names;
}

// Holds the services, the router and the window of one test. SetUp() builds them from the server
// upwards, TearDown() takes them apart from the view downwards, and a test calls open() before it
// uses page, bloc() or layout(), which all rest on the page pointer set there.
class GoodsListPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        pos_module::testing::loadTexts("en");
        // The server comes up before the store services because they are given its base URL. The
        // fixed replies are added before that too, so no request can arrive ahead of them.
        ASSERT_GT(server.start(), 0);
        server.addFault({.path = kPhonePricePath, .body = phoneBody(nlohmann::json::array())});
        server.addFault(
            {.path = kPhoneActivityPath, .body = phoneBody({{"offlineData", nlohmann::json::array()}})});
        server.addFault({.path = kPhoneSalesPath, .body = phoneBody(nullptr)});
        server.addFault({.path = kPhoneStockPath, .body = phoneBody(nullptr)});
        testing::startStoreServices(worker, std::make_shared<testing::StoreSession>(kPhoneStoreId),
                                    server.baseUrl());
        // The fetch callback reports success without fetching, so the cache adds no prices of its
        // own to what the seeded goods carry.
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(std::make_shared<GoodsRetailPriceMemoryCache>(
            kPhoneStoreId, [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                co_return true;
            }));
        carts = std::make_shared<CartDataManager>(kPhoneStoreId, 1, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        seedStore();
        // The fixture keeps the same bloc that it registers, so a test can read the cart that taps
        // on the page have filled.
        cart = std::make_shared<CartListBloc>(
            carts, std::make_shared<GoodsRepository>([]() -> QCoro::Task<bool> { co_return true; }));
        DI::registerSingleton<CartListBloc>(cart);

        // the pages built elsewhere stand in for themselves
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<POSRouterBinding>(PosRoutePages{{"PosOrderRoute", &phoneStandIn},
                                                                 {"SuspendOrderRoute", &phoneStandIn},
                                                                 {"PosCartListRoute", &phoneStandIn},
                                                                 {"ScanItemRoute", &phoneStandIn}})});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        // The navigator is registered and installed as the route host before the view exists, so
        // both are in place by the time a page is pushed.
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        window.resize(kPhoneWidth, kPhoneHeight);
        // Errors from building a route are counted instead of thrown, and a test can then check
        // that the count stayed at zero.
        view = new core_module::RouterView(
            router, [this](std::exception_ptr) { ++routeErrors; }, &window);
        // Window and view are sized separately, here and wherever a test changes the width.
        // Resizing the window alone is not relied on to resize the view.
        view->resize(kPhoneWidth, kPhoneHeight);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        window.hide();
        // The view is a child of the window and would otherwise live until the fixture is
        // destroyed. Deleting it here, then flushing deferred deletes, takes the pages down while
        // the navigator, the cart and the worker still exist.
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Empty handlers replace those installed in SetUp(), so nothing opened after this test
        // reaches a navigator that is gone.
        core_module::RouteHost::install({}, {});
        DI::unregister<core_module::AppNavigator>();
        navigator.reset();
        router.reset();
        // The bloc is closed by the fixture that created it, before the registry and the member
        // let go of it and before the worker below it stops.
        cart->close();
        DI::unregister<CartListBloc>();
        cart.reset();
        DI::unregister<CartDataManager>();
        DI::unregister<GoodsRetailPriceMemoryCache>();
        testing::stopStoreServices(worker);
        server.stop();
    }
    void seedStore() {
        // This opens the databases in the temporary directory and has to come first: the insert
        // message and the sqlite3 command below both need store.db to exist.
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        data_module::GoodsInsertMessage insert;
        insert.storeId = kPhoneStoreId;
        for (int64_t id = 1; id <= kPhoneGoods; ++id)
            insert.goods.push_back(data_module::JsonMap(phoneGoods(id).toJson()));
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        // Two things can go wrong, the message itself and the insert it asked for. The result must
        // be on the right side and also hold true; a missing value counts as false.
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
        // The category row is written by the sqlite3 command line tool, a separate process,
        // straight into store.db. The tool has to be on the PATH. If it cannot start,
        // waitForFinished() returns false and the assertion below fails.
        QProcess shell;
        shell.start(
            QStringLiteral("sqlite3"),
            {QString::fromStdString((std::filesystem::path(dir.path().toStdString()) / "store.db").string()),
             QStringLiteral("INSERT INTO category (store_id, meta) VALUES (%1, "
                            "'[{\"id\":\"100\",\"name\":\"Phones\"},{\"id\":\"200\",\"name\":\"Cases\"},"
                            "{\"id\":\"300\"}]')")
                 .arg(kPhoneStoreId)});
        ASSERT_TRUE(shell.waitForFinished(20000));
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    }
    // "/posGoodsList" through the router, its first page loaded with everything the bloc asked
    // for at its start, and drawn.
    void open() {
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("PosOrderRoute")));  // the page below
        (void)navigator->pushName(QStringLiteral("/posGoodsList"));
        ASSERT_TRUE(spinUntil([&] { return (page = window.findChild<GoodsListPage*>()) != nullptr; }));
        ASSERT_TRUE(spinUntil([&] {
            // Four categories are the three seeded ones plus "All". Waiting for the total, the
            // categories, the cells and an idle bloc together keeps a late reply from changing the
            // state in the middle of a test.
            return bloc().state().totalSize == kPhoneGoods && bloc().state().categories.size() == 4 &&
                   !layout().cells().empty() && !bloc().isWorking();
        }));
        ASSERT_TRUE(spinPastQueued());
        // a test taps faster than a person: each tap comes a second after the one before
        for (auto* button :
             {layout().moreButton(), layout().sortButton(), layout().suspendButton(), layout().scanButton()})
            button->setClock(
                [clock = std::make_shared<int64_t>(0)] { return std::chrono::milliseconds(*clock += 1000); });
    }
    GoodsListBloc& bloc() const { return page->bloc(); }
    GoodsListMobileLayout& layout() const { return *page->mobileLayout(); }
    // Not loading is not enough, because that is also true before the first load. The pages must
    // exist and the bloc must have finished its other work.
    bool loaded() const {
        const auto& paging = bloc().state().pagingState;
        return !paging.isLoading && paging.pages.has_value() && !bloc().isWorking();
    }
    // Waits until the grid shows page 1 alone of the bloc's query, drawn.
    void waitPageOne() {
        // Comparing the keys with {1} rejects a state that still holds pages 1 and 2 of the query
        // before. A fatal failure leaves just this function, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(spinUntil(
            [&] { return loaded() && bloc().state().pagingState.keys == std::vector<int64_t>{1}; }));
        ASSERT_TRUE(spinPastQueued());
        // deleteLater() merely posts an event. Sending those events here removes the widgets
        // already given up, which a search for children would otherwise still find.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The goods the grid's cells show, in order.
    std::vector<int64_t> shownIds() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<SkuGridCell*> cells = layout().cells();
        std::sort(cells.begin(), cells.end(), [](SkuGridCell* a, SkuGridCell* b) {
            // The order of cells() is not taken to be the order on screen, so cells are compared
            // by row first and column second. A cell at y 0, x 250 comes before one at y 180, x
            // 10.
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        std::vector<int64_t> ids;
        for (auto* cell : cells) ids.push_back(cell->goods().goodsId);
        return ids;
    }
    core_module::DialogRoute* layer() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A dismissed route can remain a child of the window for a while, so popped ones are
        // passed over. Null means that no dialog is open, which is how the tests wait for one to
        // close.
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped()) return route;
        return nullptr;
    }
    // Taps the filter button and waits until the open dialog holds the filter sheet. If it never
    // does, sheet stays null and is returned that way, so callers assert on it before use.
    GoodsFilterTopPage* openFilter() {
        layout().moreButton()->tap();
        GoodsFilterTopPage* sheet = nullptr;
        spinUntil([&] {
            auto* shown = layer();
            return shown && (sheet = qobject_cast<GoodsFilterTopPage*>(shown->content())) != nullptr;
        });
        return sheet;
    }
    // Finds an option by the name it gives to accessibility tools, which follows the English texts
    // loaded in SetUp(). The result is null if no option has that name.
    static SingleGestureDetector* named(const std::vector<SingleGestureDetector*>& options,
                                        const QString& name) {
        for (auto* option : options)
            if (option->accessibleName() == name) return option;
        return nullptr;
    }
    bool pageGone() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChild<GoodsListPage*>() == nullptr;
    }
    QString shownRoute() const {
        auto* current = view->currentPage();
        return current ? current->objectName() : QString();
    }

    // Members are destroyed in reverse order, so the directory declared first is removed last,
    // after the worker that had its database files open.
    QTemporaryDir dir;
    devserver::DevServer server;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<CartListBloc> cart;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    QWidget window;
    core_module::RouterView* view = nullptr;
    GoodsListPage* page = nullptr;
    int routeErrors = 0;
};

TEST_F(GoodsListPageTest, ThePathOpensThePageWhichShowsTheNarrowLayoutAtPhoneSizeOnly) {
    open();
    EXPECT_EQ(routeErrors, 0);
    EXPECT_EQ(page->shownLayout(), page->mobileLayout());
    EXPECT_TRUE(layout().searchBar()->isVisible());
    EXPECT_EQ(layout().searchBar()->textBox()->maxLength(), GoodsListMobileLayout::kSearchMaxLength);
    EXPECT_EQ(layout().searchBar()->textBox()->placeholderText(),
              QStringLiteral("Product/ SKU No./ Product No./ Barcode"));
    for (QWidget* control : std::initializer_list<QWidget*>{layout().suspendButton(), layout().scanButton(),
                                                            layout().sortButton(), layout().moreButton()}) {
        SCOPED_TRACE(control->accessibleName().toStdString());
        EXPECT_FALSE(control->accessibleName().isEmpty());
        EXPECT_TRUE(control->isVisible());
    }

    // the chips in order, "--" for the nameless one, "All" chosen
    EXPECT_EQ(phoneChipNames(layout()), (QStringList{"All", "Phones", "Cases", "--"}));
    EXPECT_TRUE(layout().chips()[0]->property("selected").toBool());
    EXPECT_FALSE(layout().chips()[1]->property("selected").toBool());

    // three columns, each cell (width - 48) / 3 + 56 high
    auto cells = layout().cells();
    ASSERT_GE(cells.size(), 6u);
    std::set<int> columns;
    for (auto* cell : cells) columns.insert(cell->x());
    EXPECT_EQ(columns.size(), 3u);
    // For the width 390 the sum is (390 - 48) / 3 = 114, plus 56, which is the 170 expected on the
    // next line. This line checks that a real cell follows the same function.
    EXPECT_EQ(cells[0]->height(), GoodsListMobileLayout::cellHeightFor(layout().width()));
    EXPECT_EQ(GoodsListMobileLayout::cellHeightFor(390), 170);
    EXPECT_EQ(shownIds().front(), 45);  // sales, high to low
    // The picture is kept for a person to look at. The test checks that it can be written, not
    // what it shows.
    const auto shot = pavu_test::binaryDir() / "goods_list_phone.png";
    EXPECT_TRUE(window.grab().save(QString::fromStdString(shot.string())));

    // a wide window shows nothing of it
    window.resize(1000, 700);
    view->resize(1000, 700);
    ASSERT_TRUE(spinUntil([&] { return page->shownLayout() != page->mobileLayout(); }));
    // The narrow layout still exists here, merely hidden, which is why layout() can be used in a
    // wide window and the same object is shown again after the window shrinks.
    EXPECT_FALSE(layout().isVisible());
    window.resize(kPhoneWidth, kPhoneHeight);
    view->resize(kPhoneWidth, kPhoneHeight);
    ASSERT_TRUE(spinUntil([&] { return page->shownLayout() == page->mobileLayout(); }));
}

TEST_F(GoodsListPageTest, EverySearchChipFilterAndSortShowsPageOneOfTheNewQueryWithoutAPull) {
    open();
    // One step of the table below. Steps build on each other: each starts from the query the last
    // one left, so "chip All" undoes "chip" and "no filter" undoes "filter". Reordering them
    // changes the expected totals.
    struct Case {
        const char* what;
        std::function<void()> act;
        int64_t total;
        int64_t first;
    };
    const std::vector<Case> cases{
        {"search", [&] { layout().onSearch(QStringLiteral("Item 3")); }, 14, 43},
        {"empty search lists all goods again", [&] { layout().onSearch(QString()); }, kPhoneGoods, 45},
        {"chip", [&] { layout().chips()[2]->tap(); }, 22, 44},
        {"chip All", [&] { layout().chips()[0]->tap(); }, kPhoneGoods, 45},
        {"filter",
         [&] {
             // Any running promotion leaves goods 1, 2 and 3. Goods 3 leads because its sales are
             // the highest of the three.
             bloc().add(GoodsListAppFilter{"-1", goods_promotion::any});
         },
         3, 3},
        {"no filter",
         [&] {
             // An empty optional switches the promotion filter off, whereas goods_promotion::any
             // is a filter in its own right.
             bloc().add(GoodsListAppFilter{"-1", std::nullopt});
         },
         kPhoneGoods, 45},
        {"sort",
         [&] {
             // Oldest first brings goods 1 to the front, the opposite end from the default order,
             // so a sort that was ignored could not pass.
             bloc().add(
                 GoodsListApplySortFilterEvent{GoodsSortField::newProducts, GoodsSortDirection::lowToHigh});
         },
         kPhoneGoods, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // a second page shown before: the new query starts again from its first
        bloc().add(GoodsListUpdateEvent{ListUpdateType::loadMore});
        // A query whose goods all fit on one page has no second page to wait for, and the right
        // side of the condition accepts that.
        ASSERT_TRUE(spinUntil([&] { return loaded() && bloc().state().pagingState.keys.size() >= 2; }) ||
                    bloc().state().totalSize <= GoodsListBloc::kPageSize);
        c.act();
        ASSERT_TRUE(spinUntil([&] {
            return loaded() && bloc().state().totalSize == c.total &&
                   bloc().state().pagingState.keys == std::vector<int64_t>{1};
        }));
        ASSERT_NO_FATAL_FAILURE(waitPageOne());
        // front() on an empty vector is undefined, so the test stops here if the grid shows
        // nothing.
        ASSERT_FALSE(shownIds().empty());
        EXPECT_EQ(shownIds().front(), c.first);
        EXPECT_EQ(phoneIds(bloc().state()).front(), c.first);
    }
    // The filter steps sent "-1" as the category, so "All" is still the chosen chip.
    EXPECT_TRUE(layout().chips()[0]->property("selected").toBool());
    layout().chips()[3]->tap();  // the nameless category has no goods
    ASSERT_TRUE(spinUntil([&] { return loaded() && bloc().state().totalSize == 0; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(layout().chips()[3]->property("selected").toBool());
    // The cast gives null if the grid shows some other status, such as an error, so the assertion
    // also proves that an empty result is not treated as a failure.
    auto* empty = qobject_cast<core_module::ListEmptyView*>(layout().grid()->statusView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QStringLiteral("No Product"));
    EXPECT_TRUE(shownIds().empty());
}

TEST_F(GoodsListPageTest, TheGridLoadsTheNextPageAtItsEndAndReloadsOnPull) {
    open();
    auto* bar = layout().grid()->scrollArea()->verticalScrollBar();
    for (size_t pages = 2; pages <= 3; ++pages) {
        SCOPED_TRACE(pages);
        ASSERT_TRUE(spinUntil([&] {
            // The maximum grows as cells are added, so the bar is pushed to the end again on every
            // pass. Setting it once would stop short of the new end.
            bar->setValue(bar->maximum());  // scrolled to the end as more cells come
            return loaded() && bloc().state().pagingState.keys.size() >= pages;
        }));
    }
    // The state can hold all 45 goods before the grid has built a cell for each, so scrolling goes
    // on until the grid has caught up.
    ASSERT_TRUE(spinUntil([&] {
        bar->setValue(bar->maximum());
        return layout().grid()->builtItemCount() == int(kPhoneGoods);
    }));
    EXPECT_FALSE(bloc().state().pagingState.hasNextPage);
    bar->setValue(0);
    layout().grid()->refresh();  // the pull, at the top
    ASSERT_NO_FATAL_FAILURE(waitPageOne());
    EXPECT_EQ(phoneIds(bloc().state()).size(), size_t(GoodsListBloc::kPageSize));

    // re-priced at checkout: back to the top; a plain refresh keeps the place
    ASSERT_TRUE(spinUntil([&] {
        bar->setValue(bar->maximum());
        return bar->value() > 0;
    }));
    const int place = bar->value();
    core_module::EventHub::fire(data_module::RefreshGoodsEvent{});
    ASSERT_TRUE(spinUntil([&] { return loaded(); }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(bar->value(), place);
    data_module::RefreshGoodsEvent repriced;
    repriced.scrollToTop = true;
    core_module::EventHub::fire(repriced);
    ASSERT_TRUE(spinUntil([&] { return bar->value() == 0; }));
}

TEST_F(GoodsListPageTest, TheFilterSideSheetSlidesInAndSendsItsChoicesOnlyOnConfirm) {
    open();
    // A category is chosen before the sheet opens, so the test can see the sheet start from the
    // grid's query and not from its defaults. Category 100 has the 23 odd goods.
    bloc().add(GoodsListAppFilter{"100", std::nullopt});
    ASSERT_TRUE(spinUntil([&] { return loaded() && bloc().state().totalSize == 23; }));

    auto* sheet = openFilter();
    ASSERT_NE(sheet, nullptr);
    auto* route = layer();
    EXPECT_EQ(route->objectName(), QStringLiteral("right_bottom_sheet"));
    ASSERT_NE(route->slideIn(), nullptr);
    EXPECT_EQ(route->slideIn()->duration(), 250);
    EXPECT_EQ(route->slideIn()->easingCurve().type(), QEasingCurve::OutCubic);
    // Setting the animation's time by hand shows its first and last positions exactly, whatever
    // the speed of the machine.
    route->slideIn()->setCurrentTime(0);
    EXPECT_GE(sheet->x(), route->width());  // one full width off the right edge
    route->slideIn()->setCurrentTime(250);
    EXPECT_EQ(sheet->width(), GoodsFilterTopPage::kWidth);
    // QRect::right() is left + width - 1, so a sheet flush with the edge of a route 390 wide
    // reports 389.
    EXPECT_EQ(sheet->geometry().right(), route->width() - 1);
    EXPECT_EQ(sheet->height(), route->height());

    // opened with the grid's choices, on the categories tab
    EXPECT_EQ(sheet->currentTab(), 0);
    EXPECT_EQ(sheet->selectedId(), "100");
    EXPECT_EQ(sheet->promotionId(), std::nullopt);
    ASSERT_EQ(sheet->categoryButtons().size(), 4u);
    EXPECT_TRUE(named(sheet->categoryButtons(), "Phones")->property("selected").toBool());
    EXPECT_NE(named(sheet->categoryButtons(), "--"), nullptr);
    for (auto* tile : sheet->promotionTiles()) EXPECT_FALSE(tile->property("selected").toBool());

    named(sheet->categoryButtons(), "Cases")->tap();
    sheet->tabButtons()[1]->tap();
    EXPECT_EQ(sheet->currentTab(), 1);
    auto* priceDrop = named(sheet->promotionTiles(), "Price Drop");
    ASSERT_NE(priceDrop, nullptr);
    priceDrop->tap();
    EXPECT_EQ(sheet->promotionId(), std::optional<int64_t>(goods_promotion::priceDrop));
    EXPECT_EQ(bloc().state().firstlyCategoryId, "100");  // nothing reaches the grid before Confirm
    phonePress(sheet->confirmButton());
    // The two choices meet in one goods: id 2 is the price drop and, being even, is in category
    // 200. A sheet that sent just one of them would list more goods or keep the old category.
    ASSERT_TRUE(spinUntil([&] { return loaded() && phoneIds(bloc().state()) == std::vector<int64_t>{2}; }));
    EXPECT_EQ(bloc().state().firstlyCategoryId, "200");
    EXPECT_EQ(bloc().state().promotion, std::optional<int64_t>(goods_promotion::priceDrop));
    ASSERT_TRUE(spinUntil([&] { return layer() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(waitPageOne());
    EXPECT_EQ(shownIds(), std::vector<int64_t>{2});

    // the selected tile tapped again clears it; "All" sends "-1"
    sheet = openFilter();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->promotionId(), std::optional<int64_t>(goods_promotion::priceDrop));
    named(sheet->promotionTiles(), "Price Drop")->tap();
    EXPECT_EQ(sheet->promotionId(), std::nullopt);
    named(sheet->categoryButtons(), "All")->tap();
    phonePress(sheet->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return loaded() && bloc().state().totalSize == kPhoneGoods; }));
    EXPECT_EQ(bloc().state().firstlyCategoryId, "-1");
    EXPECT_EQ(bloc().state().promotion, std::nullopt);

    // "All Promotions" sends 0: only goods of a running promotion
    sheet = openFilter();
    ASSERT_NE(sheet, nullptr);
    named(sheet->promotionTiles(), "All Promotions")->tap();
    phonePress(sheet->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return loaded() && bloc().state().totalSize == 3; }));
    EXPECT_EQ(bloc().state().promotion, std::optional<int64_t>(goods_promotion::any));

    // the close icon, Cancel and the dimmed background discard the choices
    const auto before = bloc().state();
    const std::vector<std::pair<const char*, std::function<void(GoodsFilterTopPage*)>>> closings{
        {"close icon", [](GoodsFilterTopPage* s) { phonePress(s->closeButton()); }},
        {"cancel", [](GoodsFilterTopPage* s) { phonePress(s->cancelButton()); }},
        {"barrier",
         [&](GoodsFilterTopPage*) { QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const auto& [what, close] : closings) {
        SCOPED_TRACE(what);
        sheet = openFilter();
        ASSERT_NE(sheet, nullptr);
        named(sheet->categoryButtons(), "Cases")->tap();
        // The promotion tiles can be tapped while the categories tab is showing, since tap() is
        // called on the tile directly and not through a mouse click.
        named(sheet->promotionTiles(), "Free Gift")->tap();
        close(sheet);
        ASSERT_TRUE(spinUntil([&] { return layer() == nullptr; }));
        ASSERT_TRUE(spinPastQueued());
        EXPECT_EQ(bloc().state(), before);
        // Closing the sheet must not pop the goods page along with it.
        EXPECT_EQ(router->stack().size(), 2u);  // the page below and this one
    }
}

TEST_F(GoodsListPageTest, TheSortSheetRelabelsForNewAndSendsNothingWhenDismissed) {
    open();
    layout().sortButton()->tap();
    core_module::PavuSortFilterPanel* panel = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        auto* shown = layer();
        return shown &&
               (panel = qobject_cast<core_module::PavuSortFilterPanel*>(shown->content())) != nullptr;
    }));
    ASSERT_EQ(panel->groups().size(), 2);
    EXPECT_EQ(panel->groups()[1]->labelOf(0), QStringLiteral("High to low"));
    // Choosing a field changes the labels of the direction group at once, while the grid's own
    // sort stays as it was until apply().
    panel->choose(QStringLiteral("sort_by"), QStringLiteral("newProducts"));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(panel->groups()[1]->labelOf(0), QStringLiteral("Newest Listed First"));
    EXPECT_EQ(panel->groups()[1]->labelOf(1), QStringLiteral("Oldest Listed First"));
    const auto before = bloc().state();
    QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(5, 5));  // the dimmed background
    ASSERT_TRUE(spinUntil([&] { return layer() == nullptr; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(bloc().state(), before);
    // An unchanged state might still hide a reload that is under way, so the bloc must be idle
    // too.
    EXPECT_FALSE(bloc().isWorking());

    layout().sortButton()->tap();
    ASSERT_TRUE(spinUntil([&] {
        auto* shown = layer();
        return shown &&
               (panel = qobject_cast<core_module::PavuSortFilterPanel*>(shown->content())) != nullptr;
    }));
    EXPECT_EQ(panel->groups()[1]->labelOf(0), QStringLiteral("High to low"));  // a new sheet, the grid's sort
    panel->choose(QStringLiteral("sort_by"), QStringLiteral("newProducts"));
    panel->choose(QStringLiteral("sort_direction"), QStringLiteral("lowToHigh"));
    // The result is held in a local and not awaited. The wait below runs the event loop, which is
    // what lets the new sort reach the grid.
    auto applying = panel->apply();
    ASSERT_TRUE(
        spinUntil([&] { return loaded() && bloc().state().sortField == GoodsSortField::newProducts; }));
    EXPECT_EQ(bloc().state().sortDirection, GoodsSortDirection::lowToHigh);
    ASSERT_NO_FATAL_FAILURE(waitPageOne());
    EXPECT_EQ(shownIds().front(), 1);
}

TEST_F(GoodsListPageTest, AddsFlyIntoTheCartIconEachInItsOwnFlightGoneWhenItLandsOrThePageGoes) {
    open();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto cells = layout().cells();
    ASSERT_GE(cells.size(), 3u);
    auto& flights = layout().flights();
    // The icon is looked up once, and its position is mapped to the window later, because the
    // flying pictures are placed in window coordinates.
    QWidget* target = layout().cartBar()->cartIcon();

    cells[0]->tap();
    cells[1]->tap();
    // held where they are, so a slow machine sees neither land before it looks
    ASSERT_TRUE(spinUntil([&] { return flights.activeFlights() == 2; }));
    // Flights are numbered in the order they start, and a number is not used again: once 0 has
    // landed, the second flight is still number 1 and the next one will be 2.
    auto* first = flights.flight(0);
    auto* second = flights.flight(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->controller()->pause();
    second->controller()->pause();
    ASSERT_TRUE(spinUntil([&] { return cart->state().items.size() == 2; }));
    EXPECT_EQ(first->controller()->duration(), 500);
    first->controller()->setCurrentTime(0);
    EXPECT_EQ(first->geometry().topLeft(), cells[0]->picture()->mapTo(&window, QPoint(0, 0)));

    // each lands on the cart icon and its overlay goes
    const QPoint cartTop = target->mapTo(&window, QPoint(target->width() / 2, 0));
    // Moving the animation to its full 500 ms ends it, even while paused. The geometry can still
    // be read on the next lines because the widget's deletion is deferred and no events run in
    // between.
    first->controller()->setCurrentTime(500);
    EXPECT_EQ(first->geometry().left(), cartTop.x());
    EXPECT_EQ(first->geometry().top(), cartTop.y());
    EXPECT_EQ(flights.activeFlights(), 1);
    EXPECT_EQ(flights.flight(0), nullptr);
    EXPECT_NE(flights.flight(1), nullptr);

    // the cart bar follows the cart
    ASSERT_TRUE(
        spinUntil([&] { return layout().cartBar()->text().startsWith(QStringLiteral("2 Products, 2")); }));

    // a serial batch flies 350 ms later, from a cell still shown only
    CashierDialogs dialogs;
    auto serialLine = cells[2]->goods();
    serialLine.isSerial = true;
    serialLine.serials = {"IMEI-1"};
    // The pointer turns null if the cell's picture is deleted during the delay, so the flight can
    // check its source before it starts.
    const QPointer<QWidget> source(cells[2]->picture());
    // Stands in for the page that picks serial numbers and returns the prepared line. A coroutine
    // lambda reads its captures through the lambda object, so that object has to outlive the call.
    auto chooser = [serialLine](int64_t) -> QCoro::Task<std::optional<SkuLines>> {
        co_return SkuLines{serialLine};
    };
    CashierActions actions(CashierDialogs{.pushSpecificationPage = chooser}, [this] { return cart; });
    const auto fly = [&] { layout().flyToCart(source, serialLine); };
    await(actions.onTapMobileSkuItem(serialLine, source, fly));
    // The tap has been handled but the delay has not passed, so the one active flight is still the
    // paused second one.
    EXPECT_EQ(flights.activeFlights(), 1);
    ASSERT_TRUE(spinUntil([&] { return flights.activeFlights() == 2; }));
    EXPECT_NE(flights.flight(2), nullptr);

    // leaving the page mid-flight takes every flying picture with it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the landed one
    // The two left are the paused flight and the serial one. Flushing deferred deletes first
    // matters, or the landed picture would be counted as a third.
    ASSERT_EQ(window.findChildren<core_module::detail::FlyingPicture*>().size(), 2);
    EXPECT_TRUE(router->pop());
    ASSERT_TRUE(spinUntil([&] { return pageGone(); }));
    EXPECT_TRUE(window.findChildren<core_module::detail::FlyingPicture*>().isEmpty());
    EXPECT_EQ(cart->state().items.size(), 3u);  // what was added stays in the cart
}

TEST_F(GoodsListPageTest, TheCartBarClockAndScanOpenTheirPages) {
    open();
    cart->add(CartListAddSkuItemEvent{layout().cells()[0]->goods()});
    // Adding is asynchronous. No events have run since add(), so the bar still shows the empty
    // cart, and the wait below sees it change.
    EXPECT_TRUE(layout().cartBar()->text().startsWith(QStringLiteral("0 Products, 0")));
    ASSERT_TRUE(
        spinUntil([&] { return layout().cartBar()->text().startsWith(QStringLiteral("1 Products, 1")); }));
    struct Case {
        const char* route;
        std::function<void()> press;
    };
    const std::vector<Case> cases{
        {"PosCartListRoute", [&] { layout().cartBar()->press(); }},
        {"SuspendOrderRoute", [&] { layout().suspendButton()->tap(); }},
        {"ScanItemRoute", [&] { layout().scanButton()->tap(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        c.press();
        ASSERT_TRUE(spinUntil([&] { return shownRoute() == QString::fromLatin1(c.route); }));
        EXPECT_TRUE(router->pop());
        // The next press needs the goods page on top again, so the loop waits for the return
        // before going on.
        ASSERT_TRUE(spinUntil([&] { return shownRoute() == QStringLiteral("GoodsListPage"); }));
    }
    // the page never closes the application's cart bloc
    EXPECT_TRUE(router->pop());
    ASSERT_TRUE(spinUntil([&] { return pageGone(); }));
    // The bloc belongs to the whole application, and other pages go on using it after this one has
    // gone. Here TearDown() closes it.
    EXPECT_FALSE(cart->isClosed());
}

TEST_F(GoodsListPageTest, TheNarrowPageDrawsInTheThemeFontWithFramedControls) {
    // The scope is created before open() so that the page is built under the application's theme,
    // and it lasts until the end of the test, past the report.
    const pavu_test::ApplicationThemeScope theme;
    open();
    // The report lists what it finds as text, so an empty string is a pass and a failure prints
    // the findings themselves.
    EXPECT_EQ(pavu_test::designSystemReport(window), "");
}

}  // namespace
}  // namespace pos_module
