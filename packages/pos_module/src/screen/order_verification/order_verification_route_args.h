#pragma once

#include "core_module/src/router/route.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of the channel-order verification routes.

struct OrderVerificationRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "OrderVerificationRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    bool showAllStatus = false;  // true from the all-records entry
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct OrderVerificationDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "OrderVerificationDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t id = 0;  // the channel order
    bool canEditor = false;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
