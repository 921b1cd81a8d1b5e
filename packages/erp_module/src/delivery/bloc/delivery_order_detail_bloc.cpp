/*
 * Loads a delivery order with its relations and custom fields, and carries out its shipment,
 * revocation and deletion. Shipping and revoking both go through examine, which differs only in
 * the status it sends and announces success on EventHub. This bloc listens to that same
 * announcement and reloads itself when the id matches. Every handler that goes on after a co_await
 * takes lifetime() first and tests it before touching the bloc, because the page may be closed
 * while a request runs.
 */
#include "erp_module/src/delivery/bloc/delivery_order_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/delivery/api/erp_delivery_api.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/credit_limit_result.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// The two statuses examine sends: 1 when shipping, 0 when revoking.
constexpr int64_t kDeliveryOrderShip = 1;
constexpr int64_t kDeliveryOrderRevoke = 0;
constexpr int64_t kDeliveryOrderRemind = 1;
constexpr int64_t kDeliveryOrderLimitType = 2;

// Does nothing when no navigator is registered.
void deliveryOrderLeave() {
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace

QString DeliveryOrderDetailState::toString() const {
    return core_module::stateText(*this);
}

// Registers the handlers before adding the three loading events, so that each event finds its
// handler.
DeliveryOrderDetailBloc::DeliveryOrderDetailBloc(int64_t id)
    : SaleDocumentDetailBloc(DeliveryOrderDetailState{}, id, DocumentModule::deliveryOrder,
                             core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<DeliveryOrderDetailLoadData>(&DeliveryOrderDetailBloc::onLoadData);
    on<DeliveryOrderDetailLoadRelationList>(&DeliveryOrderDetailBloc::onLoadRelationList);
    on<DeliveryOrderDetailDelete>(&DeliveryOrderDetailBloc::onDelete);
    on<DeliveryOrderDetailRevoke>(&DeliveryOrderDetailBloc::onRevoke);
    on<DeliveryOrderDetailShip>(&DeliveryOrderDetailBloc::onShip);
    on<DeliveryOrderDetailLoadCustomField>(&DeliveryOrderDetailBloc::onLoadCustomField);
    add(DeliveryOrderDetailLoadData{});
    add(DeliveryOrderDetailLoadRelationList{});
    add(DeliveryOrderDetailLoadCustomField{});
    // The callback captures `this`, so the subscription is put in the bloc's dispose bag rather
    // than left to live on its own.
    disposeBag().add(core_module::EventHub::on<DeliveryOrdersEditSuccessEvent>().listen(
        [this](const DeliveryOrdersEditSuccessEvent& event) { onEdited(event); }));
    if (!api_) return;
    auto config = core_module::DI::tryGet<RemoteConfigManager>();
    // A registered manager is preferred; otherwise a new one is made around this bloc's service.
    // Ownership moves into the call, and construction does not wait for the refresh.
    if (!config) config = std::make_shared<RemoteConfigManager>(api_);
    RemoteConfigManager::refreshUnwaited(std::move(config));
}

DeliveryOrderDetailBloc::~DeliveryOrderDetailBloc() {
    if (!isClosed()) close();
}

// Edits of other orders are ignored. The document and its relations are loaded again, but not the
// custom fields.
void DeliveryOrderDetailBloc::onEdited(const DeliveryOrdersEditSuccessEvent& event) {
    if (event.orderId != id_ || isClosed()) return;
    add(DeliveryOrderDetailLoadData{});
    add(DeliveryOrderDetailLoadRelationList{});
}

QCoro::Task<> DeliveryOrderDetailBloc::onLoadData(const DeliveryOrderDetailLoadData&) {
    const auto alive = lifetime();
    // a failure must not leave the page spinning
    auto loading =
        loadDocument([](zq_http_kit::ApiService& api, int64_t id) { return saleOutboundOrderInfo(api, id); },
                     FailedLoad::stopsLoading);
    auto loaded = co_await std::move(loading);
    // An empty result emits nothing, and neither does an answer that arrives after the bloc has
    // gone.
    if (loaded && alive) emit(std::move(*loaded));
}

QCoro::Task<> DeliveryOrderDetailBloc::onLoadRelationList(const DeliveryOrderDetailLoadRelationList&) {
    auto loading =
        loadRelations([](zq_http_kit::ApiService& api,
                         int64_t id) { return billRelationList(api, kSaleOutboundRelationType, id); },
                      RelationDetailScreen::saleOutboundOrder);
    co_await std::move(loading);
}

QCoro::Task<> DeliveryOrderDetailBloc::onLoadCustomField(const DeliveryOrderDetailLoadCustomField&) {
    auto loading = loadCustomerCustomFields();
    co_await std::move(loading);
}

// This is a plain function, not a coroutine: the form is read in full while the arguments are
// built, so the pointer into the state is not used here after a suspension. Without a loaded form
// the check still runs, with customer 0, no id, an empty number and a total of "0".
QCoro::Task<bool> DeliveryOrderDetailBloc::creditLimitAllows() {
    const DeliveryInfoForm* form = state().form();
    return creditLimitPasses(api_,
                             {.customerId = form ? form->customerId.value_or(0) : 0,
                              .id = form ? form->id : std::nullopt,
                              .number = form ? form->number.value_or(std::string()) : std::string(),
                              .total = form ? data_module::numberText(form->actual) : std::string("0"),
                              .remind = kDeliveryOrderRemind,
                              .limitType = kDeliveryOrderLimitType,
                              .overlay = true},
                             lifetime());
}

// False covers both a request that was not taken and a bloc that closed meanwhile, so callers can
// stop on it without telling the two apart. The status is captured by value because the lambda is
// handed on to act.
QCoro::Task<bool> DeliveryOrderDetailBloc::examine(int64_t changeStatus) {
    const auto alive = lifetime();
    auto sending = act([changeStatus](zq_http_kit::ApiService& api, int64_t id) {
        return saleOutboundOrderExamine(api, {id}, changeStatus);
    });
    const auto outcome = co_await std::move(sending);
    if (outcome != Outcome::taken || !alive) co_return false;
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    // Reaches this bloc too: onEdited finds its own id and reloads the page with the new status.
    core_module::EventHub::fire(DeliveryOrdersEditSuccessEvent{id_});
    co_return true;
}

// The credit check must finish before the status is sent. A refusal, or a page closed during the
// check, ends here with nothing shipped. The result of examine is not needed, since the event it
// fires brings the reload and the page stays open.
QCoro::Task<> DeliveryOrderDetailBloc::onShip(const DeliveryOrderDetailShip&) {
    const auto alive = lifetime();
    if (!api_) co_return;
    auto checking = creditLimitAllows();
    const bool allowed = co_await std::move(checking);
    if (!allowed || !alive) co_return;
    auto sending = examine(kDeliveryOrderShip);
    co_await std::move(sending);
}

QCoro::Task<> DeliveryOrderDetailBloc::onRevoke(const DeliveryOrderDetailRevoke&) {
    const auto alive = lifetime();
    if (!api_) co_return;
    // revoking lowers the customer's exposure: no credit check may hold it up
    auto sending = examine(kDeliveryOrderRevoke);
    const bool taken = co_await std::move(sending);
    // Unlike a shipment, a successful revocation leaves the page.
    if (taken && alive) deliveryOrderLeave();
}

QCoro::Task<> DeliveryOrderDetailBloc::onDelete(const DeliveryOrderDetailDelete&) {
    const auto alive = lifetime();
    auto sending =
        act([](zq_http_kit::ApiService& api, int64_t id) { return saleOutboundOrderDestroy(api, {id}); });
    const auto outcome = co_await std::move(sending);
    if (outcome != Outcome::taken || !alive) co_return;
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    // The creation event is fired here, not the edit event that onEdited listens to, so this bloc
    // does not try to reload the order it has just deleted.
    core_module::EventHub::fire(DeliveryOrdersCreateSuccessEvent{});
    deliveryOrderLeave();
}

}  // namespace erp_module
