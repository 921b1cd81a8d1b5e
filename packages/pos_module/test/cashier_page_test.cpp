// The cashier page over a real store database owned by the sync thread and tools/devserver: the
// goods side with its bars, the wedge scanner, product taps and the serial-number guard.
#include "pos_module/src/screen/cashier/page/cashier_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/search_bar_debounce.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/desk/cart_list_desk_layout.h"
#include "pos_module/src/screen/cashier/page/cashier_promotion_category_bar.h"
#include "pos_module/src/screen/cashier/page/cashier_top_bar.h"
#include "pos_module/src/screen/cashier/page/goods_sort_filter_config.h"
#include "pos_module/src/screen/cashier/suspend/suspend_order_bar.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/screen/goods/goods_list_desktop_layout.h"
#include "pos_module/src/screen/goods/sku_grid_desk_layout_cell.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/ui/barcode_scanner.h"
#include "pos_module/src/ui/tax_amount_view.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/store_goods_fixture.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::SkuItem;
using pavu_test::await;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// The session, the price cache, the cart manager, the inserted goods and the category row all
// carry this one id, so the page looks in the same store that was seeded.
constexpr int64_t kCashierStoreId = 512;
// The number gives one full page of 20 tiles and a second one of 5. With five names in turn it
// also gives five goods of each name, which the search test counts on.
constexpr int64_t kCashierGoods = 25;
// SetUp gives these four paths canned answers, so what the page asks for at its start never
// depends on the server's own data. The activity path is also counted, through requestsTo.
const char* const kCashierPricePath = "/api/base/storeGoods/listBasicPriceInfo";
const char* const kCashierStockPath = "/api/inventory/posStock/listProductStock";
const char* const kCashierSalesPath = "/api/base/storeGoods/listProductSalesVolume";
const char* const kCashierActivityPath = "/api/base/storeGoods/runningActivityMainGoodsRecordV3";

// Picked by id % 5, so the list starts with the ids divisible by five: goods 5 is "Espresso Beans
// 5" and goods 3 is "Charger 3". Changing its length changes how many goods a search finds.
const char* const kCashierNames[] = {"Espresso Beans", "Oat Milk", "Phone Case", "Charger", "Earbuds"};

// Goods N: a name from the list with N, SKU N*10 (barcode "69N") at "N.5", category 100 or 200.
data_module::GoodsEntity cashierGoods(int64_t id) {
    // Goods 7 takes name 7 % 5 = 2 and becomes "Phone Case 7" at "7.5".
    auto goods = testing::storePieceGoods(id, std::string(kCashierNames[id % 5]) + " " + std::to_string(id),
                                          std::to_string(id) + ".5");
    // Odd ids go to 100 and even ones to 200, the two ids that seedStore writes into the category
    // row. Of 25 goods, 13 are in the first and 12 in the second.
    goods.spuData->firstCategoryId = id % 2 ? 100 : 200;
    // The sales figure equals the id, so no two goods tie when the list is sorted by sales.
    goods.spuData->sales = core_module::QuantityElement::from(id);
    (*goods.skuData)[0].barcode = "69" + std::to_string(id);
    return goods;
}

