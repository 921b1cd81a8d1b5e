// The delivery order editor's save against the dev server: the checks in their order, the body the
// server receives, the approval after the save and what the editor announces and leaves.

#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_bloc.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_build_answer_fixture.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_request_id_check.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <fstream>
#include <functional>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;
using OrderedJson = nlohmann::ordered_json;

// These paths are compared whole with the path the dev server records and are also given to
// addFault, so they carry the /api prefix. Paths handed to the api client in this file, such as
// the record list, are written without it.
constexpr const char* kDeliverySavePath = "/api/business/saleOutboundOrder/save";
constexpr const char* kDeliveryExaminePath = "/api/business/saleOutboundOrder/examine";
constexpr const char* kDeliveryCheckPath = "/api/business/customerCreditLimit/check";
constexpr const char* kDeliveryConfigPath = "/api/base/businessConfig/getBusinessConfigAll";
constexpr int64_t kDeliveryWithinLimit = 30501;  // the seed's credit answer: within the limit
constexpr int64_t kDeliverySeedSavedId = 7402;   // what the seed's save answers

// The order is the stack from bottom to top: opened() pushes the list and then the editor over it,
// and editorStack() is built from the same two entries. After a save the first entry is what
// remains below, so swapping them would break both the set-up and the expectations.
const char* const kDeliverySavePages[] = {"DeliveryListRoute", "DeliveryCreationRoute"};

// Stands in for the app's pages with plain labels, so that navigation can be checked by route name
// alone. The detail route is declared as well because a saved new delivery goes there.
class DeliverySaveBinding : public core_module::RouterBindingBase {
public:
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override {
        std::vector<core_module::RouteDeclaration> own;
        for (const char* name : {kDeliverySavePages[0], kDeliverySavePages[1], "DeliveryOrderDetailRoute"}) {
            core_module::RouteDeclaration page;
            page.name = QString::fromLatin1(name);
            // The name is captured as a pointer by value. It points to a string literal, which
            // lives as long as the program, so the builder may run long after this loop has ended.
            page.builder = [name](const core_module::PageRouteInfo&) -> QWidget* {
                return new QLabel(QString::fromLatin1(name));
            };
            own.push_back(std::move(page));
        }
        // The declarations handed in are kept and follow the three of this binding.
        own.insert(own.end(), previous.begin(), previous.end());
        return own;
    }
};

// A line that passes the warehouse, tax and quantity checks unless a test spoils it. The warehouse
// is the one ready() selects for the order, 903, and price and quantity stay text so that a case
// can pass "NaN" or 40 digits unchanged.
SkuItem deliverySaveLine(int64_t skuId, const char* price, const char* quantity) {
    SkuItem line = vatLine(skuId, price, quantity);
    line.warehouseId = 903;
    line.warehouse = "Central Warehouse";
    return line;
}

// The typed quantity of 9 differs on purpose from the number of serials the tests pass. A body
// with three serials must say 3, so a save that sent the typed quantity would be noticed.
SkuItem deliverySaveSerialLine(std::vector<std::string> serials) {
    SkuItem line = deliverySaveLine(7, "40", "9");
    line.serialManaged = true;
    line.serials = std::move(serials);
    return line;
}

// There are two ways to lack a batch number: nullopt leaves the line without a batch entity, while
// "" gives it an entity whose number is empty. The check has to refuse the second as well.
SkuItem deliverySaveBatchLine(std::optional<std::string> number) {
    SkuItem line = deliverySaveLine(8, "10", "1");
    line.isBatch = true;
    if (number) line.batch = BatchEntity{.number = *number};
    return line;
}

// The texts are pasted into the JSON without escaping, so neither may contain a quote or a
// backslash. A code other than "1" makes the answer a refusal although the HTTP request itself
// succeeds.
std::string deliverySaveEnvelope(const std::string& code, const std::string& message) {
    return R"({"code":")" + code + R"(","message":")" + message + R"(","info":null})";
}

