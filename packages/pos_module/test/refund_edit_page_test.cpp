// The narrow refund edit page over its real bloc and tools/devserver, and the narrow serial
// selector, under the offscreen platform.
#include "pos_module/src/screen/refund_edit/pos_refund_edit_page.h"
#include "pos_module/src/screen/refund_edit/refund_serial_selector_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/screen/refund/refund_bundle_goods_info_cell.h"
#include "pos_module/src/screen/refund/refund_type_view.h"
#include "pos_module/src/ui/cell/promotion_cells.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using PageJson = nlohmann::ordered_json;
using core_module::QuantityElement;
using pos_module::testing::spinUntil;

// Drives the serial selector's cubit, the selector page and the refund edit page with real
// widgets. The edit page loads its order over HTTP from a local server whose answer for this path
// is built by pageOrder, while its outward calls (push, pickDate, close) are callbacks that record
// into the fixture. A test taps a widget, spins the event loop until the page shows the new state,
// and only then reads on, because loading and rebuilding run through that loop. Widgets are mostly
// fetched again after such a wait, since a rebuild may replace them.
constexpr const char* kPageInfoPath = "/api/pos/posOrder/order/info";

// The serials share one specification, so tests tell them apart by number and tick alone. Repeated
// numbers are kept as separate entries, which the equal-number test relies on.
std::vector<RefundSerial> pageSerials(std::initializer_list<std::pair<const char*, bool>> entries) {
    std::vector<RefundSerial> serials;
    for (const auto& [number, ticked] : entries)
        serials.push_back({.serialNo = number, .specification = "Blue", .isSelected = ticked});
    return serials;
}

// A missing list and an empty list both come out as an empty result, so a test that has to tell
// them apart checks the optional itself.
std::vector<std::pair<std::string, bool>> pageTicks(const std::optional<std::vector<RefundSerial>>& serials) {
    std::vector<std::pair<std::string, bool>> ticks;
    if (serials)
        for (const auto& serial : *serials) ticks.emplace_back(serial.serialNo, serial.isSelected);
    return ticks;
}

// A tap on a tap area or on a shared button.
void pageTap(QWidget* widget) {
    // A shared button is not a gesture detector itself but holds one, so this check must come
    // before the cast below.
    if (auto* button = qobject_cast<core_module::detail::ButtonBox*>(widget)) {
        button->gestureDetector()->tap();
        return;
    }
    // This cast is unchecked: whatever is not a ButtonBox must really be a SingleGestureDetector,
    // and the widget must not be null.
    static_cast<zu_devora_zar::SingleGestureDetector*>(widget)->tap();
}

// ---- the selector

TEST(RefundSerialSelectCubit, SearchesBySubstringIgnoringCaseAndTicksOutliveTheSearch) {
    PosRefundSerialSelectCubit cubit(pageSerials({{"AB-100", true}, {"ab-200", false}, {"XY-1", false}}));
    // "aB-" finds "AB-100" and "ab-200" whatever their case. "XY-1" has the hyphen but not the
    // letters before it, so it drops out.
    cubit.add(RefundSerialSelectorSearchEvent{QStringLiteral("aB-")});
    EXPECT_EQ(pageTicks(cubit.state().displaySerials),
              (std::vector<std::pair<std::string, bool>>{{"AB-100", true}, {"ab-200", false}}));
    // Index 1 counts within the filtered list, so this ticks "ab-200". The tick has to reach the
    // full list as well, or it would be lost when the next search replaces the shown one.
    cubit.add(RefundRefundSerialSelectedEvent{cubit.state().displaySerials->at(1)});
    cubit.add(RefundSerialSelectorSearchEvent{QStringLiteral("none")});
    ASSERT_TRUE(cubit.state().displaySerials);  // an empty list, not the empty view
    EXPECT_TRUE(cubit.state().displaySerials->empty());
    // "XY-1" is in the full list but hidden by the search, so the event must leave it alone; the
    // check after the search is cleared finds it still unticked.
    cubit.add(RefundRefundSerialSelectedEvent{{.serialNo = "XY-1"}});  // nothing shown: nothing changes
    // A null search text lifts the filter. The full list comes back in its first order, with the
    // tick set on "ab-200" during the earlier search.
    cubit.add(RefundSerialSelectorSearchEvent{QString()});
    EXPECT_EQ(
        pageTicks(cubit.state().displaySerials),
        (std::vector<std::pair<std::string, bool>>{{"AB-100", true}, {"ab-200", true}, {"XY-1", false}}));
    EXPECT_EQ(cubit.state().allSerials, cubit.state().displaySerials);
}

