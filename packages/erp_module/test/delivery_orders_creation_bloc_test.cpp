// The delivery order editor's handlers, their chains and the bus events, against the dev server.

#include "erp_module/src/delivery/bloc/delivery_orders_creation_bloc.h"
#include "erp_module/src/address/address_events.h"
#include "erp_module/src/goods_picking/goods_picking_events.h"
#include "erp_module/test/erp_api_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "tests/support/event_wait.h"

#include <QLabel>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Drives the editor's bloc from outside: a test adds events, waits, then reads the resulting state
// and the requests the dev server recorded. The fixture opens a blank order and lets its load
// finish before it starts collecting emitted states, so a test sees only what it caused. Most
// checks follow a call to settle(), which sends a marker event through the bloc and waits for its
// state to come out. Expected figures are worked out from the fixed prices of the line built here,
// so changing a price there changes expectations in several tests.
SkuItem deliveryCreationLine(int64_t skuId, const char* price, int quantity, int64_t warehouseId = 903) {
    SkuItem line;
    line.goodsId = 501;
    line.skuId = skuId;
    line.unitId = 30;
    line.goodsName = "Maize Flour 2kg";
    // The line's prices differ on purpose, so a result shows its source: at rate 2 the level price
    // gives 120.5 / 2 = 60.25 and the seller price gives 150 / 2 = 75. The discount of 10 shows
    // whether a refresh cleared it.
    line.price = SkuPrice{.price = price, .discount = {.rate = "10"}};
    line.sellerPrice = "150";
    line.quantity = core_module::QuantityElement::from(quantity);
    line.warehouseId = warehouseId;
    line.warehouse = "Main";
    line.taxRate = "16";
    line.taxType = TaxTypeEntity{.id = "8", .taxName = "VAT", .taxRate = "16"};
    line.batch = BatchEntity{.number = "B-1"};
    line.serials = {"SN-1", "SN-2"};
    line.relation = SkuRelationEntity{.id = 77};
    // Level 2 is the one entry, so a test that picks another level, such as 9, reaches the
    // fallback to the seller price.
    line.priceLevelData = {SkuDataLevePriceData{.name = "Wholesale", .id = 2, .price = 120.5}};
    return line;
}

// Compares by value, so "75" and "75.00" count as equal. Checks that care how a figure is written,
// such as the stored adjustment "232.0", compare the strings instead.
bool deliveryCreationSameDecimal(const std::string& a, const std::string& b) {
    return core_module::compare(core_module::parseDecimalOrZero(a), core_module::parseDecimalOrZero(b)) == 0;
}

