/*
 * Turns the delivery list's filters into text. Each overload of delivery_list_text::of handles one
 * kind of optional value, and DeliveryListFilterSnapshot::toString joins their results. An absent
 * value prints as "null", while a list that is present but empty prints as "[]", so the two stay
 * distinguishable.
 */
#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"

#include <QStringList>

namespace erp_module {

namespace {

// Customers and warehouses share this one body, so Entity needs an optional numeric `id` and an
// optional std::string `name`. A customer with id 5 and no name gives "[CustomerEntity(id: 5,
// name: null)]".
template <class Entity>
QString deliverySnapshotRecords(const std::optional<std::vector<Entity>>& records, const char* type) {
    if (!records) return QStringLiteral("null");
    QStringList parts;
    for (const auto& record : *records)
        parts << QStringLiteral("%1(id: %2, name: %3)")
                     .arg(QLatin1String(type),
                          record.id ? QString::number(*record.id) : QStringLiteral("null"),
                          record.name ? QString::fromStdString(*record.name) : QStringLiteral("null"));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

namespace delivery_list_text {

QString of(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("null");
}

QString of(const std::optional<QDateTime>& time) {
    return time ? time->toString(Qt::ISODate) : QStringLiteral("null");
}

QString of(const std::optional<std::vector<int64_t>>& values) {
    if (!values) return QStringLiteral("null");
    QStringList parts;
    for (int64_t value : *values) parts << QString::number(value);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString of(const std::optional<std::vector<CustomerEntity>>& customers) {
    return deliverySnapshotRecords(customers, "CustomerEntity");
}

QString of(const std::optional<std::vector<WarehouseEntity>>& warehouses) {
    return deliverySnapshotRecords(warehouses, "WarehouseEntity");
}

}  // namespace delivery_list_text

// The arguments fill %1 to %7 by position, so a new filter needs its label and its argument at the
// same place.
QString DeliveryListFilterSnapshot::toString() const {
    using delivery_list_text::of;
    return QStringLiteral(
               "DeliveryListFilterSnapshot(customers: %1, warehouse: %2, startTime: %3, endTime: %4, "
               "invoices: %5, nucleus: %6, ments: %7)")
        .arg(of(customers), of(warehouse), of(startTime), of(endTime), of(invoices), of(nucleus), of(ments));
}

}  // namespace erp_module