// Wraps a payload in the envelope of the canned answers. A null payload stays in the body as
// "info":null, so an answer without data is still a well-formed success.
std::string cashierBody(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Builds a cart line with predictable ids: goods 9 gives id 90, skuId 91 and uuid "uuid-9". The
// name is the caller's own text and isn't looked up among the seeded goods. Two calls for one
// goods id give the same uuid, so tests that need two lines of one product set their own.
SkuItem cashierLine(int64_t goodsId, const std::string& name) {
    SkuItem line;
    line.id = goodsId * 10;
    line.skuId = goodsId * 10 + 1;
    line.goodsId = goodsId;
    line.name = name;
    line.originPrice = "12.5";
    line.quantity = core_module::QuantityElement::from(int64_t(1));
    line.unitConvertValue = 1;
    // This is the plain case that needs no chooser; tests clear it to send a tap through the
    // specification dialog.
    line.isSingleSku = true;
    line.uuid = "uuid-" + std::to_string(goodsId);
    return line;
}

// What the scripted dialogs were asked and answer.
struct CashierScript {
    // Goods ids in the order they were asked for. The dialog and the page form of the chooser both
    // record here, so the list doesn't tell which of the two was opened.
    std::vector<int64_t> specAsked;
    // No value stands for a dialog that was closed, an empty vector for one confirmed with nothing
    // chosen. The answer stays set until a test replaces it, so repeated taps get the same one.
    std::optional<std::vector<SkuItem>> specAnswer;
    // Holding the shared pointer keeps each query readable after the tap that made it has
    // finished.
    std::vector<std::shared_ptr<const SerialSelectorQuery>> serialAsked;
    std::optional<std::vector<SkuItem>> serialAnswer;
    std::vector<PresaleOrderInfoParam> presales;
    std::vector<PromotionParameter> promotions;
    // The callbacks are kept, not called, so a test decides when the promotion page answers and
    // with what. They have the same indexes as the promotions above.
    std::vector<PromotionsChosen> promotionCallbacks;
    std::vector<SkuItem> relatedAsked;
    std::optional<SkuItem> relatedAnswer;
    // The flag beside each query tells whether the dialog hides its specification column.
    std::vector<std::pair<GoodsStockVo, bool>> stocks;
    QStringList toasts;
    // The member, and whether the order is to be checked out at once. Without a value the dialog
    // counts as closed and the selection callback isn't called.
    std::optional<std::pair<data_module::MemberEntity, bool>> memberAnswer;
    int memberDialogs = 0;

    // Builds dialogs that record their question and answer at once from the fields above. The
    // lambdas hold a pointer to this script, so it must stay in place and outlive the page that
    // uses them. Answers are read at call time, so a test may change them after the page is open.
    CashierDialogs dialogs() {
        CashierDialogs d;
        d.pickSpecification = [this](int64_t goodsId) -> QCoro::Task<std::optional<SkuLines>> {
            specAsked.push_back(goodsId);
            co_return specAnswer;
        };
        // Both ways to the chooser share one function, so a test gets the same answer whichever
        // the page takes for its layout.
        d.pushSpecificationPage = d.pickSpecification;
        d.pickSerials =
            [this](std::shared_ptr<const SerialSelectorQuery> query) -> QCoro::Task<std::optional<SkuLines>> {
            serialAsked.push_back(query);
            co_return serialAnswer;
        };
        d.showPresaleOrderInfo = [this](PresaleOrderInfoParam param) -> QCoro::Task<> {
            presales.push_back(param);
            co_return;
        };
        // Unlike the other dialogs this one isn't awaited: it returns at once and the choice comes
        // back later through the callback.
        d.openPromotionPage = [this](PromotionParameter parameter, PromotionsChosen chosen) {
            promotions.push_back(parameter);
            promotionCallbacks.push_back(chosen);
        };
        d.pickRelatedPromotion = [this](SkuItem line) -> QCoro::Task<std::optional<SkuItem>> {
            relatedAsked.push_back(line);
            co_return relatedAnswer;
        };
        d.showStock = [this](GoodsStockVo query, bool hide) -> QCoro::Task<> {
            stocks.emplace_back(query, hide);
            co_return;
        };
        d.toast = [this](const QString& text) { toasts << text; };
        return d;
    }
};

// Puts the page on a real sync worker, database and HTTP server, and scripts just what would need
// a person or a steady clock: the dialogs, the scan timing and the question whether a dialog is
// above. Tests call open() first, then act on the page, the cart bloc or the cart manager, and
// wait with spinUntil because most results arrive through the event loop.
class CashierPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Comes before seedStore, which turns the goods into JSON for the insert message.
        data_module::initDataJsonConvert();
        // The tests compare toasts, chip names and labels with their English texts.
        pos_module::testing::loadTexts("en");
        // The server must be running before the services start, since they are given its base URL.
        ASSERT_GT(server.start(), 0);
        // The answers are in place before anything can send a request. This one holds an empty
        // list.
        server.addFault({.path = kCashierPricePath, .body = cashierBody(nlohmann::json::array())});
        // Here the payload is an object with an empty list inside it, not a bare list as for the
        // prices.
        server.addFault(
            {.path = kCashierActivityPath, .body = cashierBody({{"offlineData", nlohmann::json::array()}})});
        server.addFault({.path = kCashierSalesPath, .body = cashierBody(nullptr)});
        server.addFault({.path = kCashierStockPath, .body = cashierBody(nullptr)});
        // From here the worker answers messages; seedStore depends on it.
        testing::startStoreServices(worker, std::make_shared<testing::StoreSession>(kCashierStoreId),
                                    server.baseUrl());
        // The loader reports success without fetching anything, so the cache brings no price
        // traffic into the tests.
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(std::make_shared<GoodsRetailPriceMemoryCache>(
            kCashierStoreId, [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                co_return true;
            }));
        // Tests edit this manager's current cart directly and read the result through the bloc,
        // which works because the bloc below is built on the same object.
        carts = std::make_shared<CartDataManager>(kCashierStoreId, 1, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        // The store is filled before a bloc or page exists, so the first load already finds all 25
        // goods.
        seedStore();
        cart = std::make_shared<CartListBloc>(
            carts, std::make_shared<GoodsRepository>([]() -> QCoro::Task<bool> { co_return true; }));
        DI::registerSingleton<CartListBloc>(cart);
    }
    void TearDown() override {
        // The page is a child of the window but is also owned by its own pointer. It has to go
        // first: deleting the window would delete its children, and the page's pointer would then
        // delete it a second time.
        page.reset();
        window.reset();
        // The bloc is closed while its manager, the worker and the server still exist, then
        // everything is taken down roughly in the reverse order of SetUp.
        cart->close();
        DI::unregister<CartListBloc>();
        cart.reset();
        DI::unregister<CartDataManager>();
        DI::unregister<GoodsRetailPriceMemoryCache>();
        // The worker's services stop before the server they talk to.
        testing::stopStoreServices(worker);
        server.stop();
    }
    // Fills the store in two ways: the goods go through the worker's own insert message, the
    // categories straight into the database file with SQL.
    void seedStore() {
        // A failed assertion inside the helper returns just from the helper; the macro makes this
        // function stop as well. The databases must be open before the insert and before the
        // category table is written.
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        data_module::GoodsInsertMessage insert;
        insert.storeId = kCashierStoreId;
        // Ids run from 1 to 25 inclusive, so there is no goods 0.
        for (int64_t id = 1; id <= kCashierGoods; ++id)
            insert.goods.push_back(data_module::JsonMap(cashierGoods(id).toJson()));
        // The answer must be a right value and also hold true; a right side without a value counts
        // as not inserted.
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
        // The sqlite3 command-line program has to be on the machine's path for the tests to run.
        // It writes as a separate process to the store.db that the worker opened in the temporary
        // directory.
        QProcess shell;
        // The category list is one JSON text in a single row per store. SQL's single quotes
        // enclose it, so the JSON can keep its double quotes, and %1 becomes the store id.
        shell.start(
            QStringLiteral("sqlite3"),
            {QString::fromStdString((std::filesystem::path(dir.path().toStdString()) / "store.db").string()),
             QStringLiteral("INSERT INTO category (store_id, meta) VALUES (%1, "
                            "'[{\"id\":\"100\",\"name\":\"Coffee & Milk\"},"
                            "{\"id\":\"200\",\"name\":\"Accessories\"}]')")
                 .arg(kCashierStoreId)});
        // This is also false when the program can't be started, so a missing sqlite3 fails here
        // and not later as an empty category bar.
        ASSERT_TRUE(shell.waitForFinished(20000));
        // An SQL error ends the program with a nonzero code, and its message is shown with the
        // failure.
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    }
    // The page in a shown window at desktop size, its first page of goods loaded with everything
    // the goods bloc asked for at its start, and drawn.
    void open(CashierPage::Params params = {}) {
        // Each default below is filled in just where the test left a gap, so a test may pass a
        // single parameter and keep the rest. The toast stands for the whole set of dialogs: a
        // test that passes its own must set the toast too, or the scripted set replaces them all.
        if (!params.dialogs.toast) params.dialogs = script.dialogs();
        // The flag is read on every call, so a test can put a dialog above the page, or take it
        // away, after the page was built.
        if (!params.canPopRoot) params.canPopRoot = [this] { return dialogAbove; };
        if (!params.cartBloc)
            params.cartBloc = [this] {
                // Counting the requests shows at once whether a scan or tap reached the cart, with
                // no need to wait for a line that should never appear.
                ++cartAsked;
                return cart;
            };
        // a scan's keys come 1 ms apart whatever the machine's load; no silence resets them
        if (!params.scanClock) params.scanClock = [this] { return scanMicros += 1000; };
        // The timer handed back never receives the callback or the delay, so it can't clear a
        // half-typed code however slowly the test runs.
        if (!params.scanResetTimer)
            params.scanResetTimer = [](std::chrono::milliseconds, std::function<void()>) {
                return std::make_unique<core_module::OneShotTimer>();
            };
        // Answers as the member dialog would: the callback runs before the task ends, so the page
        // has the choice by the time its await returns.
        if (!params.cartDialogs.selectMember)
            params.cartDialogs.selectMember =
                [this](
                    std::function<void(const data_module::MemberEntity&, bool)> onSelected) -> QCoro::Task<> {
                // Counted before the answer is looked at, so a dialog that was closed without a
                // choice counts too.
                ++script.memberDialogs;
                if (script.memberAnswer) onSelected(script.memberAnswer->first, script.memberAnswer->second);
                co_return;
            };
        // The window is stored in the fixture because scan() types into its handle and the audits
        // walk its whole widget tree.
        window = std::make_unique<QWidget>();
        window->resize(1440, 900);
        page = std::make_unique<CashierPage>(std::move(params), window.get());
        page->resize(1440, 900);
        window->show();
        // The window is made active and exposed before any key is sent, because key delivery and
        // focus depend on it.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // All three are needed: the total can be known before the tiles are drawn, and tiles can
        // be drawn while the bloc still works on later requests. A test that starts earlier could
        // see its own requests mixed with those of the start.
        ASSERT_TRUE(spinUntil([&] {
            return page->goodsBloc().state().totalSize == kCashierGoods && !page->grid()->cells().empty() &&
                   !page->goodsBloc().isWorking();
        }));
        // Lets what is already queued run, so layout and drawing that follow the last state are
        // done when the test goes on.
        ASSERT_TRUE(spinPastQueued());
    }
    // Keys as a wedge scanner types them into the window; the page takes the code as Enter comes.
    void scan(const QString& code) {
        // The conversion to Latin-1 is enough for the digits used here; a character outside that
        // set would arrive as 0.
        for (const QChar c : code) QTest::keyClick(window->windowHandle(), c.toLatin1());
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }
    // Counts requests whose path is exactly the given one; each comparison adds 0 or 1. Opening
    // the page may already have sent some, so a test compares with a count taken before its
    // action.
    size_t requestsTo(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }

    // Members are destroyed from the last to the first, so the directory with the database files
    // outlives the worker that uses them.
    QTemporaryDir dir;
    // Declared before the worker, so it's also destroyed after it.
    devserver::DevServer server;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<CartListBloc> cart;
    // Declared before the page because the page's dialogs point into it.
    CashierScript script;
    bool dialogAbove = false;
    // The page and its actions ask for the cart bloc to hand it a scan or a line (or to read it
    // for a pre-sale), at once.
    int cartAsked = 0;
    // The scan clock's time in microseconds. Each reading moves it on by 1000, so it advances with
    // the keys and not with real time.
    int64_t scanMicros = 0;
    // Declared before the page for the same reason that TearDown resets the page first: the child
    // must be gone before its parent.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CashierPage> page;
};