// The tapped serial is matched by its number, not by its place in the list, so entries with one
// number cannot hold different ticks once either is tapped.
TEST(RefundSerialSelectCubit, EqualNumbersTickTogether) {
    PosRefundSerialSelectCubit cubit(pageSerials({{"S-1", true}, {"S-1", false}, {"S-2", true}}));
    // The tapped entry is unticked while its twin is ticked. Both end ticked: the new value is the
    // opposite of the tapped entry's and is written to each match, where flipping every match
    // would have swapped the two.
    cubit.add(RefundRefundSerialSelectedEvent{cubit.state().displaySerials->at(1)});
    EXPECT_EQ(pageTicks(cubit.state().allSerials),
              (std::vector<std::pair<std::string, bool>>{{"S-1", true}, {"S-1", true}, {"S-2", true}}));
    cubit.add(RefundRefundSerialSelectedEvent{cubit.state().displaySerials->at(0)});
    EXPECT_EQ(pageTicks(cubit.state().allSerials),
              (std::vector<std::pair<std::string, bool>>{{"S-1", false}, {"S-1", false}, {"S-2", true}}));
}

class RefundSerialSelectorPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Being static, the texts load once per process, in the first SetUp that runs, and stay
        // loaded for the tests after it.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The current toast is reached through a global function and can outlive the test that
        // raised it. It is dropped here so that toastLabelsText reads only what this test causes;
        // deleting null does nothing.
        delete core_module::detail::currentToast();
    }
    void TearDown() override { delete core_module::detail::currentToast(); }
    // The fixture owns the page. A second call builds the new page first and then destroys the
    // former one, so references taken from an earlier call are dead afterwards.
    RefundSerialSelectorPage& open(std::optional<std::vector<RefundSerial>> serials) {
        page = std::make_unique<RefundSerialSelectorPage>(
            std::move(serials),
            [this](std::vector<RefundSerial> list) { confirmed.push_back(std::move(list)); });
        // At a width of 480 the page shows its mobile layout, which the tests work on; widening it
        // to 900 switches to another layout.
        page->resize(480, 800);
        page->show();
        return *page;
    }
    std::unique_ptr<RefundSerialSelectorPage> page;
    // Holds one entry per accepted confirm, so its size tells whether a tap on the confirm button
    // got through and how often.
    std::vector<std::vector<RefundSerial>> confirmed;
};

