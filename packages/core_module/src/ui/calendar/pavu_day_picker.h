#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace core_module {

enum class PavuCalendarMode { single, range };

// What the date pickers return: the first and last picked day (equal for one day), and the
// preset's tag where a preset was chosen.
struct PavuCalendarResult {
    QDateTime rangeStartDay;
    QDateTime rangeEndDay;
    std::optional<QString> tag;
    QString toString() const;
    bool operator==(const PavuCalendarResult&) const = default;
};

// The picking rule of the calendars. One tap completes a single pick; in range mode the first
// tap starts a range and the second completes it whichever way round, a third starts anew.
// Days outside [firstDay, lastDay] are refused, and so are limits whose first day comes after
// the last.
class PavuDayPicker {
public:
    PavuDayPicker(PavuCalendarMode mode, QDate firstDay, QDate lastDay);

    bool limitsValid() const { return firstDay_.isValid() && lastDay_.isValid() && firstDay_ <= lastDay_; }
    bool isPickable(QDate day) const { return limitsValid() && day >= firstDay_ && day <= lastDay_; }
    // The result the tap completes, if any.
    std::optional<PavuCalendarResult> pick(QDate day);
    // The range drawn: start, and end once two days are picked.
    std::optional<QDate> rangeStart() const { return rangeStart_; }
    std::optional<QDate> rangeEnd() const { return rangeEnd_; }
    void setRange(std::optional<QDate> start, std::optional<QDate> end);

private:
    PavuCalendarMode mode_;
    QDate firstDay_;
    QDate lastDay_;
    std::vector<QDate> picked_;
    std::optional<QDate> rangeStart_;
    std::optional<QDate> rangeEnd_;
};

}  // namespace core_module
