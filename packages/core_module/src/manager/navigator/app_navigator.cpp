#include "core_module/src/manager/navigator/app_navigator.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace core_module {

namespace {

void navLine(const QString& line) {
    app_log::info(line, QStringLiteral("navigator"));
}

QString boolText(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString resultText(const std::optional<QVariant>& result) {
    if (!result || !result->isValid()) return QStringLiteral("null");
    if (result->typeId() == QMetaType::Bool) return boolText(result->toBool());
    return result->toString();
}

// Percent-encoded as a URI component: only letters, digits and -_.!~*'() stay.
QString uriComponent(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

DialogRoute* enclosingLayer(const QWidget* from) {
    for (auto* w = const_cast<QWidget*>(from); w; w = w->parentWidget())
        if (auto* layer = qobject_cast<DialogRoute*>(w)) return layer;
    return nullptr;
}

bool anyCanPop(const RoutingController* router) {
    for (; router; router = router->parent())
        if (auto* stack = dynamic_cast<const StackRouter*>(router); stack && stack->canPop()) return true;
    return false;
}

}  // namespace

void AppNavigator::installRouteHost(std::weak_ptr<AppNavigator> navigator) {
    RouteHost::install(
        [navigator](QWidget* from, std::optional<QVariant> result) {
            if (auto* layer = enclosingLayer(from)) return layer->pop(std::move(result));
            if (auto nav = navigator.lock()) nav->pop(std::move(result));
        },
        [navigator](const QWidget* from) {
            if (enclosingLayer(from)) return true;
            auto nav = navigator.lock();
            return nav && anyCanPop(&nav->stackFor(false));
        });
}

AppNavigator::AppNavigator(std::shared_ptr<StackRouter> router) : router_(std::move(router)) {}

StackRouter* AppNavigator::currentStackRouter() const {
    if (!tabsRouter_ || !tabsRouter_->hasChildRouters()) return nullptr;
    return tabsRouter_->activeStackRouter();
}

StackRouter& AppNavigator::stackFor(bool useRootNavigator) const {
    if (useRootNavigator) return *router_;
    auto* current = currentStackRouter();
    return current ? *current : *router_;
}

QCoro::Task<std::optional<QVariant>> AppNavigator::push(PageRouteInfo route) {
    navLine(QStringLiteral("push ") + route.toString());
    co_return co_await router_->push(std::move(route));
}

QCoro::Task<std::optional<QVariant>> AppNavigator::pushName(QString path) {
    navLine(QStringLiteral("pushName ") + path);
    co_return co_await router_->pushNamed(std::move(path));
}

QString AppNavigator::webViewPath(const QString& url, const QString& title) {
    // the title is encoded too: a "&" in it would otherwise cut the query
    return QStringLiteral("/webview?originUrl=") + uriComponent(url) + QStringLiteral("&title=") +
           uriComponent(title) + QStringLiteral("&showAppBar=true&safeArea=true");
}

QCoro::Task<std::optional<QVariant>> AppNavigator::pushWebView(QString url, QString title) {
    navLine(QStringLiteral("pushWebView ") + url);
    co_return co_await pushName(webViewPath(url, title));
}

bool AppNavigator::pop(std::optional<QVariant> result, bool useRootNavigator) {
    navLine(QStringLiteral("pop with result = ") + resultText(result) + QStringLiteral(", useRootNav = ") +
            boolText(useRootNavigator));
    return stackFor(useRootNavigator).maybePop(std::move(result));
}

bool AppNavigator::popAny(std::optional<QVariant> result) {
    navLine(QStringLiteral("popAny with result = ") + resultText(result));
    // a system back: the route on top may refuse it
    if (router_->canPop()) return router_->top()->allowsSystemPop() && router_->pop(result);
    auto* tab = currentStackRouter();
    return tab && tab != router_.get() && tab->canPop() && tab->top()->allowsSystemPop() &&
           tab->pop(std::move(result));
}

void AppNavigator::popUntilRoot(bool useRootNavigator) {
    navLine(QStringLiteral("popUntilRoot, useRootNav = ") + boolText(useRootNavigator));
    stackFor(useRootNavigator).popUntilRoot();
}

QCoro::Task<std::optional<QVariant>> AppNavigator::popAndPush(PageRouteInfo route) {
    navLine(QStringLiteral("popAndPush ") + route.toString() +
            QStringLiteral(" with result = null, useRootNav = false"));
    // pages are pushed on the application router even over a page with tabs: the page shown is
    // its top, never a tab's
    router_->pop();
    co_return co_await router_->push(std::move(route));
}

QCoro::Task<std::optional<QVariant>> AppNavigator::replace(PageRouteInfo route) {
    navLine(QStringLiteral("replace by ") + route.toString());
    auto entry = router_->replace(std::move(route));
    auto result = NavRoute::result(std::move(entry));
    co_return co_await std::move(result);
}

QCoro::Task<std::optional<QVariant>> AppNavigator::pushAndPopUntil(PageRouteInfo route, Predicate predicate,
                                                                   bool scopedPopUntil) {
    navLine(QStringLiteral("pushAndPopUntil ") + route.toString() + QStringLiteral(" , useRootNav = false"));
    StackRouter& stack = stackFor(false);
    stack.popUntil(predicate, scopedPopUntil);
    co_return co_await stack.push(std::move(route));
}

void AppNavigator::popUntilMatchRouteNames(const QStringList& names) {
    navLine(QStringLiteral("popUntilMatchRouteNames [") + names.join(QStringLiteral(", ")) +
            QLatin1Char(']'));
    router_->popUntil(
        [&names](const NavRoute& r) { return r.settings().name && names.contains(*r.settings().name); });
}

void AppNavigator::popUntilRouteName(const QString& name) {
    navLine(QStringLiteral("popUntilRouteName ") + name);
    StackRouter& stack = router_->canPop() ? *router_ : stackFor(false);
    stack.popUntil([&name](const NavRoute& r) { return r.settings().name == name; }, true);
}

void AppNavigator::removeByName(const QString& name) {
    navLine(QStringLiteral("removeByName ") + name);
    std::vector<std::shared_ptr<NavRoute>> named;
    for (const auto& route : router_->stack())
        if (route->settings().name == name) named.push_back(route);
    for (const auto& route : named) router_->removeRoute(route);
}

void AppNavigator::navigateToBottomTab(int index) {
    if (!tabsRouter_) throw NoTabRouterError();
    navLine(QStringLiteral("navigateToBottomTab with index = ") + QString::number(index) +
            QStringLiteral(", notify = true"));
    tabsRouter_->setActiveIndex(index, true);
}

int AppNavigator::currentTabIndex() const {
    if (!tabsRouter_) throw NoTabRouterError();
    return tabsRouter_->activeIndex();
}

QWidget* AppNavigator::rootContext() const {
    if (!router_->host()) throw std::logic_error("the application router is not shown yet");
    return router_->host();
}

QWidget* AppNavigator::tabContext() const {
    auto* current = currentStackRouter();
    return current ? current->host() : nullptr;
}

QWidget* AppNavigator::currentContext() const {
    if (auto* tab = tabContext()) return tab;
    return rootContext();
}

QCoro::Task<std::optional<QVariant>> AppNavigator::showLayer(StackRouter& stack, QWidget* window,
                                                             QWidget* content, int placement,
                                                             QColor barrierColor, bool dismissible) {
    auto route = stack.pushLayer(RouteSettings{});
    QPointer<DialogRoute> layer =
        new DialogRoute(window, content, DialogRoute::Placement(placement), barrierColor, dismissible);
    if (DialogRoute::Placement(placement) == DialogRoute::Placement::right) {
        layer->setObjectName(QStringLiteral("right_bottom_sheet"));
        layer->setAccessibleName(QStringLiteral("right_bottom_sheet"));
    }
    // Popped through the router: close the layer. Closed by itself (barrier, Escape, its
    // window): pop it from the router so the observers see it go.
    QObject::connect(route.get(), &NavRoute::finished, layer,
                     [layer](bool hasResult, const QVariant& result) {
                         if (layer) layer->pop(hasResult ? std::optional<QVariant>(result) : std::nullopt);
                     });
    std::weak_ptr<NavRoute> weak = route;
    StackRouter* owner = &stack;
    std::weak_ptr<const void> ownerAlive = stack.lifetime();
    QObject::connect(layer, &DialogRoute::finished, route.get(),
                     [weak, owner, ownerAlive](bool hasResult, const QVariant& result) {
                         auto r = weak.lock();
                         if (!r || r->isFinished() || ownerAlive.expired()) return;
                         if (owner->top() == r)
                             owner->pop(hasResult ? std::optional<QVariant>(result) : std::nullopt);
                         else
                             owner->removeRoute(r);
                     });
    layer->show();
    layer->raise();
    layer->setFocus();
    co_return co_await NavRoute::result(route);
}

QCoro::Task<std::optional<QVariant>> AppNavigator::showDialog(Builder builder,
                                                              std::optional<QColor> barrierColor,
                                                              bool barrierDismissible, bool /*useSafeArea*/) {
    QWidget* window = rootContext()->window();
    co_return co_await showLayer(*router_, window, builder(), int(DialogRoute::Placement::center),
                                 barrierColor.value_or(QColor(0, 0, 0, 138)), barrierDismissible);
}

QCoro::Task<std::optional<QVariant>> AppNavigator::showRightSheet(Builder builder) {
    QWidget* window = rootContext()->window();
    QWidget* content = builder();
    const QColor barrier(0, 0, 0, 66);  // black at 26%
    auto showing = showLayer(*router_, window, content, int(DialogRoute::Placement::right), barrier, true);
    co_return co_await std::move(showing);
}

QCoro::Task<std::optional<QVariant>> AppNavigator::showModalBottomSheet(
    Builder builder, std::optional<QColor> backgroundColor, std::optional<QSize> constraints,
    bool /*enableDrag*/, bool isDismissible, bool /*isScrollControlled*/) {
    QWidget* window = currentContext()->window();
    QWidget* content = builder();
    if (backgroundColor) {
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, *backgroundColor);
        content->setPalette(palette);
        content->setAutoFillBackground(true);
    }
    if (constraints) content->setMaximumSize(*constraints);
    const QColor barrier = buildAppTheme(std::nullopt).bottomSheet.modalBarrierColor;
    co_return co_await showLayer(stackFor(false), window, content, int(DialogRoute::Placement::bottom),
                                 barrier, isDismissible);
}

}  // namespace core_module