// Owns one bloc opened on a blank order and puts the process-wide pieces it relies on, the
// currency symbol and the ApiService registration, in place around it. Whatever SetUp registers,
// TearDown has to take back, or it would leak into the next test.
class DeliveryOrderCreationBlocTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        // The symbol and the service go in before the bloc is built, because its opening load
        // starts on construction without an event from the test.
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        bloc = std::make_unique<DeliveryOrderCreationBloc>(DeliveryOrderPanelCreation{});
        // the blank order's opening load ends before the handlers are driven
        ASSERT_TRUE(spinUntil([&] { return state().pageStatus == core_module::DataLoadingStatus::success; }));
        // The success status can be emitted while the handler is still on its way out, so the
        // handler count has to reach zero as well.
        ASSERT_TRUE(idle());
        // Subscribing after the load keeps its states out of the list. The callback captures the
        // fixture, so the subscription is cancelled first in TearDown.
        subscription =
            bloc->stream().listen([this](const DeliveryOrderCreationState& s) { states.push_back(s); });
    }
    void TearDown() override {
        subscription.cancel();
        // The counter is taken before close() and the bloc is destroyed only once it reads 0, so
        // no handler waiting on an answer resumes on a destroyed bloc.
        const auto running = bloc->runningHandlers();
        bloc->close();
        EXPECT_TRUE(spinUntil([&] { return *running == 0; }));
        bloc.reset();
        core_module::ToastUtils::dismissLoading();
        // The toast is shared by the whole process; one left here would be read by toastText() in
        // a later test. Deleting a null pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        config_module::Config::setSymbol({});
        ErpApiTest::TearDown();
    }
    // Gives false when the count has not reached zero by the time spinUntil stops waiting, so
    // callers assert on it.
    bool idle() const {
        return spinUntil([&] { return *bloc->runningHandlers() == 0; });
    }
    // Every event added so far has been handled: a marker event's state has arrived.
    void settle() {
        // Handlers already running end first; one that waits on a request could otherwise emit
        // after the marker's state.
        ASSERT_TRUE(idle());
        // The number makes each marker new, marker-1 then marker-2, so the state of an earlier
        // settle() can't satisfy this wait. The marker is written into orderNumber, which
        // therefore can't be checked for its own value after a settle().
        const std::string marker = "marker-" + std::to_string(++markers);
        bloc->add(DeliveryOrderFieldChanged{&DeliveryOrderCreationState::orderNumber, marker});
        // the listener has the marker's state too, so it has every state before it
        ASSERT_TRUE(spinUntil([&] { return !states.empty() && states.back().orderNumber == marker; }));
    }
    // Replaces the whole list, so a loop can call it again and start from untouched lines.
    void withLines(std::vector<SkuItem> lines) {
        bloc->add(DeliveryOrderUpdateSkuList{std::move(lines)});
        settle();
    }
    // Counts from the start of the test, since nothing here clears the recorded requests. To
    // measure one step, take the count before it and compare afterwards.
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
    // Has two modes: without a delay the path answers 500; with one, status 0 leaves the server's
    // normal answer in place and only holds it back. The currency test relies on the second mode,
    // as it still receives the rate 129.35.
    void failPath(const std::string& path, int delayMs = 0) {
        devserver::Fault fault;
        fault.path = path;
        fault.delayMs = delayMs;
        fault.status = delayMs ? 0 : 500;
        server.addFault(fault);
    }
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        // findChild looks at descendants only, so a toast that is itself the label has to be tried
        // first.
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    const DeliveryOrderCreationState& state() const { return bloc->state(); }

    std::unique_ptr<DeliveryOrderCreationBloc> bloc;
    // The states emitted since SetUp subscribed, oldest first. Its size tells whether an event
    // emitted anything at all.
    std::vector<DeliveryOrderCreationState> states;
    core_module::StreamSubscription subscription;
    int markers = 0;
};

