#pragma once

#include "core_module/src/ui/calendar/pavu_day_picker.h"

#include <QWidget>

class QGridLayout;

#include <functional>

namespace core_module {

class Calendar2MonthHeader;
class PavuMonthCalendar;

// A preset range of the range calendar.
struct PavuCalendar2Ranger {
    QString title;
    QDateTime startDay;
    QDateTime endDay;
    QString tag;
};

// Picks a range on a wide screen: presets at the left, two months side by side. A preset
// reports its own days and tag; two tapped days report the range sorted with the tag "custom".
// Days after today are refused, whichever calendar shows them.
class PavuCalendar2View : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCustomTag = QStringLiteral("custom");

    struct Params {
        QDate focusedDay;
        std::optional<QDate> rangeStartDay;
        std::optional<QDate> rangeEndDay;
        std::function<void(const PavuCalendarResult&)> onResult;
        std::vector<PavuCalendar2Ranger> rangers;
        std::optional<QString> tag;
    };

    explicit PavuCalendar2View(Params params, QWidget* parent = nullptr);

    void applyPreset(std::size_t index);
    void onDaySelected(QDate day);
    void onLeftPageChanged(QDate day);
    void onRightPageChanged(QDate day);
    // The header arrows; each does nothing where it would leave the limits (and is disabled there).
    void prevYear();
    void prevMonth();
    void nextMonth();
    void nextYear();
    QDate leftFocusedDay() const { return leftFocusedDay_; }
    QDate rightFocusedDay() const { return rightFocusedDay_; }
    // The arrow by its accessible name, in the shown language ("Previous year", "Previous month",
    // "Next month", "Next year" in English).
    QWidget* arrow(const QString& name) const;
    QString leftTitle() const;
    QString rightTitle() const;
    // Text colours of a preset entry and of the custom entry.
    QColor presetColor(std::size_t index) const;
    QColor customColor() const;
    const std::optional<QString>& tag() const { return tag_; }
    PavuMonthCalendar* leftCalendar() const { return left_; }
    PavuMonthCalendar* rightCalendar() const { return right_; }
    // The preset entries, then the custom one; null without presets.
    QWidget* presetList() const { return presets_; }

private:
    void refresh();
    void addHeaders(QGridLayout* months);
    void moveTo(QDate leftMonth);

    Params params_;
    PavuDayPicker picker_;
    std::optional<QString> tag_;
    PavuMonthCalendar* left_;
    PavuMonthCalendar* right_;
    QWidget* presets_ = nullptr;
    std::vector<QWidget*> presetEntries_;
    QWidget* customEntry_ = nullptr;
    QDate leftFocusedDay_;
    QDate rightFocusedDay_;
    QWidget* prevYear_ = nullptr;
    QWidget* prevMonth_ = nullptr;
    QWidget* nextMonth_ = nullptr;
    QWidget* nextYear_ = nullptr;
    Calendar2MonthHeader* leftHeader_ = nullptr;
    Calendar2MonthHeader* rightHeader_ = nullptr;
};

}  // namespace core_module
