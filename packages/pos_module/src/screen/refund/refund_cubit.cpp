/*
 * Runs the refund tab: it pages through orders, loads the chosen one, keeps what is to be returned
 * per line, and hands a checked copy to the payment page. Loading a page goes on to the detail of
 * its first order, and a loaded detail replaces all line choices with fresh ones. Edits to
 * quantities or serials recompute the totals from the quantity map before emitting, so both change
 * in one step. submitRefund runs the checks, then the preparation step, then the route to payment.
 * The coroutines hold a shared pointer to the cubit, so it outlives a request still under way.
 */
#include "pos_module/src/screen/refund/refund_cubit.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/helper/try_parse_int.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/is_after_day.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/manager/get_server_time_event.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/registered_repositories.h"
#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/search_order_list_query.h"
#include "pos_module/src/screen/settlement/balance_settlement.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace pos_module {
namespace {

// A quantity text as whole units: a decimal text is cut, an unreadable one is 0.
int64_t refundCubitWholeUnits(const std::string& text) {
    if (const auto whole = data_module::tryParseInt(std::string_view(text))) return *whole;
    return core_module::QuantityElement::from(text).toInt();
}

// "yyyy-MM-dd"
std::string refundCubitDayText(data_module::LocalDateTime time) {
    // Flooring drops the time of day, so 23:59 still counts for its own day. The text takes ten
    // characters and a terminator, which fits the buffer.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// An absent list and a list with nothing selected both give an empty result. The order of the list
// is kept, which matters because setRefundSerials compares two such results.
std::vector<std::string> refundCubitSelectedNumbers(const std::optional<std::vector<RefundSerial>>& serials) {
    std::vector<std::string> numbers;
    if (serials)
        for (const auto& serial : *serials)
            if (serial.isSelected) numbers.push_back(serial.serialNo);
    return numbers;
}

}  // namespace

// The refund tab's request: the filter's criteria as the server's keys. Note, promotion type and
// the creator's name belong to the orders tab and are not sent.
OrderListVo refundOrderListQuery(const SearchOrderFilterData& filter, int64_t page, int64_t storeId) {
    // The shared query takes the page, page size and store; the lines below add this tab's own
    // keys. Member name and refund type are trimmed here, so stray spaces do not become part of
    // the criterion.
    auto query = searchOrderListQuery(filter, page, RefundState::kPageSize, storeId);
    query.refundStatusList = searchOrderOneOf(filter.refundStatus().value);
    query.customerNameList = searchOrderOneOf(filter.memberName().trimmed());
    query.refundTypeList = searchOrderOneOf(filter.refundType().value.trimmed());
    query.serialNumber = searchOrderText(filter.serialNo());
    query.refundPeopleName = searchOrderText(filter.peopleName());
    return query;
}

QString RefundState::toString() const {
    // the orders by their count and the chosen one by its number: a page of orders stays one short line
    return core_module::stateText(
        *this, core_module::StateWords{[](core_module::DataLoadingStatus status) {
                                           return dataLoadingStatusName(
                                               status, core_module::DataLoadingStatusName::withType);
                                       },
                                       [](const std::vector<data_module::OrderEntity>& orders) {
                                           return QStringLiteral("%1 orders").arg(orders.size());
                                       },
                                       [](const data_module::OrderDetailEntity& detail) {
                                           return detail.form && detail.form->number
                                                      ? QString::fromStdString(*detail.form->number)
                                                      : QStringLiteral("null");
                                       },
                                       [](const data_module::LocalDateTime& time) {
                                           return QString::fromStdString(data_module::localIsoText(time));
                                       },
                                       [](const SearchOrderFilterData&) {
                                           return QStringLiteral("Instance of 'SearchOrderFilterData'");
                                       }});
}

// ---- the stateful cubit

std::shared_ptr<RefundCubit> RefundCubit::create() {
    return create(Params{});
}

// The loads call shared_from_this(), which works only once a shared_ptr owns the object. That is
// why they start here and not in the constructor.
std::shared_ptr<RefundCubit> RefundCubit::create(Params params) {
    auto cubit = std::make_shared<RefundCubit>(PassKey{}, std::move(params));
    cubit->startLoads();
    return cubit;
}

// Gaps in params are filled from the registered services, while values passed in win. No loading
// happens here.
RefundCubit::RefundCubit(PassKey, Params params)
    : SearchOrderListCubit<RefundState>(RefundState{}), params_(std::move(params)) {
    repository_ = params_.repository ? params_.repository : core_module::DI::tryGet<OrderRepository>();
    // Last resort after the params and the registered repository; this one needs a registered
    // ApiService. The params_.api below may stay null, and then loadServerTime does nothing.
    if (!repository_)
        repository_ = std::make_shared<OrderRepository>(core_module::DI::get<zq_http_kit::ApiService>());
    if (!params_.api) params_.api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!params_.localNow) params_.localNow = [] { return data_module::localNow(); };
    // A store id of 0 and an empty company id mean "not given", and each is filled separately:
    // store 7 without a company keeps 7 and takes only the company. The session is asked only when
    // no user service is registered.
    if (params_.storeId == 0 || params_.companyId.isEmpty()) {
        if (const auto users = core_module::DI::tryGet<service_module::UserOpenService>()) {
            const auto user = users->openUser();
            if (params_.storeId == 0) params_.storeId = user.storeId;
            if (params_.companyId.isEmpty()) params_.companyId = user.companyId;
        } else if (const auto session = core_module::DI::tryGet<PosSession>()) {
            if (params_.storeId == 0) params_.storeId = session->storeId();
            if (params_.companyId.isEmpty()) params_.companyId = QString::fromStdString(session->companyId());
        }
    }
    // The screen starts on the local time, which loadServerTime replaces when it gets an answer.
    // params_.localNow must have its default by now.
    auto initial = state();
    initial.time = params_.localNow();
    emit(std::move(initial));
    // The event only stores the time and emits nothing; the shown date picks it up the next time
    // dateOf or latestServerTime is used.
    serverTimes_ = core_module::EventHub::on<GetServerTimeEvent>().listen(
        [this](const GetServerTimeEvent& event) { serverTime_ = event.time; });
}

