// The sales-order editor's save against the dev server: the checks before anything is sent, the
// body the server receives, the credit-limit question answered through its buttons, and what a
// saved or refused order leaves behind.
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/pricing/erp_sale_tax_calculator.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_bloc.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_route.h"
#include "erp_module/src/tax/erp_sale_document_line_finance.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_request_id_check.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;
using OrderedJson = nlohmann::ordered_json;

// Both paths are written as the server records them, with the /api prefix. Calls made through the
// client, such as those in keptOrders, leave that prefix out.
constexpr const char* kOrderSaveCheckPath = "/api/business/customerCreditLimit/check";
constexpr const char* kOrderSavePath = "/api/business/saleOrder/saveForApp";
constexpr int64_t kOrderSaveWithinLimit = 30501;  // the seed's credit answers: within, exceeded
constexpr int64_t kOrderSaveExceeded = 30418;
// The credit test also compares the customer's id with this one to choose which dialog text to
// expect, so it has to differ from the id whose limit is exceeded.
constexpr int64_t kOrderSaveRefused = 30502;  // answered by the tests' faults
constexpr int64_t kOrderSaveCheckBroken = 30503;

// The order counts: opened() pushes the names in sequence, so index 0 is the page underneath and
// index 1 the editor on top. editorOpen() and the expected stacks rely on these positions.
const char* const kOrderSavePages[] = {"SalesOrdersRoute", "SalesOrdersCreationRoute"};

// The list and the editor as pages showing their names.
class OrderSaveBinding : public core_module::RouterBindingBase {
public:
    // Puts its own two pages ahead of the declarations handed in and keeps those after them.
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override {
        std::vector<core_module::RouteDeclaration> own;
        for (const char* name : kOrderSavePages) {
            core_module::RouteDeclaration page;
            page.name = QString::fromLatin1(name);
            // The builder copies only the pointer. That holds because the names are string
            // literals in a static array, which outlive any page built later. The page is a bare
            // label, so the bloc comes from the fixture and not from the page.
            page.builder = [name](const core_module::PageRouteInfo&) -> QWidget* {
                return new QLabel(QString::fromLatin1(name));
            };
            own.push_back(std::move(page));
        }
        own.insert(own.end(), previous.begin(), previous.end());
        return own;
    }
};

// A line with neither a tax type nor an invoice rate.
SkuItem orderSaveUntaxedLine() {
    // Starts from a taxed line, so that only the tax data cleared below can make the save refuse
    // it.
    SkuItem line = vatLine(2, "40", "1");
    // The expected toast quotes this name in brackets, so the two must change together.
    line.goodsName = "Loose Sugar";
    line.taxType.reset();
    line.taxRate.clear();
    return line;
}

// Reads a dialog part by object name, whether the name sits on the text itself or on a widget
// around it, such as a button. A missing part and an empty one both give an empty string, so a
// test that cares about absence looks the widget up itself.
QString orderSaveText(QWidget* dialog, const char* name) {
    auto* view = dialog->findChild<core_module::TextView*>(name);
    if (view) return view->text();
    auto* holder = dialog->findChild<QWidget*>(name);
    auto* inner = holder ? holder->findChild<core_module::TextView*>() : nullptr;
    return inner ? inner->text() : QString();
}