// A null list and an empty list differ only in the view: null brings up the empty view, an empty
// list gives a page without rows. Confirm is refused with the same toast in both cases and the
// callback is not called.
TEST_F(RefundSerialSelectorPageTest, ConfirmWithoutEntriesStaysWithItsToast) {
    struct Case {
        const char* name;
        std::optional<std::vector<RefundSerial>> serials;
        bool emptyView;
    } cases[] = {{"no list", std::nullopt, true}, {"an empty list", std::vector<RefundSerial>{}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case could pass on the toast left by the first, as both expect
        // the same text.
        delete core_module::detail::currentToast();
        auto& shown = open(c.serials);
        auto* mobile = shown.mobileLayout();
        EXPECT_EQ(shown.shownLayout(), mobile);
        EXPECT_EQ(mobile->emptyView() != nullptr, c.emptyView);
        EXPECT_TRUE(mobile->rows().empty());
        pageTap(mobile->confirmButton());
        EXPECT_EQ(testing::toastLabelsText(), "Please select products");
        EXPECT_TRUE(confirmed.empty());
    }
}

TEST_F(RefundSerialSelectorPageTest, TheRouteWithoutArgumentsBuildsThePageFromTheDefaultObject) {
    // The route info carries a name and no arguments, so the builder has to fall back to default
    // ones. The widget it returns is owned by the caller, here the unique_ptr.
    std::unique_ptr<QWidget> built(refundSerialSelectorRouteDeclaration().builder(
        core_module::PageRouteInfo(QStringLiteral("RefundSerialSelectorRoute"))));
    auto* selector = qobject_cast<RefundSerialSelectorPage*>(built.get());
    ASSERT_TRUE(selector);
    // The default arguments mean no list at all, not an empty one, which is why the empty view is
    // expected next.
    EXPECT_FALSE(selector->cubit().state().allSerials);
    EXPECT_TRUE(selector->mobileLayout()->emptyView());
    RefundSerialSelectorRouteArgs args;
    args.serial = pageSerials({{"K-1", true}});
    EXPECT_EQ(args.toString(), "RefundSerialSelectorRouteArgs{onConfirm: null, key: null, serial: " +
                                   refundSerialsText(*args.serial) + "}");
}

// Having nothing ticked is a valid answer, unlike having no entries: confirm passes on both
// serials with their ticks cleared, and no toast appears.
TEST_F(RefundSerialSelectorPageTest, UntickingEverythingHandsBackTheWholeListWithNothingTicked) {
    auto& shown = open(pageSerials({{"P-1", true}, {"P-2", true}}));
    auto* mobile = shown.mobileLayout();
    ASSERT_EQ(mobile->rows().size(), 2u);
    EXPECT_TRUE(mobile->rowBoxes()[0]->value());
    mobile->rows()[0]->tap();
    // The boxes are read anew on each pass, and the size is checked before indexing because the
    // rows may be in the middle of a rebuild. The second tap waits for the first to show.
    ASSERT_TRUE(spinUntil([&] { return mobile->rowBoxes().size() == 2 && !mobile->rowBoxes()[0]->value(); }));
    mobile->rows()[1]->tap();
    ASSERT_TRUE(spinUntil([&] { return mobile->rowBoxes().size() == 2 && !mobile->rowBoxes()[1]->value(); }));
    pageTap(mobile->confirmButton());
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(pageTicks(confirmed[0]),
              (std::vector<std::pair<std::string, bool>>{{"P-1", false}, {"P-2", false}}));
    EXPECT_EQ(testing::toastLabelsText(), "");
    shown.resize(900, 800);
    ASSERT_TRUE(spinUntil([&] { return shown.shownLayout() != mobile; }));  // the wide window: an empty box
}

TEST_F(RefundSerialSelectorPageTest, TheSearchBarFiltersTheRows) {
    auto& shown = open(pageSerials({{"QR-77", false}, {"ZZ-1", false}}));
    auto* bar = shown.mobileLayout()->searchBar();
    ASSERT_TRUE(bar->scanButton());
    EXPECT_FALSE(bar->searchButton());
    EXPECT_FALSE(bar->filterButton());
    // Setting the text is enough to start the search, with no button press. "qr" leaves "QR-77",
    // recognised by the row's accessible name, which is the serial number.
    bar->textBox()->setText(QStringLiteral("qr"));
    ASSERT_TRUE(spinUntil([&] { return shown.mobileLayout()->rows().size() == 1; }));
    EXPECT_EQ(shown.mobileLayout()->rows()[0]->accessibleName(), "QR-77");
}

TEST_F(RefundSerialSelectorPageTest, TheScanButtonSearchesWithTheCameraCodeAndWritesItIntoTheField) {
    const auto camera = std::make_shared<core_module::QueuedScannerPlatform>();
    // The queued camera stands in for the platform scanner and is found through DI, so it must be
    // registered before scan() runs and taken out again at the end.
    core_module::DI::registerSingleton<core_module::ScannerPlatform>(camera);
    auto& shown = open(pageSerials({{"QR-77", false}, {"ZZ-1", false}}));
    // The code is queued in lower case on purpose: the field must show it as scanned, "zz-1",
    // while the row found keeps its own spelling, "ZZ-1".
    camera->queueCode(QStringLiteral("zz-1"));
    shown.mobileLayout()->searchBar()->scan();
    ASSERT_TRUE(spinUntil([&] { return shown.mobileLayout()->rows().size() == 1; }));
    EXPECT_EQ(shown.mobileLayout()->rows()[0]->accessibleName(), "ZZ-1");
    EXPECT_EQ(shown.mobileLayout()->searchBar()->textBox()->text(), "zz-1");
    // The scanner is a shared instance, so the test waits for it to close before the platform
    // behind it is unregistered.
    EXPECT_TRUE(spinUntil([] { return !core_module::Scanner::instance().isOpen(); }));
    core_module::DI::unregister<core_module::ScannerPlatform>();
}

// ---- the edit page

class PageUsers : public testing::UserOpenServiceStub {
public:
    // This name is what the "Served By" row of the order card is expected to show.
    QString currentUserName() const override { return QStringLiteral("Ann Cashier"); }
};

// Builds one order line whose name and specification follow from its id. Entries in extra are
// written last, so they add fields or replace the defaults.
PageJson pageLine(int64_t id, const char* nums, PageJson extra = PageJson::object()) {
    PageJson line = {{"id", id},
                     {"goodsName", "Goods " + std::to_string(id)},
                     {"goodSpecificsInfo", "Spec " + std::to_string(id)},
                     {"multiUnitName", "pc"},
                     {"nums", nums},
                     {"finalPriceIncludingTax", "10"},
                     {"finalPriceTaxIncluded", "10"},
                     {"couponAmount", "0"}};
    for (const auto& [key, value] : extra.items()) line[key] = value;
    return line;
}

PageJson pageOrder(PageJson form) {
    PageJson head = {{"id", 8001},        {"number", "SO-8001"}, {"timeStr", "2024-03-04 19:33:20"},
                     {"refundStatus", 0}, {"orderType", 1},      {"couponAmount", "1.5"}};
    // Works like the extra fields of a line: given keys replace the defaults. A call with {}
    // passes a JSON null, whose items() is empty, so the head stays as it is.
    for (const auto& [key, value] : form.items()) head[key] = value;
    const PageJson item = {
        {"id", 901}, {"name", "Case"}, {"qty", 1}, {"unitName", "pc"}, {"serial", {"C-1", "C-2"}}};
    // The unit price has ten decimal places so that the add-on test can see it cut to nine before
    // it is multiplied by the quantity of 3.
    const PageJson addOn = {
        {"id", 902}, {"name", "Charger"}, {"qty", 3}, {"finalPriceIncludingTax", "0.3333333333"}};
    // Ids 1 to 5 sit at indexes 0 to 4: a plain line, one with sold serials, a bundle, an add-on
    // purchase, and a promotion without items. Their quantities 2, 2, 1, 2 and 1 add up to 8, the
    // base of the totals checked below.
    return {
        {"form", head},
        {"infoList",
         {pageLine(1, "2"), pageLine(2, "2", {{"serial", {"SN-1", "SN-2"}}}),
          pageLine(3, "1", {{"promotionActType", 1}, {"promotionBundledSale", {{"bundledItems", {item}}}}}),
          pageLine(4, "2", {{"promotionActType", 2}, {"promotionAddPurchase", {{"bundledItems", {addOn}}}}}),
          pageLine(5, "1", {{"promotionActType", 4}})}},
        {"settlementList", PageJson::array()}};
}

class RefundEditPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The server must be running first, because the API service is built from its base URL.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        // Set before any page opens; the edit page shows its date row only with this permission.
        // The users object belongs to the fixture, so a test that withdraws it does not affect the
        // next one.
        users->granted.posRefundOrderdate = true;
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // The page goes first, while the services it works with are still registered. Held
        // requests are released before the server stops, so none is left waiting for an answer.
        page.reset();
        delete core_module::detail::currentToast();
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.releaseHeld();
        server.stop();
    }
    // Call this before open(), which starts loading. With hold set, the request stays unanswered
    // until releaseHeld(), which lets a test look at the page while it loads.
    void serve(const PageJson& order, bool hold = false) {
        server.addFault({.path = kPageInfoPath,
                         .body = PageJson{{"code", "1"}, {"message", "success"}, {"info", order}}.dump(),
                         .hold = hold});
    }
    // There are two push callbacks: the bloc's collects the payment route in payments, the page's
    // collects serial selector routes in selectors. Nothing is really navigated to. The
    // preparation dialog is confirmed at once with its unchanged draft, and future dates are
    // allowed.
    PosRefundEditPage::Params params() {
        return {.bloc = {.serverNow = [] { return data_module::localNow(); },
                         .isFutureDateAllowed = [](std::string) -> QCoro::Task<bool> { co_return true; },
                         .showPreparationDialog = [](MtoRefundPreparationDraft draft)
                             -> QCoro::Task<std::optional<MtoRefundPreparationOutcome>> {
                             co_return MtoRefundPreparationOutcome::confirmed(draft);
                         },
                         .push = [this](core_module::PageRouteInfo route) { payments.push_back(route); },
                         .companyId = "1870"},
                .push = [this](core_module::PageRouteInfo route) { selectors.push_back(route); },
                .pickDate = [this](QDate current, std::optional<QDate> first,
                                   QDate last) -> QCoro::Task<std::optional<QDate>> {
                    // The pair holds the day the picker starts from and the last day it permits,
                    // not the first and the last; the first permitted day is ignored.
                    pickerLimits = {current, last};
                    (void)first;
                    // While pickedDay is unset this answers with no day.
                    co_return pickedDay;
                },
                .close = [this] { ++closes; }};
    }
    PosRefundEditPage& open(QStringList ticked = {"1", "2", "3", "4", "5"}) {
        page = std::make_unique<PosRefundEditPage>(QStringLiteral("8001"), ticked,
                                                   QStringLiteral("2024-03-05T09:30:00"), params());
        page->resize(480, 900);
        page->show();
        return *page;
    }
    // Uses EXPECT because ASSERT cannot return from a function with a result. After a timeout the
    // failure is recorded and the test carries on with a page that is still loading.
    PosRefundEditPage& loaded(const PageJson& order, QStringList ticked = {"1", "2", "3", "4", "5"}) {
        serve(order);
        auto& shown = open(std::move(ticked));
        EXPECT_TRUE(spinUntil([&] { return !shown.isLoadingShown(); }));
        return shown;
    }
    // The cast relies on selectors receiving nothing but serial selector routes. An index beyond
    // the recorded routes throws from at().
    const RefundSerialSelectorRouteArgs& selectorArgs(std::size_t i) const {
        return static_cast<const RefundSerialSelectorRouteArgs&>(*selectors.at(i).args());
    }
    static void tap(QWidget* widget) { pageTap(widget); }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<PageUsers> users = std::make_shared<PageUsers>();
    std::unique_ptr<PosRefundEditPage> page;
    std::vector<core_module::PageRouteInfo> payments;
    std::vector<core_module::PageRouteInfo> selectors;
    std::optional<QDate> pickedDay;
    std::pair<QDate, QDate> pickerLimits;
    int closes = 0;
};

