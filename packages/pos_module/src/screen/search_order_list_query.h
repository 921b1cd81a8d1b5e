#pragma once

#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/screen/search_order_filter_data.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// The keys a search of the order panel sends alike to the orders and the refund list: the page, the
// order and receipt numbers, the member, the store, the dates, the products, the amounts and the
// statuses. Each list adds its own.
OrderListVo searchOrderListQuery(const SearchOrderFilterData& filter, int64_t page, int64_t size,
                                 int64_t storeId);

// A text as a one-item list; none when empty.
std::optional<std::vector<std::string>> searchOrderOneOf(const QString& text);
// None when empty.
std::optional<std::string> searchOrderText(const QString& text);

}  // namespace pos_module
