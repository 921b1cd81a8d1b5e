#include "data_module/src/order_date_groups.h"

#include "core_base/src/helper/calculator_core.h"

#include <algorithm>

namespace data_module {

std::string orderDate(const OrderEntity& order) {
    if (!order.timeStr) return {};
    return order.timeStr->substr(0, order.timeStr->find(' '));
}

void addOrdersByDate(List<OrderListDataEntity>& groups, const List<OrderEntity>& page) {
    for (const auto& order : page) {
        const std::string date = orderDate(order);
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const OrderListDataEntity& g) { return g.datetime == date; });
        if (group == groups.end()) {
            OrderListDataEntity fresh;
            fresh.datetime = date;
            groups.push_back(std::move(fresh));
            group = std::prev(groups.end());
        }
        group->value = core_module::CalculatorCore(group->value).add(order.actual).exactText();
        group->orders.push_back(order);
    }
}

List<OrderListDataEntity> groupOrdersByDate(const List<List<OrderEntity>>& pages) {
    List<OrderListDataEntity> groups;
    for (const auto& page : pages) addOrdersByDate(groups, page);
    return groups;
}

}  // namespace data_module
