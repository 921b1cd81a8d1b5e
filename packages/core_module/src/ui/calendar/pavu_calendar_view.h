#pragma once

#include "core_module/src/ui/calendar/pavu_day_picker.h"

#include <QCalendarWidget>
#include <QWidget>

#include <functional>

namespace core_module {

// A month of days drawn as the pickers draw them: days in a 24-wide circle, the picked range
// in the theme colour, days outside the limits grey. Taps outside the limits are not reported.
class PavuMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    PavuMonthCalendar(const PavuDayPicker& picker, QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    const PavuDayPicker& picker_;
};

// The date picker dialog's content: one day (single) or two (range) within the limits
// (default 1 January 1900 to today). A first day after the last day is refused: nothing can be
// picked then.
class PavuCalendarView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QDate> focusedDay;
        std::optional<QDate> rangeStartDay;
        std::optional<QDate> rangeEndDay;
        std::optional<QDate> firstDay;
        std::optional<QDate> lastDay;
        PavuCalendarMode mode = PavuCalendarMode::single;
        std::function<void(const PavuCalendarResult&)> onResult;
    };

    explicit PavuCalendarView(Params params, QWidget* parent = nullptr);

    bool isValid() const { return picker_.limitsValid(); }
    // A tap on a day of the grid.
    void onDaySelected(QDate day);
    PavuMonthCalendar* calendar() const { return calendar_; }
    const PavuDayPicker& picker() const { return picker_; }

private:
    Params params_;
    PavuDayPicker picker_;
    PavuMonthCalendar* calendar_;
};

}  // namespace core_module
