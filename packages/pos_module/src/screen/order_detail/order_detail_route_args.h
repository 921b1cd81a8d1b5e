#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "PosOrderDetailRoute".
struct PosOrderDetailRouteArgs : core_module::NamedRouteArgs<"PosOrderDetailRouteArgs", false> {
    QString id;  // the sale order's id
    QString toString() const override;
};

}  // namespace pos_module
