/*
 * Drives a SalesOrdersCreationBloc with events against a dev server and checks the state, the
 * aggregate behind it, the requests sent and the toast shown. The fixture registers the API
 * service and configuration in DI, then builds a bloc from a panel that describes a new order, an
 * order for a customer or an edited order. Faults have to be set on the server before the event
 * whose requests they should hit. Handlers may still be waiting for an answer after an event is
 * added, so tests wait for the running-handler count to reach zero before they read results that
 * depend on requests. The last two tests need no server and call static functions and the
 * aggregate directly.
 */
#include "erp_module/src/address/address_events.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/entity/rariz_uzive_entity.h"
#include "erp_module/src/goods_picking/goods_picking_events.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_bloc.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_json_support.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/component/toast.h"
#include "tests/support/event_wait.h"

#include <QLabel>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// The goods id and unit id are the same for any SKU passed in, and the warehouse and price levels
// are left unset. The one price text fills both price.price, which the tests read as the current
// price, and sellerPrice.
SkuItem salesCreationLine(int64_t skuId, const char* price, int quantity) {
    SkuItem line;
    line.goodsId = 501;
    line.skuId = skuId;
    line.unitId = 30;
    line.goodsName = "Maize Flour 2kg";
    line.price = SkuPrice{.price = price};
    line.sellerPrice = price;
    line.quantity = core_module::QuantityElement::from(quantity);
    line.taxRate = "16";
    return line;
}

// Compares by value and not by text, so "168.5" and "168.50" count as equal. Expectations that
// care about the exact digits compare the strings directly instead.
bool salesSameDecimal(const std::string& a, const std::string& b) {
    return core_module::compare(core_module::parseDecimalOrZero(a), core_module::parseDecimalOrZero(b)) == 0;
}

// A bloc against the dev server, with the ApiService and the configuration manager in DI.
class SalesOrdersCreationBlocTest : public ErpApiTest {
protected:
    void SetUp() override {
        // The base fixture goes first because api_shared() is used right after it. Both
        // registrations must be in place before open() builds a bloc.
        ErpApiTest::SetUp();
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        config = std::make_shared<RemoteConfigManager>(api_shared());
        core_module::DI::registerSingleton<RemoteConfigManager>(config);
    }
    void TearDown() override {
        // The listener captures this fixture and appends to states, so it is cut off before
        // closing the bloc can emit anything more.
        subscription.cancel();
        if (bloc) {
            // The counter handle is kept in a local and read after close(). The bloc may only be
            // destroyed once the count is zero, otherwise a handler that is still waiting for an
            // answer could resume on a destroyed object.
            const auto running = bloc->runningHandlers();
            bloc->close();
            EXPECT_TRUE(spinUntil([&] { return *running == 0; }));
        }
        bloc.reset();
        // A toast left over here would be read by toastText() in the next test. Deleting a null
        // pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
        // Runs in the reverse order of SetUp, and only after the bloc is gone, so no bloc outlives
        // the services it was given.
        core_module::DI::unregister<RemoteConfigManager>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
    }

