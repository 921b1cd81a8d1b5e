/*
 * Serves one order or return: it reads the detail into the state and answers events that print it,
 * push it, refund it or take its balance. The constructor fills the empty actions, registers the
 * handlers, starts the server-time read and queues the first load. Later handlers take the order
 * from the state, so the load has to land before they have one to work on. Serials chosen for a
 * line live in a cache beside the state and are copied onto a detail just before a balance
 * payment. Coroutines that use the bloc again after a wait check a lifetime token first.
 */
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"

#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/refund/refund_whole_order.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/payment_result/page/pre_view_receipt_mobile.h"
#include "pos_module/src/screen/refund_edit/refund_edit_route_args.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/screen/settlement/balance_settlement.h"
#include "pos_module/src/ui/dialog/print_receipt_mobile_utils.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"
#include "pos_module/src/ui/failed_load_state.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::OrderDetailEntity;
using DetailAnswer = core_module::Either<zq_http_kit::APIError, std::optional<OrderDetailEntity>>;

constexpr const char* kOrderDetailRefundEditRoute = "PosRefundEditRoute";

// A registered repository is shared with its other users; without one, a new repository is built
// over the ApiService from DI.
std::shared_ptr<OrderRepository> orderDetailRepository() {
    if (auto repository = DI::tryGet<OrderRepository>()) return repository;
    return std::make_shared<OrderRepository>(DI::tryGet<zq_http_kit::ApiService>());
}

// Without a session the id is empty text, so the receipt request needs no null check of its own.
std::string orderDetailCompanyId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->companyId() : std::string();
}

// Repository and source come by value, so the coroutine's frame owns them for the whole request. A
// source that is not a refund source is read as a sale; a refund source takes one of two return
// requests, chosen by useErpInfo.
QCoro::Task<DetailAnswer> orderDetailRead(std::shared_ptr<OrderRepository> repository,
                                          OrderDetailSource source) {
    const int64_t id = orderIdOf(source);
    if (const auto* refund = std::get_if<RefundOrderDetailSource>(&source)) {
        if (refund->useErpInfo) {
            auto erp = repository->getReturnOrderInfoErp(id);
            co_return co_await std::move(erp);
        }
        auto reading = repository->getReturnOrderInfo(id);
        co_return co_await std::move(reading);
    }
    auto reading = repository->getOrderInfo(id);
    co_return co_await std::move(reading);
}

// A missing id becomes empty text and not "0", so it cannot pass for an order or line whose id
// really is 0.
std::string orderDetailIdText(const std::optional<int64_t>& id) {
    return id ? std::to_string(*id) : std::string();
}

// Without a registered navigator the push is dropped quietly.
void orderDetailPushRoute(core_module::PageRouteInfo route) {
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushing = navigator->push(std::move(route));
    (void)pushing;  // the page runs on by itself
}

QCoro::Task<> orderDetailPrint(ReceiptOutputParams receipt) {
    auto printing = PrintReceiptMobileUtils::printReceipt(std::move(receipt));
    co_await std::move(printing);
}

// Fits the opener to the action's signature: the task ends when the opener does and yields
// nothing.
QCoro::Task<> orderDetailOpenPresale(OrderDetailEntity detail) {
    auto opening = openPresaleBalanceSettlement(std::move(detail));
    co_await std::move(opening);
}

void orderDetailWholeRefund(OrderDetailEntity detail, int64_t refundType) {
    // the made-to-order step, then the refund payment page
    (void)prepareMtoRefund(std::move(detail), refundType);
}

// Each action is tested on its own, so a caller may replace one and keep the defaults of the rest.
// Afterwards none is empty, which is why the handlers call them without a test.
PosOrderDetailActions orderDetailActionsWithDefaults(PosOrderDetailActions actions) {
    if (!actions.selectSerials) actions.selectSerials = &showSerialSelectorPage;
    if (!actions.openRetailBalance)
        actions.openRetailBalance = [](OrderDetailEntity detail) { openRetailBalanceSettlement(detail); };
    if (!actions.openPresaleBalance) actions.openPresaleBalance = &orderDetailOpenPresale;
    if (!actions.pushRoute) actions.pushRoute = &orderDetailPushRoute;
    if (!actions.printReceipt) actions.printReceipt = &orderDetailPrint;
    if (!actions.refundWholeOrder) actions.refundWholeOrder = &orderDetailWholeRefund;
    return actions;
}

