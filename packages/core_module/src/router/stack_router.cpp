/*
 * Holds the navigation stacks and the tabs above them, and tells observers of each change. Stack
 * changes follow one order: the stack is altered, the observers of this router and its ancestors
 * are told, and then the outgoing route, if there is one, is finished, which resumes whoever
 * awaits its result. Code that resumes thus meets the new stack with the observers already up to
 * date. Pops keep the bottom route, whereas removeRoute() can take even that one. Parent links
 * carry notifications and unanswered pops upwards; child links serve to find the router that owns
 * a path.
 */
#include "core_module/src/router/stack_router.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace core_module {

// This router's observers come first, then each ancestor's up to the root. The list is a copy, so
// an observer may add another while a notification runs; the new one hears from the next change
// on.
std::vector<std::shared_ptr<NavigatorObserver>> RoutingController::allObservers() const {
    std::vector<std::shared_ptr<NavigatorObserver>> all;
    for (const RoutingController* r = this; r; r = r->parent())
        all.insert(all.end(), r->observers_.begin(), r->observers_.end());
    return all;
}

StackRouter::StackRouter(QString name) : name_(std::move(name)) {}

// Depth first, with this router before its children: a path defined in several routers belongs to
// the first one found.
StackRouter* StackRouter::ownerOf(const QString& path) {
    if (paths_.contains(path)) return this;
    for (auto* child : children_)
        if (auto* owner = child->ownerOf(path)) return owner;
    return nullptr;
}

std::shared_ptr<NavRoute> StackRouter::pushRoute(std::shared_ptr<NavRoute> route) {
    const auto previous = top();
    stack_.push_back(route);
    for (const auto& o : allObservers()) o->didPush(*route, previous.get());
    return route;
}

QCoro::Task<std::optional<QVariant>> StackRouter::push(PageRouteInfo route) {
    // Copied out first, because `route` is moved into the entry below.
    const QString name = route.routeName();
    auto entry = pushRoute(std::make_shared<NavRoute>(RouteSettings{name}, true, std::move(route)));
    co_return co_await NavRoute::result(entry);
}

