/*
 * Runs the form that creates or edits a sales order. The aggregate holds the document and does the
 * calculations; handlers change it first and then emit a state into which withDocument or
 * withLines has copied its values, while address, delivery method and custom field values live in
 * the state alone. Some events lead to others: choosing a currency asks for its rate, stores it
 * and then refreshes the prices. SalesOrdersCreationInitial has to run first to fill the form, and
 * SalesOrdersConfirm checks the input, then the credit limit, and then saves. Coroutines test a
 * lifetime() token after each wait before they touch the bloc.
 */
#include "erp_module/src/sales_order/bloc/sales_orders_creation_bloc.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/sales_document/sales_orders_creation_message.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/address/address_events.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/entity/rariz_uzive_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/goods_picking/goods_picking_events.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/http/goods_repository.h"
#include "erp_module/src/order_assistant/vo/order_assistant_reading.h"
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/credit_limit_result.h"
#include "erp_module/src/sales_document/first_line_missing_tax.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_order/api/erp_sales_order_api.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_save.h"
#include "erp_module/src/sales_order/vo/sales_orders_vo.h"
#include "zq_http_kit/src/api_service.h"

#include <atomic>

namespace erp_module {

namespace {

// Preset for new orders in initialNew; an edited order keeps the method its panel carries.
constexpr int64_t kSalesOrderDeliveryByCarrier = 1;

// Each call hands out the old value and raises the counter, so the first bloc gets 1 and the next
// 2. The atomic keeps tokens distinct even if blocs are built on different threads.
uint64_t salesCreationNextToken() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::map<std::string, std::string> salesCreationValueMap(const std::vector<CustomFieldValueEntity>& fields) {
    std::map<std::string, std::string> values;
    for (const auto& field : fields) values[field.key] = field.value;  // a later pair wins
    return values;
}

// Only an edited order brings an opening state; other panels start from the default one and are
// filled by initialNew.
SalesOrdersCreationState salesCreationOpening(const SalesOrdersCreationPanel& panel) {
    const auto* editing = std::get_if<SalesOrdersEditing>(&panel);
    return editing ? editing->opening : SalesOrdersCreationState{};
}

}  // namespace

// The base reads the panel before panel_ takes it over by move; moving it earlier would leave the
// opening state empty. goodsRepository_ is built from api_, so api_ has to be declared ahead of it
// in the class. No event is queued here: loading begins with SalesOrdersCreationInitial.
SalesOrdersCreationBloc::SalesOrdersCreationBloc(SalesOrdersCreationPanel panel)
    : BaseBloc(salesCreationOpening(panel)),
      panel_(std::move(panel)),
      ownerToken_(salesCreationNextToken()),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()),
      goodsRepository_(api_ ? std::make_shared<GoodsRepository>(api_) : nullptr),
      remoteConfig_(RemoteConfigManager::registeredOrNew()) {
    on<SalesOrdersCreationInitial>(&SalesOrdersCreationBloc::onInitial);
    on<SalesOrdersDidSelectedCustomer>(&SalesOrdersCreationBloc::onSelectedCustomer);
    on<SalesOrdersDidSelectedCurrency>(&SalesOrdersCreationBloc::onSelectedCurrency);
    on<SalesOrdersLoadExchangeRateEvent>(&SalesOrdersCreationBloc::onLoadExchangeRate);
    on<SalesOrdersDidSelectedWarehouse>(&SalesOrdersCreationBloc::onSelectedWarehouse);
    on<SalesOrdersUpdateSkuList>(&SalesOrdersCreationBloc::onUpdateSkuList);
    on<SalesOrdersAddSkuList>(&SalesOrdersCreationBloc::onAddSkuList);
    on<SalesOrdersDidSelectedEmployee>(&SalesOrdersCreationBloc::onSelectedEmployee);
    on<SalesOrdersSelectedDate>(&SalesOrdersCreationBloc::onUpdateDate);
    on<SalesOrdersRemoveIndexItem>(&SalesOrdersCreationBloc::onRemoveIndexItem);
    on<SalesOrdersFieldChanged>(&SalesOrdersCreationBloc::onFieldChanged);
    on<SalesOrdersUpdateIndexSkuItem>(&SalesOrdersCreationBloc::onUpdateIndexItem);
    on<SalesOrdersScanGoodsList>(&SalesOrdersCreationBloc::onScanGoodsList);
    on<SalesOrdersUpdateAdjustment>(&SalesOrdersCreationBloc::onUpdateAdjustment);
    on<SalesOrdersRefreshPrice>(&SalesOrdersCreationBloc::onRefreshPrice);
    on<SalesOrdersDeliveryMethodChangedEvent>(&SalesOrdersCreationBloc::onDeliveryMethod);
    on<SalesOrdersShippingAddressChangedEvent>(&SalesOrdersCreationBloc::onShippingAddress);
    on<SalesOrdersRarizUziveEvent>(&SalesOrdersCreationBloc::onRarizUzive);
    on<SalesOrdersLoadCustomerShippingAddressEvent>(&SalesOrdersCreationBloc::onLoadCustomerShippingAddress);
    on<SalesOrdersLoadCustomerCustomFieldEvent>(&SalesOrdersCreationBloc::onLoadCustomerCustomField);
    on<SalesOrdersCustomerCustomFieldChangedEvent>(&SalesOrdersCreationBloc::onCustomerCustomFieldChanged);
    on<SalesOrdersUpdateRateEvent>(&SalesOrdersCreationBloc::onUpdateExchangeRate);
    on<SalesOrdersSelectPriceGrade>(&SalesOrdersCreationBloc::onSelectPriceGrade);
    on<SalesOrdersConfirm>(&SalesOrdersCreationBloc::onConfirm);

    // Held in its own member and cancelled by close(), unlike the subscription below, which the
    // dispose bag holds.
    shippingAddrListener_ = core_module::EventHub::on<ShippingAddressDeleteEvent>().listen(
        [this](const ShippingAddressDeleteEvent& event) { onShippingAddressDeleted(event); });
    disposeBag().add(core_module::EventHub::on<SalesOrdersGoodsListConfirmSuccessEvent>().listen(
        [this](const SalesOrdersGoodsListConfirmSuccessEvent& event) {
            // Several order forms can listen to the hub at once. The token lets only the form that
            // the goods list was opened for take its lines; the others ignore the event.
            if (event.ownerToken == ownerToken_) add(SalesOrdersUpdateSkuList{event.skuList});
        }));
}

