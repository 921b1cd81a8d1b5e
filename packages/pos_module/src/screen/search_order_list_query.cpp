/*
 * Turns a panel filter into the list request, runs that request so that a newer one wins, and
 * shapes the answer for display. A caller builds the query with searchOrderListQuery, passes it to
 * fetch and gives a successful answer to searchOrderPageOf. The text helpers turn empty fields
 * into absent keys, so a blank field does not narrow the search.
 */
#include "pos_module/src/screen/search_order_list_query.h"

#include "data_module/src/helper/try_parse_int.h"
#include "pos_module/src/repository/order_repository.h"
#include "zq_http_kit/src/api_dispose_bag.h"

namespace pos_module {

SearchOrderListRequests::SearchOrderListRequests() = default;

SearchOrderListRequests::~SearchOrderListRequests() = default;

QCoro::Task<std::optional<SearchOrderListRequests::Answer>> SearchOrderListRequests::fetch(
    std::shared_ptr<OrderRepository> repository, OrderListVo query) {
    // Must run before cancelBag_ is replaced, since it cancels through the bag of the previous
    // request.
    cancel();
    cancelBag_ = std::make_shared<zq_http_kit::APIDisposeBag>();
    const auto cancelBag = cancelBag_;
    const uint64_t generation = ++generation_;
    auto request = repository->getOrderRecord(std::move(query), cancelBag);
    auto answer = co_await std::move(request);
    // The local number stays with this call while the member moves on: if a second fetch starts
    // during the first, the first resumes with 1 against 2 and gives none.
    if (generation != generation_) co_return std::nullopt;
    co_return answer;
}

// Does nothing before the first fetch. It leaves generation_ alone, so only a newer fetch turns an
// answer into none.
void SearchOrderListRequests::cancel() {
    if (cancelBag_) cancelBag_->cancel();
}

SearchOrderPage searchOrderPageOf(
    const std::optional<data_module::PageEntity<data_module::OrderEntity>>& page) {
    SearchOrderPage shown;
    // No page gives an empty list, total 0 and no firstId.
    if (!page) return shown;
    shown.orders = page->data;
    shown.total = page->total.value_or(0);
    for (auto& order : shown.orders) order.selected = false;
    if (!shown.orders.empty()) {
        shown.orders.front().selected = true;
        if (shown.orders.front().id) shown.firstId = QString::number(*shown.orders.front().id);
    }
    return shown;
}

std::optional<std::vector<std::string>> searchOrderOneOf(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return std::vector<std::string>{text.toStdString()};
}

std::optional<std::string> searchOrderText(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

OrderListVo searchOrderListQuery(const SearchOrderFilterData& filter, int64_t page, int64_t size,
                                 int64_t storeId) {
    OrderListVo query;
    query.page = page;
    query.size = size;
    query.numberList = searchOrderOneOf(filter.orderNo());
    query.subNumberList = searchOrderOneOf(filter.receiptNo());
    // A member id "42" is sent as the list {42}; a text that does not parse is sent as {0}, not
    // left out.
    if (!filter.memberId().isEmpty())
        query.customerIdList =
            std::vector<int64_t>{data_module::tryParseInt(filter.memberId().toStdString()).value_or(0)};
    query.retailerIdList = std::vector<std::string>{std::to_string(storeId)};
    // Start and end are tested separately, so a range with one bound sends just that bound.
    if (filter.createDate().start) query.startTime = filter.createDate().start->toStdString();
    if (filter.createDate().end) query.endTime = filter.createDate().end->toStdString();
    if (filter.orderDate().start) query.startDate = filter.orderDate().start->toStdString();
    if (filter.orderDate().end) query.endDate = filter.orderDate().end->toStdString();
    query.goods = searchOrderOneOf(filter.productName());
    query.minAmount = searchOrderText(filter.minPrice());
    query.maxAmount = searchOrderText(filter.maxPrice());
    // A status of 0 counts as given; only an absent one is left out.
    if (filter.paymentStatus()) query.paymentStatus = *filter.paymentStatus();
    if (filter.retailOrderStatus()) query.orderStatus = *filter.retailOrderStatus();
    return query;
}

}  // namespace pos_module
