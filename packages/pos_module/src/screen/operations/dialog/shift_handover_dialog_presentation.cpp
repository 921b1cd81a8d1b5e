#include "pos_module/src/screen/operations/dialog/shift_handover_dialog_presentation.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/animation/fade_in.h"

#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace pos_module {

namespace {

constexpr int kShiftDialogFadeMs = 160;
// a Gaussian blur of sigma 4 spreads over about twice that
constexpr qreal kShiftDialogBlurRadius = 8;

QWidget* shiftDialogHostWindow() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return nullptr;
    auto* context = navigator->rootContext();
    return context ? context->window() : nullptr;
}

// The page below, blurred, under the dialog's barrier while the dialog is open.
QLabel* shiftDialogBlurredBackdrop(QWidget* window) {
    auto* backdrop = new QLabel(window);
    backdrop->setObjectName(QStringLiteral("ShiftHandoverDialogBackdrop"));
    backdrop->setPixmap(window->grab());
    backdrop->setGeometry(window->rect());
    auto* blur = new QGraphicsBlurEffect(backdrop);
    blur->setBlurRadius(kShiftDialogBlurRadius);
    backdrop->setGraphicsEffect(blur);
    backdrop->show();
    backdrop->raise();
    return backdrop;
}

}  // namespace

QSize shiftHandoverDialogHostSize() {
    auto* window = shiftDialogHostWindow();
    return window ? window->size() : QSize();
}

QCoro::Task<> presentShiftHandoverDialog(QWidget* box) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    auto* window = shiftDialogHostWindow();
    if (!navigator || !window) {
        delete box;
        co_return;
    }
    QPointer<QLabel> backdrop = shiftDialogBlurredBackdrop(window);
    core_module::fadeIn(box, kShiftDialogFadeMs, QEasingCurve::OutCubic);
    const QColor barrier = core_module::R::color().dialogBarrierColor;
    auto shown = navigator->showDialog([box] { return box; }, barrier, true);
    (void)co_await std::move(shown);
    if (backdrop) backdrop->deleteLater();
}

void closeShiftHandoverDialog(QWidget* box) {
    core_module::popRootDialog(box);
}

}  // namespace pos_module