TEST_F(RefundEditPageTest, LoadingThenTheDateTypeAndOrderCard) {
    serve(pageOrder({{"customerName", "Brian Kamau"}}), true);
    auto& shown = open();
    // Waiting until the server holds the request proves that the load is under way, so the loading
    // checks that follow do not depend on timing.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(shown.isLoadingShown());
    EXPECT_FALSE(shown.hasRow("Order No."));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !shown.isLoadingShown(); }));
    EXPECT_TRUE(shown.dateRow());
    EXPECT_TRUE(shown.hasRow("Date"));
    EXPECT_EQ(shown.valueOf("Date"), formatDateWith(toQDateTime(shown.bloc().state().time),
                                                    config_module::Config::symbol().dateTimeFormat));
    auto* types = shown.findChild<RefundTypeView*>();
    ASSERT_TRUE(types);
    EXPECT_EQ(types->selectedType(), RefundTypeView::kReturnAndRefund);
    EXPECT_EQ(shown.valueOf("Order Date"), "2024-03-04 19:33:20");
    EXPECT_EQ(shown.valueOf("Order No."), "SO-8001");
    EXPECT_EQ(shown.valueOf("Customer"), "Brian Kamau");
    EXPECT_EQ(shown.valueOf("Served By"), "Ann Cashier");
    EXPECT_EQ(shown.valueOf("Salesperson"), "--");
    EXPECT_EQ(shown.valueOf("Coupon"), currencyText(shown.bloc().state().couponRefundAmount));

    // the picker: the day shown, 1 January next year as the last day; the picked day keeps the time
    pickedDay = QDate(2024, 3, 2);
    auto picking = shown.onDateTime();
    ASSERT_TRUE(
        spinUntil([&] { return toQDateTime(shown.bloc().state().time).date() == QDate(2024, 3, 2); }));
    EXPECT_EQ(pickerLimits.first, QDate(2024, 3, 5));
    EXPECT_EQ(pickerLimits.second, QDate(QDate::currentDate().year() + 1, 1, 1));
    EXPECT_EQ(toQDateTime(shown.bloc().state().time).time(), QTime(9, 30));

    // right to left the page built again shows the order's date as an isolated left-to-right run
    struct RightToLeft {
        // The layout direction belongs to the whole application. The destructor sets it back even
        // when a failed ASSERT leaves the test early, so later tests still run left to right.
        RightToLeft() { QApplication::setLayoutDirection(Qt::RightToLeft); }
        ~RightToLeft() { QApplication::setLayoutDirection(Qt::LeftToRight); }
    } rightToLeft;
    types->option(RefundTypeView::kRefundOnly)->tap();
    EXPECT_EQ(shown.bloc().state().refundType, 2);
    // Choosing a type rebuilds the page, so the type view is looked up again instead of going
    // through the older types pointer.
    ASSERT_TRUE(spinUntil([&] {
        return shown.findChild<RefundTypeView*>() && shown.findChild<RefundTypeView*>()->selectedType() == 2;
    }));
    // U+2066 opens a left-to-right isolate and U+2069 closes it, which keeps the digits and
    // separators of the date in order inside right-to-left text.
    const QString isolated = QChar(0x2066) + QStringLiteral("2024-03-04 19:33:20") + QChar(0x2069);
    ASSERT_TRUE(spinUntil([&] { return shown.valueOf("Order Date") == isolated; }));
}

