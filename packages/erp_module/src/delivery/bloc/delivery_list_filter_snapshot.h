#pragma once

// The seven filters of the delivery list as they travel between the list and its filter sheet.

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace erp_module {

// Shipping status values of `ments`, invoice values of `invoices`, payment values of `nucleus`.
inline constexpr int64_t kDeliveryNotShipped = 0;
inline constexpr int64_t kDeliveryShipped = 1;

// A plain holder: two snapshots are the same only when they are one object.
struct DeliveryListFilterSnapshot {
    std::optional<std::vector<CustomerEntity>> customers;
    std::optional<std::vector<WarehouseEntity>> warehouse;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    std::optional<std::vector<int64_t>> invoices;
    std::optional<std::vector<int64_t>> nucleus;
    std::optional<std::vector<int64_t>> ments;

    QString toString() const;
};

// The printable forms shared by the snapshot, the events and the state: "null" for an absent value,
// records by id and name.
namespace delivery_list_text {
QString of(const std::optional<QString>& text);
QString of(const std::optional<QDateTime>& time);
QString of(const std::optional<std::vector<int64_t>>& values);
QString of(const std::optional<std::vector<CustomerEntity>>& customers);
QString of(const std::optional<std::vector<WarehouseEntity>>& warehouses);
}  // namespace delivery_list_text

}  // namespace erp_module