TEST_F(CashierPageTest, TheWholePageShowsTheGoodsBesideTheCartAndPagesThroughTheBloc) {
    open();
    // The bloc takes events and works them off on its own, so the lines are waited for after all
    // three were added.
    cart->add(CartListAddSkuItemEvent{cashierLine(3, "Phone Case 3")});
    cart->add(CartListAddSkuItemEvent{cashierLine(4, "Charger 4")});
    cart->add(CartListAddSkuItemEvent{cashierLine(5, "Espresso Beans 5")});
    ASSERT_TRUE(spinUntil([&] { return cart->state().items.size() == 3; }));

    EXPECT_TRUE(page->pageBar()->isVisible());
    // 25 goods at 20 a page need two pages.
    EXPECT_EQ(page->pageBar()->pageCount(), 2);
    EXPECT_EQ(page->grid()->cells().size(), 20u);
    EXPECT_TRUE(page->topBar()->isVisible());
    EXPECT_TRUE(page->categoryBar()->isVisible());
    ASSERT_NE(page->cartPanel(), nullptr);
    EXPECT_NE(page->suspendBar(), nullptr);
    // The bloc's state comes first and the panel's rows follow it, so the rows get a wait of their
    // own.
    ASSERT_TRUE(spinUntil([&] { return page->cartPanel()->cells().size() == 3; }));
    EXPECT_LT(page->suspendBar()->geometry().top(), page->cartPanel()->geometry().top());

    // The count of rows can be right before they are painted, and the picture below is taken from
    // what is painted.
    ASSERT_TRUE(spinPastQueued());  // the panel has drawn its rows
    // The picture is saved just when the environment names a directory; an ordinary run writes
    // nothing.
    if (const QByteArray shots = qgetenv("PAVU_SHOT_DIR"); !shots.isEmpty())
        window->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/cashier_page.png"));
    ASSERT_NE(page->pageBar()->pageInput(), nullptr);
    // The paginator counts from 0 and the bloc from 1, so index 1 here is page 2 in the next line.
    page->paginatorController().navigateToPage(1);  // the page bar's second page
    ASSERT_TRUE(spinUntil([&] { return page->goodsBloc().currentPage() == 2; }));
    // The second page holds what is left: 25 - 20 = 5.
    ASSERT_TRUE(spinUntil([&] { return page->grid()->cells().size() == 5u; }));
}

TEST_F(CashierPageTest, WithNoGoodsThePageBarIsHiddenButKeepsItsRoom) {
    open();
    // Read while the bar is still shown, so it is the height whose room has to be kept.
    const int barHeight = page->pageBar()->height();
    page->goodsBloc().add(GoodsListSearchEvent{"no such goods"});
    ASSERT_TRUE(spinUntil([&] { return page->goodsBloc().state().totalSize == 0; }));
    ASSERT_TRUE(spinPastQueued());  // the page bar has followed the state
    EXPECT_FALSE(page->pageBar()->isVisible());
    // With this policy Qt's layouts keep a hidden widget's place, so the tiles above don't jump
    // when a search finds nothing.
    EXPECT_TRUE(page->pageBar()->sizePolicy().retainSizeWhenHidden());
    EXPECT_GT(barHeight, 0);
}

TEST_F(CashierPageTest, AScanAddsItsGoodsAndIsDroppedWhileTypingOrUnderADialog) {
    open();
    // Opening the page may already have asked for the cart, so the test counts from here.
    const int asked = cartAsked;
    // "69" followed by the id is the barcode of goods 7.
    scan(QStringLiteral("697"));
    // Checked without waiting: the page hands the code over while the Enter key is being handled.
    // The line itself appears later, after the goods were looked up.
    EXPECT_EQ(cartAsked, asked + 1);
    ASSERT_TRUE(spinUntil([&] { return cart->state().items.size() == 1; }));
    EXPECT_EQ(cart->state().items[0].goodsId, 7);

    // a code that is taken goes to the cart bloc as Enter comes; these two never do
    page->setTextEditing(true);  // the page-number or search field is typed into
    scan(QStringLiteral("698"));
    // The count settles it at once; the unchanged cart alone would prove little, as a line might
    // still be on its way.
    EXPECT_EQ(cartAsked, asked + 1);
    EXPECT_EQ(cart->state().items.size(), 1u);

    // Typing is switched off before the dialog is put above, so each of the two conditions is
    // shown to drop a scan alone.
    page->setTextEditing(false);
    dialogAbove = true;
    scan(QStringLiteral("698"));
    EXPECT_EQ(cartAsked, asked + 1);
    EXPECT_EQ(cart->state().items.size(), 1u);

    dialogAbove = false;
    // The same code now goes through, which shows that the conditions held it back and not the
    // code itself.
    scan(QStringLiteral("698"));
    EXPECT_EQ(cartAsked, asked + 2);
    ASSERT_TRUE(spinUntil([&] { return cart->state().items.size() == 2; }));
}

