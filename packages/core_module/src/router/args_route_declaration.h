#pragma once

#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"

#include <QString>

#include <utility>

namespace core_module {

// The route table's row of a route with arguments: its name and its argsPage builder.
template <class Args, class Build>
RouteDeclaration argsRouteDeclaration(const char* routeName, Build build) {
    RouteDeclaration route;
    route.name = QString::fromLatin1(routeName);
    route.builder = argsPage<Args>(std::move(build));
    return route;
}

}  // namespace core_module
