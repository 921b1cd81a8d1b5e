#pragma once

#include "core_module/src/router/app_router.h"
#include "erp_module/src/entity/shipping_address_entity.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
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

// The text form of an argument class: "Name{field: value, ...}"; an absent value reads "null".
QString erpRouteArgsText(const char* className,
                         std::initializer_list<std::pair<const char*, QString>> fields);
QString erpRouteArgsValue(const std::optional<QString>& value);
QString erpRouteArgsValue(const std::optional<int64_t>& value);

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

// The dashboard's first tab; `noPermission` shows only the no-permission card.
struct HomeRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "HomeRouteArgs";
    static constexpr bool kHasDefault = true;
    bool noPermission = false;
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