TEST_F(CashierPageTest, TypingIntoTheSearchFieldMarksTheKeysAsTextUntilEnter) {
    open();
    auto* field = page->topBar()->searchBar()->textBox();
    // The keys go to the field itself here, not through the window as a scan does.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Charger"));
    ASSERT_TRUE(spinUntil([&] { return page->isTextEditing(); }));
    // The keyword is waited for because the search starts some time after the last key, not with
    // each one.
    ASSERT_TRUE(spinUntil([&] { return page->goodsBloc().keyword() == "Charger"; }));
    // A new search starts from the first page, which is index 0 for the paginator.
    EXPECT_EQ(page->paginatorController().currentPage(), 0);
    // The name "Charger" belongs to ids with id % 5 = 3: goods 3, 8, 13, 18 and 23.
    ASSERT_TRUE(spinUntil([&] { return page->goodsBloc().state().totalSize == 5; }));
    // Enter ends the typing at once, so the next scan is taken again.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(page->isTextEditing());
}

TEST_F(CashierPageTest, ProductTapsGoStraightInOrThroughTheirDialogs) {
    open();
    auto& actions = page->actions();

    // single SKU: no dialog
    await(actions.onClickSkuItem(cashierLine(3, "Phone Case 3")));
    ASSERT_TRUE(spinUntil([&] { return cart->state().items.size() == 1; }));
    EXPECT_TRUE(script.specAsked.empty());
    EXPECT_TRUE(script.serialAsked.empty());

    // several SKUs: the chooser's first line, or the pre-sale page for a pre-sale first line
    auto multi = cashierLine(4, "Charger 4");
    // This flag alone sends the tap to the chooser.
    multi.isSingleSku = false;
    // The chooser answers two lines but the cart grows just from 1 to 2: the first line is taken
    // and "Other" is left out.
    script.specAnswer = std::vector<SkuItem>{cashierLine(4, "Charger 4 white"), cashierLine(6, "Other")};
    await(actions.onClickSkuItem(multi));
    ASSERT_TRUE(spinUntil([&] { return cart->state().items.size() == 2; }));
    EXPECT_EQ(script.specAsked, std::vector<int64_t>{4});
    auto presale = cashierLine(4, "Charger 4 pre-sale");
    presale.isPresale = true;
    // The pre-sale line has to be first, since the first line decides where the tap leads.
    script.specAnswer = std::vector<SkuItem>{presale, cashierLine(6, "Other")};
    await(actions.onClickSkuItem(multi));
    ASSERT_EQ(script.presales.size(), 1u);
    // Again one line and not two: the second answer doesn't reach the pre-sale page.
    ASSERT_EQ(script.presales[0].lines.size(), 1u);
    EXPECT_EQ(script.presales[0].lines[0].name, "Charger 4 pre-sale");

    // a pre-sale product opens the pre-sale page with the cart's note
    cart->add(CartListAddNoteEvent{"deliver Friday"});
    // Asserted without waiting: the note has to be in the state before the next tap reads it.
    ASSERT_EQ(cart->state().note, "deliver Friday");
    auto single = cashierLine(5, "Espresso Beans 5");
    // A pre-sale product with a single SKU goes to the pre-sale page directly, without the
    // chooser.
    single.isPresale = true;
    await(actions.onClickSkuItem(single));
    ASSERT_EQ(script.presales.size(), 2u);
    EXPECT_EQ(script.presales[1].note, "deliver Friday");

    // closed or empty dialogs change nothing: nothing is handed to the cart
    const int asked = cartAsked;
    // First the closed dialog, then the empty answer; both must leave the cart, the request count
    // and the pre-sale list as they were.
    script.specAnswer = std::nullopt;
    await(actions.onClickSkuItem(multi));
    script.specAnswer = std::vector<SkuItem>{};
    await(actions.onClickSkuItem(multi));
    EXPECT_EQ(cartAsked, asked);
    EXPECT_EQ(cart->state().items.size(), 2u);
    EXPECT_EQ(script.presales.size(), 2u);
}

TEST_F(CashierPageTest, ASerialProductReplacesItsLinesOrGoesWhollyToPreSale) {
    open();
    // The line the cart already holds for the tapped goods. It's put into the manager's cart
    // directly, so the test doesn't depend on how the bloc adds serial products.
    auto held = cashierLine(9, "Phone 9");
    held.isSerial = true;
    held.serials = {"IMEI-1"};
    // Each line of goods 9 needs its own uuid, because cashierLine would give all of them
    // "uuid-9".
    held.uuid = "held";
    carts->currentCart().items.push_back(held);
    // a bundle's item serial is taken; the goods' own line serials stay on offer to be replaced
    auto bundleLine = cashierLine(12, "Bundle 12");
    auto bundle = std::make_shared<data_module::PromotionBundle>();
    data_module::PromotionBundledItem bundleItem;
    bundleItem.serial = std::vector<std::string>{"IMEI-GIFT"};
    bundle->bundledItems = std::vector<data_module::PromotionBundledItem>{bundleItem};
    bundleLine.promotion = bundle;
    carts->currentCart().items.push_back(bundleLine);
    // The tapped product carries no serials yet; they come from the selector.
    auto tapped = cashierLine(9, "Phone 9");
    tapped.isSerial = true;

    auto first = cashierLine(9, "Phone 9");
    first.isSerial = true;
    first.serials = {"IMEI-2", "IMEI-3"};
    first.uuid = "a";
    auto second = first;  // the selector answers one line per SKU
    second.id = 95;
    second.skuId = 951;
    second.serials = {"IMEI-4"};
    second.uuid = "b";
    script.serialAnswer = std::vector<SkuItem>{first, second};
    await(page->actions().onClickSkuItem(tapped));
    ASSERT_EQ(script.serialAsked.size(), 1u);
    const auto& query = *script.serialAsked[0];
    EXPECT_EQ(query.goodsId, 9);
    // The tap names the goods and no SKU, so the selector may answer for several SKUs, as it does
    // here.
    EXPECT_FALSE(query.querySkuId().has_value());
    // IMEI-1 isn't in this list although the cart holds it: it sits on the goods' own line, which
    // the answer replaces.
    EXPECT_EQ(query.excludedSerials, std::vector<std::string>{"IMEI-GIFT"});
    EXPECT_TRUE(query.preselectCartSerials);
    EXPECT_TRUE(query.requireOnSale);
    // 0 means that the selection isn't tied to a number of serials.
    EXPECT_EQ(query.requiredCount, 0);
    // Collects the serials from all lines of goods 9 and sorts them, so the check doesn't depend
    // on the order or the division of the lines.
    const auto goodsNineSerials = [&] {
        std::vector<std::string> serials;
        for (const auto& item : cart->state().items)
            if (item.goodsId == 9) serials.insert(serials.end(), item.serials.begin(), item.serials.end());
        std::sort(serials.begin(), serials.end());
        return serials;
    };
    // IMEI-1 must be gone: the answer replaces what the cart held and isn't added to it.
    ASSERT_TRUE(spinUntil([&] {
        return goodsNineSerials() == std::vector<std::string>{"IMEI-2", "IMEI-3", "IMEI-4"};
    }));
    // The bundle and the two new lines remain: 2 lines before, less the held one, plus 2.
    EXPECT_EQ(cart->state().items.size(), 3u);

    // Just the first of the two lines is marked, yet both go to the pre-sale page together, so an
    // order isn't split between cart and pre-sale.
    first.isTriggerPresale = true;
    script.serialAnswer = std::vector<SkuItem>{first, second};
    await(page->actions().onClickSkuItem(tapped));
    ASSERT_EQ(script.presales.size(), 1u);
    EXPECT_EQ(script.presales[0].lines.size(), 2u);

    const int asked = cartAsked;
    // An empty selection is not taken as a wish to remove the lines of goods 9 from the cart.
    script.serialAnswer = std::vector<SkuItem>{};
    await(page->actions().onClickSkuItem(tapped));
    EXPECT_EQ(cartAsked, asked) << "an empty selection hands nothing to the cart";
    EXPECT_EQ(cart->state().items.size(), 3u);
    EXPECT_EQ(script.presales.size(), 1u);
}

