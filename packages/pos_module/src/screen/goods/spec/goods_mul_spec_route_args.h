#pragma once

#include "pos_module/src/screen/pos_route_args.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of "GoodsMulSpecRoute".
struct GoodsMulSpecRouteArgs : core_module::RouteArgs {
    PAVU_POS_ROUTE_ARGS(GoodsMulSpecRouteArgs, false);
    int64_t goodsId = 0;
};

}  // namespace pos_module
