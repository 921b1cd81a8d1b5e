/*
 * Fetches sale orders page by page, follows the highlighted one with its detail, and passes that
 * detail on to a balance payment or a receipt. A load emits the list first and then asks for the
 * first order's detail; selectOrder moves the highlight and joins the same detail path. The
 * payments take the detail from the state and run it through checkSerials, which compares its
 * lines with the numbers kept in serialSelections_. Changing the filter loads nothing by itself,
 * so the caller has to follow it with a load.
 */
#include "pos_module/src/screen/order/bloc/order_cubit.h"

#include "core_base/src/di/di.h"
#include "data_module/src/helper/try_parse_int.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/search_order_list_query.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/screen/settlement/balance_settlement.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"

namespace pos_module {
namespace {

// The underscore keeps pairs apart: order 1 with spec 23 gives "1_23", order 12 with spec 3 gives
// "12_3". A missing id becomes the word null, so it cannot meet a real id of 0.
std::string orderCubitSerialKey(std::optional<int64_t> orderId, std::optional<int64_t> specId) {
    const auto text = [](std::optional<int64_t> id) {
        return id ? std::to_string(*id) : std::string("null");
    };
    return text(orderId) + "_" + text(specId);
}

// A missing worker, a failed answer and an answer without a template all end as none, which leaves
// the caller a single case to handle.
QCoro::Task<std::optional<data_module::ReceiptEntity>> orderCubitSaleTemplate(std::string companyId) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::ReceiptQueryReceiptTemplateMessage message;
    message.companyId = std::move(companyId);
    message.isRefund = false;
    auto asking = worker->sendMessage<std::optional<data_module::ReceiptEntity>>(std::move(message));
    const auto answer = co_await std::move(asking);
    // Left is a failure; a right side with an empty inner optional is a lookup that found nothing.
    // Both layers have to be checked before the double dereference below.
    if (answer.isLeft() || !answer.right() || !*answer.right()) co_return std::nullopt;
    co_return **answer.right();
}

}  // namespace

OrderListVo orderListQuery(const SearchOrderFilterData& filter, int64_t page, int64_t storeId) {
    auto query = searchOrderListQuery(filter, page, OrderState::kPageSize, storeId);
    if (!filter.memberName().isEmpty())
        query.customerNameList = std::vector<std::string>{filter.memberName().trimmed().toStdString()};
    query.serialNumber = filter.serialNo().toStdString();
    query.data = searchOrderText(filter.note());
    bool isInteger = false;
    // isInteger tells whether the whole trimmed text is a number: " 3 " gives the list {3}, while
    // an empty or non-numeric text leaves promotionTypes untouched instead of sending a 0.
    const qlonglong promotionType = filter.promotionType().value.trimmed().toLongLong(&isInteger);
    if (isInteger) query.promotionTypes = std::vector<int64_t>{int64_t(promotionType)};
    query.peopleName = searchOrderText(filter.peopleName());
    return query;
}

std::shared_ptr<OrderCubit> OrderCubit::create() {
    return create(Params{});
}

// The object has to be owned by a shared_ptr from the start, because its coroutines call
// shared_from_this, which throws on an unowned object. make_shared needs a public constructor, and
// the private PassKey keeps outside code from naming its argument.
std::shared_ptr<OrderCubit> OrderCubit::create(Params params) {
    return std::make_shared<OrderCubit>(PassKey{}, std::move(params));
}