TEST_F(CashierPageTest, MobileTapsFlyToTheCartOnlyFromACellStillShown) {
    open();
    auto& actions = page->actions();
    // A stand-alone widget plays the tapped tile, so the test controls when it disappears. It
    // lives on the stack and leaves its parent window when the test ends, before TearDown deletes
    // the window.
    QWidget cell(window.get());
    cell.show();
    // Counts the calls of the callback that would start the animation.
    int flights = 0;
    const auto fly = [&] { ++flights; };

    await(actions.onTapMobileSkuItem(cashierLine(3, "Phone Case 3"), &cell, fly));
    EXPECT_EQ(flights, 1);

    auto related = cashierLine(4, "Charger 4");
    // This flag leads the tap to the related-promotion dialog, and the line it answers is what
    // goes on.
    related.isSubBundle = true;
    script.relatedAnswer = cashierLine(4, "Charger 4 bundle");
    await(actions.onTapMobileSkuItem(related, &cell, fly));
    EXPECT_EQ(script.relatedAsked.size(), 1u);
    EXPECT_EQ(flights, 2);
    // A closed dialog starts no flight, so nothing moves towards a cart that gets nothing.
    script.relatedAnswer = std::nullopt;
    await(actions.onTapMobileSkuItem(related, &cell, fly));
    EXPECT_EQ(flights, 2);

    // A serial product on this path takes its serials from the specification chooser's answer, not
    // from the serial selector.
    auto serial = cashierLine(9, "Phone 9");
    serial.isSerial = true;
    auto chosen = serial;
    chosen.serials = {"IMEI-7"};
    script.specAnswer = std::vector<SkuItem>{chosen};
    await(actions.onTapMobileSkuItem(serial, &cell, fly));
    EXPECT_EQ(flights, 2);  // the batch's flight comes later
    ASSERT_TRUE(spinUntil([&] { return flights == 3; }));

    // The second tap starts another delayed flight, and the tile is hidden before it is due; the
    // callback must then stay uncalled.
    await(actions.onTapMobileSkuItem(serial, &cell, fly));
    cell.hide();
    // a timer of the same delay started after the flight's fires after it
    bool flightDue = false;
    QTimer::singleShot(CashierActions::kBatchFlightDelay, [&] { flightDue = true; });
    ASSERT_TRUE(spinUntil([&] { return flightDue; }));
    EXPECT_EQ(flights, 3);
    // One line each for goods 3, 4 and 9.
    ASSERT_TRUE(spinUntil([&] { return cart->state().items.size() == 3; }));
}

// The bundle line of goods 9 whose serial-tracked item has one serial for a quantity of 2.
SkuItem cashierUnmatchedBundleLine() {
    data_module::PromotionBundledItem item;
    item.name = "Earphones";
    // One item per bundle and a line quantity of 2 make 1 x 2 = 2 serials needed, while the list
    // below holds one.
    item.qty = 1;
    item.isSerial = true;
    item.serial = std::vector<std::string>{"SN1"};
    auto bundle = std::make_shared<data_module::PromotionBundle>();
    bundle->bundledItems = std::vector<data_module::PromotionBundledItem>{item};
    auto line = cashierLine(9, "Phone 9");
    line.quantity = core_module::QuantityElement::from(int64_t(2));
    line.promotion = bundle;
    return line;
}

TEST_F(CashierPageTest, TheCheckoutButtonGuardsSerialsAndOpensTheLinesPromotions) {
    open();
    auto plain = cashierLine(3, "Phone Case 3");
    auto bundled = cashierUnmatchedBundleLine();
    // The line's own serial flag is set too, so the test can see it passed on to the promotion
    // page.
    bundled.isSerial = true;
    // The plain line comes first, so the guard has to go past a line that is in order to find the
    // one at index 1.
    carts->currentCart().items = {plain, bundled};

    // Runs to its end at once: the toast and the promotion page are checked without waiting.
    page->actions().onCheckout();
    ASSERT_EQ(script.toasts.size(), 1);
    EXPECT_EQ(script.toasts[0], QStringLiteral("Please confirm the IMEI of the [Phone 9]"));
    ASSERT_EQ(script.promotions.size(), 1u);
    EXPECT_EQ(script.promotions[0].uuid, "uuid-9");
    EXPECT_EQ(script.promotions[0].goodsId, 9);
    // Quantities are stored as whole numbers scaled by 10000, so 2 becomes 20000.
    EXPECT_EQ(script.promotions[0].quantity.value, 20000);
    EXPECT_TRUE(script.promotions[0].isSerial);
    ASSERT_EQ(script.promotions[0].promotions.size(), 1u);
    EXPECT_EQ(script.promotions[0].promotions[0], bundled.promotion);

    // the chooser's answer goes to the line it was opened for
    auto drop = std::make_shared<data_module::PromotionPriceDrop>();
    drop->activePrice = "9";
    // Plays the user choosing a price drop on the page that was opened for goods 9.
    script.promotionCallbacks[0]({drop});
    // Ends well just when the new promotion sits on goods 9. On the plain line the lambda would
    // keep answering false and the wait would run out.
    ASSERT_TRUE(spinUntil([&] {
        for (const auto& line : carts->currentCart().items)
            if (line.promotion == drop) return line.goodsId == 9;
        return false;
    }));
}

