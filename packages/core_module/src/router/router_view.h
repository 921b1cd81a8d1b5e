#pragma once

#include "core_module/src/router/app_router.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <map>
#include <memory>

class QStackedLayout;

namespace core_module {

// Shows the application router's top page: builds a route's page when it is pushed, presents
// dialog routes over the window and drops a page's widget when its route leaves the stack. A page
// whose build fails (missing arguments) is taken off the stack and its error goes to onError.
class RouterView : public QWidget {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    RouterView(std::shared_ptr<AppRouter> router, ErrorHandler onError, QWidget* parent = nullptr);

    // The page widget of the top page route, or null.
    QWidget* currentPage() const;
    AppRouter& router() const { return *router_; }

protected:
    // The system back of the desktop, through the top route's pop guard.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class RouterViewObserver;
    void onAdded(const NavRoute& route);
    void onGone(const NavRoute& route);
    void showTop();
    void focusPageLater(QWidget* page);

    std::shared_ptr<AppRouter> router_;
    ErrorHandler onError_;
    QStackedLayout* stack_;
    QWidget* empty_;
    std::map<const NavRoute*, QPointer<QWidget>> pages_;
};

}  // namespace core_module