    // Builds the bloc without loading it. Assigning the new bloc destroys the previous one, so a
    // test that opens several must close the old one and wait for idle() first. References
    // returned earlier are invalid after this call.
    SalesOrdersCreationBloc& open(SalesOrdersCreationPanel panel) {
        subscription.cancel();
        bloc = std::make_unique<SalesOrdersCreationBloc>(std::move(panel));
        // Cleared before listening starts, so states.front() is the first state received from this
        // bloc and not one from an earlier bloc.
        states.clear();
        subscription =
            bloc->stream().listen([this](const SalesOrdersCreationState& s) { states.push_back(s); });
        return *bloc;
    }
    // Opened and loaded: the initial handler has emitted its last state.
    SalesOrdersCreationBloc& opened(SalesOrdersCreationPanel panel) {
        auto& b = open(std::move(panel));
        b.add(SalesOrdersCreationInitial{});
        // The start date is checked as well as the flag, because loading may still be false before
        // the load has begun. A load that ends with loading on never meets this condition; such a
        // test has to use open() and wait for something else.
        EXPECT_TRUE(spinUntil([&] { return b.state().startDate.has_value() && !b.state().loading; }));
        EXPECT_TRUE(spinUntil([&] { return *b.runningHandlers() == 0; }));
        return b;
    }
    // Keeps the order in which the server recorded the requests, which the new-order test relies
    // on for its first path.
    std::vector<std::string> pathsRequested() const {
        std::vector<std::string> paths;
        for (const auto& request : server.requests()) paths.push_back(request.path);
        return paths;
    }
    int requestsTo(const std::string& path) const {
        int count = 0;
        // The comparison yields 0 or 1, so the sum is the number of requests whose path matches
        // exactly.
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
    // With a body, the server answers with that text and the fault's status is left at its
    // default, which imitates an error code carried inside a normal answer. Without one, the
    // request fails with status 500.
    void failPath(const std::string& path, std::optional<std::string> body = std::nullopt) {
        devserver::Fault fault;
        fault.path = path;
        if (body)
            fault.body = body;
        else
            fault.status = 500;
        server.addFault(fault);
    }
    // The toast may be a label itself or a widget that contains one. An empty result means either
    // that there is no toast or that it has no label or no text.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // Needs an opened bloc. It still works after close(), as long as the bloc has not been reset.
    // The result is false if handlers are still running when the wait gives up.
    bool idle() const {
        return spinUntil([&] { return *bloc->runningHandlers() == 0; });
    }

    std::shared_ptr<RemoteConfigManager> config;
    std::unique_ptr<SalesOrdersCreationBloc> bloc;
    std::vector<SalesOrdersCreationState> states;
    // Declared last and so destroyed first, before the states vector that its listener writes to.
    core_module::StreamSubscription subscription;
};

TEST_F(SalesOrdersCreationBlocTest, ANewOrderTakesTheRuleNumberTodayAndTheConfiguration) {
    auto& b = opened(SalesOrdersCreation{});
    const auto paths = pathsRequested();
    // Guards the iterator range below, which reads the second and third path.
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0], "/api/oms/tWThirdPartySync/wareHouseIdUnique");
    // These two requests may reach the server in either order, so they are compared as a set. Only
    // the warehouse check has a fixed place, ahead of both.
    EXPECT_EQ(std::set<std::string>(paths.begin() + 1, paths.begin() + 3),
              (std::set<std::string>{"/api/system/numberRule/getNextNumberByModule",
                                     "/api/base/businessConfig/getBusinessConfigAll"}));
    const auto& s = b.state();
    EXPECT_EQ(s.orderNumber, server.nextDocumentNumber("sale_order").value());
    EXPECT_EQ(s.startDate, QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_FALSE(s.endDate);
    EXPECT_EQ(s.deliveryMethod, 1);
    EXPECT_FALSE(s.customer);
    EXPECT_TRUE(b.goodPriceInTax());  // the configuration's price mode
    EXPECT_TRUE(b.aggregate().includeTax);
    EXPECT_TRUE(b.aggregate().showTax);
    EXPECT_FALSE(b.aggregate().showAdjustment);  // the warehouse is unique: no adjustment row
}

TEST_F(SalesOrdersCreationBlocTest, FailedSideRequestsFallBackSilently) {
    // The faults are set before opened() because the load itself sends the number and warehouse
    // requests.
    failPath("/api/system/numberRule/getNextNumberByModule");
    failPath("/api/oms/tWThirdPartySync/wareHouseIdUnique");
    failPath("/api/base/userDefinedConfig/getByModule");
    auto& b = opened(SalesOrdersCreation{});
    EXPECT_EQ(b.state().orderNumber, "");
    EXPECT_TRUE(b.aggregate().showAdjustment);  // no answer: the adjustment row is offered
    b.add(SalesOrdersLoadCustomerCustomFieldEvent{});
    ASSERT_TRUE(idle());
    EXPECT_TRUE(b.state().customerCustomFields.empty());
    // None of the failures may reach the user: the order number is empty, the custom field list is
    // empty and no toast appears.
    EXPECT_EQ(toastText(), QString());
}

TEST_F(SalesOrdersCreationBlocTest, ANewOrderForACustomerKeepsThePanelValuesAndLoadsTheRate) {
    CurrencyEntity dollar;
    dollar.id = 840;
    dollar.currencyCode = "USD";
    dollar.currencySymbol = "$";
    auto& b = opened(
        SalesOrdersCreationByCustomer{.customerId = 30418,
                                      .customerName = "Baraka Hardware Ltd",
                                      .peopleId = 88,
                                      .salesmanName = "Amina Otieno",
                                      .userField = {CustomFieldValueEntity{.key = "field1", .value = "P051"}},
                                      .currency = dollar});
    // opened() waits for the loading flag and the handlers only. This wait also covers the address
    // and the saveLoading flag, which is on while a rate is being fetched.
    ASSERT_TRUE(spinUntil([&] { return !b.state().saveLoading && b.state().shippingAddress.has_value(); }));
    ASSERT_TRUE(idle());
    const auto& s = b.state();
    ASSERT_TRUE(s.customer);
    EXPECT_EQ(s.customer->id, 30418);
    // The panel's list of key and value entries becomes a map, so "field1" leads directly to
    // "P051".
    EXPECT_EQ(s.customerCustomFieldsValueMap, (std::map<std::string, std::string>{{"field1", "P051"}}));
    ASSERT_TRUE(s.employee);
    EXPECT_EQ(s.employee->id, 88);
    EXPECT_EQ(s.currency, dollar);
    // get_if gives null when the order holds another kind of rate, such as a custom one, so the
    // pointer is checked before the rate inside it.
    const auto* latest = std::get_if<ExChangeRateLatestOperation>(&b.aggregate().rateOperation());
    ASSERT_TRUE(latest && latest->rate);
    EXPECT_EQ(latest->rate->rate, "129.35");
    EXPECT_EQ(s.shippingAddress->id, 5120);  // the customer's default address
    EXPECT_EQ(s.orderNumber, server.nextDocumentNumber("sale_order").value());
}