TEST_F(CashierPageTest, ThePanelsCheckOutButtonRunsTheGuardBeforeTheBloc) {
    open();
    carts->currentCart().items = {cashierLine(3, "Phone Case 3"), cashierUnmatchedBundleLine()};
    // The cart was changed behind the bloc's back; this event makes it take up the new lines so
    // that the panel draws them.
    cart->add(CartListUpdateEvent{});
    ASSERT_TRUE(spinUntil([&] { return page->cartPanel()->cells().size() == 2; }));
    auto* button = page->cartPanel()->checkoutButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // The tap goes through the button's own gesture detector, so the test covers the wiring from
    // the panel to the page's guard. The cast relies on the checkout button being a ButtonBox.
    static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap();
    ASSERT_TRUE(spinUntil([&] { return !script.promotions.empty(); }));
    EXPECT_EQ(script.toasts.last(), QStringLiteral("Please confirm the IMEI of the [Phone 9]"));
    EXPECT_EQ(script.promotions[0].uuid, "uuid-9");
}

TEST_F(CashierPageTest, AMemberCreatedWithConfirmAndOrderChecksOutThroughTheGuard) {
    open();
    // The unmatched line and the selected one differ on purpose: a checkout moves the selection to
    // uuid-9, which makes it visible whether one was started.
    carts->currentCart().items = {cashierUnmatchedBundleLine(), cashierLine(3, "Phone Case 3")};
    carts->currentCart().selectedItemUuid = "uuid-3";
    data_module::MemberEntity member;
    member.name = "Amina";
    // The false means that the member is just set on the cart, without a checkout.
    script.memberAnswer = std::make_pair(member, false);
    await(page->cartActions().onMember());
    ASSERT_TRUE(spinUntil([&] { return cart->state().member.has_value(); }));
    // a checkout's serial guard would have selected the unmatched line as it started
    EXPECT_FALSE(cart->isCheckingOut());
    EXPECT_EQ(carts->currentCart().selectedItemUuid, std::optional<std::string>("uuid-3"));  // no checkout

    // The same member again, now with the order to check out.
    script.memberAnswer = std::make_pair(member, true);
    await(page->cartActions().onMember());
    // the bloc's own checkout stops at the unmatched line and selects it
    ASSERT_TRUE(spinUntil(
        [&] { return carts->currentCart().selectedItemUuid == std::optional<std::string>("uuid-9"); }));
    EXPECT_EQ(script.memberDialogs, 2);
    // The bloc's own guard stopped this checkout. The page's guard, which opens the promotion
    // page, wasn't part of the way.
    EXPECT_TRUE(script.promotions.empty());

    page->cartActions().onDeleteMember();
    ASSERT_TRUE(spinUntil([&] { return !cart->state().member.has_value(); }));
}

TEST_F(CashierPageTest, PromotionsNeedASelectedLineWithAWholeQuantity) {
    open();
    auto& actions = page->actions();
    // The cart is empty, so there is no selected line and the first toast is the request to pick
    // one.
    actions.onAddPromotion();
    EXPECT_EQ(script.toasts, QStringList{QStringLiteral("Please select a product!")});
    EXPECT_TRUE(script.promotions.empty());

    auto fractional = cashierLine(3, "Loose Beans");
    fractional.quantity = core_module::QuantityElement::from(std::string("1.5"));
    cart->add(CartListAddSkuItemEvent{fractional});
    // Adding a line also selects it; the next call needs that selection.
    ASSERT_TRUE(spinUntil([&] { return cart->state().selectedUuid.has_value(); }));
    actions.onAddPromotion();
    EXPECT_EQ(script.toasts.last(),
              QStringLiteral("Products with decimal quantities can't join the promotion."));
    EXPECT_TRUE(script.promotions.empty());
    EXPECT_EQ(cart->firstUnmatchedSerialIndex(), -1);  // it still passes the checkout guard

    // A negative amount is checked for its fraction as well, so -2.5 is refused.
    PromotionParameter negative{.quantity = core_module::QuantityElement::from(std::string("-2.5"))};
    actions.showPromotionPage([](auto) {}, negative);
    EXPECT_TRUE(script.promotions.empty());
    // The counterpart: -2 has no fraction and opens the page, so the sign plays no part.
    PromotionParameter whole{.quantity = core_module::QuantityElement::from(int64_t(-2))};
    actions.showPromotionPage([](auto) {}, whole);
    EXPECT_EQ(script.promotions.size(), 1u);
}

TEST_F(CashierPageTest, TheStockDialogOpensForGoodsNotMadeToOrder) {
    open();
    auto single = cashierLine(3, "Phone Case 3");
    await(page->actions().onStock(single));
    auto several = cashierLine(4, "Charger 4");
    several.isMulSpecification = true;
    await(page->actions().onStock(several));
    auto made = cashierLine(5, "Cake");
    made.productionMethod = "MADE_TO_ORDER";
    await(page->actions().onStock(made));
    // Three calls but two dialogs: the product made to order was passed over without one.
    ASSERT_EQ(script.stocks.size(), 2u);
    EXPECT_EQ(script.stocks[0].first,
              (GoodsStockVo{.goodsId = 3, .goodSpecificsInfoId = std::nullopt, .showAllWarehouse = true}));
    EXPECT_TRUE(script.stocks[0].second);  // one specification: its column hidden
    EXPECT_EQ(script.stocks[1].first.goodsId, 4);
    EXPECT_FALSE(script.stocks[1].second);
}

TEST_F(CashierPageTest, TheSortPopupAppliesWithMissingValuesAsSalesHighToLow) {
    open();
    auto* bar = page->topBar();
    const std::string k = GoodsSortFilterConfig::kSortBy;
    // The values come as text under the config's keys, in the form in which the popup hands them
    // over.
    bar->onFilterApply(
        {{QString::fromLatin1(GoodsSortFilterConfig::kSortBy), QStringLiteral("stock")},
         {QString::fromLatin1(GoodsSortFilterConfig::kSortDirection), QStringLiteral("lowToHigh")}});
    ASSERT_TRUE(
        spinUntil([&] { return page->goodsBloc().state().sortField == data_module::GoodsSortField::stock; }));
    EXPECT_EQ(page->goodsBloc().state().sortDirection, GoodsSortDirection::lowToHigh);
    // Without a sort field the choice falls back to sales, even though a direction is given.
    bar->onFilterApply(
        {{QString::fromLatin1(GoodsSortFilterConfig::kSortDirection), QStringLiteral("lowToHigh")}});
    ASSERT_TRUE(
        spinUntil([&] { return page->goodsBloc().state().sortField == data_module::GoodsSortField::sales; }));
    // A direction that isn't known falls back to high to low. The two calls before asked for low
    // to high, so this value can't be left over from them.
    bar->onFilterApply(
        {{QString::fromLatin1(GoodsSortFilterConfig::kSortBy), QStringLiteral("newProducts")},
         {QString::fromLatin1(GoodsSortFilterConfig::kSortDirection), QStringLiteral("sideways")}});
    ASSERT_TRUE(spinUntil(
        [&] { return page->goodsBloc().state().sortField == data_module::GoodsSortField::newProducts; }));
    EXPECT_EQ(page->goodsBloc().state().sortDirection, GoodsSortDirection::highToLow);
}