bool orderDetailHasLineOfKind(const OrderDetailEntity& detail, int64_t kind) {
    if (!detail.infoList) return false;
    // The line's type is optional, and an empty optional equals no kind, so an untyped line never
    // matches.
    for (const auto& line : *detail.infoList)
        if (line.promotionActType == kind) return true;
    return false;
}

}  // namespace

bool isPresaleOrder(const OrderDetailEntity& detail) {
    return orderDetailHasLineOfKind(detail, order_code::kPresaleLine);
}

bool isPartiallyPaidUnfinishedOrder(const OrderDetailEntity& detail) {
    return detail.form && detail.form->orderType == order_code::kCreditOrder &&
           detail.form->orderStatus == order_code::kUnfinishedOrder &&
           detail.form->paymentStatus == order_code::kPartlyPaid;
}

// This rests on the kind of the lines, while the credit-sale test above rests on orderType. One
// order can therefore meet both, and callers must choose which to ask first.
bool awaitsPresaleBalance(const OrderDetailEntity& detail) {
    return isPresaleOrder(detail) && detail.form &&
           detail.form->orderStatus == order_code::kUnfinishedOrder &&
           detail.form->paymentStatus == order_code::kPartlyPaid;
}

// Covers the status, the order id and the eTIMS flag, not the whole order. Two states that differ
// only in their lines hash alike, which is allowed: a hash must agree for equal states, not differ
// for unequal ones. No order counts as id 0.
std::size_t PosOrderDetailState::hash() const {
    std::size_t seed = std::hash<int>()(static_cast<int>(pageStatus));
    const int64_t id = orderInfo && orderInfo->form ? orderInfo->form->id.value_or(0) : 0;
    // Mixing shifted copies of the seed into each step makes the result depend on the order of the
    // fields as well as on their values.
    seed ^= std::hash<int64_t>()(id) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    seed ^= std::hash<bool>()(showEtims) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    return seed;
}

QString PosOrderDetailState::toString() const {
    // the order as its JSON
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const data_module::OrderDetailEntity& order) {
                       return QString::fromStdString(data_module::json::dumpText(order.toJson()));
                   },
                   [](core_module::DataLoadingStatus status) {
                       return dataLoadingStatusName(status, core_module::DataLoadingStatusName::withType);
                   }});
}

// Works on plain values and touches no bloc or page, so it may finish after the screen that
// started it is gone.
QCoro::Task<> pushOrderToEtims(bool refund, int64_t id) {
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    // Leaves before the overlay is shown, so there is nothing to close on this path.
    if (!api) co_return;
    core_module::ToastUtils::showLoading();
    auto pushing = refund ? pushEtimsPosReturnOrder(*api, id) : pushEtimsPosSaleOrder(*api, id);
    const auto answer = co_await std::move(pushing);
    // Closed before the answer is looked at, so the error path and the success path both leave
    // without the overlay.
    core_module::ToastUtils::dismissLoading();
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    core_module::showToast(pos_module::PosTexts::current().pushing_to_etims());
}

