#pragma once

#include "core_module/src/ui/calendar2/pavu_calendar2_view.h"

#include <QDateTime>

#include <vector>

namespace pos_module {

// The calendar's presets at `now`, in display order: today, yesterday, this week, month, quarter
// and year (each ending at the earlier of tonight and the period's last second), the last 7, 30, 90
// and 365 days. Days are calendar days, as the dashboard's own ranges count them.
std::vector<core_module::PavuCalendar2Ranger> chartDatePresets(const QDateTime& now);

}  // namespace pos_module