SalesOrdersCreationBloc::~SalesOrdersCreationBloc() {
    if (!isClosed()) close();
}

// The address listener is cancelled before the base closes, so a deletion is no longer delivered
// to this form from then on.
void SalesOrdersCreationBloc::close() {
    if (shippingAddrListener_) shippingAddrListener_->cancel();
    BaseBloc::close();
}

QString SalesOrdersCreationBloc::messageOf(const SalesOrdersCreationException& exception) {
    return salesOrdersCreationMessage(exception);
}

// One filled field is enough to make the address count as present: a lone city name gives false. A
// country id of 0 counts as unset.
bool SalesOrdersCreationBloc::isBlankAddress(const ShippingAddressEntity& address) {
    return address.contactName.empty() && address.contactPhone.empty() && address.provinceName.empty() &&
           address.cityName.empty() && address.detailAddress.empty() && address.countryId == 0 &&
           address.countryName.empty();
}

// Turns one recognised item into an order line. The order serves only to find the price grade, and
// the warehouse is passed in separately, so the line does not depend on a warehouse selection that
// is still queued.
SkuItem SalesOrdersCreationBloc::orderAssistantSkuItem(const RarizUziveEntity& goods,
                                                       const SalesOrdersAggregate& order,
                                                       const WarehouseEntity& warehouse) {
    // The grade counts only when a customer is chosen; otherwise the price is read without one,
    // even if the order has a grade set.
    std::optional<int64_t> gradeId;
    if (order.customer() && order.priceGrade) gradeId = order.priceGrade->id;
    const OrderAssistantLine read = orderAssistantLine(goods, gradeId);
    SkuItem line;
    line.goodsId = read.goodsId;
    line.skuId = read.skuId;
    line.goodsName = read.name;
    line.warehouse = warehouse.name.value_or("");
    line.warehouseId = warehouse.id.value_or(0);
    // in the currency's places; the exchange rate is not applied
    const std::string price = core_module::roundDecimalText(read.price);
    // A price that rounds to no text becomes "0", so the line carries a number in any case.
    line.price = SkuPrice{.price = price.empty() ? std::string("0") : price};
    line.quantity = read.quantity;
    line.loadedQuantity = read.quantity;
    line.image = read.image;
    line.unitId = read.unitId;
    // Unit and base unit are the same here, which fits the unitNum of 1 set below: a quantity of 5
    // is also 5 base units.
    line.baseUnitId = read.unitId;
    line.unitName = read.unitName;
    line.sellerPrice = read.sellerPrice;
    line.isBatch = read.batch;
    line.serialManaged = read.serial;
    line.validityStatus = read.validityStatus;
    line.expirationDate = read.expirationDate;
    line.priceLevelData = read.levePriceData;
    line.attributeValue = read.specification;
    line.taxRate = read.taxRate;
    line.taxType = read.taxType;
    line.saleTaxSelection = read.taxSelection;
    // The stock starts at 0 because the recognised item supplies no stock figure to this function.
    line.stock = core_module::QuantityElement::from(0);
    line.unitNum = 1;
    return line;
}