RefundCubit::~RefundCubit() {
    // The listener holds a raw this, so the subscription must end here too for a cubit that was
    // destroyed without close().
    serverTimes_.cancel();
}

void RefundCubit::close() {
    serverTimes_.cancel();
    SearchOrderListCubit<RefundState>::close();
}

void RefundCubit::startLoads() {
    // Opened on one order, the cubit skips the list: orderList stays empty and no order is
    // selected. The loads run side by side, and their answers may arrive in any sequence, so none
    // of them may rely on another having finished.
    if (params_.orderId)
        (void)loadOrderDetail(QString::number(*params_.orderId));
    else
        (void)loadOrders();
    (void)loadServerTime();
    (void)loadEtimsStatus();
}

data_module::LocalDateTime RefundCubit::latestServerTime() const {
    // A stored moment, not a running clock: it stays the same until the next answer or event.
    // Before the first one, local time stands in.
    return serverTime_.value_or(params_.localNow());
}

data_module::LocalDateTime RefundCubit::dateOf(const data_module::OrderEntity& order) const {
    // A date chosen for this order wins over the server time. An order without an id cannot have
    // one stored.
    if (order.id)
        if (const auto chosen = refundDates_.find(*order.id); chosen != refundDates_.end())
            return chosen->second;
    return latestServerTime();
}

std::optional<int64_t> RefundCubit::selectedOrderId() const {
    for (const auto& order : state().orderList)
        if (order.selected) return order.id;
    return std::nullopt;
}

// Clears what belongs to the lines of one order but leaves orderDetail, so callers that drop the
// order reset that themselves. It emits nothing, which lets callers fold the reset into a single
// emit with their other changes.
RefundState RefundCubit::withoutLineState(RefundState state) {
    state.selectedGoodsId.reset();
    state.refundQuantityMap.clear();
    state.totalSerialMap.clear();
    state.promotionSerialMap.clear();
    return withTotals(std::move(state), RefundTotals{});
}

RefundState RefundCubit::withTotals(RefundState state, const RefundTotals& totals) {
    state.totalRefundQty = totals.quantity;
    state.couponRefundAmount = totals.coupon;
    state.totalRefundAmount = totals.amount;
    return state;
}

QCoro::Task<> RefundCubit::loadOrders() {
    const auto self = shared_from_this();
    if (isClosed()) co_return;
    // The filter and page index are read from the state, so they must be emitted before this is
    // called.
    auto fetching = fetchOrderPage(
        repository_, refundOrderListQuery(state().searchOrderFilterData, state().pageIndex, params_.storeId));
    auto fetched = co_await std::move(fetching);
    if (!fetched) co_return;
    auto& page = *fetched;
    // The state is read after the wait, so changes made meanwhile, such as a new filter, are
    // carried on.
    auto next = withoutLineState(state());
    // An empty page drops the shown detail. Otherwise the old detail stays until the new one
    // arrives, and dateOf has to read the first order before the list is moved away below.
    if (page.orders.empty())
        next.orderDetail.reset();
    else
        next.time = dateOf(page.orders.front());
    next.orderList = std::move(page.orders);
    next.totalSize = page.total;
    next.isLoading = false;
    emit(std::move(next));
    // The new list is emitted before its first order is loaded, because loadOrderDetail compares
    // its answer with the order selected in the state.
    if (page.firstId) {
        auto loadingDetail = loadOrderDetail(*page.firstId);
        co_await std::move(loadingDetail);
    }
}

