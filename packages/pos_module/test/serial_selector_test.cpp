// The serial-number selector over a real store database owned by the sync thread, with the server
// source answered by tools/devserver and the layouts under the offscreen platform.
#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/serial_selector/serial_selector_desk_layout.h"
#include "pos_module/src/screen/serial_selector/serial_selector_mobile_layout.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_route.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/manual_debounce.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using zq_database_kit::Database;
using zq_database_kit::DbRow;

// Tests the serial selector at three levels: the bloc driven by events, the desktop and phone
// layouts in real windows, and the route and opener that put the page on the navigator. SetUp
// starts the server and the sync worker, registers the price cache and the carts, and fills the
// store database. A test then prepares carts and query before it builds a bloc or page, because
// the pre-selection is made at construction. Pages load asynchronously, so each load is awaited
// before its rows are read. Toasts and confirmed lines are collected in fixture fields, which is
// where the tests look for the outcome.
constexpr const char* kSelectorCompanyId = "1870";
constexpr int64_t kSelectorStoreId = 311;
constexpr int64_t kSelectorGoods = 501;
constexpr int64_t kSkuBlack = 5011;  // on sale, 900
constexpr int64_t kSkuWhite = 5021;  // not on sale
constexpr int64_t kSkuGold = 5031;   // pre-sale
constexpr int64_t kSkuDemo = 5041;   // price 0
// Used both to pick the page request out of those the server recorded and to make that same
// request fail.
const char* const kSelectorSerialPath = "/api/inventory/goodSerial/serialPageByStoreAndGoods";

data_module::GoodsSkuData selectorSku(int64_t skuId, const std::string& price, int64_t publish,
                                      const std::string& attribute, bool presale = false) {
    data_module::GoodsSkuData sku;
    // The row id is one below the SKU id, 5010 for 5011, so a mix-up of the two does not go
    // unnoticed.
    sku.id = skuId - 1;
    sku.skuId = skuId;
    sku.goodUnitId = 7;
    sku.retailPrice = price;
    sku.publishStatus = publish;
    sku.isPresale = presale;
    data_module::GoodsSkuAttribute colour;
    colour.name = attribute;
    data_module::GoodsSkuAttribute size;
    size.name = "128G";
    // The two names make up the specification shown in a row, such as Black/128G; the order
    // matters.
    sku.attributeList = std::vector<data_module::GoodsSkuAttribute>{colour, size};
    return sku;
}

// "Phone X": Black (on sale), White (off shelves), Gold (pre-sale) and Demo (price 0).
data_module::GoodsEntity selectorGoods() {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = kSelectorGoods;
    spu.goodsId = kSelectorGoods;
    spu.name = "Phone X";
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    spu.serial = true;
    data_module::GoodsSpuDataMultiUnitData unit;
    unit.goodUnitId = 7;
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    goods.spuData = std::move(spu);
    // Gold is published like Black, so only its pre-sale flag sets it apart. Demo is on sale too,
    // and its price matters only when the choice is confirmed.
    goods.skuData = std::vector<data_module::GoodsSkuData>{
        selectorSku(kSkuBlack, "900", 1, "Black"), selectorSku(kSkuWhite, "950", 0, "White"),
        selectorSku(kSkuGold, "990", 1, "Gold", true), selectorSku(kSkuDemo, "0", 1, "Demo")};
    return goods;
}

// A cart line of Phone X that holds the given serials; its ids follow the same rule as
// selectorSku().
data_module::SkuItem selectorLine(int64_t skuId, std::vector<std::string> serials) {
    data_module::SkuItem line;
    line.goodsId = kSelectorGoods;
    line.skuId = skuId;
    line.id = skuId - 1;
    line.isSerial = true;
    line.serials = std::move(serials);
    return line;
}

// A line of another product whose bundle carries serial numbers.
data_module::SkuItem selectorBundleLine(std::vector<std::string> itemSerials) {
    data_module::SkuItem line;
    line.goodsId = 777;
    line.skuId = 7771;
    auto bundle = std::make_shared<data_module::PromotionBundle>();
    data_module::PromotionBundledItem item;
    // The line belongs to product 777, but its bundled item is Phone X. Such serials are held by
    // the cart without being a choice of this product, so they are hidden and not pre-selected.
    item.goodsId = kSelectorGoods;
    item.serial = std::move(itemSerials);
    bundle->bundledItems = data_module::SharedList<data_module::PromotionBundledItem>({item});
    line.promotion = bundle;
    return line;
}

using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// Gives the serials of the page the bloc holds now, in row order; earlier pages are not included.
std::vector<std::string> selectorSerialsOf(const SerialSelectorState& state) {
    std::vector<std::string> serials;
    for (const auto& item : state.items()) serials.push_back(item.serialNo);
    return serials;
}

// Sees only the chosen rows of the current page. A serial chosen on another page is missing here
// although the bloc's existList still has it.
std::vector<std::string> selectorChosenOf(const SerialSelectorState& state) {
    std::vector<std::string> serials;
    for (const auto& item : state.items())
        if (item.isSelected) serials.push_back(item.serialNo);
    return serials;
}

