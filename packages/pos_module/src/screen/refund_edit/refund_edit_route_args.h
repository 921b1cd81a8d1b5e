#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pos_module {

// The arguments of "PosRefundEditRoute".
struct PosRefundEditRouteArgs : core_module::NamedRouteArgs<"PosRefundEditRouteArgs", false> {
    QString id;                              // the sale order's id
    std::optional<QStringList> goodsQtyMap;  // order lines preselected with their full quantity
    std::optional<QString> serverTime;       // a date-time text; absent or unreadable: now
    QString toString() const override;
};

}  // namespace pos_module