QCoro::Task<> RefundCubit::loadOrderDetail(QString orderId) {
    const auto self = shared_from_this();
    if (isClosed()) co_return;
    // Each call takes a new number. If order A is asked for as 1 and order B as 2, A's late answer
    // finds 2 here and is dropped.
    const uint64_t generation = ++detailGeneration_;
    auto request = repository_->getReturnOrderInfo(orderId.toLongLong());
    auto answer = co_await std::move(request);
    if (isClosed()) co_return;
    // only the newest detail, and only while its order is still the chosen one
    const auto chosen = selectedOrderId();
    // With no order selected, as when the cubit was opened on one order id, the generation alone
    // decides. The id test covers selectOrder, which changes the selection without raising the
    // generation.
    if (generation != detailGeneration_ || (chosen && QString::number(*chosen) != orderId)) co_return;
    // On failure the state is left as it is; only the message is shown.
    if (answer.isLeft()) {
        searchOrderToast(answer.left().message);
        co_return;
    }
    // The draft was made for the detail being replaced, even when the same order is loaded again.
    preparationDraft_.reset();
    const auto& detail = answer.right();
    // Holds each line's serials by line id, all unselected at first; buildRefundQuantityState
    // marks them. Lines without an id are left out, as nothing could refer to them.
    RefundSerialMap serialMap;
    if (detail && detail->infoList)
        for (const auto& line : *detail->infoList)
            if (line.id) serialMap[*line.id] = toRefundSerials(line.serial);
    auto quantities = buildRefundQuantityState(detail ? &*detail : nullptr, std::move(serialMap));
    auto next = state();
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.orderDetail = detail;
    // The type goes back to 1 with each loaded detail, so a type chosen for the previous order
    // does not carry over.
    next.refundType = 1;
    // Rises even when the same order is loaded again, which tells a reload apart from other state
    // changes.
    next.orderDetailLoadCount += 1;
    next.selectedGoodsId.reset();
    next.refundQuantityMap = std::move(quantities.refundQuantityMap);
    next.totalSerialMap = std::move(quantities.totalSerialMap);
    next.promotionSerialMap = std::move(quantities.promotionSerialMap);
    emit(withTotals(std::move(next), quantities.totals));
}

QCoro::Task<> RefundCubit::changePage(int64_t page) {
    const auto self = shared_from_this();
    if (isClosed()) co_return;
    // The page number must be in the state before loadOrders starts, as the query is built from
    // there.
    auto next = state();
    next.pageIndex = page;
    emit(std::move(next));
    auto loading = loadOrders();
    co_await std::move(loading);
}

QCoro::Task<> RefundCubit::openOrder(QString orderId, int index) {
    const auto self = shared_from_this();
    if (isClosed()) co_return;
    // Selecting comes before loading, since loadOrderDetail discards an answer for an order that
    // is not the selected one. The index and the order id must therefore name the same order.
    selectOrder(index);
    auto loading = loadOrderDetail(std::move(orderId));
    co_await std::move(loading);
}

QCoro::Task<> RefundCubit::loadServerTime() {
    const auto self = shared_from_this();
    if (!params_.api) co_return;
    const auto api = params_.api;
    auto request = getServerTime(*api);
    const auto answer = co_await std::move(request);
    // A failed or empty answer is passed over silently, and the time known so far stays in use.
    if (isClosed() || answer.isLeft() || !answer.right() || answer.right()->empty()) co_return;
    // An unreadable answer falls back to local time, which is then kept as the server time.
    serverTime_ = data_module::parseIsoDateTime(*answer.right()).value_or(params_.localNow());
    // a date the cashier already chose for the shown order stays
    auto next = state();
    // The server time is the default; the loop then swaps in the selected order's date, if there
    // is one.
    next.time = *serverTime_;
    for (const auto& order : next.orderList)
        if (order.selected) next.time = dateOf(order);
    emit(std::move(next));
}

