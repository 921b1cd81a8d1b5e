#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of the channel-order verification routes.

struct OrderVerificationRouteArgs : core_module::NamedRouteArgs<"OrderVerificationRouteArgs", false> {
    bool showAllStatus = false;  // true from the all-records entry
    QString toString() const override;
};

struct OrderVerificationDetailRouteArgs
    : core_module::NamedRouteArgs<"OrderVerificationDetailRouteArgs", false> {
    int64_t id = 0;  // the channel order
    bool canEditor = false;
    QString toString() const override;
};

}  // namespace pos_module