TEST_F(RefundEditPageTest, WithoutTheDatePermissionNoDateRowAndNoCustomerWithoutAName) {
    users->granted.posRefundOrderdate = false;
    // An empty customer name and a zero coupon hide their rows altogether, whereas a missing
    // salesperson shows as "--" in the test above.
    auto& shown = loaded(pageOrder({{"customerName", ""}, {"couponAmount", "0"}}));
    EXPECT_FALSE(shown.dateRow());
    EXPECT_FALSE(shown.hasRow("Date"));
    EXPECT_FALSE(shown.hasRow("Customer"));
    EXPECT_FALSE(shown.hasRow("Coupon"));
    EXPECT_TRUE(shown.hasRow("Total Refund Amount"));
}

TEST_F(RefundEditPageTest, LineCellsStepperLinkAndBundledItemsByTheirRules) {
    auto& shown = loaded(pageOrder({}));
    ASSERT_TRUE(shown.lineStepper(4));
    EXPECT_TRUE(shown.lineStepper(0)->params().enable);
    // The upper limit is the line's own quantity, 2 here, and the lower limit is zero, so a line
    // can be brought down to nothing without being deleted.
    EXPECT_EQ(shown.lineStepper(0)->params().max, "2");
    EXPECT_EQ(shown.lineStepper(0)->params().min, QuantityElement(0, false));
    EXPECT_FALSE(shown.editQuantityLink(0));
    EXPECT_FALSE(shown.lineStepper(1)->params().enable);  // sold serial numbers: through Edit QTY only
    EXPECT_TRUE(shown.editQuantityLink(1));
    EXPECT_EQ(shown.lineCell(2)->findChildren<RefundBundleGoodsInfoCell*>().size(), 1u);
    const auto addOns = shown.lineCell(3)->findChildren<PromotionAddCartGetMoneyCell*>();
    ASSERT_EQ(addOns.size(), 1u);
    // 0.3333333333 at 9 places, times 3
    EXPECT_EQ(addOns[0]->text(), PromotionAddCartGetMoneyCell(QStringLiteral("0.999999999")).text());
    // This line has a promotion type but no bundled items, so its cell must not show any.
    EXPECT_TRUE(shown.lineCell(4)->findChildren<RefundBundleGoodsInfoCell*>().empty());

    // the add-on line below its full quantity hides its items
    shown.lineStepper(3)->params().onChanged(QuantityElement::from("1"));
    ASSERT_TRUE(spinUntil([&] {
        return shown.lineCell(3) && shown.lineCell(3)->findChildren<PromotionAddCartGetMoneyCell*>().empty();
    }));
    EXPECT_EQ(shown.valueOf("Total Refund QTY"), "7");
    tap(shown.deleteButton(0));
    ASSERT_TRUE(spinUntil([&] { return shown.valueOf("Total Refund QTY") == "5"; }));
}

