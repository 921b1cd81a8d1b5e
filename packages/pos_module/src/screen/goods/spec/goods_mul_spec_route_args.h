#pragma once

#include "core_module/src/router/route.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of "GoodsMulSpecRoute".
struct GoodsMulSpecRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "GoodsMulSpecRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t goodsId = 0;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
