#pragma once

#include "erp_module/src/text/erp_named_event.h"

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

using DeliveryListLoadMore = ErpNamedEvent<"DeliveryListEvent.loadMore()">;

using DeliveryListLoadStat = ErpNamedEvent<"DeliveryListEvent.loadStat()">;

using DeliveryListEvent = std::variant<DeliveryListRefresh, DeliveryListLoadMore, DeliveryListLoadStat>;

}  // namespace erp_module