TEST_F(RefundEditPageTest, EditQtyOpensTheSelectorWhoseAnswerSetsTheLine) {
    auto& shown = loaded(pageOrder({}));
    tap(shown.editQuantityLink(1));
    ASSERT_EQ(selectors.size(), 1u);
    EXPECT_EQ(selectors[0].routeName(), "RefundSerialSelectorRoute");
    const auto& args = selectorArgs(0);
    EXPECT_EQ(pageTicks(args.serial),
              (std::vector<std::pair<std::string, bool>>{{"SN-1", true}, {"SN-2", true}}));
    // The selector is built by hand from the recorded route arguments, so its confirm runs the
    // edit page's own callback, as it would behind the real route.
    RefundSerialSelectorPage selector(args.serial, args.onConfirm);
    selector.resize(480, 800);
    for (int row = 0; row < 2; ++row) {
        selector.mobileLayout()->rows()[std::size_t(row)]->tap();
        ASSERT_TRUE(spinUntil([&] {
            return selector.mobileLayout()->rowBoxes().size() == 2 &&
                   !selector.mobileLayout()->rowBoxes()[std::size_t(row)]->value();
        }));
    }
    EXPECT_TRUE((*shown.bloc().lineSerials().at(2))[0].isSelected);  // the selector works on copies
    tap(selector.mobileLayout()->confirmButton());
    // With no serial ticked the line's quantity becomes 0, but the line stays on the page.
    // Steppers go by index, so 1 is the second line, while lineSerials goes by line id, so 2 is
    // that same line.
    ASSERT_TRUE(spinUntil(
        [&] { return shown.lineStepper(1) && shown.lineStepper(1)->params().quantity.value == 0; }));
    EXPECT_FALSE((*shown.bloc().lineSerials().at(2))[0].isSelected);
}

