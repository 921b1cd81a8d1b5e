#pragma once

#include "data_module/src/entity/order_entity.h"

namespace data_module {

// The date by which the order history groups an order: its timeStr up to the first blank.
std::string orderDate(const OrderEntity& order);

// Adds a page of orders to the order history's date groups: each order joins the group of its
// date, a new date opens a group at the end; a group's value is the exact sum of its orders'
// `actual` amounts (an order without one counts 0).
void addOrdersByDate(List<OrderListDataEntity>& groups, const List<OrderEntity>& page);

// The date groups of the given pages, in the order their dates first occur.
List<OrderListDataEntity> groupOrdersByDate(const List<List<OrderEntity>>& pages);

}  // namespace data_module
