/*
 * Runs the detail page of one payment receipt: events start coroutines that read the receipt and
 * its relations or send a status change, and the results reach the page through emitted states.
 * The actions share act, which supplies the api and the receipt id and reports an outcome, and
 * then succeeded, which leads back to a load event. Submitting may chain a second request, the
 * approval, depending on the business configuration. Since the bloc can close during a request,
 * the handlers that go on afterwards check their lifetime token first.
 */
#include "erp_module/src/receipt/bloc/receive_payment_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/receipt/api/erp_receipt_api.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr int64_t kReceiptExamineApprove = 1;
constexpr int64_t kReceiptExamineRevoke = 0;
// The payee type of a customer. onSubmit treats other values, and a missing one, as a store
// receipt.
constexpr int64_t kReceiptDetailCustomerPayee = 1;

}  // namespace

QString ReceivePaymentDetailState::toString() const {
    return core_module::stateText(*this);
}

// The handlers are registered before the first events are added, so that both loads find theirs.
// The configuration refresh is started without waiting; onSubmit reads whatever config_ holds by
// then.
ReceivePaymentDetailBloc::ReceivePaymentDetailBloc(int64_t id, Options options)
    : SaleDocumentDetailBloc(ReceivePaymentDetailState{}, id, DocumentModule::receivePayment,
                             saleDetailApi()),
      config_(options.config ? std::move(options.config) : RemoteConfigManager::registeredOrNew()) {
    on<ReceivePaymentDetailLoadData>(&ReceivePaymentDetailBloc::onLoadData);
    on<ReceivePaymentDetailLoadRelationList>(&ReceivePaymentDetailBloc::onLoadRelationList);
    on<ReceivePaymentDetailApprove>(&ReceivePaymentDetailBloc::onApprove);
    on<ReceivePaymentDetailReject>(&ReceivePaymentDetailBloc::onReject);
    on<ReceivePaymentDetailSubmit>(&ReceivePaymentDetailBloc::onSubmit);
    on<ReceivePaymentDetailDoVoid>(&ReceivePaymentDetailBloc::onDoVoid);
    on<ReceivePaymentDetailDelete>(&ReceivePaymentDetailBloc::onDelete);
    on<ReceivePaymentDetailRevokeApproval>(&ReceivePaymentDetailBloc::onRevokeApproval);
    RemoteConfigManager::refreshUnwaited(config_);
    add(ReceivePaymentDetailLoadData{});
    add(ReceivePaymentDetailLoadRelationList{});
}

ReceivePaymentDetailBloc::~ReceivePaymentDetailBloc() {
    // Closing here, while config_ and the rest of this class still exist, covers an owner that
    // drops the bloc without closing it.
    if (!isClosed()) close();
}

QCoro::Task<> ReceivePaymentDetailBloc::onLoadData(const ReceivePaymentDetailLoadData&) {
    // The token lives in the coroutine's frame, so it can be tested after the wait even if the
    // bloc itself is gone. Members may be touched only once it has been found true.
    const auto alive = lifetime();
    auto loading =
        loadDocument([](zq_http_kit::ApiService& api, int64_t id) { return receiptOrderInfo(api, id); },
                     FailedLoad::keepsLoading);
    auto loaded = co_await std::move(loading);
    // An empty result means there is no new state to show, so nothing is emitted.
    if (loaded && alive) emit(std::move(*loaded));
}

QCoro::Task<> ReceivePaymentDetailBloc::onLoadRelationList(const ReceivePaymentDetailLoadRelationList&) {
    // a missing receipt is the receipt load's to recover from
    auto loading = loadRelations(
        [](zq_http_kit::ApiService& api, int64_t id) { return receiptOrderRelationList(api, id); },
        RelationDetailScreen::paymentReceipt);
    co_await std::move(loading);
}

// Approval and its revocation differ only in the type sent. The lambda holds type by value, as it
// may run after this call has returned.
QCoro::Task<ReceivePaymentDetailBloc::Outcome> ReceivePaymentDetailBloc::examine(int64_t type) {
    return act(
        [type](zq_http_kit::ApiService& api, int64_t id) { return receiptOrderExamine(api, {id}, type); });
}