// Clicks the middle of a widget as a user would. The assertion leaves only this helper when the
// widget is null: the test records a failure and carries on.
void orderSaveClick(QWidget* w) {
    ASSERT_NE(w, nullptr);
    const QPoint centre = w->rect().center();
    // QTest delivers the event straight to the widget it is given, without looking for what lies
    // under the point. The child at the centre is therefore found here and the point mapped into
    // its coordinates; a widget with no child there takes the click itself.
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// Runs the editor's bloc against the dev server without its real page. A test usually calls
// ready() or opened(), changes the order through events, waits with idle(), calls confirm(), and
// then reads what the server received, the toast, the dialogs, the route stack and `heard`. States
// and events are collected by subscriptions, so a test sees the order in which things happened and
// not just how they ended.
class SalesOrderSaveTest : public ErpApiTest {
protected:
    // The base class goes first because the API client registered below comes from it. The
    // registrations and the router must be in place before opened() creates a bloc.
    void SetUp() override {
        ErpApiTest::SetUp();
        // Process-wide setting: the credit test formats its expected amount with it, and the
        // pinned bodies expect its currency id 1 as localCurrencyId. TearDown resets it.
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
        core_module::R::setColorThemeExtension({core_module::R::baseThemeColors()[0]});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        core_module::DI::registerSingleton<RemoteConfigManager>(
            std::make_shared<RemoteConfigManager>(api_shared()));
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
        // The recorder is the logger's only sink, which lets a test count the log lines a save
        // writes.
        core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder}));
        // A real, visible window gives dialogs and buttons a geometry to click on. The layout
        // created next belongs to the window.
        window.resize(1280, 900);
        new QVBoxLayout(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<OrderSaveBinding>()});
        router->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // These four subscriptions last for the whole test, across the several editors a
        // table-driven test opens. confirm() empties what they collected before each save.
        listen<CustomerInfoRefreshEvent>(
            [](const CustomerInfoRefreshEvent& e) { return "customer " + std::to_string(e.id); });
        listen<SalesOrdersEditSuccessEvent>(
            [](const SalesOrdersEditSuccessEvent& e) { return "edited " + std::to_string(e.orderId); });
        listen<SalesOrdersCreateSuccessEvent>([](const SalesOrdersCreateSuccessEvent&) { return "created"; });
        listen<SalesRefreshEvent>([](const SalesRefreshEvent&) { return "sales list refresh"; });
    }
    // Takes things down from the user inwards: first the bloc, whose handlers may still use the
    // services, then subscriptions, dialogs, toast and routes, then the registrations, and the
    // base class with its API client last.
    void TearDown() override {
        closeBloc();
        for (auto& subscription : subscriptions) subscription.cancel();
        for (auto* dialog : openDialogs()) dialog->pop();
        // A deferred delete normally waits for the event loop. Delivering it here destroys the
        // popped dialogs while the window and the router still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The toast may be absent, and deleting a null pointer does nothing.
        delete core_module::detail::currentToast();
        while (router->stack().size() > 0) router->removeRoute(router->top());
        // The registrations live outside the fixture object and would otherwise reach the next
        // test; they are dropped in the reverse of the order SetUp made them.
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        core_module::DI::unregister<CurrentCompanySource>();
        core_module::DI::unregister<RemoteConfigManager>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        config_module::Config::setSymbol({});
        ErpApiTest::TearDown();
    }

    // Every event heard goes into `heard` with the toast shown at that moment.
    template <typename E>
    void listen(std::function<std::string(const E&)> describe) {
        // The toast is read while the event is being delivered, so an entry such as `created after
        // toast "Success"` proves that the toast was already up when the event fired. The callback
        // holds this fixture, which is why TearDown cancels the subscription.
        subscriptions.push_back(core_module::EventHub::on<E>().listen([this, describe](const E& e) {
            heard.push_back(describe(e) + " after toast \"" + toastText().toStdString() + "\"");
        }));
    }
    // Ends the current bloc, if there is one, and may be called again without harm; opened(),
    // TearDown and the restart test all use it. The state subscription goes first, so states
    // emitted while closing are not recorded.
    void closeBloc() {
        stateSubscription.cancel();
        if (!bloc) return;
        // Taken before close() and watched afterwards: the bloc is destroyed only once the count
        // is zero, because a handler still running would otherwise use a deleted object.
        const auto running = bloc->runningHandlers();
        bloc->close();
        EXPECT_TRUE(spinUntil([&] { return *running == 0; }));
        bloc.reset();
    }
    // The editor page open over the list, its bloc loaded.
    SalesOrdersCreationBloc& opened(SalesOrdersCreationPanel panel) {
        // A test may open several editors in a row. The old bloc and its pages go first, so
        // references returned by an earlier opened() or ready() dangle from here on.
        closeBloc();
        while (router->stack().size() > 0) router->removeRoute(router->top());
        for (const char* name : kOrderSavePages) (void)navigator->push(core_module::PageRouteInfo(name));
        // Expectations are used here and not assertions, because a GoogleTest assertion returns
        // without a value and this method has to return a reference.
        EXPECT_TRUE(spinUntil([&] {
            return stackNames() == QStringList({kOrderSavePages[0], kOrderSavePages[1]});
        }));
        bloc = std::make_unique<SalesOrdersCreationBloc>(std::move(panel));
        // Subscribed before the initial event is added, so the states of loading are recorded too.
        stateSubscription = bloc->stream().listen([this](const SalesOrdersCreationState& s) {
            states.push_back(s);
            // Notes the moment saving ends, in the same list as the events, so their order can be
            // compared. Only a change from true to false counts: the states true, false add one
            // entry, while a first state of false has no predecessor and adds none.
            if (!s.saveLoading && !states.empty() && states.size() > 1 &&
                states[states.size() - 2].saveLoading)
                heard.push_back("saveLoading false");
        });
        bloc->add(SalesOrdersCreationInitial{});
        // Loading has finished once the start date is filled in and the loading flag is down;
        // checking the flag alone could pass before the initial event is handled.
        EXPECT_TRUE(spinUntil([&] { return bloc->state().startDate.has_value() && !bloc->state().loading; }));
        EXPECT_TRUE(idle());
        return *bloc;
    }
    // A new order that passes every check: customer, warehouse and two taxed lines.
    SalesOrdersCreationBloc& ready(int64_t customerId = kOrderSaveWithinLimit) {
        auto& b = opened(SalesOrdersCreation{});
        b.add(SalesOrdersDidSelectedCustomer{CustomerEntity{.id = customerId, .name = "Tumaini Stores"}});
        b.add(SalesOrdersDidSelectedWarehouse{WarehouseEntity{.id = 903, .name = "Main"}});
        b.add(SalesOrdersUpdateSkuList{{vatLine(1, "100", "2"), vatLine(3, "12.5", "4", "10")}});
        EXPECT_TRUE(idle());
        return b;
    }
    // Starts a save and returns without waiting for it. The remark is overwritten even when the
    // argument is left out, so a test that sets the remark by its own event must add
    // SalesOrdersConfirm itself. Faults set up beforehand stay in force.
    void confirm(std::vector<core_module::PavuImageEntity> files = {}, std::string remark = "") {
        // the note as typed, as the page sends it before "Save"
        bloc->add(SalesOrdersFieldChanged{&SalesOrdersCreationState::remark, std::move(remark)});
        // The remark's own state change has to be delivered before the lists are emptied, or it
        // would be counted as part of the save.
        pavu_test::drainPostedEvents();
        server.clearRequests();
        states.clear();
        heard.clear();
        // With the old toast gone, a text read later was put up by this save.
        delete core_module::detail::currentToast();
        bloc->add(SalesOrdersConfirm{std::move(files)});
    }
    // Every handler has ended and what they emitted or fired has been delivered.
    bool idle() const {
        // Counting handlers is not enough, because what they emitted may still be queued; the
        // second step delivers it. The result is false when the handlers did not finish within the
        // wait.
        const bool ended = spinUntil([&] { return *bloc->runningHandlers() == 0; });
        pavu_test::drainPostedEvents();
        return ended;
    }
    // Parsed into ordered JSON, which keeps the members as they were sent, so a test can compare
    // the order of keys. The list covers requests since the last clearRequests() and is empty when
    // the path was not called.
    std::vector<OrderedJson> bodiesTo(const std::string& path) const {
        std::vector<OrderedJson> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(OrderedJson::parse(request.body));
        return bodies;
    }
    // The one body the save received.
    OrderedJson savedBody() {
        // Waits for the first body, lets the save finish, and only then counts, so a second send
        // would show up. It relies on the request list having been empty when the save began.
        // Without a body the result is a null JSON value beside the failed expectation.
        EXPECT_TRUE(spinUntil([&] { return !bodiesTo(kOrderSavePath).empty(); }));
        EXPECT_TRUE(idle());
        const auto bodies = bodiesTo(kOrderSavePath);
        EXPECT_EQ(bodies.size(), 1u);
        return bodies.empty() ? OrderedJson() : bodies.front();
    }
    // Looks through the recorded states, because the flag may already be down again when a test
    // asks.
    bool savingEverShown() const {
        return std::any_of(states.begin(), states.end(), [](const auto& s) { return s.saveLoading; });
    }
    // Deferred deletes are delivered first, so dialogs on their way out no longer appear among the
    // children. Those popped but still alive are skipped by the flag.
    std::vector<core_module::DialogRoute*> openDialogs() const {
        std::vector<core_module::DialogRoute*> open;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped()) open.push_back(route);
        return open;
    }
    // Gives null when no dialog appears in time, so callers assert on the result before using it.
    QWidget* waitForDialog() {
        if (!spinUntil([&] { return !openDialogs().empty(); })) return nullptr;
        return openDialogs().front()->content();
    }
    // Names run from the bottom of the stack to the top, so an open editor over the list reads as
    // the two page names in that order.
    QStringList stackNames() const {
        QStringList names;
        for (const auto& route : router->stack()) names << core_module::routeNameText(route.get());
        return names;
    }
    bool editorOpen() const { return stackNames().endsWith(kOrderSavePages[1]); }
    // The toast is either a label itself or a widget holding one. No toast gives an empty text,
    // which is how the tables below write "nothing was shown".
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // Changes the source already registered, so it also takes effect after an editor is open. The
    // setting stays for later cases in the same test; an empty flag stands for a company without
    // one.
    void setMultiCurrency(std::optional<int64_t> flag) {
        data_module::CompanyEntity company;
        company.multiCurrency = flag;
        companies->company = company;
    }
    // Makes the server answer with the given definitions, a JSON array pasted unquoted into the
    // reply, and has the editor load them. It clears earlier faults first, so a test must add its
    // own faults after this call.
    void answerCustomFields(const std::string& definitions) {
        server.clearFaults();
        server.addFault({.path = "/api/base/userDefinedConfig/getByModule",
                         .body = R"({"code":"1","message":"success","info":)" + definitions + "}"});
        bloc->add(SalesOrdersLoadCustomerCustomFieldEvent{});
        EXPECT_TRUE(idle());
    }
    // Only the field's key is filled in on the entity; the definition loaded by
    // answerCustomFields() supplies the name and the pattern.
    void enterCustomField(const std::string& key, const std::string& value) {
        CustomFieldEntity field;
        field.field = key;
        bloc->add(SalesOrdersCustomerCustomFieldChangedEvent{field, value});
        EXPECT_TRUE(idle());
    }

    // Shared with the registration made in SetUp, so a change made here reaches code that looks
    // the source up there.
    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
    std::shared_ptr<zq_logger_kit::RecordingLogger> recorder =
        std::make_shared<zq_logger_kit::RecordingLogger>();
    // Declared before the router, the navigator and the bloc. Members are destroyed in reverse, so
    // the window outlives them.
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::unique_ptr<SalesOrdersCreationBloc> bloc;
    // States since the last confirm(), or since the test began when confirm() was not called.
    std::vector<SalesOrdersCreationState> states;
    // Events and the end of saving in one list, in the order they happened.
    std::vector<std::string> heard;
    core_module::StreamSubscription stateSubscription;
    std::vector<core_module::StreamSubscription> subscriptions;
};

