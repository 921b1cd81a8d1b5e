#pragma once

#include "pos_module/src/screen/chart_dashboard/sales_metrics_selector.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

namespace pos_module {

struct ChartDateRange {
    QDateTime start;
    QDateTime end;
};

// The range a tag stands for at `now`. Days before today are calendar days, so a range keeps its
// first day across a daylight-saving change. Only `custom` reads the saved texts
// ("yyyy-MM-dd HH:mm:ss"): the start's day from 00:00, the end as saved; today's start and `now`
// where a text is absent or unreadable.
ChartDateRange rangeForTag(DateRangeTag tag, const QDateTime& now,
                           const std::optional<std::string>& savedStart = std::nullopt,
                           const std::optional<std::string>& savedEnd = std::nullopt);

// The period the server groups a range's figures by ("day", "week", "month", "diy_month", "diy").
QString periodType(DateRangeTag tag);

// "dd/MM/yyyy" of the start, with " - " and the end's when the two fall on different days.
QString dateRangeLabel(const QDateTime& start, const QDateTime& end);

}  // namespace pos_module
