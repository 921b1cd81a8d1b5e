#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/screen/search_order_filter_data.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace pos_module {

class OrderRepository;

// The keys a search of the order panel sends alike to the orders and the refund list: the page, the
// order and receipt numbers, the member, the store, the dates, the products, the amounts and the
// statuses. Each list adds its own.
OrderListVo searchOrderListQuery(const SearchOrderFilterData& filter, int64_t page, int64_t size,
                                 int64_t storeId);

// The list requests of one owner, newest only: each cancels the one before it, whose answer is
// then dropped.
class SearchOrderListRequests {
public:
    using Answer = core_module::Either<zq_http_kit::APIError,
                                       std::optional<data_module::PageEntity<data_module::OrderEntity>>>;

    SearchOrderListRequests();
    ~SearchOrderListRequests();

    // The answer; none when a newer request was made meanwhile. The owner outlives the request.
    QCoro::Task<std::optional<Answer>> fetch(std::shared_ptr<OrderRepository> repository, OrderListVo query);
    void cancel();

private:
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag_;
    uint64_t generation_ = 0;
};

// A page of the list with its first order highlighted, the others not.
struct SearchOrderPage {
    std::vector<data_module::OrderEntity> orders;
    int64_t total = 0;
    std::optional<QString> firstId;  // the highlighted order's
};
SearchOrderPage searchOrderPageOf(
    const std::optional<data_module::PageEntity<data_module::OrderEntity>>& page);

// A text as a one-item list; none when empty.
std::optional<std::vector<std::string>> searchOrderOneOf(const QString& text);
// None when empty.
std::optional<std::string> searchOrderText(const QString& text);

}  // namespace pos_module
