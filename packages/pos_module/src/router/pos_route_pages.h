#pragma once

#include "core_module/src/router/app_router.h"

#include <QString>

#include <map>

namespace pos_module {

// The page builders of the POS routes whose pages exist, by route name (root rows and the tabs'
// pages). A row without a builder is not declared.
using PosRoutePages = std::map<QString, core_module::PageBuilder>;

// The module's own builders; each page adds its one line in pos_route_pages.cpp.
const PosRoutePages& posRoutePages();

}  // namespace pos_module