void ReceivePaymentDetailBloc::succeeded() {
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    reload();
}

// The reload is an event and not a direct call, so it passes through the same handler as the first
// load. A closed bloc takes no more events, hence the check.
void ReceivePaymentDetailBloc::reload() {
    if (!isClosed()) add(ReceivePaymentDetailLoadData{});
}

QCoro::Task<> ReceivePaymentDetailBloc::onApprove(const ReceivePaymentDetailApprove&) {
    const auto alive = lifetime();
    auto sending = examine(kReceiptExamineApprove);
    const auto outcome = co_await std::move(sending);
    if (alive && outcome == Outcome::taken) succeeded();
}

QCoro::Task<> ReceivePaymentDetailBloc::onRevokeApproval(const ReceivePaymentDetailRevokeApproval&) {
    const auto alive = lifetime();
    auto sending = examine(kReceiptExamineRevoke);
    const auto outcome = co_await std::move(sending);
    if (alive && outcome == Outcome::taken) succeeded();
}

QCoro::Task<> ReceivePaymentDetailBloc::onReject(const ReceivePaymentDetailReject&) {
    const auto alive = lifetime();
    auto sending =
        act([](zq_http_kit::ApiService& api, int64_t id) { return receiptOrderReject(api, {id}); });
    const auto outcome = co_await std::move(sending);
    if (alive && outcome == Outcome::taken) succeeded();
}

QCoro::Task<> ReceivePaymentDetailBloc::onDoVoid(const ReceivePaymentDetailDoVoid& event) {
    const auto alive = lifetime();
    // the reason goes under "type"
    auto sending = act([reason = event.data.toStdString()](zq_http_kit::ApiService& api, int64_t id) {
        return receiptOrderInvalid(api, {id}, reason);
    });
    const auto outcome = co_await std::move(sending);
    if (alive && outcome == Outcome::taken) succeeded();
}

// succeeded() is not used here: it would reload a receipt that no longer exists. The list is told
// first, then the page is left, if a navigator is registered.
QCoro::Task<> ReceivePaymentDetailBloc::onDelete(const ReceivePaymentDetailDelete&) {
    const auto alive = lifetime();
    auto sending =
        act([](zq_http_kit::ApiService& api, int64_t id) { return receiptOrderDestroy(api, {id}); });
    const auto outcome = co_await std::move(sending);
    if (!alive || outcome != Outcome::taken) co_return;
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

QCoro::Task<> ReceivePaymentDetailBloc::onSubmit(const ReceivePaymentDetailSubmit&) {
    const auto alive = lifetime();
    auto sending =
        act([](zq_http_kit::ApiService& api, int64_t id) { return receiptOrderSubmit(api, {id}); });
    const auto outcome = co_await std::move(sending);
    if (!alive || outcome != Outcome::taken) co_return;
    // The payee type is read from the loaded state after the submit was taken. customerType 1
    // selects receiptOrder; other types, or a receipt without data or form, select
    // posReceiptOrder.
    const auto& data = state().data;
    const bool fromCustomer = data && data->form && data->form->customerType == kReceiptDetailCustomerPayee;
    const FinanceBizType kind = fromCustomer ? FinanceBizType::receiptOrder : FinanceBizType::posReceiptOrder;
    // Without automatic approval the submit is the whole action and ends like the others. With it,
    // the approval below is sent for the same id and the success message waits for its answer.
    if (!config_->isFinanceDocumentMaskEnabled(kind)) {
        succeeded();
        co_return;
    }
    auto approving = examine(kReceiptExamineApprove);
    const auto approved = co_await std::move(approving);
    if (!alive) co_return;
    if (approved == Outcome::taken) {
        succeeded();  // one toast for both
    } else if (approved == Outcome::refused) {
        // the receipt was submitted all the same: the list and this page show it so
        core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
        reload();
    }
}

}  // namespace erp_module
