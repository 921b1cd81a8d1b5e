#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "PosRefundDetailRoute".
struct PosRefundDetailRouteArgs : core_module::NamedRouteArgs<"PosRefundDetailRouteArgs", true> {
    std::optional<QString> id;  // the chosen refund record's order relation id
    QString toString() const override;
};

}  // namespace pos_module