// Copies the aggregate's header values and totals over the given state and leaves the rest alone,
// so address, delivery method and typed fields survive. The lines and the version are left out on
// purpose for changes that do not touch them.
SalesOrdersCreationState SalesOrdersCreationBloc::withDocument(SalesOrdersCreationState next) const {
    next.customer = aggregate_.customer();
    next.currency = aggregate_.currency;
    next.priceGrade = aggregate_.priceGrade;
    next.warehouse = aggregate_.warehouse();
    next.employee = aggregate_.employee();
    next.startDate = aggregate_.startDate();
    next.endDate = aggregate_.endDate();
    next.staticList = aggregate_.staticList();
    return next;
}

SalesOrdersCreationState SalesOrdersCreationBloc::withLines(SalesOrdersCreationState next) const {
    next = withDocument(std::move(next));
    next.skuList = aggregate_.skuList();
    // The raised version marks a new set of lines: version 4 goes out as 5, even when the lines
    // are the same as before.
    ++next.version;
    return next;
}

// Reads state(), not the aggregate, so it has to be called after the emit that puts the customer
// and the address there. An address with all its fields blank is treated like none.
void SalesOrdersCreationBloc::loadShippingAddressWhenMissing() {
    const auto& current = state();
    if (current.customer && (!current.shippingAddress || isBlankAddress(*current.shippingAddress)))
        add(SalesOrdersLoadCustomerShippingAddressEvent{});
}

// Settles whether the adjustment is shown before either opening path runs. A panel opened for a
// customer is a new order as well and takes the second branch.
QCoro::Task<> SalesOrdersCreationBloc::onInitial(const SalesOrdersCreationInitial&) {
    const auto alive = lifetime();
    auto api = api_;
    bool unique = false;
    if (api) {
        auto request = wareHouseIdUnique(*api);
        const auto answer = co_await std::move(request);
        if (!alive) co_return;
        // A failed or empty answer counts as false, which leaves the adjustment shown.
        unique = answer.isRight() && answer.right().value_or(false);
    }
    aggregate_.showAdjustment = !unique;
    if (const auto* editing = std::get_if<SalesOrdersEditing>(&panel_)) {
        auto loading = initialEditing(*editing);
        co_await std::move(loading);
    } else {
        auto loading = initialNew();
        co_await std::move(loading);
    }
}

