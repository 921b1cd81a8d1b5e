/*
 * Each request goes to the installed step if there is one, else to the nearest DialogRoute at or
 * above the asking widget.
 */
#include "core_module/src/ui/common/route_host.h"

#include "core_module/src/ui/common/dialog_route.h"

#include <QWidget>

namespace core_module {

namespace {
// Built on the first call, so install() does not depend on static initialisation order.
RouteHost::Pop& popStep() {
    static RouteHost::Pop pop;
    return pop;
}

RouteHost::CanPop& canPopStep() {
    static RouteHost::CanPop canPop;
    return canPop;
}

DialogRoute* enclosingRoute(const QWidget* from) {
    // Starts at `from` itself; a null `from` finds no route.
    for (auto* w = const_cast<QWidget*>(from); w; w = w->parentWidget())
        if (auto* route = qobject_cast<DialogRoute*>(w)) return route;
    return nullptr;
}
}  // namespace

void RouteHost::install(Pop pop, CanPop canPop) {
    popStep() = std::move(pop);
    canPopStep() = std::move(canPop);
}

void RouteHost::pop(QWidget* from, std::optional<QVariant> result) {
    if (popStep()) return popStep()(from, std::move(result));
    // Outside a route the call does nothing and the result is dropped.
    if (auto* route = enclosingRoute(from)) route->pop(std::move(result));
}

bool RouteHost::canPop(const QWidget* from) {
    if (canPopStep()) return canPopStep()(from);
    return enclosingRoute(from) != nullptr;
}

}  // namespace core_module
