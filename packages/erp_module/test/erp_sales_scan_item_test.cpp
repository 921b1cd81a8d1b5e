// The scan-to-add page of the sales documents: the line built from a scanned SKU, the bloc's lookups
// and merges against tools/devserver, and the page under the queued scanner with hand-moved clocks.
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_bloc.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"
#include "erp_module/src/goods_picking/screen/cart_list_route.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_page.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/src/ui/item_view.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_served_sheet_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/function_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "core_module/src/ui/scanner/vibration_plugin.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <chrono>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::spinUntil;

// Shared by the injected faults, the lookup counter and the request check, so they all mean the
// same endpoint.
constexpr const char* kScanBarcodePath = "/api/base/goods/crmAppScanBarcode";

// The lines as "goods x quantity", in order.
std::vector<std::string> scanLinesText(const std::vector<SkuItem>& items) {
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(std::to_string(item.goodsId) + " x" + item.quantity.toString().toStdString());
    return texts;
}

// One accepted tap: the tap guard drops a tap too soon after the last one.
bool tapOnce(QWidget* control) {
    // The control may be the detector itself or a ButtonBox that holds one. For another kind of
    // widget the detector stays null and the result is false at once, without waiting.
    auto* detector = qobject_cast<zu_devora_zar::SingleGestureDetector*>(control);
    if (auto* box = qobject_cast<core_module::detail::ButtonBox*>(control)) detector = box->gestureDetector();
    // tap() returns false while the guard drops it, so it is repeated until one is accepted. The
    // wait ends with that first accepted tap, so a button is not pressed twice.
    return detector && spinUntil([&] { return detector->tap(); });
}

// What an editor of customer 30418 passes, warehouse 903 "Main", rate 1.
SalesOrdersScanItemRouteArgs scanArgs(std::vector<SkuItem> lines = {}) {
    // The rate and the foreign currency symbol are left at the struct's defaults. The cart list
    // test relies on the unset symbol.
    SalesOrdersScanItemRouteArgs args;
    args.customerID = 30418;
    args.skuItems = std::move(lines);
    args.warehouseId = 903;
    args.warehouse = QStringLiteral("Main");
    args.priceGradeId = 3;
    return args;
}

// The page the editors push the scan page from, and the cart list's stand-in, which keeps what it
// was opened with.
struct ScanItemStandIns {
    // Grows by one entry for each cart list page built, so its size tells how often the route was
    // opened. A test that opens the list again clears it first.
    std::vector<CartListRouteArgs> cartListOpened;
};

// Fixture for the bloc and page tests. SetUp puts an editor page at the bottom of a real router
// stack and replaces the throttle, card and animation clocks with hand-moved ones. Tests then
// either drive a bloc alone through makeBloc and scanInto, or place a page with openPage and feed
// it codes through read. Both talk to the test server, whose request log is what lookups() counts.
class ErpSalesScanItemTest : public ErpApiTest {
protected:
    void SetUp() override {
        // The base part has to come first: the server and the API client used below belong to it.
        ErpApiTest::SetUp();
        // the barcode nobody carries: the server's refusal
        devserver::Fault unknown;
        // The fault matches on path and barcode together, so lookups of other codes still reach
        // the seed data. No number of times is set, and the tests get the refusal on repeated
        // requests too.
        unknown.path = kScanBarcodePath;
        unknown.query = {{"barcode", "000"}};
        unknown.body = R"({"code":"500","message":"No goods carry this barcode","info":null})";
        server.addFault(unknown);
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        // Prices are rounded to the company's digits. The seed lines and the bloc's own lines are
        // built under this same setting, which lets them compare equal and merge.
        config_module::SymbolConfig symbol;
        symbol.decimalDigits = 2;
        config_module::Config::setSymbol(symbol);
        AddToCartAnimationManager::setManualClock(true);
        // The throttle reads the same hand-moved clock as the card's timer, offset by 100,000:
        // after advance(1499) it says 101,499. One advance() therefore moves both. The lambda
        // holds this fixture's address, so TearDown must take it out again.
        core_module::setThrottleClock([this] { return 100'000 + timers.nowMs(); });

        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        // The label's object name is the route name, which is how the tests tell which page the
        // router is showing.
        ErpRoutePages pages;
        pages["SalesOrdersCreationRoute"] = [](const core_module::PageRouteInfo& route) -> QWidget* {
            auto* page = new QLabel(route.routeName());
            page->setObjectName(route.routeName());
            return page;
        };
        // The builder keeps its own shared reference to the record, so the record lives as long as
        // the route table does. The arguments are copied into it because the route itself may go
        // away after the page is closed.
        pages[kCartListRouteName] = [stand = standIns](const core_module::PageRouteInfo& route) -> QWidget* {
            stand->cartListOpened.push_back(*core_module::routeArgs<CartListRouteArgs>(route, false));
            auto* page = new QLabel(route.routeName());
            page->setObjectName(route.routeName());
            return page;
        };
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        // Pages pushed through the router get no options from the test, so the navigator and the
        // scanner platform are registered here for them to look up.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        core_module::DI::registerSingleton<core_module::ScannerPlatform>(platform);
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("SalesOrdersCreationRoute")));
        // The editor page is the bottom entry of the stack. Tests return to it, and TearDown pops
        // down to it.
        ASSERT_TRUE(spinUntil([&] { return view->currentPage() != nullptr; }));
    }
    void TearDown() override {
        while (router->stack().size() > 1) router->pop();
        // Widgets go before the services and clocks they may still use are unregistered. page is
        // null when no page was placed or the test has already deleted it, and deleting null does
        // nothing.
        delete page;
        delete view;
        delete core_module::detail::currentToast();
        // Objects released with deleteLater() would otherwise wait for an event loop and be
        // destroyed in a later test. Sending the deferred deletes now destroys them while the
        // registrations below still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AddToCartAnimationManager::clear();
        AddToCartAnimationManager::setManualClock(false);
        // Removes the lambda that points into this fixture before the fixture is destroyed.
        core_module::setThrottleClock(nullptr);
        core_module::DI::unregister<core_module::ScannerPlatform>();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        config_module::Config::setSymbol({});
        // The base goes down last, mirroring SetUp.
        ErpApiTest::TearDown();
    }

