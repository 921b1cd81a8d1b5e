/*
 * Builds the calendar's preset ranges from a single `now`, so all of them agree on what today is,
 * even around midnight. The first days are found by date arithmetic and then turned into moments
 * in the zone of `now`; the ends are capped at tonight.
 */
#include "pos_module/src/screen/chart_dashboard/chart_date_presets.h"

#include "core_base/src/helper/app_date_format.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QTimeZone>

namespace pos_module {

namespace {

// 00:00 of `date` in the zone (or offset) that `like` is given in.
QDateTime chartPresetDayStart(QDate date, const QDateTime& like) {
    // A named zone needs its own overload, since the one below cannot take Qt::TimeZone. There the
    // offset counts only for a fixed-offset time and is ignored for local time and UTC.
    if (like.timeSpec() == Qt::TimeZone) return date.startOfDay(like.timeZone());
    return date.startOfDay(like.timeSpec(), like.offsetFromUtc());
}

// The last second before the day `next` begins, unless tonight comes first.
QDateTime chartPresetEnd(QDate next, const QDateTime& now, const QDateTime& tonight) {
    // On Wednesday 10 January 2024 the week's `next` is Monday the 15th, so its end is Sunday the
    // 14th at 23:59:59; that is after tonight, and tonight is returned.
    const auto end = chartPresetDayStart(next, now).addSecs(-1);
    return end <= tonight ? end : tonight;
}

}  // namespace

std::vector<core_module::PavuCalendar2Ranger> chartDatePresets(const QDateTime& now) {
    const auto s = pos_module::PosTexts::current();
    const QDate day = now.date();
    const auto today = core_module::startOfDay(now);
    const auto tonight = core_module::endOfDay(now);
    const auto yesterday = chartPresetDayStart(day.addDays(-1), now);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back two days and
    // weeks begin on Monday.
    const QDate week = day.addDays(-(day.dayOfWeek() - 1));
    const QDate month(day.year(), day.month(), 1);
    // Integer division finds the quarter: for May, (5 - 1) / 3 * 3 + 1 is 4, so it starts in
    // April.
    const QDate quarter(day.year(), (day.month() - 1) / 3 * 3 + 1, 1);
    const QDate year(day.year(), 1, 1);
    // Today counts as one of the days, hence days - 1: seven days on 10 January begin on the 4th.
    const auto lastDays = [&](int days) {
        return core_module::PavuCalendar2Ranger{
            s.last_num_days().replace(QStringLiteral("%s"), QString::number(days)),
            chartPresetDayStart(day.addDays(-(days - 1)), now), tonight,
            QStringLiteral("last%1Days").arg(days)};
    };
    return {
        {s.today(), today, tonight, QStringLiteral("today")},
        {s.yesterday(), yesterday, core_module::endOfDay(yesterday), QStringLiteral("yesterday")},
        {s.this_week(), chartPresetDayStart(week, now), chartPresetEnd(week.addDays(7), now, tonight),
         QStringLiteral("thisWeek")},
        {s.this_month(), chartPresetDayStart(month, now), chartPresetEnd(month.addMonths(1), now, tonight),
         QStringLiteral("thisMonth")},
        {s.this_quarter(), chartPresetDayStart(quarter, now),
         chartPresetEnd(quarter.addMonths(3), now, tonight), QStringLiteral("thisQuarter")},
        {s.this_year(), chartPresetDayStart(year, now), chartPresetEnd(year.addYears(1), now, tonight),
         QStringLiteral("thisYear")},
        lastDays(7),
        lastDays(30),
        lastDays(90),
        lastDays(365),
    };
}

}  // namespace pos_module
