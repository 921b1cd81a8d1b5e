/*
 * Keeps the state of the delivery order editor: customer, currency, prices, warehouse, lines and
 * totals. Handlers emit their change first and then queue the event that depends on it, so a new
 * currency leads to the exchange rate, then to repriced lines and last to new totals. Edits of the
 * lines take a shorter way through emitLinesOf, which puts lines and totals into one emission. The
 * figures behind the totals, adjustment included, live in figures_ beside the state, and setTotals
 * is where they are brought up to date. Handlers that wait for the server check that the bloc is
 * still alive before they use it again.
 */
#include "erp_module/src/delivery/bloc/delivery_orders_creation_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "erp_module/src/address/address_events.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/goods_picking/goods_picking_events.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/http/goods_repository.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/src/pricing/sales_document_pricing.h"
#include "erp_module/src/ui/sales_page_helpers.h"
#include "zq_http_kit/src/api_service.h"

#include <atomic>
#include <charconv>

namespace erp_module {

namespace {

// Kept apart from the sales order editor's tokens, which count up from 1.
uint64_t deliveryCreationNextToken() {
    // One counter serves every editor in the process, and the atomic increment gives each a
    // different token. The first is 2^62, or 4611686018427387904.
    static std::atomic<uint64_t> next{uint64_t{1} << 62};
    return next++;
}

// The server sends level prices as floating-point numbers: their shortest decimal form.
std::string deliveryLevelPriceText(double price) {
    char buffer[64];
    // Fixed notation keeps exponents out of the price text: 8.5 gives "8.5", 3.0 gives "3" and
    // 100000.0 gives "100000".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

// A customer without custom fields gives an empty map.
std::map<std::string, std::string> deliveryValueMap(const CustomerEntity& customer) {
    std::map<std::string, std::string> values;
    if (customer.userField)
        for (const auto& field : *customer.userField) values[field.key] = field.value;  // a later pair wins
    return values;
}

// With three lines, 0 to 2 pass; an empty list accepts no index. The sign is tested before the
// cast, because a negative number would turn into a huge unsigned one.
bool deliveryIndexIn(int64_t index, const std::vector<SkuItem>& lines) {
    return index >= 0 && static_cast<std::size_t>(index) < lines.size();
}

}  // namespace

// Without an ApiService both api_ and goodsRepository_ stay null, so handlers that send requests
// have to test for it.
DeliveryOrderCreationBloc::DeliveryOrderCreationBloc(DeliveryOrderCreationPanel panel)
    : BaseBloc(DeliveryOrderCreationState{}),
      panel_(std::move(panel)),
      ownerToken_(deliveryCreationNextToken()),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()),
      goodsRepository_(api_ ? std::make_shared<GoodsRepository>(api_) : nullptr),
      remoteConfig_(RemoteConfigManager::registeredOrNew()) {
    // Only an editor opened on an existing order starts with a saved id.
    if (const auto* edit = std::get_if<DeliveryOrderPanelEdit>(&panel_)) savedId_ = edit->id;
    on<DeliveryOrderCreationInitial>(&DeliveryOrderCreationBloc::onInitial);
    on<DeliveryOrderRetry>(&DeliveryOrderCreationBloc::onRetry);
    on<DeliveryOrderFieldChanged>(&DeliveryOrderCreationBloc::onFieldChanged);
    on<DeliveryOrderDidSelectCustomer>(&DeliveryOrderCreationBloc::onSelectedCustomer);
    on<DeliveryOrderDidSelectCurrency>(&DeliveryOrderCreationBloc::onSelectedCurrency);
    on<DeliveryOrderLoadExchangeRate>(&DeliveryOrderCreationBloc::onLoadExchangeRate);
    on<DeliveryOrderUpdateRate>(&DeliveryOrderCreationBloc::onUpdateExchangeRate);
    on<DeliveryOrderRefreshPrice>(&DeliveryOrderCreationBloc::onRefreshPrice);
    on<DeliveryOrderSelectPriceGrade>(&DeliveryOrderCreationBloc::onSelectPriceGrade);
    on<DeliveryOrderDidSelectEmployee>(&DeliveryOrderCreationBloc::onSelectedEmployee);
    on<DeliveryOrderDidSelectWarehouse>(&DeliveryOrderCreationBloc::onSelectedWarehouse);
    on<DeliveryOrderUpdateSkuList>(&DeliveryOrderCreationBloc::onUpdateSkuList);
    on<DeliveryOrderScanGoodsList>(&DeliveryOrderCreationBloc::onScanGoodsList);
    on<DeliveryOrderUpdateIndexSkuItem>(&DeliveryOrderCreationBloc::onUpdateIndexItem);
    on<DeliveryOrderRemoveIndexItem>(&DeliveryOrderCreationBloc::onRemoveIndexItem);
    on<DeliveryOrderModifySkuBatch>(&DeliveryOrderCreationBloc::onModifySkuBatch);
    on<DeliveryOrderModifySkuSerials>(&DeliveryOrderCreationBloc::onModifySkuSerials);
    on<DeliveryOrderUpdateAdjustment>(&DeliveryOrderCreationBloc::onUpdateAdjustment);
    on<DeliveryOrderUpdateCosts>(&DeliveryOrderCreationBloc::onUpdateCosts);
    on<DeliveryOrderSelectedDate>(&DeliveryOrderCreationBloc::onUpdateDate);
    on<DeliveryOrderDeliveryMethodChanged>(&DeliveryOrderCreationBloc::onDeliveryMethod);
    on<DeliveryOrderShippingAddressChanged>(&DeliveryOrderCreationBloc::onShippingAddress);
    on<DeliveryOrderCarrierChanged>(&DeliveryOrderCreationBloc::onCarrierChanged);
    on<DeliveryOrderLoadCustomerShippingAddress>(&DeliveryOrderCreationBloc::onLoadCustomerShippingAddress);
    on<DeliveryOrderCustomerCustomFieldChanged>(&DeliveryOrderCreationBloc::onCustomerCustomFieldChanged);
    on<DeliveryOrderGoodPriceInTaxChanged>(&DeliveryOrderCreationBloc::onGoodPriceInTaxChanged);
    on<DeliveryOrderUpdateStaticTotal>(&DeliveryOrderCreationBloc::onUpdateStaticTotal);
    on<DeliveryOrderConfirm>(&DeliveryOrderCreationBloc::onConfirm);
    // Added after all the registrations above, so the first event already has its handler. onRetry
    // adds the same event to start over.
    add(DeliveryOrderCreationInitial{});

    // Only the deletion of the address currently chosen matters here. The customer's addresses are
    // then loaded again, which replaces the deleted one with the default address or with none.
    disposeBag().add(core_module::EventHub::on<ShippingAddressDeleteEvent>().listen(
        [this](const ShippingAddressDeleteEvent& event) {
            const auto& current = state();
            if (isClosed() || !current.shippingAddress || current.shippingAddress->id != event.addressId)
                return;
            if (current.customer && current.customer->id)
                add(DeliveryOrderLoadCustomerShippingAddress{*current.customer->id});
        }));
    // The event reaches every open editor, so the token decides whose goods these are. Without the
    // comparison, lines confirmed for one order would also replace those of another.
    disposeBag().add(core_module::EventHub::on<SalesOrdersGoodsListConfirmSuccessEvent>().listen(
        [this](const SalesOrdersGoodsListConfirmSuccessEvent& event) {
            if (!isClosed() && event.ownerToken == ownerToken_)
                add(DeliveryOrderUpdateSkuList{event.skuList});
        }));
}

DeliveryOrderCreationBloc::~DeliveryOrderCreationBloc() {
    if (!isClosed()) close();
}

// Worked out from figures_ as the last successful setTotals left them, together with the tax
// switch of the current state. onUpdateAdjustment uses it as the limit for a new adjustment.
std::string DeliveryOrderCreationBloc::totalBeforeAdjustment() const {
    return deliveryOrderTotalBeforeAdjustment(state().goodPriceInTax, figures_);
}

std::string DeliveryOrderCreationBloc::amountExcludingTax() const {
    return deliveryOrderAmountExcludingTax(state().goodPriceInTax, figures_);
}

void DeliveryOrderCreationBloc::emitLines(std::vector<SkuItem> lines, bool recompute) {
    auto next = state();
    next.skuList = std::move(lines);
    emitLinesOf(std::move(next), recompute);
}

// Takes a whole state so that a caller can change more than the lines before the single emission.
// The totals are computed on `next` before it is emitted, so listeners do not see new lines beside
// old totals.
void DeliveryOrderCreationBloc::emitLinesOf(DeliveryOrderCreationState next, bool recompute) {
    ++next.version;
    if (recompute) setTotals(next);
    emit(std::move(next));
}

void DeliveryOrderCreationBloc::onRetry(const DeliveryOrderRetry&) {
    add(DeliveryOrderCreationInitial{});
}

// The event carries a pointer to a member of the state, which lets one handler serve many text
// fields. A null pointer is ignored, since writing through it would be undefined behaviour.
void DeliveryOrderCreationBloc::onFieldChanged(const DeliveryOrderFieldChanged& event) {
    if (!event.field) return;
    emitWith([&](DeliveryOrderCreationState& next) { next.*event.field = event.text; });
}

// The whole value map is replaced, so nothing entered for the previous customer carries over to
// the new one. Addresses can be loaded only when the customer has an id.
void DeliveryOrderCreationBloc::onSelectedCustomer(const DeliveryOrderDidSelectCustomer& event) {
    auto values = deliveryValueMap(event.customer);
    if (event.customer.id) add(DeliveryOrderLoadCustomerShippingAddress{*event.customer.id});
    emitWith([&](DeliveryOrderCreationState& next) {
        next.customer = event.customer;
        next.customerCustomFieldsValueMap = std::move(values);
    });
}

// The currency is shown at once, before its rate is known. keepPrice travels unchanged through the
// rate events to onRefreshPrice, where it takes effect.
void DeliveryOrderCreationBloc::onSelectedCurrency(const DeliveryOrderDidSelectCurrency& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.currency = event.currency; });
    add(DeliveryOrderLoadExchangeRate{event.currency.id, event.keepPrice});
}