PageRouteInfo StackRouter::routeForPath(const QString& pathWithQuery) {
    const QUrl url(pathWithQuery);
    const QString path = url.path();
    QVariantMap params;
    // The map keeps one value per key, so of "/a?x=1&x=2" only x = 2 remains.
    for (const auto& [k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) params.insert(k, v);
    const auto it = paths_.find(path);
    return PageRouteInfo(it != paths_.end() ? it->second : path, QString(), std::move(params));
}

QCoro::Task<std::optional<QVariant>> StackRouter::pushNamed(QString pathWithQuery) {
    StackRouter* owner = ownerOf(QUrl(pathWithQuery).path());
    // The owner also resolves the path, since another router's table may not hold it.
    co_return co_await (owner ? owner : this)->push((owner ? owner : this)->routeForPath(pathWithQuery));
}

// Unlike pushNamed(), this looks for no owner: the path is resolved and the top replaced on this
// very router.
void StackRouter::replaceNamed(const QString& pathWithQuery) {
    replace(routeForPath(pathWithQuery));
}

std::shared_ptr<NavRoute> StackRouter::pushLayer(RouteSettings settings) {
    return pushRoute(std::make_shared<NavRoute>(std::move(settings), false));
}

std::shared_ptr<NavRoute> StackRouter::replace(PageRouteInfo route) {
    const QString name = route.routeName();
    auto entry = std::make_shared<NavRoute>(RouteSettings{name}, true, std::move(route));
    std::shared_ptr<NavRoute> old;
    // An empty stack has nothing to replace, so the route becomes its first entry and observers
    // get null as the old route.
    if (!stack_.empty()) {
        old = stack_.back();
        stack_.back() = entry;
    } else {
        stack_.push_back(entry);
    }
    for (const auto& o : allObservers()) o->didReplace(entry.get(), old.get());
    if (old) old->finish(std::nullopt);
    return entry;
}

void StackRouter::removeRoute(const std::shared_ptr<NavRoute>& route) {
    const auto it = std::find(stack_.begin(), stack_.end(), route);
    if (it == stack_.end()) return;
    // Taken before the erase, which invalidates the iterator; null when the bottom route is the
    // one removed.
    const auto below = it == stack_.begin() ? nullptr : *(it - 1);
    stack_.erase(it);
    for (const auto& o : allObservers()) o->didRemove(*route, below.get());
    route->finish(std::nullopt);
}

bool StackRouter::pop(std::optional<QVariant> result) {
    if (!canPop()) return false;
    // This copy keeps the route alive through the notifications after the stack has let go of it.
    const auto popped = stack_.back();
    stack_.pop_back();
    for (const auto& o : allObservers()) o->didPop(*popped, top().get());
    popped->finish(std::move(result));
    return true;
}

bool StackRouter::maybePop(std::optional<QVariant> result) {
    if (canPop()) return pop(std::move(result));
    return parent() ? parent()->maybePop(std::move(result)) : false;
}

bool StackRouter::systemPop() {
    if (!canPop()) {
        // nothing under it, yet the bottom page hears the back (a frame may leave the program)
        if (!stack_.empty()) (void)top()->allowsSystemPop();
        return false;
    }
    // A refusal ends the back here: it is not passed on to the parent, and the caller sees the
    // same false as when nothing could be popped.
    if (!top()->allowsSystemPop()) return false;
    return pop();
}

void StackRouter::popUntilRoot() {
    while (canPop()) pop();
}

bool StackRouter::popUntil(const Predicate& predicate) {
    while (!stack_.empty()) {
        if (predicate(*stack_.back())) return true;
        // The bottom route is tested but never popped. With A, B, C on the stack, a predicate for
        // B pops C and answers true; one that nothing meets pops C and B, then answers false with
        // A left.
        if (!pop()) return false;
    }
    return false;
}

void StackRouter::popUntil(const Predicate& predicate, bool scoped) {
    for (RoutingController* r = this; r; r = r->parent()) {
        // A tabs router has no stack and is stepped over. Each stack router passed on the way up
        // has already been popped down to its first route.
        auto* stack = dynamic_cast<StackRouter*>(r);
        if (stack && stack->popUntil(predicate)) return;
        if (scoped) return;
    }
}

TabsRouter::TabsRouter(std::vector<Tab> tabs, RoutingController* parent) : tabs_(std::move(tabs)) {
    // The parent is set before the notification below: this router has no observers of its own
    // yet, so only those above it can hear of the first tab.
    setParent(parent);
    for (auto& tab : tabs_)
        if (tab.inner) tab.inner->setParent(this);
    if (!tabs_.empty())
        for (const auto& o : allObservers()) o->didInitTabRoute({tabs_[0].name, 0}, std::nullopt);
}

bool TabsRouter::hasChildRouters() const {
    return std::any_of(tabs_.begin(), tabs_.end(), [](const Tab& t) { return t.inner != nullptr; });
}

StackRouter* TabsRouter::activeStackRouter() const {
    if (activeIndex_ < 0 || activeIndex_ >= static_cast<int>(tabs_.size())) return nullptr;
    return tabs_[activeIndex_].inner.get();
}

void TabsRouter::setActiveIndex(int index, bool notify) {
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == activeIndex_) return;
    // Saved before the index changes, as observers are told both tabs. The check above also
    // ensures that there is a tab to read.
    const TabPageRoute previous{tabs_[activeIndex_].name, activeIndex_};
    activeIndex_ = index;
    for (const auto& o : allObservers()) o->didChangeTabRoute({tabs_[index].name, index}, previous);
    if (notify)
        for (const auto& l : listeners_) l();
}

// Switching tabs makes no history, so there is nothing to pop here and the request goes straight
// to the parent.
bool TabsRouter::maybePop(std::optional<QVariant> result) {
    return parent() ? parent()->maybePop(std::move(result)) : false;
}

}  // namespace core_module
