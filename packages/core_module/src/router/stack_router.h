#pragma once

#include "core_module/src/router/route.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace core_module {

class StackRouter;

// A router in the tree: the application router at the root, a tabs router below it, a stack
// router inside each tab.
class RoutingController {
public:
    virtual ~RoutingController() = default;

    RoutingController* parent() const { return parent_; }
    void setParent(RoutingController* parent) { parent_ = parent; }

    // Pops this router's top page when it can, otherwise asks the parent; false when nothing
    // anywhere could be popped.
    virtual bool maybePop(std::optional<QVariant> result) = 0;

    void addObserver(std::shared_ptr<NavigatorObserver> observer) {
        observers_.push_back(std::move(observer));
    }
    // Observers of this router and of every router above it.
    std::vector<std::shared_ptr<NavigatorObserver>> allObservers() const;

private:
    RoutingController* parent_ = nullptr;
    std::vector<std::shared_ptr<NavigatorObserver>> observers_;
};

// A navigation stack. Widgets are not its business: the shell shows the page on top.
class StackRouter : public RoutingController {
public:
    using Predicate = std::function<bool(const NavRoute&)>;

    explicit StackRouter(QString name = {});
    ~StackRouter() override = default;

    const QString& name() const { return name_; }
    const std::vector<std::shared_ptr<NavRoute>>& stack() const { return stack_; }
    std::shared_ptr<NavRoute> top() const { return stack_.empty() ? nullptr : stack_.back(); }

    // The widget the stack is shown in (the navigator's context for dialogs), set by the shell.
    QWidget* host() const { return host_; }
    void setHost(QWidget* host) { host_ = host; }

    // Paths this router opens by name ("/webview" gives WebViewRoute).
    void define(QString path, QString routeName) { paths_[std::move(path)] = std::move(routeName); }
    // The router (this one or one nested below) that owns the path, or null.
    StackRouter* ownerOf(const QString& path);
    void addChild(StackRouter* child) { children_.push_back(child); }

    // Pushes a page and completes with its result when it is popped.
    QCoro::Task<std::optional<QVariant>> push(PageRouteInfo route);
    // Opens "path?query" on the router that owns the path (a page named after the path when none).
    QCoro::Task<std::optional<QVariant>> pushNamed(QString pathWithQuery);
    // Replaces the top route by the route of the path.
    void replaceNamed(const QString& pathWithQuery);
    // Pushes a layer (dialog, sheet) that is no page.
    std::shared_ptr<NavRoute> pushLayer(RouteSettings settings);
    // Replaces the top route (a replacement, not a new history entry); answers the new route.
    std::shared_ptr<NavRoute> replace(PageRouteInfo route);
    // Takes the route out of the stack wherever it is, without a result.
    void removeRoute(const std::shared_ptr<NavRoute>& route);

    bool canPop() const { return stack_.size() > 1; }
    // Pops the top route; a route that is the only one stays. False when nothing was popped.
    bool pop(std::optional<QVariant> result = std::nullopt);
    bool maybePop(std::optional<QVariant> result) override;
    // A system back: pops the top route unless its guard refuses. False when nothing was popped.
    bool systemPop();
    void popUntilRoot();
    // Pops until a route satisfies the predicate or only the first route is left; true when one did.
    bool popUntil(const Predicate& predicate);
    // Pops until the predicate holds here; without scope, on up the router chain when it never does.
    void popUntil(const Predicate& predicate, bool scoped);

    // Expires when the router is destroyed: a layer that outlives it must not reach back into it.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

protected:
    // The route object a path opens, its query as the route's query parameters. Here: the route
    // defined for the path (a page named after the path when none); the application router
    // matches its declarations.
    virtual PageRouteInfo routeForPath(const QString& pathWithQuery);

private:
    std::shared_ptr<NavRoute> pushRoute(std::shared_ptr<NavRoute> route);

    QString name_;
    std::vector<std::shared_ptr<NavRoute>> stack_;
    QWidget* host_ = nullptr;
    std::map<QString, QString> paths_;
    std::vector<StackRouter*> children_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

// The router of a page with bottom tabs: one tab active, each tab with its own stack router.
class TabsRouter : public RoutingController {
public:
    struct Tab {
        QString name;
        std::shared_ptr<StackRouter> inner;  // null: a tab without pages of its own
        // The route with its arguments (PageRouteInfo::toString): tabs of one route name differ here.
        QString route = {};
    };

    explicit TabsRouter(std::vector<Tab> tabs, RoutingController* parent = nullptr);

    int activeIndex() const { return activeIndex_; }
    const std::vector<Tab>& tabs() const { return tabs_; }
    bool hasChildRouters() const;
    // The stack router of the active tab, or null.
    StackRouter* activeStackRouter() const;

    // Makes the tab active; listeners hear of it when notify is set.
    void setActiveIndex(int index, bool notify = true);
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    bool maybePop(std::optional<QVariant> result) override;

private:
    std::vector<Tab> tabs_;
    int activeIndex_ = 0;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace core_module