// Every way through an open bloc ends in a repricing: with the new rate on success, and with the
// rate already in force when there is no service or the request fails.
QCoro::Task<> DeliveryOrderCreationBloc::onLoadExchangeRate(const DeliveryOrderLoadExchangeRate& event) {
    const auto alive = lifetime();
    // Copied before the first suspension, so that the code after the wait does not depend on the
    // event reference.
    const bool keepPrice = event.keepPrice;
    // This copy of the shared pointer keeps the service alive through the request even if the bloc
    // is destroyed meanwhile.
    auto api = api_;
    if (!api) {
        add(DeliveryOrderRefreshPrice{keepPrice});
        co_return;
    }
    core_module::ToastUtils::showLoading();
    auto request = getLastNewExchangeRate(*api, event.currencyId);
    const auto answer = co_await std::move(request);
    // Comes before the test of `alive`: otherwise closing the editor during the request would
    // leave the loading indicator on screen.
    core_module::ToastUtils::dismissLoading();
    if (!alive) co_return;
    if (answer.isLeft()) {
        core_module::ToastUtils::showMsg(QString::fromStdString(answer.left().message));
        add(DeliveryOrderRefreshPrice{keepPrice});
        co_return;
    }
    add(DeliveryOrderUpdateRate{ExChangeRateLatestOperation{answer.right()}, keepPrice});
}