// Rebuilds the aggregate from the panel, then asks for the customer and the goods data. The panel
// is taken by value, so the coroutine owns it across its waits. The customer is selected before
// the panel's salesperson is set, so that the salesperson set last is the one that stays.
QCoro::Task<> SalesOrdersCreationBloc::initialEditing(SalesOrdersEditing panel) {
    const auto alive = lifetime();
    auto loading = state();
    loading.loading = true;
    emit(std::move(loading));
    aggregate_.showTax = remoteConfig_->isAppShowTax();
    aggregate_.orderNumber = panel.opening.orderNumber;
    aggregate_.setStartDate(panel.time);
    aggregate_.setRateOperation(panel.rateOperation);
    if (panel.delivery) aggregate_.setEndDate(*panel.delivery);
    if (panel.warehouseId)
        aggregate_.selectWarehouse(
            WarehouseEntity{.id = panel.warehouseId, .name = panel.warehouseName.value_or("")});
    // A currency is set even when the panel has none; it then has id 0 and empty code and symbol.
    CurrencyEntity currency;
    currency.id = panel.currencyId.value_or(0);
    currency.currencyCode = panel.currencyCode.value_or("");
    currency.currencySymbol = panel.currencySymbol.value_or("");
    if (panel.priceGradeId)
        aggregate_.priceGrade = PriceGradeEntity{.id = panel.priceGradeId, .name = panel.priceGradeName};
    aggregate_.currency = currency;

    auto api = api_;
    if (api) {
        auto request = customerInfo(*api, panel.customerId);
        const auto answer = co_await std::move(request);
        if (!alive) co_return;
        if (answer.isLeft()) {
            // When this returns true the failure has been handled and the opening stops here.
            // Other failures show their message and the form goes on loading without a newly
            // selected customer.
            if (recoverFromDocumentNotFound(answer.left(), DocumentModule::salesOrder)) co_return;
            showErpMessage(answer.left().message);
        } else if (answer.right()) {
            aggregate_.selectCustomer(*answer.right());
        } else {
            // The server answered without a customer, so the id and name the order already carries
            // stand in for it.
            aggregate_.selectCustomer(CustomerEntity{.id = panel.customerId, .name = panel.customerName});
        }
    }
    // the order's own salesperson wins over the customer's
    aggregate_.setEmployee(EmployeeEntity{.id = panel.peopleId, .name = panel.peopleName});
    // Kept in a member besides the aggregate because onConfirm hands it to the save. An edited
    // order takes it from its panel, a new one from the configuration.
    goodPriceInTax_ = panel.goodPriceInTax;
    aggregate_.includeTax = panel.goodPriceInTax;
    (void)aggregate_.updateSkuList(panel.skuList);
    (void)aggregate_.updateAdjustment(panel.adjustment);

    auto repository = goodsRepository_;
    if (repository) {
        auto request = repository->skuInfo(SkuInfoVo::fromLines(panel.customerId, panel.skuList));
        const auto answer = co_await std::move(request);
        if (!alive) co_return;
        // A failed request leaves the panel's lines as they are; an answer without a list is
        // loaded as an empty one.
        if (answer.isRight()) aggregate_.loadSkuEntities(answer.right().value_or(std::vector<SkuEntity>{}));
    }

    auto next = withLines(state());
    next.orderNumber = aggregate_.orderNumber;
    next.loading = false;
    next.shippingAddress = panel.shippingAddress;
    next.deliveryMethod = panel.deliveryMethod;
    next.customerCustomFieldsValueMap = salesCreationValueMap(panel.userField);
    emit(std::move(next));
    // Comes after the emit on purpose, since the check looks at the customer and address in the
    // emitted state.
    loadShippingAddressWhenMissing();
}

// Prepares a new order in three steps: it reports what an earlier save left behind, takes over the
// customer's values when the panel brings one, and then fetches the order number and the
// configuration.
QCoro::Task<> SalesOrdersCreationBloc::initialNew() {
    const auto alive = lifetime();
    if (auto api = api_) {
        // told what a save of an earlier program booked before a new number is offered
        auto telling = save_.tellLeftOver(*api);
        co_await std::move(telling);
        if (!alive) co_return;
    }
    if (const auto* byCustomer = std::get_if<SalesOrdersCreationByCustomer>(&panel_)) {
        CustomerEntity customer;
        customer.id = byCustomer->customerId;
        customer.name = byCustomer->customerName;
        if (byCustomer->currency) {
            customer.currencyCode = byCustomer->currency->currencyCode;
            customer.currencyId = byCustomer->currency->id;
        }
        customer.currencyDTO = byCustomer->currency;
        customer.gradeData = byCustomer->priceGrade;
        customer.userField =
            List<CustomFieldValueEntity>(byCustomer->userField.begin(), byCustomer->userField.end());
        aggregate_.priceGrade = byCustomer->priceGrade;
        aggregate_.selectCustomer(customer);
        // Set after selectCustomer, so the panel's currency is the one that stands, whatever
        // selecting the customer did. An absent currency clears it here.
        aggregate_.currency = byCustomer->currency;
        if (byCustomer->peopleId)
            aggregate_.selectEmployee(
                EmployeeEntity{.id = *byCustomer->peopleId, .name = byCustomer->salesmanName.value_or("")});
        auto values = state();
        values.customerCustomFieldsValueMap = salesCreationValueMap(byCustomer->userField);
        emit(std::move(values));
        // the built customer carries the panel's values, so they stand after its event too
        add(SalesOrdersDidSelectedCustomer{customer});
        // Starts the chain of rate request and price refresh. Without a currency there is no rate
        // to ask for and the event is left out.
        if (customer.currencyDTO) add(SalesOrdersDidSelectedCurrency{*customer.currencyDTO, false});
    }

    auto repository = goodsRepository_;
    auto config = remoteConfig_;
    std::string number;
    if (repository) {
        // the number and the configuration are asked for together
        auto numberRequest = repository->nextSaleOrderNumber();
        auto configRequest = config->refreshBusinessConfig();
        const auto numberAnswer = co_await std::move(numberRequest);
        const auto configAnswer = co_await std::move(configRequest);
        (void)configAnswer;
        if (!alive) co_return;
        // A failed answer leaves the number empty. If validate() then reports it as missing at
        // save time, confirmInputPasses asks for another.
        if (numberAnswer.isRight()) number = numberAnswer.right().value_or("");
    }
    aggregate_.orderNumber = number;
    aggregate_.setStartDate(QDateTime::currentDateTime());
    // Read after the refresh has been awaited, so the new configuration applies. Without a
    // repository there was no refresh, and the values the manager already holds are used.
    goodPriceInTax_ = config->isGoodPriceInTax();
    aggregate_.includeTax = goodPriceInTax_;
    aggregate_.showTax = config->isAppShowTax();
    (void)aggregate_.recalculate();

    auto next = withLines(state());
    next.orderNumber = aggregate_.orderNumber;
    next.deliveryMethod = kSalesOrderDeliveryByCarrier;
    emit(std::move(next));
    loadShippingAddressWhenMissing();
}

