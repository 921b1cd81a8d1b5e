/*
 * Checks tables from column arithmetic up to shown widgets: flex widths, records turned into rows,
 * then views whose height, marks, frozen columns and renderer cells are read back. Small helpers
 * make columns and records, a view hands them to its grid, and the tests read the grid's state
 * manager, which holds the rows and their marks, or the QTableView that shows a given column. View
 * heights and marks are read without showing anything, while column widths, cell places and
 * renderer widgets settle over event loop turns, so those tests show the view and spin until the
 * result appears.
 */
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/table/pluto_grid.h"
#include "core_module/src/ui/table/table_cell_link.h"
#include "core_module/src/ui/table/table_column_view.h"
#include "core_module/src/ui/table/table_view.h"
#include "tests/support/event_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace core_module;

namespace {

// The default width of 200 enters the flex arithmetic of the tests below, so changing it changes
// their expected numbers.
PlutoColumnRef fixed(const char* field, qreal width = 200) {
    return std::make_shared<PlutoColumn>(
        PlutoColumn::Params{.title = QString::fromLatin1(field).toUpper(), .field = field, .width = width});
}

// No width is passed, so the column starts at the width PlutoColumnPro gives itself; the cases
// that leave a flex column untouched expect that to be 200.
std::shared_ptr<PlutoColumnPro> flex(const char* field, int share) {
    return std::make_shared<PlutoColumnPro>(
        PlutoColumnPro::Params{.title = QString::fromLatin1(field).toUpper(), .field = field, .flex = share});
}

// Row i holds a = "a<i>", b = the number i and c = "c", so a cell's text tells both its row and
// its field: row 0 shows "a0" under a and "0" under b.
QList<QVariantMap> records(int count) {
    QList<QVariantMap> out;
    for (int i = 0; i < count; ++i) out << QVariantMap{{"a", QString("a%1").arg(i)}, {"b", i}, {"c", "c"}};
    return out;
}

// What was queued so far has run (layouts settle over several turns: wait for their result).
void settleTableView() {
    pavu_test::drainPostedEvents();
}

TEST(GridColumns, FlexColumnsShareWhatTheFixedOnesLeave) {
    struct Case {
        const char* name;
        std::optional<qreal> maxWidth;
        bool hideSecondFlex;
        qreal fixedWidth;
        qreal first;
        qreal second;
    };
    // Flex columns split what is left by their shares: 1000 - 200 = 800 in 1 + 3 parts gives 200
    // and 600, and 1400 - 200 = 1200 gives 300 and 900. With b hidden its share drops out, so a
    // gets all 800. When nothing is left both fall to the minimum, and without a maximum width no
    // column is touched.
    const Case cases[] = {
        {"1000 wide, flex 1 and 3", 1000, false, 200, 200, 600},
        {"window widened to 1400", 1400, false, 200, 300, 900},
        {"hidden flex column: left out, keeps its width", 1000, true, 200, 800, 200},
        {"fixed columns take everything: the floor", 1000, false, 1000, kPlutoFlexMinWidth,
         kPlutoFlexMinWidth},
        {"no constraints: own widths", std::nullopt, false, 200, 200, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The widths are written into the column objects themselves, so each case needs new ones
        // or it would start from the widths of the case before.
        auto a = flex("a", 1), b = flex("b", 3);
        b->setHide(c.hideSecondFlex);
        const PlutoColumnList columns{fixed("f", c.fixedWidth), a, b};
        computeFlexColumnWidths(columns, c.maxWidth);
        EXPECT_EQ(columns[0]->width(), c.fixedWidth);
        EXPECT_DOUBLE_EQ(a->width(), c.first);
        EXPECT_DOUBLE_EQ(b->width(), c.second);
    }
}

TEST(GridColumns, HiddenFixedColumnsCountInTheFixedWidth) {
    auto hidden = fixed("h", 100);
    hidden->setHide(true);
    auto a = flex("a", 1);
    // Hidden columns are treated differently by kind: a hidden flex column gives up its share, but
    // a hidden fixed one still uses its width, so a gets 500 - 100 = 400 and not 500.
    computeFlexColumnWidths({hidden, a}, 500);
    EXPECT_DOUBLE_EQ(a->width(), 400);
}

TEST(GridRows, EveryKeyOfARecordGetsACellEmptyWhenNoColumnShowsIt) {
    // One record with three keys, of which specName has no column. Its cell must exist but be
    // empty, and the number 7 must arrive as the text "7".
    const auto rows = makePlutoRows({fixed("a"), fixed("b")}, {{{"a", "x"}, {"b", 7}, {"specName", "s"}}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->cells.value("a"), "x");
    EXPECT_EQ(rows[0]->cells.value("b"), "7");
    ASSERT_TRUE(rows[0]->cells.contains("specName"));
    EXPECT_EQ(rows[0]->cells.value("specName"), "");
    EXPECT_FALSE(rows[0]->checked);
}

TEST(TableViewTest, IsExactlyAsTallAsItsRows) {
    for (int n : {0, 3, 10}) {
        SCOPED_TRACE(n);
        TableView view({.columns = {fixed("a")}, .rows = records(n)});
        // The header takes one row extent too, hence n + 1: an empty table is still 40 high, and
        // three rows make 4 * 40 = 160.
        EXPECT_EQ(view.height(), (n + 1) * TableView::kRowExtent);
    }
    TableView view({.columns = {fixed("a")}, .rows = records(3)});
    EXPECT_EQ(view.height(), 160);
    view.rebuild({.columns = view.columns(), .rows = records(1)});
    EXPECT_EQ(view.height(), 80);
}

struct Marks {
    // Reads the flags of all rows in grid order, so comparing the whole list shows both that the
    // right row is marked and that no other one is.
    static std::vector<bool> of(const TableView& view) {
        std::vector<bool> out;
        for (const auto& r : view.stateManager()->rows()) out.push_back(r->checked);
        return out;
    }
};

TEST(TableViewTest, CheckFirstRowMarksWithoutReporting) {
    std::vector<int> selected;
    // With no rows there is no first row to mark; building the view must still give a state
    // manager with an empty row list.
    TableView empty({.columns = {fixed("a")}, .rows = {}, .checkFirstRow = true});
    ASSERT_NE(empty.stateManager(), nullptr);
    EXPECT_TRUE(empty.stateManager()->rows().isEmpty());

    TableView view({.columns = {fixed("a")},
                    .rows = records(3),
                    .onSelected = [&](int i) { selected.push_back(i); },
                    .checkFirstRow = true});
    EXPECT_EQ(Marks::of(view), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(selected.empty());
}

TEST(TableViewTest, ATapMovesTheMarkAndReportsTheIndex) {
    std::vector<int> selected;
    TableView view({.columns = {fixed("a"), fixed("b")},
                    .rows = records(4),
                    .onSelected = [&](int i) { selected.push_back(i); },
                    .checkFirstRow = true});
    // Only the width is chosen here, since the height follows from the number of rows.
    view.resize(600, view.height());
    view.show();
    QTableView* body = view.grid()->viewOf("a");
    // the third row laid out inside the body
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        const QRect third = body->visualRect(view.stateManager()->index(2, 0));
        return third.isValid() && body->viewport()->rect().contains(third);
    }));
    const QRect cell = body->visualRect(view.stateManager()->index(2, 0));
    // An item view takes its mouse events on the viewport, and visualRect answers in viewport
    // coordinates, so the cell's centre can be used as it is.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, cell.center());
    // The mark set on row 0 by checkFirstRow has to go when row 2 is tapped: one row is marked at
    // a time.
    EXPECT_EQ(Marks::of(view), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(selected, std::vector<int>{2});
    // the grid rows of the view are the grid's own
    EXPECT_EQ(view.gridRows()[2], view.stateManager()->rows()[2]);
}

TEST(TableViewTest, WithoutOnSelectedATapStillMarks) {
    TableView view({.columns = {fixed("a")}, .rows = records(2)});
    // Taps through the grid directly, so the view need not be shown or laid out; the missing
    // callback must not stop the mark.
    view.grid()->tapRow(1);
    EXPECT_EQ(Marks::of(view), (std::vector<bool>{false, true}));
}

TEST(TableViewTest, NewRowsReplaceTheGridsRowsAndTheirMarks) {
    TableView view({.columns = {fixed("a")}, .rows = records(3), .checkFirstRow = true});
    const auto columns = view.columns();
    // checkFirstRow is left out of the new parameters, so all five new rows come unmarked and the
    // mark on the old first row is not carried over.
    view.rebuild({.columns = columns, .rows = records(5)});
    EXPECT_EQ(view.stateManager()->rowCount(), 5);
    EXPECT_EQ(Marks::of(view), std::vector<bool>(5, false));
    EXPECT_EQ(view.stateManager()->columns(), columns);  // the same column objects: left alone

    const PlutoColumnList other{fixed("b"), fixed("a")};
    view.rebuild({.columns = other, .rows = records(5)});
    EXPECT_EQ(view.stateManager()->columns(), other);
    // Column 0 now shows b, whose value in row 0 is the number 0; had the old column order stayed,
    // this would read "a0".
    EXPECT_EQ(view.stateManager()->data(view.stateManager()->index(0, 0), Qt::DisplayRole).toString(), "0");
}

TEST(TableViewProTest, FlexColumnsFollowTheParentsWidth) {
    auto a = flex("a", 1), b = flex("b", 3);
    TableViewPro pro({.columns = {fixed("f"), a, b}, .rows = records(2)});
    pro.resize(1000, 200);
    pro.show();
    // 1000 less the fixed 200 leaves 800, so a gets one of four parts, 200. The width of b is read
    // straight after, so both have to be set by the time a's width shows.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return pro.tableView()->grid()->columnWidth("a") == 200; }));
    EXPECT_EQ(pro.tableView()->grid()->columnWidth("b"), 600);
    pro.resize(1400, 200);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return pro.tableView()->grid()->columnWidth("a") == 300; }));
    EXPECT_EQ(pro.tableView()->grid()->columnWidth("b"), 900);
    EXPECT_EQ(pro.tableView()->grid()->columnWidth("f"), 200);
}