PosOrderDetailBloc::PosOrderDetailBloc(OrderDetailSource source, PosOrderDetailActions actions,
                                       std::shared_ptr<OrderRepository> repository)
    : BaseBloc(PosOrderDetailState{}),
      source_(source),
      actions_(orderDetailActionsWithDefaults(std::move(actions))),
      orderRepository_(repository ? std::move(repository) : orderDetailRepository()),
      userOpenService_(DI::tryGet<service_module::UserOpenService>()) {
    // The handlers are registered before the load event is added below, so that event finds its
    // handler.
    on<PosOrderPrintReceiptEvent>(&PosOrderDetailBloc::onPrintReceipt);
    on<PosOrderLoadDetailEvent>(&PosOrderDetailBloc::onLoadOrderDetail);
    on<PosOrderPushETimsEvent>(&PosOrderDetailBloc::onPushETims);
    on<PosOrderRefundEvent>(&PosOrderDetailBloc::onRefund);
    on<PosOrderPayPresaleBalanceEvent>(&PosOrderDetailBloc::onPayPresaleBalance);
    on<PosOrderPayRetailBalanceEvent>(&PosOrderDetailBloc::onPayRetailBalance);
    on<PosOrderCancelRetailPartialPaymentEvent>(&PosOrderDetailBloc::onCancelRetailPartialPayment);
    auto reading = readServerTime();
    (void)reading;  // not waited for: it may answer after the first load
    // The state begins as loading, so a page has something to draw until this event is answered.
    add(PosOrderLoadDetailEvent{});
}

PosOrderDetailBloc::~PosOrderDetailBloc() {
    // The owner may have closed the bloc already, as the detail page does in its destructor; the
    // test avoids a second close.
    if (!isClosed()) close();
}

void PosOrderDetailBloc::cacheValue(const std::string& a, std::vector<std::string> value,
                                    const std::string& b) {
    serialCache_[a + "_" + b] = std::move(value);
}

// Returns a copy. A line with no choice yet gives an empty list, which callers count as zero
// serials.
std::vector<std::string> PosOrderDetailBloc::cachedSerials(const std::string& a, const std::string& b) const {
    const auto found = serialCache_.find(a + "_" + b);
    return found == serialCache_.end() ? std::vector<std::string>{} : found->second;
}

QCoro::Task<> PosOrderDetailBloc::readServerTime() {
    const auto alive = lifetime();
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto reading = getServerTime(*api);
    const auto answer = co_await std::move(reading);
    // The bloc may be gone by now, and serverTime_ with it, so the token is tested before the
    // member is written.
    if (!alive) co_return;
    // An error or an empty answer leaves serverTime_ unset; the refund editor is then opened with
    // no server time.
    if (answer.isRight() && answer.right() && !answer.right()->empty())
        serverTime_ = QString::fromStdString(*answer.right());
}

QCoro::Task<> PosOrderDetailBloc::onLoadOrderDetail(const PosOrderLoadDetailEvent&) {
    const auto alive = lifetime();
    // The coroutine holds its own share of the repository, so it stays alive for both requests
    // even if the bloc goes first.
    const auto repository = orderRepository_;
    // both requests go out before either is awaited
    auto integration = repository->isDigitaxIntegrated();
    auto reading = orderDetailRead(repository, source_);
    const bool integrated = co_await std::move(integration);
    const auto answer = co_await std::move(reading);
    // Everything below uses members, so the token is tested after the last wait.
    if (!alive) co_return;
    // A failed detail read ends here, and the integration answer is dropped with it.
    if (answer.isLeft()) co_return emit(failedLoadState(state(), answer.left()));
    // The state is copied after the waits, not before, so a change emitted in the meantime is not
    // overwritten by an old copy.
    auto next = state();
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.orderInfo = answer.right();
    next.showEtims = integrated;
    const bool unrefunded = next.orderInfo && next.orderInfo->form && next.orderInfo->form->refundStatus == 0;
    // For a return whose form has refundStatus 0 the eTIMS box stays hidden even when the company
    // is integrated. A detail without a form does not count as unrefunded and keeps the flag as
    // read.
    if (isRefundSource(source_) && unrefunded) next.showEtims = false;
    emit(std::move(next));
}

QCoro::Task<> PosOrderDetailBloc::onPushETims(const PosOrderPushETimsEvent&) {
    if (!state().orderInfo) co_return;
    // The reference into the state is last used before the wait below, so a later emit cannot
    // leave it dangling.
    const auto& form = state().orderInfo->form;
    const bool refund = isRefundSource(source_);
    int64_t id = 0;
    // With a return 90 that relates to sale 55, the id is 55; for a plain sale it is the form's
    // own. A missing form, relation or id gives 0.
    if (form)
        id = refund ? (form->relationDTO ? form->relationDTO->id.value_or(0) : 0) : form->id.value_or(0);
    auto pushing = pushOrderToEtims(refund, id);
    co_await std::move(pushing);
}