// The custom values are replaced as a whole, so a customer without any clears those of the one
// before. The address is asked for again in every case, because the one shown belonged to the
// earlier choice.
void SalesOrdersCreationBloc::onSelectedCustomer(const SalesOrdersDidSelectedCustomer& event) {
    aggregate_.selectCustomer(event.customer);
    auto next = withDocument(state());
    next.customerCustomFieldsValueMap = salesCreationValueMap(
        event.customer.userField ? std::vector<CustomFieldValueEntity>(event.customer.userField->begin(),
                                                                       event.customer.userField->end())
                                 : std::vector<CustomFieldValueEntity>{});
    emit(std::move(next));
    add(SalesOrdersLoadCustomerShippingAddressEvent{});
}

// First link of a chain: this event asks for the rate, the rate event stores it, and the refresh
// event recalculates the prices. keepPrice is handed along all of it, and saveLoading goes on now
// so that it is already set when the request begins.
void SalesOrdersCreationBloc::onSelectedCurrency(const SalesOrdersDidSelectedCurrency& event) {
    aggregate_.currency = event.currency;
    auto next = withDocument(state());
    next.saveLoading = true;
    emit(std::move(next));
    add(SalesOrdersLoadExchangeRateEvent{event.currency.id, event.keepPrice});
}

QCoro::Task<> SalesOrdersCreationBloc::onLoadExchangeRate(const SalesOrdersLoadExchangeRateEvent& event) {
    const auto alive = lifetime();
    // Copied before the first wait, so later steps do not rely on the event still being there.
    const bool keepPrice = event.keepPrice;
    auto loading = state();
    loading.saveLoading = true;
    emit(std::move(loading));
    auto api = api_;
    if (!api) {
        // nowhere to ask: the rate stays, the prices are still refreshed
        auto done = state();
        done.saveLoading = false;
        emit(std::move(done));
        add(SalesOrdersRefreshPrice{keepPrice});
        co_return;
    }
    auto request = getLastNewExchangeRate(*api, event.currencyId);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    // Each way out from here switches saveLoading off and queues a price refresh, directly after a
    // failure or by way of the rate event. After a failure the old rate stays in the aggregate.
    auto done = state();
    done.saveLoading = false;
    if (answer.isLeft()) {
        showErpMessage(answer.left().message);
        emit(std::move(done));
        add(SalesOrdersRefreshPrice{keepPrice});
        co_return;
    }
    emit(std::move(done));
    add(SalesOrdersUpdateRateEvent{ExChangeRateLatestOperation{answer.right()}, keepPrice});
}

// The rate has to be in the aggregate before the refresh is queued, since the refresh works on
// what the aggregate holds.
void SalesOrdersCreationBloc::onUpdateExchangeRate(const SalesOrdersUpdateRateEvent& event) {
    aggregate_.setRateOperation(event.operation);
    emit(withDocument(state()));
    add(SalesOrdersRefreshPrice{event.keepPrice});
}

// Emits with the lines, because refreshed prices show up in them and not only in the totals.
void SalesOrdersCreationBloc::onRefreshPrice(const SalesOrdersRefreshPrice& event) {
    (void)aggregate_.refreshPrice(event.keepPrice);
    emit(withLines(state()));
}

// The refresh is queued with keepPrice false, so it is not asked to hold on to the present prices.
void SalesOrdersCreationBloc::onSelectPriceGrade(const SalesOrdersSelectPriceGrade& event) {
    aggregate_.priceGrade = event.priceGrade;
    emit(withLines(state()));
    add(SalesOrdersRefreshPrice{false});
}

