/*
 * Drives the detail page of one transfer order. Construction queues a load; the loaded order is
 * emitted and then two stock requests follow, one for each warehouse, both reading their lines
 * from the state just emitted. Submitting, rejecting, approving, revoking and deleting share one
 * routine that sends the request, updates the shown order and announces the change. That
 * announcement also comes back to this bloc and queues a reload. After each wait the handlers
 * check that the bloc is still open before touching its state.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/goods_stock_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_lines_stock.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_order_create_or_edit_event.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

namespace {

// Closes the one loading overlay on every way out, an exception included.
class TransferDetailLoading {
public:
    // Showing and dismissing are tied to the object's life, and copying is disabled because a
    // second destructor would dismiss the overlay twice.
    TransferDetailLoading() { core_module::ToastUtils::showLoading(); }
    ~TransferDetailLoading() { core_module::ToastUtils::dismissLoading(); }
    TransferDetailLoading(const TransferDetailLoading&) = delete;
    TransferDetailLoading& operator=(const TransferDetailLoading&) = delete;
};

}  // namespace

QString TransferStockDetailState::toString() const {
    return core_module::stateText(*this);
}

QString TransferStockDetailLoadGoodsStock::toString() const {
    return QStringLiteral("TransferStockDetailEvent.loadGoodsStock(warehouseId: %1)").arg(warehouseId);
}

QString TransferStockDetailChangeStatus::toString() const {
    return QStringLiteral("TransferStockDetailEvent.changeStatus(status: %1)").arg(status);
}

TransferStockDetailBloc::TransferStockDetailBloc(int64_t id)
    : BaseBloc(TransferStockDetailState{}),
      id_(id),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    // Handlers are registered before the first load event is added below.
    on<TransferStockDetailLoadData>(&TransferStockDetailBloc::onLoadData);
    on<TransferStockDetailLoadGoodsStock>(&TransferStockDetailBloc::onLoadGoodsStock);
    on<TransferStockDetailChangeStatus>(&TransferStockDetailBloc::onChangeStatus);
    on<TransferStockDetailSubmitApprove>(&TransferStockDetailBloc::onSubmitApprove);
    on<TransferStockDetailDelete>(&TransferStockDetailBloc::onDelete);
    on<TransferStockDetailRevokeApproval>(&TransferStockDetailBloc::onRevokeApproval);
    add(TransferStockDetailLoadData{});
    // The listener captures this, so its subscription goes into the bloc's dispose bag instead of
    // being left on its own.
    disposeBag().add(core_module::EventHub::on<TransferStockOrderCreateOrEditEvent>().listen(
        [this](const TransferStockOrderCreateOrEditEvent& event) {
            // Announcements concern any transfer order; those for other ids are ignored.
            if (event.id == id_ && !isClosed()) add(TransferStockDetailLoadData{});
        }));
}

TransferStockDetailBloc::~TransferStockDetailBloc() {
    // Closes the bloc here if its owner has not, while this class's members still exist.
    if (!isClosed()) close();
}

QCoro::Task<> TransferStockDetailBloc::onLoadData(const TransferStockDetailLoadData&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto request = transfersOrderInfo(*api, id_);
    const auto result = co_await std::move(request);
    if (!alive) co_return;
    // On failure an order shown earlier stays in the state: only the loading flag and the message
    // change.
    if (result.isLeft()) {
        core_module::ToastUtils::dismissLoading();
        auto next = state();
        next.isLoading = false;
        next.errMsg = result.left().message;
        emit(std::move(next));
        co_return;
    }
    // A success without a body becomes an empty order, so data is not null after a successful
    // load. The new shared pointer also makes the state differ from the previous one.
    const auto order = std::make_shared<const TransferStockOrderDetailEntity>(
        result.right().value_or(TransferStockOrderDetailEntity{}));
    auto next = state();
    next.isLoading = false;
    next.errMsg.reset();  // else the page stays on the old failure though the order is here
    next.data = order;
    emit(std::move(next));
    // a side without an id asks with warehouse 0, as the shipping screen does
    const auto& form = order->form;
    // Must follow the emit above, because the stock handler takes its order lines from
    // state().data.
    add(TransferStockDetailLoadGoodsStock{form ? form->outWarehouseId.value_or(0) : 0});
    add(TransferStockDetailLoadGoodsStock{form ? form->inWarehouseId.value_or(0) : 0});
    core_module::ToastUtils::dismissLoading();
}

QCoro::Task<> TransferStockDetailBloc::onLoadGoodsStock(const TransferStockDetailLoadGoodsStock& event) {
    const auto alive = lifetime();
    const auto& shown = state().data;
    // The lines are copied before the wait, since a reload may replace the order meanwhile. With
    // no order or no lines the list is empty.
    auto lines = shown && shown->info ? *shown->info : std::vector<OrderGoodsInfoEntity>{};
    auto loading = loadTransferLinesStock(api_, std::move(lines), event.warehouseId, alive);
    auto stock = co_await std::move(loading);
    if (!alive || !stock) co_return;
    auto next = state();
    const auto& order = next.data;
    // The answer is placed by comparing its warehouse with the order as it is now. With out
    // warehouse 3 and in warehouse 5, the answer for 3 fills the source map and the one for 5 the
    // destination map.
    const bool source = order && order->form && order->form->outWarehouseId == event.warehouseId;
    (source ? next.sourceGoodsStock : next.destinationGoodsStock) = std::move(*stock);
    emit(std::move(next));
}

// Submit and examine dereference changeStatus, so callers must pass a value for them; destroy may
// pass none. An empty newStatus leaves the shown order as it is.
QCoro::Task<> TransferStockDetailBloc::act(Action action, std::optional<int64_t> changeStatus,
                                           std::optional<int64_t> newStatus) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    // Lives until the coroutine ends, so the overlay covers the request and goes away on the early
    // returns too.
    const TransferDetailLoading loading;
    std::vector<int64_t> ids{id_};
    std::optional<std::string> failure;
    if (action == Action::destroy) {
        auto request = transfersOrderDestroy(*api, ids);
        const auto result = co_await std::move(request);
        if (result.isLeft()) failure = result.left().message;
    } else {
        auto request = action == Action::submit ? transfersOrderSubmit(*api, *changeStatus, ids)
                                                : transfersOrderExamine(*api, *changeStatus, ids);
        const auto result = co_await std::move(request);
        if (result.isLeft()) failure = result.left().message;
    }
    // If the page was closed during the request, nothing below runs: no toast, no state change and
    // no announcement.
    if (!alive) co_return;
    if (failure) {
        core_module::showToast(QString::fromStdString(*failure));
        co_return;
    }
    // The order is shared and const, so it is not edited in place: the form is copied with the new
    // examine value, then the order is copied around that form.
    if (newStatus) {
        auto next = state();
        if (next.data && next.data->form) {
            const auto form = next.data->form->copyWith({.examine = newStatus});
            next.data =
                std::make_shared<const TransferStockOrderDetailEntity>(next.data->copyWith({.form = form}));
        }
        emit(std::move(next));
    }
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{id_});
    // The last step, so nothing here uses the bloc once the page has been popped.
    if (action == Action::destroy)
        if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

QCoro::Task<> TransferStockDetailBloc::onChangeStatus(const TransferStockDetailChangeStatus& event) {
    // The same code is sent and then shown: status 4 asks the server for 4 and on success sets
    // examine to 4.
    auto acting = act(Action::submit, event.status, event.status);
    co_await std::move(acting);
}

QCoro::Task<> TransferStockDetailBloc::onSubmitApprove(const TransferStockDetailSubmitApprove&) {
    // Approving and revoking use the same examine request, with 1 here and 0 for revoking.
    auto acting = act(Action::examine, 1, 1);
    co_await std::move(acting);
}

QCoro::Task<> TransferStockDetailBloc::onRevokeApproval(const TransferStockDetailRevokeApproval&) {
    auto acting = act(Action::examine, 0, 0);
    co_await std::move(acting);
}

QCoro::Task<> TransferStockDetailBloc::onDelete(const TransferStockDetailDelete&) {
    auto acting = act(Action::destroy, std::nullopt, std::nullopt);
    co_await std::move(acting);
}

}  // namespace erp_module
