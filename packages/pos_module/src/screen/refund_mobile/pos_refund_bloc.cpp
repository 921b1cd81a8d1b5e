/*
 * Loads the narrow refund lists page by page and keeps the ticks made on their order lines. Events
 * reach the handlers bound in the constructor; refresh and loadmore first emit a loading state
 * with the new keyword, and loadPage then builds its query from that state and from filter_. The
 * answer goes through mergePage into groups, by day for records and one per order for select mode.
 * The two select handlers change a copy of one group's lines and hand it to emitTicked, which
 * keeps selectOrderId in step with the ticks. Handlers that wait check the lifetime token before
 * they touch the bloc again.
 */
#include "pos_module/src/screen/refund_mobile/pos_refund_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>

namespace pos_module {

namespace {

// Without a given service DI is asked, and the result may still be null, which serverTime checks
// for.
std::shared_ptr<zq_http_kit::ApiService> posRefundApi(std::shared_ptr<zq_http_kit::ApiService> given) {
    return given ? given : core_module::DI::tryGet<zq_http_kit::ApiService>();
}

std::shared_ptr<OrderRepository> posRefundRepository(std::shared_ptr<OrderRepository> given,
                                                     const std::shared_ptr<zq_http_kit::ApiService>& api) {
    if (given) return given;
    if (auto registered = core_module::DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(api);
}

void posRefundShowInformation(CustomCommonDialog::Params params) {
    auto showing = CustomCommonDialog::open(std::move(params));
    (void)showing;  // closed by its own button
}

// The day of a time text: what stands before the first blank.
std::string posRefundDay(const std::optional<std::string>& time) {
    // A missing time gives an empty day. Without a blank find returns npos and the whole text is
    // kept: "D1 10:30" gives "D1", and "D1" stays "D1".
    if (!time) return {};
    return time->substr(0, time->find(' '));
}

// The heading comes from this one order. Only a missing customer name becomes the casual customer,
// an empty one stays empty; a missing id gives an empty orderId, which refusesOtherOrder does not
// count as a chosen order.
data_module::RefundListDataEntity posRefundGroupOf(const data_module::OrderEntity& order, std::string day,
                                                   std::string value) {
    data_module::RefundListDataEntity group;
    group.orderId = order.id ? std::to_string(*order.id) : std::string();
    group.orderNumber = order.number.value_or("");
    group.memberName = order.customerName ? *order.customerName
                                          : pos_module::PosTexts::current().casual_customer().toStdString();
    group.datetime = std::move(day);
    group.orders = {order};
    group.value = std::move(value);
    group.infoList = order.infoList;
    return group;
}

// Hands out a copy, so the handlers can change ticks without touching the emitted state. A list
// that was not set and one that is null both count as no lines.
std::vector<data_module::OrderDetailInfoList> posRefundLinesOf(
    const data_module::RefundListDataEntity& group) {
    if (!group.infoList.isSet() || !*group.infoList) return {};
    return **group.infoList;
}

bool posRefundAllTicked(const std::vector<data_module::OrderDetailInfoList>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const auto& line) { return line.selected; });
}

void posRefundTickAll(std::vector<data_module::OrderDetailInfoList>& lines) {
    // Decided before the loop, since the loop changes what it is decided from. Ticks of on and off
    // become on and on; only on and on becomes off and off.
    const bool untick = posRefundAllTicked(lines);
    for (auto& line : lines) line.selected = !untick;
}

}  // namespace

QString PosRefundState::toString() const {
    // an order group by its heading and its count of orders
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const data_module::RefundListDataEntity& group) {
                       return QStringLiteral(
                                  "RefundListDataEntity(orderId: %1, datetime: %2, value: %3, orders: %4)")
                           .arg(QString::fromStdString(group.orderId), QString::fromStdString(group.datetime),
                                QString::fromStdString(group.value))
                           .arg(group.orders.size());
                   },
                   [](core_module::DataLoadingStatus status) {
                       return dataLoadingStatusName(status, core_module::DataLoadingStatusName::withType);
                   }});
}

PosRefundBloc::PosRefundBloc(Params params)
    : BaseBloc(PosRefundState{.needGoodsItem = !params.isRecord}), params_(std::move(params)) {
    // The api is settled first, because a repository made as the last resort is built over it.
    params_.api = posRefundApi(params_.api);
    params_.repository = posRefundRepository(params_.repository, params_.api);
    if (!params_.showInformation) params_.showInformation = &posRefundShowInformation;
    on<PosRefundRefreshEvent>(&PosRefundBloc::refresh);
    on<PosRefundLoadMoreEvent>(&PosRefundBloc::loadmore);
    on<PosRefundSelectGoodsEvent>(&PosRefundBloc::onSelectGoodsItem);
    on<PosRefundSelectAllGoodsEvent>(&PosRefundBloc::onSelectAllGoodsItem);
    on<PosRefundFilterEvent>(&PosRefundBloc::onFilter);
    on<PosRefundServerTimeEvent>(&PosRefundBloc::serverTime);
    on<PosRefundLoadEtimsStatus>(&PosRefundBloc::loadEtimsStatus);
    // The handlers are bound above before the first events are added. Select mode asks for the
    // order lines, records mode does not.
    add(PosRefundRefreshEvent{std::nullopt, !params_.isRecord});
    add(PosRefundLoadEtimsStatus{});
    if (!params_.isRecord) add(PosRefundServerTimeEvent{});
    // The listener holds this, so its subscription goes into the bloc's dispose bag and does not
    // stand on its own.
    disposeBag().add(
        core_module::EventHub::on<RefreshRefundListEvent>().listen([this](const RefreshRefundListEvent&) {
            add(PosRefundRefreshEvent{std::nullopt, !params_.isRecord});
        }));
}

