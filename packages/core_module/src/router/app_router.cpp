#include "core_module/src/router/app_router.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace core_module {

QString AppRouter::derivedPath(const QString& routeName) {
    QString out;
    for (int i = 0; i < routeName.size(); ++i) {
        const QChar c = routeName.at(i);
        if (c.isUpper() && i > 0) out += QLatin1Char('-');
        out += c.toLower();
    }
    return out;
}

namespace {

// Rule 5: a name declared twice keeps the later declaration at the earlier one's place.
std::vector<RouteDeclaration> dedupeByName(std::vector<RouteDeclaration> routes) {
    std::vector<RouteDeclaration> out;
    for (auto& r : routes) {
        auto same = std::find_if(out.begin(), out.end(), [&](const RouteDeclaration& o) {
            return !r.name.isEmpty() && o.name == r.name;
        });
        if (same != out.end())
            *same = std::move(r);
        else
            out.push_back(std::move(r));
    }
    return out;
}

bool pathMatches(const QString& pattern, const QString& path) {
    if (pattern == QLatin1String("*")) return true;
    return pattern == path;
}

}  // namespace

std::vector<RouteDeclaration> normalizeRoutes(std::vector<RouteDeclaration> routes, bool root) {
    routes = dedupeByName(std::move(routes));
    const QString initialPath = root ? QStringLiteral("/") : QString();
    const RouteDeclaration* initial = nullptr;
    for (auto& r : routes) {
        if (!r.path) {
            if (r.initial)
                r.path = initialPath;
            else
                r.path = (root ? QStringLiteral("/") : QString()) + AppRouter::derivedPath(r.name);
        }
        const QString& p = *r.path;
        const bool wild = p == QLatin1String("*");
        if (root && !wild && !p.startsWith(QLatin1Char('/')))
            throw RouteCollectionError(("root path must begin with /: " + p).toStdString());
        if (!root && p.startsWith(QLatin1Char('/')))
            throw RouteCollectionError(("nested path must not begin with /: " + p).toStdString());
        if (r.initial) {
            if (initial)
                throw RouteCollectionError(
                    ("two initial routes: " + initial->name + ", " + r.name).toStdString());
            initial = &r;
        }
        if (!r.children.empty()) r.children = normalizeRoutes(std::move(r.children), false);
    }
    if (initial) {
        const bool taken = std::any_of(routes.begin(), routes.end(),
                                       [&](const RouteDeclaration& r) { return *r.path == initialPath; });
        if (!taken) {
            const QString target = *initial->path;
            routes.insert(routes.begin(), RouteDeclaration::redirect(initialPath, target));
        }
    }
    return routes;
}

AppRouter::AppRouter(std::vector<std::shared_ptr<RouterBindingBase>> bindings)
    : StackRouter(QStringLiteral("Root")), bindings_(std::move(bindings)) {}

const std::vector<RouteDeclaration>& AppRouter::routeCollection() {
    if (!collection_) {
        std::vector<RouteDeclaration> list;
        for (const auto& binding : bindings_) list = binding->routes(std::move(list));
        collection_ = normalizeRoutes(std::move(list), true);
    }
    return *collection_;
}

const RouteDeclaration* AppRouter::declarationOf(const QString& routeName) {
    for (const auto& r : routeCollection())
        if (r.name == routeName) return &r;
    return nullptr;
}

std::optional<PageRouteInfo> AppRouter::match(const QString& pathWithQuery) {
    const QUrl url(pathWithQuery);
    QVariantMap params;
    for (const auto& [k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) params.insert(k, v);
    QString path = url.path();
    // a redirect that leads back to itself would loop: give up after a few hops
    for (int hop = 0; hop < 8; ++hop) {
        const auto& routes = routeCollection();
        const auto it = std::find_if(routes.begin(), routes.end(),
                                     [&](const RouteDeclaration& r) { return pathMatches(*r.path, path); });
        if (it == routes.end()) return std::nullopt;
        if (it->kind != RouteKind::redirect) return PageRouteInfo(it->name, QString(), params);
        path = it->redirectTo;
    }
    return std::nullopt;
}

PageRouteInfo AppRouter::routeForPath(const QString& pathWithQuery) {
    if (auto route = match(pathWithQuery)) return *route;
    return StackRouter::routeForPath(pathWithQuery);
}

}  // namespace core_module
