/*
 * Turns taps on days into picks, keeping the days tapped so far apart from the range to draw. A
 * tap goes through pick(), which refuses or records the day, updates the drawn range through
 * setRange(), and returns a result only when the tap completes one.
 */
#include "core_module/src/ui/calendar/pavu_day_picker.h"

#include "core_base/src/base/app_log.h"

#include <algorithm>

namespace core_module {

QString PavuCalendarResult::toString() const {
    return QStringLiteral("PavuCalendarResult{rangeStartDay: ") + rangeStartDay.toString(Qt::ISODateWithMs) +
           QStringLiteral(", rangeEndDay: ") + rangeEndDay.toString(Qt::ISODateWithMs) +
           QStringLiteral("}, tag:") + tag.value_or(QStringLiteral("null"));
}

PavuDayPicker::PavuDayPicker(PavuCalendarMode mode, QDate firstDay, QDate lastDay)
    : mode_(mode), firstDay_(firstDay), lastDay_(lastDay) {}

// Changes only what is drawn: picked_ stays as it is, so a range set here does not count as taps.
void PavuDayPicker::setRange(std::optional<QDate> start, std::optional<QDate> end) {
    rangeStart_ = start;
    rangeEnd_ = end;
}

std::optional<PavuCalendarResult> PavuDayPicker::pick(QDate day) {
    if (!isPickable(day)) return std::nullopt;
    // Both ends of a result are the start of their day, so the end marks where the last day
    // begins.
    const auto midnight = [](QDate d) { return d.startOfDay(); };
    if (mode_ == PavuCalendarMode::single) {
        setRange(day, std::nullopt);
        return PavuCalendarResult{midnight(day), midnight(day), std::nullopt};
    }
    if (picked_.size() == 2) picked_.clear();
    picked_.push_back(day);
    // Sorting lets the second tap fall before the first: the 10th, then the 4th gives 4 to 10. The
    // same day twice gives a one-day range.
    std::sort(picked_.begin(), picked_.end());
    setRange(picked_.front(), picked_.size() == 2 ? std::optional<QDate>(picked_.back()) : std::nullopt);
    if (picked_.size() < 2) return std::nullopt;
    PavuCalendarResult result{midnight(picked_.front()), midnight(picked_.back()), std::nullopt};
    app_log::debug(QStringLiteral("StartDateTime[") + result.rangeStartDay.toString(Qt::ISODateWithMs) +
                   QStringLiteral("],rangeEndDateTime[") + result.rangeEndDay.toString(Qt::ISODateWithMs) +
                   QStringLiteral("]"));
    return result;
}

}  // namespace core_module
