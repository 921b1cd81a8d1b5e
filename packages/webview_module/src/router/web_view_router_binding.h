#pragma once

#include "core_module/src/router/route_args.h"

#include "core_module/src/router/app_router.h"

#include <QString>

namespace webview_module {

// The arguments of "/webview".
class WebViewRouteArgs : public core_module::NamedRouteArgs<"WebViewRouteArgs", false> {
public:
    QString originUrl;  // the address to open
    QString title;
    bool showAppBar = true;
    bool safeArea = true;

    // Opened by path: "originUrl" and "title" of the query (empty when absent); "showAppBar" and
    // "safeArea" are false only when their value is "false" in any letter case.
    static WebViewRouteArgs fromQuery(const QVariantMap& query);

    // "WebViewRouteArgs{key: null, originUrl: …, title: …, showAppBar: true, safeArea: true}"
    QString toString() const override;
};

// A typed route object for "/webview".
core_module::PageRouteInfo webViewRoute(WebViewRouteArgs args);

// The web view's one route, "/webview" (WebViewRoute).
class WebViewRouterBinding : public core_module::RouterBindingBase {
public:
    static constexpr const char* kRouteName = "WebViewRoute";
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override;
};

}  // namespace webview_module