void SalesOrdersCreationBloc::onSelectedWarehouse(const SalesOrdersDidSelectedWarehouse& event) {
    aggregate_.selectWarehouse(event.warehouse);
    emit(withLines(state()));
}

void SalesOrdersCreationBloc::onUpdateSkuList(const SalesOrdersUpdateSkuList& event) {
    (void)aggregate_.updateSkuList(event.skuList);
    emit(withLines(state()));
}

// Goes straight through the handler that sets the whole list, without queueing an event, so
// scanned goods are treated like a list confirmed on the goods page.
void SalesOrdersCreationBloc::onScanGoodsList(const SalesOrdersScanGoodsList& event) {
    onUpdateSkuList(SalesOrdersUpdateSkuList{event.list});
}

// Hands the lines to the aggregate as additions, while onUpdateSkuList gives it a complete list.
void SalesOrdersCreationBloc::onAddSkuList(const SalesOrdersAddSkuList& event) {
    (void)aggregate_.addSkuList(event.skuList);
    emit(withLines(state()));
}

void SalesOrdersCreationBloc::onUpdateIndexItem(const SalesOrdersUpdateIndexSkuItem& event) {
    // A line may have been removed since the event was made. With 3 lines the valid indexes are 0
    // to 2, and index 3 is dropped without a message.
    if (event.index >= aggregate_.skuList().size()) return;
    (void)aggregate_.updateIndexItem(event.index, event.skuItem);
    emit(withLines(state()));
}

void SalesOrdersCreationBloc::onRemoveIndexItem(const SalesOrdersRemoveIndexItem& event) {
    if (event.index >= aggregate_.skuList().size()) return;
    (void)aggregate_.removeIndexItem(event.index);
    emit(withLines(state()));
}

// The adjustment acts on the totals, so the header values are enough and the lines keep their
// version.
void SalesOrdersCreationBloc::onUpdateAdjustment(const SalesOrdersUpdateAdjustment& event) {
    (void)aggregate_.updateAdjustment(event.adjustment);
    emit(withDocument(state()));
}

void SalesOrdersCreationBloc::onSelectedEmployee(const SalesOrdersDidSelectedEmployee& event) {
    aggregate_.selectEmployee(event.employee);
    emit(withDocument(state()));
}

void SalesOrdersCreationBloc::onUpdateDate(const SalesOrdersSelectedDate& event) {
    if (event.isStartDate)
        aggregate_.setStartDate(event.date);
    else
        aggregate_.setEndDate(event.date);
    emit(withDocument(state()));
}

// One handler serves the text fields: the event names its target by a pointer to a state member,
// and the text is written through it. An event without a target is ignored.
void SalesOrdersCreationBloc::onFieldChanged(const SalesOrdersFieldChanged& event) {
    if (!event.field) return;
    auto next = state();
    next.*event.field = event.text;
    // the checks and the save read the aggregate's number; a fetched one stays there until typing
    if (event.field == &SalesOrdersCreationState::orderNumber) aggregate_.orderNumber = event.text;
    emit(std::move(next));
}

// Works as a toggle: choosing method 1 while 1 is set clears it, and choosing 1 while 2 is set
// changes it to 1.
void SalesOrdersCreationBloc::onDeliveryMethod(const SalesOrdersDeliveryMethodChangedEvent& event) {
    auto next = state();
    if (next.deliveryMethod == event.method)
        next.deliveryMethod.reset();
    else
        next.deliveryMethod = event.method;
    emit(std::move(next));
}

void SalesOrdersCreationBloc::onShippingAddress(const SalesOrdersShippingAddressChangedEvent& event) {
    emitWith(&SalesOrdersCreationState::shippingAddress, event.data);
}

QCoro::Task<> SalesOrdersCreationBloc::onLoadCustomerShippingAddress(
    const SalesOrdersLoadCustomerShippingAddressEvent&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    // Read before the request; without a customer, or with one that has no id, the list is asked
    // for with 0.
    const int64_t customerId = state().customer ? state().customer->id.value_or(0) : 0;
    auto request = deliveryAddressList(*api, customerId);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    auto next = state();
    // Cleared before the answer is searched, so a failed request or a list without a default
    // leaves no address instead of the previous customer's.
    next.shippingAddress.reset();
    if (answer.isRight() && answer.right())
        for (const auto& address : *answer.right())
            if (address.isDefault == 1) {
                // The first address marked as default wins, and later ones are not looked at.
                next.shippingAddress = address;
                break;
            }
    emit(std::move(next));
}

