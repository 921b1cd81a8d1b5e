// The transfer scanning pages: the scan bloc's lookups and merges against tools/devserver, the page
// with its card, throttle and vibration under hand-moved clocks, the serial scan page, and the routes.
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_scan_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_scan_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_scan_page.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/src/ui/item_view.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_served_sheet_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/function_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "core_module/src/ui/scanner/vibration_plugin.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "tests/support/await_task.h"
#include "zq_extensions_kit/src/manual_timers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <chrono>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::spinUntil;

// Holds the full path with its "/api" prefix, because it is compared directly with recorded
// requests and set directly on a fault.
constexpr const char* kTransferScanBarcodePath = "/api/base/goods/crmAppScanBarcode";

// The lines as "goods x quantity", in order.
std::vector<std::string> transferScanLines(const std::vector<SkuItem>& items) {
    // Gives expectations a short readable form: goods 3306 with quantity 6 becomes "3306 x6", and
    // a fractional quantity reads "501 x2.5".
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(std::to_string(item.goodsId) + " x" + item.quantity.toString().toStdString());
    return texts;
}

// Uses the same warehouse as seedLine and makeBloc, so seeded and scanned lines do not differ in
// it.
TransferStockScanRouteArgs transferScanArgs(std::vector<SkuItem> lines = {}) {
    TransferStockScanRouteArgs args;
    args.skuItems = std::move(lines);
    args.warehouseId = 905;
    args.warehouseName = QStringLiteral("Kisumu Store");
    return args;
}

// What the selected-products page was opened with; its stand-in is a label.
struct TransferScanStandIns {
    // One entry for each time the page was built, in order, so its size also tells how often the
    // cart was opened.
    std::vector<TransferStockSelectedProductsRouteArgs> opened;
};