QCoro::Task<> RefundCubit::payRetailBalance() {
    const auto self = shared_from_this();
    // This refers into the current state, so it is used only before the wait; by the time the
    // answer arrives the state may have been replaced.
    const auto& detail = state().orderDetail;
    if (isClosed() || !detail || !detail->form || !detail->form->id) co_return;
    auto request = repository_->getOrderInfo(*detail->form->id);
    const auto answer = co_await std::move(request);
    if (isClosed()) co_return;
    if (answer.isLeft()) {
        searchOrderToast(answer.left().message);
        co_return;
    }
    if (!answer.right()) co_return;
    // A handler given in params takes the place of the built-in settlement page.
    if (params_.openRetailBalance)
        params_.openRetailBalance(*answer.right());
    else
        openRetailBalanceSettlement(*answer.right());
}

QCoro::Task<> RefundCubit::loadEtimsStatus() {
    const auto self = shared_from_this();
    auto asking = repository_->isDigitaxIntegrated();
    const bool integrated = co_await std::move(asking);
    if (isClosed()) co_return;
    // The state is copied after the wait, not before, so emitting it does not undo edits made in
    // the meantime.
    auto next = state();
    next.showEtims = integrated;
    emit(std::move(next));
}

// Only stores the criteria and fetches nothing, so the caller has to start the load. A clearing
// filter also empties the list, the detail, the line choices and the preparation draft, all in one
// emit.
void RefundCubit::changeSearchFilter(SearchOrderFilterData filter) {
    if (isClosed()) return;
    auto next = state();
    if (filter.clearData()) {
        preparationDraft_.reset();
        next = withoutLineState(std::move(next));
        next.totalSize = 0;
        next.orderList.clear();
        next.orderDetail.reset();
    }
    next.searchOrderFilterData = std::move(filter);
    emit(std::move(next));
}

void RefundCubit::searchByOrderNo(const QString& orderNo) {
    // An empty number goes back to the default filter instead of becoming a criterion.
    changeSearchFilter(orderNo.isEmpty() ? SearchOrderFilterData()
                                         : SearchOrderFilterData::ofOrderNo(orderNo));
}

void RefundCubit::selectOrder(int index) {
    if (isClosed()) return;
    // The draft and the line choices belong to the order being left. The old detail stays in the
    // state until loadOrderDetail replaces it.
    preparationDraft_.reset();
    auto next = withoutLineState(state());
    for (std::size_t i = 0; i < next.orderList.size(); ++i) next.orderList[i].selected = int(i) == index;
    // An index outside the list, such as -1, leaves all orders unselected and takes the latest
    // server time as the date.
    if (index >= 0 && std::size_t(index) < next.orderList.size())
        next.time = dateOf(next.orderList[std::size_t(index)]);
    else
        next.time = latestServerTime();
    emit(std::move(next));
}

void RefundCubit::resetRefundQuantityState() {
    if (isClosed()) return;
    emit(withoutLineState(state()));
}

void RefundCubit::selectGoods(std::optional<int64_t> lineId) {
    if (isClosed()) return;
    auto next = state();
    next.selectedGoodsId = lineId;
    emit(std::move(next));
}

void RefundCubit::changeRefundType(int64_t type) {
    if (isClosed()) return;
    auto next = state();
    next.refundType = type;
    emit(std::move(next));
}

void RefundCubit::changeRefundDate(data_module::LocalDateTime date) {
    if (isClosed()) return;
    // Remembered under the order's id, so dateOf brings the date back when the cashier returns to
    // this order later.
    if (const auto chosen = selectedOrderId()) refundDates_[*chosen] = date;
    auto next = state();
    next.time = date;
    emit(std::move(next));
}