QCoro::Task<> SalesOrdersCreationBloc::onLoadCustomerCustomField(
    const SalesOrdersLoadCustomerCustomFieldEvent&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto request = userDefinedConfigByModule(*api, "customer");
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    // A failed request stores an empty list, so the form then has no custom field definitions to
    // show or check.
    emitWith(&SalesOrdersCreationState::customerCustomFields,
             answer.isRight() ? answer.right().value_or(std::vector<CustomFieldEntity>{})
                              : std::vector<CustomFieldEntity>{});
}

void SalesOrdersCreationBloc::onCustomerCustomFieldChanged(
    const SalesOrdersCustomerCustomFieldChangedEvent& event) {
    auto next = state();
    // Keyed by the field's own key, the same way the values of a chosen customer are stored; a
    // second change of a field replaces the first.
    next.customerCustomFieldsValueMap[event.field.field] = event.value;
    emit(std::move(next));
}

// Only the deletion of the address now shown matters. Asking for the list again then picks the
// customer's default address, or none.
void SalesOrdersCreationBloc::onShippingAddressDeleted(const ShippingAddressDeleteEvent& event) {
    if (isClosed()) return;
    const auto& address = state().shippingAddress;
    if (address && address->id == event.addressId) add(SalesOrdersLoadCustomerShippingAddressEvent{});
}

// Takes the first recognised order and applies it as ordinary events: warehouse, lines, then
// customer. Without a customer id the first two still take effect and the form keeps its present
// customer.
QCoro::Task<> SalesOrdersCreationBloc::onRarizUzive(const SalesOrdersRarizUziveEvent& event) {
    const auto alive = lifetime();
    const auto first = orderAssistantFirstOrder(event.list);
    if (!first) co_return;
    // An order without a warehouse yields an empty one, which is still selected and written into
    // the lines.
    const auto place = orderAssistantWarehouse(*first).value_or(OrderAssistantWarehouse{});
    const WarehouseEntity warehouse{.id = place.warehouseId, .name = place.warehouseName};
    add(SalesOrdersDidSelectedWarehouse{warehouse});
    if (first->goodVOs) {
        std::vector<SkuItem> lines;
        for (const auto& goods : *first->goodVOs)
            lines.push_back(orderAssistantSkuItem(goods, aggregate_, warehouse));
        add(SalesOrdersAddSkuList{std::move(lines)});
    }
    if (!first->customerId) co_return;
    auto api = api_;
    if (!api) co_return;
    auto request = customerInfo(*api, *first->customerId);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    if (answer.isLeft()) {
        if (!recoverFromDocumentNotFound(answer.left(), DocumentModule::salesOrder))
            showErpMessage(answer.left().message);
        co_return;
    }
    if (!answer.right()) {
        // an id the recognition read but the server does not know never becomes the order's customer
        core_module::showToast(erp_module::ErpTexts().please_select_customer());
        co_return;
    }
    const CustomerEntity customer = *answer.right();
    // The grade comes before the customer and the currency. The lines built above used the form's
    // earlier grade, and the price refresh that this event queues brings them to the customer's
    // own.
    add(SalesOrdersSelectPriceGrade{customer.gradeData});
    add(SalesOrdersDidSelectedCustomer{customer});
    // A customer without currency details leaves the order's currency and rate as they are.
    if (customer.currencyDTO) add(SalesOrdersDidSelectedCurrency{*customer.currencyDTO, false});
}

