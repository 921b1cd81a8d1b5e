#pragma once

#include "core_module/src/router/app_router.h"

#include <QString>

#include <map>

// The table of the POS routes' pages, filled by the router (pos_route_pages.cpp), the one place
// that includes every page; screens that build a page by its route name (the dashboard's tabs)
// look it up here.
namespace pos_module {

// The page builders of the POS routes whose pages exist, by route name (root rows and the tabs'
// pages). A row without a builder is not declared.
using PosRoutePages = std::map<QString, core_module::PageBuilder>;

// The module's own builders; each page adds its one line in pos_route_pages.cpp.
const PosRoutePages& posRoutePages();

}  // namespace pos_module