void DeliveryOrderCreationBloc::onUpdateExchangeRate(const DeliveryOrderUpdateRate& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.rateOperation = event.operation; });
    add(DeliveryOrderRefreshPrice{event.keepPrice});
}

// Passes false for keepPrice because the purpose of choosing a grade is to replace the prices of
// the lines.
void DeliveryOrderCreationBloc::onSelectPriceGrade(const DeliveryOrderSelectPriceGrade& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.priceGrade = event.priceGrade; });
    add(DeliveryOrderRefreshPrice{false});
}

void DeliveryOrderCreationBloc::onRefreshPrice(const DeliveryOrderRefreshPrice& event) {
    const auto& current = state();
    const std::optional<int64_t> gradeId = current.priceGrade ? current.priceGrade->id : std::nullopt;
    // The callback gives the price each line starts from: the level price of the chosen grade, or
    // the line's sellerPrice when no grade is chosen or the line lacks that level. With grade 2
    // and levels 1 at 10.0 and 2 at 8.5 it returns "8.5"; a line with level 1 alone falls back to
    // its sellerPrice.
    auto lines = repricedLines(current.skuList, resolveExchangeRate(current.rateOperation), event.keepPrice,
                               [&gradeId](const SkuItem& line) {
                                   if (gradeId)
                                       for (const auto& level : line.priceLevelData)
                                           if (level.id == *gradeId)
                                               return deliveryLevelPriceText(level.price);
                                   return line.sellerPrice;
                               });
    emitWith([&](DeliveryOrderCreationState& next) { next.skuList = std::move(lines); });
    // Queued after the emission because the totals are computed from the lines in the state.
    add(DeliveryOrderUpdateStaticTotal{});
}