TEST_F(DeliveryOrderCreationBlocTest, StartsBlankAndReadsAsText) {
    const DeliveryOrderCreationState blank;
    DeliveryOrderCreationState opened = state();  // the opening load fills these four
    EXPECT_FALSE(opened.orderNumber.empty());
    // The four loaded fields are set back in a copy and the rest is compared as a whole, so a load
    // that touched a fifth field would fail here.
    opened.pageStatus = blank.pageStatus;
    opened.orderNumber.clear();
    opened.dateTime.reset();
    opened.customerCustomFields.clear();
    EXPECT_EQ(opened, blank);
    // The opening load leaves the version at its first value; the line edits further down are what
    // raise it.
    EXPECT_EQ(state().version, 1);
    EXPECT_EQ(state().expenseAmount, "0");
    EXPECT_EQ(state().deliveryMethod, 1);
    EXPECT_TRUE(state().goodPriceInTax);
    EXPECT_EQ(state().rateOperation, ExChangeRateOperation(ExChangeRateLatestOperation{}));
    EXPECT_TRUE(blank.toString().startsWith("DeliveryOrderCreationState(version: 1, pageStatus: initial, "));
    EXPECT_TRUE(
        blank.toString().contains("remark: , deliveryMethod: 1, skuList: [], costs: [], staticList: [], "
                                  "dateTime: null, rateOperation: ExChangeRateLatestOperation(rate: 1), "
                                  "goodPriceInTax: true, customerCustomFields: [], "
                                  "customerCustomFieldsValueMap: {})"));

    DeliveryOrderCreationState other = blank;
    // Changes nothing but the map, which proves that equality looks at the custom field values
    // too.
    other.customerCustomFieldsValueMap["f"] = "v";
    EXPECT_NE(other, blank);

    struct Case {
        DeliveryOrderCreationEvent event;
        const char* text;
    };
    // A field change holds a pointer to a member, yet its text has to give the field's name, so
    // both orderNumber and remark are listed. The other rows fix how empty values read: null for
    // an absent optional and [] for an empty list.
    const Case cases[] = {
        {DeliveryOrderCreationInitial{}, "DeliveryOrderCreationEvent.initial()"},
        {DeliveryOrderRetry{}, "DeliveryOrderCreationEvent.retry()"},
        {DeliveryOrderFieldChanged{&DeliveryOrderCreationState::orderNumber, "DO-7"},
         "DeliveryOrderCreationEvent.fieldChanged(field: orderNumber, text: DO-7)"},
        {DeliveryOrderFieldChanged{&DeliveryOrderCreationState::remark, "gate 3"},
         "DeliveryOrderCreationEvent.fieldChanged(field: remark, text: gate 3)"},
        {DeliveryOrderLoadExchangeRate{840, true},
         "DeliveryOrderCreationEvent.loadExchangeRate(currencyId: 840, keepPrice: true)"},
        {DeliveryOrderRefreshPrice{false}, "DeliveryOrderCreationEvent.refreshPrice(keepPrice: false)"},
        {DeliveryOrderSelectPriceGrade{}, "DeliveryOrderCreationEvent.selectPriceGrade(priceGrade: null)"},
        {DeliveryOrderRemoveIndexItem{3}, "DeliveryOrderCreationEvent.removeIndexItem(index: 3)"},
        {DeliveryOrderModifySkuSerials{1, {"a", "b"}},
         "DeliveryOrderCreationEvent.modifySkuSerials(index: 1, serials: [a, b])"},
        {DeliveryOrderUpdateAdjustment{"2.5"},
         "DeliveryOrderCreationEvent.updateAdjustment(adjustment: 2.5)"},
        {DeliveryOrderUpdateCosts{}, "DeliveryOrderCreationEvent.updateCosts(costs: [])"},
        {DeliveryOrderSelectedDate{std::nullopt, false},
         "DeliveryOrderCreationEvent.selectedDate(date: null, isStartDate: false)"},
        {DeliveryOrderDeliveryMethodChanged{2},
         "DeliveryOrderCreationEvent.deliveryMethodChanged(method: 2)"},
        {DeliveryOrderCarrierChanged{}, "DeliveryOrderCreationEvent.carrierChanged(carrier: null)"},
        {DeliveryOrderLoadCustomerShippingAddress{30418},
         "DeliveryOrderCreationEvent.loadCustomerShippingAddress(customerId: 30418)"},
        {DeliveryOrderGoodPriceInTaxChanged{true},
         "DeliveryOrderCreationEvent.goodPriceInTaxChanged(goodPriceInTax: true)"},
        {DeliveryOrderUpdateStaticTotal{}, "DeliveryOrderCreationEvent.updateStaticTotal()"},
        {DeliveryOrderConfirm{}, "DeliveryOrderCreationEvent.confirm(files: [])"},
    };
    for (const auto& c : cases) EXPECT_EQ(core_module::toText(c.event), QString(c.text));
    // Compared only up to the operation's closing bracket, so the text that follows it is left
    // open.
    EXPECT_TRUE(
        core_module::toText(DeliveryOrderCreationEvent{
                                DeliveryOrderUpdateRate{ExChangeRateCustomOperation{.rate = "4"}, true}})
            .startsWith(
                "DeliveryOrderCreationEvent.updateRate(operation: ExChangeRateCustomOperation(rate: 4)"));
    EXPECT_EQ((DeliveryOrderFieldChanged{&DeliveryOrderCreationState::remark, "a"}),
              (DeliveryOrderFieldChanged{&DeliveryOrderCreationState::remark, "a"}));
    // The text is the same and the field differs, so equality must take the member pointer into
    // account.
    EXPECT_NE((DeliveryOrderFieldChanged{&DeliveryOrderCreationState::remark, "a"}),
              (DeliveryOrderFieldChanged{&DeliveryOrderCreationState::orderNumber, "a"}));
    EXPECT_NE((DeliveryOrderModifySkuSerials{1, {"a"}}), (DeliveryOrderModifySkuSerials{1, {"b"}}));
}

