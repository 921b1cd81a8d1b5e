#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/calendar2/pavu_calendar2_view.h"

#include <gtest/gtest.h>

using namespace core_module;

namespace {

const QDate kFirst(2024, 1, 1), kLast(2024, 12, 31);

TEST(DayPicker, SinglePickReturnsTheDay) {
    PavuDayPicker picker(PavuCalendarMode::single, kFirst, kLast);
    const auto r = picker.pick(QDate(2024, 3, 20));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rangeStartDay, QDate(2024, 3, 20).startOfDay());
    EXPECT_EQ(r->rangeEndDay, r->rangeStartDay);
    EXPECT_FALSE(r->tag);
}

TEST(DayPicker, RangeSortsTwoTapsAndAThirdStartsAgain) {
    struct Case {
        const char* name;
        QDate a;
        QDate b;
        QDate start;
        QDate end;
    };
    const Case cases[] = {
        {"later day first", {2024, 3, 20}, {2024, 3, 5}, {2024, 3, 5}, {2024, 3, 20}},
        {"in order", {2024, 3, 5}, {2024, 4, 1}, {2024, 3, 5}, {2024, 4, 1}},
        {"one day twice", {2024, 3, 5}, {2024, 3, 5}, {2024, 3, 5}, {2024, 3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PavuDayPicker picker(PavuCalendarMode::range, kFirst, kLast);
        EXPECT_FALSE(picker.pick(c.a));
        EXPECT_EQ(picker.rangeStart(), c.a);
        EXPECT_FALSE(picker.rangeEnd());
        const auto r = picker.pick(c.b);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->rangeStartDay.date(), c.start);
        EXPECT_EQ(r->rangeEndDay.date(), c.end);
        EXPECT_FALSE(picker.pick(QDate(2024, 6, 1)));  // a third tap starts a new range
        EXPECT_EQ(picker.rangeStart(), QDate(2024, 6, 1));
    }
}

TEST(DayPicker, DaysOutsideTheLimitsAndInvertedLimitsAreRefused) {
    PavuDayPicker picker(PavuCalendarMode::single, kFirst, kLast);
    EXPECT_FALSE(picker.pick(QDate(2023, 12, 31)));
    EXPECT_FALSE(picker.pick(QDate(2025, 1, 1)));
    EXPECT_TRUE(picker.pick(kLast));
    PavuDayPicker inverted(PavuCalendarMode::range, kLast, kFirst);
    EXPECT_FALSE(inverted.limitsValid());
    EXPECT_FALSE(inverted.pick(QDate(2024, 6, 1)));
    EXPECT_FALSE(inverted.pick(QDate(2024, 6, 2)));
}

TEST(CalendarView, SingleModeReportsOneTapAndRefusesInvertedLimits) {
    std::vector<PavuCalendarResult> results;
    PavuCalendarView view({.focusedDay = QDate(2024, 3, 1),
                           .firstDay = kFirst,
                           .lastDay = kLast,
                           .onResult = [&](const PavuCalendarResult& r) { results.push_back(r); }});
    EXPECT_EQ(view.calendar()->monthShown(), 3);
    EXPECT_EQ(view.calendar()->minimumDate(), kFirst);  // steps outside the limits are disabled
    EXPECT_EQ(view.calendar()->maximumDate(), kLast);
    view.onDaySelected(QDate(2024, 3, 20));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rangeEndDay.date(), QDate(2024, 3, 20));

    PavuCalendarView refused({.firstDay = kLast,
                              .lastDay = kFirst,
                              .onResult = [&](const PavuCalendarResult& r) { results.push_back(r); }});
    EXPECT_FALSE(refused.isValid());
    refused.onDaySelected(QDate(2024, 6, 1));
    EXPECT_EQ(results.size(), 1u);
}

TEST(RangeCalendar, PresetsReportTheirTagAndTwoDaysReportCustom) {
    std::vector<PavuCalendarResult> results;
    const QDate today = QDate::currentDate();
    const PavuCalendar2Ranger month{"This month", QDate(today.year(), today.month(), 1).startOfDay(),
                                    today.endOfDay(), "month"};
    PavuCalendar2View view({.focusedDay = today,
                            .onResult = [&](const PavuCalendarResult& r) { results.push_back(r); },
                            .rangers = {month}});
    // opening on the current month: right shows it, left the month before
    EXPECT_EQ(view.rightCalendar()->monthShown(), today.month());
    EXPECT_EQ(QDate(view.leftCalendar()->yearShown(), view.leftCalendar()->monthShown(), 1),
              QDate(today.year(), today.month(), 1).addMonths(-1));
    view.applyPreset(0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (PavuCalendarResult{month.startDay, month.endDay, QString("month")}));
    EXPECT_EQ(view.tag(), "month");

    const QDate a = today.addDays(-3), b = today.addDays(-10);
    view.onDaySelected(a);
    EXPECT_EQ(results.size(), 1u);
    view.onDaySelected(b);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].rangeStartDay.date(), b);
    EXPECT_EQ(results[1].rangeEndDay.date(), a);
    EXPECT_EQ(results[1].tag, PavuCalendar2View::kCustomTag);
    EXPECT_EQ(view.tag(), PavuCalendar2View::kCustomTag);
}

TEST(RangeCalendar, ADayAfterTodayIsRefused) {
    std::vector<PavuCalendarResult> results;
    const QDate today = QDate::currentDate();
    PavuCalendar2View view(
        {.focusedDay = today, .onResult = [&](const PavuCalendarResult& r) { results.push_back(r); }});
    EXPECT_EQ(view.presetList(), nullptr);
    view.onDaySelected(today.addDays(-1));
    view.onDaySelected(today.addDays(1));
    EXPECT_TRUE(results.empty());
    view.onDaySelected(today);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rangeEndDay.date(), today);
}

}  // namespace