    // The seed's line of a barcode, built as the bloc builds it.
    SkuItem seedLine(const char* barcode, int64_t warehouseId = 903) {
        auto lookup = crmAppScanBarcode(*api, barcode);
        const auto answer = pavu_test::await(std::move(lookup));
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // failed lookup the helper still returns a line, built from an empty SKU, and the test is
        // marked as failed.
        EXPECT_TRUE(answer.isRight() && answer.right());
        // Forgets the helper's own request, so that lookups() and onlyRequest() see just what the
        // test causes.
        server.clearRequests();
        return skuItemFromScannedSku(answer.isRight() && answer.right() ? *answer.right() : SkuEntity{}, "1",
                                     "Main", warehouseId);
    }
    std::size_t lookups() const {
        std::size_t count = 0;
        // Counts by path alone, so refused and empty answers count as well as successful ones,
        // whatever the barcode.
        for (const auto& request : server.requests()) count += request.path == kScanBarcodePath ? 1 : 0;
        return count;
    }
    // A fresh bloc of warehouse 903 "Main" and rate 1 for customer 30418.
    std::unique_ptr<SalesOrderScanItemBloc> makeBloc(std::vector<SkuItem> lines = {}) {
        return std::make_unique<SalesOrderScanItemBloc>(30418, "1", std::move(lines), "Main", 903);
    }
    // Scans one code into the bloc and waits until its lookup (if any) has been answered.
    void scanInto(SalesOrderScanItemBloc& bloc, const char* code) {
        // Takes a snapshot of the three things a scan can change: the state, the number of cached
        // codes and the number of toasts. A merge changes the state and a refusal shows a toast,
        // so the wait below ends in both cases.
        const std::size_t toastsBefore = std::size_t(toasts.shown);
        const auto before = bloc.state();
        const std::size_t cachedBefore = bloc.cachedCodes();
        bloc.add(SalesOrderScanItemScanEvent{code});
        // ASSERT leaves just this helper, not the calling test. A scan that changed none of the
        // three would run into the wait's time limit and fail here.
        ASSERT_TRUE(spinUntil([&] {
            return !(bloc.state() == before) || bloc.cachedCodes() != cachedBefore ||
                   std::size_t(toasts.shown) != toastsBefore;
        }));
    }

    // A page placed straight into the window, with the recording motor and the hand-moved card clock.
    SalesOrdersScanItemPage* openPage(SalesOrdersScanItemRouteArgs args,
                                      std::shared_ptr<core_module::VibrationPlugin> motor = nullptr) {
        SalesOrdersScanItemPage::Options options;
        options.platform = platform;
        options.vibration = motor ? motor : vibration;
        // Adapts the manual timers to the page's timer interface. Held owns the underlying timer,
        // so the page drops both together when it releases its handle. The callback runs from
        // timers.advance(), not from real time.
        options.timers = [this](std::chrono::milliseconds timeout, std::function<void()> fire) {
            struct Held : core_module::OneShotTimer {
                std::unique_ptr<zq_extensions_kit::DebounceTimer> timer;
            };
            auto held = std::make_unique<Held>();
            held->timer = timers.factory()(timeout, std::move(fire));
            return held;
        };
        // The router view shares the window's layout, so it is hidden to leave the room to the
        // page under test.
        view->hide();
        page = new SalesOrdersScanItemPage(args, std::move(options));
        window.layout()->addWidget(page);
        page->show();
        // The controller appears once the page's scanner has attached to the platform. Codes
        // should be queued after that point, when there is a scanner to receive them.
        EXPECT_TRUE(spinUntil([&] { return platform->controller() != nullptr; }));
        return page;
    }
    // A code read by the camera at the page clock's time; the page handles it as it comes.
    bool read(const char* code) {
        // True means that the code was taken from the queue, not that it was accepted: the page
        // may still drop it as too early, and a lookup may still be running. Callers wait for the
        // visible effect separately.
        platform->queueCode(QString::fromLatin1(code));
        return spinUntil([&] { return platform->pending() == 0; });
    }
    // Lets the scanner's result reach the page and the bloc's state reach the layout.
    bool shown(const std::function<bool()>& condition) { return spinUntil(condition); }

    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    // Not owned through a smart pointer: TearDown deletes it.
    core_module::RouterView* view = nullptr;
    std::shared_ptr<ScanItemStandIns> standIns = std::make_shared<ScanItemStandIns>();
    std::shared_ptr<core_module::QueuedScannerPlatform> platform =
        std::make_shared<core_module::QueuedScannerPlatform>();
    std::shared_ptr<core_module::RecordingVibrationPlugin> vibration =
        std::make_shared<core_module::RecordingVibrationPlugin>();
    // The single time source for the page's card timer and for the throttle clock set in SetUp.
    zq_extensions_kit::ManualTimers timers;
    // Becomes null by itself when the page is deleted, so a test may delete its page early without
    // upsetting TearDown.
    QPointer<SalesOrdersScanItemPage> page;
    ErpToastCounter toasts;
};

