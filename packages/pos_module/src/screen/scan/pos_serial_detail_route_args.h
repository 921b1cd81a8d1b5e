#pragma once

#include "pos_module/src/screen/pos_route_args.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of "PosSerialDetailRoute".
struct PosSerialDetailRouteArgs : core_module::RouteArgs {
    PAVU_POS_ROUTE_ARGS(PosSerialDetailRouteArgs, false);
    QStringList serial;  // empty when there are none
};

}  // namespace pos_module
