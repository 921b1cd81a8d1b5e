/*
 * Runs the detail page of one sales invoice: events start coroutines that call the invoice
 * requests and put the answers into the state. The constructor registers the handlers, then queues
 * the eTIMS check, the invoice load and the relation load; a loaded invoice in turn queues the
 * read of its customer's currency. Actions go through act(), and only a taken outcome leads on to
 * a reload or to leaving the page. Handlers that touch the bloc after a wait take lifetime()
 * before it and test it afterwards, because the page may have closed meanwhile. EventHub links the
 * page with the editor, the receipts and the invoice list.
 */
#include "erp_module/src/invoice/bloc/invoice_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/etims_enabled.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/invoice/bloc/invoice_detail_refresh_event.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/credit_limit_result.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr int64_t kInvoiceDetailApprove = 1;
constexpr int64_t kInvoiceDetailRevoke = 0;
// This value and the limit type below are used only by creditLimitAllows, which passes them on
// unchanged.
constexpr int64_t kInvoiceDetailRemind = 1;
constexpr int64_t kInvoiceDetailLimitType = 3;

void invoiceDetailSucceeded() {
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
}

}  // namespace

QString InvoiceDetailState::toString() const {
    return core_module::stateText(*this);
}

// For id 42 the text is "InvoiceDetailEvent.loadCustomerInfo(id: 42)".
QString InvoiceDetailLoadCustomerInfo::toString() const {
    return QStringLiteral("InvoiceDetailEvent.loadCustomerInfo(id: %1)").arg(id);
}

QString InvoiceDetailVoid::toString() const {
    return QStringLiteral("InvoiceDetailEvent.doVoid(reason: %1)").arg(reason);
}

// The handlers are registered before the first add, so the opening events find them. The hub
// listeners capture this, so they belong in the dispose bag and must not outlive the bloc.
InvoiceDetailBloc::InvoiceDetailBloc(int64_t id)
    : SaleDocumentDetailBloc(InvoiceDetailState{}, id, DocumentModule::invoice, saleDetailApi()) {
    on<InvoiceDetailLoadData>(&InvoiceDetailBloc::onLoadData);
    on<InvoiceDetailLoadEtimsStatus>(&InvoiceDetailBloc::onLoadEtimsStatus);
    on<InvoiceDetailLoadCustomerInfo>(&InvoiceDetailBloc::onLoadCustomerInfo);
    on<InvoiceDetailApproved>(&InvoiceDetailBloc::onApproved);
    on<InvoiceDetailLoadRelationList>(&InvoiceDetailBloc::onLoadRelationList);
    on<InvoiceDetailDelete>(&InvoiceDetailBloc::onDelete);
    on<InvoiceDetailVoid>(&InvoiceDetailBloc::onVoid);
    on<InvoiceDetailRevokeApproval>(&InvoiceDetailBloc::onRevokeApproval);
    on<InvoiceDetailPushEtims>(&InvoiceDetailBloc::onPushEtims);
    add(InvoiceDetailLoadEtimsStatus{});
    add(InvoiceDetailLoadData{});
    add(InvoiceDetailLoadRelationList{});
    disposeBag().add(core_module::EventHub::on<InvoiceDetailRefreshEvent>().listen(
        [this](const InvoiceDetailRefreshEvent& event) { onRefresh(event); }));
    // a receipt saved or moved changes what the invoice has received, what is due and its relations;
    // the event names no invoice, so an open invoice reads itself again
    disposeBag().add(core_module::EventHub::on<ReceivePaymentListRefreshEvent>().listen(
        [this](const ReceivePaymentListRefreshEvent&) { onReceiptChanged(); }));
}

