#pragma once

#include "erp_module/src/route/erp_route_args.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

inline constexpr const char* kGoodsManagerRouteName = "GoodsManagerRoute";
inline constexpr const char* kGoodsDetailRouteName = "GoodsDetailRoute";
inline constexpr const char* kGoodsPriceInventoryRouteName = "GoodsPriceInventoryRoute";
inline constexpr const char* kGoodsCreateEditRouteName = "GoodsCreateEditRoute";

struct GoodsDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "GoodsDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t goodsID = 0;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct GoodsInfoV3Entity;

// The goods the goods detail shows, carried as it is.
struct GoodsPriceInventoryRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "GoodsPriceInventoryRouteArgs";
    static constexpr bool kHasDefault = false;
    std::shared_ptr<const GoodsInfoV3Entity> goodsInfo;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// No goods id: a new goods.
struct GoodsCreateEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "GoodsCreateEditRouteArgs";
    static constexpr bool kHasDefault = true;
    std::optional<int64_t> goodsId;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace erp_module