// Runs the scan bloc and pages against the dev server with time under the test's control. Bloc
// tests use makeBloc and scanInto, page tests use openPage and read, and route tests push through
// the navigator. The throttle and the card's time-out both follow `timers`, so advancing it moves
// them together.
class ErpTransferScanTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        config_module::SymbolConfig symbol;
        symbol.decimalDigits = 2;
        config_module::Config::setSymbol(symbol);
        AddToCartAnimationManager::setManualClock(true);
        // The throttle clock follows the hand-moved timers but starts at 100000 instead of 0. It
        // captures this fixture, so TearDown must take it out again.
        core_module::setThrottleClock([this] { return 100'000 + timers.nowMs(); });
        // Subscribed before any scan, so repeatedScans counts from the first event; a test that
        // needs a fresh count sets it to zero itself.
        repeats = core_module::EventHub::on<SalesScanItemEvent>().listen(
            [this](const SalesScanItemEvent&) { ++repeatedScans; });

        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        ErpRoutePages pages;
        pages["TransferStockCreateRoute"] = [](const core_module::PageRouteInfo& route) -> QWidget* {
            return new QLabel(route.routeName());
        };
        pages[kTransferStockSelectedProductsRouteName] =
            [stand = standIns](const core_module::PageRouteInfo& route) -> QWidget* {
            stand->opened.push_back(
                *core_module::routeArgs<TransferStockSelectedProductsRouteArgs>(route, false));
            return new QLabel(route.routeName());
        };
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        // The queued platform replaces the camera: the codes a test queues reach the page as
        // scanner reads.
        core_module::DI::registerSingleton<core_module::ScannerPlatform>(platform);
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("TransferStockCreateRoute")));
        // The base route must be showing before a test pushes, since later checks and TearDown
        // count on a stack of one.
        ASSERT_TRUE(spinUntil([&] { return view->currentPage() != nullptr; }));
    }
    void TearDown() override {
        // Cancelled first because the listener writes to this fixture.
        repeats.cancel();
        while (router->stack().size() > 1) router->pop();
        // A QPointer, so it is null when the test already deleted the page and the delete then
        // does nothing. The page goes before the platform, timers and DI entries it was opened
        // with.
        delete page;
        delete view;
        delete core_module::detail::currentToast();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AddToCartAnimationManager::clear();
        AddToCartAnimationManager::setManualClock(false);
        // Removes the lambda that captures this fixture before the fixture is destroyed.
        core_module::setThrottleClock(nullptr);
        core_module::DI::unregister<core_module::ScannerPlatform>();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        config_module::Config::setSymbol({});
        ErpApiTest::TearDown();
    }

    // Looks the barcode up on the server and builds the line as quantity 1, so "6001001" gives
    // "501 x1". An equal scanned line can therefore merge with it.
    SkuItem seedLine(const char* barcode) {
        auto lookup = crmAppScanBarcode(*api, barcode);
        const auto answer = pavu_test::await(std::move(lookup));
        EXPECT_TRUE(answer.isRight() && answer.right());
        // Drops the seeding lookup from the record, so that lookups() counts only what the test
        // itself causes.
        server.clearRequests();
        // A failed lookup has already been recorded above; the empty entity merely lets the test
        // go on without reading a missing answer.
        return skuItemFromScannedSku(answer.isRight() && answer.right() ? *answer.right() : SkuEntity{}, "1",
                                     "Kisumu Store", 905);
    }
    std::size_t lookups() const {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            count += request.path == kTransferScanBarcodePath ? 1 : 0;
        return count;
    }
    // Each bloc starts with an empty code cache, so its first scan of a code goes to the server
    // even when the given lines already hold those goods.
    std::unique_ptr<TransferStockScanBloc> makeBloc(std::vector<SkuItem> lines = {}) {
        return std::make_unique<TransferStockScanBloc>(std::move(lines), 905, "Kisumu Store");
    }
    // Scans one code and waits until it published, cached or toasted.
    void scanInto(TransferStockScanBloc& bloc, const char* code) {
        // The snapshots are taken before the event is added, otherwise a quick answer could be
        // missed and the wait would run out.
        const int toastsBefore = toasts.shown;
        const auto before = bloc.state();
        const std::size_t cachedBefore = bloc.cachedCodes();
        const std::size_t lookupsBefore = lookups();
        bloc.add(TransferStockScanItemEvent{code});
        // A scan can end in several ways. A merge changes the state, a first success also grows
        // the cache, and a failure shows a toast. The last condition covers a lookup that went out
        // and finished with none of these visible. A timeout here returns from this helper alone,
        // not from the calling test.
        ASSERT_TRUE(spinUntil([&] {
            return !(bloc.state() == before) || bloc.cachedCodes() != cachedBefore ||
                   toasts.shown != toastsBefore ||
                   (lookups() > lookupsBefore && *bloc.runningHandlers() == 0);
        }));
    }

    TransferStockScanPage* openPage(TransferStockScanRouteArgs args,
                                    std::shared_ptr<core_module::VibrationPlugin> motor = nullptr) {
        TransferStockScanPage::Options options;
        options.platform = platform;
        // Without a motor of its own the page gets the fixture's recording one, which tests read
        // through `vibration`.
        options.vibration = motor ? motor : vibration;
        options.timers = [this](std::chrono::milliseconds timeout, std::function<void()> fire) {
            // Adapts the manual timers to the interface the page expects. The page owns the holder
            // and the holder owns the timer, so dropping one drops the other.
            struct Held : core_module::OneShotTimer {
                std::unique_ptr<zq_extensions_kit::DebounceTimer> timer;
            };
            auto held = std::make_unique<Held>();
            held->timer = timers.factory()(timeout, std::move(fire));
            return held;
        };
        // The page is put straight into the window instead of being pushed, so the router view
        // makes room for it in the shared layout. A test that needs a pushed page on top must show
        // the view again.
        view->hide();
        page = new TransferStockScanPage(args, std::move(options));
        window.layout()->addWidget(page);
        page->show();
        // The scanner starts after the page is shown; a code is queued once its controller exists.
        EXPECT_TRUE(spinUntil([&] { return platform->controller() != nullptr; }));
        return page;
    }
    bool read(const char* code) {
        // Waits until the platform has handed the code over, not until the page acted on it. A
        // read that the throttle drops also returns true, so callers wait for the effect
        // separately.
        platform->queueCode(QString::fromLatin1(code));
        return spinUntil([&] { return platform->pending() == 0; });
    }
    QString cardQuantity() const {
        // An empty text means there is no card, or its current view is not an item view.
        auto* itemView = page->card() ? qobject_cast<ItemView*>(page->card()->currentView()) : nullptr;
        return itemView ? itemView->quantityText()->text() : QString();
    }

    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    core_module::RouterView* view = nullptr;
    std::shared_ptr<TransferScanStandIns> standIns = std::make_shared<TransferScanStandIns>();
    std::shared_ptr<core_module::QueuedScannerPlatform> platform =
        std::make_shared<core_module::QueuedScannerPlatform>();
    std::shared_ptr<core_module::RecordingVibrationPlugin> vibration =
        std::make_shared<core_module::RecordingVibrationPlugin>();
    zq_extensions_kit::ManualTimers timers;
    // Becomes null when a test deletes the page, which keeps both TearDown and later checks from
    // touching a dead widget.
    QPointer<TransferStockScanPage> page;
    ErpToastCounter toasts;
    core_module::StreamSubscription repeats;
    int repeatedScans = 0;
};

