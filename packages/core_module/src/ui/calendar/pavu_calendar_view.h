#pragma once

#include "core_module/src/ui/calendar/pavu_day_picker.h"

#include <QCalendarWidget>
#include <QWidget>

#include <functional>

class QPushButton;
class QStackedWidget;

namespace core_module {

// A month of days drawn as the pickers draw them: days in a 24-wide circle, the picked range
// in the theme colour, days outside the limits grey. Taps outside the limits are not reported;
// a day cell pressed through the accessibility interface is a tap on it, and so are Enter and
// Space on the day the arrow keys moved to (ringed while the keys are in the grid).
class PavuMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    PavuMonthCalendar(const PavuDayPicker& picker, QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void tapAt(QWidget* surface, QPoint at);

    const PavuDayPicker& picker_;
};

enum class PavuCalendarViewStep { day, month, year };

// The date picker dialog's content: one day (single) or two (range) within the limits
// (default 1 January 1900 to today), in three steps: the days of a month, the months of a year
// and the years, twelve a page. A first day after the last day is refused: nothing can be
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
    void setOnResult(std::function<void(const PavuCalendarResult&)> onResult) {
        params_.onResult = std::move(onResult);
    }
    // A tap on a day of the grid.
    void onDaySelected(QDate day);
    // The title of the day step: opens the months of the day's year.
    void onHeaderTapped(QDate day);
    void onPageChanged(QDate day);
    void onMonthYearTap();
    void monthPageChanged(int page);
    void onNextMonthPage();
    void onPreMonthPage();
    void onNextYearPage();
    void onPreYearPage();
    void onMonthTapped(int month);
    void onYearTapped(int year);

    PavuCalendarViewStep step() const { return step_; }
    QDate focusedDay() const { return focusedDay_; }
    int currentYear() const { return currentYear_; }
    const std::vector<int>& years() const { return years_; }
    int yearPageCount() const { return int(years_.size() + 11) / 12; }
    int yearPage() const { return yearPage_; }
    // The cell of month 1..12 in the month step, or of the i-th year of the year page; null
    // when blank.
    QWidget* monthCell(int month) const;
    QWidget* yearCell(int index) const;
    QString headerTitle() const;
    PavuMonthCalendar* calendar() const { return calendar_; }
    const PavuDayPicker& picker() const { return picker_; }
    QWidget* stepButton(const QString& accessibleName) const;

private:
    QWidget* makeDayStep();
    void showStep(PavuCalendarViewStep step);
    void buildMonthStep();
    void buildYearStep();
    void refreshDayHeader();

    Params params_;
    PavuDayPicker picker_;
    QDate focusedDay_;
    QDate firstDay_;
    QDate lastDay_;
    PavuCalendarViewStep step_ = PavuCalendarViewStep::day;
    std::vector<int> years_;
    int currentYear_ = 0;
    int yearPage_ = 0;
    QStringList monthNames_;
    PavuMonthCalendar* calendar_;
    QStackedWidget* steps_ = nullptr;
    QPushButton* title_ = nullptr;
    QWidget* previousMonth_ = nullptr;
    QWidget* nextMonth_ = nullptr;
    QWidget* monthStep_ = nullptr;
    QWidget* yearStep_ = nullptr;
    std::vector<QWidget*> monthCells_;
    std::vector<QWidget*> yearCells_;
};

}  // namespace core_module