void DeliveryOrderCreationBloc::onSelectedEmployee(const DeliveryOrderDidSelectEmployee& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.employee = event.employee; });
}

// The chosen warehouse is written to the order and to every line in one emission, so the two do
// not disagree in between. A missing id becomes 0 and a missing name becomes empty text.
void DeliveryOrderCreationBloc::onSelectedWarehouse(const DeliveryOrderDidSelectWarehouse& event) {
    const int64_t id = event.warehouse.id.value_or(0);
    const std::string name = event.warehouse.name.value_or("");
    std::vector<SkuItem> lines;
    lines.reserve(state().skuList.size());
    for (const auto& line : state().skuList) {
        auto moved = line.copyWith({.warehouse = name, .warehouseId = id});
        moved.batch.reset();  // batches belong to a warehouse; serial numbers stay
        lines.push_back(std::move(moved));
    }
    emitWith([&](DeliveryOrderCreationState& next) {
        next.warehouse = event.warehouse;
        next.skuList = std::move(lines);
    });
}

void DeliveryOrderCreationBloc::onUpdateSkuList(const DeliveryOrderUpdateSkuList& event) {
    emitLines(event.skuList, true);
}

void DeliveryOrderCreationBloc::onScanGoodsList(const DeliveryOrderScanGoodsList& event) {
    emitLines(event.list, true);
}

// The edited line replaces the old one except for `relation`, which is kept from the old line
// whatever the event carries. The batch is dropped when the warehouse differs: moving from
// warehouse 3 to 7 clears it, while staying in 3 keeps the batch given by the event. The
// assignment to `old` comes last because both steps before it still read the old values.
void DeliveryOrderCreationBloc::onUpdateIndexItem(const DeliveryOrderUpdateIndexSkuItem& event) {
    emitLineChanged(event.index, true, [&](SkuItem& old) {
        SkuItem edited = event.skuItem;
        edited.relation = old.relation;
        if (edited.warehouseId != old.warehouseId) edited.batch.reset();
        old = std::move(edited);
    });
}

void DeliveryOrderCreationBloc::onRemoveIndexItem(const DeliveryOrderRemoveIndexItem& event) {
    // An index outside the list, for instance from a line already removed, is ignored; erasing
    // there would be undefined behaviour.
    if (!deliveryIndexIn(event.index, state().skuList)) return;
    auto next = state();
    next.skuList.erase(next.skuList.begin() + event.index);
    emitLinesOf(std::move(next), true);
}

void DeliveryOrderCreationBloc::onModifySkuBatch(const DeliveryOrderModifySkuBatch& event) {
    emitLineChanged(event.index, false, [&](SkuItem& line) { line.batch = event.batch; });
}

// The quantity follows the serial numbers: three serials make it 3, and an empty list makes it 0.
void DeliveryOrderCreationBloc::onModifySkuSerials(const DeliveryOrderModifySkuSerials& event) {
    emitLineChanged(event.index, true, [&](SkuItem& line) {
        line.serials = event.serials;
        line.quantity = core_module::QuantityElement::from(static_cast<int64_t>(event.serials.size()));
    });
}