TEST(TableViewTest, ScaleModeFillsTheWidthAndFrozenColumnsStandApart) {
    auto op = std::make_shared<PlutoColumn>(
        PlutoColumn::Params{.title = "OP", .field = "op", .frozen = PlutoColumnFrozen::end, .width = 100});
    TableView view({.columns = {fixed("a", 100), fixed("b", 100), op}, .rows = records(2)});
    view.resize(600, view.height());
    view.show();
    // Three columns of 100 fill 600 at double width. The frozen one is scaled with the others
    // although it sits in a QTableView of its own.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return view.grid()->columnWidth("a") == 200; }));
    EXPECT_EQ(view.grid()->columnWidth("op"), 200);
    EXPECT_NE(view.grid()->viewOf("op"), view.grid()->viewOf("a"));
}

TEST(TableViewTest, RendererCellsAreMadeOnlyForRowsInView) {
    // Declared before the page, and so destroyed after it, because the renderer counts through a
    // reference for as long as the view lives.
    int built = 0;
    auto op = std::make_shared<PlutoColumn>(
        PlutoColumn::Params{.title = "OP",
                            .field = "a",
                            .renderer = [&](const PlutoColumnRendererContext& ctx) -> QWidget* {
                                ++built;
                                return new TableColumnView(ctx.value);
                            },
                            .width = 120});
    QScrollArea page;
    page.resize(500, 400);
    // On the heap because the scroll area takes ownership of the widget it is given. The table is
    // as tall as all its rows, 10001 * 40, so it is the page that scrolls.
    auto* view = new TableView({.columns = {fixed("b"), op}, .rows = records(10000)});
    page.setWidget(view);
    page.setWidgetResizable(true);
    page.show();
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return view->height() == 10001 * TableView::kRowExtent && built > 0; }));
    // Lets queued cell building run before counting; otherwise late cells would escape the limit.
    settleTableView();
    EXPECT_LT(built, 30);  // about 400 / 40 rows are in view
    page.verticalScrollBar()->setValue(190000);
    QTableView* body = view->grid()->viewOf("a");
    // The table's viewport starts below the header, so the header's height comes off the page
    // offset, and 100 more lands well inside the visible part. With a header of 40 that is 190060
    // / 40, row 4751.
    const int shownRow = body->rowAt(190000 - body->horizontalHeader()->height() + 100);
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return body->indexWidget(view->stateManager()->index(shownRow, 1)) != nullptr; }));
    settleTableView();
    // The two limits check different things: few widgets alive means cells that left the view were
    // released, and few built in total means the thousands of rows jumped over were not built on
    // the way.
    EXPECT_LT(view->grid()->rendererCellsAlive(), 30);
    EXPECT_LT(built, 60);
    // the cells now in view are those around row 5,000
    EXPECT_NE(body->indexWidget(view->stateManager()->index(shownRow, 1)), nullptr);
    EXPECT_EQ(body->indexWidget(view->stateManager()->index(0, 1)), nullptr);
}