TEST_F(DeliveryOrderCreationBlocTest, RefreshingPricesFollowsTheRateAndThePriceLevel) {
    struct Case {
        const char* name;
        std::optional<PriceGradeEntity> grade;
        const char* rate;
        bool keepPrice;
        const char* price;
        const char* discount;
        // Compared as text, unlike the two before it: "" means that no modified price was set,
        // which differs from a price of 0.
        const char* modifyPrice;
    };
    // Keeping prices multiplies into modifyPrice, 180 x 4 = 720, and leaves price and discount
    // alone. Otherwise the price is replaced, by 120.5 / 2 = 60.25 for level 2 or 150 / 2 = 75
    // where the level has no entry, and the discount drops to 0. A rate of 0 is neither divided
    // nor multiplied by.
    const Case cases[] = {
        {"keeping prices moves modifyPrice only", std::nullopt, "4", true, "180", "10", "720"},
        {"the level price divided by the rate", PriceGradeEntity{.id = 2}, "2", false, "60.25", "0", ""},
        {"no entry for the level: the seller price", PriceGradeEntity{.id = 9}, "2", false, "75", "0", ""},
        {"a rate of 0 keeps every price", PriceGradeEntity{.id = 2}, "0", false, "180", "10", ""},
        {"a rate of 0 keeps every modifyPrice", std::nullopt, "0", true, "180", "10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The grade goes in ahead of the line, because the list is replaced afterwards: the line
        // then starts at 180 whatever the previous case or the grade change did to the old one.
        bloc->add(DeliveryOrderSelectPriceGrade{c.grade});
        withLines({deliveryCreationLine(9001, "180", 2)});
        const int64_t version = state().version;
        bloc->add(DeliveryOrderUpdateRate{ExChangeRateCustomOperation{.rate = c.rate}, c.keepPrice});
        settle();
        const auto& line = state().skuList.at(0);
        EXPECT_TRUE(deliveryCreationSameDecimal(line.price.price, c.price)) << line.price.price;
        EXPECT_TRUE(deliveryCreationSameDecimal(line.price.discount.rate, c.discount));
        EXPECT_EQ(line.modifyPrice, c.modifyPrice);
        // Repricing leaves the version alone, in contrast to edits of a single line.
        EXPECT_EQ(state().version, version);
        EXPECT_FALSE(state().staticList.empty());  // recomputed after the refresh
    }
}

TEST_F(DeliveryOrderCreationBlocTest, LineEditsKeepWhatBelongsToTheLine) {
    withLines({deliveryCreationLine(9001, "180", 2), deliveryCreationLine(9002, "50", 1)});
    int64_t version = state().version;

    // A warehouse chosen for the document moves its lines along. The batch is dropped with the
    // move, while the serials stay and the version does not change.
    bloc->add(DeliveryOrderDidSelectWarehouse{WarehouseEntity{.id = 904, .name = "Annex"}});
    settle();
    EXPECT_EQ(state().version, version);
    EXPECT_EQ(state().warehouse->id, 904);
    for (const auto& line : state().skuList) {
        EXPECT_EQ(line.warehouseId, 904);
        EXPECT_EQ(line.warehouse, "Annex");
        EXPECT_FALSE(line.batch);
        EXPECT_EQ(line.serials, (std::vector<std::string>{"SN-1", "SN-2"}));
    }

    struct Edit {
        const char* name;
        int64_t warehouseId;
        bool batchKept;
    };
    // The order of the two cases matters: the lines stand in 904 after the step above, so 904
    // counts as unchanged and 903, coming second, as a move.
    for (const Edit& e :
         {Edit{"same warehouse keeps the batch", 904, true}, Edit{"another drops it", 903, false}}) {
        SCOPED_TRACE(e.name);
        SkuItem edited = deliveryCreationLine(9001, "170", 3, e.warehouseId);
        // The incoming item has lost its relation, so the 77 expected below can only come from the
        // line already in the list.
        edited.relation.reset();
        edited.batch = BatchEntity{.number = "B-2"};
        version = state().version;
        bloc->add(DeliveryOrderUpdateIndexSkuItem{0, edited});
        settle();
        const auto& line = state().skuList.at(0);
        EXPECT_EQ(state().version, version + 1);
        EXPECT_EQ(line.relation->id, 77);  // the link to the sales order line survives
        EXPECT_EQ(line.batch.has_value(), e.batchKept);
        EXPECT_EQ(line.price.price, "170");
    }

    struct Serials {
        std::vector<std::string> serials;
        const char* quantity;
    };
    // The serials decide the quantity: three give "3", and clearing them gives "0" rather than
    // keeping the earlier quantity.
    for (const Serials& s : {Serials{{"A", "B", "C"}, "3"}, Serials{{}, "0"}}) {
        version = state().version;
        bloc->add(DeliveryOrderModifySkuSerials{1, s.serials});
        settle();
        EXPECT_EQ(state().version, version + 1);
        EXPECT_EQ(state().skuList.at(1).serials, s.serials);
        EXPECT_EQ(state().skuList.at(1).quantity.toJson(), s.quantity);
    }

    version = state().version;
    bloc->add(DeliveryOrderModifySkuBatch{1, BatchEntity{.number = "B-9"}});
    settle();
    EXPECT_EQ(state().version, version + 1);
    EXPECT_EQ(state().skuList.at(1).batch->number, "B-9");

    // positions outside the list change nothing
    const auto before = state().skuList;
    version = state().version;
    // With two lines the valid positions are 0 and 1, so 2 is the first one past the end. -1 has
    // to be refused while still signed, since as an unsigned index it would become a huge number.
    // The twelve events share a single settle(), and the version must not move for any of them.
    for (int64_t index : {int64_t{-1}, int64_t{2}, int64_t{99}}) {
        bloc->add(DeliveryOrderUpdateIndexSkuItem{index, deliveryCreationLine(1, "1", 1)});
        bloc->add(DeliveryOrderRemoveIndexItem{index});
        bloc->add(DeliveryOrderModifySkuBatch{index, std::nullopt});
        bloc->add(DeliveryOrderModifySkuSerials{index, {"X"}});
    }
    settle();
    EXPECT_EQ(state().skuList, before);
    EXPECT_EQ(state().version, version);

    // Removing the first line moves the second to position 0 and raises the version by one,
    // counted from the value the refused events left.
    bloc->add(DeliveryOrderRemoveIndexItem{0});
    settle();
    ASSERT_EQ(state().skuList.size(), 1u);
    EXPECT_EQ(state().skuList[0].skuId, 9002);
    EXPECT_EQ(state().version, version + 1);
}

TEST_F(DeliveryOrderCreationBlocTest, TheAdjustmentIsCappedAtTheTotalBeforeIt) {
    // Prices exclude tax here, so with the discount set to 0 the cap is 100 x 2 = 200 plus 16%
    // tax, 32, which makes 232.
    bloc->add(DeliveryOrderGoodPriceInTaxChanged{false});
    SkuItem line = deliveryCreationLine(9001, "100", 2);
    line.price.discount.rate = "0";
    withLines({line});
    const std::string cap = bloc->totalBeforeAdjustment();
    ASSERT_TRUE(deliveryCreationSameDecimal(cap, "232")) << cap;
    struct Case {
        const char* typed;
        const char* stored;
        const char* total;
    };
    // Only an amount above the cap is replaced: 300 becomes 232, while "232.0" equals it and stays
    // as typed. Text that is empty or no number is stored unchanged and counts as 0, leaving 232.
    // A negative adjustment raises the total, 232 + 8 = 240.
    const Case cases[] = {{"300", "232", "0"}, {"232.0", "232.0", "0"}, {"32", "32", "200"},
                          {"", "", "232"},     {"abc", "abc", "232"},   {"-8", "-8", "240"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bloc->add(DeliveryOrderUpdateAdjustment{c.typed});
        settle();
        EXPECT_EQ(bloc->figures().adjustment, c.stored);
        EXPECT_TRUE(deliveryCreationSameDecimal(bloc->figures().totalAmount, c.total))
            << bloc->figures().totalAmount;
    }
}

TEST_F(DeliveryOrderCreationBlocTest, ThePriceModeRecomputesOnlyWhenItChanges) {
    withLines({deliveryCreationLine(9001, "100", 1)});
    // Taken once the lines have settled, so the difference below belongs to the repeated mode
    // alone.
    const std::size_t emitted = states.size();
    bloc->add(DeliveryOrderGoodPriceInTaxChanged{true});  // the mode it has
    settle();
    EXPECT_EQ(states.size(), emitted + 1);  // the marker's state only

    const std::string inclusive = bloc->figures().totalAmount;
    bloc->add(DeliveryOrderGoodPriceInTaxChanged{false});
    settle();
    EXPECT_FALSE(state().goodPriceInTax);
    EXPECT_NE(bloc->figures().totalAmount, inclusive);
    // The tax subtotal is expected as the second entry. at() and std::get throw if the list is
    // shorter or holds another kind there, which fails the test.
    EXPECT_EQ(std::get<SalesOrdersTaxSubTotal>(state().staticList.at(1)).taxInclusive, false);
}

TEST_F(DeliveryOrderCreationBlocTest, ACurrencyChoiceLoadsItsRateUnderTheOverlayAndReprices) {
    const std::string ratePath = "/api/base/exchangeRate/getLastNewExchangeRate";
    withLines({deliveryCreationLine(9001, "180", 2)});
    failPath(ratePath, 300);  // answers late, so the overlay can be seen
    bloc->add(DeliveryOrderDidSelectCurrency{
        CurrencyEntity{.id = 840, .currencySymbol = "$", .currencyCode = "USD"}, false});
    EXPECT_TRUE(spinUntil([] { return core_module::ToastUtils::isLoadingShown(); }));
    settle();
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_EQ(state().currency->id, 840);
    // Points into the bloc's current state, so it is read before the next event is added.
    const auto* latest = std::get_if<ExChangeRateLatestOperation>(&state().rateOperation);
    ASSERT_TRUE(latest && latest->rate);
    EXPECT_EQ(latest->rate->rate, "129.35");
    // No price level is chosen, so the seller price is converted: 150 / 129.35 = 1.15964437...,
    // kept to nine decimal places.
    EXPECT_TRUE(deliveryCreationSameDecimal(state().skuList.at(0).price.price, "1.159644376"));
    EXPECT_EQ(state().skuList.at(0).price.discount.rate, "0");

    // a failed request says why and still refreshes, keeping the prices
    server.clearFaults();
    // The delayed fault is cleared first, so this request meets only the 500. The rate of the
    // earlier currency then stays in use, as the check on 129.35 shows.
    failPath(ratePath);
    bloc->add(DeliveryOrderDidSelectCurrency{CurrencyEntity{.id = 826, .currencyCode = "GBP"}, true});
    settle();
    EXPECT_FALSE(toastText().isEmpty());
    EXPECT_EQ(std::get<ExChangeRateLatestOperation>(state().rateOperation).rate->rate, "129.35");
    // The exact product is 150.0000000356, which nine decimal places turn into 150.000000036. The
    // excess over 150 comes from the rounded price, not from the rate.
    EXPECT_EQ(state().skuList.at(0).modifyPrice, "150.000000036");  // 1.159644376 x 129.35

    // a rate from the exchange-rate page keeps the prices
    const std::string price = state().skuList.at(0).price.price;
    // The new modifyPrice starts from the price and not from the previous modifyPrice: 1.159644376
    // x 100 = 115.9644376.
    bloc->add(DeliveryOrderUpdateRate{ExChangeRateCustomOperation{.rate = "100"}, true});
    settle();
    EXPECT_EQ(state().skuList.at(0).price.price, price);
    EXPECT_TRUE(deliveryCreationSameDecimal(state().skuList.at(0).modifyPrice, "115.9644376"));
}

TEST_F(DeliveryOrderCreationBlocTest, BusEventsAndAddressesOfTheCustomer) {
    const std::string addresses = "/api/base/deliveryAddress/getAddressList";
    core_module::EventHub::fire(SalesOrdersGoodsListConfirmSuccessEvent{{deliveryCreationLine(9002, "5", 1)},
                                                                        bloc->ownerToken() + 1});
    core_module::EventHub::fire(
        SalesOrdersGoodsListConfirmSuccessEvent{{deliveryCreationLine(9001, "180", 2)}, bloc->ownerToken()});
    // The marker in settle() vouches only for events already added to the bloc, so the lines from
    // the bus are awaited first.
    ASSERT_TRUE(spinUntil([&] { return !state().skuList.empty(); }));
    settle();
    ASSERT_EQ(state().skuList.size(), 1u);
    EXPECT_EQ(state().skuList[0].skuId, 9001);

    bloc->add(DeliveryOrderDidSelectCustomer{CustomerEntity{.name = "Walk-in"}});
    settle();
    EXPECT_EQ(requestsTo(addresses), 0);  // a customer without an id has no addresses

    CustomerEntity customer{.id = 30418, .name = "Baraka Hardware Ltd"};
    // The key f1 comes twice, and the later value wins in the map: "b".
    customer.userField =
        List<CustomFieldValueEntity>{{.key = "f1", .value = "a"}, {.key = "f1", .value = "b"}};
    bloc->add(DeliveryOrderDidSelectCustomer{customer});
    settle();
    ASSERT_TRUE(state().shippingAddress);
    EXPECT_EQ(state().shippingAddress->id, 5120);
    EXPECT_EQ(state().customerCustomFieldsValueMap.at("f1"), "b");

    // Selecting the customer has already requested the addresses, so the deletions are measured
    // from this count.
    const int loads = requestsTo(addresses);
    // 9999 is not the address in use and causes no request; 5120 is, and its deletion loads the
    // list again.
    core_module::EventHub::fire(ShippingAddressDeleteEvent{9999});
    core_module::EventHub::fire(ShippingAddressDeleteEvent{5120});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(addresses) > loads; }));
    settle();
    // Gives a second request time to show itself, so the exact count below also rules out a late
    // one.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(requestsTo(addresses), loads + 1);  // the other deletion was ignored

    // When the address request fails, the order ends up without an address instead of holding on
    // to an earlier one.
    failPath(addresses);
    bloc->add(DeliveryOrderLoadCustomerShippingAddress{30418});
    settle();
    EXPECT_FALSE(state().shippingAddress);
}

}  // namespace
}  // namespace erp_module::test