// The line builder ---------------------------------------------------------------------------------

TEST(ErpScannedSkuLine, PriceFollowsTheRateAndTheCompanyDigitsAndTheTaxRateIsPlainDecimalText) {
    struct Case {
        const char* name;
        int digits;
        const char* sellPrice;
        const char* rate;
        const char* saleTaxRate;
        const char* price;
        const char* taxRate;
    };
    // The price is the sell price divided by the rate, rounded to the company's digits, with
    // trailing zeros cut: 100 / 3 gives 33.33 with two digits, and 99.5 gives 100 with none. A
    // rate of 0 or one that cannot be read gives 0 instead of a division by zero. Tax text that is
    // empty, "null" or not a number becomes "0".
    const Case cases[] = {
        {"rate 1, trailing zeros dropped", 2, "180.00", "1", "16.00", "180", "16"},
        {"divided by the rate, rounded to 2", 2, "100", "3", "7.50", "33.33", "7.5"},
        {"a half rounds away from zero", 2, "0.125", "1", "0", "0.13", "0"},
        {"a negative half too", 2, "-0.125", "1", "", "-0.13", "0"},
        {"no decimals in the company", 0, "99.5", "1", "null", "100", "0"},
        {"four decimals", 4, "10", "3", "abc", "3.3333", "0"},
        {"a zero rate gives 0", 2, "180", "0", "16", "0", "16"},
        {"an unreadable rate counts as 0", 2, "180", "x", "16", "0", "16"},
        {"no sell price", 2, "", "2", "5.000", "0", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config_module::SymbolConfig symbol;
        symbol.decimalDigits = c.digits;
        // The digits are global configuration read while the line is built, so they must be set
        // before the call in each case.
        config_module::Config::setSymbol(symbol);
        SkuEntity sku;
        sku.sellPrice = c.sellPrice;
        sku.saleTaxRate = c.saleTaxRate;
        const SkuItem line = skuItemFromScannedSku(sku, c.rate, "Main", 903);
        EXPECT_EQ(line.price.price, c.price);
        // A scanned line starts without a discount, whatever its price.
        EXPECT_EQ(line.price.discount.rate, "0");
        EXPECT_EQ(line.taxRate, c.taxRate);
    }
    // This test runs without the fixture, so it has to put the global setting back itself, or
    // later tests would round with its last value.
    config_module::Config::setSymbol({});
}

// Each source field gets its own recognisable value, so a field copied to the wrong place shows
// up. The warehouse is passed as arguments, since it comes from the document and not from the
// scanned SKU.
TEST(ErpScannedSkuLine, TheOtherFieldsComeFromTheSkuAndTheWarehouseFromTheCaller) {
    SkuEntity sku;
    sku.goodsId = 501;
    sku.skuId = 9001;
    sku.name = "Maize Flour 2kg";
    sku.mainImg = "https://img.example/maize.png";
    sku.attributeName = "Size";
    sku.attributeValue = "2kg";
    sku.goodUnitId = 30;
    sku.goodUnitName = "Pack";
    sku.unitNum = 12;
    // A fractional count shows that the quantity is carried over without being cut to a whole
    // number.
    sku.count = QuantityElement::from("2.5");
    sku.wholesalePrice = "175.00";
    sku.levePriceData = {SkuDataLevePriceData{}};
    sku.saleTaxTypeData = TaxTypeEntity{.id = "7", .taxName = "VAT", .taxRate = "16.00"};
    sku.batch = true;
    sku.serial = true;
    sku.validityStatus = true;
    sku.expirationDate = 90;
    sku.stock = QuantityElement::from(40);

    const SkuItem line = skuItemFromScannedSku(sku, "1", "Main", 903);
    EXPECT_EQ(line.goodsId, 501);
    EXPECT_EQ(line.skuId, 9001);
    EXPECT_EQ(line.goodsName, "Maize Flour 2kg");
    EXPECT_EQ(line.image, "https://img.example/maize.png");
    EXPECT_EQ(line.attributeValue, "2kg");
    EXPECT_EQ(line.warehouse, "Main");
    EXPECT_EQ(line.warehouseId, 903);
    EXPECT_EQ(line.quantity, QuantityElement::from("2.5"));
    // The looked-up count fills both the quantity and the loaded quantity, which start out equal.
    EXPECT_EQ(line.loadedQuantity, QuantityElement::from("2.5"));
    EXPECT_EQ(line.unitId, 30);
    // The scanned unit is also taken as the base unit, even though unitNum is 12 here.
    EXPECT_EQ(line.baseUnitId, 30);
    EXPECT_EQ(line.unitName, "Pack");
    EXPECT_EQ(line.unitNum, 12);
    EXPECT_EQ(line.sellerPrice, "175.00");
    EXPECT_EQ(line.priceLevelData.size(), 1u);
    ASSERT_TRUE(line.taxType);
    EXPECT_EQ(line.taxType->taxName, "VAT");
    EXPECT_TRUE(line.isBatch);
    EXPECT_TRUE(line.serialManaged);
    EXPECT_TRUE(line.validityStatus);
    EXPECT_EQ(line.expirationDate, 90);
    EXPECT_EQ(line.stock, QuantityElement::from(0));  // not the SKU's stock
    EXPECT_EQ(line.note, "");
    // The optional is set and holds empty text. Comparing against a filled optional tells this
    // apart from one with no value.
    EXPECT_EQ(line.expenses, std::optional<std::string>(""));
    EXPECT_TRUE(line.serials.empty());
    EXPECT_FALSE(line.batch);
}

// The lookup --------------------------------------------------------------------------------------

TEST_F(ErpSalesScanItemTest, TheLookupSendsTheBarcodeAndOnlyAGivenCustomer) {
    struct Case {
        const char* name;
        std::optional<int64_t> customer;
        std::map<std::string, std::string> query;
    };
    // The whole query map is compared, so the second case also proves that no customerId key is
    // sent when there is no customer, not even an empty one.
    const Case cases[] = {
        {"the scan page's customer", 30418, {{"barcode", "6001001"}, {"customerId", "30418"}}},
        {"the transfers send none", std::nullopt, {{"barcode", "6001001"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // onlyRequest() below expects a single logged request, so the previous case's entry has to
        // go first.
        server.clearRequests();
        auto lookup = crmAppScanBarcode(*api, "6001001", c.customer);
        const auto answer = pavu_test::await(std::move(lookup));
        // Two checks are needed: a successful answer can still carry no SKU.
        ASSERT_TRUE(answer.isRight() && answer.right());
        EXPECT_EQ(answer.right()->skuId, 9001);
        const auto request = onlyRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, kScanBarcodePath);
        EXPECT_EQ(request.query, c.query);
    }
    // Barcode 000 meets the refusal set up in SetUp. The error side must carry the server's own
    // message, since that is the text shown to the user.
    auto unknown = crmAppScanBarcode(*api, "000");
    const auto refused = pavu_test::await(std::move(unknown));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().message, "No goods carry this barcode");
}

// Merging -----------------------------------------------------------------------------------------

TEST_F(ErpSalesScanItemTest, ScansMergeIntoTheWorkingList) {
    // The seed line has quantity 1. The variants change one aspect each: the quantity, which does
    // not stop a merge, then the price and the warehouse, which do.
    const SkuItem maize = seedLine("6001001");
    SkuItem maizeFive = maize;
    maizeFive.quantity = QuantityElement::from(5);
    SkuItem editedPrice = maizeFive;
    editedPrice.price.price = "170";
    SkuItem otherWarehouse = maizeFive;
    otherWarehouse.warehouseId = 904;
    otherWarehouse.warehouse = "Annex";

    struct Case {
        const char* name;
        std::vector<SkuItem> given;
        std::vector<const char*> codes;
        std::vector<std::string> lines;
        std::string shown;  // the card's line, "" for none
        std::size_t lookups;
    };
    // A first scan brings the looked-up count, and a scan that finds an equal line adds one unit
    // instead. So 6001002, with a count of 3, gives 3, 4, 5 over three scans, with one request.
    // Codes 6001001 and 6001003 need a lookup each, but their lines are equal and end as one line
    // of 2. A line that cannot merge is appended after the given ones.
    const Case cases[] = {
        {"a new code adds its looked-up count", {}, {"6001002"}, {"502 x3"}, "502 x3", 1},
        {"the editor's equal line gains one unit", {maizeFive}, {"6001001"}, {"501 x6"}, "501 x6", 1},
        {"an edited price is another line", {editedPrice}, {"6001001"}, {"501 x5", "501 x1"}, "501 x1", 1},
        {"another warehouse is another line",
         {otherWarehouse},
         {"6001001"},
         {"501 x5", "501 x1"},
         "501 x1",
         1},
        {"two codes of equal lines share one", {}, {"6001001", "6001003"}, {"501 x2"}, "501 x2", 2},
        {"a known code again is answered from the cache",
         {},
         {"6001002", "6001002", "6001002"},
         {"502 x5"},
         "502 x5",
         1},
        {"a refused lookup changes nothing", {maizeFive}, {"000"}, {"501 x5"}, "", 1},
        {"so does a code no route knows", {}, {"555"}, {}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // A new bloc per case starts with an empty cache, which the expected lookup counts depend
        // on.
        auto bloc = makeBloc(c.given);
        for (const char* code : c.codes) scanInto(*bloc, code);
        EXPECT_EQ(scanLinesText(bloc->state().items), c.lines);
        const auto& item = bloc->state().item;
        // The card must show the merged line with its new total, not the single scanned unit.
        EXPECT_EQ(item ? scanLinesText({*item}).front() : std::string(), c.shown);
        EXPECT_EQ(lookups(), c.lookups);
        bloc->close();
    }
}

// Runs five scans on one bloc and counts requests throughout: one for 6001002, two for the refused
// 000, one answered without a SKU, and one that succeeds. A failure must leave the state equal to
// the snapshot and must not enter the cache, otherwise the repeated scans would send no request.
TEST_F(ErpSalesScanItemTest, AFailedLookupShowsItsMessageKeepsTheCardAndIsAskedAgain) {
    auto bloc = makeBloc();
    scanInto(*bloc, "6001002");
    const auto before = bloc->state();
    ASSERT_TRUE(before.item);

    scanInto(*bloc, "000");
    EXPECT_EQ(toasts.shown, 1);
    EXPECT_EQ(toasts.lastText, "No goods carry this barcode");
    EXPECT_TRUE(bloc->state() == before);  // card and lines as they were
    // Still just 6001002: the refused code was not stored.
    EXPECT_EQ(bloc->cachedCodes(), 1u);

    scanInto(*bloc, "000");
    EXPECT_EQ(toasts.shown, 2);
    EXPECT_EQ(lookups(), 3u);

    // an answer without a SKU is no line either, and is not kept
    devserver::Fault empty;
    // With times set to 1 the empty answer is given once. The next scan of the same code reaches
    // the seed data and succeeds.
    empty.path = kScanBarcodePath;
    empty.query = {{"barcode", "6001001"}};
    empty.body = R"({"code":"1","message":"success","info":null})";
    empty.times = 1;
    server.addFault(empty);
    scanInto(*bloc, "6001001");
    EXPECT_EQ(toasts.shown, 3);
    // The server's message here is "success", which would make no sense as an error, so the
    // general error text is shown.
    EXPECT_EQ(toasts.lastText, QString::fromLatin1(zq_http_kit::kDefaultErrorMessage));
    EXPECT_TRUE(bloc->state() == before);
    scanInto(*bloc, "6001001");
    EXPECT_EQ(scanLinesText(bloc->state().items), (std::vector<std::string>{"502 x3", "501 x1"}));
    EXPECT_EQ(lookups(), 5u);
    bloc->close();
}

TEST_F(ErpSalesScanItemTest, TwoLookupsOfOneCodeInFlightTogetherEndWithOneLine) {
    devserver::Fault slow;
    slow.path = kScanBarcodePath;
    slow.query = {{"barcode", "6001002"}};
    // Delays one of the two requests by 200 ms, so the other one's answer can arrive while it is
    // still under way.
    slow.delayMs = 200;
    slow.times = 1;
    server.addFault(slow);
    auto bloc = makeBloc();
    // Both events are added before an answer can fill the cache, so both go to the server. The
    // bloc must look for an existing line when an answer arrives, not when the scan comes in.
    bloc->add(SalesOrderScanItemScanEvent{"6001002"});
    bloc->add(SalesOrderScanItemScanEvent{"6001002"});
    // The first answer adds its count of 3 and the second one unit, giving 4. Adding the count
    // twice would give 6, and merging too early would leave two lines. The total does not depend
    // on which answer comes first.
    ASSERT_TRUE(spinUntil([&] {
        return lookups() == 2 && bloc->state().items.size() == 1 &&
               bloc->state().items[0].quantity == QuantityElement::from(4);
    }));
    // the second answer found the first one's line and added one unit
    EXPECT_EQ(scanLinesText(bloc->state().items), std::vector<std::string>{"502 x4"});
    EXPECT_EQ(scanLinesText({*bloc->state().item}), std::vector<std::string>{"502 x4"});
    bloc->close();
}

TEST_F(ErpSalesScanItemTest, TheTimeOutRemovesTheCardAndTheListEventChangesNothing) {
    auto bloc = makeBloc();
    scanInto(*bloc, "6001001");
    ASSERT_TRUE(bloc->state().item);
    const auto lines = bloc->state().items;
    // The event carries an empty list, so a bloc that applied it would lose its lines and fail the
    // next check.
    bloc->add(SalesOrderScanItemUpdateSkuListEvent{{}});
    EXPECT_EQ(scanLinesText(bloc->state().items), scanLinesText(lines));
    // The result is checked right after add() without waiting, as this event needs no lookup. It
    // clears the card's item and leaves the lines alone.
    bloc->add(SalesOrderScanItemTimeoutEvent{});
    EXPECT_FALSE(bloc->state().item);
    EXPECT_EQ(scanLinesText(bloc->state().items), scanLinesText(lines));
    bloc->close();
}

// The page ----------------------------------------------------------------------------------------

TEST_F(ErpSalesScanItemTest, ReadsWithinTheWindowAreDroppedAndACachedReadRestartsTheCardsTime) {
    // One read is handled at 0 and one at 1,500 ms. The reads at 1,000 and 1,499 ms are dropped.
    openPage(scanArgs());
    ASSERT_TRUE(read("6001001"));  // t = 0
    ASSERT_TRUE(shown([&] { return page->card() != nullptr; }));
    timers.advance(1000);
    ASSERT_TRUE(read("6001001"));  // within 1,500 ms: dropped
    timers.advance(499);
    ASSERT_TRUE(read("6001001"));  // 1,499 ms: still dropped
    EXPECT_EQ(lookups(), 1u);
    // Dropped reads must not vibrate either, so there is one entry after three reads.
    EXPECT_EQ(vibration->vibrations, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(100)});
    EXPECT_EQ(scanLinesText(page->bloc().state().items), std::vector<std::string>{"501 x1"});

    // The window is measured from the last handled read. If the dropped reads at 1,000 and 1,499
    // ms had restarted it, the read at 1,500 ms would be dropped too.
    timers.advance(1);
    ASSERT_TRUE(read("6001001"));  // 1,500 ms: handled, from the cache
    ASSERT_TRUE(shown([&] {
        // The card can be gone or show another kind of view at the moment of polling, so both
        // steps are checked before the text is read.
        auto* itemView = page->card() ? qobject_cast<ItemView*>(page->card()->currentView()) : nullptr;
        return itemView && itemView->quantityText()->text() == "x2" && page->card()->timeoutRestarts() == 1;
    }));
    EXPECT_EQ(lookups(), 1u);
    EXPECT_EQ(vibration->vibrations.size(), 2u);
    EXPECT_EQ(page->card()->timeoutRestarts(), 1);
    EXPECT_EQ(scanLinesText(page->bloc().state().items), std::vector<std::string>{"501 x2"});

    // the card now ends 3 seconds after the cached read, not after it appeared
    timers.advance(3000 - 1500);  // 3 s after the card appeared
    // The clock stands at 3,000 ms, when the card would have ended without the restart.
    EXPECT_TRUE(page->bloc().state().item);
    // Reaches 4,500 ms, which is the cached read at 1,500 plus 3,000.
    timers.advance(1500);
    ASSERT_TRUE(shown([&] { return page->card() == nullptr; }));
    EXPECT_FALSE(page->bloc().state().item);
}

// The counterpart of the cached read: a lookup answered by the server replaces the card's content,
// but the time left keeps running from when the card appeared.
TEST_F(ErpSalesScanItemTest, AServerAnsweredReadChangesTheCardWithoutRestartingItsTime) {
    openPage(scanArgs());
    ASSERT_TRUE(read("6001001"));
    ASSERT_TRUE(shown([&] { return page->card() != nullptr; }));
    timers.advance(2000);
    ASSERT_TRUE(read("6001002"));
    // Waits for the name as well as the quantity, so that the previous product's view cannot
    // satisfy the condition.
    ASSERT_TRUE(shown([&] {
        auto* itemView = page->card() ? qobject_cast<ItemView*>(page->card()->currentView()) : nullptr;
        return itemView && itemView->nameText()->text() == "Sunflower Oil 1L" &&
               itemView->quantityText()->text() == "x3";
    }));
    EXPECT_EQ(page->card()->timeoutRestarts(), 0);
    // 2,000 + 999 = 2,999 ms, one short of the end. A restart at the second read would have kept
    // the card until 5,000 ms.
    timers.advance(999);
    EXPECT_TRUE(page->bloc().state().item);
    timers.advance(1);  // 3 s after the card appeared
    ASSERT_TRUE(shown([&] { return page->card() == nullptr; }));
    // The card's end removes the card alone; both scanned lines stay in the working list.
    EXPECT_EQ(scanLinesText(page->bloc().state().items), (std::vector<std::string>{"501 x1", "502 x3"}));
    // the bar follows the lines: two products, four units, their amount
    EXPECT_EQ(page->bottomBar()->countsLabel()->text(),
              GoodsOrderBottomView::countsText(2, QuantityElement::from(4)));
    EXPECT_EQ(page->bottomBar()->badge()->text(), "4");
    EXPECT_TRUE(page->bottomBar()->totalLabel()->text().contains("1,140"))
        << page->bottomBar()->totalLabel()->text().toStdString();
}

TEST_F(ErpSalesScanItemTest, EachHandledReadVibratesWhereTheDeviceCan) {
    struct Case {
        const char* name;
        std::shared_ptr<core_module::VibrationPlugin> motor;
        std::size_t recorded;
    };
    // Kept outside the table so that its record can be read after the page that used it has been
    // deleted.
    auto recording = std::make_shared<core_module::RecordingVibrationPlugin>();
    const Case cases[] = {
        {"a device with a motor", recording, 2},
        {"a desktop", std::make_shared<core_module::DesktopVibrationPlugin>(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        openPage(scanArgs(), c.motor);
        ASSERT_TRUE(read("6001001"));
        // Moves past the throttle window, or the second read would be dropped even though its code
        // differs.
        timers.advance(1500);
        ASSERT_TRUE(read("6001002"));
        ASSERT_TRUE(shown([&] { return page->bloc().state().items.size() == 2; }));  // both went through
        EXPECT_EQ(lookups(), 2u);
        // The page goes before the next case places its own, so that two pages do not share one
        // scanner platform.
        delete page;
        // The next case's first read then falls outside the window of this case's last one.
        timers.advance(1500);
    }
    // Two entries, one for each read of the first case, and each of the page's own length.
    EXPECT_EQ(recording->vibrations,
              std::vector<std::chrono::milliseconds>(2, SalesOrdersScanItemPage::kVibration));
}

// Leaving -----------------------------------------------------------------------------------------

class ErpSalesScanItemLeavingTest : public ErpSalesScanItemTest {
protected:
    // Pushes the scan page through the router with the editor's lines; its result lands in `result`.
    SalesOrdersScanItemPage* push(std::vector<SkuItem> lines) {
        // The outer optional is empty while the route is open. Once it has closed, the inner one
        // is empty if nothing was returned, or holds the returned value. Each push makes a new
        // object, so an earlier result cannot be taken for the new one.
        result = std::make_shared<std::optional<std::optional<QVariant>>>();
        auto route = salesOrdersScanItemRoute(scanArgs(std::move(lines)));
        // A QCoro task starts at once and goes on running after its handle is dropped, so the
        // result is stored when the route is popped, without anyone awaiting it.
        auto keeping = keep(navigator->push(std::move(route)), result);
        (void)keeping;
        spinUntil([&] { return qobject_cast<SalesOrdersScanItemPage*>(view->currentPage()) != nullptr; });
        // Null if the page did not appear in time, which the callers check before using it.
        auto* shownPage = qobject_cast<SalesOrdersScanItemPage*>(view->currentPage());
        spinUntil([&] { return platform->controller() != nullptr; });
        return shownPage;
    }
    // Static, with parameters taken by value: the coroutine outlives this call, so it must keep
    // the task and the target alive itself and not refer to the fixture.
    static QCoro::Task<> keep(QCoro::Task<std::optional<QVariant>> task,
                              std::shared_ptr<std::optional<std::optional<QVariant>>> out) {
        *out = co_await std::move(task);
    }
    bool backOnTheEditor() const {
        return view->currentPage() && view->currentPage()->objectName() == "SalesOrdersCreationRoute";
    }
    bool onTheCartList() const {
        return view->currentPage() && view->currentPage()->objectName() == kCartListRouteName;
    }
    std::vector<std::string> returnedLines() const {
        // Gives "none" both for an open route and for one closed without a value. Callers wait for
        // result->has_value() first, which leaves the second meaning.
        if (!*result || !**result) return {"none"};
        return scanLinesText((**result)->value<std::vector<SkuItem>>());
    }

    std::shared_ptr<std::optional<std::optional<QVariant>>> result;
};

TEST_F(ErpSalesScanItemLeavingTest, ConfirmReturnsTheWorkingListAndBackReturnsNothing) {
    const SkuItem maize = seedLine("6001001");
    struct Case {
        const char* name;
        std::vector<const char*> codes;
        bool confirm;
        std::vector<std::string> returned;
    };
    // The editor passes 501 x1. Scanning 6001001 raises that line to 2, and 6001002 appends 502
    // x3. Leaving by the back button returns no list at all, so the editor can tell it from a
    // confirmed list.
    const Case cases[] = {
        {"confirm without a scan: the given lines", {}, true, {"501 x1"}},
        {"confirm after scans: the working list", {"6001001", "6001002"}, true, {"501 x2", "502 x3"}},
        {"the scanner's back button: nothing", {"6001002"}, false, {"none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* scanPage = push({maize});
        ASSERT_NE(scanPage, nullptr);
        for (const char* code : c.codes) {
            // A scan is noticed by a new line or by a changed quantity of the first line. The
            // codes in the table do one or the other; a repeat of a later line would go unnoticed
            // and time out.
            const std::size_t lines = scanPage->bloc().state().items.size();
            const auto quantity = scanPage->bloc().state().items.front().quantity;
            ASSERT_TRUE(read(code));
            ASSERT_TRUE(spinUntil([&] {
                return scanPage->bloc().state().items.size() != lines ||
                       !(scanPage->bloc().state().items.front().quantity == quantity);
            }));
            // Passes the throttle window so that the next code is handled.
            timers.advance(1500);
        }
        ASSERT_TRUE(
            tapOnce(c.confirm ? scanPage->bottomBar()->confirmButton() : scanPage->scanner()->backButton()));
        // The page change and the stored result need not arrive in the same turn of the event
        // loop, so both are awaited.
        ASSERT_TRUE(spinUntil([&] { return backOnTheEditor() && result->has_value(); }));
        EXPECT_EQ(returnedLines(), c.returned);
        timers.advance(1500);
    }
}

// Both cases run on the same open scan page and in this order: the second starts from the list the
// first one left untouched.
TEST_F(ErpSalesScanItemLeavingTest, TheCartListOpensWithACopyAndItsConfirmedLinesReplaceTheWorkingList) {
    const SkuItem maize = seedLine("6001001");
    auto* scanPage = push({maize});
    ASSERT_NE(scanPage, nullptr);
    ASSERT_TRUE(read("6001002"));
    ASSERT_TRUE(spinUntil([&] { return scanPage->bloc().state().items.size() == 2; }));

    struct Case {
        const char* name;
        std::optional<std::vector<SkuItem>> confirmed;  // none: back
        std::vector<std::string> after;
    };
    SkuItem maizeSeven = maize;
    maizeSeven.quantity = QuantityElement::from(7);
    const Case cases[] = {
        {"back leaves the list", std::nullopt, {"501 x1", "502 x3"}},
        {"a confirmed cart list replaces it", std::vector<SkuItem>{maizeSeven}, {"501 x7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = scanLinesText(scanPage->bloc().state().items);
        standIns->cartListOpened.clear();
        ASSERT_TRUE(tapOnce(scanPage->bottomBar()->cartButton()));
        ASSERT_TRUE(spinUntil([&] { return onTheCartList(); }));
        // Checked with ASSERT because front() on an empty record would be undefined. It also shows
        // that one tap opened one page.
        ASSERT_EQ(standIns->cartListOpened.size(), 1u);
        const CartListRouteArgs& opened = standIns->cartListOpened.front();
        // The cart list must receive the current working list, scanned lines included, not the
        // lines the editor first passed.
        EXPECT_EQ(scanLinesText(opened.items), before);
        EXPECT_EQ(opened.customerId, 30418);
        EXPECT_EQ(opened.priceGradeId, std::optional<int64_t>(3));
        EXPECT_FALSE(opened.foreignCurrencySymbol);
        // Popping with a value is a confirmation and popping without one is going back. The value
        // has to be a vector of SkuItem, the type the page expects to unpack.
        if (c.confirmed)
            navigator->pop(QVariant::fromValue(*c.confirmed));
        else
            navigator->pop();
        // The same page object must come back. That keeps scanPage valid, along with its bloc and
        // cache.
        ASSERT_TRUE(spinUntil([&] { return view->currentPage() == scanPage; }));
        ASSERT_TRUE(spinUntil([&] { return scanLinesText(scanPage->bloc().state().items) == c.after; }));
        // the bar is drawn from the state a turn after the state changed
        EXPECT_TRUE(pavu_test::spinUntil([&] {
            // The badge is the sum of the quantities: 1 + 3 = 4 after going back, and 7 after the
            // confirmed list of 501 x7.
            return scanPage->bottomBar()->badge()->text() == (c.confirmed ? "7" : "4");
        })) << scanPage->bottomBar()->badge()->text().toStdString();
    }
    // Confirming the scan page now must hand the editor the replaced list. The scanned 502 line is
    // gone for good.
    ASSERT_TRUE(tapOnce(scanPage->bottomBar()->confirmButton()));
    ASSERT_TRUE(spinUntil([&] { return backOnTheEditor() && result->has_value(); }));
    EXPECT_EQ(returnedLines(), std::vector<std::string>{"501 x7"});
}

TEST_F(ErpSalesScanItemLeavingTest, TheRouteOpensByItsPathAndItsArgumentsPrintTheirTextForm) {
    const auto matched = router->match(QStringLiteral("/salesOrdersScanItemRoute"));
    ASSERT_TRUE(matched);
    EXPECT_EQ(matched->routeName(), "SalesOrdersScanItemRoute");

    SalesOrdersScanItemRouteArgs args;
    args.customerID = 30418;
    // Two empty items are enough: the text form prints the number of lines, not their contents.
    args.skuItems = {SkuItem{}, SkuItem{}};
    args.warehouseId = 903;
    args.warehouse = "Main";
    args.rate = "129.5";
    args.priceGradeId = 3;
    EXPECT_EQ(args.toString(),
              "SalesOrdersScanItemRouteArgs{customerID: 30418, foreignCurrencySymbol: null, skuItems: 2, "
              "warehouseId: 903, warehouse: Main, rate: 129.5, priceGradeId: 3, key: null}");
    EXPECT_EQ(args.className(), "SalesOrdersScanItemRouteArgs");
    // Default arguments must print as well. The customer is then 0, not null, because that field
    // is a plain number.
    EXPECT_TRUE(
        SalesOrdersScanItemRouteArgs{}.toString().startsWith("SalesOrdersScanItemRouteArgs{customerID: 0, "));
}

}  // namespace
}  // namespace erp_module::test