// Drives a real bloc against the dev server, with a label-page navigator to observe. A test opens
// an editor with opened() or ready(), changes it by events, calls confirm() and then reads
// requests, toast, route stack and heard. The bloc works asynchronously, so a wait with idle(),
// savedBody() or spinUntil belongs between the save and the expectations.
class DeliveryOrderSaveTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        // The currency is process-wide state, so TearDown puts an empty one back. Its currencyId
        // is what the body reports as localCurrencyId, here 1.
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
        // The singletons must be in place before a bloc is created, since opened() passes it
        // nothing but the panel. They outlive the test unless TearDown unregisters them.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        core_module::DI::registerSingleton<RemoteConfigManager>(
            std::make_shared<RemoteConfigManager>(api_shared()));
        // The fixture and the container share this one object, so a company set later through
        // setMultiCurrency() is seen without registering again.
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
        window.resize(1280, 900);
        new QVBoxLayout(&window);
        window.show();
        // The window is shown and made active because it hosts the routes, and openDialogs() looks
        // for dialogs among its children.
        QApplication::setActiveWindow(&window);
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<DeliverySaveBinding>()});
        router->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // The listeners write into heard through this, so they have to be cancelled before the
        // fixture goes away. The edit entry includes the order id, for example "edited 7140",
        // while a creation is recorded as plain "created".
        subscriptions.push_back(core_module::EventHub::on<DeliveryOrdersEditSuccessEvent>().listen(
            [this](const DeliveryOrdersEditSuccessEvent& e) {
                heard.push_back("edited " + std::to_string(e.orderId));
            }));
        subscriptions.push_back(core_module::EventHub::on<DeliveryOrdersCreateSuccessEvent>().listen(
            [this](const DeliveryOrdersCreateSuccessEvent&) { heard.push_back("created"); }));
    }
    // Takes things down roughly in the reverse order of SetUp: the bloc first, while the navigator
    // and the services it may still use exist, then listeners, dialogs and routes, and the
    // registrations and the base fixture at the end.
    void TearDown() override {
        closeBloc();
        for (auto& subscription : subscriptions) subscription.cancel();
        // openDialogs() returns a vector of its own, so popping a dialog does not disturb this
        // loop.
        for (auto* dialog : openDialogs()) dialog->pop();
        // Deferred deletes normally wait for an event loop to pick them up. Sending them
        // explicitly destroys the popped dialogs now, while their window and the router still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::ToastUtils::dismissLoading();
        // Toast and loading overlay are global, so one left behind would be read by the next test.
        // Deleting a null pointer does nothing, which covers a test that showed no toast.
        delete core_module::detail::currentToast();
        while (router->stack().size() > 0) router->removeRoute(router->top());
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<CurrentCompanySource>();
        core_module::DI::unregister<RemoteConfigManager>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        config_module::Config::setSymbol({});
        ErpApiTest::TearDown();
    }
    // Ends the current editor, if there is one. Doing nothing without a bloc lets opened() call it
    // before the first editor and TearDown call it after a test that opened none.
    void closeBloc() {
        if (!bloc) return;
        // The counter is fetched before close() and kept in a local, so the wait below can go on
        // reading it. The bloc is destroyed after the count has reached zero, because a handler
        // still running could otherwise touch a deleted object.
        const auto running = bloc->runningHandlers();
        bloc->close();
        EXPECT_TRUE(spinUntil([&] { return *running == 0; }));
        bloc.reset();
    }
    // The editor open over the list, loaded.
    DeliveryOrderCreationBloc& opened(DeliveryOrderCreationPanel panel) {
        // Starting from no editor and an empty stack makes the call repeatable within one test.
        // The reference returned by an earlier call dangles from here on, so callers must take the
        // new one or use the bloc member.
        closeBloc();
        while (router->stack().size() > 0) router->removeRoute(router->top());
        for (const char* name : kDeliverySavePages) (void)navigator->push(core_module::PageRouteInfo(name));
        // Pushing does not settle the stack at once, so the bloc is created after both pages are
        // there.
        EXPECT_TRUE(spinUntil([&] { return stackNames() == editorStack(); }));
        bloc = std::make_unique<DeliveryOrderCreationBloc>(std::move(panel));
        // Reaching the success status means that the page data is loaded, but handlers may still
        // be running. idle() then waits for those too, so that late loading cannot overwrite what
        // a test sets next.
        EXPECT_TRUE(
            spinUntil([&] { return bloc->state().pageStatus == core_module::DataLoadingStatus::success; }));
        EXPECT_TRUE(idle());
        return *bloc;
    }
    // A new order that passes every check.
    DeliveryOrderCreationBloc& ready(std::vector<SkuItem> lines = {deliverySaveLine(1, "100", "2")}) {
        // No date and no number are set here: a new order brings its own, which is why the cases
        // for these two have to take them away again.
        auto& b = opened(DeliveryOrderPanelCreation{});
        // The customer needs both parts to pass: an id for which the seed's credit answer is
        // favourable, and a value for field1, which the configuration requires. Dropping the value
        // gives the "KRA PIN is required" refusal.
        CustomerEntity customer{.id = kDeliveryWithinLimit, .name = "Tumaini Stores"};
        customer.userField = List<CustomFieldValueEntity>{{.key = "field1", .value = "P051"}};
        b.add(DeliveryOrderDidSelectCustomer{customer});
        b.add(DeliveryOrderDidSelectWarehouse{WarehouseEntity{.id = 903, .name = "Central Warehouse"}});
        b.add(DeliveryOrderUpdateSkuList{std::move(lines)});
        EXPECT_TRUE(idle());
        return b;
    }
    // Saves as the page does and first wipes the traces of earlier steps, so that what a test
    // reads afterwards belongs to this save. It overwrites the remark, with an empty text when
    // none is given, so a test that set the remark by an event must add DeliveryOrderConfirm
    // itself.
    void confirm(std::vector<core_module::PavuImageEntity> files = {},
                 std::optional<std::string> remark = {}) {
        // the note as typed, as the page sends it before "Save"
        bloc->add(DeliveryOrderFieldChanged{&DeliveryOrderCreationState::remark, remark.value_or("")});
        // The remark event is let through before the requests are cleared and the save is queued
        // behind it.
        pavu_test::drainPostedEvents();
        // Opening the editor and earlier saves have sent requests too. Clearing them lets
        // savedBody() insist on exactly one save.
        server.clearRequests();
        heard.clear();
        // An old toast with the expected text would let a later check pass without the save having
        // shown anything.
        delete core_module::detail::currentToast();
        bloc->add(DeliveryOrderConfirm{std::move(files)});
    }
    // Waits until no handler of the bloc runs and then delivers the events those handlers posted,
    // such as interface updates. It gives false when the wait ran out, and it needs an open bloc
    // because the pointer is not checked.
    bool idle() const {
        const bool ended = spinUntil([&] { return *bloc->runningHandlers() == 0; });
        pavu_test::drainPostedEvents();
        return ended;
    }
    // Returns the bodies sent to one path in the order the server recorded them, and an empty
    // vector when there were none. Parsing throws on text that is not JSON, so it suits paths that
    // are posted JSON. The ordered type keeps the keys as sent.
    std::vector<OrderedJson> bodiesTo(const std::string& path) const {
        std::vector<OrderedJson> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(OrderedJson::parse(request.body));
        return bodies;
    }
    // Waits for the save to arrive, then for the bloc to finish, and reads the requests again
    // after that, so that a second save sent late is counted and fails the size check. When none
    // arrived it returns a null JSON value instead of calling front() on an empty vector.
    OrderedJson savedBody() {
        EXPECT_TRUE(spinUntil([&] { return !bodiesTo(kDeliverySavePath).empty(); }));
        EXPECT_TRUE(idle());
        const auto bodies = bodiesTo(kDeliverySavePath);
        EXPECT_EQ(bodies.size(), 1u);
        return bodies.empty() ? OrderedJson() : bodies.front();
    }
    // Two kinds of closed dialogs are kept out: those waiting for deletion are destroyed first,
    // and those popped but still children of the window are filtered by isPopped().
    std::vector<core_module::DialogRoute*> openDialogs() const {
        std::vector<core_module::DialogRoute*> open;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped()) open.push_back(route);
        return open;
    }
    // Names run from the bottom of the stack to the top, so endsWith() in the tests asks for the
    // visible page.
    QStringList stackNames() const {
        QStringList names;
        for (const auto& route : router->stack()) names << core_module::routeNameText(route.get());
        return names;
    }
    static QStringList editorStack() { return {kDeliverySavePages[0], kDeliverySavePages[1]}; }
    // The toast may be a label itself or a widget that holds one, so both forms are tried. No
    // toast gives an empty string, which equals the "" of a case that expects none.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // Replaces the whole company with one that has nothing but this flag. The tests call it before
    // opening the editor, so the editor loads with the setting in place.
    void setMultiCurrency(std::optional<int64_t> flag) {
        data_module::CompanyEntity company;
        company.multiCurrency = flag;
        companies->company = company;
    }
    // The credit check of every customer answers within the limit.
    void withinCreditLimit() {
        // No times count is given here, unlike the one-time faults, so tests that go through
        // several cases remove it with clearFaults(). It is needed for orders whose customer is
        // not kDeliveryWithinLimit, such as the saved delivery 7140 of customer 30440.
        server.addFault(
            {.path = kDeliveryCheckPath, .body = R"({"code":"1","message":"success","info":null})"});
    }
    // The business configuration with automatic approval of deliveries on or off.
    void setAutomaticApproval(bool on) {
        // The explicit std::string makes the first + a string concatenation, since two C strings
        // cannot be added. The parentheses around the conditional are needed too, because + binds
        // tighter than ?:.
        const std::string config =
            std::string(R"({"code":"1","message":"success","info":{"billAutoAudit":)") + (on ? "1" : "0") +
            R"(,"documentMaskSales":1,"appShowTax":1,"goodPriceInTax":1}})";
        server.addFault({.path = kDeliveryConfigPath, .body = config});
    }

    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
    // Members are destroyed in reverse order of declaration, so the window outlives the router,
    // the navigator and the bloc declared after it.
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    // The fixture owns the bloc, not the label page on the stack. Therefore a test can still query
    // it after a successful save has removed the editor page.
    std::unique_ptr<DeliveryOrderCreationBloc> bloc;
    // Announcements since the last confirm(), in the order they came. Comparing the whole vector
    // also catches an announcement made twice.
    std::vector<std::string> heard;
    std::vector<core_module::StreamSubscription> subscriptions;
};

