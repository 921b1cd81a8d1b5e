#pragma once

#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"

#include <QString>

#include <algorithm>
#include <cstddef>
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

// An argument class's name as a template argument: ErpRouteArgs<"GoodsDetailRouteArgs", false>.
template <std::size_t N>
struct ErpRouteArgsName {
    constexpr ErpRouteArgsName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

// What every ERP argument class has: its name, whether it has a default object, the page identity.
// Each class adds its own fields and their text form.
template <ErpRouteArgsName Name, bool HasDefault>
struct ErpRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = Name.chars;
    static constexpr bool kHasDefault = HasDefault;
    std::optional<QString> key;
    QString className() const override { return QString::fromLatin1(kClassName); }
};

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
