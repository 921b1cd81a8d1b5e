/*
 * Defines the route names of the goods screens and the typed arguments that travel with them, each
 * able to describe itself through toString().
 */
#pragma once

#include "core_module/src/router/route_args.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

inline constexpr const char* kGoodsManagerRouteName = "GoodsManagerRoute";
inline constexpr const char* kGoodsDetailRouteName = "GoodsDetailRoute";
inline constexpr const char* kGoodsPriceInventoryRouteName = "GoodsPriceInventoryRoute";
inline constexpr const char* kGoodsCreateEditRouteName = "GoodsCreateEditRoute";

struct GoodsDetailRouteArgs : core_module::NamedRouteArgs<"GoodsDetailRouteArgs", false> {
    int64_t goodsID = 0;
    QString toString() const override;
};

// A forward declaration is enough here, because a shared_ptr member can name an incomplete type.
struct GoodsInfoV3Entity;

// The goods the goods detail shows, carried as it is.
struct GoodsPriceInventoryRouteArgs : core_module::NamedRouteArgs<"GoodsPriceInventoryRouteArgs", false> {
    std::shared_ptr<const GoodsInfoV3Entity> goodsInfo;
    QString toString() const override;
};

// No goods id: a new goods.
struct GoodsCreateEditRouteArgs : core_module::NamedRouteArgs<"GoodsCreateEditRouteArgs", true> {
    // Being optional, it keeps "no id" distinct from an id of 0, unlike the plain goodsID above.
    std::optional<int64_t> goodsId;
    QString toString() const override;
};

}  // namespace erp_module