// The rows follow the order in which the save checks. Each one starts from an order that would
// pass and then takes something away; where two things are absent, the expected toast shows which
// check comes first.
TEST_F(DeliveryOrderSaveTest, EachCheckStopsTheSaveInItsOrder) {
    // Both the tax type and the rate are removed, and the line gets a goods name of its own
    // because the message quotes it.
    SkuItem untaxed = deliverySaveLine(2, "40", "1");
    untaxed.goodsName = "Loose Sugar";
    untaxed.taxType.reset();
    untaxed.taxRate.clear();
    struct Case {
        const char* name;
        std::function<void(DeliveryOrderCreationBloc&)> change;
        QString toast;
    };
    const Case cases[] = {
        {"no customer, no warehouse",
         [&](DeliveryOrderCreationBloc&) { opened(DeliveryOrderPanelCreation{}); }, "Please select customer"},
        {"no warehouse",
         [&](DeliveryOrderCreationBloc&) {
             // Opening a new editor destroys the bloc that the parameter refers to, so this case
             // ignores the parameter and goes through the member, which by then holds the new one.
             opened(DeliveryOrderPanelCreation{});
             // This customer has no custom field value either, yet the expected toast asks for the
             // warehouse, so that check has to come before the one for custom fields.
             bloc->add(DeliveryOrderDidSelectCustomer{CustomerEntity{.id = kDeliveryWithinLimit}});
         },
         "Please select warehouse"},
        {"no date",
         [](DeliveryOrderCreationBloc& b) {
             // A new order has a date already, so the case must clear it explicitly.
             b.add(DeliveryOrderSelectedDate{std::nullopt, true});
         },
         "Please select start date"},
        {"no lines", [](DeliveryOrderCreationBloc& b) { b.add(DeliveryOrderUpdateSkuList{{}}); },
         "Please select products"},
        {"a line without tax data",
         [&](DeliveryOrderCreationBloc& b) {
             // The first line is complete, so the message has to come from the second one and name
             // its goods.
             b.add(DeliveryOrderUpdateSkuList{{deliverySaveLine(1, "100", "2"), untaxed}});
         },
         "Please select tax type for the product [Loose Sugar]."},
        {"serials before the batch of the same line",
         [](DeliveryOrderCreationBloc& b) {
             // The line lacks its serials and its batch number at once, and the serials are
             // reported. Rows are counted from 1, so the second line is "row 2".
             SkuItem both = deliverySaveSerialLine({});
             both.isBatch = true;
             b.add(DeliveryOrderUpdateSkuList{{deliverySaveLine(1, "100", "2"), both}});
         },
         "The serial number in table row 2 was not entered."},
        {"a batch without a number in the third row",
         [](DeliveryOrderCreationBloc& b) {
             // The first two lines satisfy the serial and the batch check, so the search has to go
             // on to the third, whose batch entity exists but has an empty number.
             b.add(DeliveryOrderUpdateSkuList{
                 {deliverySaveSerialLine({"S1"}), deliverySaveBatchLine("B-1"), deliverySaveBatchLine("")}});
         },
         "The batch number in table row 3 was not entered."},
        {"a required custom field",
         [](DeliveryOrderCreationBloc& b) {
             // Selecting this customer replaces the one of ready() along with its field1 value.
             // The rest of the order stays valid, so the custom field check is reached.
             b.add(DeliveryOrderDidSelectCustomer{CustomerEntity{.id = kDeliveryWithinLimit}});
         },
         "KRA PIN is required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ready();
        // The member is read here, after ready() has created a new bloc for this case. A reference
        // kept from the previous case would be dangling.
        c.change(*bloc);
        ASSERT_TRUE(idle());
        confirm();
        ASSERT_TRUE(idle());
        EXPECT_EQ(toastText(), c.toast);
        // These checks are local, so the refusal comes before the credit check is asked for, not
        // just before the save.
        EXPECT_TRUE(bodiesTo(kDeliveryCheckPath).empty());
        EXPECT_TRUE(bodiesTo(kDeliverySavePath).empty());
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        EXPECT_EQ(stackNames(), editorStack());
    }

    // a multi-currency company without a rate is asked for one
    setMultiCurrency(1);
    // The flag alone makes a rate necessary; ready() does not set one. The save then opens a
    // dialog instead of a toast and sends nothing. The dialog is left open for TearDown to pop.
    ready();
    confirm();
    ASSERT_TRUE(spinUntil([&] { return !openDialogs().empty(); }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(bodiesTo(kDeliverySavePath).empty());
}

// Values that can be typed but not booked are refused with the row or field at fault. The lower
// bound and the range have different messages, and the cases pin which of them each value meets.
TEST_F(DeliveryOrderSaveTest, HostileLinesAndDatesAreRefusedWithTheirRowAndFieldAndNothingIsSent) {
    // A plain run of digits, too long for a 64-bit integer, in contrast to the exponent form
    // "1e30" of the neighbouring cases.
    const char* const forty = "1234567890123456789012345678901234567890";
    struct Case {
        const char* name;
        std::vector<SkuItem> lines;
        // Empty keeps the date the new order came with. The two dates given are real calendar
        // dates, so it is the range of years that refuses them and not QDate's own validity.
        std::optional<QDateTime> date;
        QString toast;
    };
    // NaN is not greater than 0 in any comparison, so it shares the message of 0 and -5. 1e30
    // passes that test and is caught by the upper limit. A price has a different lower bound: -5
    // is refused as negative, and the message leaves 0 allowed.
    const Case cases[] = {
        {"quantity -5 in the second row",
         {deliverySaveLine(1, "100", "2"), deliverySaveLine(3, "10", "-5")},
         {},
         "The quantity in table row 2 must be greater than 0."},
        {"quantity 0",
         {deliverySaveLine(1, "100", "0")},
         {},
         "The quantity in table row 1 must be greater than 0."},
        {"quantity NaN",
         {deliverySaveLine(1, "100", "NaN")},
         {},
         "The quantity in table row 1 must be greater than 0."},
        {"quantity 1e30",
         {deliverySaveLine(1, "100", "1e30")},
         {},
         "The quantity in table row 1 is out of range."},
        {"quantity of 40 digits",
         {deliverySaveLine(1, "100", forty)},
         {},
         "The quantity in table row 1 is out of range."},
        {"price -5", {deliverySaveLine(1, "-5", "2")}, {}, "The price in table row 1 cannot be negative."},
        {"price 1e30", {deliverySaveLine(1, "1e30", "2")}, {}, "The price in table row 1 is out of range."},
        {"price of 40 digits",
         {deliverySaveLine(1, forty, "2")},
         {},
         "The price in table row 1 is out of range."},
        {"the year 1800",
         {deliverySaveLine(1, "100", "2")},
         QDateTime(QDate(1800, 1, 1), QTime(0, 0)),
         "Date must be a valid date between 1900 and 2100."},
        {"the year 9999",
         {deliverySaveLine(1, "100", "2")},
         QDateTime(QDate(9999, 12, 31), QTime(0, 0)),
         "Date must be a valid date between 1900 and 2100."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = ready();
        // The lines are replaced after ready() has built a valid order, so the value of the case
        // is the one thing that can stop the save.
        b.add(DeliveryOrderUpdateSkuList{c.lines});
        if (c.date) b.add(DeliveryOrderSelectedDate{*c.date, true});
        ASSERT_TRUE(idle());
        confirm();
        ASSERT_TRUE(idle());
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_TRUE(bodiesTo(kDeliveryCheckPath).empty());
        EXPECT_TRUE(bodiesTo(kDeliverySavePath).empty());
        EXPECT_EQ(stackNames(), editorStack());
    }
}

// When the answer is lost the editor cannot know whether the delivery was booked. Repeating the
// save under the same request id lets the server recognise it, while a different delivery has to
// get an id of its own.
TEST_F(DeliveryOrderSaveTest, ADeliveryWhoseAnswerIsLostIsSentAgainWithTheSameRequestId) {
    std::vector<std::string> ids;
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "the connection dropped in the answer" : "a 502");
        // Each pass opens a new editor, which is why the two ids collected at the end must differ.
        ready();
        // The fault works once, so the repeated save reaches the server normally. One pass answers
        // with status 502, the other drops the connection and has no status to give.
        server.addFault(
            {.path = kDeliverySavePath, .status = dropped ? 0 : 502, .drop = dropped, .times = 1});
        confirm();
        ASSERT_TRUE(spinUntil([&] { return !bodiesTo(kDeliverySavePath).empty(); }));
        ASSERT_TRUE(idle());
        EXPECT_EQ(stackNames(), editorStack());
        std::string first;
        (void)takenRequestId(bodiesTo(kDeliverySavePath).front(), first);
        // Checked before the comparison below: two empty texts would also be equal and would hide
        // that no id was sent.
        ASSERT_TRUE(isRequestIdText(first));
        // This clears the recorded requests first, so savedBody() sees the second save alone and
        // the first id survives just in the local variable.
        confirm();
        std::string second;
        (void)takenRequestId(savedBody(), second);
        EXPECT_EQ(second, first);
        ids.push_back(first);
    }
    // Stops the test here if a pass did not add its id, since the next line reads both entries by
    // index.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);  // each delivery its own
}

// Goes further than the repeated id: the server has already booked the delivery when the answer is
// lost, and the user changes a quantity before saving again. The result must be one delivery with
// the new quantity.
TEST_F(DeliveryOrderSaveTest, ADeliveryChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    const char* list = "/business/saleOutboundOrder/record";
    auto& b = ready();
    // The seed has deliveries of its own, so the test compares with the count before the save
    // instead of a fixed number.
    const auto before = keptDocuments(*api, list).size();
    // Here the connection is dropped after the server has processed the request, so the order is
    // kept although the editor sees a failure. The count one higher below confirms that.
    server.addFault({.path = kDeliverySavePath, .dropAfterAnswer = true, .times = 1});
    confirm();
    ASSERT_TRUE(spinUntil([&] { return !bodiesTo(kDeliverySavePath).empty(); }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(stackNames(), editorStack());
    ASSERT_EQ(keptDocuments(*api, list).size(), before + 1);  // booked, its answer lost

    // The quantity goes from 2 to 3, so the kept document shows which of the two saves it holds.
    b.add(DeliveryOrderUpdateSkuList{{deliverySaveLine(1, "100", "3")}});
    ASSERT_TRUE(idle());
    confirm();
    // Leaving the editor is the sign that the second save was accepted.
    EXPECT_TRUE(spinUntil([&] { return stackNames() != editorStack(); }));
    const auto kept = keptDocuments(*api, list);
    ASSERT_EQ(kept.size(), before + 1) << "one delivery";
    // The first record of the list is taken as the delivery just saved. A quantity of "2" here
    // would mean that the server had recognised the repeat but dropped the change.
    EXPECT_EQ(keptDocument(*api, "/business/saleOutboundOrder/info", kept[0]["id"])["info"][0]["nums"], "3");
}

// A save without a number is refused, but it also fetches one into the state, so pressing save
// again without typing anything goes through.
TEST_F(DeliveryOrderSaveTest, AMissingNumberIsFetchedAndTheNextSaveGoesOn) {
    auto& b = ready();
    b.add(DeliveryOrderFieldChanged{&DeliveryOrderCreationState::orderNumber, ""});
    ASSERT_TRUE(idle());
    confirm();
    ASSERT_TRUE(idle());
    EXPECT_EQ(toastText(), "Please enter OrderNo");
    // The expected number is asked from the server after the refusal, so this relies on the fetch
    // not using the number up. value() throws if the server has none for this document type.
    const auto number = server.nextDocumentNumber("sale_outbound_order").value();
    EXPECT_EQ(b.state().orderNumber, number);
    EXPECT_TRUE(bodiesTo(kDeliverySavePath).empty());
    confirm();
    EXPECT_EQ(savedBody()["form"]["number"], number);
}

// Checks the body key by key for values that change on the way from editor to server; the test
// that follows compares the whole text.
TEST_F(DeliveryOrderSaveTest, TheBodyCarriesTheFormTheLinesTheCostsAndTheAddress) {
    auto& b = ready({deliverySaveLine(1, "100", "2"), deliverySaveSerialLine({"S1", "S2", "S3"})});
    b.add(DeliveryOrderFieldChanged{&DeliveryOrderCreationState::orderNumber, "SOO-BODY-1"});
    // The time of day tells two keys apart: form.time keeps the date with midnight, 2026-12-20
    // 00:00:00, and form.delivery keeps the full 14:05:09.
    b.add(DeliveryOrderSelectedDate{QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)), true});
    b.add(DeliveryOrderDidSelectEmployee{EmployeeEntity{.id = 17, .name = "Peter Kamau"}});
    b.add(DeliveryOrderSelectPriceGrade{PriceGradeEntity{.id = 2, .name = "Wholesale"}});
    b.add(DeliveryOrderDeliveryMethodChanged{2});
    // An emptied adjustment has to go out as "0", not as an empty text.
    b.add(DeliveryOrderUpdateAdjustment{""});
    ShippingAddressEntity address;
    address.id = 5120;
    address.contactName = "Wanjiru Kamau";
    address.cityName = "Nairobi";
    b.add(DeliveryOrderShippingAddressChanged{address});
    // The carrier has two ids, given different values here to catch a mix-up: form.carrierId is
    // the id, 12, and shippingAddress.carrierId is the carrierId, 78.
    b.add(DeliveryOrderCarrierChanged{
        CarrierEntity{.id = 12, .carrierId = 78, .carrierName = "Coast Freighters"}});
    b.add(DeliveryOrderUpdateCosts{{CostVO{.exp = 12, .money = "300"}}});
    ASSERT_TRUE(idle());
    // The path and the address end in different names, waybill.pdf and w.pdf, so the expected file
    // name shows that it is taken from the path.
    confirm({core_module::PavuImageEntity{.path = "/tmp/pick/waybill.pdf",
                                          .url = "https://files.example.test/w.pdf"}},
            "gate 3");
    const OrderedJson body = savedBody();
    const OrderedJson& form = body["form"];
    EXPECT_TRUE(form["id"].is_null());
    EXPECT_EQ(form["number"], "SOO-BODY-1");
    EXPECT_EQ(form["customerId"], kDeliveryWithinLimit);
    EXPECT_EQ(form["time"], "2026-12-20 00:00:00");
    EXPECT_EQ(form["delivery"], "2026-12-20 14:05:09");
    EXPECT_EQ(form["warehouseId"], 903);
    EXPECT_EQ(form["warehouseName"], "Central Warehouse");
    EXPECT_EQ(form["peopleId"], 17);
    EXPECT_EQ(form["priceGradeId"], 2);
    EXPECT_EQ(form["priceGradeName"], "Wholesale");
    EXPECT_EQ(form["deliveryMethod"], 2);
    EXPECT_EQ(form["discount"], "0");  // an adjustment left empty
    EXPECT_EQ(form["cost"], "300");
    EXPECT_EQ(form["data"], "gate 3");
    EXPECT_EQ(form["carrierId"], 12);
    EXPECT_EQ(form["localCurrencyId"], 1);
    EXPECT_EQ(form["goodPriceInTax"], true);
    EXPECT_EQ(form["money"], form["actual"]);
    // The totals are compared with the bloc's own figures, so this proves that the body agrees
    // with what the editor computed, not that the computation is right.
    EXPECT_EQ(form["money"], b.figures().totalAmount);
    EXPECT_EQ(form["total"], b.amountExcludingTax());
    EXPECT_EQ(form["taxAmount"], b.figures().totalTax);
    EXPECT_TRUE(form["exchangeRate"].is_null());  // a single-currency company
    EXPECT_TRUE(form["magnifyNum"].is_null());
    EXPECT_TRUE(form["exchangeDate"].is_null());
    ASSERT_EQ(form["file"].size(), 1u);
    EXPECT_EQ(form["file"][0]["name"], "waybill.pdf");
    ASSERT_EQ(form["userField"].size(), 1u);
    EXPECT_EQ(form["userField"][0]["key"], "field1");
    ASSERT_EQ(body["info"].size(), 2u);
    EXPECT_EQ(body["info"][1]["serial"].size(), 3u);
    EXPECT_EQ(body["info"][1]["nums"], core_module::QuantityElement::from(3).toJson());  // its serials
    ASSERT_EQ(body["cost"].size(), 1u);
    EXPECT_EQ(body["cost"][0]["money"], "300");
    const OrderedJson& shipping = body["shippingAddress"];
    EXPECT_EQ(shipping["addressId"], 5120);
    EXPECT_EQ(shipping["contactName"], "Wanjiru Kamau");
    EXPECT_EQ(shipping["carrierName"], "Coast Freighters");
    EXPECT_EQ(shipping["carrierId"], 78);
    // The carrier's name belongs to the shipping address and must not turn up in the form as well.
    EXPECT_FALSE(form.contains("carrierName"));
}

// The bytes the server and the stored files rely on: a filled new delivery, and a saved one sent
// back as it loaded.
TEST_F(DeliveryOrderSaveTest, TheBodyGoesOutToTheByte) {
    struct Case {
        const char* name;
        // Opens an editor and brings it to the point just before the save. The loop then sends the
        // same confirm event for both cases.
        std::function<void()> open;
        // The exact text expected, key order included, but without the request id, which differs
        // from run to run and is taken out before the comparison.
        const char* body;
    };
    const Case cases[] = {
        {"a filled new delivery",
         [&] {
             auto& b = ready({deliverySaveLine(1, "100", "2"), deliverySaveSerialLine({"S1", "S2"})});
             b.add(DeliveryOrderFieldChanged{&DeliveryOrderCreationState::orderNumber, "SOO-PIN-1"});
             // Set by an event here because the loop below adds the confirm event directly,
             // without the helper that would reset the remark.
             b.add(DeliveryOrderFieldChanged{&DeliveryOrderCreationState::remark, "gate 3"});
             b.add(DeliveryOrderSelectedDate{QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)), true});
             b.add(DeliveryOrderDidSelectEmployee{EmployeeEntity{.id = 17, .name = "Peter Kamau"}});
             b.add(DeliveryOrderSelectPriceGrade{PriceGradeEntity{.id = 2, .name = "Wholesale"}});
             b.add(DeliveryOrderDeliveryMethodChanged{2});
             // The adjustment is subtracted: the lines come to 0 in this case, so money is 0 -
             // (-1.5) = 1.5. The cost of 300 is listed separately and does not enter money.
             b.add(DeliveryOrderUpdateAdjustment{"-1.5"});
             b.add(DeliveryOrderShippingAddressChanged{ShippingAddressEntity{
                 .id = 5120, .contactName = "Wanjiru Kamau", .cityName = "Nairobi", .countryId = 404}});
             b.add(DeliveryOrderCarrierChanged{
                 CarrierEntity{.id = 12, .carrierId = 78, .carrierName = "Coast Freighters"}});
             b.add(DeliveryOrderUpdateCosts{{CostVO{.exp = 12, .data = "toll", .money = "300"}}});
             EXPECT_TRUE(idle());
         },
         R"({"form":{"id":null,"goodPriceInTax":true,"carrierId":12,"customerId":30501,)"
         R"("time":"2026-12-20 00:00:00","money":"1.5","cost":"300","cbc":"0",)"
         R"("number":"SOO-PIN-1","exchangeDate":null,"magnifyNum":null,"exchangeRate":null,)"
         R"("discount":"-1.5","delivery":"2026-12-20 14:05:09","taxAmount":"0","peopleId":17,)"
         R"("priceGradeId":2,"priceGradeName":"Wholesale","data":"gate 3","total":"0",)"
         R"("actual":"1.5","warehouseId":903,"warehouseName":"Central Warehouse",)"
         R"("totalNum":"11","totalTat":"0","foreignCurrencyId":null,"foreignCurrencyCode":null,)"
         R"("localCurrencyId":1,"file":[{"name":"waybill.pdf",)"
         R"("url":"https://files.example.test/w.pdf"}],"deliveryMethod":2,)"
         R"("userField":[{"key":"field1","value":"P051"}]},"info":[{"goodsId":501,)"
         R"("goodSpecificsInfoId":1,"multiUnitInfoId":1,"warehouseId":903,"price":"0",)"
         R"("priceIncludingTax":"0","nums":"2","discount":"0","discountAmount":"0","total":"0",)"
         R"("goodTaxRate":"10","goodTaxTypeId":"8","taxSelectionType":null,)"
         R"("taxSelectionId":null,"goodTaxAmount":"0","priceTaxIncluded":"0","data":"",)"
         R"("batch":null,"serial":[],"relation":null,"discountType":2,"dueDate":null,)"
         R"("productionDate":null,"productionDateStr":null,"expirationDate":null,)"
         R"("invoiceAmount":null,"invoiceRate":null},{"goodsId":507,"goodSpecificsInfoId":7,)"
         R"("multiUnitInfoId":1,"warehouseId":903,"price":"0","priceIncludingTax":"0",)"
         R"("nums":"2","discount":"0","discountAmount":"0","total":"0","goodTaxRate":"10",)"
         R"("goodTaxTypeId":"8","taxSelectionType":null,"taxSelectionId":null,)"
         R"("goodTaxAmount":"0","priceTaxIncluded":"0","data":"","batch":null,"serial":["S1",)"
         R"("S2"],"relation":null,"discountType":2,"dueDate":null,"productionDate":null,)"
         R"("productionDateStr":null,"expirationDate":null,"invoiceAmount":null,)"
         R"("invoiceRate":null}],"cost":[{"exp":12,"money":"300","data":"toll",)"
         R"("exchangeDate":null,"exchangeRate":null,"foreignCurrencyId":null,)"
         R"("foreignCurrencyCode":null,"foreignCurrencySymbol":null,"magnifyNum":null,)"
         R"("localMoney":"300"}],"shippingAddress":{"addressId":5120,"contactPhone":"",)"
         R"("contactName":"Wanjiru Kamau","detailAddress":"","cityName":"Nairobi",)"
         R"("provinceName":"","countryName":"","countryId":404,"id":12,"carrierId":78,)"
         R"("carrierName":"Coast Freighters","driverName":null,"driverPhone":null,)"
         R"("licensePlate":null,"companyId":null,"enterpriseId":null}})"},
        {"a saved delivery sent back",
         [&] {
             // This must come before the save, since customer 30440 of this delivery is not the
             // one the seed answers favourably.
             withinCreditLimit();
             // Nothing is edited, so the body must reproduce what was loaded. Its money is 129 +
             // 20.64 - 10 = 139.64. Its cost is in the foreign currency: 300 plus 647.5 in local
             // money is 947.5, and divided by 12950 / 100 = 129.5 that gives 7.316602317. The rate
             // keys are null because the company is not set to multi-currency.
             opened(DeliveryOrderPanelEdit{7140});
         },
         R"({"form":{"id":7140,"goodPriceInTax":true,"carrierId":78,"customerId":30440,)"
         R"("time":"2026-12-15 00:00:00","money":"139.64","cost":"7.316602317","cbc":"0",)"
         R"("number":"SOO20261215-0140","exchangeDate":null,"magnifyNum":null,)"
         R"("exchangeRate":null,"discount":"10","delivery":"2026-12-15 10:30:00",)"
         R"("taxAmount":"20.64","peopleId":17,"priceGradeId":2,"priceGradeName":"Wholesale",)"
         R"("data":"gate 3, ask for Halima","total":"129","actual":"139.64","warehouseId":905,)"
         R"("warehouseName":"Mombasa Depot","totalNum":"4","totalTat":"0",)"
         R"("foreignCurrencyId":840,"foreignCurrencyCode":"USD","localCurrencyId":1,)"
         R"("file":[{"name":"waybill.pdf","url":"https://files.example.test/w.pdf"}],)"
         R"("deliveryMethod":2,"userField":[{"key":"field1","value":"P051112223Q"}]},)"
         R"("info":[{"goodsId":3401,"goodSpecificsInfoId":8901,"multiUnitInfoId":61,)"
         R"("warehouseId":905,"price":"24.5","priceIncludingTax":"28.42","nums":"2",)"
         R"("discount":"0","discountAmount":"0","total":"49","goodTaxRate":"16",)"
         R"("goodTaxTypeId":"3","taxSelectionType":null,"taxSelectionId":null,)"
         R"("goodTaxAmount":"7.84","priceTaxIncluded":"56.84","data":"handle with care",)"
         R"("batch":"VC-2401","serial":[],"relation":{"form":7001,"id":81002,"info":81002,)"
         R"("model":"saleOrder","type":"SALE_ORDER","number":"SO2612140001","state":true},)"
         R"("discountType":2,"dueDate":"2024-01-30 00:00:00",)"
         R"("productionDate":"2024-01-01 00:00:00","productionDateStr":"2024-01-01",)"
         R"("expirationDate":30,"invoiceAmount":null,"invoiceRate":null},{"goodsId":3402,)"
         R"("goodSpecificsInfoId":8902,"multiUnitInfoId":62,"warehouseId":905,"price":"40",)"
         R"("priceIncludingTax":"46.4","nums":"2","discount":"0","discountAmount":"0",)"
         R"("total":"80","goodTaxRate":"16","goodTaxTypeId":"3","taxSelectionType":null,)"
         R"("taxSelectionId":null,"goodTaxAmount":"12.8","priceTaxIncluded":"92.8",)"
         R"("data":"handle with care","batch":"SL-7","serial":["SL2-0001","SL2-0002"],)"
         R"("relation":{"form":7001,"id":81003,"info":81003,"model":"saleOrder",)"
         R"("type":"SALE_ORDER","number":"SO2612140001","state":true},"discountType":2,)"
         R"("dueDate":"2024-01-01 00:00:00","productionDate":"2024-01-01 00:00:00",)"
         R"("productionDateStr":"2024-01-01","expirationDate":null,"invoiceAmount":null,)"
         R"("invoiceRate":null}],"cost":[{"exp":12,"money":"300","data":"loading",)"
         R"("exchangeDate":"2026-12-14","exchangeRate":"1.0","foreignCurrencyId":1,)"
         R"("foreignCurrencyCode":"KES","foreignCurrencySymbol":"KSh","magnifyNum":1,)"
         R"("localMoney":"300"},{"exp":13,"money":"5","data":"fuel","exchangeDate":"2026-12-14",)"
         R"("exchangeRate":"12950.0","foreignCurrencyId":840,"foreignCurrencyCode":"USD",)"
         R"("foreignCurrencySymbol":"$","magnifyNum":100,"localMoney":"647.5"}],)"
         R"("shippingAddress":{"addressId":6140,"contactPhone":"0711000140",)"
         R"("contactName":"Halima Said","detailAddress":"Moi Avenue 12","cityName":"Mombasa",)"
         R"("provinceName":"Mombasa","countryName":"Kenya","countryId":110,"id":null,)"
         R"("carrierId":78,"carrierName":"Coast Freighters","driverName":"Omari Juma",)"
         R"("driverPhone":"+254733000140","licensePlate":"KDB 140C","companyId":null,)"
         R"("enterpriseId":null}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        server.clearRequests();
        // Added directly because confirm() would replace the remark with an empty text, and both
        // expected bodies contain one.
        bloc->add(DeliveryOrderConfirm{{core_module::PavuImageEntity{
            .path = "/tmp/pick/waybill.pdf", .url = "https://files.example.test/w.pdf"}}});
        ASSERT_TRUE(spinUntil([&] { return !bodiesTo(kDeliverySavePath).empty(); }));
        ASSERT_TRUE(idle());
        // The raw text is kept, since parsing and writing it again could hide a difference in
        // spacing or number format.
        std::string sent;
        for (const auto& request : server.requests())
            if (request.path == kDeliverySavePath) sent = request.body;
        std::string requestId;
        // The helper removes the request id and hands it back through the second argument, for the
        // check on the next statement.
        EXPECT_EQ(sentWithoutRequestId(sent, requestId), c.body);
        // a new document carries its request id, a saved one sent back its own id
        EXPECT_EQ(isRequestIdText(requestId), OrderedJson::parse(sent)["form"]["id"].is_null());
        // Removes the credit answer of the second case so that it does not reach beyond its own
        // iteration.
        server.clearFaults();
    }
}

TEST_F(DeliveryOrderSaveTest, EachTypedFieldReachesTheBodyUnderItsKey) {
    struct Case {
        // The event names the field by a pointer to a member of the state, so one event type
        // serves the typed fields. A wrong pairing of field and key would compile without
        // complaint, and this test guards against it.
        std::string DeliveryOrderCreationState::*field;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {&DeliveryOrderCreationState::orderNumber, "SOO-TYPED-9", "number"},
        {&DeliveryOrderCreationState::remark, "leave at the back door", "data"},
    };
    auto& b = ready();
    for (const auto& c : cases) b.add(DeliveryOrderFieldChanged{c.field, c.text});
    ASSERT_TRUE(idle());
    server.clearRequests();
    // The confirm() helper is avoided here because it would empty the remark, which is one of the
    // two fields under test.
    b.add(DeliveryOrderConfirm{});
    const OrderedJson body = savedBody();
    for (const auto& c : cases) EXPECT_EQ(body["form"][c.key], std::string(c.text)) << c.key;
}

// A multi-currency company sends its three rate keys, which are null for a single-currency one.
TEST_F(DeliveryOrderSaveTest, TheRateKeysFollowTheCompanyAndTheOperation) {
    setMultiCurrency(1);
    auto& b = ready();
    // The rate goes out multiplied by the magnification: 7.1 * 100 = "710", with magnifyNum 100
    // beside it. Setting it also keeps the save from stopping at the rate dialog.
    b.add(DeliveryOrderUpdateRate{
        ExChangeRateCustomOperation{.rate = "7.1", .magnification = 100, .date = "2026-12-19"}, true});
    ASSERT_TRUE(idle());
    confirm();
    const OrderedJson form = savedBody()["form"];
    EXPECT_EQ(form["exchangeRate"], "710");
    EXPECT_EQ(form["magnifyNum"], 100);
    EXPECT_EQ(form["exchangeDate"], "2026-12-19");
}

// An order made from another document arrives with its rate already magnified, so "12950" must go
// out as it came and not be multiplied by 100 a second time.
TEST_F(DeliveryOrderSaveTest, AConvertedOrderKeepsItsRateAndSendsItsCarrier) {
    setMultiCurrency(1);
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "delivery_editor_7140.json");
    auto json = OrderedJson::parse(in);
    // The seed is a saved delivery. Without its id it counts as a new one, so the save must create
    // and not update.
    json["form"]["id"] = nullptr;
    withinCreditLimit();
    // the customer is not looked up, so the sales order's address and carrier stand
    server.addFault(
        {.path = "/api/base/customer/info", .body = deliverySaveEnvelope("500", "Customer service down")});
    opened(DeliveryOrderPanelAssociation{SaleDetailInfoEntity::fromJson(json)});
    // the seed's lines stand as they were loaded
    confirm();
    const OrderedJson body = savedBody();
    EXPECT_TRUE(body["form"]["id"].is_null());
    EXPECT_EQ(body["form"]["carrierId"], 78);  // read back from the address: its carrierId
    EXPECT_EQ(body["form"]["exchangeRate"], "12950");
    EXPECT_EQ(body["form"]["magnifyNum"], 100);
    EXPECT_EQ(body["form"]["warehouseId"], 905);
    EXPECT_EQ(body["info"][0]["batch"], "VC-2401");
    EXPECT_EQ(body["shippingAddress"]["driverName"], "Omari Juma");
}