// Stores the typed quantity for a line and recomputes the totals. The line comes back only when
// more was asked for than was sold, so the caller can report it. An empty result covers both an
// accepted quantity and a call that was refused.
std::optional<data_module::OrderDetailInfoList> RefundCubit::changeRefundQuantity(
    std::optional<int64_t> lineId, std::string quantityText) {
    if (isClosed() || !lineId) return std::nullopt;
    // Points into the current state, not into the copy being edited, so it stays valid until emit;
    // the totals are computed before that.
    const auto* order = state().orderDetail ? &*state().orderDetail : nullptr;
    if (!acceptsLineChanges(order) || !order->form) return std::nullopt;
    auto next = state();
    const auto old = next.refundQuantityMap.find(*lineId);
    // Copied now, because the assignment below overwrites the entry that old refers to.
    const std::optional<std::string> oldText =
        old == next.refundQuantityMap.end() ? std::nullopt : std::optional(old->second);
    next.refundQuantityMap[*lineId] = quantityText;
    std::optional<data_module::OrderDetailInfoList> exceeded;
    const data_module::OrderDetailInfoList* line = nullptr;
    if (order->infoList)
        for (const auto& candidate : *order->infoList)
            if (candidate.id == lineId) {
                line = &candidate;
                break;
            }
    // A line that is not in the order counts as sold 0, so a positive quantity for it becomes "0"
    // and no line is returned.
    const auto sold = line ? line->nums : core_module::QuantityElement::from(std::string("0"));
    // With 3 sold, "3" stands, while "5" is stored as "0" and the line is returned.
    if (core_module::QuantityElement::from(quantityText) > sold) {
        next.refundQuantityMap[*lineId] = "0";
        if (line) exceeded = *line;
    }
    // Sub-product picks were made for the earlier quantity. The comparison is by text, so "2" and
    // "2.0" count as different and the picks are dropped.
    if (oldText != quantityText) next.promotionSerialMap.erase(*lineId);
    const auto totals = computeRefundTotals(order, next.refundQuantityMap);
    emit(withTotals(std::move(next), totals));
    return exceeded;
}

// For lines returned by serial number, the quantity is not typed but counted: two of three serials
// selected stores "2". An absent list stores "0".
void RefundCubit::setRefundSerials(std::optional<int64_t> lineId,
                                   std::optional<std::vector<RefundSerial>> serials) {
    if (isClosed() || !lineId) return;
    const auto* order = state().orderDetail ? &*state().orderDetail : nullptr;
    if (!acceptsLineChanges(order) || !order->form) return;
    auto next = state();
    const auto old = next.totalSerialMap.find(*lineId);
    const auto before = old == next.totalSerialMap.end() ? std::vector<std::string>{}
                                                         : refundCubitSelectedNumbers(old->second);
    // Taken before serials is moved into the map on the way to the new state.
    const auto after = refundCubitSelectedNumbers(serials);
    next.refundQuantityMap[*lineId] = std::to_string(after.size());
    next.totalSerialMap[*lineId] = std::move(serials);
    // Setting the same selection again keeps the sub-product picks; a different one drops them,
    // even when the count is equal.
    if (before != after) next.promotionSerialMap.erase(*lineId);
    const auto totals = computeRefundTotals(order, next.refundQuantityMap);
    emit(withTotals(std::move(next), totals));
}

// Must follow changeRefundQuantity for the same line when the quantity is new, because that call
// erases what is stored here.
void RefundCubit::setPromotionSerials(std::optional<int64_t> lineId,
                                      std::vector<data_module::RefundPromotionSerialSelection> selections) {
    if (isClosed() || !lineId) return;
    auto next = state();
    next.promotionSerialMap[*lineId] = std::move(selections);
    // Points into next, so the totals have to be worked out before next is moved into the emit.
    const auto* order = next.orderDetail ? &*next.orderDetail : nullptr;
    const auto totals = computeRefundTotals(order, next.refundQuantityMap);
    emit(withTotals(std::move(next), totals));
}

// Gives the message that stops the refund, or nothing when no check fails. Nothing is also
// returned when the cubit closes during the wait, so submitRefund tests isClosed() again for
// itself.
QCoro::Task<std::optional<QString>> RefundCubit::checkRefund() {
    const auto self = shared_from_this();
    const auto s = pos_module::PosTexts::current();
    // The clock comes from params if given there, then from the remote config manager, and from
    // local time only when neither exists.
    const auto now = params_.serverNow ? params_.serverNow()
                     : core_module::DI::tryGet<POSRemoteConfigManager>()
                         ? core_module::DI::get<POSRemoteConfigManager>()->serverNow()
                         : params_.localNow();
    bool futureAllowed = false;
    if (params_.isFutureDateAllowed) {
        auto asking = params_.isFutureDateAllowed(params_.companyId.toStdString());
        futureAllowed = co_await std::move(asking);
    } else {
        const auto goods = registeredGoodsRepository();
        auto asking = goods->isFutureDateAllowed(params_.companyId.toStdString());
        futureAllowed = co_await std::move(asking);
    }
    if (isClosed()) co_return std::nullopt;
    // The date is read after the permission has arrived, so a date changed during the wait is the
    // one that gets checked.
    if (!futureAllowed && isAfterDay(state().time, now))
        co_return core_module::StringExt::format(
            s.tip_document_date_cannot_be_future(),
            formatDateWith(toQDateTime(now), config_module::Config::symbol().dateTimeFormat));
    if (!state().orderDetail) co_return std::nullopt;
    const auto lines =
        checkRefundLines(*state().orderDetail, state().refundQuantityMap, state().promotionSerialMap);
    if (lines) co_return lines->message;
    co_return std::nullopt;
}

