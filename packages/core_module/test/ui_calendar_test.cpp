/*
 * Checks the calendar widgets from bare day picking up to dialogs driven by taps, keys and
 * accessibility actions. The picker and view tests hand days straight to the handlers and compare
 * what comes back or what the result callback has gathered. The dialog tests start a coroutine
 * over a shown window, act on the widgets found under it, and run the event loop until the
 * coroutine has stored its result. Closed dialogs go away by deferred deletion, so tests that open
 * several in a row flush it before searching the window again. Tests of the two-month view mostly
 * count from the current date, because that view takes no day after today.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/calendar2/pavu_calendar2_view.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "tests/support/event_wait.h"
#include "tests/support/layout_wait.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTest>

#include <vector>

using namespace core_module;

namespace {

// Both limits can be picked themselves. 2024 is a leap year, and the keyboard case that steps back
// from 1 March to 29 February relies on it.
const QDate kFirst(2024, 1, 1), kLast(2024, 12, 31);

TEST(DayPicker, SinglePickReturnsTheDay) {
    PavuDayPicker picker(PavuCalendarMode::single, kFirst, kLast);
    const auto r = picker.pick(QDate(2024, 3, 20));
    ASSERT_TRUE(r);
    // A single pick fills both ends with the same moment, the start of the day. The end is not
    // moved to the end of that day.
    EXPECT_EQ(r->rangeStartDay, QDate(2024, 3, 20).startOfDay());
    EXPECT_EQ(r->rangeEndDay, r->rangeStartDay);
    EXPECT_FALSE(r->tag);
}

// In range mode the picker keeps the first tap and answers only on the second, with the two days
// in calendar order: 20 March then 5 March gives 5 to 20 March.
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
        // The picker remembers taps, so each case needs a fresh one; a start left from the case
        // before would turn the first tap into a second.
        PavuDayPicker picker(PavuCalendarMode::range, kFirst, kLast);
        // An empty answer here does not mean refusal: the day is kept as the start, which the next
        // two checks tell apart from a day that was turned down.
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
    // The last day itself still counts as inside the limits.
    EXPECT_TRUE(picker.pick(kLast));
    // With the limits the wrong way round, two picks are needed to prove refusal. In range mode
    // the first pick gives nothing even when it is accepted, so only the empty second answer shows
    // that no range was begun.
    PavuDayPicker inverted(PavuCalendarMode::range, kLast, kFirst);
    EXPECT_FALSE(inverted.limitsValid());
    EXPECT_FALSE(inverted.pick(QDate(2024, 6, 1)));
    EXPECT_FALSE(inverted.pick(QDate(2024, 6, 2)));
}

TEST(CalendarView, SingleModeReportsOneTapAndRefusesInvertedLimits) {
    // Declared before the views because their callbacks hold it by reference, so it must outlive
    // them.
    std::vector<PavuCalendarResult> results;
    PavuCalendarView view({.focusedDay = QDate(2024, 3, 1),
                           .firstDay = kFirst,
                           .lastDay = kLast,
                           .onResult = [&](const PavuCalendarResult& r) { results.push_back(r); }});
    EXPECT_EQ(view.calendar()->monthShown(), 3);
    EXPECT_EQ(view.calendar()->minimumDate(), kFirst);  // steps outside the limits are disabled
    EXPECT_EQ(view.calendar()->maximumDate(), kLast);
    // Calls the handler directly, without going through a click on the grid.
    view.onDaySelected(QDate(2024, 3, 20));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rangeEndDay.date(), QDate(2024, 3, 20));

    PavuCalendarView refused({.firstDay = kLast,
                              .lastDay = kFirst,
                              .onResult = [&](const PavuCalendarResult& r) { results.push_back(r); }});
    EXPECT_FALSE(refused.isValid());
    refused.onDaySelected(QDate(2024, 6, 1));
    // Both views write to the same vector, so the count staying at the first view's one result
    // shows that the refused view reported nothing.
    EXPECT_EQ(results.size(), 1u);
}

TEST(RangeCalendar, PresetsReportTheirTagAndTwoDaysReportCustom) {
    std::vector<PavuCalendarResult> results;
    const QDate today = QDate::currentDate();
    // A preset carries its own times, here from the start of the month's first day to the end of
    // today, and they must reach the result unchanged. That is why the whole result is compared
    // below, and not just its dates.
    const PavuCalendar2Ranger month{"This month", QDate(today.year(), today.month(), 1).startOfDay(),
                                    today.endOfDay(), "month"};
    PavuCalendar2View view({.focusedDay = today,
                            .onResult = [&](const PavuCalendarResult& r) { results.push_back(r); },
                            .rangers = {month}});
    // opening on the current month: right shows it, left the month before
    EXPECT_EQ(view.rightCalendar()->monthShown(), today.month());
    // Compares whole dates because the month before January lies in another year: opened in
    // January 2025, the left side must show December 2024.
    EXPECT_EQ(QDate(view.leftCalendar()->yearShown(), view.leftCalendar()->monthShown(), 1),
              QDate(today.year(), today.month(), 1).addMonths(-1));
    view.applyPreset(0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (PavuCalendarResult{month.startDay, month.endDay, QString("month")}));
    EXPECT_EQ(view.tag(), "month");

    // The later day is tapped first, so the result must come out sorted. Both days lie in the
    // past, since later ones would be refused.
    const QDate a = today.addDays(-3), b = today.addDays(-10);
    view.onDaySelected(a);
    // Still only the preset's result: the first of two taps reports nothing.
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
    // Without presets there is no list at all, rather than an empty one.
    EXPECT_EQ(view.presetList(), nullptr);
    view.onDaySelected(today.addDays(-1));
    // The refused day must neither complete the range nor drop its start. Had yesterday been
    // forgotten, the tap on today would count as a first tap and report nothing.
    view.onDaySelected(today.addDays(1));
    EXPECT_TRUE(results.empty());
    view.onDaySelected(today);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rangeEndDay.date(), today);
}

// The view has three steps: days, the months of one year, and a page of years. The header leads
// from days to months and on to years; tapping a year or a month leads back down.
TEST(CalendarView, MonthAndYearStepsBlankWhatLiesOutsideTheLimits) {
    PavuCalendarView view(
        {.focusedDay = QDate(2024, 3, 5), .firstDay = QDate(2020, 3, 15), .lastDay = QDate(2024, 6, 10)});
    // A year counts as soon as the limits touch it, so 15 March 2020 to 10 June 2024 gives five
    // years, and they fit on one page.
    EXPECT_EQ(view.years(), (std::vector<int>{2020, 2021, 2022, 2023, 2024}));
    EXPECT_EQ(view.yearPageCount(), 1);
    view.onHeaderTapped(view.focusedDay());
    ASSERT_EQ(view.step(), PavuCalendarViewStep::month);
    EXPECT_EQ(view.currentYear(), 2024);
    struct Case {
        int year;
        int month;
        bool shown;
    };
    const Case cases[] = {
        {2024, 6, true}, {2024, 7, false}, {2024, 12, false},  // after the month of the last day
        {2023, 1, true}, {2023, 12, true}, {2020, 2, false},   // before the month of the first day
        {2020, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month);
        // Month pages are numbered from the year of the first day: 2020 is page 0, so 2024 is page
        // 4.
        view.monthPageChanged(c.year - 2020);
        EXPECT_EQ(view.currentYear(), c.year);
        // A month outside the limits has no cell, rather than a disabled one. One that is only
        // partly inside keeps its cell: March 2020 is shown although its first fourteen days
        // cannot be picked.
        EXPECT_EQ(view.monthCell(c.month) != nullptr, c.shown);
    }
    view.monthPageChanged(4);
    EXPECT_TRUE(static_cast<QPushButton*>(view.monthCell(3))->isEnabled());
    EXPECT_FALSE(view.stepButton("Next year")->isEnabled());  // no page after the last year
    // One month page is one year, so this goes from page 4 to page 3, which is 2023.
    view.onPreMonthPage();
    EXPECT_EQ(view.currentYear(), 2023);
    view.onMonthTapped(7);
    EXPECT_EQ(view.step(), PavuCalendarViewStep::day);
    // A tapped month moves the focused day to its first day and brings back the day step on that
    // month.
    EXPECT_EQ(view.focusedDay(), QDate(2023, 7, 1));
    EXPECT_EQ(view.calendar()->monthShown(), 7);
    EXPECT_EQ(view.calendar()->yearShown(), 2023);

    view.onHeaderTapped(view.focusedDay());
    view.monthPageChanged(4);
    view.onMonthTapped(8);  // blank: no tap
    EXPECT_EQ(view.step(), PavuCalendarViewStep::month);
    view.onMonthYearTap();
    ASSERT_EQ(view.step(), PavuCalendarViewStep::year);
    EXPECT_EQ(view.yearPage(), 0);
    ASSERT_NE(view.yearCell(0), nullptr);
    // Year cells are counted from the start of the page, so cell 4 is 2020 + 4 = 2024.
    EXPECT_EQ(view.yearCell(4)->accessibleName(), "2024");
    EXPECT_EQ(view.yearCell(5), nullptr);  // after the last year
    // There is only one page of years, so the step must leave the page at 0 instead of running
    // past the end.
    view.onNextYearPage();
    EXPECT_EQ(view.yearPage(), 0);
    view.onYearTapped(2021);
    EXPECT_EQ(view.step(), PavuCalendarViewStep::month);
    EXPECT_EQ(view.currentYear(), 2021);
}

// The limits span just two months, March and April 2020, so at any time one arrow leads out of
// them and must be disabled.
TEST(CalendarView, DayStepArrowsStopAtTheLimitsAndTheTitleFollows) {
    PavuCalendarView view(
        {.focusedDay = QDate(2020, 3, 20), .firstDay = QDate(2020, 3, 15), .lastDay = QDate(2020, 4, 10)});
    EXPECT_EQ(view.headerTitle(), QLocale().toString(QDate(2020, 3, 1), "MMMM yyyy"));
    EXPECT_FALSE(view.stepButton("Previous month")->isEnabled());
    EXPECT_TRUE(view.stepButton("Next month")->isEnabled());
    // The page is turned on the calendar itself and not through the view's arrow, so the view has
    // to follow the calendar to bring its focused day, title and arrows up to date.
    view.calendar()->showNextMonth();
    EXPECT_EQ(view.focusedDay(), QDate(2020, 4, 1));
    EXPECT_EQ(view.headerTitle(), QLocale().toString(QDate(2020, 4, 1), "MMMM yyyy"));
    EXPECT_FALSE(view.stepButton("Next month")->isEnabled());
}

// With no arguments the limits run from 1900 to today, and the current month is shown.
TEST(CalendarView, WithoutArgumentsItShowsThisMonthUpToToday) {
    PavuCalendarView view({});
    const QDate today = QDate::currentDate();
    EXPECT_EQ(view.calendar()->monthShown(), today.month());
    EXPECT_EQ(view.years().front(), 1900);
    EXPECT_EQ(view.years().back(), today.year());
    EXPECT_EQ(view.calendar()->maximumDate(), today);
    view.onHeaderTapped(today);
    view.onMonthYearTap();
    // A page holds twelve years counted from 1900, and the integer division gives the page of the
    // current year: for 2024, 124 / 12 = 10.
    EXPECT_EQ(view.yearPage(), (today.year() - 1900) / 12);
}

// Gives each test its own shown window to open dialogs over. The window is a member, so it
// outlives everything local to a test body.
class CalendarDialog : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(800, 600);
        window.show();
        // QApplication::focusWidget() answers only for the active window, and the keyboard tests
        // depend on it.
        QApplication::setActiveWindow(&window);
    }
    // What was queued so far has run.
    static void settle() { pavu_test::drainPostedEvents(); }
    QWidget window;
};

TEST_F(CalendarDialog, APickClosesTheDialogWithTheDay) {
    // The outer optional tells whether the coroutine has finished, the inner one whether a day was
    // picked. A dismissed dialog therefore leaves an outer value holding an empty inner one.
    std::optional<std::optional<PavuCalendarResult>> result;
    // The lambda needs a name that lives as long as the coroutine: its captures sit in the lambda
    // object, not in the coroutine's frame, so calling a temporary would leave them dangling after
    // the first suspension.
    auto run = [&]() -> QCoro::Task<> {
        result = co_await showCalendarView(&window, QDate(2024, 3, 1), std::nullopt,
                                           {.firstDay = kFirst, .lastDay = kLast});
    };
    // The coroutine runs at once up to its first suspension, so the dialog already exists when the
    // next line looks for it.
    auto task = run();
    auto* view = window.findChild<PavuCalendarView*>();
    ASSERT_NE(view, nullptr);
    view->onDaySelected(QDate(2024, 3, 20));
    // The pick does not resume the coroutine on the spot; the event loop has to turn before the
    // result is there.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->rangeStartDay.date(), QDate(2024, 3, 20));
    EXPECT_EQ((*result)->rangeEndDay.date(), QDate(2024, 3, 20));
    // Deferred deletes are not carried out by an ordinary pass over posted events outside the
    // event loop, so they are asked for by type. Otherwise the closed view could still be found
    // under the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<PavuCalendarView*>(), nullptr);
}

TEST_F(CalendarDialog, DismissingGivesNothingAndARangeNeedsTwoTaps) {
    std::optional<std::optional<PavuCalendarResult>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await showCalendarView(
            &window, QDate(2024, 3, 1), std::nullopt,
            {.firstDay = kFirst, .lastDay = kLast, .mode = PavuCalendarMode::range});
    };
    auto task = run();
    auto* view = window.findChild<PavuCalendarView*>();
    ASSERT_NE(view, nullptr);
    view->onDaySelected(QDate(2024, 3, 20));
    // Gives a dialog that closed too early the chance to report. Without this, the next check
    // would pass merely because nothing queued had run yet.
    settle();
    EXPECT_FALSE(result.has_value());  // the first tap only starts the range
    // Popping without a value is the dismissal, which the caller sees as an empty inner result.
    window.findChild<DialogRoute*>()->pop();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
}

// The first node under `root` of `role` and `name`, as a screen reader walks to it.
QAccessibleInterface* calendarA11yFind(QAccessibleInterface* root, QAccessible::Role role,
                                       const QString& name) {
    // A child may come back null or already invalid, so the recursion can pass children on
    // unchecked.
    if (!root || !root->isValid()) return nullptr;
    if (root->role() == role && root->text(QAccessible::Name) == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = calendarA11yFind(root->child(i), role, name)) return found;
    return nullptr;
}

TEST_F(CalendarDialog, ADayCellPressedThroughTheAccessibilityInterfaceIsPickedAsATap) {
    installAccessibleControls();
    struct Case {
        QString cell;
        bool pickable;
    };
    // March 2024 (shown from 25 February to 6 April) up to the 10th: the 5th is picked, the 12th
    // lies beyond the last day
    for (const Case& c : {Case{"5", true}, Case{"12", false}}) {
        SCOPED_TRACE(c.cell.toStdString());
        std::optional<std::optional<PavuCalendarResult>> result;
        auto run = [&]() -> QCoro::Task<> {
            result = co_await showCalendarView(&window, QDate(2024, 3, 1), std::nullopt,
                                               {.firstDay = kFirst, .lastDay = QDate(2024, 3, 10)});
        };
        auto task = run();
        auto* route = window.findChild<DialogRoute*>();
        ASSERT_NE(route, nullptr);
        // The grid is exposed as a table named after the month it shows.
        EXPECT_NE(calendarA11yFind(QAccessible::queryAccessibleInterface(route), QAccessible::Table,
                                   QLocale().toString(QDate(2024, 3, 1), QStringLiteral("MMMM yyyy"))),
                  nullptr);
        // The search is depth first and takes the first match. The grid also shows 5 April, but 5
        // March comes earlier among the cells, so "5" means March here.
        QAccessibleInterface* cell =
            calendarA11yFind(QAccessible::queryAccessibleInterface(route), QAccessible::Cell, c.cell);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->actionInterface(), nullptr);
        const bool pressable =
            cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(pressable, c.pickable);
        // The press is sent even where it is not offered, since a caller may ask for it anyway; on
        // the 12th it must do nothing.
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        if (c.pickable) {
            ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
            ASSERT_TRUE(result->has_value());
            EXPECT_EQ((*result)->rangeStartDay.date(), QDate(2024, 3, 5));
        } else {
            settle();
            EXPECT_FALSE(result.has_value());
            // Closes the dialog that the refused press left open, so the coroutine ends before the
            // locals it refers to go out of scope.
            route->pop();
            ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        }
        // Without this the next pass could find the old route by findChild and act on a closed
        // dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CalendarDialog, TheKeyboardOpensMovesPicksAndClosesAndTheFocusGoesBackToTheOpener) {
    installAccessibleControls();
    // Holds the focus when the dialog opens, and must get it back when the dialog closes.
    auto* opener = new QPushButton(QStringLiteral("Date"), &window);
    opener->setGeometry(0, 0, 200, 48);
    // A child added to a window that is already visible stays hidden until shown, and a hidden
    // widget cannot take the focus.
    opener->show();
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        PavuCalendarMode mode;
        std::optional<std::pair<QDate, QDate>> picked;  // none: closed without a day
    };
    // All cases start on 1 March 2024. Seven steps right or one row down lead to the 8th, and one
    // step left to 29 February. In the range case Return takes the 1st and two steps right lead to
    // the 3rd. Return and Enter are separate key codes, so both are tried.
    const std::vector<Case> cases{
        {"a week on with the arrows, Enter",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
          Qt::Key_Right, Qt::Key_Return},
         PavuCalendarMode::single,
         std::pair{QDate(2024, 3, 8), QDate(2024, 3, 8)}},
        {"a week on, Space",
         {Qt::Key_Down, Qt::Key_Space},
         PavuCalendarMode::single,
         std::pair{QDate(2024, 3, 8), QDate(2024, 3, 8)}},
        {"into the month before",
         {Qt::Key_Left, Qt::Key_Return},
         PavuCalendarMode::single,
         std::pair{QDate(2024, 2, 29), QDate(2024, 2, 29)}},
        {"a range of two days",
         {Qt::Key_Return, Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter},
         PavuCalendarMode::range,
         std::pair{QDate(2024, 3, 1), QDate(2024, 3, 3)}},
        {"Escape", {Qt::Key_Right, Qt::Key_Escape}, PavuCalendarMode::single, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from the same focus, whatever the case before left behind.
        opener->setFocus(Qt::TabFocusReason);
        std::optional<std::optional<PavuCalendarResult>> result;
        auto run = [&]() -> QCoro::Task<> {
            result = co_await showCalendarView(&window, QDate(2024, 3, 1), std::nullopt,
                                               {.firstDay = kFirst, .lastDay = kLast, .mode = c.mode});
        };
        auto task = run();
        auto* view = window.findChild<PavuCalendarView*>();
        ASSERT_NE(view, nullptr);
        auto* grid = view->calendar()->findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        // Tabs on until the grid has the focus. The bound of eight makes an unreachable grid fail
        // the check below instead of looping forever.
        for (int i = 0; i < 8 && QApplication::focusWidget() != grid; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), grid);  // a stop of the dialog's round
        // The focused widget is asked for again before each key, because a key may move the focus
        // or close the dialog.
        for (const Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        ASSERT_EQ(result->has_value(), c.picked.has_value());
        if (c.picked) {
            EXPECT_EQ((*result)->rangeStartDay.date(), c.picked->first);
            EXPECT_EQ((*result)->rangeEndDay.date(), c.picked->second);
        }
        EXPECT_EQ(QApplication::focusWidget(), opener);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Two handlers want the same key. The dialog must take Escape while it is open, and the window's
// shortcut must work again once it is gone.
TEST_F(CalendarDialog, EscapeClosesItBeforeTheWindowsOwnEscapeShortcutPopsThePageUnderIt) {
    installAccessibleControls();
    int pagePops = 0;
    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // With the application context the shortcut competes for the key wherever in the application
    // the focus is, so it is a real rival to the dialog.
    back->setContext(Qt::ApplicationShortcut);
    QObject::connect(back, &QShortcut::activated, [&] { ++pagePops; });
    std::optional<std::optional<PavuCalendarResult>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await showCalendarView(&window, QDate(2024, 3, 1), std::nullopt,
                                           {.firstDay = kFirst, .lastDay = kLast});
    };
    auto task = run();
    ASSERT_NE(window.findChild<PavuCalendarView*>(), nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(window.findChild<DialogRoute*>()->isAncestorOf(focus));  // a control of the calendar
    QTest::keyClick(focus, Qt::Key_Escape);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
    EXPECT_EQ(pagePops, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(&window, Qt::Key_Escape);  // closed, the window's Escape is its own again
    EXPECT_EQ(pagePops, 1);
    // The shortcut's parent window outlives this body, while its handler refers to the local
    // counter, so the shortcut is removed first.
    delete back;
}

TEST_F(CalendarDialog, TheBarrierOffersDismissOnlyWhenATapBesideTheDialogClosesIt) {
    installAccessibleControls();
    const QString dismiss = QStringLiteral("dismiss");
    // Runs the same steps with and without dismissal by a tap beside the dialog; the offered
    // action and its effect must agree in both.
    for (const bool dismissible : {true, false}) {
        SCOPED_TRACE(dismissible);
        std::optional<std::optional<QVariant>> result;
        auto run = [&]() -> QCoro::Task<> {
            result =
                co_await DialogRoute::open(new QPushButton(QStringLiteral("Inside")),
                                           DialogRoute::Placement::center, Qt::black, &window, dismissible);
        };
        auto task = run();
        auto* route = window.findChild<DialogRoute*>();
        ASSERT_NE(route, nullptr);
        QAccessibleInterface* barrier = QAccessible::queryAccessibleInterface(route);
        ASSERT_NE(barrier->actionInterface(), nullptr);
        EXPECT_EQ(barrier->actionInterface()->actionNames().contains(dismiss), dismissible);
        // Sent in both passes: where the action is not offered, asking for it must leave the
        // dialog open.
        barrier->actionInterface()->doAction(dismiss);
        if (dismissible) {
            ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
            EXPECT_FALSE(result->has_value());
        } else {
            settle();
            EXPECT_FALSE(result.has_value());
            // The undismissible dialog is closed with a value from code, so that its coroutine can
            // finish before the pass ends.
            route->pop(QVariant(1));
            ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(RangeCalendar, HeaderArrowsAreDisabledOutsideTheLimits) {
    const QDate today = QDate::currentDate();
    const QDate thisMonth(today.year(), today.month(), 1);
    PavuCalendar2View current({.focusedDay = today});
    EXPECT_FALSE(current.arrow("Next month")->isEnabled());
    EXPECT_FALSE(current.arrow("Next year")->isEnabled());
    EXPECT_TRUE(current.arrow("Previous month")->isEnabled());
    // Called directly, past the disabled arrows: the handlers must hold to the limits themselves
    // and leave the focused day alone.
    current.nextYear();
    current.nextMonth();
    EXPECT_EQ(current.rightFocusedDay(), today);
    current.prevMonth();
    // Both sides move together and land on the first of their month. If today is 10 May 2024, the
    // left goes from April to 1 March and the right from May to 1 April.
    EXPECT_EQ(current.leftFocusedDay(), thisMonth.addMonths(-2));
    EXPECT_EQ(current.rightFocusedDay(), thisMonth.addMonths(-1));
    EXPECT_EQ(current.rightCalendar()->monthShown(), thisMonth.addMonths(-1).month());
    EXPECT_EQ(current.leftTitle(), QLocale().toString(thisMonth.addMonths(-2), "MMMM yyyy"));
    EXPECT_TRUE(current.arrow("Next month")->isEnabled());
    current.prevYear();
    // A further twelve months back on top of the two already gone.
    EXPECT_EQ(current.leftFocusedDay(), thisMonth.addMonths(-14));

    // No month lies before January 1900, so the focused month goes to the left side and the month
    // after it to the right, unlike the usual opening with the focused month on the right.
    PavuCalendar2View earliest({.focusedDay = QDate(1900, 1, 10)});
    EXPECT_EQ(earliest.leftFocusedDay(), QDate(1900, 1, 10));
    EXPECT_EQ(earliest.rightFocusedDay(), QDate(1900, 2, 1));
    EXPECT_FALSE(earliest.arrow("Previous year")->isEnabled());
    EXPECT_FALSE(earliest.arrow("Previous month")->isEnabled());
    earliest.prevYear();
    earliest.prevMonth();
    EXPECT_EQ(earliest.leftFocusedDay(), QDate(1900, 1, 10));
    // Steps within the limits start from the month and not the day: from 10 January 1900 to 1
    // January 1901.
    earliest.nextYear();
    EXPECT_EQ(earliest.leftFocusedDay(), QDate(1901, 1, 1));
    EXPECT_EQ(earliest.rightFocusedDay(), QDate(1901, 2, 1));
}

// In the dashboard's 640 wide popup, the arrows' finger squares leave each title its whole month
// and cover neither each other nor a title.
TEST(RangeCalendar, TheArrowsSquaresLeaveTheTitlesTheirWholeMonth) {
    // Null times are enough because no preset is applied in this test.
    const PavuCalendar2Ranger preset{"Today", QDateTime(), QDateTime(), "today"};
    PavuCalendar2View view({.focusedDay = QDate(2024, 9, 10), .rangers = {preset, preset, preset}});
    view.resize(640, 330);
    view.show();
    // Positions and sizes mean something only once the layout has come to rest.
    ASSERT_TRUE(pavu_test::settleLayout(view));
    const auto titles = view.findChildren<TextView*>();
    std::vector<QRect> taken;
    for (auto* title : titles)
        if (title->text() == view.leftTitle() || title->text() == view.rightTitle()) {
            SCOPED_TRACE(title->text().toStdString());
            // A title narrower than its size hint would have its text cut.
            EXPECT_GE(title->width(), title->sizeHint().width());
            taken.push_back(QRect(title->mapTo(&view, QPoint()), title->size()));
        }
    EXPECT_EQ(taken.size(), 2u);
    for (const char* name : {"Previous year", "Previous month", "Next month", "Next year"}) {
        SCOPED_TRACE(name);
        QWidget* arrow = view.arrow(name);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->size(), QSize(kMinTouchTarget, kMinTouchTarget));
        // Titles and arrows may sit in different parents, so all rectangles are brought into the
        // view's coordinates before they are compared.
        const QRect at(arrow->mapTo(&view, QPoint()), arrow->size());
        for (const QRect& other : taken) EXPECT_FALSE(at.intersects(other));
        // Every arrow joins the list, so the later ones are checked against the earlier arrows as
        // well as both titles.
        taken.push_back(at);
    }
    // the presets beside them are finger targets too
    const auto presets = view.findChildren<QPushButton*>();
    int presetCount = 0;
    for (auto* entry : presets)
        if (entry->text() == "Today") {
            ++presetCount;
            EXPECT_GE(entry->height(), kMinTouchTarget);
        }
    // Guards the loop above, which would pass without checking anything if no button matched.
    EXPECT_EQ(presetCount, 3);
}

TEST(RangeCalendar, ChosenPresetTakesTheSchemeColourCustomStaysGreen) {
    const QDate today = QDate::currentDate();
    const PavuCalendar2Ranger todayPreset{"Today", today.startOfDay(), today.endOfDay(), "today"};
    const QColor green = QColor::fromRgba(0xFF008F1Au);
    for (const auto& scheme : R::baseThemeColors()) {
        SCOPED_TRACE(scheme->theme.name().toStdString());
        // Set before the view is built, so that the view is created under the scheme being tested.
        R::setColorThemeExtension({scheme});
        // The tag marks the preset as chosen from the start, without applying it.
        PavuCalendar2View view({.focusedDay = today, .rangers = {todayPreset}, .tag = QString("today")});
        EXPECT_EQ(view.presetColor(0), scheme->theme);
        EXPECT_NE(view.customColor(), green);
        // A single tap is enough to move the highlight from the preset to the custom entry, before
        // the range is complete.
        view.onDaySelected(today.addDays(-2));
        EXPECT_EQ(view.customColor(), green);
        EXPECT_EQ(view.presetColor(0), R::style().bodySmall.color);
    }
    // The colour scheme is shared by the whole process, so the first one is put back for the tests
    // that follow.
    R::setColorThemeExtension({R::baseThemeColors()[0]});
}

// A month's title stands centred over its own grid; where the month is too narrow for that beside
// its arrows (the dashboard's 640 wide popup), it stands right beside them, no further off.
TEST(RangeCalendar, EachMonthTitleIsCentredOverItsMonthGrid) {
    const PavuCalendar2Ranger preset{"Today", QDateTime(), QDateTime(), "today"};
    for (const int width : {640, 900}) {
        SCOPED_TRACE(width);
        PavuCalendar2View view({.focusedDay = QDate(2024, 5, 10), .rangers = {preset}});
        view.resize(width, 330);
        view.show();
        ASSERT_TRUE(pavu_test::settleLayout(view));
        int seen = 0;
        for (auto* title : view.findChildren<TextView*>()) {
            const bool left = title->text() == view.leftTitle();
            if (!left && title->text() != view.rightTitle()) continue;
            ++seen;
            SCOPED_TRACE(title->text().toStdString());
            PavuMonthCalendar* grid = left ? view.leftCalendar() : view.rightCalendar();
            const QRect at(title->mapTo(&view, QPoint()), title->size());
            const QRect gridAt(grid->mapTo(&view, QPoint()), grid->size());
            // Two arrows, one for the year and one for the month, take up this much on one side of
            // a title.
            const int besideArrows = 2 * kMinTouchTarget;
            // The space is taken off both sides, because a centred title needs the same margin
            // left and right. With targets of 48, a grid 300 wide would leave 300 - 2 * 96 = 108
            // for the title.
            const bool room = gridAt.width() - 2 * besideArrows >= title->sizeHint().width();
            if (room) {
                // QRect::center() rounds to whole pixels, so rectangles of odd and even width may
                // differ by one.
                EXPECT_LE(std::abs(at.center().x() - gridAt.center().x()), 1);
            } else if (left) {
                EXPECT_EQ(at.left(), gridAt.left() + besideArrows);
            } else {
                // QRect::right() is one less than left plus width, but that holds for both
                // rectangles, so the difference cancels out.
                EXPECT_EQ(at.right(), gridAt.right() - besideArrows);
            }
            EXPECT_EQ(title->width(), title->sizeHint().width());
        }
        // Both titles must have been found, or the checks in the loop would have been skipped
        // unnoticed.
        EXPECT_EQ(seen, 2);
    }
}

}  // namespace
