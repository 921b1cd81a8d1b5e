/*
 * Gives a navigation route its single ending: finish() records the result and signals it, and
 * result() lets a coroutine wait for that signal, or read the stored value at once when the route
 * has already ended.
 */
#include "core_module/src/router/route.h"

#include <QCoro/QCoroSignal>

namespace core_module {

QString PageRouteInfo::toString() const {
    return argsText_.isEmpty() ? routeName_ : routeName_ + QLatin1Char('(') + argsText_ + QLatin1Char(')');
}

NavRoute::NavRoute(RouteSettings settings, bool isPageRoute, std::optional<PageRouteInfo> page)
    : settings_(std::move(settings)), isPageRoute_(isPageRoute), page_(std::move(page)) {}

void NavRoute::finish(std::optional<QVariant> result) {
    if (finished_) return;
    finished_ = true;
    // Stored before the signal goes out, because a coroutine waiting in result() reads it as soon
    // as it resumes.
    result_ = result;
    Q_EMIT finished(result.has_value(), result.value_or(QVariant()));
}

QCoro::Task<std::optional<QVariant>> NavRoute::result(std::shared_ptr<NavRoute> route) {
    if (!route->finished_) co_await qCoro(route.get(), &NavRoute::finished);
    co_return route->result_;
}

QString routeNameText(const NavRoute* route) {
    if (!route || !route->settings().name) return QStringLiteral("null");
    return *route->settings().name;
}

}  // namespace core_module
