#pragma once

#include "core_module/src/router/app_router.h"

#include <QString>

namespace pos_module {

// A route shown as a dialog over the current page: the page underneath stays visible, a tap on
// the barrier does not close it, and what the page pops with goes back to whoever pushed it.
core_module::RouteDeclaration posDialogRoute(QString name, core_module::PageBuilder builder);

}  // namespace pos_module
