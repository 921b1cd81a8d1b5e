#pragma once

#include "core_module/src/router/app_router.h"
#include "erp_module/src/infrastructure/entity/shipping_address_entity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

// The argument classes of the ERP routes, each named after its route with "Args"; `kHasDefault`
// says whether it has a default object (every field optional or defaulted), used when the route
// object carries none. `key` is the page identity. Text form: the class name and the fields in
// declaration order, "GoodsDetailRouteArgs{goodsID: 12, key: null}".
namespace erp_module {

// The page builder of a route with arguments: the pushed object of class Args, its default
// object when it has one, else the missing-parameter error naming Args.
template <class Args, class Build>
core_module::PageBuilder erpArgsPage(Build build) {
    return [build = std::move(build)](const core_module::PageRouteInfo& route) {
        const auto args = core_module::routeArgs<Args>(route, Args::kHasDefault);
        return build(*args);
    };
}

// A route object carrying its arguments.
template <class Args>
core_module::PageRouteInfo erpRoute(const char* routeName, Args args) {
    return core_module::PageRouteInfo(QString::fromLatin1(routeName),
                                      std::make_shared<const Args>(std::move(args)));
}

struct GoodsDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "GoodsDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t goodsID = 0;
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

// The customer's address editor: data absent for a new address.
struct ShippingAddressEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ShippingAddressEditRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t customerId = 0;
    std::optional<ShippingAddressEntity> data;
    bool isDefault = false;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

inline constexpr const char* kShippingAddressEditRouteName = "ShippingAddressEditRoute";

inline core_module::PageRouteInfo shippingAddressEditRoute(ShippingAddressEditRouteArgs args) {
    return erpRoute(kShippingAddressEditRouteName, std::move(args));
}

}  // namespace erp_module