PosRefundBloc::~PosRefundBloc() {
    if (cancelBag_) cancelBag_->cancel();
    // An owner that has already closed the bloc must not cause a second close here.
    if (!isClosed()) close();
}

OrderListVo PosRefundBloc::queryOf(bool isRecord, int64_t page, const PosRefundState& state,
                                   const std::optional<OrderFilterData>& filter, int64_t storeId) {
    OrderListVo query = PosOrderBloc::queryOf(page, state.searchText, filter, storeId);
    if (!isRecord) {
        query.refundStatusList = std::vector<std::string>{"0"};
        // Read from the state and not from the event, so the handlers have to emit the new
        // needGoodsItem before they call loadPage.
        query.needItem = state.needGoodsItem.value_or(false);
    }
    return query;
}

// Groups already there are searched too, so a day split over two pages stays one group. Refunds of
// 10.50 and 4.25 on the same day give one group with two orders and the value 14.75; its orderId,
// name and lines stay those of the first.
void PosRefundBloc::mergePage(bool isRecord, std::vector<data_module::RefundListDataEntity>& groups,
                              const std::vector<data_module::OrderEntity>& page) {
    for (const auto& order : page) {
        if (!isRecord) {
            groups.push_back(
                posRefundGroupOf(order, posRefundDay(order.gmtCreateSecStr), order.actual.value_or("0")));
            continue;
        }
        const std::string day = posRefundDay(order.timeStr);
        const auto same = std::find_if(groups.begin(), groups.end(),
                                       [&](const auto& group) { return group.datetime == day; });
        if (same == groups.end()) {
            const std::string value =
                core_module::CalculatorCore("0").add(order.actualRefundAmount).exactText();
            groups.push_back(posRefundGroupOf(order, day, value));
            continue;
        }
        same->orders.push_back(order);
        // The sum so far is read back from the group's own text, so that text must stay exact and
        // unformatted.
        same->value = core_module::CalculatorCore(same->value).add(order.actualRefundAmount).exactText();
    }
}

bool PosRefundBloc::isCreditOrderWithBalance(const data_module::RefundListDataEntity& group) {
    if (group.orders.empty()) return false;
    // In select mode a group holds exactly one order, so the first one speaks for the group.
    const auto& order = group.orders.front();
    return order.orderType == order_code::kCreditOrder && order.orderStatus == order_code::kUnfinishedOrder &&
           order.paymentStatus == order_code::kPartlyPaid;
}

// Cancels the request before it and gives the new one a bag of its own, so cancelling the old
// cannot hit the new. Keyword, line flag and filter are read here, before the wait.
QCoro::Task<PosRefundBloc::PageAnswer> PosRefundBloc::loadPage(int64_t page) {
    if (cancelBag_) cancelBag_->cancel();
    cancelBag_ = std::make_shared<zq_http_kit::APIDisposeBag>();
    auto query = queryOf(params_.isRecord, page, state(), filter_, sessionStoreId());
    if (params_.isRecord) {
        // The local pointer keeps the service alive in the coroutine while the request runs, even
        // if the bloc goes away; the same holds for the repository below.
        const auto api = params_.api;
        auto request = returnRecord(*api, std::move(query), cancelBag_);
        co_return co_await std::move(request);
    }
    const auto repository = params_.repository;
    auto request = repository->getOrderRecord(std::move(query), cancelBag_);
    co_return co_await std::move(request);
}

// Starts the list over: groups and the chosen order are cleared at once, so no tick outlives the
// lines it belonged to. The event is read only before the wait, since it is a reference.
QCoro::Task<> PosRefundBloc::refresh(const PosRefundRefreshEvent& event) {
    const auto alive = lifetime();
    auto loading = state();
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    loading.data.clear();
    loading.selectOrderId.reset();
    loading.searchText = event.searchText;
    loading.needGoodsItem = event.needGoodsItem;
    emit(std::move(loading));

    auto request = loadPage(1);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    if (answer.isLeft()) {
        // No state comes back for some failures, and then nothing is emitted.
        if (auto failed = PosOrderBloc::failedPageLoad(answer.left(), state())) emit(std::move(*failed));
        co_return;
    }
    // An answer without a page counts as an empty page.
    const auto page = answer.right().value_or(data_module::PageEntity<data_module::OrderEntity>{});
    emit(PosOrderBloc::withOrderPage(state(), 1, page, [this](auto& groups, const auto& orders) {
        mergePage(params_.isRecord, groups, orders);
    }));
}