// First the two outcomes of a successful save, with and without automatic approval, then an
// approval that fails after the order has been saved.
TEST_F(DeliveryOrderSaveTest, ApprovalFollowsTheConfigurationAndASecondSaveUpdatesTheSavedOrder) {
    struct Case {
        const char* name;
        bool automatic;
        std::size_t examines;
    };
    const Case cases[] = {{"approved at once", true, 1}, {"left for approval", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the configuration of the previous case before the next one is set. Both have to
        // happen before ready(), so that the editor is opened under the right configuration.
        server.clearFaults();
        setAutomaticApproval(c.automatic);
        ready();
        confirm();
        ASSERT_TRUE(spinUntil([&] { return stackNames().endsWith("DeliveryOrderDetailRoute"); }));
        ASSERT_TRUE(idle());
        EXPECT_EQ(bodiesTo(kDeliveryExaminePath).size(), c.examines);
        // The approval must not add an announcement of its own: with or without it, one "created"
        // is heard.
        EXPECT_EQ(heard, std::vector<std::string>{"created"});
        EXPECT_EQ(toastText(), "Success");
        // The detail page takes the place of the editor, so going back leads to the list and not
        // to an editor of a saved order.
        EXPECT_EQ(stackNames(), QStringList({kDeliverySavePages[0], "DeliveryOrderDetailRoute"}));
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    }
    const auto examine = bodiesTo(kDeliveryExaminePath);

    // a failed approval keeps the editor and the saved id: the next "Save" updates that order
    server.clearFaults();
    setAutomaticApproval(true);
    // The refusal works once, so the approval of the second save succeeds and the editor can be
    // left.
    server.addFault(
        {.path = kDeliveryExaminePath, .body = deliverySaveEnvelope("500", "Stock is short"), .times = 1});
    ready();
    confirm();
    ASSERT_TRUE(spinUntil([&] { return !bodiesTo(kDeliveryExaminePath).empty(); }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(toastText(), "Stock is short");
    // The order exists on the server by now, but it is announced when the whole sequence is
    // through, approval included.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(stackNames(), editorStack());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    const auto savedId = bloc->savedId();
    // The id is dereferenced below, so the test must stop here if the bloc has not kept it.
    ASSERT_TRUE(savedId);
    confirm();
    const OrderedJson again = savedBody();
    EXPECT_EQ(again["form"]["id"], *savedId);
    const auto checks = bodiesTo(kDeliveryCheckPath);
    ASSERT_EQ(checks.size(), 1u);
    // The credit check names the saved order as well, so the repeat is checked as that order and
    // not as a further one.
    EXPECT_EQ(checks[0]["id"], *savedId);
    ASSERT_TRUE(spinUntil([&] { return stackNames().endsWith("DeliveryOrderDetailRoute"); }));
    // Although the second save was an update, the listeners are told "created", because they have
    // not heard of this order before.
    EXPECT_EQ(heard, std::vector<std::string>{"created"});
}

// Editing differs from creating in its end: the edit event carries the order id, and the editor
// closes to the list without opening a detail page.
TEST_F(DeliveryOrderSaveTest, AnEditIsAnnouncedAndLeft) {
    setAutomaticApproval(false);
    withinCreditLimit();
    opened(DeliveryOrderPanelEdit{7140});
    confirm();
    EXPECT_EQ(savedBody()["form"]["id"], 7140);
    // The stack must be exactly the list, which a check of the top page alone would not prove.
    ASSERT_TRUE(spinUntil([&] { return stackNames() == QStringList({kDeliverySavePages[0]}); }));
    EXPECT_EQ(heard, std::vector<std::string>{"edited 7140"});
}

// Three refusals at two stages. In each the editor stays open, nothing is announced and the
// loading overlay is gone, so the user can change the order and try again.
TEST_F(DeliveryOrderSaveTest, ACreditRefusalOrAFailedSaveKeepsTheEditor) {
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        // Tells whether the save request is expected to go out: a credit refusal or failure stops
        // before it, and a refused save was sent by definition.
        bool saveSent;
        bool dialog;
        QString toast;
    };
    // The code decides how a failed credit check is shown: 400005300 opens a dialog and leaves the
    // toast empty, while 500 shows the server's message as a toast.
    const Case cases[] = {
        {"the server refuses the credit", kDeliveryCheckPath,
         deliverySaveEnvelope("400005300", "Tumaini Stores has reached its credit limit"), false, true, ""},
        {"the credit check fails", kDeliveryCheckPath,
         deliverySaveEnvelope("500", "Credit service unavailable"), false, false,
         "Credit service unavailable"},
        {"the save is refused", kDeliverySavePath,
         deliverySaveEnvelope("400000100", "The warehouse is closed"), true, false,
         "The warehouse is closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ready();
        server.clearFaults();
        // Added after ready() so that the editor loads undisturbed. The clearing just before it
        // removes the answer of the previous case, which would otherwise still refuse the credit
        // in the third one.
        server.addFault({.path = c.path, .body = c.body});
        confirm();
        if (c.dialog) {
            // The dialog is waited for by itself first, because it may appear later than the
            // request that causes it.
            ASSERT_TRUE(spinUntil([&] { return !openDialogs().empty(); }));
        }
        ASSERT_TRUE(idle());
        EXPECT_EQ(bodiesTo(kDeliverySavePath).size(), c.saveSent ? 1u : 0u);
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(stackNames(), editorStack());
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        // An open dialog would be found again by the next case, so it is popped here.
        for (auto* dialog : openDialogs()) dialog->pop();
    }
}

// The seed's build answer of a delivery from a sales order, as the server sends it: the saved lines and
// form add up to the answer's lines; a line's discount percentage is taken off (100 takes all of it).
TEST_F(DeliveryOrderSaveTest, ADeliveryBuiltFromAnOrderSavesTheTotalsOfItsLines) {
    struct Case {
        const char* name;
        bool wholeDiscount;
        // Expected sum as text. The second case takes the same lines with their whole amount
        // discounted, so it falls from "4060" to "0".
        const char* total;
    };
    const Case cases[] = {{"the seed's answer", false, "4060"}, {"its lines wholly discounted", true, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = seedBuildAnswer("sale_order_build.json", c.wholeDiscount);
        withinCreditLimit();
        // the customer's required custom field is not the subject here
        server.addFault({.path = "/api/base/userDefinedConfig/getByModule",
                         .body = R"({"code":"1","message":"success","info":[]})"});
        // Opened without ready(), so the lines, customer and warehouse are those of the answer and
        // the totals can be compared with it.
        opened(DeliveryOrderPanelAssociation{SaleDetailInfoEntity::fromJson(answer)});
        confirm();
        const OrderedJson body = savedBody();
        // The helper compares the body with the answer and returns the total it found, which is
        // then held against the fixed number. This way a mistake shared by the answer and the body
        // would still show.
        EXPECT_EQ(expectBodyAddsUpTheAnswer(answer, body, "taxAmount"), c.total);
        server.clearFaults();
    }
}

// The quantity check also covers lines that were not typed in the editor but came with the answer
// of another document.
TEST_F(DeliveryOrderSaveTest, ADeliveryBuiltWithALineOfMinusFiveIsRefused) {
    auto answer = seedBuildAnswer("sale_order_build.json", false);
    // Guards the next line, which writes into the first entry.
    ASSERT_FALSE(answer["info"].empty());
    // A JSON number here, where typed quantities are text. It must end in the same message as a
    // typed "-5".
    answer["info"][0]["nums"] = -5;
    withinCreditLimit();
    server.addFault({.path = "/api/base/userDefinedConfig/getByModule",
                     .body = R"({"code":"1","message":"success","info":[]})"});
    opened(DeliveryOrderPanelAssociation{SaleDetailInfoEntity::fromJson(answer)});
    confirm();
    ASSERT_TRUE(idle());
    EXPECT_EQ(toastText(), "The quantity in table row 1 must be greater than 0.");
    EXPECT_TRUE(bodiesTo(kDeliverySavePath).empty());
}

}  // namespace
}  // namespace erp_module::test
