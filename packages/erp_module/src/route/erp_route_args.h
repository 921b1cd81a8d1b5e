#pragma once

#include "core_module/src/router/app_router.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

// The helpers of the ERP routes' argument classes. Each class lives beside its page and is named
// after its route with "Args"; `kHasDefault` says whether it has a default object (every field
// optional or defaulted), used when the route object carries none. `key` is the page identity.
// Text form: the class name and the fields in declaration order,
// "GoodsDetailRouteArgs{goodsID: 12, key: null}".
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

}  // namespace erp_module
