#pragma once

#include "core_module/src/router/route.h"

#include <functional>
#include <optional>

namespace core_module {

class TrackingRepository;

// Turns page navigation into screen events: pushing or replacing with a page, and popping a page
// back to the page below. Dialogs and sheets send nothing.
class TrackingRouteObserver : public NavigatorObserver {
public:
    using NameExtractor = std::function<std::optional<QString>(const RouteSettings&)>;
    using RouteFilter = std::function<bool(const NavRoute*)>;

    static std::optional<QString> defaultNameExtractor(const RouteSettings& settings) {
        return settings.name;
    }
    static bool defaultRouteFilter(const NavRoute* route) { return route && route->isPageRoute(); }

    explicit TrackingRouteObserver(TrackingRepository& trackingRepository,
                                   NameExtractor nameExtractor = defaultNameExtractor,
                                   RouteFilter routeFilter = defaultRouteFilter);

    void didPush(const NavRoute& route, const NavRoute* previousRoute) override;
    void didReplace(const NavRoute* newRoute, const NavRoute* oldRoute) override;
    void didPop(const NavRoute& route, const NavRoute* previousRoute) override;

private:
    void sendScreenView(const NavRoute& route);

    TrackingRepository& trackingRepository_;
    NameExtractor nameExtractor_;
    RouteFilter routeFilter_;
};

}  // namespace core_module
