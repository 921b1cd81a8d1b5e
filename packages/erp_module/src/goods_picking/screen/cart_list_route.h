#pragma once

// The typed route of the ERP cart list. The pusher awaits the route's result: the confirmed
// lines as a std::vector<SkuItem>; back gives no result.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace erp_module {

inline constexpr const char* kCartListRouteName = "CartListRoute";

struct CartListRouteArgs : core_module::NamedRouteArgs<"CartListRouteArgs", false> {
    std::vector<SkuItem> items;  // a copy: the cart list edits its own
    int64_t customerId = 0;
    std::optional<QString> foreignCurrencySymbol;
    std::optional<int64_t> priceGradeId;
    // "CartListRouteArgs{key: null, items: 2, customerId: 7, foreignCurrencySymbol: null, priceGradeId: 3}"
    QString toString() const override;
};

core_module::PageRouteInfo cartListRoute(CartListRouteArgs args);

}  // namespace erp_module
