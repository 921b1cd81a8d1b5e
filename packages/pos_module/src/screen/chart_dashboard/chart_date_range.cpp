/*
 * Maps a range tag to its start and end, to the period word for the server, and words a range for
 * display. The tag alone decides the range, except for `custom`, which depends on the saved texts.
 * Unlike the calendar's presets, which run until tonight, the ranges for running periods end at
 * `now`.
 */
#include "pos_module/src/screen/chart_dashboard/chart_date_range.h"

#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/text_direction.h"
#include "zq_json_kit/src/date_time_text.h"

#include <QTimeZone>

namespace pos_module {

namespace {

// 00:00 of `date` in the zone (or offset) that `like` is given in.
QDateTime chartRangeDayStart(QDate date, const QDateTime& like) {
    if (like.timeSpec() == Qt::TimeZone) return date.startOfDay(like.timeZone());
    return date.startOfDay(like.timeSpec(), like.offsetFromUtc());
}

// With 0 days this is the start of today, which also serves as the fallback start.
QDateTime chartRangeDaysBack(const QDateTime& now, int days) {
    return chartRangeDayStart(now.date().addDays(-days), now);
}

// An absent text, an unreadable one and one that parses to an invalid date-time all come back as
// nullopt, so the caller has a single case to replace.
std::optional<QDateTime> chartRangeSaved(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto parsed = zq_json_kit::parseDateTimeText(*text);
    if (!parsed || !parsed->isValid()) return std::nullopt;
    return parsed;
}

}  // namespace

ChartDateRange rangeForTag(DateRangeTag tag, const QDateTime& now,
                           const std::optional<std::string>& savedStart,
                           const std::optional<std::string>& savedEnd) {
    const QDate today = now.date();
    // Without a default label, a compiler that checks enum switches can point out a tag added
    // without a case.
    switch (tag) {
        case DateRangeTag::today:
            return {chartRangeDaysBack(now, 0), now};
        case DateRangeTag::yesterday: {
            const auto start = chartRangeDaysBack(now, 1);
            // A finished day, so it ends with its own last moment instead of `now`.
            return {start, core_module::endOfDay(start)};
        }
        case DateRangeTag::thisWeek:
            // Monday is day 1 and goes back 0 days; Sunday is day 7 and goes back 6, to the Monday
            // before it.
            return {chartRangeDaysBack(now, today.dayOfWeek() - 1), now};
        case DateRangeTag::thisMonth:
            return {chartRangeDayStart(QDate(today.year(), today.month(), 1), now), now};
        case DateRangeTag::thisQuarter:
            // For August, (8 - 1) / 3 * 3 + 1 is 7, so the range starts on 1 July; for November it
            // gives 10.
            return {chartRangeDayStart(QDate(today.year(), (today.month() - 1) / 3 * 3 + 1, 1), now), now};
        case DateRangeTag::thisYear:
            return {chartRangeDayStart(QDate(today.year(), 1, 1), now), now};
        case DateRangeTag::last7Days:
            // One less than the tag's number because today is included: on 10 January the range
            // starts on the 4th and covers seven dates.
            return {chartRangeDaysBack(now, 6), now};
        case DateRangeTag::last30Days:
            return {chartRangeDaysBack(now, 29), now};
        case DateRangeTag::last90Days:
            return {chartRangeDaysBack(now, 89), now};
        case DateRangeTag::last365Days:
            return {chartRangeDaysBack(now, 364), now};
        case DateRangeTag::custom: {
            const auto start = chartRangeSaved(savedStart);
            const auto end = chartRangeSaved(savedEnd);
            // The two ends fall back independently, so a readable start with an unreadable end
            // gives the saved day until `now`. A start saved as 10:20:30 is moved to the beginning
            // of its day, while the end keeps its time.
            return {start ? core_module::startOfDay(*start) : chartRangeDaysBack(now, 0), end.value_or(now)};
        }
    }
    // Reached only by a value outside the listed tags, such as one cast from a number; it is
    // treated as today.
    return {chartRangeDaysBack(now, 0), now};
}

// The word follows the tag, not the length of the range: thisWeek is "week", but last7Days is
// "diy" like the other rolling ranges. The quarter alone has "diy_month".
QString periodType(DateRangeTag tag) {
    switch (tag) {
        case DateRangeTag::today:
        case DateRangeTag::yesterday:
            return QStringLiteral("day");
        case DateRangeTag::thisWeek:
            return QStringLiteral("week");
        case DateRangeTag::thisMonth:
            return QStringLiteral("month");
        case DateRangeTag::thisQuarter:
            return QStringLiteral("diy_month");
        case DateRangeTag::thisYear:
        case DateRangeTag::last7Days:
        case DateRangeTag::last30Days:
        case DateRangeTag::last90Days:
        case DateRangeTag::last365Days:
        case DateRangeTag::custom:
            return QStringLiteral("diy");
    }
    return QStringLiteral("diy");
}

QString dateRangeLabel(const QDateTime& start, const QDateTime& end) {
    using core_module::AppDateFormat;
    const auto first = core_module::formatAs(start, AppDateFormat::format8);
    // The time of day plays no part here: 10:00 to 18:00 on 5 January 2024 is just "05/01/2024",
    // while an end on the 7th gives "05/01/2024 - 07/01/2024".
    if (core_module::isSameDay(start, end)) return core_module::leftToRightRun(first);
    // one left-to-right run, so the first day stays first in right-to-left text
    return core_module::leftToRightRun(first + QStringLiteral(" - ") +
                                       core_module::formatAs(end, AppDateFormat::format8));
}

}  // namespace pos_module
