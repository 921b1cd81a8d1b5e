/*
 * Describes the web page's route and turns its arguments into the page's parameters. A route made
 * by webViewRoute carries typed arguments; one opened by path has just its query, which
 * buildWebViewPage reads through fromQuery. routes() puts the declaration with that builder in
 * front of the ones it receives.
 */
#include "webview_module/src/router/web_view_router_binding.h"

#include "webview_module/src/web_view_page.h"

namespace webview_module {

namespace {

bool notFalse(const QVariantMap& query, const QString& key) {
    // A missing key yields an empty string and so counts as true. "FALSE" gives false, while "0"
    // or "no" give true.
    return query.value(key).toString().toLower() != QStringLiteral("false");
}

QString boolWord(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QWidget* buildWebViewPage(const core_module::PageRouteInfo& route) {
    const auto args =
        route.args()
            ? core_module::routeArgs<WebViewRouteArgs>(route, WebViewRouteArgs::kHasDefault)
            : std::make_shared<const WebViewRouteArgs>(WebViewRouteArgs::fromQuery(route.queryParams()));
    return new WebViewPage(WebViewPage::Params{.originUrl = args->originUrl,
                                               .title = args->title,
                                               .showAppBar = args->showAppBar,
                                               .safeArea = args->safeArea});
}

}  // namespace

WebViewRouteArgs WebViewRouteArgs::fromQuery(const QVariantMap& query) {
    WebViewRouteArgs args;
    args.originUrl = query.value(QStringLiteral("originUrl")).toString();
    args.title = query.value(QStringLiteral("title")).toString();
    args.showAppBar = notFalse(query, QStringLiteral("showAppBar"));
    args.safeArea = notFalse(query, QStringLiteral("safeArea"));
    return args;
}

QString WebViewRouteArgs::toString() const {
    // All four values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a percent sequence inside the address, such as "%20", could be taken for a
    // marker.
    return QStringLiteral(
               "WebViewRouteArgs{key: null, originUrl: %1, title: %2, showAppBar: %3, safeArea: %4}")
        .arg(originUrl, title, boolWord(showAppBar), boolWord(safeArea));
}

core_module::PageRouteInfo webViewRoute(WebViewRouteArgs args) {
    return core_module::PageRouteInfo(QString::fromLatin1(WebViewRouterBinding::kRouteName),
                                      std::make_shared<const WebViewRouteArgs>(std::move(args)));
}

std::vector<core_module::RouteDeclaration> WebViewRouterBinding::routes(
    std::vector<core_module::RouteDeclaration> previous) const {
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(kRouteName);
    route.path = QStringLiteral("/webview");
    route.builder = &buildWebViewPage;
    std::vector<core_module::RouteDeclaration> list{std::move(route)};
    // `previous` is this method's own copy, so its elements can be moved out; their order is kept.
    list.insert(list.end(), std::make_move_iterator(previous.begin()),
                std::make_move_iterator(previous.end()));
    return list;
}

}  // namespace webview_module
