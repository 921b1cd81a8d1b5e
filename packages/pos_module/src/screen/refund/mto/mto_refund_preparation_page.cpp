/*
 * Wraps the preparation view as a routed full page. The view reports each changed draft, which the
 * page keeps for the keyboard path. Buttons and keys all end in finish, which lets the first
 * outcome through and pops on a later turn of the event loop, handing the outcome to the opener as
 * the pop's value.
 */
#include "pos_module/src/screen/refund/mto/mto_refund_preparation_page.h"

#include "core_module/src/router/args_route_declaration.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation_view.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace pos_module {

QString MtoRefundPreparationRouteArgs::toString() const {
    // The draft is printed as fixed text, so its lines and answers do not show up in the result.
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"draft", QStringLiteral("Instance of 'MtoRefundPreparationDraft'")}});
}

core_module::PageRouteInfo mtoRefundPreparationRoute(MtoRefundPreparationRouteArgs args) {
    return core_module::argsRoute(kMtoRefundPreparationRouteName, std::move(args));
}

core_module::RouteDeclaration mtoRefundPreparationRouteDeclaration() {
    return core_module::argsRouteDeclaration<MtoRefundPreparationRouteArgs>(
        kMtoRefundPreparationRouteName, [](const MtoRefundPreparationRouteArgs& args) -> QWidget* {
            // Built without options, so a routed page pops through the navigator.
            return new MtoRefundPreparationPage(args.draft);
        });
}

MtoRefundPreparationPage::MtoRefundPreparationPage(MtoRefundPreparationDraft draft, Options options,
                                                   QWidget* parent)
    : QWidget(parent), options_(std::move(options)), latest_(draft) {
    setObjectName(QStringLiteral("MtoRefundPreparationPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // latest_ took its copy in the initializer list, before this move, so a key pressed before the
    // first answer still cancels with the starting draft.
    view_ = new MtoRefundPreparationView(
        {.draft = std::move(draft),
         .fullPage = true,
         .onChanged = [this](const MtoRefundPreparationDraft& d) { latest_ = d; },
         .onCancel =
             [this](const MtoRefundPreparationDraft& d) {
                 finish(MtoRefundPreparationOutcome::cancelled(d));
             },
         .onContinue =
             [this](const MtoRefundPreparationDraft& d) {
                 finish(MtoRefundPreparationOutcome::confirmed(d));
             }},
        this);
    column->addWidget(view_);
}

void MtoRefundPreparationPage::finish(MtoRefundPreparationOutcome outcome) {
    if (closing_) return;  // the first request decides
    closing_ = true;
    // The caller is often a button's tap handler inside this page; popping at once could delete
    // that button while its handler still runs.
    QPointer<MtoRefundPreparationPage> self(this);
    // right after the current update, and only while the page is still there
    QTimer::singleShot(0, this, [self, outcome = std::move(outcome)] {
        if (!self) return;
        if (self->options_.pop) {
            self->options_.pop(outcome);
            return;
        }
        // Wrapping the outcome in a QVariant relies on the Q_DECLARE_METATYPE for it in the
        // preparation header.
        if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
            navigator->pop(QVariant::fromValue(outcome));
    });
}

void MtoRefundPreparationPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // A key press brings no draft with it, so the last one reported by the view is used,
        // unfinished answers included.
        finish(MtoRefundPreparationOutcome::cancelled(latest_));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace pos_module
