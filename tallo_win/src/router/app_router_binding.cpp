/*
 * Declares the shell's pages and a plain login page as route lists. Each binding takes a list and
 * returns its own routes followed by that list, so in a chain of bindings the routes of the one
 * applied last stand first. No page is built here: that happens when a declaration's builder is
 * called.
 */
#include "tallo_win/src/router/app_router_binding.h"

#include "tallo_win/src/debug/debug_page.h"
#include "tallo_win/src/debug/design_page.h"
#include "tallo_win/src/debug/logger_page.h"

#include <QLabel>

namespace tallo_win {

namespace {

// The builder ignores the PageRouteInfo, so a page declared this way gets no route arguments.
core_module::RouteDeclaration page(QString name, QString path, std::function<QWidget*()> build,
                                   bool initial = false) {
    core_module::RouteDeclaration r;
    r.name = std::move(name);
    r.path = std::move(path);
    r.initial = initial;
    r.builder = [build = std::move(build)](const core_module::PageRouteInfo&) { return build(); };
    return r;
}

}  // namespace

std::vector<core_module::RouteDeclaration> AppRouterBinding::routes(
    std::vector<core_module::RouteDeclaration> previous) const {
    std::vector<core_module::RouteDeclaration> list{
        page(QStringLiteral("SplashRoute"), QStringLiteral("/splash"), splash_, true),
        page(QStringLiteral("DebugRoute"), QStringLiteral("/debug"), [] { return new DebugPage; }),
        page(QStringLiteral("LoggerRoute"), QStringLiteral("/logger"), [] { return new LoggerPage; }),
        page(QStringLiteral("DesignRoute"), QStringLiteral("/design"), [] { return new DesignPage; }),
        core_module::RouteDeclaration::redirect(QStringLiteral("*"), QStringLiteral("/splash")),
    };
    // With three entries in previous the result has eight: the five above, then those three in
    // their old order. previous is a by-value parameter, so its entries can be moved out.
    list.insert(list.end(), std::make_move_iterator(previous.begin()),
                std::make_move_iterator(previous.end()));
    return list;
}

std::vector<core_module::RouteDeclaration> LoginPlaceholderBinding::routes(
    std::vector<core_module::RouteDeclaration> previous) const {
    std::vector<core_module::RouteDeclaration> list{
        page(QStringLiteral("LoginRoute"), QStringLiteral("/login"), [] {
            auto* label = new QLabel(QStringLiteral("Sign in"));
            label->setObjectName(QStringLiteral("LoginPage"));
            label->setAlignment(Qt::AlignCenter);
            return label;
        })};
    list.insert(list.end(), std::make_move_iterator(previous.begin()),
                std::make_move_iterator(previous.end()));
    return list;
}

}  // namespace tallo_win
