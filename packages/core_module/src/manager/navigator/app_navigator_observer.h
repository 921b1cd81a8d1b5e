#pragma once

#include "core_module/src/router/route.h"

#include <functional>

namespace core_module {

class TrackingRepository;

// Writes every navigation step to the debug log, tab changes included.
class AppNavigatorObserver : public NavigatorObserver {
public:
    using TabNameExtractor = std::function<QString(const TabPageRoute&)>;
    static QString defaultTabNameExtractor(const TabPageRoute& route) { return route.name; }

    explicit AppNavigatorObserver(TrackingRepository& trackingRepository,
                                  TabNameExtractor tabNameExtractor = defaultTabNameExtractor);

    void didPush(const NavRoute& route, const NavRoute* previousRoute) override;
    void didPop(const NavRoute& route, const NavRoute* previousRoute) override;
    void didRemove(const NavRoute& route, const NavRoute* previousRoute) override;
    void didReplace(const NavRoute* newRoute, const NavRoute* oldRoute) override;
    void didInitTabRoute(const TabPageRoute& route, const std::optional<TabPageRoute>& previous) override;
    void didChangeTabRoute(const TabPageRoute& route, const TabPageRoute& previous) override;

    TrackingRepository& trackingRepository() const { return trackingRepository_; }

private:
    TrackingRepository& trackingRepository_;
    TabNameExtractor tabNameExtractor_;
};

}  // namespace core_module