OrderCubit::OrderCubit(PassKey, Params params)
    : SearchOrderListCubit<OrderState>(OrderState{}),
      params_(std::move(params)),
      syncedOrderStatus_(pos_module::PosTexts::current().synced_orders()) {
    // An injected repository wins, then the registered one; one is built here only when both are
    // absent.
    repository_ = params_.repository ? params_.repository : core_module::DI::tryGet<OrderRepository>();
    if (!repository_)
        repository_ = std::make_shared<OrderRepository>(core_module::DI::get<zq_http_kit::ApiService>());
    // The empty entries are filled once here, so the methods can call them untested. Calling an
    // empty std::function would throw.
    if (!params_.loadTemplate) params_.loadTemplate = &orderCubitSaleTemplate;
    if (!params_.selectSerials) params_.selectSerials = &showSerialSelectorPage;
    if (!params_.openRetailBalance)
        params_.openRetailBalance = [](const data_module::OrderDetailEntity& detail) {
            openRetailBalanceSettlement(detail);
        };
    if (!params_.openPresaleBalance)
        params_.openPresaleBalance = [](data_module::OrderDetailEntity detail) {
            return openPresaleBalanceSettlement(std::move(detail));
        };
    if (!params_.showReceiptPreview) params_.showReceiptPreview = &OrderPreviewReceiptPage::show;
    // Zero and an empty company mean not given. The user is asked before the session, and the
    // session fills only what is still unset: a user with store 5 but no company keeps store 5 and
    // takes the company from the session.
    if (params_.storeId == 0 || params_.companyId.isEmpty()) {
        if (const auto users = core_module::DI::tryGet<service_module::UserOpenService>()) {
            const auto user = users->openUser();
            if (params_.storeId == 0) params_.storeId = user.storeId;
            if (params_.companyId.isEmpty()) params_.companyId = user.companyId;
        }
        if (const auto session = core_module::DI::tryGet<PosSession>()) {
            if (params_.storeId == 0) params_.storeId = session->storeId();
            if (params_.companyId.isEmpty()) params_.companyId = QString::fromStdString(session->companyId());
        }
    }
}

OrderCubit::~OrderCubit() = default;

// None stands alike for no list, nothing highlighted and a highlighted order without an id.
std::optional<QString> OrderCubit::selectedOrderId() const {
    if (!state().orderList) return std::nullopt;
    for (const auto& order : *state().orderList)
        if (order.selected) return order.id ? std::optional(QString::number(*order.id)) : std::nullopt;
    return std::nullopt;
}

QCoro::Task<> OrderCubit::loadOrders() {
    const auto self = shared_from_this();
    if (isClosed()) co_return;
    auto fetching = fetchOrderPage(
        repository_, orderListQuery(state().searchOrderFilterData, pageIndex_, params_.storeId));
    auto fetched = co_await std::move(fetching);
    // Without a fetched page the state stays as it was, list and detail included.
    if (!fetched) co_return;
    auto& page = *fetched;
    auto next = state();
    // An empty page has no first order whose detail could replace the one shown, so the old detail
    // is dropped here.
    if (page.orders.empty()) next.orderDetail.reset();
    next.totalSize = page.total;
    next.orderList = std::move(page.orders);
    next.isLoading = false;
    // The list goes out before the detail is requested, because loadOrderDetail reads the
    // highlight from the state.
    emit(std::move(next));
    if (page.firstId) {
        auto loadingDetail = loadOrderDetail(*page.firstId);
        co_await std::move(loadingDetail);
    }
}

QCoro::Task<> OrderCubit::changePage(int64_t page) {
    const auto self = shared_from_this();
    // Stored before the load, which reads the page number from this member. It stays in force for
    // later calls of loadOrders too.
    pageIndex_ = page;
    auto loading = loadOrders();
    co_await std::move(loading);
}

QCoro::Task<> OrderCubit::loadEtimsFlag() {
    const auto self = shared_from_this();
    auto asking = repository_->isDigitaxIntegrated();
    const bool integrated = co_await std::move(asking);
    if (isClosed()) co_return;
    // Until this answer arrives the state keeps its initial value of true.
    emitWith(&OrderState::showEtims, integrated);
}

QCoro::Task<> OrderCubit::loadOrderDetail(QString orderId) {
    const auto self = shared_from_this();
    if (isClosed()) co_return;
    // orders kept only on this device have no detail on the server
    if (syncedOrderStatus_ == pos_module::PosTexts::current().un_synced_orders()) co_return;
    // Each request takes the next number. Of two quick calls with 1 and 2, the answer to 1 finds
    // the counter at 2 and is dropped, whichever arrives first.
    const uint64_t generation = ++detailGeneration_;
    // Remembers whether anything was highlighted at the start. A list that had no highlight may
    // still show the answer, but one that lost it meanwhile, as after clearOrders, must not.
    const bool listSelects = selectedOrderId().has_value();
    auto request = repository_->getOrderInfo(orderId.toLongLong());
    auto answer = co_await std::move(request);
    if (isClosed()) co_return;
    // what the pane shows is what Print, Refund and Pay Balance act on: only the highlighted order
    const auto selected = selectedOrderId();
    // A present highlight has to match the id asked for: an answer for "41" is dropped once "42"
    // is highlighted.
    const bool stillChosen = selected ? *selected == orderId : !listSelects;
    if (generation != detailGeneration_ || !stillChosen) co_return;
    // Failures are looked at only after the checks above, so an order the user has already left
    // raises no message.
    if (answer.isLeft()) {
        searchOrderToast(answer.left().message);
        co_return;
    }
    emitWith(&OrderState::orderDetail, answer.right());
}

