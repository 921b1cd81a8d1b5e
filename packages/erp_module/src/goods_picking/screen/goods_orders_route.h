#pragma once

// The typed route of the goods picker. The opener listens for SalesOrdersGoodsListConfirmSuccessEvent
// carrying the owner token it put into the parameter; the route itself gives no result.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_parameter.h"

#include <QString>

#include <functional>
#include <optional>

namespace erp_module {

inline constexpr const char* kGoodsOrdersRouteName = "GoodsOrdersRoute";

struct GoodsOrdersRouteArgs : core_module::NamedRouteArgs<"GoodsOrdersRouteArgs", false> {
    GoodsOrdersParameter param;
    std::function<void()> onCompleted;  // carried; the picker does not call it
    // "GoodsOrdersRouteArgs{key: null, param: GoodsOrdersParameter(lines: 2), onCompleted: null}"
    QString toString() const override;
};

core_module::PageRouteInfo goodsOrdersRoute(GoodsOrdersRouteArgs args);

}  // namespace erp_module
