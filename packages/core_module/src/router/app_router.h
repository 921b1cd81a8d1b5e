#pragma once

#include "core_module/src/router/stack_router.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QWidget;

namespace core_module {

enum class RouteKind { page, dialog, redirect, tabShell };

// Builds the page of a route from the pushed route object.
using PageBuilder = std::function<QWidget*(const PageRouteInfo& route)>;

// One entry of a route list.
struct RouteDeclaration {
    QString name;  // the route object's class name, "" for a redirect
    PageBuilder builder;
    std::optional<QString> path;  // none: derived from the name
    bool initial = false;
    RouteKind kind = RouteKind::page;
    QString redirectTo;  // redirect: the path opened instead
    std::vector<RouteDeclaration> children;

    static RouteDeclaration redirect(QString from, QString to) {
        RouteDeclaration r;
        r.path = std::move(from);
        r.kind = RouteKind::redirect;
        r.redirectTo = std::move(to);
        return r;
    }
};

// The argument object a page builder reads: the pushed object when it is of class T; without one,
// T's defaults when the page has no required parameter. Anything else throws
// MissingOrInvalidParameterError naming T.
template <class T>
std::shared_ptr<const T> routeArgs(const PageRouteInfo& route, bool hasDefault) {
    if (route.args()) {
        if (auto typed = std::dynamic_pointer_cast<const T>(route.args())) return typed;
        throw MissingOrInvalidParameterError(T::kClassName);
    }
    if constexpr (std::is_default_constructible_v<T>)
        if (hasDefault) return std::make_shared<const T>();
    throw MissingOrInvalidParameterError(T::kClassName);
}

// What a module adds to the application router: its declarations in front of the list of the
// bindings applied before it.
class RouterBindingBase {
public:
    virtual ~RouterBindingBase() = default;
    virtual std::vector<RouteDeclaration> routes(std::vector<RouteDeclaration> previous) const {
        return previous;
    }
};

// An invalid route list: two initial routes, a root path without "/", a nested path with "/".
class RouteCollectionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The one root router: the composition of the module bindings (applied in the given order, so the
// last one's routes come first), matched in list order; unknown paths end at the shell's "*".
//   AppRouter router({shell, erp, webView, pos, user});
class AppRouter : public StackRouter {
public:
    explicit AppRouter(std::vector<std::shared_ptr<RouterBindingBase>> bindings);

    // Built once, at first use; throws RouteCollectionError for an invalid list.
    const std::vector<RouteDeclaration>& routeCollection();
    const RouteDeclaration* declarationOf(const QString& routeName);
    // The path's route after redirects; nothing when no declaration matches.
    std::optional<PageRouteInfo> match(const QString& pathWithQuery);

    // "CustomerSelectorRoute" gives "customer-selector-route".
    static QString derivedPath(const QString& routeName);

protected:
    PageRouteInfo routeForPath(const QString& pathWithQuery) override;

private:
    std::vector<std::shared_ptr<RouterBindingBase>> bindings_;
    std::optional<std::vector<RouteDeclaration>> collection_;
};

// Puts the derived and initial paths in, checks the list and adds the initial redirect.
std::vector<RouteDeclaration> normalizeRoutes(std::vector<RouteDeclaration> routes, bool root);

}  // namespace core_module
