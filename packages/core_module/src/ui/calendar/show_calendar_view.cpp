/*
 * Shows the calendar view in a dialog and hands the pick back through a coroutine. The view's
 * callback pops the dialog's route with the result wrapped in a QVariant; that ends the co_await,
 * and the value is unwrapped for the caller.
 */
#include "core_module/src/ui/calendar/show_calendar_view.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/common/dialog_route.h"

#include <QPointer>

namespace core_module {

QCoro::Task<std::optional<PavuCalendarResult>> showCalendarView(QWidget* context,
                                                                std::optional<QDate> focusedDay,
                                                                std::optional<QDate> rangeStartDay,
                                                                ShowCalendarViewOptions options) {
    QWidget* window = context ? context->window() : nullptr;
    QColor barrier = QColor::fromRgbF(0, 0, 0, 0.54);
    // The theme's colour replaces the 54 % black only if it is valid; a null context keeps the
    // black and passes no window.
    if (context)
        if (const auto theme = themeOf(*context); theme && theme->dialog.barrierColor.isValid())
            barrier = theme->dialog.barrierColor;
    auto* view = new PavuCalendarView({.focusedDay = focusedDay,
                                       .rangeStartDay = rangeStartDay,
                                       .rangeEndDay = options.rangeEndDay,
                                       .firstDay = options.firstDay,
                                       .lastDay = options.lastDay,
                                       .mode = options.mode});
    QPointer<PavuCalendarView> guard = view;
    // Set after construction because the callback needs the view's own pointer. The QPointer turns
    // null once the view is destroyed, and the loop then ends without popping anything.
    view->setOnResult([guard](const PavuCalendarResult& result) {
        // the dialog's route is the view's parent once it is open
        for (QWidget* w = guard; w; w = w->parentWidget())
            if (auto* route = qobject_cast<DialogRoute*>(w)) return route->pop(QVariant::fromValue(result));
    });
    const auto popped = co_await DialogRoute::open(view, DialogRoute::Placement::center, barrier, window);
    // Closing without a value and a value of another type both count as no pick.
    if (!popped || !popped->canConvert<PavuCalendarResult>()) co_return std::nullopt;
    co_return popped->value<PavuCalendarResult>();
}

}  // namespace core_module
