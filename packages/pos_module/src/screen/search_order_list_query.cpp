#include "pos_module/src/screen/search_order_list_query.h"

#include "data_module/src/helper/try_parse_int.h"

namespace pos_module {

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
    if (!filter.memberId().isEmpty())
        query.customerIdList =
            std::vector<int64_t>{data_module::tryParseInt(filter.memberId().toStdString()).value_or(0)};
    query.retailerIdList = std::vector<std::string>{std::to_string(storeId)};
    if (filter.startCreateDate()) query.startTime = filter.startCreateDate()->toStdString();
    if (filter.endCreateDate()) query.endTime = filter.endCreateDate()->toStdString();
    if (filter.startOrderDate()) query.startDate = filter.startOrderDate()->toStdString();
    if (filter.endOrderDate()) query.endDate = filter.endOrderDate()->toStdString();
    query.goods = searchOrderOneOf(filter.productName());
    query.minAmount = searchOrderText(filter.minPrice());
    query.maxAmount = searchOrderText(filter.maxPrice());
    if (filter.paymentStatus()) query.paymentStatus = *filter.paymentStatus();
    if (filter.retailOrderStatus()) query.orderStatus = *filter.retailOrderStatus();
    return query;
}

}  // namespace pos_module
