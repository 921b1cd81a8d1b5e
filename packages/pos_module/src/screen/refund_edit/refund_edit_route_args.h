#pragma once

#include "core_module/src/router/route.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pos_module {

// The arguments of "PosRefundEditRoute".
struct PosRefundEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "PosRefundEditRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    QString id;                              // the sale order's id
    std::optional<QStringList> goodsQtyMap;  // order lines preselected with their full quantity
    std::optional<QString> serverTime;       // a date-time text; absent or unreadable: now
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
