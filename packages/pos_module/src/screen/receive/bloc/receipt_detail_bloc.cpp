/*
 * Loads one transfer order, applies edits to its received goods and submits the receipt.
 * Construction registers the handlers and queues the initial load, which ends in a data state or a
 * load-failed state. The edit handlers ignore any other state than the data one; they build a
 * changed copy and emit it. Confirming may first ask about differing quantities, then sends the
 * goods, announces the receipt on the event hub and pops the page. The member coroutines take a
 * weak pointer to alive_ before they first suspend and test it on resuming, because the bloc may
 * be gone by then.
 */
#include "pos_module/src/screen/receive/bloc/receipt_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "data_module/src/api/receipt_api.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/receive/bloc/receipt_list_bloc.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

// The Warning dialog naming the products whose received quantity differs.
QCoro::Task<bool> askToReceiveDifference(const QString& goodsNames) {
    const auto s = pos_module::PosTexts::current();
    const core_module::PavuConfirmDialog dialog{
        .title = s.warning(),
        .content = formatWithArgs(s.tip_not_same_received_and_shipped_quantity(), {goodsNames})};
    const auto answer = co_await dialog.show();
    // A dialog dismissed without an answer counts as a refusal.
    co_return answer.value_or(false);
}

}  // namespace

ReceiptDetailBloc::ReceiptDetailBloc(int64_t transferOrderId)
    : Bloc(ReceiptDetailLoading{}),
      transferOrderId_(transferOrderId),
      remarkController_(std::make_unique<core_module::TextEditingController>()),
      confirmDifference_(&askToReceiveDifference) {
    // The handlers are registered before the first event is added, so that the initial load finds
    // its handler.
    on<ReceiptDetailInitialEvent>(&ReceiptDetailBloc::initial);
    on<ReceiptDetailUpdateGoodsInfo>(&ReceiptDetailBloc::onUpdateGoodsInfo);
    on<ReceiptDetailReceivedConfirm>(&ReceiptDetailBloc::onReceived);
    on<ReceiptDetailUpdateSerials>(&ReceiptDetailBloc::onUpdateGoodsSerials);
    add(ReceiptDetailInitialEvent{});
}

ReceiptDetailBloc::~ReceiptDetailBloc() {
    // Expires the weak pointers held by suspended coroutines, so that they stop on resuming
    // instead of touching a destroyed bloc.
    alive_.reset();
    if (!isClosed()) close();
}

void ReceiptDetailBloc::close() {
    // The controller ends with the bloc's closing, not its destruction, so remarkController_ can
    // be null while the object still exists.
    remarkController_.reset();
    Bloc::close();
}

QCoro::Task<> ReceiptDetailBloc::initial(const ReceiptDetailInitialEvent&) {
    const std::weak_ptr<int> alive = alive_;
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Without an ApiService nothing is emitted and the state remains ReceiptDetailLoading.
    if (!api) co_return;
    auto call = data_module::getTransfersOrderInfo(*api, transferOrderId_);
    const auto answer = co_await std::move(call);
    // The order of the tests matters: isClosed() reads this object, so it may run only once alive
    // is known not to have expired.
    if (alive.expired() || isClosed()) co_return;
    // A successful reply without a form is treated as a failure too, since the model below is
    // built from the form.
    if (answer.isLeft() || !answer.right() || !answer.right()->form) {
        const auto message = QString::fromStdString(answer.isLeft() ? answer.left().message : std::string());
        core_module::showToast(message);
        co_return emit(ReceiptDetailLoadFailed{message});
    }
    const auto& info = *answer.right();
    const auto* carrier = info.shippingAddress ? &*info.shippingAddress : nullptr;
    ReceiptDetailDataSource source{ReceiptModel::fromEntity(&*info.form, carrier), {}};
    // Each line takes the order's status from the model, so the model has to be built first. A
    // reply without lines gives an empty goods list.
    if (info.info)
        for (const auto& line : *info.info)
            source.goodsList.push_back(ReceiptGoodsInfo::fromLine(line, source.model.status));
    // The text is set before the data state goes out, so whoever reacts to that state already
    // finds the loaded remark.
    if (remarkController_) remarkController_->setText(QString::fromStdString(source.model.remark));
    emit(std::move(source));
}