void PosOrderDetailBloc::onRefund(const PosOrderRefundEvent&) {
    auto args = std::make_shared<PosRefundEditRouteArgs>();
    const auto& detail = state().orderInfo;
    if (detail && detail->form && detail->form->id) args->id = QString::number(*detail->form->id);
    QStringList lines;
    if (detail && detail->infoList)
        for (const auto& line : *detail->infoList)
            if (line.id) lines << QString::number(*line.id);
    // The field takes a list of line ids here, with no quantities. Lines without an id are left
    // out: ids 4, none and 9 give "4" and "9".
    args->goodsQtyMap = lines;
    args->serverTime = serverTime_;
    actions_.pushRoute(
        core_module::PageRouteInfo(QString::fromLatin1(kOrderDetailRefundEditRoute), std::move(args)));
}

// Writes only into the detail it is given, which balanceReadyDetail makes a copy of the state's
// order.
QCoro::Task<bool> PosOrderDetailBloc::ensureSerialsSelected(OrderDetailEntity* detail) {
    // A detail without a form or without lines has nothing to check and also passes.
    if (!detail->form || detail->form->orderType == order_code::kCreditOrder) co_return true;
    if (!detail->infoList) co_return true;
    const std::string orderId = orderDetailIdText(detail->form->id);
    auto& lines = *detail->infoList;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        auto& line = lines[index];
        if (!line.isSerial.value_or(false)) continue;
        auto chosen = cachedSerials(orderId, orderDetailIdText(line.id));
        const int64_t required = line.nums.toInt();
        // The count has to match exactly: a line of 3 with 2 cached serials opens the selector,
        // and so does one with 4, after its quantity was lowered.
        if (static_cast<int64_t>(chosen.size()) != required) {
            auto selecting = selectLineSerials(*detail, index);
            co_await std::move(selecting);
            co_return false;  // the user pays again once the serials are there
        }
        // Lines before a short one already carry their serials when the answer is false;
        // balanceReadyDetail then discards that detail, so no half-filled order reaches payment.
        line.serial = std::move(chosen);
    }
    co_return true;
}

// The index is not tested here, since selectLineSerials checks it against the line list.
QCoro::Task<> PosOrderDetailBloc::chooseLineSerials(std::size_t lineIndex) {
    if (!state().orderInfo) co_return;
    auto selecting = selectLineSerials(*state().orderInfo, lineIndex);
    co_await std::move(selecting);
}

// The detail comes by value, so the reference to its line stays valid in this frame even if the
// state is replaced while the selector is open.
QCoro::Task<> PosOrderDetailBloc::selectLineSerials(OrderDetailEntity detail, std::size_t lineIndex) {
    if (!detail.infoList || lineIndex >= detail.infoList->size()) co_return;
    const auto alive = lifetime();
    const std::string orderId = orderDetailIdText(detail.form ? detail.form->id : std::nullopt);
    const auto& line = (*detail.infoList)[lineIndex];
    const std::string lineKey = orderDetailIdText(line.id);
    auto query = std::make_shared<SerialSelectorQuerySku>();
    query->skuId = line.goodSpecificsInfoId.value_or(0);
    query->goodsId = line.goodsId.value_or(0);
    query->preselectedSerials = cachedSerials(orderId, lineKey);
    query->requiredCount = line.nums.toInt();
    query->requireOnSale = true;
    query->preselectCartSerials = false;
    // a serial chosen for another line of this order cannot be chosen again
    for (std::size_t other = 0; other < detail.infoList->size(); ++other) {
        if (other == lineIndex) continue;
        for (auto& serial : cachedSerials(orderId, orderDetailIdText((*detail.infoList)[other].id)))
            query->excludedSerials.push_back(std::move(serial));
    }
    auto selecting = actions_.selectSerials(std::move(query));
    const auto chosen = co_await std::move(selecting);
    // A closed bloc, a cancelled selector or an empty result leaves the line's earlier choice in
    // the cache.
    if (!alive || !chosen || chosen->empty()) co_return;
    // The query names a single SKU, so only the first returned item is read.
    cacheValue(orderId, chosen->front().serials, lineKey);
}

