#pragma once

#include "core_module/src/router/route.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "PosOrderDetailRoute".
struct PosOrderDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "PosOrderDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    QString id;  // the sale order's id
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