QCoro::Task<> RefundCubit::submitRefund() {
    const auto self = shared_from_this();
    if (isClosed() || !state().orderDetail) co_return;
    auto checking = checkRefund();
    const auto failure = co_await std::move(checking);
    if (isClosed()) co_return;
    if (failure) {
        core_module::showToast(*failure);
        co_return;
    }
    // the state may move while the dialog is open: everything handed on is taken now
    const auto taken = state();
    // Edits go into a copy built from the taken state, so the order on screen is not altered by
    // preparing the refund.
    auto copy = refundCopy(*taken.orderDetail, taken.refundQuantityMap, taken.totalSerialMap,
                           taken.promotionSerialMap);
    // Remembered to tell, after the preparation step, whether the draft still belongs to the
    // selected order.
    const auto orderId = selectedOrderId();
    // The preparation step gets its own lines, and an order without lines passes an empty list.
    auto lines = copy.infoList.value_or(std::vector<data_module::OrderDetailInfoList>{});
    auto preparing = MtoRefundPreparationCoordinator::prepare(std::move(lines), preparationDraft_,
                                                              params_.showPreparationDialog);
    auto prepared = co_await std::move(preparing);
    if (isClosed()) co_return;
    if (prepared.isLeft()) {
        searchOrderToast(prepared.left());
        co_return;
    }
    auto result = std::move(prepared).right();
    // kept for the next attempt on the same order; another order or a cleared filter drops it
    if (selectedOrderId() == orderId) preparationDraft_ = result.outcome.draft;
    // Tested after the draft was stored, so backing out of the preparation dialog still keeps the
    // draft it returned.
    if (!result.outcome.isConfirmed) co_return;
    // The prepared lines replace the copied ones, while an order that had no line list stays
    // without one.
    if (copy.infoList) copy.infoList = std::move(result.lines);
    // Worked out after the lines were replaced, as their return quantities decide it, and before
    // copy is moved away below.
    const bool whole = isWholeOrderRefund(copy);
    data_module::RefundPaymentParameter param{.orderDetail = std::move(copy),
                                              .refundDate = refundCubitDayText(taken.time),
                                              .isWholeOrder = whole,
                                              .refundType = taken.refundType};
    auto route = refundPayRoute(std::move(param));
    // A push handler in params replaces the navigator. Without either, nothing opens.
    if (params_.push) {
        params_.push(std::move(route));
        co_return;
    }
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        auto pushing = navigator->push(std::move(route));
        (void)pushing;  // the payment page runs on by itself
    }
}

// Collects the sub-product serials that go with each line's return quantity. Only whole, positive
// quantities take part: "2" is used, while "2.5" does not parse as an integer, counts as 0 and is
// skipped like a missing entry.
std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>>
RefundCubit::groupPromotionSerials(const data_module::OrderDetailEntity* sale,
                                   const std::map<int64_t, std::string>& refundQuantities) {
    std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>> grouped;
    if (!sale || !sale->infoList) return grouped;
    for (const auto& line : *sale->infoList) {
        if (!line.id) continue;
        const auto entry = refundQuantities.find(*line.id);
        const int64_t quantity = entry == refundQuantities.end()
                                     ? 0
                                     : data_module::tryParseInt(std::string_view(entry->second)).value_or(0);
        if (quantity <= 0) continue;
        auto selections = data_module::refundPromotionSerialSelections(line, quantity);
        // a later line with the same id replaces an earlier one
        if (!selections.empty()) grouped[*line.id] = std::move(selections);
    }
    return grouped;
}

std::optional<std::vector<RefundSerial>> RefundCubit::toRefundSerials(
    const std::optional<std::vector<std::string>>& serialNumbers) {
    // An absent list stays absent and does not become an empty one; refundCopy later treats the
    // two differently.
    if (!serialNumbers) return std::nullopt;
    std::vector<RefundSerial> serials;
    for (const auto& number : *serialNumbers)
        serials.push_back({.serialNo = number, .specification = std::nullopt, .isSelected = false});
    return serials;
}