// A bloc that was closed earlier is not closed a second time.
InvoiceDetailBloc::~InvoiceDetailBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> InvoiceDetailBloc::onLoadData(const InvoiceDetailLoadData&) {
    const auto alive = lifetime();
    auto loading =
        loadDocument([](zq_http_kit::ApiService& api, int64_t id) { return saleOrderInvoiceInfo(api, id); },
                     FailedLoad::keepsLoading);
    auto loaded = co_await std::move(loading);
    // An empty result means there is no invoice to show, so nothing is emitted. The lifetime is
    // tested before any member is used again.
    if (!loaded || !alive) co_return;
    auto next = std::move(*loaded);
    // form points into next, so everything read through it, the customer id included, has to come
    // before next is moved into emit.
    const auto* form = next.data && next.data->form ? &*next.data->form : nullptr;
    next.customerCurrencySymbol =
        form && form->foreignCurrencyCode
            ? std::optional<QString>(QString::fromStdString(*form->foreignCurrencyCode))
            : std::nullopt;
    // Every load has just put the currency code back in place of the symbol, so the customer is
    // asked for again each time. An invoice without a customer id keeps the code.
    if (form && form->customerId) add(InvoiceDetailLoadCustomerInfo{*form->customerId});
    emit(std::move(next));
}

QCoro::Task<> InvoiceDetailBloc::onLoadEtimsStatus(const InvoiceDetailLoadEtimsStatus&) {
    const auto alive = lifetime();
    auto asking = isEtimsEnabled(api_);
    const auto enabled = co_await std::move(asking);
    // Without an answer showEtims keeps its value, which is false at the start. Setting this one
    // field leaves alone what the other loads have written meanwhile.
    if (alive && enabled) emitWith(&InvoiceDetailState::showEtims, *enabled);
}

QCoro::Task<> InvoiceDetailBloc::onLoadCustomerInfo(const InvoiceDetailLoadCustomerInfo& event) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto asking = customerInfo(*api, event.id);
    const auto result = co_await std::move(asking);
    // right() may be read only after this test, which also covers a page closed during the wait.
    // On a failure the form's currency code stays on show.
    if (!erpGoesOnWith(result, alive)) co_return;
    const auto& customer = result.right();
    // The state is read after the wait, so an invoice or relation list that arrived in between
    // isn't overwritten. With the code "USD" on show, a customer whose symbol is "$" changes it to
    // "$"; a customer without a symbol clears the field, and "USD" goes too.
    auto next = state();
    next.customerCurrencySymbol =
        customer && customer->currencyDTO && !customer->currencyDTO->currencySymbol.empty()
            ? std::optional<QString>(QString::fromStdString(customer->currencyDTO->currencySymbol))
            : std::nullopt;
    emit(std::move(next));
}

QCoro::Task<> InvoiceDetailBloc::onLoadRelationList(const InvoiceDetailLoadRelationList&) {
    // the tab stays empty; a missing invoice is the invoice load's to recover from
    auto loading = loadRelations(
        [](zq_http_kit::ApiService& api, int64_t id) { return saleOrderInvoiceRelationList(api, id); },
        RelationDetailScreen::invoice);
    co_await std::move(loading);
}

// The form is copied, so the values handed to the check don't hang on a state that may change
// while it runs. Before the invoice has loaded, an empty form stands in: customer 0, an empty
// number and a total of "0".
QCoro::Task<bool> InvoiceDetailBloc::creditLimitAllows() {
    const auto& data = state().data;
    const InvoiceInfoFormEntity form = data && data->form ? *data->form : InvoiceInfoFormEntity{};
    return creditLimitPasses(api_,
                             {.customerId = form.customerId.value_or(0),
                              .id = form.id,
                              .number = form.number.value_or(std::string()),
                              .total = form.actual.value_or(std::string("0")),
                              .remind = kInvoiceDetailRemind,
                              .limitType = kInvoiceDetailLimitType,
                              .overlay = true},
                             lifetime());
}

