#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace core_module {

// The arguments of one route, a value named after the route with "Args" appended. Its text form
// is the class name and the fields in declaration order: "SettlementRouteArgs{key: null, param: 1}".
class RouteArgs {
public:
    virtual ~RouteArgs() = default;
    virtual QString className() const = 0;
    virtual QString toString() const = 0;
};

// A page built without the argument object its route needs (opened by path, or pushed with an
// object of another class).
class MissingOrInvalidParameterError : public std::runtime_error {
public:
    explicit MissingOrInvalidParameterError(const QString& argsClass)
        : std::runtime_error(("Missing or invalid parameter of type " + argsClass).toStdString()),
          argsClass_(argsClass) {}
    const QString& argsClass() const { return argsClass_; }

private:
    QString argsClass_;
};

struct RouteSettings {
    std::optional<QString> name;
};

// A typed route that pages push: the route's name and, for the log, its arguments as text.
// Route classes with arguments derive from it (CustomerDetailRoute carrying the customer id).
class PageRouteInfo {
public:
    explicit PageRouteInfo(QString routeName, QString argsText = {}, QVariantMap queryParams = {})
        : routeName_(std::move(routeName)),
          argsText_(std::move(argsText)),
          queryParams_(std::move(queryParams)) {}
    // A typed route object: its argument object goes with it to the page builder.
    PageRouteInfo(QString routeName, std::shared_ptr<const RouteArgs> args, QVariantMap queryParams = {})
        : routeName_(std::move(routeName)),
          argsText_(args ? args->toString() : QString()),
          queryParams_(std::move(queryParams)),
          args_(std::move(args)) {}
    virtual ~PageRouteInfo() = default;

    const QString& routeName() const { return routeName_; }
    const QVariantMap& queryParams() const { return queryParams_; }
    const std::shared_ptr<const RouteArgs>& args() const { return args_; }
    // "CustomerDetailRoute(customerId: 12)", or the name alone without arguments.
    virtual QString toString() const;

private:
    QString routeName_;
    QString argsText_;
    QVariantMap queryParams_;
    std::shared_ptr<const RouteArgs> args_;
};

// One entry of a navigation stack: a page (a router page, named after its route) or a layer such
// as a dialog or a sheet. It ends once, with its first pop, optionally with a result.
class NavRoute : public QObject {
    Q_OBJECT
public:
    NavRoute(RouteSettings settings, bool isPageRoute, std::optional<PageRouteInfo> page = std::nullopt);

    const RouteSettings& settings() const { return settings_; }
    bool isPageRoute() const { return isPageRoute_; }
    const std::optional<PageRouteInfo>& page() const { return page_; }
    bool isFinished() const { return finished_; }

    void finish(std::optional<QVariant> result);

    // Asked before a system back (Escape, the mouse's back button, the back of a shell) takes the
    // route away; false keeps it. An explicit pop is never asked.
    using PopGuard = std::function<bool()>;
    void setPopGuard(PopGuard guard) { popGuard_ = std::move(guard); }
    bool allowsSystemPop() const { return !popGuard_ || popGuard_(); }

    // Completes with the result of the pop that ended the route.
    static QCoro::Task<std::optional<QVariant>> result(std::shared_ptr<NavRoute> route);

Q_SIGNALS:
    void finished(bool hasResult, QVariant result);

private:
    RouteSettings settings_;
    bool isPageRoute_;
    std::optional<PageRouteInfo> page_;
    bool finished_ = false;
    std::optional<QVariant> result_;
    PopGuard popGuard_;
};

// The tab shown by a tabs router.
struct TabPageRoute {
    QString name;
    int index = 0;
};

// Sees every change of the stacks it is installed on (and of the routers nested below them).
class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(const NavRoute& /*route*/, const NavRoute* /*previousRoute*/) {}
    virtual void didPop(const NavRoute& /*route*/, const NavRoute* /*previousRoute*/) {}
    virtual void didRemove(const NavRoute& /*route*/, const NavRoute* /*previousRoute*/) {}
    virtual void didReplace(const NavRoute* /*newRoute*/, const NavRoute* /*oldRoute*/) {}
    // Tab changes of tabs routers below.
    virtual void didInitTabRoute(const TabPageRoute& /*route*/,
                                 const std::optional<TabPageRoute>& /*previous*/) {}
    virtual void didChangeTabRoute(const TabPageRoute& /*route*/, const TabPageRoute& /*previous*/) {}
};

// "null" for a route without a name, as the log lines show it.
QString routeNameText(const NavRoute* route);

}  // namespace core_module
