/*
 * Checks the table's column widths, cell texts, layout, scrolling and selection, together with the
 * scrollbar and the sideways scroll wrapper used around lists. The width, text and thumb
 * calculations are plain functions, tested from case tables without a window. The table tests take
 * default parameters, change a few fields, build a PavuTable and show it at a fixed size.
 * Positions are read after the layout has settled, because the header and the body parts are
 * placed over several event turns.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/scrollbar/horizontal_gesture_scroll_wrap.h"
#include "core_module/src/ui/scrollbar/pavu_scrollbar.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/table/table_cell_link.h"
#include "tests/support/layout_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

using namespace core_module;

namespace {

// Without a width the column is left for the table to size: it shares in the stretching when it
// scrolls, and is measured from its cells when frozen at the end.
PavuTableColumn column(const char* field, std::optional<qreal> width = std::nullopt,
                       PavuColumnFrozen frozen = PavuColumnFrozen::none) {
    return {.title = QString::fromLatin1(field).toUpper(),
            .field = QString::fromLatin1(field),
            .width = width,
            .frozen = frozen};
}

// Each row holds all five fields, whichever columns a test shows. "b" is a number, so it also
// exercises the conversion to text.
QList<PavuTableRow> rows(int count) {
    QList<PavuTableRow> out;
    for (int i = 0; i < count; ++i)
        out << PavuTableRow{{"a", QString("a%1").arg(i)}, {"b", i}, {"c", "c"}, {"d", "d"}, {"op", "edit"}};
    return out;
}

// Above the least row height, so the tables keep the height they are given.
constexpr int kTableRowHeight = 46;

// Reads R's colours and styles when called, so the theme has to be set first; the Table fixture
// does that in SetUp. Tests adjust the result before moving it into a table.
PavuTable::Params params(std::vector<PavuTableColumn> columns, QList<PavuTableRow> data) {
    return {.columns = std::move(columns),
            .rows = std::move(data),
            .headerColor = R::color().tableHeader,
            .textStyle = R::style().bodySmall,
            .headerTextStyle = R::style().bodySmall.bold(),
            .rowHeight = kTableRowHeight};
}

// Header cells can sit in different parts of the table; mapping to the table itself makes their
// left edges comparable.
int xIn(const QWidget& table, const QWidget* w) {
    return w->mapTo(&table, QPoint(0, 0)).x();
}

TEST(PavuTableWidths, ScrollingColumnsStretchOnlyWhenNarrower) {
    struct Case {
        const char* name;
        std::vector<std::optional<qreal>> widths;
        qreal available;
        std::vector<qreal> expected;
    };
    // A column without a width counts as 80 before stretching. In the mixed case 100 + 80 + 120 =
    // 300, and 600 / 300 = 2 gives 200, 160 and 240. Three columns without widths make 240, so the
    // factor is 2.5 and each becomes 200. A sum of 700 in 600 is not shrunk.
    const Case cases[] = {
        {"three without widths in 600", {std::nullopt, std::nullopt, std::nullopt}, 600, {200, 200, 200}},
        {"mixed, stretched by 2", {100, std::nullopt, 120}, 600, {200, 160, 240}},
        {"wider than the space: left alone", {300, 400}, 600, {300, 400}},
        {"exactly the space", {300, 300}, 600, {300, 300}},
        {"no columns", {}, 600, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PavuTableColumn> cols;
        for (const auto& w : c.widths) cols.push_back({.width = w});
        // Compared exactly, without a tolerance. That works because the factors 2 and 2.5 have
        // exact binary forms; a new case with a factor such as 1/3 may need EXPECT_NEAR.
        EXPECT_EQ(pavuScrollingColumnWidths(cols, c.available), c.expected);
    }
}

TEST(PavuTableText, EmptyValuesShowThePlaceholder) {
    const PavuTableRow row{{"empty", ""}, {"null", QVariant()}, {"n", 12}, {"t", "x"}};
    // The field itself holds "x", so the placeholder can appear only if the builder's result
    // replaces the field's value and is then tested for emptiness as well.
    PavuTableColumn built{.field = "t", .textBuilder = [](int, const PavuTableRow&) { return QString(); }};
    struct Case {
        const char* name;
        PavuTableColumn col;
        const char* text;
    };
    const Case cases[] = {
        {"empty text", {.field = "empty"}, "--"},   {"absent value", {.field = "null"}, "--"},
        {"absent key", {.field = "missing"}, "--"}, {"number", {.field = "n"}, "12"},
        {"builder giving empty text", built, "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pavuTableCellText(c.col, 0, row), QString::fromLatin1(c.text));
    }
}

class Table : public ::testing::Test {
protected:
    void SetUp() override { R::setColorThemeExtension({R::baseThemeColors()[0]}); }
    // The size is set before showing, so the first layout already uses it. Pixel checks belong
    // after this call.
    static void show(PavuTable& t, QSize size) {
        t.resize(size);
        t.show();
        ASSERT_TRUE(pavu_test::settleLayout(t));  // layout requests of the parts settle over a few turns
    }
};

TEST_F(Table, PlainLayoutStretchesColumnsAndUsesTheGivenHeights) {
    auto p = params({column("a"), column("b"), column("c")}, rows(3));
    p.headerHeight = 44;
    PavuTable t(std::move(p));
    show(t, {600, 300});
    EXPECT_FALSE(t.isFrozenLayout());
    for (const char* f : {"a", "b", "c"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(t.columnWidth(f), 200);
        EXPECT_EQ(t.headerCell(f)->width(), 200);
        EXPECT_EQ(t.headerCell(f)->height(), 44);
    }
    auto* view = t.bodyView("a");
    EXPECT_EQ(view->rowHeight(0), kTableRowHeight);
    // The distance between two row tops equals the row height, so nothing is added between rows.
    EXPECT_EQ(view->rowViewportPosition(2) - view->rowViewportPosition(1), kTableRowHeight);
    // Row 1, column 1 is field "b", stored as the number 1.
    EXPECT_EQ(view->model()->data(view->model()->index(1, 1)).toString(), "1");
}

TEST_F(Table, WideColumnsScrollSidewaysWithTheHeader) {
    PavuTable t(params({column("a", 400), column("b", 400)}, rows(3)));
    show(t, {600, 300});
    EXPECT_EQ(t.columnWidth("a"), 400);
    auto* view = t.bodyView("a");
    // Two columns of 400 in a width of 600 leave about 200 to scroll. The 120 set next fits in
    // that range, so it isn't cut off and the header has to move by the full amount.
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    view->horizontalScrollBar()->setValue(120);
    EXPECT_EQ(t.headerCell("a")->mapTo(&t, QPoint()).x(), -120);
}

TEST_F(Table, FrozenColumnsKeepTheirWidthsAndTheMiddleTakesTheRest) {
    PavuTable t(params({column("a", 100, PavuColumnFrozen::start), column("b"), column("c"),
                        column("op", std::nullopt, PavuColumnFrozen::end)},
                       rows(5)));
    show(t, {600, 300});
    ASSERT_TRUE(t.isFrozenLayout());
    EXPECT_EQ(t.columnWidth("a"), 100);
    // The frozen end column was given no width, so its measured width depends on the font. It is
    // read back here, and the later checks are expressed through it.
    const int end = t.columnWidth("op");
    EXPECT_GT(end, 16);  // as wide as its widest cell
    EXPECT_EQ(t.headerCell("op")->width(), end);
    EXPECT_EQ(xIn(t, t.headerCell("op")) + end, 600);
    // The two middle columns share what the frozen ones leave: with an end column of 60, (600 -
    // 100 - 60) / 2 = 220 each. The tolerance of 1 covers rounding to whole pixels.
    EXPECT_NEAR(t.columnWidth("b"), (600 - 100 - end) / 2.0, 1);
    EXPECT_EQ(xIn(t, t.headerCell("b")), 100);
}

TEST_F(Table, WithoutScrollingColumnsTheEndColumnSitsAtTheFarEdge) {
    PavuTable t(params({column("a", 100, PavuColumnFrozen::start), column("op", 90, PavuColumnFrozen::end)},
                       rows(2)));
    show(t, {600, 300});
    EXPECT_EQ(xIn(t, t.headerCell("a")), 0);
    // 600 - 90 = 510: the gap stays between the two frozen columns instead of widening either.
    EXPECT_EQ(xIn(t, t.headerCell("op")), 510);
}

TEST_F(Table, FrozenAndScrollingPartsStayRowAligned) {
    PavuTable t(params(
        {column("a", 100, PavuColumnFrozen::start), column("b"), column("op", 80, PavuColumnFrozen::end)},
        rows(300)));
    show(t, {600, 400});
    // The three parts are separate views with their own scrollbars, so each has to be able to move
    // the other two.
    const std::vector<QTableView*> views{t.bodyView("a"), t.bodyView("b"), t.bodyView("op")};
    for (auto* driver : views) {
        SCOPED_TRACE(driver == views[0] ? "start" : driver == views[1] ? "middle" : "end");
        // 1234 is no multiple of the row height: 26 rows make 1196, leaving the top row 38 pixels
        // past the edge. Views that agreed just on the row, not on the pixel, would fail below.
        // Three such steps, 3702 in all, stay well within the 300 rows of 46.
        driver->verticalScrollBar()->setValue(driver->verticalScrollBar()->value() + 1234);
        for (auto* v : views) {
            EXPECT_EQ(v->verticalScrollBar()->value(), driver->verticalScrollBar()->value());
            EXPECT_EQ(v->rowAt(0), driver->rowAt(0));
            EXPECT_EQ(v->rowViewportPosition(v->rowAt(0)), driver->rowViewportPosition(driver->rowAt(0)));
        }
    }
    // only the last end column shows a vertical scrollbar
    EXPECT_EQ(views[0]->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(views[1]->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(t.verticalScrollBar(), views[2]->verticalScrollBar());
}

TEST_F(Table, TappingABodyCellSelectsTheRowEverywhereAndReportsIt) {
    std::vector<std::pair<int, QString>> taps;
    auto p = params(
        {column("a", 100, PavuColumnFrozen::start), column("b"), column("op", 80, PavuColumnFrozen::end)},
        rows(6));
    p.onRowTap = [&](int index, const PavuTableRow& row) {
        taps.emplace_back(index, row.value("a").toString());
    };
    PavuTable t(std::move(p));
    show(t, {600, 400});
    auto* middle = t.bodyView("b");
    // Model columns count across the whole table, not within one part: "b" has index 1 here
    // although it is the first column of the middle view.
    QTest::mouseClick(middle->viewport(), Qt::LeftButton, {},
                      middle->visualRect(middle->model()->index(2, 1)).center());
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(2, QString("a2")));
    EXPECT_EQ(t.selectedIndex(), 2);
    QTest::mouseClick(t.headerCell("b"), Qt::LeftButton);
    // A click on the header isn't a row tap, so the count stays at 1.
    EXPECT_EQ(taps.size(), 1u);
    // the selected position stays when new records arrive
    t.setRows(rows(4));
    // Position 2 still exists among the four new rows. It is the index that is kept, not the
    // record.
    EXPECT_EQ(t.selectedIndex(), 2);
}

TEST_F(Table, SelectFromABuiltCellHighlightsWithoutReporting) {
    int taps = 0;
    std::vector<PavuTableColumn::Select> selects;
    auto op = column("op", 80, PavuColumnFrozen::end);
    // Each built cell receives its own `select` function, bound to its row. They are collected so
    // that the test can call one as a button in the cell would.
    op.cellBuilder = [&](int, const PavuTableRow&, PavuTableColumn::Select select) {
        selects.push_back(select);
        return new QLabel("edit");
    };
    auto p = params({column("a"), op}, rows(3));
    p.onRowTap = [&](int, const PavuTableRow&) { ++taps; };
    PavuTable t(std::move(p));
    show(t, {600, 300});
    // At least three, since a cell may be built more than once.
    ASSERT_GE(selects.size(), 3u);
    // The second function belongs to row 1 as long as cells are built from the top row down with
    // no extra build before them. A column without a width could break that, because measuring
    // builds a cell too.
    selects[1]();
    EXPECT_EQ(t.selectedIndex(), 1);
    EXPECT_EQ(taps, 0);
}

// A row is pressed, and so is a link in a built cell: both are whole targets, the link inside its row.
TEST_F(Table, RowsAndTheLinksOfBuiltCellsAreAtLeastATouchTargetHigh) {
    struct Case {
        const char* what;
        PavuColumnFrozen frozen;
        qreal rowHeight;
        int expectedRow;
    };
    // The heights of 30 are raised to kMinTouchTarget in both layouts, while 56 is kept as given:
    // the target size is a lower limit, not a fixed height.
    const Case cases[] = {
        {"a lower row given, plain layout", PavuColumnFrozen::none, 30, kMinTouchTarget},
        {"a lower row given, frozen end column", PavuColumnFrozen::end, 30, kMinTouchTarget},
        {"a higher row given", PavuColumnFrozen::none, 56, 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto link = column("op", 120, c.frozen);
        link.cellBuilder = [](int, const PavuTableRow&, PavuTableColumn::Select) {
            return tableCellLink("V", Qt::blue, [] {});
        };
        auto p = params({column("a"), link}, rows(3));
        p.rowHeight = c.rowHeight;
        PavuTable t(std::move(p));
        show(t, {600, 300});
        auto* view = t.bodyView("op");
        EXPECT_EQ(view->rowHeight(1), c.expectedRow);
        const QModelIndex cell = view->model()->index(1, 1);
        zu_devora_zar::SingleGestureDetector* target = nullptr;
        // The cell's widget may appear or be resized after the first layout, so host and target
        // are looked up anew on each turn until the height is right. The last target found is used
        // below.
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            auto* host = view->indexWidget(cell);
            target = host ? host->findChild<zu_devora_zar::SingleGestureDetector*>() : nullptr;
            return target && target->height() == c.expectedRow;
        }));
        EXPECT_GE(target->width(), kMinTouchTarget);
        // A link of the right size could still stick out of its row and be cut off, so its placed
        // rectangle has to lie inside the cell.
        const QRect placed(target->mapTo(view->viewport(), QPoint()), target->size());
        EXPECT_TRUE(view->visualRect(cell).contains(placed));
    }
}

TEST_F(Table, EmptyRowsShowTheEmptyViewOnlyWithoutFrozenColumns) {
    auto plain = params({column("a"), column("b")}, {});
    plain.emptyView = new QLabel("nothing");
    PavuTable t(std::move(plain));
    show(t, {600, 300});
    // isVisible() is also false while a parent is hidden, so these checks mean something only
    // after show().
    EXPECT_TRUE(t.emptyView()->isVisible());
    t.setRows(rows(2));
    EXPECT_FALSE(t.emptyView()->isVisible());

    auto frozen = params({column("a", 100, PavuColumnFrozen::start), column("b")}, {});
    frozen.emptyView = new QLabel("nothing");
    PavuTable f(std::move(frozen));
    show(f, {600, 300});
    // With a frozen column the empty view stays hidden even though there are no rows, and the
    // header is still shown.
    EXPECT_FALSE(f.emptyView()->isVisible());
    EXPECT_TRUE(f.headerCell("a")->isVisible());
}

TEST_F(Table, AdaptiveHeightIsIgnoredWithFrozenColumns) {
    auto p = params({column("a", 100, PavuColumnFrozen::start), column("b")}, rows(2));
    p.adaptiveRowHeight = true;
    PavuTable t(std::move(p));
    show(t, {600, 300});
    // Fixed means the view doesn't fit rows to their content, so the requested adaptive height has
    // no effect and the rows keep the given 46.
    EXPECT_EQ(t.bodyView("b")->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(t.bodyView("b")->rowHeight(1), kTableRowHeight);
}

TEST_F(Table, TenThousandRowsBuildCellsOnlyForTheRowsInView) {
    auto op = column("op", 80, PavuColumnFrozen::end);
    op.cellBuilder = [](int row, const PavuTableRow&, PavuTableColumn::Select) {
        return new QLabel(QString::number(row));
    };
    PavuTable t(params({column("a", 100, PavuColumnFrozen::start), column("b"), op}, rows(10000)));
    show(t, {600, 400});
    // (400 - 46) / 46 is 7 in whole numbers, taking one row height off for the header. Two more
    // allow for rows cut off at the top and bottom, which makes 9.
    const int inView = (400 - kTableRowHeight) / kTableRowHeight + 2;
    EXPECT_LE(t.cellWidgetsBuilt(), inView + 1);  // one more for measuring
    // Scrolling works in pixels: 46 x 5000 puts row 5000 exactly at the top edge.
    t.verticalScrollBar()->setValue(kTableRowHeight * 5000);
    ASSERT_TRUE(pavu_test::settleLayout(t));
    // After the jump at most 9 cells may exist, so those of the rows left behind have to be gone.
    // The total built may reach 2 x 9 + 1 = 19: two screens and the measured one. Building the
    // rows passed on the way would exceed it.
    EXPECT_LE(t.cellWidgetsAlive(), inView);
    EXPECT_LE(t.cellWidgetsBuilt(), 2 * inView + 1);
    auto* view = t.bodyView("op");
    const int top = view->rowAt(0);
    EXPECT_EQ(top, 5000);
    auto* cell = view->indexWidget(view->model()->index(top, 2));
    ASSERT_NE(cell, nullptr);
    // The label is looked up inside the cell's widget, since what the view holds is a host around
    // the built one.
    EXPECT_EQ(cell->findChild<QLabel*>()->text(), "5000");
}

TEST(PavuScrollbarThumb, GeometryFollowsTheVisibleFractionAndOffset) {
    struct Case {
        const char* name;
        PavuScrollMetrics m;
        qreal start;
        qreal length;
    };
    // The metrics are minimum, maximum, value and viewport. The length is the track times the
    // visible share, 400 x 406 / 812 = 200. The start is 3 plus the scrolled share of the free
    // track, so at 203 of 406 it is 3 + 0.5 x 200 = 103. For the long content the share would give
    // under 2, so the minimum of 36 applies. An empty range fills the track.
    const Case cases[] = {
        // viewport 406: track 400; content 812: half visible
        {"top", {0, 406, 0, 406}, 3, 200},
        {"middle", {0, 406, 203, 406}, 103, 200},
        {"bottom", {0, 406, 406, 406}, 203, 200},
        // very long content: at least 36
        {"long content in the middle", {0, 100000, 50000, 406}, 3 + 0.5 * (400 - 36), 36},
        {"content that fits", {0, 0, 0, 406}, 3, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = pavuScrollThumb(c.m);
        EXPECT_DOUBLE_EQ(t.track, 400);
        EXPECT_NEAR(t.length, c.length, 0.01);
        EXPECT_NEAR(t.start, c.start, 0.01);
    }
    // moving the half-length thumb by 10 scrolls 406 / 200 x 10
    EXPECT_NEAR(pavuScrollDeltaForThumb({0, 406, 0, 406}, 10), 20.3, 0.01);
}

TEST(PavuScrollbarFade, ContentThatFitsNeverShowsTheThumb) {
    PavuScrollbar bar(Qt::Vertical);
    bar.resize(11, 200);
    bar.setRange(0, 0);
    bar.setPageStep(200);
    bar.show();
    // Sent by hand, so the test doesn't depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&bar, &enter);
    // a bar whose content does not fit, entered after it, fades in: a fade of the first would be over too
    PavuScrollbar probe(Qt::Vertical);
    probe.resize(11, 200);
    probe.setRange(0, 400);
    probe.setPageStep(200);
    probe.show();
    QCoreApplication::sendEvent(&probe, &enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.opacity() > 0.99; }, 10000));
    // The probe's finished fade sets the waiting time, so this zero isn't just a fade that has yet
    // to start.
    EXPECT_EQ(bar.opacity(), 0);
    bar.setRange(0, 400);
    // No second enter event is sent: once there is something to scroll, the new range and value
    // are enough to bring the thumb up.
    bar.setValue(100);
    // the fade-in runs on timers, which a loaded machine delays
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.opacity() > 0.99; }, 10000));
}

TEST(HorizontalGestureScroll, DragsAndSidewaysWheelsScrollWithinTheRange) {
    auto* list = new QListWidget;
    list->setFlow(QListView::LeftToRight);
    // Makes the scrollbar count pixels; counted in items, a drag of 30 pixels would not show up as
    // 30.
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int i = 0; i < 100; ++i) list->addItem(QString("item %1").arg(i));
    HorizontalGestureScrollWrap wrap(list);
    wrap.resize(300, 80);
    wrap.show();
    auto* bar = list->horizontalScrollBar();
    // The range exists only after the items are laid out. Above 200 it leaves room for 170, the
    // highest value checked before the jumps to the ends.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return bar->maximum() > 200; }));
    auto* vp = list->viewport();
    bar->setValue(100);
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(200, 20));
    // A move has no button of its own, hence NoButton, but has to report the left one as held to
    // count as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(170, 20), vp->mapToGlobal(QPointF(170, 20)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(170, 20));
    EXPECT_EQ(bar->value(), 130);  // dragged 30 to the left: 30 further

    // sideways 40 and down 10: 40 further (a mostly vertical wheel is left to the strip itself)
    QWheelEvent wheel(QPointF(50, 20), vp->mapToGlobal(QPointF(50, 20)), QPoint(-40, 10), QPoint(-40, 10),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vp, &wheel);
    // A negative sideways delta raises the value: 130 + 40 = 170. The vertical 10 adds nothing.
    EXPECT_EQ(bar->value(), 170);
    // Far beyond the range in both directions, so the value has to stop at the ends.
    wrap.scrollBy(1e6);
    EXPECT_EQ(bar->value(), bar->maximum());
    wrap.scrollBy(-1e6);
    EXPECT_EQ(bar->value(), bar->minimum());
}

}  // namespace