// Proposes a full return as the starting point: lines with serials get all of them selected, other
// lines their sold quantity. For a missing order, or one that isNotYetRefundedOrder rejects, the
// quantity map stays empty and the serials stay unselected.
RefundQuantityState RefundCubit::buildRefundQuantityState(const data_module::OrderDetailEntity* order,
                                                          RefundSerialMap serialMap) {
    RefundQuantityState state;
    state.totalSerialMap = std::move(serialMap);
    if (order && isNotYetRefundedOrder(*order) && order->infoList) {
        for (const auto& line : *order->infoList) {
            // Without an id there is no key to store under, and a line with nothing sold has
            // nothing to return.
            if (!line.id || line.nums.value <= 0) continue;
            auto serials = state.totalSerialMap.find(*line.id);
            const bool sold = line.serial && !line.serial->empty();
            if (sold && serials != state.totalSerialMap.end() && serials->second) {
                for (auto& serial : *serials->second) serial.isSelected = true;
                // The count of serials becomes the quantity, so three serials give "3", which
                // matches how setRefundSerials counts later.
                state.refundQuantityMap[*line.id] = std::to_string(serials->second->size());
            } else {
                state.refundQuantityMap[*line.id] = line.nums.toJson();
            }
        }
    }
    // Both steps below read refundQuantityMap, so they have to come after the loop that fills it.
    state.promotionSerialMap = groupPromotionSerials(order, state.refundQuantityMap);
    state.totals = computeRefundTotals(order, state.refundQuantityMap);
    return state;
}

// Works out the totals from scratch on each call and adds to no earlier result. Sums are carried
// as decimal texts and do not pass through a double here.
RefundTotals RefundCubit::computeRefundTotals(const data_module::OrderDetailEntity* order,
                                              const RefundQuantityMap& quantityMap) {
    RefundTotals totals;
    if (!order) return totals;
    // Such an order ignores the quantity map: the sold quantities of all lines are added up, and
    // the amount is the deposit paid, or "0" if none is recorded.
    if (isPresaleOrderWithBalance(*order)) {
        std::string quantity = "0";
        for (const auto& line : *order->infoList) quantity = addDecimalTexts(quantity, line.nums.toJson());
        totals.quantity = core_module::QuantityElement::from(quantity).toJson();
        totals.amount = order->form->paidDepositAmount.value_or("0");
        return totals;
    }
    if (!isNotYetRefundedOrder(*order) || !order->infoList) return totals;
    for (const auto& line : *order->infoList) {
        if (!line.id) continue;
        const auto entry = quantityMap.find(*line.id);
        // A line missing from the map adds nothing, which is not the same as returning it in full.
        if (entry == quantityMap.end()) continue;
        const auto quantity = core_module::QuantityElement::from(entry->second);
        // A quantity above what was sold is left out, not cut down: with 3 sold and 5 entered, the
        // line adds nothing to any total.
        if (quantity > line.nums) continue;
        const auto [coupon, amount] = data_module::RefundFinanceUtils::refundCouponShares(line, quantity);
        totals.coupon = addDecimalTexts(totals.coupon, coupon);
        totals.amount = addDecimalTexts(totals.amount, amount);
        totals.quantity = addDecimalTexts(totals.quantity, entry->second);
    }
    return totals;
}

// Decides whether quantities and serials may be edited. A null order gives false, so callers can
// pass the pointer on unchecked. Where it is false, the quantities set when the detail was loaded
// remain.
bool RefundCubit::acceptsLineChanges(const data_module::OrderDetailEntity* order) {
    return order && isNotYetRefundedOrder(*order) && !isCreditOrderWithBalance(*order);
}