QCoro::Task<> OrderCubit::selectOrder(QString orderId, int index) {
    const auto self = shared_from_this();
    if (isClosed()) co_return;
    auto next = state();
    // The flag is rewritten on each entry, so at most one stays highlighted; an index outside the
    // list clears them all.
    if (next.orderList)
        for (std::size_t i = 0; i < next.orderList->size(); ++i)
            (*next.orderList)[i].selected = int(i) == index;
    // Emitted before the request, since the answer is compared with the highlighted order. The id
    // and the index have to name the same entry, or the detail is dropped on arrival.
    emit(std::move(next));
    auto loading = loadOrderDetail(std::move(orderId));
    co_await std::move(loading);
}

void OrderCubit::clearOrders() {
    if (isClosed()) return;
    auto next = state();
    // The list becomes none rather than empty, which marks cleared results. The page number, the
    // filter and the chosen serials are kept.
    next.orderList.reset();
    next.orderDetail.reset();
    next.totalSize = 0;
    emit(std::move(next));
}

void OrderCubit::applyFilter(SearchOrderFilterData filter) {
    if (isClosed()) return;
    // Read before the filter is moved into the state below. An empty status counts as synced, and
    // loadOrderDetail decides by this copy whether to ask the server.
    syncedOrderStatus_ = filter.syncedOrderStatus().isEmpty()
                             ? pos_module::PosTexts::current().synced_orders()
                             : filter.syncedOrderStatus();
    emitWith(&OrderState::searchOrderFilterData, std::move(filter));
}

void OrderCubit::resetFilter() {
    if (isClosed()) return;
    // The status has to go back together with the filter, or loadOrderDetail would keep refusing
    // after a view of the un-synced orders.
    syncedOrderStatus_ = pos_module::PosTexts::current().synced_orders();
    emitWith(&OrderState::searchOrderFilterData, SearchOrderFilterData::empty());
}

// An unknown pair and a pair with nothing chosen both give an empty list. The result is a copy the
// caller may move from.
std::vector<std::string> OrderCubit::serialsOf(std::optional<int64_t> orderId,
                                               std::optional<int64_t> specId) const {
    const auto found = serialSelections_.find(orderCubitSerialKey(orderId, specId));
    return found == serialSelections_.end() ? std::vector<std::string>{} : found->second;
}

void OrderCubit::putSerials(std::optional<int64_t> orderId, std::vector<std::string> serials,
                            std::optional<int64_t> specId) {
    // Replaces an earlier choice instead of adding to it. Entries last as long as the cubit, so a
    // choice survives a visit to another order.
    serialSelections_[orderCubitSerialKey(orderId, specId)] = std::move(serials);
}

QCoro::Task<> OrderCubit::chooseSerials(data_module::OrderDetailInfoList line,
                                        std::optional<int64_t> orderId) {
    const auto self = shared_from_this();
    auto query = std::make_shared<SerialSelectorQuerySku>();
    // A missing id is sent to the selector as 0, but the lookup and the storing below keep the
    // original optional, so both use the same key.
    query->goodsId = line.goodsId.value_or(0);
    query->skuId = line.goodSpecificsInfoId.value_or(0);
    query->preselectedSerials = serialsOf(orderId, line.goodSpecificsInfoId);
    query->requiredCount = line.nums.toInt();
    const auto select = params_.selectSerials;
    auto choosing = select(std::move(query));
    const auto chosen = co_await std::move(choosing);
    // Leaving the selector without a choice keeps the earlier serials. The empty test also guards
    // front().
    if (isClosed() || !chosen || chosen->empty()) co_return;
    putSerials(orderId, chosen->front().serials, line.goodSpecificsInfoId);
}