// The limit is computed from the total before adjustment, so an earlier adjustment does not narrow
// the room for the new one. The capped value is stored in figures_, and the queued event then
// carries it into the rows of the state.
void DeliveryOrderCreationBloc::onUpdateAdjustment(const DeliveryOrderUpdateAdjustment& event) {
    figures_.adjustment = cappedAdjustment(event.adjustment, totalBeforeAdjustment());
    add(DeliveryOrderUpdateStaticTotal{});
}

void DeliveryOrderCreationBloc::onUpdateCosts(const DeliveryOrderUpdateCosts& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.costs = event.costs; });
    add(DeliveryOrderUpdateStaticTotal{});
}

void DeliveryOrderCreationBloc::onUpdateDate(const DeliveryOrderSelectedDate& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.dateTime = event.date; });
}

void DeliveryOrderCreationBloc::onDeliveryMethod(const DeliveryOrderDeliveryMethodChanged& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.deliveryMethod = event.method; });
}

void DeliveryOrderCreationBloc::onShippingAddress(const DeliveryOrderShippingAddressChanged& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.shippingAddress = event.data; });
}

void DeliveryOrderCreationBloc::onCarrierChanged(const DeliveryOrderCarrierChanged& event) {
    emitWith([&](DeliveryOrderCreationState& next) { next.carrier = event.carrier; });
}

// Picks the first address marked as default. If there is none, or the request fails, `chosen`
// stays empty and the emission clears the address shown.
QCoro::Task<> DeliveryOrderCreationBloc::onLoadCustomerShippingAddress(
    const DeliveryOrderLoadCustomerShippingAddress& event) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto request = deliveryAddressList(*api, event.customerId);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    std::optional<ShippingAddressEntity> chosen;
    if (answer.isRight() && answer.right())
        for (const auto& address : *answer.right())
            if (address.isDefault == 1) {
                chosen = address;
                break;
            }
    emitWith([&](DeliveryOrderCreationState& next) { next.shippingAddress = chosen; });
}

// Adds the value or overwrites the one under the same key. The map is the one onSelectedCustomer
// fills, so choosing a customer again discards what was typed.
void DeliveryOrderCreationBloc::onCustomerCustomFieldChanged(
    const DeliveryOrderCustomerCustomFieldChanged& event) {
    emitWith([&](DeliveryOrderCreationState& next) {
        next.customerCustomFieldsValueMap[event.field.field] = event.value;
    });
}

void DeliveryOrderCreationBloc::onGoodPriceInTaxChanged(const DeliveryOrderGoodPriceInTaxChanged& event) {
    // An unchanged switch causes neither an emission nor a new computation.
    if (event.goodPriceInTax == state().goodPriceInTax) return;
    emitWith([&](DeliveryOrderCreationState& next) { next.goodPriceInTax = event.goodPriceInTax; });
    add(DeliveryOrderUpdateStaticTotal{});
}

// Handlers whose change affects the totals without going through emitLinesOf queue this event,
// after their own change is in place.
void DeliveryOrderCreationBloc::onUpdateStaticTotal(const DeliveryOrderUpdateStaticTotal&) {
    emitWith([&](DeliveryOrderCreationState& next) { setTotals(next); });
}

// Fills `next` and updates figures_ but does not emit; that is left to the caller. The present
// figures_ go into the computation, which is how a stored adjustment takes part in the new totals.
void DeliveryOrderCreationBloc::setTotals(DeliveryOrderCreationState& next) {
    auto computed = deliveryOrderTotals(next, figures_, runningTotals_);
    if (computed.isLeft()) {
        // no rows until the lines' tax data are complete: the rows shown are always those of the
        // lines shown, never those of the lines before
        core_module::app_log::warn(QStringLiteral("delivery totals not recomputed"));
        // Only the rows are emptied. figures_ and expenseAmount keep their last computed values,
        // so totalBeforeAdjustment and amountExcludingTax go on answering from those.
        next.staticList.clear();
        return;
    }
    auto totals = std::move(computed).right();
    figures_ = totals.figures;
    next.expenseAmount = std::move(totals.expenseAmount);
    next.staticList = std::move(totals.rows);
}

}  // namespace erp_module