void ReceiptDetailBloc::onUpdateGoodsInfo(const ReceiptDetailUpdateGoodsInfo& event) {
    const auto* source = std::get_if<ReceiptDetailDataSource>(&state());
    if (!source) return;
    // The current state is read-only, so the edit goes into a copy. A line whose id is no longer
    // in the list changes nothing and emits nothing.
    auto next = *source;
    auto line = std::find_if(next.goodsList.begin(), next.goodsList.end(),
                             [&](const ReceiptGoodsInfo& goods) { return goods.id == event.goodsInfo.id; });
    if (line == next.goodsList.end()) return;
    *line = event.goodsInfo;
    emit(std::move(next));
}

void ReceiptDetailBloc::onUpdateGoodsSerials(const ReceiptDetailUpdateSerials& event) {
    const auto* source = std::get_if<ReceiptDetailDataSource>(&state());
    if (!source) return;
    auto result = applySerialEntry(source->goodsList, event.goodsInfo.id, event.serials);
    // Failures are reported but don't undo the rest: the goods from the result are emitted either
    // way. With 3 successes and 2 failures the text receives 3, then 2.
    if (result.failureCount > 0)
        core_module::showToast(
            formatWithArgs(pos_module::PosTexts::current().some_items_do_not_exist(),
                           {QString::number(result.successCount), QString::number(result.failureCount)}));
    emit(ReceiptDetailDataSource{source->model, std::move(result.goods)});
}

// Two gates in a row: the company's setting may forbid a difference outright, and otherwise the
// user must accept it.
QCoro::Task<bool> ReceiptDetailBloc::differenceMayBeReceived(const std::vector<ReceiptGoodsInfo>& goods) {
    const std::weak_ptr<int> alive = alive_;
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    bool forbidden = false;
    if (worker) {
        const auto session = core_module::DI::tryGet<PosSession>();
        data_module::CompanyQueryTransferReceiveMessage message;
        message.companyId = session ? session->companyId() : std::string();
        auto request = worker->sendMessage<bool>(std::move(message));
        const auto answer = co_await std::move(request);
        if (alive.expired()) co_return false;
        // Only an explicit true forbids. With no worker, a failed request or an empty answer the
        // decision passes to the user.
        forbidden = answer.isRight() && answer.right().value_or(false);
    }
    if (forbidden) {
        core_module::showToast(pos_module::PosTexts::current().transfer_receive_tip());
        co_return false;
    }
    // The callable is copied into this coroutine, so it stays alive while the question is open
    // even if the bloc is destroyed.
    const auto confirm = confirmDifference_;
    auto asking = confirm(QString::fromStdString(inconsistentGoodsNames(goods)));
    const bool accepted = co_await std::move(asking);
    co_return accepted && !alive.expired();
}

QCoro::Task<> ReceiptDetailBloc::onReceived(const ReceiptDetailReceivedConfirm& event) {
    const std::weak_ptr<int> alive = alive_;
    if (const auto* failed = std::get_if<ReceiptDetailLoadFailed>(&state())) {
        core_module::showToast(failed->message);
        co_return;
    }
    const auto* source = std::get_if<ReceiptDetailDataSource>(&state());
    if (!source) co_return;
    // Copied because another state may replace this one during the waits below, which would leave
    // source dangling. The goods sent are therefore those present when confirm was pressed.
    const auto goods = source->goodsList;
    const auto carrierId = source->model.carrierId;
    const bool inconsistent = std::any_of(goods.begin(), goods.end(),
                                          [](const ReceiptGoodsInfo& line) { return line.isInconsistent(); });
    if (inconsistent) {
        auto asking = differenceMayBeReceived(goods);
        // The question is asked only if at least one line is inconsistent; a refusal ends here
        // with the state unchanged.
        if (!co_await std::move(asking) || alive.expired() || isClosed()) co_return;
    }
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    core_module::ToastUtils::showLoading();
    const auto body =
        ReceivedVo::of(transferOrderId_, goods, event.remarkText.toStdString(), carrierId).toJson();
    auto call = data_module::receiveTransfersOrder(*api, body);
    const auto answer = co_await std::move(call);
    // Dismissed before the alive test, so that the loading indicator goes away even if the bloc
    // was destroyed during the request.
    core_module::ToastUtils::dismissLoading();
    if (alive.expired()) co_return;
    // No state is emitted on failure, so the entered quantities remain and confirm can be pressed
    // again.
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    core_module::showToast(pos_module::PosTexts::current().success());
    // Fired before the pop, which may bring about the end of this bloc; nothing from here on uses
    // its members.
    core_module::EventHub::fire(TransferOrderReceivedEvent{});
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::nullopt, true);
}

}  // namespace pos_module