// Works on its own copy: the serials go into the returned detail and the one in the state stays
// unchanged.
QCoro::Task<std::optional<data_module::OrderDetailEntity>> OrderCubit::checkSerials(
    data_module::OrderDetailEntity detail) {
    const auto self = shared_from_this();
    if (detail.form && detail.form->orderType == order_code::kCreditOrder) co_return detail;
    const auto orderId = detail.form ? detail.form->id : std::nullopt;
    if (detail.infoList)
        for (auto& line : *detail.infoList) {
            if (!line.isSerial.value_or(false)) continue;
            auto chosen = serialsOf(orderId, line.goodSpecificsInfoId);
            // With quantity 2 and one number kept, the selector opens with that one preselected
            // and the call ends with none. Once two are kept, the next call passes this line and
            // goes on, so two incomplete lines need a call each before the third succeeds.
            if (int64_t(chosen.size()) != line.nums.toInt()) {
                auto choosing = chooseSerials(line, orderId);
                co_await std::move(choosing);
                co_return std::nullopt;
            }
            line.serial = std::move(chosen);
        }
    co_return detail;
}

QCoro::Task<> OrderCubit::tapLine(int index) {
    const auto self = shared_from_this();
    const auto& detail = state().orderDetail;
    // A negative index is ruled out before the cast, which would turn -1 into a huge unsigned
    // value.
    if (!detail || !detail->form || !detail->infoList || index < 0 ||
        std::size_t(index) >= detail->infoList->size())
        co_return;
    if (!hasPresaleLine(*detail) || detail->form->paymentStatus != 1) co_return;
    // Copied because detail refers into the state, which may be replaced while the selector is
    // open.
    const auto line = (*detail->infoList)[std::size_t(index)];
    if (!line.isSerial.value_or(false)) co_return;
    auto choosing = chooseSerials(line, detail->form->id);
    co_await std::move(choosing);
}

QCoro::Task<> OrderCubit::payRetailBalance() {
    const auto self = shared_from_this();
    if (!state().orderDetail) co_return;
    auto checking = checkSerials(*state().orderDetail);
    const auto checked = co_await std::move(checking);
    // None means the selector was opened instead. The settlement waits for a later call that finds
    // the counts right.
    if (isClosed() || !checked) co_return;
    params_.openRetailBalance(*checked);
}

QCoro::Task<> OrderCubit::payPresaleBalance() {
    const auto self = shared_from_this();
    if (!state().orderDetail) co_return;
    auto checking = checkSerials(*state().orderDetail);
    auto checked = co_await std::move(checking);
    if (isClosed() || !checked) co_return;
    const auto open = params_.openPresaleBalance;
    // The opener receives the detail by move, and unlike the retail one it is awaited.
    auto opening = open(std::move(*checked));
    co_await std::move(opening);
}

QCoro::Task<std::optional<ReceiptOutputParams>> OrderCubit::selectedReceipt() {
    const auto self = shared_from_this();
    // A copy, because the highlight may move while the template loads. The order and its etimsInfo
    // come from this same copy and so belong together.
    const auto detail = state().orderDetail;
    if (!detail) co_return std::nullopt;
    auto order = data_module::OrdersVo::fromOrderDetail("1", &*detail);
    const auto loadTemplate = params_.loadTemplate;
    auto asking = loadTemplate(params_.companyId.toStdString());
    auto receiptTemplate = co_await std::move(asking);
    if (!receiptTemplate) co_return std::nullopt;
    ReceiptOutputParams receipt;
    receipt.receiptTemplate = std::move(receiptTemplate);
    receipt.order = std::move(order);
    receipt.etimsInfo = detail->form ? detail->form->etimsInfo : std::nullopt;
    co_return receipt;
}

QCoro::Task<> OrderCubit::printReceipt() {
    const auto self = shared_from_this();
    auto building = selectedReceipt();
    auto receipt = co_await std::move(building);
    if (isClosed() || !receipt) co_return;
    OrderPreviewReceiptParams preview{.receipt = std::move(*receipt)};
    // The number is read from the preview, since the receipt has been moved into it. An order
    // without a number leaves the file name at its default.
    if (preview.receipt.order.form && preview.receipt.order.form->number)
        preview.fileName = QString::fromStdString(*preview.receipt.order.form->number);
    const auto show = params_.showReceiptPreview;
    auto showing = show(std::move(preview));
    co_await std::move(showing);
}

}  // namespace pos_module