// A renderer's link is pressed as its row is: a whole target inside its row, however short its text.
TEST(TableViewTest, ARenderersLinkIsAWholeTargetInsideItsRow) {
    auto op = std::make_shared<PlutoColumn>(
        PlutoColumn::Params{.title = "OP",
                            .field = "op",
                            .frozen = PlutoColumnFrozen::end,
                            .renderer = [](const PlutoColumnRendererContext&) -> QWidget* {
                                return tableCellLink("V", Qt::blue, [] {});
                            },
                            .width = 100});
    TableView view({.columns = {fixed("a"), op}, .rows = records(2)});
    view.resize(600, view.height());
    view.show();
    QTableView* body = view.grid()->viewOf("op");
    // The index belongs to the model that all the grid's views share, so op is column 1 here
    // although its frozen view shows it apart from a.
    const QModelIndex cell = view.stateManager()->index(1, 1);
    zu_devora_zar::SingleGestureDetector* link = nullptr;
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        auto* host = body->indexWidget(cell);
        // The cell widget does not exist until the row comes into view, so a null host just means
        // another turn of waiting.
        link = host ? host->findChild<zu_devora_zar::SingleGestureDetector*>() : nullptr;
        return link && link->isVisible() && link->height() == TableView::kRowExtent;
    }));
    EXPECT_GE(TableView::kRowExtent, kMinTouchTarget);
    EXPECT_EQ(body->rowHeight(1), TableView::kRowExtent);
    EXPECT_GE(link->width(), kMinTouchTarget);
    // Brought into viewport coordinates, the ones visualRect uses; without the mapping the two
    // rectangles could not be compared.
    const QRect placed(link->mapTo(body->viewport(), QPoint()), link->size());
    EXPECT_TRUE(body->visualRect(cell).contains(placed));
}

TEST(TableColumnViewTest, SmallTextOnTwoLinesAtMost) {
    // 200 letters without a space cannot fit two lines of 100 pixels, so the text has to be
    // elided.
    TableColumnView text(QString(200, 'x'));
    EXPECT_EQ(text.maxLines(), 2);
    EXPECT_TRUE(text.isElided(100));
}

}  // namespace
