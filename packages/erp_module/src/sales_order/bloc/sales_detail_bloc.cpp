/*
 * Drives the page of one sales order, from loading it to reviewing, closing, voiding, deleting,
 * printing and sharing it. The constructor registers the handlers and queues the first loads;
 * later work arrives as events too, including a reload when the event hub reports an edit of this
 * order. The handlers that change the order send their request through act() and go on only when
 * the outcome is taken. Handlers that touch the bloc after a co_await take a lifetime() token
 * first and test it afterwards, since the page may have closed meanwhile. New state is a changed
 * copy of state() that is then emitted.
 */
#include "erp_module/src/sales_order/bloc/sales_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/delivery/api/erp_delivery_api.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/credit_limit_result.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_order/api/erp_sales_order_api.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// Revoke and reopen share the value 0 but belong to different requests: the first pair goes to
// saleOrderExamine, the close and reopen pair to saleOrderCloseOrder.
constexpr int64_t kSalesDetailApprove = 1;
constexpr int64_t kSalesDetailRevoke = 0;
constexpr int64_t kSalesDetailClose = 2;
constexpr int64_t kSalesDetailReopen = 0;
constexpr int64_t kSalesDetailRemind = 1;
constexpr int64_t kSalesDetailLimitType = 0;

QString salesDetailPageStateText(SaleDetailPageState state) {
    switch (state) {
        case SaleDetailPageState::loading:
            return QStringLiteral("loading");
        case SaleDetailPageState::error:
            return QStringLiteral("error");
        // The last case breaks to the return below the switch. With no default label, a compiler
        // can warn when an enumerator is added and not handled here.
        case SaleDetailPageState::init:
            break;
    }
    return QStringLiteral("init");
}

// Gives the full name with its enum prefix, while the page state text above leaves the prefix to
// its caller. An unset status reads "null".
QString salesDetailStatusText(std::optional<SaleOrderStatus> status) {
    if (!status) return QStringLiteral("null");
    switch (*status) {
        case SaleOrderStatus::pendingApproval:
            return QStringLiteral("SaleOrderStatus.pendingApproval");
        case SaleOrderStatus::approved:
            return QStringLiteral("SaleOrderStatus.approved");
        case SaleOrderStatus::manualClose:
            return QStringLiteral("SaleOrderStatus.manualClose");
        case SaleOrderStatus::closed:
            return QStringLiteral("SaleOrderStatus.closed");
        case SaleOrderStatus::voided:
            break;
    }
    return QStringLiteral("SaleOrderStatus.voided");
}

QString salesDetailFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Empty both when no order is loaded and when the loaded order has no form, so callers need not
// tell the two apart.
std::optional<SaleOrderStatus> salesDetailStatusOf(const std::optional<SaleDetailInfoEntity>& data) {
    return data && data->form ? data->form->status() : std::nullopt;
}

}  // namespace

// The two lambdas supply the words for the enum fields; a loading page reads
// "SaleDetailPageState.loading".
QString SalesDetailState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](SaleDetailPageState page) {
                return QStringLiteral("SaleDetailPageState.") + salesDetailPageStateText(page);
            },
            [](const std::optional<SaleOrderStatus>& status) { return salesDetailStatusText(status); }});
}

QString SalesDetailLoadData::toString() const {
    return QStringLiteral("SalesDetailLoadData(id: %1)").arg(id);
}

QString SalesDetailReviewEvent::toString() const {
    return QStringLiteral("SalesDetailReviewEvent(isApprove: %1)").arg(salesDetailFlag(isApprove));
}

QString SalesDetailSwitchEvent::toString() const {
    return QStringLiteral("SalesDetailSwitchEvent(isOpen: %1)").arg(salesDetailFlag(isOpen));
}

QString SalesDetailInvalidEvent::toString() const {
    return QStringLiteral("SalesDetailInvalidEvent(reason: %1)").arg(reason);
}

