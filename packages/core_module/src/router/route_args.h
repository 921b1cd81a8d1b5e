#pragma once

#include "core_base/src/helper/template_text.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The shape every route argument class shares. Each class lives beside its page and is named
// after its route with "Args"; `kHasDefault` says whether it has a default object (every field
// optional or defaulted), used when the route object carries none; `key` is the page identity:
//   struct GoodsDetailRouteArgs : core_module::NamedRouteArgs<"GoodsDetailRouteArgs", false> {
//       std::optional<int64_t> goodsID;
//       QString toString() const override;  // routeArgsText(kClassName, {...})
//   };
namespace core_module {

template <TemplateText Name, bool HasDefault>
struct NamedRouteArgs : RouteArgs {
    static constexpr const char* kClassName = Name.chars;
    static constexpr bool kHasDefault = HasDefault;
    std::optional<QString> key;
    QString className() const override { return QString::fromLatin1(kClassName); }
};

// The text form of an argument class: "Name{field: value, ...}", the fields in declaration order;
// an absent value reads "null".
QString routeArgsText(const char* className, std::initializer_list<std::pair<const char*, QString>> fields);
QString routeArgsValue(const std::optional<QString>& value);
QString routeArgsValue(const std::optional<int64_t>& value);
QString routeArgsValue(bool value);
QString routeArgsValue(int64_t value);
QString routeArgsValue(const std::optional<QStringList>& list);
QString routeArgsValue(const std::optional<std::vector<int64_t>>& list);

// The page builder of a route with arguments: the pushed object of class Args, its default
// object when it has one, else the missing-parameter error naming Args.
template <class Args, class Build>
PageBuilder argsPage(Build build) {
    return [build = std::move(build)](const PageRouteInfo& route) {
        const auto args = routeArgs<Args>(route, Args::kHasDefault);
        return build(*args);
    };
}

// A route object carrying its arguments.
template <class Args>
PageRouteInfo argsRoute(const char* routeName, Args args) {
    return PageRouteInfo(QString::fromLatin1(routeName), std::make_shared<const Args>(std::move(args)));
}

}  // namespace core_module