TEST(CashierSortConfigTest, DirectionsAreRelabelledForNew) {
    // This test has no fixture, so it loads the texts itself.
    pos_module::testing::loadTexts("en");
    const auto sections = GoodsSortFilterConfig::sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].key, QStringLiteral("sort_by"));
    QStringList fields;
    for (const auto& option : sections[0].options) fields << option.label;
    EXPECT_EQ(fields, (QStringList{"Sales", "Stock", "New"}));
    // The direction options take their label from the values chosen so far, so the same option is
    // asked with two sets of values.
    const auto sales =
        GoodsSortFilterConfig::values(data_module::GoodsSortField::sales, GoodsSortDirection::highToLow);
    const auto fresh = GoodsSortFilterConfig::values(data_module::GoodsSortField::newProducts,
                                                     GoodsSortDirection::highToLow);
    EXPECT_EQ(sections[1].options[0].labelFor(sales), QStringLiteral("High to low"));
    EXPECT_EQ(sections[1].options[1].labelFor(sales), QStringLiteral("Low to high"));
    EXPECT_EQ(sections[1].options[0].labelFor(fresh), QStringLiteral("Newest Listed First"));
    EXPECT_EQ(sections[1].options[1].labelFor(fresh), QStringLiteral("Oldest Listed First"));
    EXPECT_EQ(GoodsSortFilterConfig::resetValues(), sales);
    // Empty values read as the same pair that a reset gives: sales, high to low.
    EXPECT_EQ(GoodsSortFilterConfig::fieldOf({}), data_module::GoodsSortField::sales);
    EXPECT_EQ(GoodsSortFilterConfig::directionOf({}), GoodsSortDirection::highToLow);
}

TEST_F(CashierPageTest, ThePromotionViewPullsActivityGoodsAndSwitchingBackClearsItsFilter) {
    open();
    auto* bar = page->categoryBar();
    // Taken after opening, so just the request made by switching the view can raise the count.
    const size_t before = requestsTo(kCashierActivityPath);
    ASSERT_TRUE(bar->viewButton()->tap());
    EXPECT_TRUE(bar->promotionView());
    // The value 0 is a filter that is set; the ordinary view has no value at all. Comparing with
    // an optional keeps the two apart.
    ASSERT_TRUE(spinUntil([&] { return page->goodsBloc().state().promotion == std::optional<int64_t>(0); }));
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kCashierActivityPath) > before; }));
    QStringList kinds;
    for (const auto& chip : bar->chips()) kinds << chip.name;
    EXPECT_EQ(kinds, (QStringList{"All", "Price Drop", "Bundle Sale", "Add-ons", "Free Gift", "Pre-sale"}));

    // a tap long after the first by the guard's own clock
    bar->viewButton()->setClock([] { return std::chrono::milliseconds(1'000'000'000); });
    // Without the later clock the tap guard could take this for a double tap and refuse it.
    ASSERT_TRUE(bar->viewButton()->tap());
    EXPECT_FALSE(bar->promotionView());
    ASSERT_TRUE(spinUntil([&] { return !page->goodsBloc().state().promotion.has_value(); }));
    // "-1" is the id of the "All" category, so the ordinary view starts again from all goods.
    EXPECT_EQ(page->goodsBloc().state().firstlyCategoryId, "-1");
}

TEST(CashierChipFittingTest, ChipsThatDoNotFitAreLeftForMore) {
    // Ten pixels a character in place of real font metrics, so the sums are the same on every
    // machine.
    const ChipTextWidth width = [](const QString& text) { return int(text.size()) * 10; };
    const QStringList chips{"All", "Phones", "Cases", "Chargers"};  // 30, 60, 50, 80
    struct Case {
        const char* name;
        int barWidth;
        ChipBarView view;
        int shown;
    };
    // category view: room = bar - 40 (More) - 58; each chip takes its width + 20
    // promotion view: room = bar - 40 - 42; each chip takes its width + 18
    const Case cases[] = {
        {"too narrow for the first chip", 148, ChipBarView::category, 0},
        {"first chip leaves exactly nothing", 148 + 1, ChipBarView::category, 1},
        {"two fit", 98 + 50 + 80 + 1, ChipBarView::category, 2},
        {"all fit", 98 + 50 + 80 + 70 + 100 + 1, ChipBarView::category, 4},
        {"promotion view needs less", 82 + 48 + 78 + 1, ChipBarView::promotion, 2},
    };
    // Two categories at 229: the room is 229 - 98 = 131, the chips take 50 + 80 = 130, and 1 is
    // left. At 148 the room is 50 and the first chip needs 50, which isn't enough; a chip needs at
    // least one pixel more than it takes. In the promotion view 209 leaves 127 for 48 + 78 = 126.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittingChipCount(c.barWidth, chips, c.view, QStringLiteral("More"), width), c.shown);
    }
}

TEST_F(CashierPageTest, TheMoreDropDownListsExactlyTheHiddenCategoriesInOrder) {
    // The fixed text width goes in as the single parameter; open() fills in the others.
    open({.chipTextWidth = [](const QString& text) { return int(text.size()) * 10; }});
    auto* bar = page->categoryBar();
    // A copy, so the made-up categories are drawn by the bar without entering the bloc's state.
    GoodsListState state = page->goodsBloc().state();
    state.categories.clear();
    for (const char* name : {"All", "Phones", "Cases", "Chargers", "Cables"}) {
        data_module::CategoryNodeEntity node;
        // The id is the name itself except for "All", so the chosen category can be recognised by
        // its name at the end.
        node.id = std::string(name) == "All" ? std::string("-1") : std::string(name);
        node.name = std::string(name);
        state.categories.push_back(node);
    }
    // 229 pixels is the width at which "All" and "Phones" just fit and the other three go to the
    // menu.
    bar->resize(98 + 50 + 80 + 1, CashierPromotionCategoryBar::kHeight);
    bar->render(state);
    ASSERT_EQ(bar->chipButtons().size(), 2u);
    QStringList hidden;
    for (const auto& chip : bar->moreChips()) hidden << chip.name;
    EXPECT_EQ(hidden, (QStringList{"Cases", "Chargers", "Cables"}));
    ASSERT_NE(bar->moreMenu(), nullptr);

    // 100 - 98 leaves a room of 2, too little for the first chip, so all five are in the menu and
    // the bar shows none.
    bar->resize(100, CashierPromotionCategoryBar::kHeight);
    bar->render(state);
    EXPECT_TRUE(bar->chipButtons().empty());
    EXPECT_EQ(bar->moreChips().size(), 5);

    // Index 2 is counted in the full list now: "All", "Phones", "Cases". A category chosen from
    // the menu must filter as a chip in the bar does.
    bar->choose(bar->moreChips()[2]);
    ASSERT_TRUE(spinUntil([&] { return page->goodsBloc().state().firstlyCategoryId == "Cases"; }));
}

TEST(CashierBarcodeScannerTest, ReportsTheCharactersUpToEnterOnce) {
    QStringList codes;
    BarcodeScanner scanner(new QWidget, {.onScanned = [&](const QString& code) { codes << code; }});
    // Calls the scanner directly with a key press, so neither a window nor focus is needed.
    const auto press = [&](int key, const QString& text = {}) {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        scanner.handleKey(event);
    };
    // Enter with nothing typed before it reports no empty code.
    press(Qt::Key_Return);
    EXPECT_TRUE(codes.isEmpty());
    press(Qt::Key_1, "1");
    press(Qt::Key_2, "2");
    press(Qt::Key_Shift);  // no character
    press(Qt::Key_3, "3");
    // Just presses count. If releases were read too, the 4 would end up in the code.
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, "4");
    scanner.handleKey(release);
    // The keypad's Enter ends a code as Return does.
    press(Qt::Key_Enter);
    EXPECT_EQ(codes, QStringList{"123"});
    EXPECT_TRUE(scanner.code().isEmpty());
    // The buffer was emptied with the report, so a second Enter reports nothing, and the next code
    // is "9" and not "1239".
    press(Qt::Key_Return);
    press(Qt::Key_9, "9");
    press(Qt::Key_Return);
    EXPECT_EQ(codes, (QStringList{"123", "9"}));
}