// The customer id decides the path: 30418 is known to the server, 777 is not. The panel's customer
// name and salesperson 55 differ from the server's "Baraka Hardware Ltd" and 88, so an expectation
// on them shows which source won.
SalesOrdersEditing salesEditingPanel(int64_t customerId) {
    SalesOrdersEditing panel;
    panel.id = 7001;
    panel.customerId = customerId;
    panel.customerName = "Panel Customer";
    panel.peopleId = 55;
    panel.peopleName = "Brian Mwangi";
    panel.time = QDateTime(QDate(2024, 5, 1), QTime(14, 30));
    panel.opening.orderNumber = "SO-7001";
    panel.skuList = {salesCreationLine(9001, "180", 2)};
    panel.warehouseId = 903;
    panel.warehouseName = "Main";
    panel.currencyId = 404;
    panel.currencyCode = "KES";
    panel.currencySymbol = "KSh";
    panel.rateOperation = ExChangeRateCustomOperation{.rate = "1"};
    panel.userField = {CustomFieldValueEntity{.key = "field2", .value = "Mon"}};
    return panel;
}

TEST_F(SalesOrdersCreationBlocTest, AnEditedOrderLoadsWithThePanelsSalespersonAndFreshPrices) {
    auto& b = opened(salesEditingPanel(30418));
    ASSERT_GE(states.size(), 2u);
    EXPECT_TRUE(states.front().loading);
    EXPECT_FALSE(b.state().loading);
    const auto& s = b.state();
    // The name comes from the server's customer record and replaces the panel's "Panel Customer".
    EXPECT_EQ(s.customer->name, "Baraka Hardware Ltd");
    ASSERT_TRUE(s.employee);
    EXPECT_EQ(s.employee->id, 55);  // not the customer's 88
    EXPECT_EQ(s.orderNumber, "SO-7001");
    // The panel's time of 14:30 is cut to midnight; only the day is kept.
    EXPECT_EQ(s.startDate, QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    EXPECT_EQ(s.warehouse->id, 903);
    ASSERT_EQ(s.skuList.size(), 1u);
    EXPECT_EQ(s.skuList[0].modifyPrice, "175.00");  // the price check answered
    EXPECT_EQ(s.skuList[0].priceLevelData.size(), 1u);
    EXPECT_EQ(s.customerCustomFieldsValueMap, (std::map<std::string, std::string>{{"field2", "Mon"}}));
}

TEST_F(SalesOrdersCreationBlocTest, AnEditedOrderFallsBackOnAFailedPriceCheckAndAnUnknownCustomer) {
    // A failed price check does not stop the load. The line stays, with an empty modifyPrice and
    // no price levels, and the customer is put together from the panel's id and name.
    failPath("/api/base/goods/crmAppSkuInfo");
    auto& b = opened(salesEditingPanel(777));
    const auto& s = b.state();
    ASSERT_TRUE(s.customer);
    EXPECT_EQ(s.customer->id, 777);
    EXPECT_EQ(s.customer->name, "Panel Customer");
    ASSERT_EQ(s.skuList.size(), 1u);
    EXPECT_EQ(s.skuList[0].modifyPrice, "");
    EXPECT_TRUE(s.skuList[0].priceLevelData.empty());
}

TEST_F(SalesOrdersCreationBlocTest, AMissingDocumentLeavesLoadingOnAndRecovers) {
    failPath("/api/base/customer/info",
             R"({"code":"400000361","message":"The document does not exist","info":null})");
    int refreshed = 0;
    // Listening starts before the bloc is opened, so the refresh event fired during the load
    // cannot be missed.
    auto listening =
        core_module::EventHub::on<SalesRefreshEvent>().listen([&](const SalesRefreshEvent&) { ++refreshed; });
    // Uses open() and not opened(), because loading stays on after this failure and the wait in
    // opened() would run out.
    auto& b = open(salesEditingPanel(30418));
    b.add(SalesOrdersCreationInitial{});
    ASSERT_TRUE(spinUntil([&] { return refreshed == 1; }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(b.state().loading);
    EXPECT_EQ(toastText(), QStringLiteral("The document does not exist"));
    // The load stops at the missing document, so the price check for the lines is not sent.
    EXPECT_EQ(requestsTo("/api/base/goods/crmAppSkuInfo"), 0);
    // The listener holds a reference to the local counter and must be gone before that goes out of
    // scope.
    listening.cancel();
}

CurrencyEntity salesCurrency(int64_t id, const char* code) {
    CurrencyEntity currency;
    currency.id = id;
    currency.currencyCode = code;
    currency.currencySymbol = code;
    return currency;
}

TEST_F(SalesOrdersCreationBlocTest, ACurrencyChoiceLoadsItsRateThenRefreshesThePrices) {
    // One round of the table: the currency chosen, whether the user keeps the prices, whether the
    // rate request fails, and whether the line's price should then differ from 180.
    struct Case {
        const char* name;
        int64_t currencyId;
        bool keepPrice;
        bool rateFails;
        bool repriced;  // the price left 180
    };
    const Case kCases[] = {
        {"keep the prices", 840, true, false, false},
        {"re-price at the latest rate", 840, false, false, true},
        {"a failed rate still refreshes", 840, false, true, false},
        {"a rate without magnification reads it as 1", 826, false, false, true},
        {"a magnification of 0 keeps the prices", 978, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Faults stay on the server until cleared, so a failing round would otherwise also break
        // the rates of the rounds after it.
        server.clearFaults();
        if (c.rateFails) failPath("/api/base/exchangeRate/getLastNewExchangeRate");
        auto& b = opened(SalesOrdersCreation{});
        b.add(SalesOrdersUpdateSkuList{{salesCreationLine(9001, "180", 2)}});
        const int64_t before = b.state().version;
        // A copy, taken before the choice, so it can be compared with the operation held after a
        // failed rate.
        const auto rateOperation = b.aggregate().rateOperation();
        b.add(SalesOrdersDidSelectedCurrency{salesCurrency(c.currencyId, "FX"), c.keepPrice});
        // Checked with no wait in between: the flag must already be on when add() returns, so that
        // saving is held back while the rate is on its way.
        EXPECT_TRUE(b.state().saveLoading);  // until the rate has answered
        ASSERT_TRUE(idle());
        EXPECT_FALSE(b.state().saveLoading);
        EXPECT_GT(b.state().version, before);  // the prices were refreshed
        const std::string price = b.state().skuList.at(0).price.price;
        // Holds in all rounds, above all for the magnification of 0, which must not turn the price
        // into zero.
        EXPECT_FALSE(salesSameDecimal(price, "0")) << price;
        // Both sides are booleans. When prices are kept, 180 equals 180, the left side is false
        // and matches repriced = false; a converted price makes both sides true.
        EXPECT_EQ(!salesSameDecimal(price, "180"), c.repriced) << price;
        if (c.rateFails) {
            // A failed rate leaves the earlier rate operation in place and tells the user with a
            // toast, while the version check above shows that the refresh still ran.
            EXPECT_EQ(b.aggregate().rateOperation(), rateOperation);
            EXPECT_FALSE(toastText().isEmpty());
        }
        // The next round's open() destroys this bloc, so its handlers must have finished first.
        bloc->close();
        ASSERT_TRUE(idle());
    }
}

TEST_F(SalesOrdersCreationBlocTest, APriceGradeChoiceAlwaysRepricesAndAWarehouseMergesLines) {
    auto& b = opened(SalesOrdersCreation{});
    SkuItem graded = salesCreationLine(9001, "180", 2);
    graded.priceLevelData = {SkuDataLevePriceData{.name = "Wholesale", .id = 2, .price = 168.5}};
    // The same SKU as the first line, but in another warehouse, so the two stay separate lines
    // until a warehouse is chosen for the order.
    SkuItem other = graded;
    other.warehouseId = 904;
    other.warehouse = "Annex";
    other.quantity = core_module::QuantityElement::from(3);
    b.add(SalesOrdersUpdateSkuList{{graded, other}});
    ASSERT_EQ(b.state().skuList.size(), 2u);

    // The grade's id 2 matches the price level with id 2 on the line, so its price 168.5 replaces
    // 180.
    b.add(SalesOrdersSelectPriceGrade{PriceGradeEntity{.id = 2, .name = "Wholesale"}});
    ASSERT_TRUE(idle());
    EXPECT_EQ(b.state().priceGrade->id, 2);
    EXPECT_TRUE(salesSameDecimal(b.state().skuList[0].price.price, "168.5"));
    // An empty choice clears the grade. The line's current price was already overwritten with
    // 168.5, so the 180 has to be restored from another value; the line was built with 180 as its
    // sellerPrice too.
    b.add(SalesOrdersSelectPriceGrade{std::nullopt});
    ASSERT_TRUE(idle());
    EXPECT_FALSE(b.state().priceGrade);
    EXPECT_TRUE(salesSameDecimal(b.state().skuList[0].price.price, "180"));

    // The chosen warehouse is put on both lines. They then agree in SKU and warehouse and become
    // one line with a quantity of 2 + 3 = 5.
    b.add(SalesOrdersDidSelectedWarehouse{WarehouseEntity{.id = 903, .name = "Main"}});
    ASSERT_EQ(b.state().skuList.size(), 1u);
    EXPECT_EQ(b.state().skuList[0].warehouseId, 903);
    EXPECT_EQ(b.state().skuList[0].quantity, core_module::QuantityElement::from(5));
    EXPECT_EQ(b.state().warehouse->id, 903);
}

TEST_F(SalesOrdersCreationBlocTest, APickedCustomerBringsItsSalespersonWhenItNamesThem) {
    auto& b = opened(SalesOrdersCreation{});
    b.add(SalesOrdersDidSelectedEmployee{EmployeeEntity{.id = 89, .name = "Brian Mwangi"}});
    CustomerEntity idOnly;  // a salesperson id with no name leaves the chosen one
    idOnly.id = 30419;
    idOnly.name = "Jabali Builders";
    idOnly.peopleId = 88;
    b.add(SalesOrdersDidSelectedCustomer{idOnly});
    ASSERT_TRUE(idle());
    ASSERT_TRUE(b.state().employee);
    EXPECT_EQ(b.state().employee->id, 89);

    // Keeps peopleId 88 from the copy and adds the salesperson's name. With that name present the
    // customer's salesperson replaces the chosen 89.
    CustomerEntity named = idOnly;
    named.id = 30418;
    named.name = "Baraka Hardware Ltd";
    named.salesmanName = "Amina Otieno";
    b.add(SalesOrdersDidSelectedCustomer{named});
    ASSERT_TRUE(idle());
    ASSERT_TRUE(b.state().employee);
    EXPECT_EQ(b.state().employee->id, 88);
    EXPECT_EQ(b.state().employee->name, "Amina Otieno");
}

TEST_F(SalesOrdersCreationBlocTest, ChoicesToggleAndTheAdjustmentIsCappedAndBadIndicesChangeNothing) {
    auto& b = opened(SalesOrdersCreation{});
    b.add(SalesOrdersDidSelectedEmployee{EmployeeEntity{.id = 55, .name = "Brian"}});
    EXPECT_EQ(b.state().employee->id, 55);
    // Choosing the same employee a second time clears the choice. The delivery method below works
    // the same way.
    b.add(SalesOrdersDidSelectedEmployee{EmployeeEntity{.id = 55, .name = "Brian"}});
    EXPECT_FALSE(b.state().employee);
    b.add(SalesOrdersDeliveryMethodChangedEvent{2});
    EXPECT_EQ(b.state().deliveryMethod, 2);
    b.add(SalesOrdersDeliveryMethodChangedEvent{2});
    EXPECT_FALSE(b.state().deliveryMethod);

    b.add(SalesOrdersUpdateSkuList{{salesCreationLine(9001, "180", 2)}});
    // The line is worth 2 x 180 = 360, so an adjustment of 1000 is cut down to 360.
    b.add(SalesOrdersUpdateAdjustment{"1000"});
    EXPECT_TRUE(salesSameDecimal(b.aggregate().adjustment(), b.aggregate().maxAdjustment()));
    EXPECT_TRUE(salesSameDecimal(b.aggregate().adjustment(), "360"));

    // Must be a copy, since state() moves on with later events. The list has one line, so index 1
    // is the first one past the end and 7 is well beyond it; neither the removal nor the updates
    // may change anything.
    const auto before = b.state();
    b.add(SalesOrdersRemoveIndexItem{1});
    b.add(SalesOrdersUpdateIndexSkuItem{1, salesCreationLine(9002, "5", 1)});
    b.add(SalesOrdersUpdateIndexSkuItem{7, salesCreationLine(9002, "5", 1)});
    EXPECT_EQ(b.state(), before);
    b.add(SalesOrdersRemoveIndexItem{0});
    EXPECT_TRUE(b.state().skuList.empty());

    // The flag picks the date: false sets the end date, true the start date. The time 18:05 is
    // dropped.
    b.add(SalesOrdersSelectedDate{QDateTime(QDate(2024, 6, 9), QTime(18, 5)), false});
    EXPECT_EQ(b.state().endDate, QDateTime(QDate(2024, 6, 9), QTime(0, 0)));
    // The event names its field by a pointer to a state member. The order number has to reach the
    // aggregate as well as the state.
    b.add(SalesOrdersFieldChanged{&SalesOrdersCreationState::orderNumber, "SO-X"});
    EXPECT_EQ(b.aggregate().orderNumber, "SO-X");
    EXPECT_EQ(b.state().orderNumber, "SO-X");
    b.add(SalesOrdersFieldChanged{&SalesOrdersCreationState::remark, "Call first"});
    EXPECT_EQ(b.state().remark, "Call first");
}

// What the editor shows is what the aggregate holds, after any choice.
void expectStateReadsAggregate(const SalesOrdersCreationBloc& b, const std::string& step) {
    // The step name is added to each failure message, so a failure in the loop over many events
    // shows which one caused it.
    const auto& shown = b.state();
    const auto& held = b.aggregate();
    EXPECT_TRUE(shown.customer == held.customer()) << step;
    EXPECT_TRUE(shown.currency == held.currency) << step;
    EXPECT_TRUE(shown.priceGrade == held.priceGrade) << step;
    EXPECT_TRUE(shown.warehouse == held.warehouse()) << step;
    EXPECT_TRUE(shown.employee == held.employee()) << step;
    EXPECT_EQ(shown.startDate, held.startDate()) << step;
    EXPECT_EQ(shown.endDate, held.endDate()) << step;
    EXPECT_TRUE(shown.staticList == held.staticList()) << step;
    // The sizes must agree before the loop indexes both lists. On a mismatch the assertion leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(shown.skuList.size(), held.skuList().size()) << step;
    for (std::size_t i = 0; i < shown.skuList.size(); ++i) {
        EXPECT_EQ(shown.skuList[i].quantity, held.skuList()[i].quantity) << step;
        EXPECT_EQ(shown.skuList[i].price.price, held.skuList()[i].price.price) << step;
        EXPECT_EQ(shown.skuList[i].warehouseId, held.skuList()[i].warehouseId) << step;
    }
}

TEST_F(SalesOrdersCreationBlocTest, TheStateShowsWhatTheAggregateHoldsAfterEveryChoice) {
    auto& b = opened(SalesOrdersCreation{});
    expectStateReadsAggregate(b, "opened");
    SkuItem graded = salesCreationLine(9001, "180", 2);
    graded.priceLevelData = {SkuDataLevePriceData{.name = "Wholesale", .id = 2, .price = 168.5}};
    CustomerEntity customer;
    customer.id = 30418;
    customer.name = "Baraka Hardware Ltd";
    customer.peopleId = 88;
    customer.salesmanName = "Amina Otieno";
    // Each step works on the result of the ones before it, so the order matters: the edit at index
    // 1 needs both lines, and the removal at index 0 then leaves the edited one. The two lines
    // have different SKUs, so the warehouse step does not merge them.
    const std::vector<std::pair<std::string, SalesOrdersCreationEvent>> steps = {
        {"lines", SalesOrdersUpdateSkuList{{graded, salesCreationLine(9002, "40", 1)}}},
        {"customer", SalesOrdersDidSelectedCustomer{customer}},
        {"grade", SalesOrdersSelectPriceGrade{PriceGradeEntity{.id = 2, .name = "Wholesale"}}},
        {"warehouse", SalesOrdersDidSelectedWarehouse{WarehouseEntity{.id = 903, .name = "Main"}}},
        {"salesperson", SalesOrdersDidSelectedEmployee{EmployeeEntity{.id = 89, .name = "Brian Mwangi"}}},
        {"delivery date", SalesOrdersSelectedDate{QDateTime(QDate(2024, 6, 9), QTime(18, 5)), false}},
        {"order date", SalesOrdersSelectedDate{QDateTime(QDate(2024, 6, 2), QTime(9, 0)), true}},
        {"adjustment", SalesOrdersUpdateAdjustment{"12.5"}},
        {"an edited line", SalesOrdersUpdateIndexSkuItem{1, salesCreationLine(9002, "40", 6)}},
        {"a removed line", SalesOrdersRemoveIndexItem{0}},
    };
    for (const auto& [name, event] : steps) {
        b.add(event);
        ASSERT_TRUE(idle()) << name;
        expectStateReadsAggregate(b, name);
    }
    // The salesperson chosen after the customer replaces the customer's own 88, and neither this
    // choice nor the grade is lost through the later date, adjustment and line events.
    EXPECT_EQ(b.state().employee->id, 89);
    EXPECT_EQ(b.state().priceGrade->id, 2);
}

TEST_F(SalesOrdersCreationBlocTest, CustomFieldsAndTheShippingAddressFollowTheirEvents) {
    auto& b =
        opened(SalesOrdersCreationByCustomer{.customerId = 30418, .customerName = "Baraka Hardware Ltd"});
    // The address is loaded for the panel's customer. The deletion events below depend on it being
    // present.
    ASSERT_TRUE(spinUntil([&] { return b.state().shippingAddress.has_value(); }));
    b.add(SalesOrdersLoadCustomerCustomFieldEvent{});
    ASSERT_TRUE(idle());
    ASSERT_EQ(b.state().customerCustomFields.size(), 2u);
    b.add(SalesOrdersCustomerCustomFieldChangedEvent{b.state().customerCustomFields[0], "P051"});
    // The value is stored under the key of the field passed in; for the first loaded field that is
    // "field1".
    EXPECT_EQ(b.state().customerCustomFieldsValueMap.at("field1"), "P051");

    const std::string addresses = "/api/base/deliveryAddress/getAddressList";
    // Counted beforehand because opening has already asked for the address list; only requests
    // after this point matter.
    const int loads = requestsTo(addresses);
    // Address 9999 is not the one shown, while 5120 is this customer's default address. Only the
    // second deletion may cause a reload.
    core_module::EventHub::fire(ShippingAddressDeleteEvent{9999});
    core_module::EventHub::fire(ShippingAddressDeleteEvent{5120});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(addresses) > loads; }));
    ASSERT_TRUE(idle());
    // Lets events still in the queue run, so that a second, unwanted reload would show up in the
    // count.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(requestsTo(addresses), loads + 1);  // the other deletion was ignored

    failPath(addresses);
    b.add(SalesOrdersLoadCustomerShippingAddressEvent{});
    ASSERT_TRUE(idle());
    // A failed list request clears the address shown before and does not keep the old one.
    EXPECT_FALSE(b.state().shippingAddress);
}

TEST_F(SalesOrdersCreationBlocTest, OnlyTheEditorsOwnPickerConfirmationReplacesItsLines) {
    auto& b = opened(SalesOrdersCreation{});
    // The event goes out on a shared hub, so each editor compares the token in it with its own.
    // This one carries a foreign token and must be ignored; the next one matches.
    core_module::EventHub::fire(
        SalesOrdersGoodsListConfirmSuccessEvent{{salesCreationLine(9002, "5", 1)}, b.ownerToken() + 1000});
    core_module::EventHub::fire(
        SalesOrdersGoodsListConfirmSuccessEvent{{salesCreationLine(9001, "180", 2)}, b.ownerToken()});
    ASSERT_TRUE(spinUntil([&] { return !b.state().skuList.empty(); }));
    pavu_test::drainPostedEvents();
    ASSERT_EQ(b.state().skuList.size(), 1u);
    EXPECT_EQ(b.state().skuList[0].skuId, 9001);
}

// The JSON conversion is initialised before the entity is parsed, so the helper can be called from
// any test without further setup.
RarizUziveTotalEntity salesAssistantResult(const std::string& json) {
    initErpJsonConvert();
    return RarizUziveTotalEntity::fromJson(parseJson(json));
}

// Two price entries share SKU 9001. Only the second has unit 30, the goods' baseUnitId; the first,
// for unit 31, costs 999, so taking simply the first entry would show at once in the price.
constexpr const char* kSalesAssistantGoods =
    R"([{"id": 501, "goodSpecificsInfoId": 9001, "name": "Maize Flour 2kg",
    "baseUnitId": 30, "goodUnitData": {"name": "Pack"}, "nums": 4, "warehouseId": 903, "warehouseName": "Main",
    "saleTaxRate": "16", "skuData": [{"skuId": 9001, "attributeValue": "2kg"}],
    "priceData": [{"skuId": 9001, "goodUnitId": 31, "sellPrice": "999"},
                  {"skuId": 9001, "goodUnitId": 30, "sellPrice": "12.345",
                   "levePriceData": [{"id": 2, "name": "Wholesale", "price": 11.004}]}]}])";

