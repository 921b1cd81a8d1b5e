#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace erp_module {

struct DeliveryListFilterSnapshot;

// Restarts the list at page 1. An absent keyword keeps the list's own; an absent snapshot keeps
// every filter, a given one replaces all seven (its absent values clear their filter).
struct DeliveryListRefresh {
    std::optional<QString> searchContent;
    std::shared_ptr<const DeliveryListFilterSnapshot> filters;

    // The same keyword and the same snapshot object.
    bool operator==(const DeliveryListRefresh&) const = default;
    QString toString() const;
};

struct DeliveryListLoadMore {
    bool operator==(const DeliveryListLoadMore&) const = default;
    QString toString() const { return QStringLiteral("DeliveryListEvent.loadMore()"); }
};

struct DeliveryListLoadStat {
    bool operator==(const DeliveryListLoadStat&) const = default;
    QString toString() const { return QStringLiteral("DeliveryListEvent.loadStat()"); }
};

using DeliveryListEvent = std::variant<DeliveryListRefresh, DeliveryListLoadMore, DeliveryListLoadStat>;

}  // namespace erp_module