// Two waits follow each other, the credit check and the request, and the lifetime is tested after
// each. A refused check ends the approval before anything is sent to the examine endpoint.
QCoro::Task<> InvoiceDetailBloc::onApproved(const InvoiceDetailApproved&) {
    const auto alive = lifetime();
    if (!api_) co_return;
    auto checking = creditLimitAllows();
    const bool allowed = co_await std::move(checking);
    if (!allowed || !alive) co_return;
    auto sending = act([](zq_http_kit::ApiService& api, int64_t id) {
        return saleOrderInvoiceExamine(api, {id}, kInvoiceDetailApprove);
    });
    const auto outcome = co_await std::move(sending);
    // With any other outcome the page stays as it is: no reload, no success toast and no event to
    // the list.
    if (outcome == Outcome::taken && alive) examined();
}

// Revoking lowers the customer's exposure: no credit check, or an invoice over a hard limit could
// never lose its approval.
QCoro::Task<> InvoiceDetailBloc::onRevokeApproval(const InvoiceDetailRevokeApproval&) {
    const auto alive = lifetime();
    auto sending = act([](zq_http_kit::ApiService& api, int64_t id) {
        return saleOrderInvoiceExamine(api, {id}, kInvoiceDetailRevoke);
    });
    const auto outcome = co_await std::move(sending);
    if (outcome == Outcome::taken && alive) examined();
}

QCoro::Task<> InvoiceDetailBloc::onVoid(const InvoiceDetailVoid& event) {
    const auto alive = lifetime();
    // The reason is converted and captured by value, so the request doesn't depend on the event
    // object.
    auto sending = act([reason = event.reason.toStdString()](zq_http_kit::ApiService& api, int64_t id) {
        return saleOrderInvoiceInvalid(api, {id}, reason);
    });
    const auto outcome = co_await std::move(sending);
    if (outcome == Outcome::taken && alive) left();
}

// Takes the same path as voiding, without a reason: once the deletion is taken there is no invoice
// left to reload, so the page closes through left().
QCoro::Task<> InvoiceDetailBloc::onDelete(const InvoiceDetailDelete&) {
    const auto alive = lifetime();
    auto sending =
        act([](zq_http_kit::ApiService& api, int64_t id) { return saleOrderInvoiceDestroy(api, {id}); });
    const auto outcome = co_await std::move(sending);
    if (outcome == Outcome::taken && alive) left();
}

// Doesn't go through examined(): the toast and the reload are the same, but no
// InvoiceListRefreshEvent is fired.
QCoro::Task<> InvoiceDetailBloc::onPushEtims(const InvoiceDetailPushEtims&) {
    const auto alive = lifetime();
    auto sending =
        act([](zq_http_kit::ApiService& api, int64_t id) { return saleOrderInvoicePushEtims(api, {id}); });
    const auto outcome = co_await std::move(sending);
    if (outcome != Outcome::taken || !alive) co_return;
    invoiceDetailSucceeded();
    add(InvoiceDetailLoadData{});
}

// The event reaches every open invoice page, so the id decides: a page on invoice 41 ignores a
// save of 42. Only the invoice is read again, not its relations.
void InvoiceDetailBloc::onRefresh(const InvoiceDetailRefreshEvent& event) {
    if (event.id == id_ && !isClosed()) add(InvoiceDetailLoadData{});
}

// Unlike onRefresh this reads the relations as well, since a new receipt can appear among them. A
// closed bloc must take no more events, hence the test first.
void InvoiceDetailBloc::onReceiptChanged() {
    if (isClosed()) return;
    add(InvoiceDetailLoadData{});
    add(InvoiceDetailLoadRelationList{});
}

// Called only after the caller has tested the lifetime, as add needs a living bloc. The reload
// brings in the status the server now holds; the state isn't changed by hand.
void InvoiceDetailBloc::examined() {
    add(InvoiceDetailLoadData{});
    invoiceDetailSucceeded();
    core_module::EventHub::fire(InvoiceListRefreshEvent{});
}

// The pop comes last because it may take the page and this bloc with it, so nothing after it may
// use a member. Without a registered navigator the toast and the list event still happen, and the
// page stays.
void InvoiceDetailBloc::left() {
    invoiceDetailSucceeded();
    core_module::EventHub::fire(InvoiceListRefreshEvent{});
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace erp_module