QCoro::Task<std::optional<data_module::OrderDetailEntity>> PosOrderDetailBloc::balanceReadyDetail() {
    if (!state().orderInfo) co_return std::nullopt;
    const auto alive = lifetime();
    // A copy, so that the serials are set on the order to be paid and the state stays as it was
    // loaded.
    auto detail = *state().orderInfo;
    auto checking = ensureSerialsSelected(&detail);
    const bool ready = co_await std::move(checking);
    // A detail is handed out only while the bloc lives, so the two payment handlers may use
    // actions_ after their wait without testing the token again.
    if (!alive || !ready) co_return std::nullopt;
    co_return detail;
}

QCoro::Task<> PosOrderDetailBloc::onPayPresaleBalance(const PosOrderPayPresaleBalanceEvent&) {
    auto checking = balanceReadyDetail();
    auto detail = co_await std::move(checking);
    if (!detail) co_return;
    auto opening = actions_.openPresaleBalance(std::move(*detail));
    co_await std::move(opening);
}

QCoro::Task<> PosOrderDetailBloc::onPayRetailBalance(const PosOrderPayRetailBalanceEvent&) {
    auto checking = balanceReadyDetail();
    auto detail = co_await std::move(checking);
    if (!detail) co_return;
    // This opener returns at once, so there is no task to wait for, unlike the pre-sale one.
    actions_.openRetailBalance(std::move(*detail));
}

// The refund type was chosen before the event was sent; the order refunded is the one in the state
// when the event is handled.
void PosOrderDetailBloc::onCancelRetailPartialPayment(const PosOrderCancelRetailPartialPaymentEvent& event) {
    if (!state().orderInfo) return;
    actions_.refundWholeOrder(*state().orderInfo, event.refundType);
}

QCoro::Task<> PosOrderDetailBloc::onPrintReceipt(const PosOrderPrintReceiptEvent& event) {
    auto printing = printReceipt(event.isPrint);
    co_await std::move(printing);
}

QCoro::Task<> PosOrderDetailBloc::printReceipt(bool isPrint) {
    const auto alive = lifetime();
    // Copied before the wait, so the order and its eTIMS data come from the same load even if the
    // state changes meanwhile.
    const auto detail = state().orderInfo;
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    auto order = data_module::OrdersVo::fromOrderDetail("1", detail ? &*detail : nullptr);
    data_module::ReceiptQueryReceiptTemplateMessage message;
    message.companyId = orderDetailCompanyId();
    message.isRefund = false;
    auto asking = worker->sendMessage<std::optional<data_module::ReceiptEntity>>(std::move(message));
    const auto answer = co_await std::move(asking);
    if (!alive) co_return;
    // The template sits inside two optionals, hence the two tests and the double dereference
    // below. A failed request or an absent template ends the job without a message.
    if (answer.isLeft() || !answer.right() || !*answer.right()) co_return;
    EtimsPrintData etims = detail && detail->form ? detail->form->etimsInfo : std::nullopt;
    if (isPrint) {
        ReceiptOutputParams receipt;
        receipt.receiptTemplate = **answer.right();
        receipt.order = std::move(order);
        receipt.etimsInfo = std::move(etims);
        auto printing = actions_.printReceipt(std::move(receipt));
        co_await std::move(printing);
        co_return;
    }
    // The preview gets the same template, order and eTIMS data as the printer, but as the
    // arguments of a pushed page that is not waited for.
    PreViewReceiptMobileArgs args;
    args.receiptTemplate = **answer.right();
    args.data = std::move(order);
    args.etimsInfo = std::move(etims);
    actions_.pushRoute(preViewReceiptMobileRoute(std::move(args)));
}

}  // namespace pos_module