TEST_F(CashierPageTest, CashierRouteBuildsThePageForTheCashierTab) {
    const auto& pages = posRoutePages();
    const auto found = pages.find(QStringLiteral("CashierRoute"));
    ASSERT_NE(found, pages.end());
    // The route's builder hands over a bare pointer, and the test takes ownership. The page is
    // gone at the end of the test, before TearDown unregisters the services.
    std::unique_ptr<QWidget> built(found->second(core_module::PageRouteInfo(QStringLiteral("CashierRoute"))));
    EXPECT_NE(qobject_cast<CashierPage*>(built.get()), nullptr);
}

}  // namespace
}  // namespace pos_module
namespace pos_module {
namespace {

// A screen reader meets every control of the page named, none named like another; a finger hits
// the goods side's, the page bar's and the carts' bar's controls; tiles scrolled away are not shown.
TEST_F(CashierPageTest, EveryControlIsToldApartAndBigEnoughForAFinger) {
    // Installed before the page is built, so its controls are covered from the start.
    core_module::installAccessibleControls();
    open();
    cart->add(CartListAddSkuItemEvent{cashierLine(3, "Phone Case 3")});
    cart->add(CartListAddSkuItemEvent{cashierLine(4, "Charger 4")});
    ASSERT_TRUE(spinUntil([&] { return page->cartPanel()->cells().size() == 2; }));
    ASSERT_TRUE(spinPastQueued());

    // The faults are joined into one text and compared with an empty one, so a failure prints the
    // whole list.
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(*window).join(QLatin1Char('\n')).toStdString(), "");
    auto* taxes = page->findChild<TaxAmountView*>();
    ASSERT_NE(taxes, nullptr);
    // The cart panel's rows aren't in this list; of the cart's side just the suspend bar and the
    // tax view are measured.
    for (QWidget* part : std::initializer_list<QWidget*>{page->grid(), page->pageBar(), page->topBar(),
                                                         page->suspendBar(), taxes}) {
        SCOPED_TRACE(part->metaObject()->className());
        EXPECT_EQ(pavu_test::smallTouchTargetsOf(*part, core_module::kMinTouchTarget)
                      .join(QLatin1Char('\n'))
                      .toStdString(),
                  "");
    }

    // the stock button takes a finger's square around its icon, inside its tile, and is pressed so
    auto* tile = page->grid()->cells().front();
    QToolButton* stock = tile->storeButton();
    EXPECT_GE(stock->width(), core_module::kMinTouchTarget);
    EXPECT_GE(stock->height(), core_module::kMinTouchTarget);
    // The button's geometry is relative to its own parent, so it's moved into the tile's
    // coordinates before the comparison.
    EXPECT_TRUE(
        tile->rect().contains(stock->geometry().translated(stock->parentWidget()->mapTo(tile, QPoint()))));
    QAccessibleInterface* stockNode = QAccessible::queryAccessibleInterface(stock);
    EXPECT_EQ(stockNode->text(QAccessible::Name), "Stock " + QString::fromStdString(tile->goods().name));
    // Presses the button as a screen reader would, without a mouse event; the stock dialog must
    // open all the same.
    stockNode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(spinUntil([&] { return script.stocks.size() == 1; }));

    // scrolled to its end, the grid's first tiles are off the screen for a reader, its last are on it
    auto* grid = page->findChild<QScrollArea*>(QStringLiteral("goodsGrid"));
    ASSERT_NE(grid, nullptr);
    // Without this the scroll below would move nothing and the checks after it would say nothing
    // about hidden tiles.
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0) << "the fixture's goods overflow the grid";
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    ASSERT_TRUE(spinPastQueued());
    // A tile that is scrolled out of view still exists and counts as visible for Qt's widgets, so
    // its accessible state has to tell.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(page->grid()->cells().front())->state().invisible);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(page->grid()->cells().back())->state().invisible);
    // Checked a second time, since scrolling changes which tiles a reader meets.
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(*window).join(QLatin1Char('\n')).toStdString(), "");
}

// In Chinese the promotion view's button and the cart's promotion action read alike in the
// language's words: their names still tell them apart.
TEST_F(CashierPageTest, InChineseEveryControlIsStillToldApart) {
    // Replaces the English texts from SetUp before the page is built, so its labels come up in
    // Chinese.
    pavu_test::await(core_module::S::load(core_module::intl::Locale("zh")));
    core_module::installAccessibleControls();
    open();
    cart->add(CartListAddSkuItemEvent{cashierLine(3, "Phone Case 3")});
    ASSERT_TRUE(spinUntil([&] { return page->cartPanel()->cells().size() == 1; }));
    ASSERT_TRUE(spinPastQueued());
    // The faults are collected while Chinese is still loaded and judged after English is back, so
    // the result is about the Chinese names.
    const QString faults = pavu_test::accessibilityFaultsOf(*window).join(QLatin1Char('\n'));
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    EXPECT_EQ(faults.toStdString(), "");
}

// The page in the theme the root view gives the application: the goods side, the cart with lines
// and the empty cart, each in the theme's family with every control framed.
TEST_F(CashierPageTest, EveryPartDrawsInTheThemeFontWithFramedControls) {
    // Must come before open() so that the widgets are built in the theme, and it stays in force
    // until the test ends.
    const pavu_test::ApplicationThemeScope theme;
    open();
    // The empty cart draws other parts than a cart with lines, so the page is checked once in each
    // state.
    EXPECT_EQ(pavu_test::designSystemReport(*window), "") << "an empty cart";
    cart->add(CartListAddSkuItemEvent{cashierLine(3, "Phone Case 3")});
    cart->add(CartListAddSkuItemEvent{cashierLine(4, "Charger 4")});
    ASSERT_TRUE(spinUntil([&] { return page->cartPanel()->cells().size() == 2; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(*window), "") << "a cart with lines";
}

}  // namespace
}  // namespace pos_module