// Handlers are registered before the first add, so the queued loads find them. The service comes
// from tryGet and may be null, which is why the handlers test api_ before they use it.
SalesDetailBloc::SalesDetailBloc(int64_t id, PrintPdfHelperParams pdf)
    : SaleDocumentDetailBloc(SalesDetailState{}, id, DocumentModule::salesOrder,
                             core_module::DI::tryGet<zq_http_kit::ApiService>()),
      pdf_(std::move(pdf)) {
    on<SalesDetailLoadData>(&SalesDetailBloc::handleLoadData);
    on<SalesRefreshRelatedEvent>(&SalesDetailBloc::handleRefreshRelated);
    on<SalesLoadCustomerCustomFieldEvent>(&SalesDetailBloc::handleLoadCustomerCustomField);
    on<SalesDetailReviewEvent>(&SalesDetailBloc::onReview);
    on<SalesDetailSwitchEvent>(&SalesDetailBloc::onRecordSwitch);
    on<SalesDetailDestroyEvent>(&SalesDetailBloc::onRecordDestroy);
    on<SalesDetailInvalidEvent>(&SalesDetailBloc::onRecordInvalid);
    on<SalesDetailPrintEvent>(&SalesDetailBloc::onPrint);
    on<SalesDetailShareEvent>(&SalesDetailBloc::onShare);
    add(SalesDetailLoadData{id_});
    add(SalesLoadCustomerCustomFieldEvent{});
    add(SalesRefreshRelatedEvent{});
    // The callback captures this, so the subscription is put in the dispose bag and does not stand
    // on its own.
    disposeBag().add(core_module::EventHub::on<SalesOrdersEditSuccessEvent>().listen(
        [this](const SalesOrdersEditSuccessEvent& event) { handleSalesOrdersEdit(event); }));
}

SalesDetailBloc::~SalesDetailBloc() {
    if (!isClosed()) close();
}

// Only pageState changes at the start, so an order already loaded stays in the state during a
// reload. Without a service the handler ends there and the page state remains loading.
QCoro::Task<> SalesDetailBloc::handleLoadData(const SalesDetailLoadData& event) {
    const auto alive = lifetime();
    auto loading = state();
    loading.pageState = SaleDetailPageState::loading;
    emit(std::move(loading));
    // The local copy of the pointer keeps the service alive while the coroutine is suspended.
    auto api = api_;
    if (!api) co_return;
    auto config = core_module::DI::tryGet<RemoteConfigManager>();
    // When no manager is registered, a temporary one does the refresh; the local pointer holds it
    // until the refresh has been awaited.
    if (!config) config = std::make_shared<RemoteConfigManager>(api);
    // both at once; the configuration's answer only renews the tax display switch
    auto asking = saleOrderInfo(*api, event.id);
    auto renewing = config->refreshBusinessConfig();
    // Both requests have been started by now, and both are awaited before the result is looked at.
    // A single lifetime test after the second await therefore covers them, and the order is shown
    // only once the configuration answer is in as well.
    auto result = co_await std::move(asking);
    co_await std::move(renewing);
    if (!alive) co_return;
    if (result.isLeft()) {
        // A true result means the failure has been dealt with, so no error page is emitted for it.
        if (saleDetailFailure(result.left(), module_)) co_return;
        auto failed = state();
        failed.pageState = SaleDetailPageState::error;
        emit(std::move(failed));
        co_return;
    }
    // The state is read again here instead of reusing the copy from before the awaits; that copy
    // would wipe out relations or custom fields another handler emitted in between.
    auto next = state();
    next.pageState = SaleDetailPageState::init;
    next.data = std::move(result.right());
    // Derived from next.data, because result was moved from on the line before. Setting both in
    // one emit keeps the status in step with the order.
    next.status = salesDetailStatusOf(next.data);
    emit(std::move(next));
}

// A failure goes to saleDetailFailure and its result is ignored, so this handler does not turn the
// page to error when only the related documents fail.
QCoro::Task<> SalesDetailBloc::handleRefreshRelated(const SalesRefreshRelatedEvent&) {
    auto loading =
        loadRelations([](zq_http_kit::ApiService& api,
                         int64_t id) { return billRelationList(api, kSaleOrderDocumentType, id); },
                      RelationDetailScreen::saleOrder,
                      [this](const zq_http_kit::APIError& error) { saleDetailFailure(error, module_); });
    co_await std::move(loading);
}

QCoro::Task<> SalesDetailBloc::handleLoadCustomerCustomField(const SalesLoadCustomerCustomFieldEvent&) {
    auto loading = loadCustomerCustomFields();
    co_await std::move(loading);
}

// Not a coroutine itself: it passes on the task of creditLimitPasses. A form without a number is
// sent with an empty one, and the amount checked is the form's actual, as text.
QCoro::Task<bool> SalesDetailBloc::creditLimitAllows(int64_t customerId, SaleRecordEntity form) {
    return creditLimitPasses(api_,
                             {.customerId = customerId,
                              .id = id_,
                              .number = form.number.value_or(std::string()),
                              .total = data_module::numberText(form.actual),
                              .remind = kSalesDetailRemind,
                              .limitType = kSalesDetailLimitType,
                              .overlay = true},
                             lifetime());
}

