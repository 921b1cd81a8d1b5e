/*
 * Loads one other stock document with its customer or supplier and carries out approving, revoking
 * and deleting it. The handlers for starting and reloading share load(), and those for approval
 * share examine(), which ends in a load() so that the page shows what the server now holds.
 * Requests suspend the coroutines, so the shown code takes a lifetime token and its own hold on
 * the service before waiting. A failed load becomes an error state, while a failed action is told
 * in a toast and leaves the state as it was.
 */
#include "erp_module/src/other_stock/bloc/other_stock_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "erp_module/src/other_stock/bloc/other_stock_order_create_or_edit_event.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QString OtherStockDetailState::toString() const {
    // The view model is written as its bare name, which keeps the whole document out of the
    // state's text.
    return core_module::stateText(*this, core_module::StateWords{[](const OtherStockDetailViewModel&) {
        return QStringLiteral("OtherStockDetailViewModel");
    }});
}

// The service is looked up once, here, and may be missing; the methods that send requests test for
// that before they use it.
OtherStockDetailBloc::OtherStockDetailBloc(OtherStockDocumentType type, int64_t id)
    : BaseBloc(OtherStockDetailState{}),
      type_(type),
      id_(id),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<OtherStockDetailStarted>(&OtherStockDetailBloc::onStarted);
    on<OtherStockDetailReload>(&OtherStockDetailBloc::onReload);
    on<OtherStockDetailApprove>(&OtherStockDetailBloc::onApprove);
    on<OtherStockDetailRevokeApproval>(&OtherStockDetailBloc::onRevokeApproval);
    on<OtherStockDetailDeleteOrder>(&OtherStockDetailBloc::onDeleteOrder);
}

OtherStockDetailBloc::~OtherStockDetailBloc() {
    // The owner may already have closed the bloc, so it is closed here only when that has not
    // happened.
    if (!isClosed()) close();
}

QCoro::Task<> OtherStockDetailBloc::onStarted(const OtherStockDetailStarted&) {
    auto loading = load();
    co_await std::move(loading);
}

QCoro::Task<> OtherStockDetailBloc::onReload(const OtherStockDetailReload&) {
    auto loading = load();
    co_await std::move(loading);
}

QCoro::Task<> OtherStockDetailBloc::onApprove(const OtherStockDetailApprove&) {
    auto examining = examine(1);
    co_await std::move(examining);
}

QCoro::Task<> OtherStockDetailBloc::onRevokeApproval(const OtherStockDetailRevokeApproval&) {
    auto examining = examine(0);
    co_await std::move(examining);
}

QCoro::Task<> OtherStockDetailBloc::load() {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    emit(OtherStockDetailState{.loading = true});
    if (!api) co_return;
    auto asking = otherStockOrderInfo(*api, type_, id_);
    const auto answer = co_await std::move(asking);
    // The page may have been left while the request ran; nothing may be emitted from then on.
    if (!alive) co_return;
    if (answer.isLeft()) {
        emit(OtherStockDetailState{.errorMessage = QString::fromStdString(answer.left().message)});
        co_return;
    }
    // A successful answer can still come without a document, and reading through it would be
    // invalid, so this case gets its own message.
    if (!answer.right()) {
        emit(OtherStockDetailState{.errorMessage = erp_module::ErpTexts::current().data_is_empty()});
        co_return;
    }
    const OtherStockOrderDetailEntity detail = *answer.right();
    auto looking = partyOf(detail.form.value_or(OtherStockOrderDetailForm{}));
    const auto party = co_await std::move(looking);
    if (!alive) co_return;
    // The document is emitted only once the party lookup is over, so the page goes from loading to
    // complete in one step. A party that was not found does not stop this: its name is then shown
    // as "--".
    emit(OtherStockDetailState{.data = std::make_shared<const OtherStockDetailViewModel>(
                                   OtherStockDetailViewModel::of(detail, party, type_))});
}

// The form is taken by value and the service is held in a local, so after a wait this method
// touches nothing of the bloc. That is why it has no lifetime check of its own and leaves it to
// load().
QCoro::Task<OtherStockPartyResult> OtherStockDetailBloc::partyOf(OtherStockOrderDetailForm form) {
    const auto api = api_;
    OtherStockPartyResult party;
    if (!api) co_return party;
    if (!isOtherStockIn(type_)) {
        if (!form.customerId) co_return party;
        // a document's customer is shown whoever may see it
        auto asking = customerInfo(*api, *form.customerId, 1);
        const auto answer = co_await std::move(asking);
        if (answer.isRight()) party.customer = answer.right();
        co_return party;
    }
    if (!form.supplierId) co_return party;
    SupplierListVO query;
    query.id = zq_json_kit::Json(*form.supplierId);
    auto asking = supplierElect(*api, query);
    const auto answer = co_await std::move(asking);
    if (answer.isLeft() || !answer.right()) co_return party;
    // The answer is a list, so the row is picked by its id; if none matches, the supplier stays
    // absent.
    for (const auto& record : answer.right()->dataOrEmpty())
        if (record.id == form.supplierId) {
            party.supplier = record;
            break;
        }
    co_return party;
}

QCoro::Task<> OtherStockDetailBloc::examine(int64_t changeStatus) {
    const auto alive = lifetime();
    const auto api = api_;
    if (!api) co_return;
    {
        // The inner block ends the overlay before load() starts, and an early return ends it as
        // well.
        SaleDetailLoading overlay;
        auto asking = otherStockOrderExamine(*api, type_, {id_}, changeStatus);
        const auto answer = co_await std::move(asking);
        if (answer.isLeft()) {
            core_module::showToast(QString::fromStdString(answer.left().message));
            co_return;
        }
        core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    }
    // nothing is announced: the lists learn of an approval when they next load
    if (!alive) co_return;
    auto loading = load();
    co_await std::move(loading);
}

QCoro::Task<> OtherStockDetailBloc::onDeleteOrder(const OtherStockDetailDeleteOrder&) {
    const auto alive = lifetime();
    const auto api = api_;
    if (!api) co_return;
    SaleDetailLoading overlay;
    auto asking = otherStockOrderDestroy(*api, type_, {id_});
    const auto answer = co_await std::move(asking);
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{type_, id_});
    if (!alive) co_return;
    // Leaving is tied to the bloc still being open: if the user has already gone back, a pop would
    // hit whichever page is on top by then.
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace erp_module