// Clicks where a user would: on the widget under the point, as the window system delivers it.
void selectorClick(QWidget* w) {
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    // childAt() gives null where no child covers the centre, and then the widget itself takes the
    // click.
    if (!target) target = w;
    // The point was measured in the outer widget, so it is converted to the coordinates of the
    // child that gets the click.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// Collects the texts of the descendants of type T with the given object name, hidden ones
// included.
template <class T>
std::vector<QString> selectorTexts(const QWidget& root, const char* name) {
    std::vector<QString> texts;
    for (auto* view : root.findChildren<T*>(QString::fromLatin1(name))) texts.push_back(view->text());
    return texts;
}

// The fields are destroyed from the last to the first, and the order relies on it: the page goes
// before the window that is its parent, the debounce table before the clock it runs on, and the
// temporary directory after the worker that has databases open in it.
class SerialSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The JSON converters are set up before seedStore() turns the product into JSON.
        data_module::initDataJsonConvert();
        pos_module::testing::loadTexts("en");
        core_module::R::setColorThemeExtension({core_module::R::baseThemeColors()[0]});
        // The services below are given the server's address, so it must be running by then.
        ASSERT_GT(server.start(), 0);
        testing::startStoreServices(
            worker, std::make_shared<testing::StoreSession>(kSelectorStoreId, kSelectorCompanyId),
            server.baseUrl());
        // The callback reports success and brings no prices, so the cache holds just what a test
        // puts into it.
        cache = std::make_shared<GoodsRetailPriceMemoryCache>(
            kSelectorStoreId,
            [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                co_return true;
            });
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(cache);
        carts = std::make_shared<CartDataManager>(kSelectorStoreId, 1, data_module::LocalDateTime{},
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        // Needs the worker started above, which opens the databases and stores the product.
        seedStore();
    }
    // Goes back through SetUp: the page and the bloc end first, while the carts, the price cache
    // and the worker they use still exist, and the server stops after its client.
    void TearDown() override {
        page.reset();
        if (bloc) bloc->close();
        bloc.reset();
        DI::unregister<CartDataManager>();
        DI::unregister<GoodsRetailPriceMemoryCache>();
        testing::stopStoreServices(worker);
        server.stop();
    }

    std::filesystem::path root() const { return std::filesystem::path(dir.path().toStdString()); }
    std::filesystem::path storePath() const { return root() / "store.db"; }
    std::filesystem::path enterprisePath() const { return root() / "enterprise.db"; }

    // The goods, its serials (a page of six: W01 A01 A02 W02 D01 A03, then A04 ... A20, W03), one
    // sold serial, one of another store and one of another product; the company reads locally.
    void seedStore() {
        // A fatal failure inside a helper does not stop its caller, so the macro checks for one
        // and leaves.
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        data_module::GoodsInsertMessage insert;
        insert.storeId = kSelectorStoreId;
        insert.goods.push_back(data_module::JsonMap(selectorGoods().toJson()));
        ASSERT_TRUE(await(worker.sendMessage<bool>(std::move(insert))).isRight());
        // Local reading is the default; a test that wants the server source calls this again
        // before it builds its bloc.
        setVerification(0);
        auto store = Database::open(storePath());
        // The defaults describe a serial in stock of this product in this store. Each of the last
        // three rows changes the one value that should keep it out of the list.
        const auto addSerial = [&](const std::string& number, int64_t skuId, int64_t state = 1,
                                   int64_t storeId = kSelectorStoreId, int64_t goodsId = kSelectorGoods) {
            store->insert("serial", DbRow{{"store_id", storeId},
                                          {"state", state},
                                          {"sku_id", skuId},
                                          {"good_id", goodsId},
                                          {"number", number},
                                          {"meta", std::string("{}")}});
        };
        addSerial("SN-W01", kSkuWhite);
        addSerial("SN-A01", kSkuBlack);
        addSerial("SN-A02", kSkuBlack);
        addSerial("SN-W02", kSkuWhite);
        addSerial("SN-D01", kSkuDemo);
        // Adds 18 serials with two-digit numbers, so 3 gives SN-A03. With the five before and
        // SN-W03 after them 24 are in stock, four full pages of six, and 20 of those are Black.
        for (int i = 3; i <= 20; ++i)
            addSerial(QStringLiteral("SN-A%1").arg(i, 2, 10, QLatin1Char('0')).toStdString(), kSkuBlack);
        addSerial("SN-W03", kSkuWhite);
        addSerial("SN-A99", kSkuBlack, 0);                    // sold
        addSerial("SN-X01", kSkuBlack, 1, 999);               // another store's
        addSerial("SN-Y01", 8881, 1, kSelectorStoreId, 888);  // another product's
    }
    // 0: the pages come from the store database; 1: from the server.
    void setVerification(int64_t mode, int64_t zeroPriceAllowed = 0) {
        // The company row is replaced if it exists, so a later call switches the mode. Both
        // settings are written each time, and leaving out the second one turns zero prices off
        // again.
        Database::open(enterprisePath())
            ->insert("company",
                     DbRow{{"id", std::string(kSelectorCompanyId)},
                           {"mandatory_inventory_verification", mode},
                           {"zero_price_sale_allowed", zeroPriceAllowed}},
                     zq_database_kit::ConflictAlgorithm::replace);
    }

    // Makes a new query on each call, which the test may still change until it hands the query to
    // a bloc.
    std::shared_ptr<SerialSelectorQuerySpu> productQuery() {
        auto query = std::make_shared<SerialSelectorQuerySpu>();
        query->goodsId = kSelectorGoods;
        return query;
    }

    SerialSelectorBloc::Options options() {
        // The bloc's messages end up in the fixture instead of on the screen.
        return {.toast = [this](const QString& text) { toasts.push_back(text); }};
    }
    // The phone layout over the bloc, filling a narrow window.
    SerialSelectorMobileLayout* showNarrow(QWidget& narrow) {
        narrow.resize(390, 760);
        auto* column = new QVBoxLayout(&narrow);
        column->setContentsMargins(0, 0, 0, 0);
        // The window owns the layout, and the layout refers to the bloc. The window therefore has
        // to be gone before the bloc is, as it is when a test keeps it as a local variable.
        auto* mobile = new SerialSelectorMobileLayout(*bloc, {.searchDebounce = &searchDebounce});
        column->addWidget(mobile);
        narrow.show();
        return mobile;
    }

    // Puts a new bloc in the place of the last one and stores what it confirms in the fixture.
    void makeBloc(std::shared_ptr<const SerialSelectorQuery> query) {
        bloc = std::make_unique<SerialSelectorBloc>(std::move(query), options());
        bloc->setOnConfirmed([this](SerialSelectorBloc::Lines lines) { confirmed = std::move(lines); });
    }
    // Loaded means that a page has arrived and that no further one is on its way; a bloc without
    // pages does not count.
    bool loaded(const SerialSelectorBloc& b) const {
        const auto& paging = b.state().pagingState;
        return !paging.isLoading && paging.pages.has_value();
    }
    void waitLoaded(const SerialSelectorBloc& b) {
        ASSERT_TRUE(spinUntil([&] { return loaded(b); }));
    }
    // Sends an event and waits for the page it loads (the load starts as the event is handled).
    void load(SerialSelectorBloc& b, SerialSelectorEvent event) {
        b.add(std::move(event));
        // Without this check the wait could end at once on the page that was already there.
        ASSERT_TRUE(b.state().pagingState.isLoading);
        waitLoaded(b);
    }
    // The reference points into the bloc's current pages, so it should be used before the next
    // event. The pages must have been loaded.
    const SerialItem& row(const SerialSelectorBloc& b, const std::string& serial) {
        static SerialItem none;
        for (const auto& page : *b.state().pagingState.pages)
            for (const auto& item : page)
                if (item.serialNo == serial) return item;
        // An unknown serial fails the test and yields an empty item, so that the caller still gets
        // a valid reference.
        ADD_FAILURE() << serial << " is not shown";
        return none;
    }
    void confirm(SerialSelectorBloc& b) {
        // A confirmation ends either with lines or with a toast. Counting from here keeps older
        // toasts from ending the wait; a test that confirms again has to reset confirmed for the
        // same reason.
        const size_t before = toasts.size();
        b.add(SerialSelectorConfirm{});
        ASSERT_TRUE(spinUntil([&] { return confirmed.has_value() || toasts.size() > before; }));
    }

    // The page with its desktop dialog shown in a window, the page bar driving the loads.
    void openPage(std::shared_ptr<const SerialSelectorQuery> query) {
        // A page from an earlier call must be reset before this line. It is a child of the old
        // window, which would delete it while the page pointer still holds it.
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        auto* column = new QVBoxLayout(window.get());
        // A field in the same window but not in the dialog, which gives a test somewhere to take
        // the focus to. The window owns it.
        outside = new QLineEdit;
        outside->setObjectName(QStringLiteral("outsideField"));
        column->addWidget(outside);
        page = std::unique_ptr<SerialSelectorPage>(new SerialSelectorPage(
            std::move(query), {.onDone =
                                   [this](std::optional<std::vector<data_module::SkuItem>> lines) {
                                       // Closing gives no lines, so a flag of its own is needed to
                                       // tell a closed page from one that is still open.
                                       pageDone = true;
                                       confirmed = std::move(lines);
                                   },
                               .desk = {.focusTimers = clock.factory()},
                               .toast = [this](const QString& text) { toasts.push_back(text); }}));
        column->addWidget(page.get());
        window->show();
        // Focus changes show in QApplication::focusWidget() only while the window is active.
        QApplication::setActiveWindow(window.get());
        waitLoaded(page->bloc());
        ASSERT_TRUE(spinPastQueued());  // the dialog has drawn the page
    }
    SerialSelectorDeskLayout& desk() { return *page->deskLayout(); }
    void goToPage(int page1) {
        auto& b = page->bloc();
        // Takes the page number as a user reads it, from 1, while the controller counts from 0:
        // page 3 becomes 2.
        desk().pageController()->navigateToPage(page1 - 1);
        ASSERT_TRUE(b.state().pagingState.isLoading);  // the page bar asks at once
        waitLoaded(b);
        ASSERT_TRUE(spinPastQueued());
    }
    std::vector<QString> rowNumbers() {
        return selectorTexts<core_module::TextView>(desk(), "serialRowNumber");
    }

    QTemporaryDir dir;
    devserver::DevServer server;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::shared_ptr<GoodsRetailPriceMemoryCache> cache;
    std::shared_ptr<CartDataManager> carts;
    std::unique_ptr<SerialSelectorBloc> bloc;
    std::vector<QString> toasts;
    std::optional<SerialSelectorBloc::Lines> confirmed;
    zq_extensions_kit::ManualTimers clock;
    // Built on the clock above, so a search delay passes only when a test advances that clock.
    core_module::DebounceTable searchDebounce{pavu_test::oneShotsOn(clock)};
    std::unique_ptr<QWidget> window;
    QLineEdit* outside = nullptr;
    std::unique_ptr<SerialSelectorPage> page;
    bool pageDone = false;
};