// Needs the service, a loaded form and a customer id, and otherwise does nothing, for approval and
// revocation alike. A refused credit check ends the approval before any request to examine the
// order is sent.
QCoro::Task<> SalesDetailBloc::onReview(const SalesDetailReviewEvent& event) {
    const auto alive = lifetime();
    const auto& data = state().data;
    if (!api_ || !data || !data->form || !data->form->customerData || !data->form->customerData->id)
        co_return;
    // The id and the form are copied out because data refers into the current state, which another
    // handler may replace while the credit check is awaited.
    const int64_t customerId = *data->form->customerData->id;
    const SaleRecordEntity form = *data->form;
    // revoking lowers the customer's exposure: only an approval is checked against the limit
    if (event.isApprove) {
        auto checking = creditLimitAllows(customerId, form);
        const bool allowed = co_await std::move(checking);
        if (!allowed || !alive) co_return;
    }
    auto sending = act([isApprove = event.isApprove](zq_http_kit::ApiService& api, int64_t id) {
        return saleOrderExamine(api, id, isApprove ? kSalesDetailApprove : kSalesDetailRevoke);
    });
    const auto outcome = co_await std::move(sending);
    if (outcome == Outcome::taken && alive) changed();
}

// With isOpen true the request carries kSalesDetailReopen, which is 0; with false it carries
// kSalesDetailClose, which is 2. Neither direction involves the credit limit.
QCoro::Task<> SalesDetailBloc::onRecordSwitch(const SalesDetailSwitchEvent& event) {
    const auto alive = lifetime();
    if (!state().data) co_return;
    auto sending = act([isOpen = event.isOpen](zq_http_kit::ApiService& api, int64_t id) {
        return saleOrderCloseOrder(api, id, isOpen ? kSalesDetailReopen : kSalesDetailClose);
    });
    const auto outcome = co_await std::move(sending);
    if (outcome == Outcome::taken && alive) changed();
}

QCoro::Task<> SalesDetailBloc::onRecordInvalid(const SalesDetailInvalidEvent& event) {
    const auto alive = lifetime();
    if (!state().data) co_return;
    // The reason is converted and captured by value, so the request does not depend on the event's
    // own string.
    auto sending = act([reason = event.reason.toStdString()](zq_http_kit::ApiService& api, int64_t id) {
        return saleOrderInvalid(api, id, reason);
    });
    const auto outcome = co_await std::move(sending);
    if (outcome == Outcome::taken && alive) changed();
}

// Does not go through changed(), since that would queue a reload of an order that has just been
// deleted.
QCoro::Task<> SalesDetailBloc::onRecordDestroy(const SalesDetailDestroyEvent&) {
    const auto alive = lifetime();
    if (!state().data) co_return;
    auto sending = act([](zq_http_kit::ApiService& api, int64_t id) { return saleOrderDestroy(api, id); });
    const auto outcome = co_await std::move(sending);
    if (outcome != Outcome::taken || !alive) co_return;
    // The lists are told first and the pop comes last; no member is used after it, so the page may
    // go away with it.
    core_module::EventHub::fire(SalesRefreshEvent{});
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

std::optional<Json> SalesDetailBloc::documentMap() const {
    auto map = documentPrintData(state().data);
    if (map.isLeft()) {
        core_module::showToast(QString::fromUtf8(map.left().what()));
        return std::nullopt;
    }
    return std::move(map.right());
}

QCoro::Task<> SalesDetailBloc::onPrint(const SalesDetailPrintEvent&) {
    auto map = documentMap();
    if (!map) co_return;
    // The helper is a local of the coroutine and so lives until the awaited printing ends. Nothing
    // of the bloc is used after the await, hence no lifetime token.
    const PrintPdfHelper helper(pdf_);
    auto printing = helper.print(std::move(*map), kSaleOrderPrintModule);
    co_await std::move(printing);
}

QCoro::Task<> SalesDetailBloc::onShare(const SalesDetailShareEvent&) {
    auto map = documentMap();
    if (!map) co_return;
    const PrintPdfHelper helper(pdf_);
    auto sharing = helper.share(std::move(*map), kSaleOrderPrintModule);
    co_await std::move(sharing);
}

// Edits of other orders are ignored: a page with id 7 does nothing on an event for order 8. The
// closed test keeps a late hub event from adding to a finished bloc.
void SalesDetailBloc::handleSalesOrdersEdit(const SalesOrdersEditSuccessEvent& event) {
    if (event.orderId == id_ && !isClosed()) add(SalesDetailLoadData{id_});
}

// Callers test their lifetime token before calling this, because it adds an event to the bloc.
void SalesDetailBloc::changed() {
    add(SalesDetailLoadData{id_});
    core_module::EventHub::fire(SalesRefreshEvent{});
}

}  // namespace erp_module