TEST_F(SalesOrdersCreationBlocTest, OrderAssistantResultsApplyTheirLinesWarehouseAndKnownCustomer) {
    struct Case {
        const char* name;
        std::string result;  // empty: no result at all
        // No value means the whole state must stay as it was. A value of 0 is different: a
        // warehouse is set, with id 0 and an empty name.
        std::optional<int64_t> warehouseId;
        std::size_t lines;
        std::optional<int64_t> customerId;
        const char* toast;
    };
    const std::string goods = kSalesAssistantGoods;
    const Case kCases[] = {
        {"an empty list changes nothing", "", std::nullopt, 0, std::nullopt, ""},
        {"without a customer: lines and warehouse", R"({"goodVOs": )" + goods + "}", 903, 1, std::nullopt,
         ""},
        {"without goods: warehouse 0", R"({"customerName": "x"})", 0, 0, std::nullopt, ""},
        {"an unknown customer stays unset",
         R"({"customerId": 777, "customerName": "Ghost", "goodVOs": )" + goods + "}", 903, 1, std::nullopt,
         "Please select customer"},
        {"a known customer is chosen", R"({"customerId": 30418, "goodVOs": )" + goods + "}", 903, 1, 30418,
         ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The toast does not go away with the bloc. Without this, the known-customer round would
        // still read "Please select customer" from the round before.
        delete core_module::detail::currentToast();
        auto& b = opened(SalesOrdersCreation{});
        const auto before = b.state();
        std::vector<RarizUziveTotalEntity> list;
        if (!c.result.empty()) list.push_back(salesAssistantResult(c.result));
        b.add(SalesOrdersRarizUziveEvent{list});
        ASSERT_TRUE(idle());
        const auto& s = b.state();
        if (!c.warehouseId) {
            EXPECT_EQ(s, before);
        } else {
            ASSERT_TRUE(s.warehouse);
            EXPECT_EQ(s.warehouse->id, c.warehouseId);
            // The "?" stands in for an absent name, so a warehouse without any name fails in both
            // cases: "Main" is expected for 903 and an empty name for 0.
            EXPECT_EQ(s.warehouse->name.value_or("?"), *c.warehouseId ? "Main" : "");
        }
        EXPECT_EQ(s.skuList.size(), c.lines);
        EXPECT_EQ(s.customer ? s.customer->id : std::nullopt, c.customerId);
        EXPECT_EQ(toastText(), QString::fromLatin1(c.toast));
        if (c.customerId) {
            EXPECT_EQ(s.priceGrade->id, 2);  // the customer's grade
        }
        bloc->close();
        ASSERT_TRUE(idle());
    }
}

TEST(SalesOrdersAssistantLine, ThePriceEntryIsTheSkusBaseUnitAndTheGradeNeedsACustomer) {
    initErpJsonConvert();
    const auto goods = RarizUziveEntity::fromJson(parseJson(kSalesAssistantGoods).at(0));
    const WarehouseEntity warehouse{.id = 903, .name = "Main"};
    SalesOrdersAggregate order;
    // The grade is set while the order has no customer, so it does not count yet and the line
    // takes the seller price: 12.345 is rounded to 12.35, and sellerPrice keeps the unrounded
    // text.
    order.priceGrade = PriceGradeEntity{.id = 2};
    const SkuItem plain = SalesOrdersCreationBloc::orderAssistantSkuItem(goods, order, warehouse);
    EXPECT_EQ(plain.price.price, "12.35");  // the seller price in the currency's places
    EXPECT_EQ(plain.sellerPrice, "12.345");
    EXPECT_EQ(plain.unitId, 30);
    EXPECT_EQ(plain.unitName, "Pack");
    EXPECT_EQ(plain.attributeValue, "2kg");
    EXPECT_EQ(plain.quantity, core_module::QuantityElement::from(4));
    EXPECT_EQ(plain.warehouseId, 903);
    EXPECT_TRUE(salesSameDecimal(plain.taxRate, "16"));

    // With a customer the grade applies. Level 2 costs 11.004, which rounds to 11.00 at two places
    // and is written as "11".
    order.selectCustomer(CustomerEntity{.id = 30418});
    EXPECT_EQ(SalesOrdersCreationBloc::orderAssistantSkuItem(goods, order, warehouse).price.price, "11");
    order.priceGrade = PriceGradeEntity{.id = 9};  // no such level: 0
    EXPECT_EQ(SalesOrdersCreationBloc::orderAssistantSkuItem(goods, order, warehouse).price.price, "0");

    // An entry with nothing but its SKU id still gives a line: empty name, price 0 and quantity 0,
    // with no error for the absent unit, price or SKU data.
    auto bare = RarizUziveEntity::fromJson(parseJson(R"({"goodSpecificsInfoId": 9003})"));
    const SkuItem empty =
        SalesOrdersCreationBloc::orderAssistantSkuItem(bare, SalesOrdersAggregate{}, warehouse);
    EXPECT_EQ(empty.goodsName, "");
    EXPECT_TRUE(salesSameDecimal(empty.price.price, "0"));
    EXPECT_EQ(empty.quantity, core_module::QuantityElement::from(0));
}

TEST(SalesOrdersCreationMessages, EachMissingInputHasItsMessage) {
    const std::pair<SalesOrdersCreationException, const char*> kMessages[] = {
        {CustomerNoneException{}, "Please select customer"},
        {WarehouseNoneException{}, "Please select warehouse"},
        {StartDateNoneException{}, "Please select start date"},
        {OrderNoNoneException{}, "Please enter OrderNo"},
        {GoodsListEmptyException{}, "Please select products"},
    };
    for (const auto& [exception, text] : kMessages)
        EXPECT_EQ(SalesOrdersCreationBloc::messageOf(exception), QString::fromLatin1(text));

    SalesOrdersAggregate order;
    // Both inputs are missing here and the customer is reported, so the customer is checked before
    // the warehouse. The warehouse message appears only once a customer is set.
    EXPECT_EQ(order.requireCustomerAndWarehouse().left(),
              SalesOrdersCreationException{CustomerNoneException{}});
    order.selectCustomer(CustomerEntity{.id = 1});
    EXPECT_EQ(order.requireCustomerAndWarehouse().left(),
              SalesOrdersCreationException{WarehouseNoneException{}});
    order.selectWarehouse(WarehouseEntity{.id = 2});
    // right() may only be read when the check has passed. It holds a pair whose second part is the
    // warehouse, here with id 2.
    ASSERT_TRUE(order.requireCustomerAndWarehouse().isRight());
    EXPECT_EQ(order.requireCustomerAndWarehouse().right().second.id, 2);
}

}  // namespace
}  // namespace erp_module::test
