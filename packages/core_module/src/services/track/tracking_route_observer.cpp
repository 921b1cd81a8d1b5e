/*
 * Reports a screen view when navigation brings up a page. Each callback puts the pushed, replacing
 * or uncovered route through the route filter, then sendScreenView asks the extractor for its
 * name.
 */
#include "core_module/src/services/track/tracking_route_observer.h"

#include "core_module/src/helper/tracking_repository.h"

namespace core_module {

TrackingRouteObserver::TrackingRouteObserver(TrackingRepository& trackingRepository,
                                             NameExtractor nameExtractor, RouteFilter routeFilter)
    : trackingRepository_(trackingRepository),
      nameExtractor_(std::move(nameExtractor)),
      routeFilter_(std::move(routeFilter)) {}

void TrackingRouteObserver::sendScreenView(const NavRoute& route) {
    // A route without a name is left out of tracking.
    if (const auto name = nameExtractor_(route.settings())) trackingRepository_.trackScreen({*name});
}

void TrackingRouteObserver::didPush(const NavRoute& route, const NavRoute*) {
    if (routeFilter_(&route)) sendScreenView(route);
}

void TrackingRouteObserver::didReplace(const NavRoute* newRoute, const NavRoute*) {
    if (newRoute && routeFilter_(newRoute)) sendScreenView(*newRoute);
}

void TrackingRouteObserver::didPop(const NavRoute& route, const NavRoute* previousRoute) {
    // The popped route must be a page as well: closing a dialog uncovers a page that was never
    // left, which would otherwise be counted twice.
    if (previousRoute && routeFilter_(previousRoute) && route.isPageRoute()) sendScreenView(*previousRoute);
}

}  // namespace core_module
