/*
 * Carries the goods id to the chooser's route page; it stays 0 until the caller sets it.
 */
#pragma once

#include "core_module/src/router/route_args.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of "GoodsMulSpecRoute".
struct GoodsMulSpecRouteArgs : core_module::NamedRouteArgs<"GoodsMulSpecRouteArgs", false> {
    int64_t goodsId = 0;
    QString toString() const override;
};

}  // namespace pos_module