// The bloc ----------------------------------------------------------------------------------------

TEST_F(ErpTransferScanTest, ScansMergeIntoTheLinesAndOnlyCachedScansRestartTheCard) {
    // These lines differ from a fresh scan of the same goods in one respect at a time beyond the
    // quantity, so a case that fails to merge points at the note, the expense or the stored id.
    const SkuItem maize = seedLine("6001001");
    SkuItem maizeFive = maize;
    maizeFive.quantity = QuantityElement::from(5);
    SkuItem noted = maizeFive;
    noted.note = "fragile";
    SkuItem withExpense = maizeFive;
    withExpense.expenses = "12.5";
    SkuItem stored = maizeFive;
    // Marks the line as one that already has a stored id, which a freshly scanned line lacks.
    stored.savedLineId = 66141;

    struct Case {
        const char* name;
        std::vector<SkuItem> given;
        std::vector<const char*> codes;
        std::vector<std::string> lines;
        // The line on the card, or empty when no card is expected.
        std::string shown;
        std::size_t lookups;
        int repeated;  // SalesScanItemEvent fired
    };
    // In the second case the first scan appends 6 and caches the code, and the next adds 1 without
    // a lookup, giving 7 and one repeat event. With maize at 5 already present, the first scan
    // still needs its lookup and gives 6, but no repeat event: the event follows the cache, not
    // the merge. The code with blanks is sent as it is, so it finds nothing.
    const Case cases[] = {
        {"a new code appends its answer's count", {}, {"6003006"}, {"3306 x6"}, "3306 x6", 1, 0},
        {"a second scan raises it by one from the cache",
         {},
         {"6003006", "6003006"},
         {"3306 x7"},
         "3306 x7",
         1,
         1},
        {"an equal line of an earlier visit rises on the first scan",
         {maizeFive},
         {"6001001"},
         {"501 x6"},
         "501 x6",
         1,
         0},
        {"a line given a note no longer matches", {noted}, {"6001001"}, {"501 x5", "501 x1"}, "501 x1", 1, 0},
        {"nor one given an expense", {withExpense}, {"6001001"}, {"501 x5", "501 x1"}, "501 x1", 1, 0},
        {"a stored line never matches a scanned one",
         {stored},
         {"6001001"},
         {"501 x5", "501 x1"},
         "501 x1",
         1,
         0},
        {"an answer without count is one", {}, {"6003005"}, {"3305 x1"}, "3305 x1", 1, 0},
        {"an unknown code changes nothing", {maizeFive}, {"6099999"}, {"501 x5"}, "", 1, 0},
        {"an answer without goods neither", {}, {"6003000"}, {}, "", 1, 0},
        {"a code with blanks is another code", {}, {" 6001001 "}, {}, "", 1, 0},
        {"an empty code asks and fails", {}, {""}, {}, "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        repeatedScans = 0;
        // A new bloc for each case, so no cached code carries over and the expected lookup counts
        // hold.
        auto bloc = makeBloc(c.given);
        for (const char* code : c.codes) scanInto(*bloc, code);
        // Repeat events may arrive after the state change that ended scanInto, so the count is
        // waited for along with the last handler.
        ASSERT_TRUE(spinUntil([&] { return *bloc->runningHandlers() == 0 && repeatedScans == c.repeated; }));
        EXPECT_EQ(transferScanLines(bloc->state().items), c.lines);
        const auto& item = bloc->state().item;
        // The item is empty when the scan failed, and comparing it with an empty text covers that
        // without dereferencing it.
        EXPECT_EQ(item ? transferScanLines({*item}).front() : std::string(), c.shown);
        EXPECT_EQ(lookups(), c.lookups);
        EXPECT_EQ(repeatedScans, c.repeated);
        bloc->close();
    }
}

// Only a successful answer enters the cache. The three lookups are one for 6003006 and two for
// 6099999, whose failure was not remembered. The state is compared whole, so a failure may disturb
// neither the lines nor the card.
TEST_F(ErpTransferScanTest, AFailedLookupToastsKeepsEverythingAndIsAskedAgain) {
    auto bloc = makeBloc();
    scanInto(*bloc, "6003006");
    const auto before = bloc->state();
    // The server knows the request but not the barcode, so the toast carries the server's own
    // message; the answer without goods further down falls back to the default one.
    scanInto(*bloc, "6099999");
    EXPECT_EQ(toasts.lastText, "No goods carry this barcode");
    EXPECT_TRUE(bloc->state() == before);
    EXPECT_EQ(bloc->cachedCodes(), 1u);
    scanInto(*bloc, "6099999");
    EXPECT_EQ(lookups(), 3u);
    // an answer without goods is a failed lookup: toasted, not kept
    scanInto(*bloc, "6003000");
    EXPECT_EQ(toasts.lastText, QString::fromLatin1(zq_http_kit::kDefaultErrorMessage));
    EXPECT_EQ(bloc->cachedCodes(), 1u);
    EXPECT_TRUE(bloc->state() == before);
    bloc->close();
}

// Covers two scans that both miss the cache because neither answer is back yet. Whichever answer
// lands first appends its count of 6 and the other raises that line by 1, so the total is 7,
// neither 12 nor two separate lines.
TEST_F(ErpTransferScanTest, TwoOverlappingLookupsOfOneNewCodeBothCount) {
    devserver::Fault slow;
    slow.path = kTransferScanBarcodePath;
    slow.query = {{"barcode", "6003006"}};
    slow.delayMs = 200;
    // Delays a single request; the other is answered at normal speed, so the two answers are apart
    // in time while their lookups overlap.
    slow.times = 1;
    server.addFault(slow);
    auto bloc = makeBloc();
    // Added directly, because scanInto would wait for the first scan to finish and the second
    // would then come from the cache.
    bloc->add(TransferStockScanItemEvent{"6003006"});
    bloc->add(TransferStockScanItemEvent{"6003006"});
    // Two requests prove that the second scan did not wait for the first one's cache entry.
    ASSERT_TRUE(spinUntil([&] { return lookups() == 2 && *bloc->runningHandlers() == 0; }));
    EXPECT_EQ(transferScanLines(bloc->state().items), std::vector<std::string>{"3306 x7"});
    EXPECT_EQ(transferScanLines({*bloc->state().item}), std::vector<std::string>{"3306 x7"});
    bloc->close();
}

TEST_F(ErpTransferScanTest, EveryScanPublishesAndTheEventsAndStatePrintTheirText) {
    auto bloc = makeBloc();
    std::vector<std::string> published;
    // front() needs a line in each published state; that holds here because the first scan adds
    // one and neither the edit nor the time-out removes it.
    auto listening = bloc->stream().listen([&](const TransferStockScanState& state) {
        published.push_back(transferScanLines(state.items).front());
    });
    scanInto(*bloc, "6003006");
    scanInto(*bloc, "6003006");
    scanInto(*bloc, "6003006");
    // The stream may deliver after the state has changed, so the number of published states is
    // waited for.
    ASSERT_TRUE(spinUntil([&] { return published.size() == 3; }));
    EXPECT_EQ(published, (std::vector<std::string>{"3306 x6", "3306 x7", "3306 x8"}));
    // lines that differ only in their quantities are a new state
    auto items = bloc->state().items;
    // Goods, note and the rest stay equal. Were quantities left out of the state's equality, this
    // edit would count as no change and nothing would be published.
    items[0].quantity = QuantityElement::from(2);
    bloc->add(TransferStockScanModifyItemsEvent{items});
    ASSERT_TRUE(spinUntil([&] { return published.size() == 4; }));
    EXPECT_TRUE(bloc->state().item);  // the card stays
    // The edit replaced the list but not the card, so the two show 2 and 8. The text prints 8806
    // where transferScanLines prints 3306, so it reads another id of the line than goodsId.
    EXPECT_EQ(bloc->state().toString(),
              "TransferStockScanState(items: [SkuItem(8806 x2)], item: SkuItem(8806 x8))");
    // The time-out clears the card alone; the line keeps its edited quantity.
    bloc->add(TransferStockScanTimeoutEvent{});
    ASSERT_TRUE(spinUntil([&] { return !bloc->state().item; }));
    EXPECT_EQ(transferScanLines(bloc->state().items), std::vector<std::string>{"3306 x2"});
    // The listener writes to a local vector, so it is cancelled before that goes out of scope.
    listening.cancel();
    bloc->close();

    EXPECT_EQ(transferStockScanEventText(TransferStockScanItemEvent{"6003006"}),
              "TransferStockScanEvent.scanItem(barcode: 6003006)");
    EXPECT_EQ(transferStockScanEventText(TransferStockScanTimeoutEvent{}),
              "TransferStockScanEvent.timeout()");
    EXPECT_EQ(transferStockScanEventText(TransferStockScanModifyItemsEvent{items}),
              "TransferStockScanEvent.modifyItems(items: [SkuItem(8806 x2)])");
}

// The page ----------------------------------------------------------------------------------------

TEST_F(ErpTransferScanTest, ReadsWithinTheThrottleAreDroppedAndTheCardLastsThreeSecondsFromItsLastRepeat) {
    // The bloc keeps running on real server answers while the clock stands still, so the waits
    // below cost no throttle or card time.
    openPage(transferScanArgs());
    ASSERT_TRUE(read("6003006"));  // t = 0
    ASSERT_TRUE(spinUntil([&] { return cardQuantity() == "x6"; }));
    // One millisecond short of the 1500 ms throttle, so the next read is dropped; one more
    // millisecond and the same code is accepted.
    timers.advance(1499);
    ASSERT_TRUE(read("6003006"));  // dropped, no vibration
    EXPECT_EQ(vibration->vibrations,
              std::vector<std::chrono::milliseconds>{TransferStockScanPage::kVibration});
    timers.advance(1);
    ASSERT_TRUE(read("6003006"));  // t = 1.5 s, from the cache: the card's time starts again
    // The repeat raises 6 to 7 and restarts the time-out once. Waiting for both matters, as the
    // clock must not move before the restart has happened.
    ASSERT_TRUE(spinUntil([&] { return cardQuantity() == "x7" && page->card()->timeoutRestarts() == 1; }));
    // Checked before seedLine runs below, since that clears the recorded requests.
    EXPECT_EQ(lookups(), 1u);
    EXPECT_EQ(vibration->vibrations.size(), 2u);
    EXPECT_EQ(page->bottomBar()->qtyLabel()->text(),
              TransferStockGoodsBottomBar::qtyText(QuantityElement::from(7)));
    // Seven pieces but still one line: the quantity and the line count are separate labels.
    EXPECT_EQ(page->bottomBar()->countLabel()->text(), TransferStockGoodsBottomBar::countText(1));

    // a repeat of another line's card (the sales scan page's) is not this card's
    SkuItem other = seedLine("6001001");
    core_module::EventHub::fire(SalesScanItemEvent{std::make_shared<const ScannedSkuLine>(other)});
    // The restart at 1500 ms gives the card until 4500 ms. It is still there at 4499 and gone one
    // millisecond later; without the restart it would have ended at 3000.
    timers.advance(3000 - 1);
    EXPECT_TRUE(page->bloc().state().item);
    timers.advance(1);
    ASSERT_TRUE(spinUntil([&] { return page->card() == nullptr; }));
    EXPECT_FALSE(page->bloc().state().item);
}

// The card's time runs from when it appeared, not from the line it shows. It appears at 0, changes
// line at 2000, is still there at 2999 and goes at 3000; a restart on the change would have kept
// it until 5000.
TEST_F(ErpTransferScanTest, ADifferentLineReplacesTheCardWithoutRestartingItsTime) {
    openPage(transferScanArgs());
    ASSERT_TRUE(read("6003006"));
    ASSERT_TRUE(spinUntil([&] { return page->card() != nullptr; }));
    // A guarded pointer, so the comparison below fails if the card was destroyed and built anew
    // instead of being given another line.
    QPointer<ErpItemViewManager> card = page->card();
    // Past the 1500 ms throttle, so the second code is accepted, and still inside the card's 3000
    // ms.
    timers.advance(2000);
    ASSERT_TRUE(read("6001002"));
    // Waits for the new name, because a card is already on screen and its mere presence would
    // prove nothing.
    ASSERT_TRUE(spinUntil([&] {
        auto* itemView = page->card() ? qobject_cast<ItemView*>(page->card()->currentView()) : nullptr;
        return itemView && itemView->nameText()->text() == "Sunflower Oil 1L";
    }));
    EXPECT_EQ(page->card(), card.data());  // one card: the first line slides out as the second slides in
    EXPECT_TRUE(page->card()->card()->previousItem());
    EXPECT_EQ(page->card()->card()->slideOut()->duration(), 150);
    EXPECT_EQ(page->card()->card()->slideIn()->duration(), 150);
    timers.advance(999);
    EXPECT_TRUE(page->bloc().state().item);
    timers.advance(1);
    ASSERT_TRUE(spinUntil([&] { return page->card() == nullptr; }));
    // The time-out removed the card only; both lines stay, with the counts their answers gave, 6
    // and 3.
    EXPECT_EQ(transferScanLines(page->bloc().state().items), (std::vector<std::string>{"3306 x6", "502 x3"}));
}

// Deletes the page while its card is up, then triggers both things the card reacts to. A
// subscription or timer that outlived the page would act on freed objects here.
TEST_F(ErpTransferScanTest, LeavingThePageEndsTheCardsTimeAndSubscriptionAndLeavesNoFlight) {
    openPage(transferScanArgs());
    ASSERT_TRUE(read("6003006"));
    ASSERT_TRUE(spinUntil([&] { return page->card() != nullptr; }));
    // Copied before the delete, because the state belongs to the page.
    const SkuItem shown = *page->bloc().state().item;
    delete page;
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
    // neither the time-out nor a repeated scan reaches what is gone
    core_module::EventHub::fire(SalesScanItemEvent{std::make_shared<const ScannedSkuLine>(shown)});
    // The fixture's own subscription shows that the event was delivered. The single scan before
    // came from the server and fired none, so the count is exactly one.
    ASSERT_TRUE(spinUntil([&] { return repeatedScans == 1; }));
    // The full life of a card, so a time-out still pending would fire now.
    timers.advance(3000);
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
}

// The same exit without a card: here the manual timers themselves can be asked, and none may be
// pending.
TEST_F(ErpTransferScanTest, LeavingBeforeAnyScanLeavesNoTimerOrFlight) {
    openPage(transferScanArgs());
    EXPECT_EQ(page->card(), nullptr);
    delete page;
    EXPECT_EQ(timers.pending(), 0u);
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
}

TEST_F(ErpTransferScanTest, AcceptedReadsVibrateOnlyWhereTheDeviceCan) {
    struct Case {
        const char* name;
        std::shared_ptr<core_module::VibrationPlugin> motor;
        // The count on the shared recording motor after the case. It adds up over the cases, so
        // the desktop's 1 means nothing was added.
        std::size_t recorded;
    };
    auto recording = std::make_shared<core_module::RecordingVibrationPlugin>();
    const Case cases[] = {
        {"a device with a motor", recording, 1},
        {"a desktop", std::make_shared<core_module::DesktopVibrationPlugin>(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        openPage(transferScanArgs(), c.motor);
        ASSERT_TRUE(read("6003006"));
        ASSERT_TRUE(spinUntil([&] { return page->bloc().state().items.size() == 1; }));
        // The next case opens another page in the same window, and openPage would overwrite the
        // pointer to this one.
        delete page;
        // Moves the clock on by the throttle's 1500 ms, so the next case's read of the same code
        // is accepted.
        timers.advance(1500);
        EXPECT_EQ(recording->vibrations.size(), c.recorded);
    }
    EXPECT_EQ(recording->vibrations,
              std::vector<std::chrono::milliseconds>{TransferStockScanPage::kVibration});
}

// Follows the list out to the selected-products page and back. A returned list replaces the lines
// as a whole, so a line missing from it is removed; closing without a result changes nothing.
TEST_F(ErpTransferScanTest, TheCartOpensTheSelectedProductsWhoseListReplacesTheLines) {
    openPage(transferScanArgs({seedLine("6001001")}));
    ASSERT_TRUE(read("6003006"));
    ASSERT_TRUE(spinUntil([&] { return page->bloc().state().items.size() == 2; }));
    view->show();
    erpClick(page->bottomBar()->cartButton());
    ASSERT_TRUE(spinUntil([&] { return standIns->opened.size() == 1; }));
    // Refers into the vector of openings, so it must not be used after the second opening below,
    // which may move the elements. The edit therefore works on a copy.
    const auto& opened = standIns->opened.back();
    EXPECT_EQ(transferScanLines(opened.items), (std::vector<std::string>{"501 x1", "3306 x6"}));
    EXPECT_EQ(opened.sourceWarehouseFallback, "Kisumu Store");
    EXPECT_EQ(opened.warehouseId, 905);
    EXPECT_FALSE(opened.otherStockDocumentType);
    auto changed = opened.items;
    changed.pop_back();
    changed[0].quantity = QuantityElement::from("2.5");
    // The variant has to hold exactly this vector type for the page to read it back; here the 3306
    // line is gone and 501 went from 1 to 2.5.
    router->pop(QVariant::fromValue(changed));
    ASSERT_TRUE(spinUntil([&] { return page->bloc().state().items.size() == 1; }));
    EXPECT_EQ(transferScanLines(page->bloc().state().items), std::vector<std::string>{"501 x2.5"});
    ASSERT_TRUE(spinUntil([&] {
        return page->bottomBar()->qtyLabel()->text() ==
               TransferStockGoodsBottomBar::qtyText(QuantityElement::from("2.5"));
    }));
    // no result keeps the lines (a tap within the guard's 150 ms of the last is dropped)
    ASSERT_TRUE(spinUntil([&] {
        // Taps again only while the second opening is missing, so a dropped tap is repeated but a
        // successful one does not open a third page.
        if (standIns->opened.size() < 2) erpClick(page->bottomBar()->cartButton());
        return standIns->opened.size() == 2;
    }));
    router->pop();
    // The stack is back to the base route alone, because the scan page was placed in the window
    // and not pushed.
    ASSERT_TRUE(spinUntil([&] { return router->stack().size() == 1; }));
    EXPECT_EQ(transferScanLines(page->bloc().state().items), std::vector<std::string>{"501 x2.5"});
}

// Here the scan page is pushed through its real route, so what it closes with can be awaited.
// Confirm gives the list even if nothing was scanned since opening, while going back gives no
// value.
TEST_F(ErpTransferScanTest, ConfirmReturnsTheLinesBackNothingAndEachRouteBuildsItsPage) {
    std::optional<std::optional<QVariant>> result;
    auto pushing = navigator->push(transferStockScanRoute(transferScanArgs({seedLine("6001001")})));
    ASSERT_TRUE(
        spinUntil([&] { return qobject_cast<TransferStockScanPage*>(view->currentPage()) != nullptr; }));
    auto* pushed = qobject_cast<TransferStockScanPage*>(view->currentPage());
    // Lets the scanner finish starting before the page is closed by the confirm tap.
    ASSERT_TRUE(spinUntil([&] { return platform->controller() != nullptr; }));
    erpClick(pushed->bottomBar()->confirmButton());
    const auto confirmed = pavu_test::await(std::move(pushing));
    // Checks the stored type first, because value() on another type would quietly give an empty
    // list.
    ASSERT_TRUE(confirmed && confirmed->canConvert<std::vector<SkuItem>>());
    EXPECT_EQ(transferScanLines(confirmed->value<std::vector<SkuItem>>()),
              std::vector<std::string>{"501 x1"});

    auto leaving = navigator->push(transferStockScanRoute(transferScanArgs()));
    ASSERT_TRUE(
        spinUntil([&] { return qobject_cast<TransferStockScanPage*>(view->currentPage()) != nullptr; }));
    router->pop();
    // No value at all, which a caller can tell apart from a confirmed empty list.
    EXPECT_FALSE(pavu_test::await(std::move(leaving)).has_value());

    EXPECT_EQ(transferScanArgs().toString(),
              "TransferStockScanRouteArgs{skuItems: 0 items, key: null, warehouseId: 905, warehouseName: "
              "Kisumu Store}");
    auto serials = navigator->push(transferStockSerialScanRoute());
    ASSERT_TRUE(spinUntil(
        [&] { return qobject_cast<TransferStockSerialScanPage*>(view->currentPage()) != nullptr; }));
    router->pop();
    EXPECT_FALSE(pavu_test::await(std::move(serials)).has_value());
}

// The serial scan page ----------------------------------------------------------------------------

TEST_F(ErpTransferScanTest, TheSerialScanPageKeepsTrimmedSerialsOnceInTheirFirstOrder) {
    auto pushing = navigator->push(transferStockSerialScanRoute());
    TransferStockSerialScanPage* serialPage = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        return (serialPage = qobject_cast<TransferStockSerialScanPage*>(view->currentPage())) != nullptr;
    }));
    // Codes are queued once the scanner has its controller, as in openPage.
    ASSERT_TRUE(spinUntil([&] { return platform->controller() != nullptr; }));
    EXPECT_EQ(serialPage->countText(), "QTY 0");
    // Five reads give three serials: the blanks around the first are trimmed, the blank read is
    // skipped, and the second SN-1 is a duplicate that does not move the first.
    const char* reads[] = {"  SN-1  ", "SN-2", "   ", "SN-1", "SN-3"};
    for (const char* text : reads) {
        ASSERT_TRUE(read(text));
        // Moves past the throttle after each read, so what is missing from the list was left out
        // for its content and not for its timing. It also leaves the way open for SN-4.
        timers.advance(1500);
    }
    // SN-3 is the last read, so three serials mean that the reads before it have been handled too.
    ASSERT_TRUE(spinUntil([&] { return serialPage->serialNumbers().size() == 3; }));
    EXPECT_EQ(serialPage->serialNumbers(), QStringList({"SN-1", "SN-2", "SN-3"}));
    EXPECT_EQ(serialPage->countText(), "QTY 3");
    // a read within the throttle is dropped
    ASSERT_TRUE(read("SN-4"));
    // The clock has not moved since SN-4, so this read falls inside the throttle; the confirmed
    // list below would hold it if it had been accepted.
    ASSERT_TRUE(read("SN-5"));
    ASSERT_TRUE(spinUntil([&] { return serialPage->serialNumbers().size() == 4; }));
    erpClick(serialPage->confirmButton());
    const auto confirmed = pavu_test::await(std::move(pushing));
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_EQ(confirmed->toStringList(), QStringList({"SN-1", "SN-2", "SN-3", "SN-4"}));

    // nothing read: an empty list
    auto empty = navigator->push(transferStockSerialScanRoute());
    // The pointer still names the page that was confirmed, so it is assigned afresh before it is
    // used.
    ASSERT_TRUE(spinUntil([&] {
        return (serialPage = qobject_cast<TransferStockSerialScanPage*>(view->currentPage())) != nullptr;
    }));
    erpClick(serialPage->confirmButton());
    const auto none = pavu_test::await(std::move(empty));
    // Confirming with nothing read still returns a value, an empty list, whereas going back
    // returns none.
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->toStringList(), QStringList());
}

