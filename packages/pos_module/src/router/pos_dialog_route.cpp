#include "pos_module/src/router/pos_dialog_route.h"

#include <utility>

namespace pos_module {

core_module::RouteDeclaration posDialogRoute(QString name, core_module::PageBuilder builder) {
    core_module::RouteDeclaration route;
    route.name = std::move(name);
    route.builder = std::move(builder);
    route.kind = core_module::RouteKind::dialog;  // the router view presents it over the page
    return route;
}

}  // namespace pos_module