TEST_F(RefundEditPageTest, BundleItemSerialsAreChosenAndRemovedThroughTheCell) {
    auto& shown = loaded(pageOrder({}));
    // Narrows the choice for item 901 to one of its two serials, so the selector opened next has
    // to show one ticked and one unticked.
    shown.bloc().add(PosRefundModifySubSerialEvent{.itemId = 901, .serials = {"C-2"}});
    ASSERT_TRUE(spinUntil(
        [&] { return shown.lineCell(2) && shown.lineCell(2)->findChild<RefundBundleGoodsInfoCell*>(); }));
    auto* cell = shown.lineCell(2)->findChild<RefundBundleGoodsInfoCell*>();
    ASSERT_TRUE(cell->selectButton());
    tap(cell->selectButton());
    ASSERT_EQ(selectors.size(), 1u);
    const auto& args = selectorArgs(0);
    // The selector gets both sold serials of the item and not just the chosen one; otherwise "C-1"
    // could not be added back.
    EXPECT_EQ(pageTicks(args.serial),
              (std::vector<std::pair<std::string, bool>>{{"C-1", false}, {"C-2", true}}));
    auto answer = *args.serial;
    answer[0].isSelected = true;
    args.onConfirm(answer);
    // The state is read straight after the callback, without a wait: the bloc takes the answer at
    // once and only the widgets follow later. The serials stand in their sold order.
    EXPECT_EQ(shown.bloc().state().subSerialMap.at(901), (std::vector<std::string>{"C-1", "C-2"}));
    ASSERT_TRUE(spinUntil([&] {
        auto* now = shown.lineCell(2) ? shown.lineCell(2)->findChild<RefundBundleGoodsInfoCell*>() : nullptr;
        return now && now->removeButtons().size() == 2;
    }));
    // There is one remove button per chosen serial, in the same order, so the first one drops
    // "C-1" and keeps "C-2".
    tap(shown.lineCell(2)->findChild<RefundBundleGoodsInfoCell*>()->removeButtons()[0]);
    EXPECT_EQ(shown.bloc().state().subSerialMap.at(901), (std::vector<std::string>{"C-2"}));
}

