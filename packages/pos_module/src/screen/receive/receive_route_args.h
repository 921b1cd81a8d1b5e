#pragma once

#include "pos_module/src/screen/pos_route_args.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of the goods-receipt routes.

struct ReceiptEditRouteArgs : core_module::RouteArgs {
    PAVU_POS_ROUTE_ARGS(ReceiptEditRouteArgs, false);
    int64_t id = 0;  // the goods-receipt document
};

struct ReceiptDetailRouteArgs : core_module::RouteArgs {
    PAVU_POS_ROUTE_ARGS(ReceiptDetailRouteArgs, false);
    int64_t id = 0;  // the goods-receipt document
};

}  // namespace pos_module