// Returns the first problem found, going through the lines twice. The decimal check covers all
// lines first because the serial check cuts quantities to whole units, which would hide the half
// in 2.5.
std::optional<RefundCheckFailure> RefundCubit::checkRefundLines(
    const data_module::OrderDetailEntity& order, const RefundQuantityMap& quantityMap,
    const RefundPromotionSerialMap& promotionSerialMap) {
    if (!order.infoList) return std::nullopt;
    const auto s = pos_module::PosTexts::current();
    // Gives nothing for a line without an id or without an entry; both callers then read it as
    // "0".
    const auto quantityOf = [&](const data_module::OrderDetailInfoList& line) -> std::optional<std::string> {
        if (!line.id) return std::nullopt;
        const auto entry = quantityMap.find(*line.id);
        return entry == quantityMap.end() ? std::nullopt : std::optional(entry->second);
    };
    for (const auto& line : *order.infoList) {
        if (line.promotionActType.value_or(0) <= 0) continue;
        const auto quantity = core_module::QuantityElement::from(quantityOf(line).value_or("0"));
        if (quantity.value % 10000 != 0)
            return RefundCheckFailure{s.promotional_product_decimal_quantity_return_not_supported()};
    }
    for (const auto& line : *order.infoList) {
        if (line.promotionActType != order_code::kBundleLine) continue;
        const int64_t units = refundCubitWholeUnits(quantityOf(line).value_or("0"));
        std::vector<data_module::RefundPromotionSerialSelection> chosen;
        if (line.id)
            if (const auto found = promotionSerialMap.find(*line.id); found != promotionSerialMap.end())
                chosen = found->second;
        for (const auto& item : refundPromotionSerialItems(line, units)) {
            // An item with no stored choice counts as having 0 serials, so leaving it out fails
            // whenever some are needed.
            const auto selection = std::find_if(chosen.begin(), chosen.end(),
                                                [&](const auto& entry) { return entry.id == item.id; });
            const int64_t count = selection == chosen.end() ? 0 : int64_t(selection->serials.size());
            // The count has to match exactly: 2 bundles with 3 of an item in each need 6 serials,
            // and 5 or 7 are both refused.
            if (count != units * item.qty)
                return RefundCheckFailure{
                    formatWithArgs(s.tip_activity_serial_count_legal(),
                                   {QString::fromStdString(item.name), QString::number(units * item.qty)})};
        }
    }
    return std::nullopt;
}

// Writes the choices into a copy of the order, in three passes: quantities, then serials, then
// promotion items. The last pass reads the return quantities set by the first, so their sequence
// matters.
data_module::OrderDetailEntity RefundCubit::refundCopy(const data_module::OrderDetailEntity& order,
                                                       const RefundQuantityMap& quantityMap,
                                                       const RefundSerialMap& serialMap,
                                                       const RefundPromotionSerialMap& promotionSerialMap) {
    auto copy = order;  // lines, serial lists and promotion items are values: this is a deep copy
    if (!copy.infoList) return copy;
    auto& lines = *copy.infoList;
    // Lines without an entry keep the return quantity they came with.
    for (const auto& [id, text] : quantityMap)
        for (auto& line : lines)
            if (line.id == id) line.returnNums = core_module::QuantityElement::from(text);
    for (const auto& [id, serials] : serialMap) {
        for (auto& line : lines) {
            if (line.id != id) continue;
            // No list in the map means no list on the line, which differs from a list in which
            // nothing was selected.
            if (!serials) {
                line.serial.reset();
                continue;
            }
            // Unselected serials become empty texts instead of being removed, so each place in the
            // list still matches the original: choosing only B from A, B, C gives "", "B", "".
            std::vector<std::string> texts;
            for (const auto& serial : *serials)
                texts.push_back(serial.isSelected ? serial.serialNo : std::string());
            line.serial = std::move(texts);
        }
    }
    for (const auto& [id, selections] : promotionSerialMap) {
        const auto line =
            std::find_if(lines.begin(), lines.end(), [id = id](const auto& l) { return l.id == id; });
        // Choices for a line the order does not contain are ignored.
        if (line == lines.end()) continue;
        if (line->promotionActType == order_code::kBundleLine && line->promotionBundledSale &&
            line->promotionBundledSale->bundledItems) {
            for (auto& item : *line->promotionBundledSale->bundledItems) {
                const auto chosen =
                    std::find_if(selections.begin(), selections.end(),
                                 [&](const auto& selection) { return selection.id == item.id; });
                // A bundle item without a choice loses its serial list, so its full set of sold
                // serials is not passed off as returned.
                if (chosen == selections.end())
                    item.serial.reset();
                else
                    item.serial = chosen->serials;
            }
        }
        // An add-on line returned in part carries no item serials: each item gets an empty list.
        // Returned in full, the items keep the serials they had.
        if (line->promotionActType == order_code::kAddOnLine && line->promotionAddPurchase &&
            line->promotionAddPurchase->bundledItems && line->returnNums.value != line->nums.value)
            for (auto& item : *line->promotionAddPurchase->bundledItems)
                item.serial = std::vector<std::string>{};
    }
    return copy;
}

// Asks whether every line has something going back, not whether every unit does: a line with 3
// sold and 1 returned passes. One line at 0 makes it false, an absent list gives false, and an
// empty list gives true.
bool RefundCubit::isWholeOrderRefund(const data_module::OrderDetailEntity& copy) {
    return copy.infoList && std::all_of(copy.infoList->begin(), copy.infoList->end(),
                                        [](const auto& line) { return line.returnNums.value > 0; });
}

}  // namespace pos_module