TEST_F(RefundEditPageTest, TwoQuickSubmitTapsSendOneSubmitAfterTheFocusWait) {
    // Only the plain line and the promotion without items are ticked, so no serial numbers take
    // part in this submit.
    auto& shown = loaded(pageOrder({}), {"1", "5"});
    tap(shown.submitButton());
    tap(shown.submitButton());      // within 150 ms: dropped
    EXPECT_TRUE(payments.empty());  // not before the 100 ms wait
    ASSERT_TRUE(spinUntil([&] { return payments.size() == 1; }));
    // Spins well beyond the focus wait, so a second submit would have had time to show up. The
    // handlers must then be idle before the count of one is final.
    EXPECT_TRUE(testing::spinPastQueued(300));
    ASSERT_TRUE(spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    EXPECT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].routeName(), "RefundPayRoute");
    tap(shown.cancelButton());
    EXPECT_EQ(closes, 1);
}

TEST_F(RefundEditPageTest, AFailedLoadShowsTheEmptySections) {
    server.addFault({.path = kPageInfoPath,
                     .body = PageJson{{"code", "500"}, {"message", "Gone"}, {"info", nullptr}}.dump()});
    auto& shown = open();
    // Loading must end on an error answer too. The order card then falls back to "--", while the
    // totals show zero and no line cells exist.
    ASSERT_TRUE(spinUntil([&] { return !shown.isLoadingShown(); }));
    EXPECT_EQ(shown.valueOf("Order Date"), "--");
    EXPECT_EQ(shown.valueOf("Order No."), "--");
    EXPECT_FALSE(shown.hasRow("Customer"));
    EXPECT_FALSE(shown.lineCell(0));
    EXPECT_EQ(shown.valueOf("Total Refund QTY"), "0");
    EXPECT_EQ(shown.valueOf("Total Refund Amount"), currencyText(std::string_view("0")));
    EXPECT_FALSE(shown.hasRow("Coupon"));
}

}  // namespace
}  // namespace pos_module