// Unlike refresh this keeps the groups and the chosen order, so ticks stay while the list grows.
QCoro::Task<> PosRefundBloc::loadmore(const PosRefundLoadMoreEvent& event) {
    const auto alive = lifetime();
    const int64_t next = state().page + 1;
    auto loading = state();
    loading.page = next;
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    loading.searchText = event.searchText;
    loading.needGoodsItem = event.needGoodsItem;
    emit(std::move(loading));

    auto request = loadPage(next);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    if (answer.isLeft()) {
        if (auto failed = PosOrderBloc::failedPageLoad(answer.left(), state())) {
            // The page number was raised before the request, so a failure takes it back. With page
            // 2 loaded, a failed request for 3 leaves 2, and the next try asks for 3 again.
            failed->page = next - 1;
            emit(std::move(*failed));
        }
        co_return;
    }
    const auto page = answer.right().value_or(data_module::PageEntity<data_module::OrderEntity>{});
    emit(PosOrderBloc::withOrderPage(state(), next, page, [this](auto& groups, const auto& orders) {
        mergePage(params_.isRecord, groups, orders);
    }));
}

bool PosRefundBloc::refusesOtherOrder(const std::string& orderId) {
    const auto& chosen = state().selectOrderId;
    // With order "17" chosen, a tap on "17" goes on and a tap on "18" is refused. With nothing
    // chosen any order may start.
    if (!chosen || chosen->empty() || *chosen == orderId) return false;
    const auto s = pos_module::PosTexts::current();
    params_.showInformation(
        {.title = s.information_t(), .content = s.select_refund_item_tips(), .onConfirm = [] {}});
    return true;
}

// The index must already be checked against data. When the last tick goes, the chosen order is
// reset too, which frees the other orders for ticking.
void PosRefundBloc::emitTicked(std::size_t index, std::vector<data_module::OrderDetailInfoList> lines,
                               const std::string& orderId) {
    auto next = state();
    const bool anyTicked =
        std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line.selected; });
    next.data[index].infoList =
        std::optional<std::vector<data_module::OrderDetailInfoList>>(std::move(lines));
    if (anyTicked)
        next.selectOrderId = orderId;
    else
        next.selectOrderId.reset();
    emit(std::move(next));
}

void PosRefundBloc::onSelectGoodsItem(const PosRefundSelectGoodsEvent& event) {
    // A reload may have shortened the list since the row was drawn, so a stale index is dropped.
    if (event.index >= state().data.size()) return;
    auto lines = posRefundLinesOf(state().data[event.index]);
    if (refusesOtherOrder(event.orderId)) return;
    // The lines of such an order only go back together, so a tap on one line acts like select all
    // and goodsId is not used.
    if (isCreditOrderWithBalance(state().data[event.index])) {
        posRefundTickAll(lines);
    } else {
        for (auto& line : lines)
            if (line.id == event.goodsId) line.selected = !line.selected;
    }
    emitTicked(event.index, std::move(lines), event.orderId);
}

void PosRefundBloc::onSelectAllGoodsItem(const PosRefundSelectAllGoodsEvent& event) {
    if (event.index >= state().data.size()) return;
    auto lines = posRefundLinesOf(state().data[event.index]);
    if (refusesOtherOrder(event.orderId)) return;
    posRefundTickAll(lines);
    emitTicked(event.index, std::move(lines), event.orderId);
}

void PosRefundBloc::onFilter(const PosRefundFilterEvent& event) {
    // Stored before the refresh is added, because loadPage takes the filter from here. The current
    // keyword is kept; the line flag has no effect on a records query.
    filter_ = event.filter;
    add(PosRefundRefreshEvent{state().searchText, true});
}

QCoro::Task<> PosRefundBloc::serverTime(const PosRefundServerTimeEvent&) {
    const auto alive = lifetime();
    const auto api = params_.api;
    if (!api) co_return;
    auto asking = getServerTime(*api);
    const auto answer = co_await std::move(asking);
    // A failed, missing or empty answer leaves serverTime as it was, without a message.
    if (!alive || answer.isLeft() || !answer.right() || answer.right()->empty()) co_return;
    emitWith(&PosRefundState::serverTime, *answer.right());
}

QCoro::Task<> PosRefundBloc::loadEtimsStatus(const PosRefundLoadEtimsStatus&) {
    const auto alive = lifetime();
    // Held locally so that the repository outlives the wait even if the bloc does not.
    const auto repository = params_.repository;
    auto asking = repository->isDigitaxIntegrated();
    const bool integrated = co_await std::move(asking);
    if (!alive) co_return;
    emitWith(&PosRefundState::showEtims, integrated);
}

}  // namespace pos_module
