#pragma once

#include "core_module/src/router/route.h"

#include <QString>

#include <optional>

// The head every POS route argument class shares: its name (which the route log and routeArgs
// check), whether its route may be built without it, the route key, and its text, defined beside
// the class with posRouteArgsText:
//   struct ReceiptEditRouteArgs : core_module::RouteArgs {
//       PAVU_POS_ROUTE_ARGS(ReceiptEditRouteArgs, false);
//       int64_t id = 0;
//   };
#define PAVU_POS_ROUTE_ARGS(Self, hasDefault)        \
    static constexpr const char* kClassName = #Self; \
    static constexpr bool kHasDefault = hasDefault;  \
    std::optional<QString> key;                      \
    QString className() const override {             \
        return kClassName;                           \
    }                                                \
    QString toString() const override
