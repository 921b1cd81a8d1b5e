/*
 * Keeps the widgets on screen in step with the router's stack. An observer installed on the router
 * forwards each push, pop, removal and replacement to onAdded() and onGone(), which build or drop
 * the widget recorded for the route in pages_. Ordinary pages live in a stacked layout, dialog
 * pages in a layer of their own over the window. After a change to the layout, showTop() works out
 * the page to show from the router's stack and then hands it the keyboard focus.
 */
#include "core_module/src/router/router_view.h"

#include "core_module/src/router/pop_guard.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/common/dialog_route.h"

#include <QApplication>

#include <QKeyEvent>
#include <QMouseEvent>

#include <QStackedLayout>
#include <QTimer>

namespace core_module {

class RouterViewObserver : public NavigatorObserver {
public:
    explicit RouterViewObserver(RouterView* view) : view_(view) {}
    void didPush(const NavRoute& route, const NavRoute*) override {
        if (view_) view_->onAdded(route);
    }
    void didPop(const NavRoute& route, const NavRoute*) override {
        if (view_) view_->onGone(route);
    }
    void didRemove(const NavRoute& route, const NavRoute*) override {
        if (view_) view_->onGone(route);
    }
    // The old page goes first. The new route is already on the stack then but has no widget yet,
    // so the page below may become current for a moment.
    void didReplace(const NavRoute* newRoute, const NavRoute* oldRoute) override {
        if (!view_) return;
        if (oldRoute) view_->onGone(*oldRoute);
        if (newRoute) view_->onAdded(*newRoute);
    }

private:
    // The router shares ownership of this observer and may outlive the view; the pointer turns
    // null when the view is destroyed.
    QPointer<RouterView> view_;
};

RouterView::RouterView(std::shared_ptr<AppRouter> router, ErrorHandler onError, QWidget* parent)
    : QWidget(parent), router_(std::move(router)), onError_(std::move(onError)) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    empty_ = new QWidget(this);
    stack_->addWidget(empty_);
    router_->setHost(this);
    router_->addObserver(std::make_shared<RouterViewObserver>(this));
    // The observer hears only later changes, so routes already on the stack get their pages here,
    // bottom first.
    for (const auto& route : router_->stack()) onAdded(*route);
}

QWidget* RouterView::currentPage() const {
    for (auto it = router_->stack().rbegin(); it != router_->stack().rend(); ++it) {
        const auto page = pages_.find(it->get());
        // Dialog pages and layers are not in the layout and are passed over, so with a dialog on
        // top this answers the page under it.
        if (page != pages_.end() && page->second && stack_->indexOf(page->second) >= 0) return page->second;
    }
    return nullptr;
}

void RouterView::onAdded(const NavRoute& route) {
    if (!route.isPageRoute() || !route.page()) return;
    const RouteDeclaration* declaration = nullptr;
    QWidget* page = nullptr;
    try {
        declaration = router_->declarationOf(route.page()->routeName());
        if (declaration && declaration->builder) page = declaration->builder(*route.page());
    } catch (...) {
        const auto error = std::current_exception();
        // Off the stack after the observers are done with the push.
        std::weak_ptr<NavRoute> gone;
        // The observer gets only a reference, while removal needs the shared pointer the stack
        // holds. Kept weak, so a route popped before the timer fires is not kept alive.
        for (const auto& r : router_->stack())
            if (r.get() == &route) gone = r;
        QTimer::singleShot(0, this, [this, gone] {
            if (auto r = gone.lock()) router_->removeRoute(r);
        });
        if (onError_) onError_(error);
        return;
    }
    // A route without a declaration or builder, or whose builder gives null, still gets an empty
    // widget, so that each page route on the stack has its own.
    if (!page) page = new QWidget;
    pages_[&route] = page;
    if (auto* guarded = dynamic_cast<PopGuardedPage*>(page)) {
        // The route can outlive its page, so the guard checks the page before using the raw
        // `guarded` pointer; once the page is gone the back is allowed.
        const QPointer<QWidget> alive(page);
        for (const auto& r : router_->stack())
            if (r.get() == &route)
                r->setPopGuard([alive, guarded] { return !alive || guarded->allowsSystemPop(); });
    }
    if (declaration && declaration->kind == RouteKind::dialog) {
        // Over the page underneath, which stays visible; the barrier does not close it.
        auto* layer =
            new DialogRoute(window(), page, DialogRoute::Placement::center, QColor(0, 0, 0, 138), false);
        // The route's end closes the layer, whichever way the route ended. With the layer as the
        // connection's context, the connection goes when the layer is destroyed.
        QObject::connect(&route, &NavRoute::finished, layer,
                         [layer](bool, const QVariant&) { layer->pop(); });
        layer->show();
        layer->raise();
        layer->setFocus();  // the keys go to the dialog, not to the page under it
        return;
    }
    stack_->addWidget(page);
    showTop();
}

void RouterView::onGone(const NavRoute& route) {
    const auto it = pages_.find(&route);
    if (it == pages_.end()) return;
    // False for a dialog's page, which was never added to the layout; its layer closes when the
    // route finishes.
    if (it->second && stack_->indexOf(it->second) >= 0) {
        stack_->removeWidget(it->second);
        // Deferred, because the pop may come from a handler of this very page that is still
        // running.
        it->second->deleteLater();
    }
    // The key is the route's bare address, which must not stay behind once the route can be
    // destroyed and the address used again.
    pages_.erase(it);
    showTop();
}

void RouterView::keyPressEvent(QKeyEvent* event) {
    // what no page used: Escape is the desktop's back
    if (event->key() == Qt::Key_Escape) {
        router_->systemPop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RouterView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) {
        router_->systemPop();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void RouterView::showTop() {
    QWidget* top = currentPage();
    stack_->setCurrentWidget(top ? top : empty_);
    // Exactly the shown page carries true here; covered pages and dialog pages carry false.
    for (const auto& [route, page] : pages_)
        if (page) page->setProperty(kCurrentPageProperty, page == top);
    if (top) focusPageLater(top);
}

// Every page shown has a focused control: its first text box, else its first control, once it has
// one beyond its way back; unless the page chose one, or the keyboard is in a dialog. Once it is laid
// out, so the reading order holds.
void RouterView::focusPageLater(QWidget* page) {
    const QPointer<QWidget> shown(page);
    QMetaObject::invokeMethod(
        this,
        [this, shown] {
            // By the time the queued call runs, the page may have been deleted, covered or hidden;
            // a newer top page has queued a call of its own.
            if (!shown || currentPage() != shown || !shown->isVisible()) return;
            if (&keyboardFocusScope(*window()) != window()) return;
            const QWidget* focus = QApplication::focusWidget();
            if (focus && focus->isVisible() && focus->window() != window()) return;
            focusPageFirstControl(*shown);
        },
        Qt::QueuedConnection);
}

}  // namespace core_module