// Saves in a fixed order: input checks, exchange rate, request body, credit limit, and the request
// itself. Each step may end the save, and the form stays open unless the last one succeeds.
QCoro::Task<> SalesOrdersCreationBloc::onConfirm(const SalesOrdersConfirm& event) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    // Copied from the event before the first wait, because the files are needed only after the
    // checks have finished.
    const std::vector<core_module::PavuImageEntity> files = event.files;
    auto checking = confirmInputPasses();
    const bool passes = co_await std::move(checking);
    if (!passes || !alive) co_return;

    const bool multiCurrency = currentCompanyMultiCurrency() == 1;
    if (salesOrdersSaveStopsForRate(aggregate_.rateOperation(), multiCurrency)) co_return;
    const auto* editing = std::get_if<SalesOrdersEditing>(&panel_);
    // An empty id means a new order. The same value later tells the credit check, the save and the
    // success events which of the two cases this is.
    const std::optional<int64_t> editedId = editing ? std::optional<int64_t>(editing->id) : std::nullopt;
    const SalesOrdersSaveInput input{
        .editedId = editedId, .goodPriceInTax = goodPriceInTax_, .multiCurrency = multiCurrency};
    // The body is built before the credit check, so what is saved is the input as it stood here,
    // even if the form changes while the check runs. A body that cannot be made ends the save
    // before saveLoading is set.
    auto body = salesOrdersSaveVo(aggregate_, state(), files, input).toJson();
    if (body.isLeft()) {
        showErpMessage(body.left().what());
        co_return;
    }
    // From here on, each way out with the bloc still open has to switch this off again; otherwise
    // the form would keep showing a running save.
    emitSaveLoading(true);

    // A customer without an id gives 0, and then there is nobody to check a limit for, so the save
    // goes on without it.
    const int64_t customerId = aggregate_.customer() ? aggregate_.customer()->id.value_or(0) : 0;
    if (customerId != 0) {
        auto asking = creditLimitAllows(customerId, editedId);
        const bool allowed = co_await std::move(asking);
        if (!alive) co_return;
        if (!allowed) {
            emitSaveLoading(false);
            co_return;
        }
    }

    auto saving = saleOrderSaveForApp(*api, std::move(body).right(), save_, editedId.has_value());
    const auto answer = co_await std::move(saving);
    if (!alive) co_return;
    if (answer.isLeft()) {
        if (!recoverFromDocumentNotFound(answer.left(), DocumentModule::salesOrder))
            showErpMessage(answer.left().message);
        // Tested a second time because handling a vanished document may have closed the form since
        // the test above.
        if (alive) emitSaveLoading(false);
        co_return;
    }
    saveSucceeded(customerId, editedId);
}

// Checks the tax of the lines, then the document, then the custom fields, and stops at the first
// failure, so the user sees one message at a time.
QCoro::Task<bool> SalesOrdersCreationBloc::confirmInputPasses() {
    const auto alive = lifetime();
    if (toastFirstLineMissingTax(aggregate_.skuList())) co_return false;
    const auto valid = aggregate_.validate();
    if (valid.isLeft()) {
        const SalesOrdersCreationException missing = valid.left();
        auto repository = goodsRepository_;
        if (std::holds_alternative<OrderNoNoneException>(missing) && repository) {
            // kept in the aggregate only: the next "Save" uses it while the field stays empty
            auto request = repository->nextSaleOrderNumber();
            const auto number = co_await std::move(request);
            if (!alive) co_return false;
            // Even when a number arrives this save ends with the message, and the user has to save
            // again. If the request fails the number is empty, and the next save can ask anew.
            aggregate_.orderNumber = number.isRight() ? number.right().value_or("") : std::string();
        }
        core_module::showToast(messageOf(missing));
        co_return false;
    }
    // No wait follows, so this reference into the state stays valid until the function returns.
    const auto& current = state();
    if (const auto failure =
            customFieldFailure(current.customerCustomFields, current.customerCustomFieldsValueMap)) {
        core_module::showToast(*failure);
        co_return false;
    }
    co_return true;
}

// A new order is checked without an id. The amount is the aggregate's present total, and the
// number is the one the aggregate holds, whether typed or fetched.
QCoro::Task<bool> SalesOrdersCreationBloc::creditLimitAllows(int64_t customerId,
                                                             std::optional<int64_t> editedId) {
    return creditLimitPasses(api_,
                             {.customerId = customerId,
                              .id = editedId,
                              .number = aggregate_.orderNumber,
                              .total = aggregate_.totalAmount()},
                             lifetime());
}

// Announces the save before leaving. For an edited order the event carries its id, so an open
// detail page with the same id reloads; with id 7 only the page of order 7 reacts. A new order has
// no such page, and its event carries no id.
void SalesOrdersCreationBloc::saveSucceeded(int64_t customerId, std::optional<int64_t> editedId) {
    core_module::showToast(erp_module::ErpTexts().success());
    core_module::EventHub::fire(CustomerInfoRefreshEvent{customerId});
    if (editedId)
        core_module::EventHub::fire(SalesOrdersEditSuccessEvent{*editedId});
    else
        core_module::EventHub::fire(SalesOrdersCreateSuccessEvent{});
    // Switched off before the pop, since the pop may take this form with it; nothing of the bloc
    // is used afterwards.
    emitSaveLoading(false);
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

// Changes this one field on the current state, so it can be called at any point of a save without
// losing other values.
void SalesOrdersCreationBloc::emitSaveLoading(bool saving) {
    emitWith(&SalesOrdersCreationState::saveLoading, saving);
}

}  // namespace erp_module
