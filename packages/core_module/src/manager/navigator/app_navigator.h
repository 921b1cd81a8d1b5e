#pragma once

#include "core_module/src/router/stack_router.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace core_module {

// The one way pages navigate: opening pages, going back (inside the current tab when a page with
// bottom tabs is shown), switching tabs, dialogs and sheets. Each navigation step writes one info
// line with the source "navigator".
class AppNavigator {
public:
    using Predicate = StackRouter::Predicate;
    // Builds the content of a dialog or sheet.
    using Builder = std::function<QWidget*()>;

    explicit AppNavigator(std::shared_ptr<StackRouter> router);

    StackRouter& router() const { return *router_; }
    const std::shared_ptr<TabsRouter>& tabsRouter() const { return tabsRouter_; }
    // Set by the page with bottom tabs each time its tabs are built; never cleared.
    void setTabsRouter(std::shared_ptr<TabsRouter> tabsRouter) { tabsRouter_ = std::move(tabsRouter); }
    // The stack router of the active tab, or null.
    StackRouter* currentStackRouter() const;

    QCoro::Task<std::optional<QVariant>> push(PageRouteInfo route);
    QCoro::Task<std::optional<QVariant>> pushName(QString path);
    QCoro::Task<std::optional<QVariant>> pushWebView(QString url, QString title = {});
    // True when something was popped, here or in a router above.
    bool pop(std::optional<QVariant> result = std::nullopt, bool useRootNavigator = false);
    void popUntilRoot(bool useRootNavigator = false);
    // Closes the top route of the root stack when it can pop (a dialog or page over the shell),
    // otherwise the top route of the active tab's own stack; true when something was closed.
    bool popAny(std::optional<QVariant> result = std::nullopt);
    // Closes the top route of the application router, then pushes the route there; completes with
    // the new page's result.
    QCoro::Task<std::optional<QVariant>> popAndPush(PageRouteInfo route);
    // Replaces the current route of the application router; completes with the new page's result.
    QCoro::Task<std::optional<QVariant>> replace(PageRouteInfo route);
    QCoro::Task<std::optional<QVariant>> pushAndPopUntil(PageRouteInfo route, Predicate predicate,
                                                         bool scopedPopUntil = true);
    // Pops the application router until the top route's name is one of the names (or only the
    // first page is left).
    void popUntilMatchRouteNames(const QStringList& names);
    // Pops the current stack (the application router's while a page is over the shell, else the
    // active tab's) until the route of that name is on top; never past that stack's first route.
    void popUntilRouteName(const QString& name);
    // Takes every route of that name out of the application router wherever it stands; each one's
    // opener gets no result.
    void removeByName(const QString& name);
    // Both throw std::logic_error "Not found any TabRouter" without a tabs router.
    void navigateToBottomTab(int index);
    int currentTabIndex() const;

    // The widget of the application router's stack; it must be set.
    QWidget* rootContext() const;
    QWidget* tabContext() const;
    QWidget* currentContext() const;

    // Over the root navigator's window; completes with the result it was closed with.
    QCoro::Task<std::optional<QVariant>> showDialog(Builder builder,
                                                    std::optional<QColor> barrierColor = std::nullopt,
                                                    bool barrierDismissible = true, bool useSafeArea = false);
    // At the right edge of the root navigator's window at full height, sliding in from the right,
    // over a dimmed barrier that closes it when tapped; completes with the result it was closed with.
    QCoro::Task<std::optional<QVariant>> showRightSheet(Builder builder);
    // Along the bottom of the current context's window, on the current stack.
    QCoro::Task<std::optional<QVariant>> showModalBottomSheet(
        Builder builder, std::optional<QColor> backgroundColor = std::nullopt,
        std::optional<QSize> constraints = std::nullopt, bool enableDrag = true, bool isDismissible = true,
        bool isScrollControlled = false);

    // Makes the shared controls' back and close steps go through this navigator: a control inside
    // a dialog or sheet closes it, any other pops the current page.
    static void installRouteHost(std::weak_ptr<AppNavigator> navigator);

    // "/webview?originUrl=…&title=…&showAppBar=true&safeArea=true"
    static QString webViewPath(const QString& url, const QString& title);

private:
    StackRouter& stackFor(bool useRootNavigator) const;
    QCoro::Task<std::optional<QVariant>> showLayer(StackRouter& stack, QWidget* window, QWidget* content,
                                                   int placement, QColor barrierColor, bool dismissible);

    std::shared_ptr<StackRouter> router_;
    std::shared_ptr<TabsRouter> tabsRouter_;
};

// What navigateToBottomTab and currentTabIndex throw without a page with bottom tabs.
class NoTabRouterError : public std::logic_error {
public:
    NoTabRouterError() : std::logic_error("Not found any TabRouter") {}
};

}  // namespace core_module
