#pragma once

#include "core_module/src/router/app_router.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>

// How POS routes carry their arguments, and the table of their pages. The table is filled by the
// router (pos_route_pages.cpp), the one place that includes every page; screens that build a page
// by its route name (the dashboard's tabs) look it up here.
namespace pos_module {

// The page builder of a route with arguments: the pushed argument object of class Args, its
// default object when it has one, else the missing-parameter error naming Args.
template <class Args, class Build>
core_module::PageBuilder posArgsPage(Build build) {
    return [build = std::move(build)](const core_module::PageRouteInfo& route) {
        const auto args = core_module::routeArgs<Args>(route, Args::kHasDefault);
        return build(*args);
    };
}

// A route object carrying its arguments.
template <class Args>
core_module::PageRouteInfo posRoute(const char* routeName, Args args) {
    return core_module::PageRouteInfo(QString::fromLatin1(routeName),
                                      std::make_shared<const Args>(std::move(args)));
}

// The page builders of the POS routes whose pages exist, by route name (root rows and the tabs'
// pages). A row without a builder is not declared.
using PosRoutePages = std::map<QString, core_module::PageBuilder>;

// The module's own builders; each page adds its one line in pos_route_pages.cpp.
const PosRoutePages& posRoutePages();

}  // namespace pos_module