// With no camera registered (a desktop), the serial page keeps to the counter's wedge scanner: it
// stays open and a burst of keys adds a serial, as the goods scan page does.
TEST(ErpTransferSerialScanDesktop, StaysOpenAndCountsAWedgeBurst) {
    // There is no fixture here, so the test loads the texts itself.
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    // Removes any platform left registered, since the page's choice of scanner depends on it.
    core_module::DI::unregister<core_module::ScannerPlatform>();
    QWidget window;
    window.resize(390, 760);
    auto* layout = new QVBoxLayout(&window);
    // Owned by the window once it is in the layout, so it is destroyed with the window at the end
    // of the test.
    auto* serialPage = new TransferStockSerialScanPage;
    layout->addWidget(serialPage);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(spinUntil([&] { return serialPage->scanner()->cameraView() != nullptr; }));
    // The keys go to the native window, as those of a real keyboard do, and not to a chosen
    // widget. The cast works because the Qt key codes of digits equal their character codes.
    for (const QChar c : QStringLiteral("703001"))
        QTest::keyClick(window.windowHandle(), Qt::Key(c.unicode()));
    // Return ends the burst, so the six digits become one serial and not six.
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return serialPage->serialNumbers().size() == 1; }));
    EXPECT_EQ(serialPage->serialNumbers(), QStringList{QStringLiteral("703001")});
    EXPECT_EQ(serialPage->countText(), "QTY 1");
}

}  // namespace
}  // namespace erp_module::test