// The toast tells which check spoke, and the first cases leave out more than one thing to fix the
// order. An untaxed line without a customer reports the tax, no customer and no warehouse reports
// the customer, and a customer without a warehouse reports the warehouse. Custom fields are tried
// on an otherwise complete order.
TEST_F(SalesOrderSaveTest, EachCheckStopsTheSaveInItsOrderAndNothingIsSent) {
    // One capital letter and three digits, so A100 would pass while a123 and the empty text do
    // not. The doubled backslash is JSON escaping inside the raw string.
    const std::string codeField =
        R"([{"field":"code","fieldName":"Code","fieldMatch":"^[A-Z]\\d{3}$","isRequired":true}])";
    // The same pattern on an optional field. Being optional lifts the "is required" message but
    // not the pattern, which is still tried on the empty text and refuses it.
    const std::string optionalField =
        R"([{"field":"code","fieldName":"Code","fieldMatch":"^[A-Z]\\d{3}$","isRequired":false}])";
    struct Case {
        const char* name;
        // A change that calls opened() destroys the bloc its parameter refers to. Those changes
        // therefore ignore the parameter and go through the `bloc` member, which points to the new
        // one.
        std::function<void(SalesOrdersCreationBloc&)> change;
        QString toast;
    };
    const Case cases[] = {
        {"a line without tax data comes before the missing customer",
         [&](SalesOrdersCreationBloc&) {
             opened(SalesOrdersCreation{});
             bloc->add(SalesOrdersUpdateSkuList{{vatLine(1, "100", "2"), orderSaveUntaxedLine()}});
         },
         "Please select tax type for the product [Loose Sugar]."},
        {"no customer", [&](SalesOrdersCreationBloc&) { opened(SalesOrdersCreation{}); },
         "Please select customer"},
        {"no warehouse",
         [&](SalesOrdersCreationBloc&) {
             opened(SalesOrdersCreation{});
             bloc->add(SalesOrdersDidSelectedCustomer{CustomerEntity{.id = kOrderSaveWithinLimit}});
         },
         "Please select warehouse"},
        {"no lines", [&](SalesOrdersCreationBloc& b) { b.add(SalesOrdersUpdateSkuList{{}}); },
         "Please select products"},
        {"a required field set to the empty text",
         [&](SalesOrdersCreationBloc&) {
             // An empty text that was entered and a field left alone, as in the next case, give
             // the same message.
             answerCustomFields(codeField);
             enterCustomField("code", "");
         },
         "Code is required"},
        {"a required field never entered", [&](SalesOrdersCreationBloc&) { answerCustomFields(codeField); },
         "Code is required"},
        {"a value the pattern does not find",
         [&](SalesOrdersCreationBloc&) {
             answerCustomFields(codeField);
             enterCustomField("code", "a123");
         },
         "Code incorrect format"},
        {"an optional field without a value whose pattern refuses the empty text",
         [&](SalesOrdersCreationBloc&) { answerCustomFields(optionalField); }, "Code incorrect format"},
        {"a value of several thousand characters",
         [&](SalesOrdersCreationBloc&) {
             answerCustomFields(codeField);
             // Far longer than the four characters the pattern allows. The test for orders that
             // pass holds the counterpart, a value of the same length whose pattern accepts it.
             enterCustomField("code", std::string(6000, 'A'));
         },
         "Code incorrect format"},
        {"a pattern that never finishes matching",
         [&](SalesOrdersCreationBloc&) {
             // A run of 64 letters can be cut into pieces of one and two in about 17 million
             // million ways, and the final b makes each of them fail. A matcher that tries them
             // one by one would not return in useful time; the save has to end and report the
             // format.
             answerCustomFields(R"([{"field":"code","fieldName":"Code","fieldMatch":"^(a|aa)+$"}])");
             enterCustomField("code", std::string(64, 'a') + "b");
         },
         "Code incorrect format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh complete order for each case, so nothing from the previous one carries over.
        ready();
        c.change(*bloc);
        ASSERT_TRUE(idle());
        confirm();
        ASSERT_TRUE(idle());
        EXPECT_EQ(toastText(), c.toast);
        // Even the credit check, the first request of a save, must not go out.
        EXPECT_TRUE(bodiesTo(kOrderSaveCheckPath).empty());
        EXPECT_TRUE(bodiesTo(kOrderSavePath).empty());
        // The checks come before the saving flag is raised, unlike a refusal by the credit check,
        // where it has been up.
        EXPECT_FALSE(savingEverShown());
        EXPECT_TRUE(openDialogs().empty());
        EXPECT_TRUE(editorOpen());
    }
}

// Forty digits: past every range a quantity or an amount holds.
constexpr const char* kFortyDigits = "1234567890123456789012345678901234567890";

// Rows in the messages count from 1, so a bad second line is reported as row 2. The limits are
// told apart by their text: a quantity must exceed 0, a price may not be negative, a discount
// stays within 0 to 100, and the dates lie between 1900 and 2100.
TEST_F(SalesOrderSaveTest, HostileLinesAndDatesAreRefusedWithTheirRowAndFieldAndNothingIsSent) {
    struct Case {
        const char* name;
        std::vector<SkuItem> lines;
        std::optional<QDateTime> date;
        QString toast;
    };
    // NaN is a case of its own: as a quantity it counts as not greater than 0, as a price it is
    // out of range. In the amount case price and quantity each pass alone, but 999999999999999
    // times 999999999 is about 10^24, past the limit of 10^15.
    const Case cases[] = {
        {"quantity -5 in the second row",
         {vatLine(1, "100", "2"), vatLine(3, "10", "-5")},
         {},
         "The quantity in table row 2 must be greater than 0."},
        {"quantity 0", {vatLine(1, "100", "0")}, {}, "The quantity in table row 1 must be greater than 0."},
        {"quantity NaN",
         {vatLine(1, "100", "NaN")},
         {},
         "The quantity in table row 1 must be greater than 0."},
        {"quantity 1e30", {vatLine(1, "100", "1e30")}, {}, "The quantity in table row 1 is out of range."},
        {"quantity of 40 digits",
         {vatLine(1, "100", kFortyDigits)},
         {},
         "The quantity in table row 1 is out of range."},
        {"price -5", {vatLine(1, "-5", "2")}, {}, "The price in table row 1 cannot be negative."},
        {"price 1e30", {vatLine(1, "1e30", "2")}, {}, "The price in table row 1 is out of range."},
        {"price of 40 digits",
         {vatLine(1, kFortyDigits, "2")},
         {},
         "The price in table row 1 is out of range."},
        {"price NaN", {vatLine(1, "NaN", "2")}, {}, "The price in table row 1 is out of range."},
        {"discount -10",
         {vatLine(1, "100", "2", "-10")},
         {},
         "The discount in table row 1 cannot be negative."},
        {"discount 150",
         {vatLine(1, "100", "2", "150")},
         {},
         "The discount in table row 1 must be from 0 to 100."},
        {"a line amount past 10^15",
         {vatLine(1, "999999999999999", "999999999")},
         {},
         "The amount in table row 1 is out of range."},
        {"the year 1800",
         {vatLine(1, "100", "2")},
         QDateTime(QDate(1800, 1, 1), QTime(0, 0)),
         "Date must be a valid date between 1900 and 2100."},
        {"the year 9999",
         {vatLine(1, "100", "2")},
         QDateTime(QDate(9999, 12, 31), QTime(0, 0)),
         "Date must be a valid date between 1900 and 2100."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = ready();
        // Replaces the two good lines that ready() put in; the customer and the warehouse stay.
        b.add(SalesOrdersUpdateSkuList{c.lines});
        // The flag true sets the order's own date and false the delivery date, as the body tests
        // show.
        if (c.date) b.add(SalesOrdersSelectedDate{*c.date, true});
        ASSERT_TRUE(idle());
        confirm();
        ASSERT_TRUE(idle());
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_TRUE(bodiesTo(kOrderSaveCheckPath).empty());
        EXPECT_TRUE(bodiesTo(kOrderSavePath).empty());
        EXPECT_FALSE(savingEverShown());
        EXPECT_TRUE(editorOpen());
    }
}

// After a save without an answer the editor cannot know whether the order was booked. Sending the
// same request id again lets the server recognise it, so the id must survive the failed attempt
// and be replaced only for another document.
TEST_F(SalesOrderSaveTest, AnOrderWhoseAnswerIsLostIsSentAgainWithTheSameRequestId) {
    struct Case {
        const char* name;
        devserver::Fault lost;
    };
    const Case cases[] = {
        {"a 502 after booking", {.path = kOrderSavePath, .status = 502, .times = 1}},
        {"the connection dropped in the answer", {.path = kOrderSavePath, .drop = true, .times = 1}},
    };
    std::vector<std::string> ids;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ready();
        // The fault applies once, so the second save in this case gets through.
        server.addFault(c.lost);
        confirm();
        ASSERT_TRUE(spinUntil([&] { return !bodiesTo(kOrderSavePath).empty(); }));
        ASSERT_TRUE(idle());
        EXPECT_TRUE(editorOpen());  // the user is told and may press Save again
        std::string first;
        (void)takenRequestId(bodiesTo(kOrderSavePath).front(), first);
        // Checks the form of the id before comparing: two missing ids would be equal as well and
        // prove nothing.
        ASSERT_TRUE(isRequestIdText(first));

        // confirm() empties the request list, so the body read next is the second attempt and not
        // the first.
        confirm();
        std::string second;
        (void)takenRequestId(savedBody(), second);
        EXPECT_EQ(second, first);
        EXPECT_TRUE(spinUntil([&] { return !editorOpen(); }));
        ids.push_back(first);
    }
    // each document its own id
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
}

// The orders the server keeps, newest first.
OrderedJson keptOrders(zq_http_kit::ApiService& api) {
    // One page of 50 orders. The tests compare counts before and after a save, which works only
    // while fewer than 50 orders are kept, since the count stops there.
    const auto page = pavu_test::await(data_module::apiPost<OrderedJson>(
        api, "/business/saleOrder/recordForApp", OrderedJson{{"page", 1}, {"pageSize", 50}}));
    // A failed call gives a null JSON value, whose size is 0, so it looks like an empty list to a
    // test that only counts.
    return page.isRight() && page.right() ? page.right()->value("data", OrderedJson::array()) : OrderedJson();
}

// Fetches one order with its lines, which the answer holds under "info". The id is passed on as
// the list gave it, and a failed call gives a null value.
OrderedJson keptOrder(zq_http_kit::ApiService& api, const OrderedJson& id) {
    auto builder = api.get<OrderedJson>("/business/saleOrder/info");
    builder.query(OrderedJson{{"id", id}});
    const auto answer = pavu_test::await(builder.execute());
    return answer.isRight() && answer.right() ? *answer.right() : OrderedJson();
}

// Here the user edits the order between the lost answer and the second save. The server must
// neither book a second order nor answer with the first version: the number of orders rises by
// one, and the order holds the new quantity.
TEST_F(SalesOrderSaveTest, AnOrderChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    auto& b = ready();
    const auto before = keptOrders(*api).size();
    // Unlike a plain drop, this fault lets the server do its work before the connection goes, so
    // the order exists although the editor saw a failure.
    server.addFault({.path = kOrderSavePath, .dropAfterAnswer = true, .times = 1});
    confirm();
    ASSERT_TRUE(spinUntil([&] { return !bodiesTo(kOrderSavePath).empty(); }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(editorOpen());                       // the user is told and may press Save again
    ASSERT_EQ(keptOrders(*api).size(), before + 1);  // booked, its answer lost

    // The same lines as in ready() with the second quantity raised from 4 to 5, the one value to
    // look for on the server.
    b.add(SalesOrdersUpdateSkuList{{vatLine(1, "100", "2"), vatLine(3, "12.5", "5", "10")}});
    ASSERT_TRUE(idle());
    confirm();
    EXPECT_TRUE(spinUntil([&] { return !editorOpen(); }));
    const auto orders = keptOrders(*api);
    ASSERT_EQ(orders.size(), before + 1) << "one order";
    // The newest order comes first, and the count above has just shown that a single one was
    // added.
    const auto kept = keptOrder(*api, orders[0]["id"]);
    ASSERT_EQ(kept["info"].size(), 2u);
    EXPECT_EQ(kept["info"][1]["nums"], "5") << "the order holds the last save";
}

// The retry with the same request id works only while the editor lives. Across a restart the
// unanswered save is remembered in a file instead, and the next editor to open reports what became
// of it.
TEST_F(SalesOrderSaveTest, AnOrderWhoseProgramEndedBeforeItsAnswerIsToldAtTheNextOpenAndKeptOnce) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("erp_pending_creates.json"));
    // Registered before the editor opens, so the save about to be lost is noted in this file.
    core_module::DI::registerSingleton<ErpPendingCreates>(std::make_shared<ErpPendingCreates>(file));
    ready();
    const auto before = keptOrders(*api).size();
    server.addFault({.path = kOrderSavePath, .dropAfterAnswer = true, .times = 1});
    confirm();
    ASSERT_TRUE(spinUntil([&] { return !bodiesTo(kOrderSavePath).empty(); }));
    ASSERT_TRUE(idle());
    // Kept to show later that the new editor does not offer this number again.
    const std::string booked = keptOrders(*api)[0].value("number", std::string());
    // The bloc has to end before the object remembering its save is replaced.
    closeBloc();
    // the program ends: what it kept in memory is gone, the file stays
    core_module::DI::registerSingleton<ErpPendingCreates>(std::make_shared<ErpPendingCreates>(file));

    auto& restarted = opened(SalesOrdersCreation{});
    EXPECT_EQ(toastText(),
              "The Sales Order saved before the program closed was booked: find it in the list before you "
              "make it again.");
    EXPECT_EQ(keptOrders(*api).size(), before + 1) << "one order";
    EXPECT_NE(restarted.state().orderNumber, booked) << "the number offered is a new one";
    // told once
    closeBloc();
    delete core_module::detail::currentToast();
    // The old toast was deleted just above, so a text found after this second opening would be a
    // repeated message.
    opened(SalesOrdersCreation{});
    EXPECT_EQ(toastText(), QString());
    EXPECT_EQ(keptOrders(*api).size(), before + 1);
    // TearDown does not know about this registration, which only this test makes, so it is removed
    // here.
    core_module::DI::unregister<ErpPendingCreates>();
}

// The counterpart of the refused fields above. An invalid pattern stops nobody, a pattern without
// anchors may match inside the value, as \d{3} finds 412 in "route 412 east", and a length of 6000
// is no reason to refuse a value that matches.
TEST_F(SalesOrderSaveTest, PatternsThatCannotCheckOrDoMatchLetTheOrderGo) {
    struct Case {
        const char* name;
        const char* definitions;
        std::string value;
    };
    const Case cases[] = {
        {"an invalid pattern checks nothing", R"([{"field":"code","fieldName":"Code","fieldMatch":"(["}])",
         "x"},
        {"a match anywhere in the value", R"([{"field":"code","fieldName":"Code","fieldMatch":"\\d{3}"}])",
         "route 412 east"},
        {"a long value that matches", R"([{"field":"code","fieldName":"Code","fieldMatch":"^A+$"}])",
         std::string(6000, 'A')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ready();
        answerCustomFields(c.definitions);
        enterCustomField("code", c.value);
        confirm();
        const auto body = savedBody();
        // The value is pasted into JSON text unescaped, so the values in the table must stay free
        // of quotes and backslashes.
        EXPECT_EQ(body["form"]["userField"],
                  OrderedJson::parse(R"([{"key":"code","value":")" + c.value + "\"}]"));
        EXPECT_EQ(toastText(), "Success");
    }
}

// A save without a number stops, but fetches one on the way out. The user is told to enter it, and
// pressing Save again succeeds with the fetched number; when fetching fails as well, the second
// attempt stops in the same way.
TEST_F(SalesOrderSaveTest, AMissingNumberIsFetchedForTheNextSaveOnly) {
    struct Case {
        const char* name;
        bool ruleFails;
    };
    const Case cases[] = {{"the rule answers", false}, {"the rule fails", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = ready();
        // Asked before the save, this is the number the bloc is expected to fetch. An empty text
        // stands for the case in which fetching fails.
        const std::string fetched = c.ruleFails ? "" : server.nextDocumentNumber("sale_order").value();
        b.add(SalesOrdersFieldChanged{&SalesOrdersCreationState::orderNumber, ""});
        ASSERT_TRUE(idle());
        server.clearFaults();
        if (c.ruleFails)
            server.addFault({.path = "/api/system/numberRule/getNextNumberByModule", .status = 500});
        confirm();
        ASSERT_TRUE(idle());
        EXPECT_EQ(toastText(), "Please enter OrderNo");
        // The number is kept in the aggregate without a new state, which the next expectation
        // confirms by finding no states at all.
        EXPECT_EQ(b.aggregate().orderNumber, fetched);
        EXPECT_TRUE(states.empty());  // the number field is not refilled
        EXPECT_TRUE(bodiesTo(kOrderSavePath).empty());

        // The rule answers again from here. In the failing case that still does not help this
        // save, because a fetched number serves only the one after it.
        server.clearFaults();
        confirm();
        if (fetched.empty()) {
            ASSERT_TRUE(idle());
            EXPECT_EQ(toastText(), "Please enter OrderNo");
            EXPECT_TRUE(bodiesTo(kOrderSavePath).empty());
        } else {
            EXPECT_EQ(savedBody()["form"]["number"], fetched);
        }
    }
}

// For a company with several currencies a missing rate is reported in a dialog with a single
// button. The check runs before the credit check, so no request goes out either before or after
// the button is pressed.
TEST_F(SalesOrderSaveTest, AMultiCurrencyOrderWithoutARateAsksForOneAndStops) {
    ready();
    // Set after the editor has opened, which shows that the flag is read at the time of saving.
    setMultiCurrency(1);
    confirm();
    QWidget* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(orderSaveText(dialog, "title"), "Warning");
    EXPECT_EQ(orderSaveText(dialog, "content"), "Save failed: Please enter the exchange rate and try again.");
    EXPECT_EQ(orderSaveText(dialog, "confirm"), "Okay");
    // Looked up directly, since orderSaveText() could not tell a missing button from one without
    // text.
    EXPECT_EQ(dialog->findChild<QWidget*>("cancel"), nullptr);
    ASSERT_TRUE(idle());  // the save ended with the dialog still open
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(savingEverShown());
    orderSaveClick(dialog->findChild<QWidget*>("confirm"));
    EXPECT_TRUE(spinUntil([&] { return openDialogs().empty(); }));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(editorOpen());
}

// Fills in nearly everything the form can hold and checks the names, their order and the values.
// Amounts are compared with the bloc's own totals and with the tax calculator, so this test checks
// that they are passed on correctly, not that the arithmetic is right.
TEST_F(SalesOrderSaveTest, TheBodyCarriesTheFormTheAddressAndTheCalculatedLines) {
    auto& b = ready();
    b.add(SalesOrdersDidSelectedEmployee{EmployeeEntity{.id = 88, .name = "Amina Otieno"}});
    b.add(SalesOrdersSelectPriceGrade{PriceGradeEntity{.id = 4, .name = "Wholesale"}});
    // The time of day is dropped: 9:00 on this day goes out as 2026-12-24 00:00:00.
    b.add(SalesOrdersSelectedDate{QDateTime(QDate(2026, 12, 24), QTime(9, 0)), false});
    b.add(SalesOrdersUpdateAdjustment{"-2.50"});
    b.add(SalesOrdersShippingAddressChangedEvent{ShippingAddressEntity{.customerId = kOrderSaveWithinLimit,
                                                                       .id = 5120,
                                                                       .contactName = "Grace",
                                                                       .contactPhone = "0722000111",
                                                                       .provinceName = "Nairobi",
                                                                       .cityName = "Nairobi",
                                                                       .detailAddress = "Mpaka Road 14",
                                                                       .countryId = 404,
                                                                       .countryName = "Kenya"}});
    ASSERT_TRUE(idle());
    // The zone is entered before the code, yet the body lists the code first, so the order of
    // entry does not decide the order sent.
    CustomFieldEntity zone, code;
    zone.field = "zone";
    code.field = "code";
    b.add(SalesOrdersCustomerCustomFieldChangedEvent{zone, "West"});
    b.add(SalesOrdersCustomerCustomFieldChangedEvent{code, "A100"});
    ASSERT_TRUE(idle());
    // Drops what opening and editing logged, so the count of debug lines below covers this save
    // alone.
    recorder->records.clear();
    const auto number = server.nextDocumentNumber("sale_order").value();
    // Only the last part of a path becomes the file's name, for Unix and Windows style paths
    // alike, and a space in it is kept. The url goes through unchanged.
    confirm({{.path = "/home/pavu/Pictures/po-2231.pdf", .url = "https://files.example.test/a1.pdf"},
             {.path = "C:/scans/delivery note.png", .url = "https://files.example.test/b2.png"}},
            "Call before delivery");
    std::string requestId;
    // Takes the request id out of the body, which leaves the three members whose order is checked
    // next.
    const auto body = takenRequestId(savedBody(), requestId);
    EXPECT_TRUE(isRequestIdText(requestId));  // a new order carries its request id

    std::vector<std::string> top, form;
    for (const auto& [key, value] : body.items()) top.push_back(key);
    for (const auto& [key, value] : body["form"].items()) form.push_back(key);
    EXPECT_EQ(top, (std::vector<std::string>{"form", "shippingAddress", "info"}));
    EXPECT_EQ(form, (std::vector<std::string>{"id",
                                              "goodPriceInTax",
                                              "customerId",
                                              "time",
                                              "number",
                                              "exchangeDate",
                                              "magnifyNum",
                                              "exchangeRate",
                                              "discount",
                                              "delivery",
                                              "peopleId",
                                              "priceGradeId",
                                              "priceGradeName",
                                              "data",
                                              "total",
                                              "actual",
                                              "warehouseId",
                                              "warehouseName",
                                              "totalNum",
                                              "totalTat",
                                              "foreignCurrencyId",
                                              "foreignCurrencyCode",
                                              "foreignCurrencySymbol",
                                              "localCurrencyId",
                                              "localCurrencyCode",
                                              "localCurrencySymbol",
                                              "file",
                                              "deliveryMethod",
                                              "userField"}));
    const auto& f = body["form"];
    EXPECT_EQ(f["id"], nullptr);
    EXPECT_EQ(f["goodPriceInTax"], b.goodPriceInTax());
    EXPECT_EQ(f["customerId"], kOrderSaveWithinLimit);
    EXPECT_EQ(f["time"], QDate::currentDate().toString("yyyy-MM-dd").toStdString() + " 00:00:00");
    EXPECT_EQ(f["number"], number);
    // Trailing zeros are dropped: the adjustment was entered as -2.50.
    EXPECT_EQ(f["discount"], "-2.5");
    EXPECT_EQ(f["delivery"], "2026-12-24 00:00:00");
    EXPECT_EQ(f["peopleId"], 88);
    EXPECT_EQ(f["priceGradeId"], 4);
    EXPECT_EQ(f["priceGradeName"], "Wholesale");
    EXPECT_EQ(f["data"], "Call before delivery");
    EXPECT_EQ(f["actual"], b.aggregate().totalAmount());
    EXPECT_EQ(f["totalTat"], b.aggregate().totalTax());
    EXPECT_EQ(f["warehouseId"], 903);
    EXPECT_EQ(f["warehouseName"], "Main");
    // The sum of the quantities 2 and 4, sent as text.
    EXPECT_EQ(f["totalNum"], "6");
    EXPECT_EQ(f["foreignCurrencyId"], nullptr);
    EXPECT_EQ(f["localCurrencyId"], 1);
    EXPECT_EQ(f["localCurrencyCode"], nullptr);
    EXPECT_EQ(f["file"],
              OrderedJson::parse(R"([{"name":"po-2231.pdf","url":"https://files.example.test/a1.pdf"},
        {"name":"delivery note.png","url":"https://files.example.test/b2.png"}])"));
    EXPECT_EQ(f["deliveryMethod"], 1);
    EXPECT_EQ(f["userField"],
              OrderedJson::parse(R"([{"key":"code","value":"A100"},{"key":"zone","value":"West"}])"));
    EXPECT_EQ(body["shippingAddress"],
              OrderedJson::parse(R"({"contactPhone":"0722000111","contactName":"Grace",
        "detailAddress":"Mpaka Road 14","cityName":"Nairobi","provinceName":"Nairobi","countryName":"Kenya",
        "countryId":404})"));

    // prices include tax here: the amount before tax is the subtotal less the tax
    ASSERT_TRUE(b.goodPriceInTax());
    const auto beforeTax = core_module::parseDecimalOrZero(b.aggregate().subTotalAmount()) -
                           core_module::parseDecimalOrZero(b.aggregate().totalTax());
    // Compared as numbers, because two texts such as 0 and 0.00 would differ although the amounts
    // are equal.
    EXPECT_EQ(core_module::compare(core_module::parseDecimalOrZero(f["total"].get<std::string>()), beforeTax),
              0);

    ASSERT_EQ(body["info"].size(), 2u);
    int debugLines = 0;
    for (const auto& r : recorder->records)
        debugLines += r.level == "debug" && r.message.startsWith("info.toJson();:");
    // The save logs each line's JSON once, so two lines give two entries.
    EXPECT_EQ(debugLines, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The body keeps the lines in the order of the editor's list, so the same index fits both.
        const SkuItem& line = b.aggregate().skuList()[i];
        // The argument true means that prices include tax, which was asserted for this order
        // above.
        const auto finance = ErpSaleTaxCalculator::calculateLine(true, line);
        ASSERT_TRUE(finance.isRight());
        const auto& info = body["info"][i];
        EXPECT_EQ(info["goodSpecificsInfoId"], line.skuId);
        EXPECT_EQ(info["price"], finance.right().unitPriceExcludingTax);
        EXPECT_EQ(info["priceIncludingTax"], finance.right().unitPriceIncludingTax);
        EXPECT_EQ(info["discountAmount"], finance.right().discountAmount);
        EXPECT_EQ(info["total"], finance.right().totalExcludingTax);
        EXPECT_EQ(info["goodTaxAmount"], finance.right().taxAmount);
        // Despite its name this is the total of the whole line with tax; the price of one unit
        // with tax is priceIncludingTax. In the pinned edit further down, 2 units at 100 with 10
        // percent tax give 110 per unit and 220 here.
        EXPECT_EQ(info["priceTaxIncluded"], finance.right().totalIncludingTax);
        EXPECT_EQ(info["discountType"], 1);
    }
}

TEST_F(SalesOrderSaveTest, EachTypedFieldReachesTheBodyUnderItsKey) {
    struct Case {
        // A pointer to the state's member, so one event type serves each text field and the table
        // can name the field next to its key in the body.
        std::string SalesOrdersCreationState::*field;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {&SalesOrdersCreationState::orderNumber, "SO-TYPED-9", "number"},
        {&SalesOrdersCreationState::remark, "leave at the back door", "data"},
    };
    auto& b = ready();
    for (const auto& c : cases) b.add(SalesOrdersFieldChanged{c.field, c.text});
    ASSERT_TRUE(idle());
    // Added directly, because confirm() would replace the typed remark with an empty one.
    bloc->add(SalesOrdersConfirm{});
    const auto body = savedBody();
    for (const auto& c : cases) EXPECT_EQ(body["form"][c.key], std::string(c.text)) << c.key;
}

// The three rate members are sent or left null together. They are null unless the company's flag
// is 1, even when a custom rate was chosen. A custom rate is multiplied by its magnification
// before it is sent: 0.25 times 100 goes out as 25.
TEST_F(SalesOrderSaveTest, TheRateMembersFollowTheOperationAndTheCompany) {
    ExchangeRateEntity latest;
    latest.rate = "129.35";
    latest.magnifyNum = 1;
    latest.effectiveDate = "2026-12-01";
    struct Case {
        const char* name;
        std::optional<int64_t> multiCurrency;
        ExChangeRateOperation operation;
        OrderedJson exchangeRate, magnifyNum, exchangeDate;
    };
    const Case cases[] = {
        {"single currency, no rate", 0, ExChangeRateLatestOperation{}, nullptr, nullptr, nullptr},
        {"no flag, a custom rate", std::nullopt, ExChangeRateCustomOperation{.rate = "2", .date = "x"},
         nullptr, nullptr, nullptr},
        {"the latest rate", 1, ExChangeRateLatestOperation{latest}, "129.35", 1, "2026-12-01"},
        {"a custom rate times its magnification", 1,
         ExChangeRateCustomOperation{.rate = "0.25", .magnification = 100, .date = "2026-12-02 00:00:00"},
         "25", 100, "2026-12-02 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = ready();
        setMultiCurrency(c.multiCurrency);
        b.add(SalesOrdersUpdateRateEvent{c.operation, true});
        ASSERT_TRUE(idle());
        confirm();
        const auto form = savedBody()["form"];
        EXPECT_EQ(form["exchangeRate"], c.exchangeRate);
        EXPECT_EQ(form["magnifyNum"], c.magnifyNum);
        EXPECT_EQ(form["exchangeDate"], c.exchangeDate);
    }
}

// Builds the editor's starting point for saved order 7050 by way of the server's form, so the
// conversion in salesOrdersEditingOf() is exercised too. The rate is the saved one, already
// multiplied by the magnification.
SalesOrdersEditing orderSaveEditing(double exchangeRate, int64_t magnifyNum) {
    SaleDetailInfoEntity detail;
    auto form = OrderedJson::parse(R"({"id": 7050, "number": "SO-7050", "time": "2026-12-01 10:15:00",
        "exchangeDate": "2026-12-01 00:00:00", "warehouseId": 903, "warehouseName": "Main", "data": "gate 2",
        "customerData": {"id": 30501, "name": "Tumaini Stores"}})");
    form["exchangeRate"] = exchangeRate;
    form["magnifyNum"] = magnifyNum;
    // The entity reads another JSON type than the ordered one used here, so the form crosses over
    // as text.
    detail.form = SaleRecordEntity::fromJson(zq_json_kit::Json::parse(form.dump()));
    auto panel = salesOrdersEditingOf(detail);
    // The detail above has no lines, so one is put in directly: 2 units at 100.
    panel.skuList = {vatLine(1, "100", "2")};
    return panel;
}

// The editor may show a rate per unit, but 12950.5 divided by 3 is 4316.8333 without end, and
// multiplying it back could miss the saved value. An untouched rate therefore goes back as saved;
// a rate the user sets is multiplied anew, 4000 times 3 giving 12000.
TEST_F(SalesOrderSaveTest, AnEditedOrderSendsItsIdAndKeepsItsSavedRateUntilAnotherIsSet) {
    setMultiCurrency(1);
    struct Case {
        const char* name;
        double savedRate;
        int64_t magnifyNum;
        // Empty when the user leaves the rate alone.
        std::optional<ExChangeRateOperation> chosen;
        OrderedJson exchangeRate, sentMagnifyNum;
    };
    const Case cases[] = {
        {"a quotient that does not terminate goes back unchanged", 12950.5, 3, std::nullopt, "12950.5", 3},
        {"a plain saved rate", 129.5, 100, std::nullopt, "129.5", 100},
        {"a rate the user chose", 12950.5, 3,
         ExChangeRateCustomOperation{.rate = "4000", .magnification = 3, .date = "2026-12-03 00:00:00"},
         "12000", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = opened(orderSaveEditing(c.savedRate, c.magnifyNum));
        ASSERT_TRUE(b.aggregate().customer());
        EXPECT_EQ(b.aggregate().customer()->id, kOrderSaveWithinLimit);
        if (c.chosen) {
            b.add(SalesOrdersUpdateRateEvent{*c.chosen, true});
            ASSERT_TRUE(idle());
        }
        confirm();
        const auto body = savedBody();
        EXPECT_EQ(body["form"]["id"], 7050);
        EXPECT_FALSE(body.contains("requestId"));  // an edit names its order by its id
        EXPECT_EQ(body["form"]["exchangeRate"], c.exchangeRate);
        EXPECT_EQ(body["form"]["magnifyNum"], c.sentMagnifyNum);
        const auto checks = bodiesTo(kOrderSaveCheckPath);
        ASSERT_EQ(checks.size(), 1u);
        // The credit check names the order being edited too, whereas for a new order the id is
        // left out.
        EXPECT_EQ(checks[0]["id"], 7050);
        EXPECT_EQ(checks[0]["number"], "SO-7050");
        // The order of the three entries is part of the check: the toast is up first, then the
        // customer refresh and the edit are announced, and the saving flag falls last.
        EXPECT_EQ(heard,
                  (std::vector<std::string>{"customer 30501 after toast \"Success\"",
                                            "edited 7050 after toast \"Success\"", "saveLoading false"}));
    }
}

// The bytes the server and the stored files rely on: a filled new order, and a saved one sent back as
// it opened.
TEST_F(SalesOrderSaveTest, TheBodyGoesOutToTheByte) {
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* body;
    };
    // This test does not set the multi-currency flag, so the second body has null rate members
    // although the order was saved with a rate of 129.5. Its time of 10:15 is cut to midnight as
    // well.
    const Case cases[] = {
        {"a filled new order",
         [&] {
             auto& b = ready();
             b.add(SalesOrdersFieldChanged{&SalesOrdersCreationState::orderNumber, "SO-PIN-1"});
             b.add(SalesOrdersFieldChanged{&SalesOrdersCreationState::remark, "Call before delivery"});
             b.add(SalesOrdersSelectedDate{QDateTime(QDate(2026, 12, 20), QTime(8, 30)), true});
             b.add(SalesOrdersSelectedDate{QDateTime(QDate(2026, 12, 24), QTime(9, 0)), false});
             b.add(SalesOrdersDidSelectedEmployee{EmployeeEntity{.id = 88, .name = "Amina Otieno"}});
             b.add(SalesOrdersSelectPriceGrade{PriceGradeEntity{.id = 4, .name = "Wholesale"}});
             // The adjustment is subtracted from the total: the lines here come to 0, so -2.50
             // leaves an "actual" of 2.5 in the pinned body.
             b.add(SalesOrdersUpdateAdjustment{"-2.50"});
             b.add(SalesOrdersShippingAddressChangedEvent{ShippingAddressEntity{
                 .customerId = kOrderSaveWithinLimit, .id = 5120, .contactName = "Grace", .countryId = 404}});
             CustomFieldEntity zone;
             zone.field = "zone";
             b.add(SalesOrdersCustomerCustomFieldChangedEvent{zone, "West"});
             EXPECT_TRUE(idle());
         },
         R"({"form":{"id":null,"goodPriceInTax":true,"customerId":30501,)"
         R"("time":"2026-12-20 00:00:00","number":"SO-PIN-1","exchangeDate":null,)"
         R"("magnifyNum":null,"exchangeRate":null,"discount":"-2.5",)"
         R"("delivery":"2026-12-24 00:00:00","peopleId":88,"priceGradeId":4,)"
         R"("priceGradeName":"Wholesale","data":"Call before delivery","total":"0",)"
         R"("actual":"2.5","warehouseId":903,"warehouseName":"Main","totalNum":"6",)"
         R"("totalTat":"0","foreignCurrencyId":null,"foreignCurrencyCode":null,)"
         R"("foreignCurrencySymbol":null,"localCurrencyId":1,"localCurrencyCode":null,)"
         R"("localCurrencySymbol":null,"file":[{"name":"po-2231.pdf",)"
         R"("url":"https://files.example.test/a1.pdf"}],"deliveryMethod":1,)"
         R"("userField":[{"key":"zone","value":"West"}]},"shippingAddress":{"contactPhone":"",)"
         R"("contactName":"Grace","detailAddress":"","cityName":"","provinceName":"",)"
         R"("countryName":"","countryId":404},"info":[{"goodsId":501,"goodSpecificsInfoId":1,)"
         R"("multiUnitInfoId":1,"warehouseId":0,"price":"0","priceIncludingTax":"0","nums":"2",)"
         R"("discount":"0","discountAmount":"0","total":"0","goodTaxRate":"10",)"
         R"("goodTaxTypeId":"8","taxSelectionType":null,"taxSelectionId":null,)"
         R"("goodTaxAmount":"0","priceTaxIncluded":"0","data":"","discountType":1},)"
         R"({"goodsId":503,"goodSpecificsInfoId":3,"multiUnitInfoId":1,"warehouseId":0,)"
         R"("price":"0","priceIncludingTax":"0","nums":"4","discount":"0","discountAmount":"0",)"
         R"("total":"0","goodTaxRate":"10","goodTaxTypeId":"8","taxSelectionType":null,)"
         R"("taxSelectionId":null,"goodTaxAmount":"0","priceTaxIncluded":"0","data":"",)"
         R"("discountType":1}]})"},
        {"a saved order sent back", [&] { opened(orderSaveEditing(129.5, 100)); },
         R"({"form":{"id":7050,"goodPriceInTax":false,"customerId":30501,)"
         R"("time":"2026-12-01 00:00:00","number":"SO-7050","exchangeDate":null,)"
         R"("magnifyNum":null,"exchangeRate":null,"discount":"0","delivery":"","peopleId":0,)"
         R"("priceGradeId":null,"priceGradeName":null,"data":"gate 2","total":"200",)"
         R"("actual":"220","warehouseId":903,"warehouseName":"Main","totalNum":"2",)"
         R"("totalTat":"20","foreignCurrencyId":0,"foreignCurrencyCode":"",)"
         R"("foreignCurrencySymbol":"","localCurrencyId":1,"localCurrencyCode":null,)"
         R"("localCurrencySymbol":null,"file":[{"name":"po-2231.pdf",)"
         R"("url":"https://files.example.test/a1.pdf"}],"deliveryMethod":null,"userField":[]},)"
         R"("shippingAddress":null,"info":[{"goodsId":501,"goodSpecificsInfoId":1,)"
         R"("multiUnitInfoId":1,"warehouseId":0,"price":"100","priceIncludingTax":"110",)"
         R"("nums":"2","discount":"0","discountAmount":"0","total":"200","goodTaxRate":"10",)"
         R"("goodTaxTypeId":"8","taxSelectionType":null,"taxSelectionId":null,)"
         R"("goodTaxAmount":"20","priceTaxIncluded":"220","data":"","discountType":1}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // confirm() is not used, since it would overwrite the remark that both bodies contain. The
        // request list is therefore cleared by hand.
        server.clearRequests();
        bloc->add(SalesOrdersConfirm{
            {{.path = "/home/pavu/Pictures/po-2231.pdf", .url = "https://files.example.test/a1.pdf"}}});
        ASSERT_TRUE(spinUntil([&] { return !bodiesTo(kOrderSavePath).empty(); }));
        ASSERT_TRUE(idle());
        // The text as it arrived, not parsed and written again, because that would hide
        // differences in spacing or in how a value is written.
        std::string sent;
        for (const auto& request : server.requests())
            if (request.path == kOrderSavePath) sent = request.body;
        std::string requestId;
        // The request id differs from one order to the next and cannot be pinned, so it is cut out
        // before the comparison.
        EXPECT_EQ(sentWithoutRequestId(sent, requestId), c.body);
        // a new document carries its request id, a saved one sent back its own id
        EXPECT_EQ(isRequestIdText(requestId), OrderedJson::parse(sent)["form"]["id"].is_null());
    }
}

TEST_F(SalesOrderSaveTest, ANewOrderIsCheckedWithoutAnIdThenAnnouncedAndLeft) {
    auto& b = ready();
    // Read before the save, while the number the editor holds is still the next one.
    const auto number = server.nextDocumentNumber("sale_order").value();
    confirm();
    const auto body = savedBody();
    // The id may be absent or null in the saved form; the credit check below must leave it out
    // altogether.
    EXPECT_FALSE(body["form"].contains("id") && !body["form"]["id"].is_null());
    const auto checks = bodiesTo(kOrderSaveCheckPath);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_FALSE(checks[0].contains("id"));
    EXPECT_EQ(checks[0]["customerId"], kOrderSaveWithinLimit);
    EXPECT_EQ(checks[0]["number"], number);
    // The credit check is given the amount after adjustment and tax, the same figure the form
    // sends as "actual".
    EXPECT_EQ(checks[0]["total"], b.aggregate().totalAmount());
    EXPECT_EQ(checks[0]["remind"], 0);
    EXPECT_EQ(checks[0]["limitType"], 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"customer 30501 after toast \"Success\"",
                                               "created after toast \"Success\"", "saveLoading false"}));
    // Only the list remains on the stack, so the editor has closed itself.
    EXPECT_TRUE(spinUntil([&] { return stackNames() == QStringList({kOrderSavePages[0]}); }));
}

// Follows the answers to the credit check through to the save. Only an answer within the limit, or
// Proceed on the question, leads to a save; a refusal shows the server's message with a single
// button, and other failures end in a toast.
TEST_F(SalesOrderSaveTest, TheCreditCheckDecidesWhetherTheOrderIsSaved) {
    struct Case {
        const char* name;
        int64_t customerId;
        const char* button;  // pressed on the dialog; none: no dialog
        bool saved;
        // A star stands for any text, for a failure whose wording the test does not fix.
        QString toast;
        std::function<void(devserver::DevServer&)> fault;
    };
    const Case cases[] = {
        {"within the limit", kOrderSaveWithinLimit, nullptr, true, "Success", {}},
        {"exceeded, Proceed", kOrderSaveExceeded, "confirm", true, "Success", {}},
        {"exceeded, Cancel", kOrderSaveExceeded, "cancel", false, "", {}},
        {"exceeded, closed", kOrderSaveExceeded, "close", false, "", {}},
        {"refused by the server", kOrderSaveRefused, "confirm", false, "",
         [](devserver::DevServer& s) {
             s.addFault({.path = kOrderSaveCheckPath,
                         .body =
                             R"({"code":"400005300","message":"Nuru Traders has reached its credit limit",)"
                             R"("info":null})"});
         }},
        {"another failure", kOrderSaveCheckBroken, nullptr, false, "Credit service unavailable",
         [](devserver::DevServer& s) {
             s.addFault({.path = kOrderSaveCheckPath,
                         .body = R"({"code":"500","message":"Credit service unavailable","info":null})"});
         }},
        {"a server error", kOrderSaveWithinLimit, nullptr, false, "*",
         [](devserver::DevServer& s) { s.addFault({.path = kOrderSaveCheckPath, .status = 502}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ready(c.customerId);
        // The faults in this table have no limit on their number of uses, so one left from the
        // previous case would answer this check as well.
        server.clearFaults();
        if (c.fault) c.fault(server);
        confirm();
        if (c.button) {
            QWidget* dialog = waitForDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(orderSaveText(dialog, "title"), "Warning");
            // A refusal leaves nothing to decide: there is no cancel button, and pressing the
            // remaining one ends the attempt without a save.
            if (c.customerId == kOrderSaveRefused) {
                EXPECT_EQ(orderSaveText(dialog, "content"), "Nuru Traders has reached its credit limit");
                EXPECT_EQ(orderSaveText(dialog, "confirm"), "Okay");
                EXPECT_EQ(dialog->findChild<QWidget*>("cancel"), nullptr);
            } else {
                // The excess of 1250.5 comes from the server's answer and is formatted here with
                // the currency set in SetUp.
                EXPECT_EQ(orderSaveText(dialog, "content"),
                          "The customer's credit limit exceeded by" +
                              core_module::MoneyFormatter::format("1250.5") + ". Confirm to proceed?");
                EXPECT_EQ(orderSaveText(dialog, "confirm"), "Proceed");
            }
            orderSaveClick(dialog->findChild<QWidget*>(c.button));
        }
        ASSERT_TRUE(idle());
        // One check per attempt: Proceed goes on to the save without asking the server again.
        EXPECT_EQ(bodiesTo(kOrderSaveCheckPath).size(), 1u);
        EXPECT_EQ(bodiesTo(kOrderSavePath).size(), c.saved ? 1u : 0u);
        // The saving flag goes up before the credit check and has to be down again however the
        // attempt ends.
        EXPECT_TRUE(savingEverShown());
        EXPECT_FALSE(bloc->state().saveLoading);
        EXPECT_EQ(editorOpen(), !c.saved);
        if (c.toast == "*") {
            EXPECT_FALSE(toastText().isEmpty());  // the failure's own message
        } else {
            EXPECT_EQ(toastText(), c.toast);
        }
        // The refused case is exempt from waiting for its dialog to close.
        EXPECT_TRUE(spinUntil([&] { return openDialogs().empty() || c.customerId == kOrderSaveRefused; }));
    }
}

// The server's code decides what happens to the page. After an ordinary refusal the editor stays
// with the user's input intact; after the code for a deleted order it closes and the list is told
// to refresh, since there is nothing left to save to.
TEST_F(SalesOrderSaveTest, AFailedSaveKeepsThePageAndAMissingOrderIsLeft) {
    struct Case {
        const char* name;
        const char* number;
        const char* code;
        QString toast;
        std::vector<std::string> heard;
        QStringList stack;
    };
    const Case cases[] = {
        {"refused",
         "SO-SAVE-REFUSED",
         "400000100",
         "The warehouse is closed for stock-taking",
         {"saveLoading false"},
         {kOrderSavePages[0], kOrderSavePages[1]}},
        {"the order is gone",
         "SO-SAVE-GONE",
         "400000361",
         "The sales order has been deleted",
         {"sales list refresh after toast \"The sales order has been deleted\""},
         {kOrderSavePages[0]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = ready();
        // The fault answers only a body holding this order number. Both faults stay registered
        // through the loop, and the number keeps the first from answering the second case. The
        // text it looks for has no space after the colon, as the body is sent in compact form.
        server.addFault({.path = kOrderSavePath,
                         .body = R"({"code":")" + std::string(c.code) + R"(","message":")" +
                                 c.toast.toStdString() + R"(","info":null})",
                         .bodyContains = "\"number\":\"" + std::string(c.number) + "\""});
        b.add(SalesOrdersFieldChanged{&SalesOrdersCreationState::orderNumber, c.number});
        ASSERT_TRUE(idle());
        // A copy taken before the save, to show afterwards that the refusal left the lines alone.
        const auto lines = b.aggregate().skuList();
        confirm();
        EXPECT_TRUE(spinUntil([&] { return !bodiesTo(kOrderSavePath).empty(); }));
        ASSERT_TRUE(idle());
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_TRUE(spinUntil([&] { return stackNames() == c.stack; }));
        // Two pages mean the editor stayed, so its contents can be examined; otherwise it has been
        // left and only the announcement is checked.
        if (c.stack.size() == 2) {
            EXPECT_EQ(heard, c.heard);
            EXPECT_FALSE(b.state().saveLoading);
            EXPECT_EQ(b.aggregate().orderNumber, c.number);
            EXPECT_EQ(b.aggregate().skuList(), lines);
            EXPECT_TRUE(b.aggregate().customer());
        } else {
            ASSERT_FALSE(heard.empty());
            // Only the first entry is fixed here; others may follow it while the editor closes.
            EXPECT_EQ(heard.front(), c.heard.front());
        }
    }
}

}  // namespace
}  // namespace erp_module::test
