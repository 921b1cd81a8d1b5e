#pragma once

#include "core_module/src/ui/calendar/pavu_day_picker.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace core_module {

struct ShowCalendarViewOptions {
    std::optional<QDate> firstDay;
    std::optional<QDate> lastDay;
    PavuCalendarMode mode = PavuCalendarMode::single;
    std::optional<QDate> rangeEndDay;
};

// Opens the date picker as a modal dialog over the context's window. Completes with the pick,
// or with nothing when the dialog is dismissed (a tap outside, Escape).
QCoro::Task<std::optional<PavuCalendarResult>> showCalendarView(QWidget* context,
                                                                std::optional<QDate> focusedDay,
                                                                std::optional<QDate> rangeStartDay,
                                                                ShowCalendarViewOptions options = {});

}  // namespace core_module
