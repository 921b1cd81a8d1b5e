#pragma once

#include "core_module/src/router/route.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "PosRefundDetailRoute".
struct PosRefundDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "PosRefundDetailRouteArgs";
    static constexpr bool kHasDefault = true;
    std::optional<QString> key;
    std::optional<QString> id;  // the chosen refund record's order relation id
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