// ---- pre-selection and exclusion ----

TEST_F(SerialSelectorTest, PreSelectionFollowsTheQueryFormAndTheCartLines) {
    // The cart holds two Black serials and one White one, so a test case can tell by the result
    // whether the cart lines were filtered by SKU.
    carts->currentCart().items = {selectorLine(kSkuBlack, {"SN-A01", "SN-A02"}),
                                  selectorLine(kSkuWhite, {"SN-W01"})};
    using Entries = std::vector<SelectedSerials::Entry>;
    struct Case {
        const char* name;
        std::optional<int64_t> skuId;  // none: a product query
        bool preselectCartSerials;
        std::vector<std::string> preselected;
        Entries expected;
    };
    // In a product query SN-A09 has no SKU, as no cart line names it. The second case lists it
    // before SN-W01, yet SN-W01 comes first, since the cart's serials go ahead of the others. With
    // the SKU query for Black the White cart serial drops out. In the last case SN-W01 is listed
    // outright and gets the query's SKU, Black, although the store keeps it under White.
    const Case cases[] = {
        {"product, cart serials",
         std::nullopt,
         true,
         {"SN-A09"},
         {{"SN-A01", kSkuBlack}, {"SN-A02", kSkuBlack}, {"SN-W01", kSkuWhite}, {"SN-A09", std::nullopt}}},
        {"product, only the listed cart serials keep their SKU",
         std::nullopt,
         false,
         {"SN-A09", "SN-W01"},
         {{"SN-W01", kSkuWhite}, {"SN-A09", std::nullopt}}},
        {"SKU, cart serials of that SKU only",
         kSkuBlack,
         true,
         {"SN-A09"},
         {{"SN-A01", kSkuBlack}, {"SN-A02", kSkuBlack}, {"SN-A09", kSkuBlack}}},
        {"SKU, listed serials take the query's SKU", kSkuBlack, false, {"SN-W01"}, {{"SN-W01", kSkuBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two query forms share the fields set below, so those are filled through the base
        // type.
        std::shared_ptr<SerialSelectorQuery> query;
        if (c.skuId) {
            auto sku = std::make_shared<SerialSelectorQuerySku>();
            sku->skuId = *c.skuId;
            query = sku;
        } else {
            query = std::make_shared<SerialSelectorQuerySpu>();
        }
        query->goodsId = kSelectorGoods;
        query->preselectCartSerials = c.preselectCartSerials;
        query->preselectedSerials = c.preselected;
        SerialSelectorBloc selector(query, options());
        // Read before the first page has arrived: the pre-selection comes from the query and the
        // carts and does not wait for a load.
        EXPECT_EQ(selector.selectedSerials().entries(), c.expected);
        waitLoaded(selector);
        // The state lists the same serials in the same order, without their SKUs.
        EXPECT_EQ(selector.state().existList, selector.selectedSerials().keys());
        selector.close();
    }
}

TEST_F(SerialSelectorTest, AProductQueryFromTheCartPreChoosesItsSerialsAndHidesThoseHeldElsewhere) {
    // This cart holds SN-A01 and SN-A02 as its own line and SN-A03 in a bundle; the second cart
    // holds SN-A04 to SN-A06.
    carts->currentCart().items = {selectorLine(kSkuBlack, {"SN-A01", "SN-A02"}),
                                  selectorBundleLine({"SN-A03"})};
    auto& other = carts->createCart();
    other.items = {selectorLine(kSkuBlack, {"SN-A04", "SN-A05"}), selectorBundleLine({"SN-A06"})};
    // Makes the first cart current again, so that the serials of the second one count as held
    // elsewhere.
    carts->selectCart(1);
    auto query = productQuery();
    query->preselectCartSerials = true;
    // The list names SN-A01, SN-A02 and SN-A03, but the first two are also pre-selected and so
    // stay visible.
    query->excludedSerials = carts->currentCart().serialNumbers();  // the cashier's promotion items
    // Lifts the exclusion of one serial that the other cart holds.
    query->allowedSerials = {"SN-A05"};
    makeBloc(query);
    waitLoaded(*bloc);

    EXPECT_EQ(bloc->state().existList, (std::vector<std::string>{"SN-A01", "SN-A02"}));
    // Of the excluded and foreign serials, SN-A03 to SN-A06, the allowed SN-A05 is taken out and
    // three remain.
    EXPECT_EQ(bloc->excludedSerials(), (std::vector<std::string>{"SN-A03", "SN-A04", "SN-A06"}));
    EXPECT_FALSE(bloc->useServerQuery());
    EXPECT_EQ(bloc->state().name, "Phone X");
    // 24 in-stock serials of the product in this store, three held elsewhere
    EXPECT_EQ(bloc->state().totalSize, 21);
    // With SN-A03 and SN-A04 hidden SN-A05 moves up into the sixth place: hidden serials are left
    // out before the pages are cut, so a page stays full.
    EXPECT_EQ(selectorSerialsOf(bloc->state()),
              (std::vector<std::string>{"SN-W01", "SN-A01", "SN-A02", "SN-W02", "SN-D01", "SN-A05"}));
    EXPECT_EQ(selectorChosenOf(bloc->state()), (std::vector<std::string>{"SN-A01", "SN-A02"}));
    EXPECT_EQ(row(*bloc, "SN-A01").specificationName, "Black/128G");
    EXPECT_EQ(row(*bloc, "SN-A01").skuId, kSkuBlack);
    EXPECT_EQ(row(*bloc, "SN-A01").goodsId, kSelectorGoods);

    // every page leaves them out
    std::set<std::string> seen;
    // 21 serials need four pages, the last one with three rows.
    for (int64_t p = 1; p <= 4; ++p) {
        load(*bloc, SerialSelectorUpdatePageIndex{p});
        for (const auto& serial : selectorSerialsOf(bloc->state())) seen.insert(serial);
    }
    // A set drops repeats, so the count is right only if no serial appeared twice and none was
    // skipped between pages.
    EXPECT_EQ(seen.size(), 21u);
    for (const char* hidden : {"SN-A03", "SN-A04", "SN-A06", "SN-A99", "SN-X01", "SN-Y01"})
        EXPECT_FALSE(seen.contains(hidden)) << hidden;
}

TEST_F(SerialSelectorTest, OnlyAProductQueryOffersThePreSaleSkus) {
    makeBloc(productQuery());
    waitLoaded(*bloc);
    ASSERT_EQ(bloc->state().preSaleItems.size(), 1u);
    const auto& item = bloc->state().preSaleItems[0];
    EXPECT_FALSE(item.chosen);
    EXPECT_EQ(item.line.skuId, kSkuGold);
    // Choosing this item later gives a line marked as pre-sale, which carries no serial numbers.
    EXPECT_TRUE(item.line.isTriggerPresale);
    // The toggle takes effect within add(), so the state can be read without waiting.
    bloc->add(SerialSelectorTogglePreSaleItemEvent{kSkuGold});
    EXPECT_TRUE(bloc->state().preSaleItems[0].chosen);
    bloc->add(SerialSelectorTogglePreSaleItemEvent{kSkuGold});
    EXPECT_FALSE(bloc->state().preSaleItems[0].chosen);

    // The same product asked for by one SKU: no pre-sale items are offered, and only that SKU's
    // serials are counted.
    auto sku = std::make_shared<SerialSelectorQuerySku>();
    sku->goodsId = kSelectorGoods;
    sku->skuId = kSkuBlack;
    SerialSelectorBloc skuSelector(sku, options());
    waitLoaded(skuSelector);
    EXPECT_TRUE(skuSelector.state().preSaleItems.empty());
    EXPECT_EQ(skuSelector.state().totalSize, 20) << "the Black serials only";
    skuSelector.close();
}

// ---- choosing ----

TEST_F(SerialSelectorTest, RequireOnSaleRefusesSerialsOfAnSkuOffShelvesAndAllLeavesThemOut) {
    auto query = productQuery();
    query->requireOnSale = true;
    makeBloc(query);
    waitLoaded(*bloc);

    // The White SKU is not published, so the tap is answered with a toast and the choice stays as
    // it was.
    bloc->add(SerialSelectedEvent{row(*bloc, "SN-W01")});
    EXPECT_EQ(toasts, (std::vector<QString>{QStringLiteral("Serial No.[SN-W01] off shelves or deleted")}));
    EXPECT_TRUE(bloc->state().existList.empty());
    EXPECT_FALSE(row(*bloc, "SN-W01").isSelected);

    bloc->add(SerialSelectorToggleAllEvent{});
    EXPECT_TRUE(bloc->state().isSelectAll);
    // Page 1 has six rows, and the two White ones are passed over without a toast. The page still
    // counts as fully selected, so the next toggle clears it. SN-D01 is included because its price
    // of 0 plays no part here.
    EXPECT_EQ(bloc->state().existList, (std::vector<std::string>{"SN-A01", "SN-A02", "SN-D01", "SN-A03"}));
    EXPECT_EQ(selectorChosenOf(bloc->state()), bloc->state().existList);

    bloc->add(SerialSelectorToggleAllEvent{});
    EXPECT_FALSE(bloc->state().isSelectAll);
    EXPECT_TRUE(bloc->state().existList.empty());
    EXPECT_TRUE(selectorChosenOf(bloc->state()).empty());

    // without the flag every serial may be chosen
    SerialSelectorBloc free(productQuery(), options());
    waitLoaded(free);
    // The first row is SN-W01, the serial that was refused above.
    free.add(SerialSelectedEvent{free.state().items()[0]});
    EXPECT_EQ(free.state().existList, (std::vector<std::string>{"SN-W01"}));
    free.close();
}

TEST_F(SerialSelectorTest, TappingTogglesAndDeletingUnchoosesTheShownRow) {
    makeBloc(productQuery());
    waitLoaded(*bloc);
    bloc->add(SerialSelectedEvent{row(*bloc, "SN-A02")});
    bloc->add(SerialSelectedEvent{row(*bloc, "SN-A01")});
    // SN-A01 stands above SN-A02 in the list, so this is the order of the taps and not that of the
    // rows.
    EXPECT_EQ(bloc->state().existList, (std::vector<std::string>{"SN-A02", "SN-A01"}))
        << "in the order chosen";
    bloc->add(SerialSelectedEvent{row(*bloc, "SN-A02")});
    EXPECT_EQ(bloc->state().existList, (std::vector<std::string>{"SN-A01"}));
    // Deletes by serial number, as opposed to tapping a row; the row shown for it has to lose its
    // mark as well.
    bloc->add(SerialSelectorDeleteEvent{"SN-A01", true});
    EXPECT_TRUE(bloc->state().existList.empty());
    EXPECT_FALSE(row(*bloc, "SN-A01").isSelected);
}

// ---- the desktop dialog ----

TEST_F(SerialSelectorTest, TheDeskDialogNumbersRowsAcrossPagesKeepsChoicesAndSearchesFromPageOne) {
    openPage(productQuery());
    auto& b = page->bloc();
    EXPECT_EQ(desk().width(), SerialSelectorDeskLayout::kWidth);
    EXPECT_LE(desk().height(), SerialSelectorDeskLayout::kMaxHeight);
    // The window is 1100 wide, and at that width the wrapper picks the desktop layout.
    EXPECT_EQ(page->wrapper()->shown(), page->deskLayout());
    EXPECT_TRUE(desk().pagination()->isVisible());
    EXPECT_EQ(rowNumbers(), (std::vector<QString>{"1", "2", "3", "4", "5", "6"}));

    b.add(SerialSelectedEvent{row(b, "SN-A01")});
    // SN-A01 is already chosen, and All adds the other five rows without removing it. With SN-A12
    // from page 3 that makes the seven counted below.
    b.add(SerialSelectorToggleAllEvent{});
    ASSERT_TRUE(b.state().isSelectAll);
    goToPage(3);
    // Numbering goes on across pages: page 3 starts at 2 * 6 + 1 = 13.
    EXPECT_EQ(rowNumbers(), (std::vector<QString>{"13", "14", "15", "16", "17", "18"}));
    EXPECT_EQ(selectorSerialsOf(b.state()).front(), "SN-A10");
    EXPECT_FALSE(b.state().isSelectAll) << "a page change clears All";
    // The bloc's index is one past the page on show, the page it would load next.
    EXPECT_EQ(b.pageIndex(), 4);

    b.add(SerialSelectedEvent{row(b, "SN-A12")});
    goToPage(1);
    EXPECT_EQ(selectorChosenOf(b.state()),
              (std::vector<std::string>{"SN-W01", "SN-A01", "SN-A02", "SN-W02", "SN-D01", "SN-A03"}));
    // The dialog lists the chosen serials of every page, so SN-A12 is among them while page 1 is
    // on show.
    EXPECT_EQ(selectorTexts<core_module::TextView>(desk(), "serialCellNumber").size(), 7u);
    EXPECT_EQ(selectorTexts<core_module::TextView>(desk(), "serialSelectorChosenTitle"),
              (std::vector<QString>{"Confirmed Serial Numbers(7)"}));

    // Moves off the first page so that the check for page 0 below proves that the search went back
    // to it.
    goToPage(2);
    desk().searchField()->setText(QStringLiteral("  A1 "));
    auto* search = desk().findChild<QWidget*>(QStringLiteral("serialSelectorSearchButton"));
    ASSERT_NE(search, nullptr);
    selectorClick(search);
    ASSERT_TRUE(spinUntil([&] { return loaded(b) && b.keyword() == "A1"; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(desk().pageController()->currentPage(), 0);
    // The spaces are trimmed and A1 matches SN-A10 to SN-A19. SN-A01 does not match, since its
    // digits are the other way round.
    EXPECT_EQ(b.state().totalSize, 10);
    EXPECT_EQ(selectorSerialsOf(b.state()),
              (std::vector<std::string>{"SN-A10", "SN-A11", "SN-A12", "SN-A13", "SN-A14", "SN-A15"}));
    // The choice made before the search is still marked in the results.
    EXPECT_EQ(selectorChosenOf(b.state()), (std::vector<std::string>{"SN-A12"}));
    EXPECT_EQ(rowNumbers().front(), QStringLiteral("1"));

    // a search that finds nothing hides the page bar but keeps its room
    // long past the button's guard against repeated taps, by the guard's own clock
    auto* guard = static_cast<core_module::TWElevatedButton*>(search)->gestureDetector();
    guard->setClock([] { return std::chrono::milliseconds(1'000'000'000); });
    desk().searchField()->setText(QStringLiteral("nothing"));
    selectorClick(search);
    ASSERT_TRUE(spinUntil([&] { return loaded(b) && b.keyword() == "nothing"; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(b.state().totalSize, 0);
    EXPECT_FALSE(desk().pagination()->isVisible());
    // An empty result leaves no row widgets behind from the search before.
    EXPECT_TRUE(rowNumbers().empty());
}

TEST_F(SerialSelectorTest, TheDeskDialogTakesTheFocusBackWithinASecond) {
    openPage(productQuery());
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == desk().searchField(); }))
        << "the search field takes the focus once the dialog is drawn";
    // Takes the focus out of the dialog but keeps it in the same window.
    outside->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), outside);
    // One millisecond short of the second nothing has moved; the next step completes it. The clock
    // is manual, so the limit is exact and costs no real time.
    clock.advance(999);
    EXPECT_EQ(QApplication::focusWidget(), outside);
    clock.advance(1);
    EXPECT_EQ(QApplication::focusWidget(), desk().searchField());

    // a field of the dialog keeps it
    auto* jump = desk().pagination()->pageInput();
    ASSERT_NE(jump, nullptr);
    // The page input is part of the dialog, so a whole second passes without the search field
    // taking the focus from it.
    jump->setFocus();
    clock.advance(1000);
    EXPECT_EQ(QApplication::focusWidget(), jump);

    // the timer goes with the layout
    EXPECT_EQ(clock.pending(), 1u);
    page.reset();
    EXPECT_EQ(clock.pending(), 0u);
}

TEST_F(SerialSelectorTest, TheDeskDialogClosesWithoutResultAndConfirmsWithTheLines) {
    openPage(productQuery());
    auto* close = desk().findChild<QWidget*>(QStringLiteral("serialSelectorClose"));
    ASSERT_NE(close, nullptr);
    selectorClick(close);
    // Closing is answered within the click, unlike confirming, which is awaited further down.
    EXPECT_TRUE(pageDone);
    EXPECT_FALSE(confirmed.has_value());

    // The old page must go before openPage() replaces the window that is its parent.
    page.reset();
    // Left at true, the flag would end the wait for the confirmation before anything had happened.
    pageDone = false;
    openPage(productQuery());
    auto& b = page->bloc();
    b.add(SerialSelectedEvent{row(b, "SN-A01")});
    auto* ok = desk().findChild<QWidget*>(QStringLiteral("serialSelectorConfirm"));
    ASSERT_NE(ok, nullptr);
    selectorClick(ok);
    ASSERT_TRUE(spinUntil([&] { return pageDone; }));
    ASSERT_TRUE(confirmed.has_value());
    // Only the row was chosen, so the result is one line with one serial.
    ASSERT_EQ(confirmed->size(), 1u);
    EXPECT_EQ((*confirmed)[0].serials, (std::vector<std::string>{"SN-A01"}));
}

TEST_F(SerialSelectorTest, ScreenshotOfTheDeskDialog) {
    // The picture shows all three sources of a choice: a serial from the cart, a tapped row and a
    // pre-sale item.
    carts->currentCart().items = {selectorLine(kSkuBlack, {"SN-A02"})};
    auto query = productQuery();
    query->preselectCartSerials = true;
    openPage(query);
    auto& b = page->bloc();
    b.add(SerialSelectedEvent{row(b, "SN-D01")});
    b.add(SerialSelectorTogglePreSaleItemEvent{kSkuGold});
    ASSERT_TRUE(spinPastQueued());  // the states have reached the dialog
    // Gold is the product's one pre-sale SKU, so a single chip is expected.
    EXPECT_EQ(desk().findChildren<QWidget*>(QStringLiteral("serialSelectorPreSaleChip")).size(), 1);
    const auto file = pavu_test::binaryDir() / "serial_selector_desk.png";
    const QImage shot = desk().grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString(file.string())));
    // grab() scales the image by the device pixel ratio, so the widths agree at a ratio of 1.
    EXPECT_EQ(shot.width(), SerialSelectorDeskLayout::kWidth);
}

TEST_F(SerialSelectorTest, TheOpenerCompletesWithTheLinesOrWithNothing) {
    // Declared before the router that draws into it, so it outlives the router.
    QWidget host;
    host.resize(1280, 900);
    host.show();
    auto root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    root->setHost(&host);
    // A first route lies under the selector, and the stack must be back to this one at the end.
    auto navigator = std::make_shared<core_module::AppNavigator>(root);
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
    DI::registerSingleton<core_module::AppNavigator>(navigator);
    const auto opened = [&]() -> SerialSelectorPage* {
        SerialSelectorPage* found = nullptr;
        // The page appears only after some turns of the event loop. If it never does, null is
        // returned and the caller's assertion stops the test.
        spinUntil([&] { return (found = host.findChild<SerialSelectorPage*>()) != nullptr; });
        if (found) waitLoaded(found->bloc());
        EXPECT_TRUE(spinPastQueued());
        return found;
    };

    // The task finishes when the page closes, so it is kept and awaited after the click; waiting
    // here would block for good.
    auto closing = showSerialSelectorPage(productQuery());
    auto* shown = opened();
    ASSERT_NE(shown, nullptr);
    selectorClick(shown->findChild<QWidget*>(QStringLiteral("serialSelectorClose")));
    EXPECT_FALSE(await(std::move(closing)).has_value());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed page goes
    // A page left over would be found by opened() in place of the new one.
    ASSERT_EQ(host.findChild<SerialSelectorPage*>(), nullptr);

    auto confirming = showSerialSelectorPage(productQuery());
    shown = opened();
    ASSERT_NE(shown, nullptr);
    shown->bloc().add(SerialSelectedEvent{row(shown->bloc(), "SN-A02")});
    selectorClick(shown->findChild<QWidget*>(QStringLiteral("serialSelectorConfirm")));
    const auto lines = await(std::move(confirming));
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_EQ((*lines)[0].serials, (std::vector<std::string>{"SN-A02"}));
    // The selector has been taken off again in both cases, which leaves HomeRoute.
    EXPECT_EQ(root->stack().size(), 1u);
    DI::unregister<core_module::AppNavigator>();
}

// ---- confirming ----

TEST_F(SerialSelectorTest, ConfirmChecksTheCountThenPreSaleThenTheChoiceThenZeroPrices) {
    cache->putAll({[] {
                      data_module::GoodsPosPullSpuItem spu;
                      spu.id = kSelectorGoods;
                      spu.goodsId = kSelectorGoods;
                      data_module::GoodsPosPullSkuItem sku;
                      sku.id = kSkuBlack - 1;
                      sku.skuId = kSkuBlack;
                      // Differs from the 900 stored with the product, so the price on a confirmed
                      // line shows which source was used.
                      sku.retailPrice = "875.50";
                      spu.skuList = std::vector<data_module::GoodsPosPullSkuItem>{sku};
                      return spu;
                  }()},
                  false);
    struct Case {
        const char* name;
        // 0 stands for no required count: the cases with 0 confirm whatever number was chosen.
        int64_t requiredCount;
        std::vector<std::string> taps;  // rows tapped on page 1, in order
        bool preSale;
        int64_t zeroPriceAllowed;
        std::vector<QString> toasts;
        // each line: SKU, serials, origin price, quantity; none: the dialog stays open
        std::optional<std::vector<std::tuple<int64_t, std::vector<std::string>, std::string, int64_t>>> lines;
    };
    using L = std::tuple<int64_t, std::vector<std::string>, std::string, int64_t>;
    // The first case also has a pre-sale item chosen, and the count message still comes first.
    // When the count passes, a chosen pre-sale item gives one line of its own and the tapped
    // serials are dropped. White has no cached price and keeps 950, while Black takes 875.50.
    // SN-D01 at price 0 stops the whole confirmation, so SN-A01 is not sold alone either.
    const Case cases[] = {
        {"a required count that differs",
         2,
         {"SN-A01"},
         true,
         0,
         {"The product purchase quantity is 2. Please confirm."},
         std::nullopt},
        {"nothing chosen", 0, {}, false, 0, {"Please select products"}, std::nullopt},
        {"pre-sale wins over serials", 0, {"SN-A01"}, true, 0, {}, std::vector<L>{{kSkuGold, {}, "990", 1}}},
        {"one line per SKU in first-chosen order, the cached price",
         2 + 1,
         {"SN-W01", "SN-A01", "SN-A02"},
         false,
         0,
         {},
         std::vector<L>{{kSkuWhite, {"SN-W01"}, "950", 1}, {kSkuBlack, {"SN-A01", "SN-A02"}, "875.50", 2}}},
        {"zero price refused",
         0,
         {"SN-D01", "SN-A01"},
         false,
         0,
         {"[Phone X SN-D01] Price is 0, Not for Sale"},
         std::nullopt},
        {"zero price allowed by the company",
         0,
         {"SN-D01"},
         false,
         1,
         {},
         std::vector<L>{{kSkuDemo, {"SN-D01"}, "0", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The company row is written before the bloc is built, and the setting changes from case
        // to case.
        setVerification(0, c.zeroPriceAllowed);
        // Both results are shared by the cases; a leftover would end the wait in confirm() early
        // or show up in the wrong case.
        toasts.clear();
        confirmed.reset();
        auto query = productQuery();
        query->requiredCount = c.requiredCount;
        SerialSelectorBloc selector(query, options());
        selector.setOnConfirmed([this](SerialSelectorBloc::Lines lines) { confirmed = std::move(lines); });
        waitLoaded(selector);
        // The row is looked up again for each tap, since the tap before has changed the state.
        for (const auto& serial : c.taps) selector.add(SerialSelectedEvent{row(selector, serial)});
        if (c.preSale) selector.add(SerialSelectorTogglePreSaleItemEvent{kSkuGold});
        confirm(selector);
        EXPECT_EQ(toasts, c.toasts);
        // A fatal check, because the lines are dereferenced below once the case expects some.
        ASSERT_EQ(confirmed.has_value(), c.lines.has_value());
        if (c.lines) {
            ASSERT_EQ(confirmed->size(), c.lines->size());
            for (size_t i = 0; i < c.lines->size(); ++i) {
                const auto& [skuId, serials, price, quantity] = (*c.lines)[i];
                const auto& line = (*confirmed)[i];
                EXPECT_EQ(line.skuId, skuId);
                EXPECT_EQ(line.goodsId, kSelectorGoods);
                EXPECT_EQ(line.serials, serials);
                EXPECT_EQ(line.originPrice, price);
                // The quantity is compared as text, so 2 has to print as 2 without decimals.
                EXPECT_EQ(line.quantity.toString(), QString::number(quantity));
                // Of the SKUs in the cases only Gold may be marked as pre-sale.
                EXPECT_EQ(line.isTriggerPresale, skuId == kSkuGold);
            }
        }
        selector.close();
    }
}

TEST_F(SerialSelectorTest, ASerialWithoutSkuIsResolvedThroughTheSerialLookUp) {
    auto query = productQuery();
    // A product query knows no SKU for these serials. SN-A07 and SN-A08 are on page 2, so the
    // loaded rows cannot supply it either and confirming has to look it up.
    query->preselectedSerials = {"SN-A07", "SN-GONE", "SN-W02", "SN-A08"};
    makeBloc(query);
    waitLoaded(*bloc);
    // The unknown serial counts as chosen until the confirmation finds that the store does not
    // have it.
    EXPECT_EQ(bloc->state().existList, query->preselectedSerials);
    confirm(*bloc);
    ASSERT_TRUE(confirmed.has_value()) << (toasts.empty() ? "" : toasts[0].toStdString());
    ASSERT_EQ(confirmed->size(), 2u) << "a serial the store does not hold is skipped";
    EXPECT_EQ((*confirmed)[0].skuId, kSkuBlack);
    // SN-A08 joins the line opened by SN-A07 although SN-W02 lies between them: lines are grouped
    // by SKU, in the order in which each SKU first appears.
    EXPECT_EQ((*confirmed)[0].serials, (std::vector<std::string>{"SN-A07", "SN-A08"}));
    EXPECT_EQ((*confirmed)[1].skuId, kSkuWhite);
    EXPECT_EQ((*confirmed)[1].serials, (std::vector<std::string>{"SN-W02"}));
}

// ---- the server source ----

TEST_F(SerialSelectorTest, WhileTheStockCheckAppliesThePagesComeFromTheServer) {
    setVerification(1);
    // A serial held by another cart has to reach the server's filter too, together with those the
    // query excludes.
    carts->createCart().items = {selectorLine(kSkuBlack, {"SN-A04"})};
    carts->selectCart(1);
    auto query = productQuery();
    // The repeated serial must be sent once.
    query->excludedSerials = {"SN-A03", "SN-A03"};
    makeBloc(query);
    waitLoaded(*bloc);
    EXPECT_TRUE(bloc->useServerQuery());
    // None of these are in the store database, so they can only have come from the server.
    EXPECT_EQ(selectorSerialsOf(bloc->state()),
              (std::vector<std::string>{"356938035643809", "356938035643817", "356938035643825"}));
    EXPECT_EQ(bloc->state().totalSize, 3);
    EXPECT_EQ(bloc->state().items()[0].skuId, 8801);
    EXPECT_EQ(bloc->state().items()[0].specificationName, "") << "not an SKU of the product";

    nlohmann::json body;
    // Goes through all recorded requests and keeps the last one for this path, as starting the
    // services may have caused others.
    for (const auto& request : server.requests())
        if (request.path == kSelectorSerialPath) body = nlohmann::json::parse(request.body);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    // Comparing the complete set of keys also catches a field that was added or left out.
    EXPECT_EQ(keys, (std::vector<std::string>{"filterSet", "keyword", "page", "size", "skuId", "spuId",
                                              "storeId"}));
    EXPECT_EQ(body["storeId"], kSelectorStoreId);
    EXPECT_EQ(body["spuId"], kSelectorGoods);
    // A product query sends the SKU as an explicit null and does not omit the key.
    EXPECT_TRUE(body["skuId"].is_null());
    // Plain strings in braces make a JSON array, so this is a list of two serials and not a key
    // with its value.
    EXPECT_EQ(body["filterSet"], (nlohmann::json{"SN-A03", "SN-A04"}));
    EXPECT_EQ(body["page"], 1);
    EXPECT_EQ(body["size"], 6);
    EXPECT_EQ(body["keyword"], "");

    // a failing page only ends the loading state
    server.addFault({.path = kSelectorSerialPath, .status = 500});
    // A copy, because loading replaces the state it is compared with.
    const auto before = bloc->state().items();
    load(*bloc, SerialSelectorUpdatePageIndex{2});
    EXPECT_FALSE(bloc->state().pagingState.isLoading);
    // The rows of the last good page stay on show, and the user gets no message.
    EXPECT_EQ(bloc->state().items(), before);
    EXPECT_TRUE(toasts.empty());
}

// ---- the mobile page ----

TEST_F(SerialSelectorTest, TheMobileLayoutInANarrowWindowListsRefreshesChoosesAndConfirms) {
    auto query = productQuery();
    makeBloc(query);
    QWidget narrow;
    // The layout is built while the first page is still loading, so it has to pick that page up
    // when it arrives.
    auto* mobile = showNarrow(narrow);
    waitLoaded(*bloc);
    ASSERT_TRUE(spinPastQueued());
    // Looked up anew on each call, since the row widgets may be replaced whenever the list
    // changes.
    auto rows = [&] { return narrow.findChildren<QWidget*>(QStringLiteral("serialNoItemView")); };
    // Reads the list and not the bloc: the list gathers the pages it has received, while the
    // bloc's state has only the latest.
    auto shown = [&] {
        std::vector<std::string> serials;
        for (const auto& item : mobile->shownItems()) serials.push_back(item.serialNo);
        return serials;
    };
    // the list asks for the next pages while its end is in view and keeps the earlier ones
    ASSERT_TRUE(spinUntil([&] { return mobile->list()->status() == core_module::PagingStatus::completed; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(shown().size(), 24u);
    EXPECT_EQ(shown().front(), "SN-W01");
    EXPECT_EQ(shown().back(), "SN-W03");

    // the search reloads from page 1 at once
    mobile->searchBar()->textBox()->setText(QStringLiteral("W0"));
    // Lets the search delay run out on the manual clock; without this step the typed text would
    // never be searched.
    clock.advance(500);
    // The list is checked as well, because the bloc can have the result before the list has taken
    // it over.
    ASSERT_TRUE(spinUntil([&] { return loaded(*bloc) && bloc->keyword() == "W0" && shown().size() == 3; }))
        << "keyword " << bloc->keyword() << ", shown " << shown().size() << ", timers " << clock.pending();
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(shown(), (std::vector<std::string>{"SN-W01", "SN-W02", "SN-W03"}));
    ASSERT_EQ(rows().size(), 3);

    selectorClick(rows()[1]);
    // The second row is SN-W02, and the choice is in the bloc as soon as the click returns.
    EXPECT_EQ(bloc->state().existList, (std::vector<std::string>{"SN-W02"}));
    // the tapped row shows its choice once the state has reached the list
    EXPECT_TRUE(spinUntil([&] {
        // The list may be between two states while this runs, so the row and its box are checked
        // before they are used.
        auto* check = rows().size() == 3 ? rows()[1]->findChild<core_module::PavuCheckbox*>() : nullptr;
        return check && check->value();
    }));

    // pull-to-refresh loads page 1 again with the row still chosen
    const size_t requestsBefore = server.requests().size();
    mobile->list()->refresh();
    ASSERT_TRUE(bloc->state().pagingState.isLoading);  // the list asks at once
    ASSERT_TRUE(spinUntil([&] { return loaded(*bloc); }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(server.requests().size(), requestsBefore) << "read locally";
    EXPECT_EQ(shown(), (std::vector<std::string>{"SN-W01", "SN-W02", "SN-W03"}));
    // The choice is kept apart from the rows, so a freshly loaded page is marked from it again.
    EXPECT_EQ(selectorChosenOf(bloc->state()), (std::vector<std::string>{"SN-W02"}));

    auto* ok = narrow.findChild<QWidget*>(QStringLiteral("serialSelectorMobileConfirm"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->height(), 44);
    selectorClick(ok);
    ASSERT_TRUE(spinUntil([&] { return confirmed.has_value(); }));
    ASSERT_EQ(confirmed->size(), 1u);
    EXPECT_EQ((*confirmed)[0].serials, (std::vector<std::string>{"SN-W02"}));
    EXPECT_EQ(narrow.findChild<QWidget*>(QStringLiteral("serialSelectorAll")), nullptr) << "no All on mobile";
}

// ---- route ----

TEST_F(SerialSelectorTest, TheRouteCarriesTheQueryAndBuildsThePage) {
    auto query = productQuery();
    SerialSelectorRouteArgs args;
    args.query = query;
    // The text names the type of the query and none of its values, so two product queries print
    // alike.
    EXPECT_EQ(
        args.toString(),
        QStringLiteral("SerialSelectorRouteArgs{key: null, query: Instance of 'SerialSelectorQuerySpu'}"));
    const auto route = serialSelectorRoute(args);
    const auto declaration = serialSelectorRouteDeclaration();
    EXPECT_EQ(declaration.name, QStringLiteral("SerialSelectorRoute"));
    // The builder hands over a plain pointer without a parent, so the test takes ownership of it.
    std::unique_ptr<QWidget> built(declaration.builder(route));
    auto* selector = dynamic_cast<SerialSelectorPage*>(built.get());
    // Null would mean that the route builds some other widget.
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->bloc().query().goodsId, kSelectorGoods);
    // Lets the first load finish before the page is destroyed at the end of the test.
    waitLoaded(selector->bloc());
    // A route without arguments has no query to work with, so the builder throws and makes no
    // page.
    EXPECT_THROW((void)declaration.builder(core_module::PageRouteInfo(QStringLiteral("SerialSelectorRoute"))),
                 core_module::MissingOrInvalidParameterError);
}

// The serial chooser, as the desktop dialog and in a narrow window, in the theme the root view
// gives the application.
TEST_F(SerialSelectorTest, BothLayoutsDrawInTheThemeFontWithFramedControls) {
    // Comes first, so the theme is in place before any widget is built and lasts until the local
    // ones are gone.
    const pavu_test::ApplicationThemeScope theme;
    openPage(productQuery());
    // An empty report means that no widget of the page broke the rules; otherwise the text appears
    // in the failure.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "the desktop dialog";

    // The page above has a bloc of its own, so this second one for the narrow layout does not
    // disturb it.
    makeBloc(productQuery());
    QWidget narrow;
    auto* mobile = showNarrow(narrow);
    waitLoaded(*bloc);
    // Waits for the whole list, so that the report covers the filled rows and not an empty view.
    ASSERT_TRUE(spinUntil([&] { return mobile->list()->status() == core_module::PagingStatus::completed; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(narrow), "") << "the narrow layout";
}

}  // namespace
}  // namespace pos_module
