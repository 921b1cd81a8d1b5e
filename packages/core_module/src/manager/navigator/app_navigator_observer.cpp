#include "core_module/src/manager/navigator/app_navigator_observer.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"

#include <QDebug>

namespace core_module {

AppNavigatorObserver::AppNavigatorObserver(TrackingRepository& trackingRepository,
                                           TabNameExtractor tabNameExtractor)
    : trackingRepository_(trackingRepository), tabNameExtractor_(std::move(tabNameExtractor)) {}

void AppNavigatorObserver::didPush(const NavRoute& route, const NavRoute* previousRoute) {
    app_log::debug(QStringLiteral("didPush from ") + routeNameText(previousRoute) + QStringLiteral(" to ") +
                   routeNameText(&route));
}

void AppNavigatorObserver::didPop(const NavRoute& route, const NavRoute* previousRoute) {
    app_log::debug(QStringLiteral("didPop ") + routeNameText(&route) + QStringLiteral(", back to ") +
                   routeNameText(previousRoute));
}

void AppNavigatorObserver::didRemove(const NavRoute& route, const NavRoute* previousRoute) {
    app_log::debug(QStringLiteral("didRemove ") + routeNameText(&route) + QStringLiteral(", back to ") +
                   routeNameText(previousRoute));
}

void AppNavigatorObserver::didReplace(const NavRoute* newRoute, const NavRoute* oldRoute) {
    app_log::debug(QStringLiteral("didReplace ") + routeNameText(oldRoute) + QStringLiteral(" by ") +
                   routeNameText(newRoute));
}

void AppNavigatorObserver::didInitTabRoute(const TabPageRoute& route,
                                           const std::optional<TabPageRoute>& previous) {
    app_log::debug(QStringLiteral("didInitTabRoute  route ") + tabNameExtractor_(route) +
                   QStringLiteral(" previousRoute: ") +
                   (previous ? tabNameExtractor_(*previous) : QStringLiteral("null")));
}

void AppNavigatorObserver::didChangeTabRoute(const TabPageRoute& route, const TabPageRoute& previous) {
    app_log::debug(QStringLiteral("didChangeTabRoute  route ") + tabNameExtractor_(route) +
                   QStringLiteral(" previousRoute: ") + tabNameExtractor_(previous));
}

}  // namespace core_module
