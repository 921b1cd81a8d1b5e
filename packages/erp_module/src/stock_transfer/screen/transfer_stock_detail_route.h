#pragma once

// The typed route of the transfer detail page; its row in the route table comes with the page.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <cstdint>
#include <optional>

namespace erp_module {

inline constexpr const char* kTransferStockDetailRouteName = "TransferStockDetailRoute";

struct TransferStockDetailRouteArgs : core_module::NamedRouteArgs<"TransferStockDetailRouteArgs", false> {
    int64_t id = 0;  // the transfer order's
    // "TransferStockDetailRouteArgs{id: 6602, key: null}"
    QString toString() const override;
};

core_module::PageRouteInfo transferStockDetailRoute(int64_t id);

}  // namespace erp_module
