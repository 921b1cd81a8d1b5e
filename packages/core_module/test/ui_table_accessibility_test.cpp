/*
 * Walks tables through Qt's accessibility interface as a screen reader would, and checks that
 * cells, titles, links and presses match the models and widgets behind them. Helpers build tables
 * with links in their cells, search the tree depth first by role and name, and press what they
 * find; handlers record the taps and clicks that the tests compare. The tests let the layout
 * settle before their first read, because whether a node counts as shown depends on geometry.
 * Several of them keep an interface or its id across scrolling, row removal or a model change, so
 * the identity and lifetime of cells are checked as well.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/table/table_view.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/event_wait.h"
#include "tests/support/layout_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace core_module;

namespace {

// Carries no state between tests: each one builds its own model and view, and only the
// installation is shared.
class TableAccessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installAccessibleControls(); }
};

// Every node a screen reader walks to from `root`, depth first, as the e2e test walks: only shown ones.
void tableA11yWalk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
    if (!root || !root->isValid()) return;
    // The root is visited even if it is hidden; the visibility test below applies to children
    // alone.
    visit(root);
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // A hidden child is skipped with everything under it, so a search never returns a link
        // whose cell is scrolled away or a hidden copy of a frozen layout.
        if (child && !child->state().invisible) tableA11yWalk(child, visit);
    }
}

// Matches the role and the whole name exactly and keeps the order of the walk, so results from one
// column come out top to bottom. The pointers are not owned and are valid only as long as the
// nodes they stand for.
std::vector<QAccessibleInterface*> tableA11yAll(QWidget* root, QAccessible::Role role, const QString& name) {
    std::vector<QAccessibleInterface*> found;
    tableA11yWalk(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface* node) {
        if (node->role() == role && node->text(QAccessible::Name) == name) found.push_back(node);
    });
    return found;
}

// Gives the first match in walk order, or null when nothing shown matches, so callers test the
// result before using it.
QAccessibleInterface* tableA11yFind(QWidget* root, QAccessible::Role role, const QString& name) {
    const auto found = tableA11yAll(root, role, name);
    return found.empty() ? nullptr : found.front();
}

// Dereferences the node and its action interface unchecked. Handlers run inside this call and may
// remove the pressed row, so the node may be gone when it returns.
void tableA11yPress(QAccessibleInterface* node) {
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The order-number link a screen builds in a cell: a tap area named by the number it shows.
QWidget* tableA11yLink(const QString& number, std::function<void()> onTap) {
    // Starts without a parent; setIndexWidget or the layout it is added to becomes its owner.
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(new QLabel(number));
    // The label inside carries the same text, but searches look for a Button with this name, so
    // the tap area itself has to be named.
    tap->setAccessibleName(number);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// Row i holds "name<i>" and "PR<i>", so a count of 3 ends with name2 and PR2, and a shorter list
// is a prefix of a longer one.
QList<PavuTableRow> tableA11yRows(int count) {
    QList<PavuTableRow> rows;
    for (int i = 0; i < count; ++i)
        rows << PavuTableRow{{"name", QString("name%1").arg(i)}, {"number", QString("PR%1").arg(i)}};
    return rows;
}

// A table whose "number" column shows links; `tapped` collects the numbers pressed.
std::unique_ptr<PavuTable> tableA11yPavuTable(PavuColumnFrozen numberFrozen, int rows,
                                              std::shared_ptr<QStringList> tapped) {
    // The name column is frozen at the start whenever the number column is frozen, so the frozen
    // case spreads the two columns over different parts of the table.
    PavuTableColumn name{
        .title = "Name",
        .field = "name",
        .width = 200,
        .frozen = numberFrozen == PavuColumnFrozen::none ? PavuColumnFrozen::none : PavuColumnFrozen::start};
    PavuTableColumn number{.title = "Number", .field = "number", .width = 160, .frozen = numberFrozen};
    // The builder and its links live on after this function returns, so the shared list is
    // captured by value. Each link also keeps its own copy of the text, independent of the row it
    // was built from.
    number.cellBuilder = [tapped](int, const PavuTableRow& row, PavuTableColumn::Select) {
        const QString text = row.value("number").toString();
        return tableA11yLink(text, [tapped, text] { *tapped << text; });
    };
    // The row height is a known constant because the scrolling test works out a row's pixel
    // position from it.
    auto table = std::make_unique<PavuTable>(PavuTable::Params{.columns = {name, number},
                                                               .rows = tableA11yRows(rows),
                                                               .headerColor = R::color().tableHeader,
                                                               .textStyle = R::style().bodySmall,
                                                               .headerTextStyle = R::style().bodySmall.bold(),
                                                               .rowHeight = kMinTouchTarget});
    // The columns need 200 + 160 = 360 pixels, so 600 leaves room to spare; the side scroll bar
    // test later narrows the table to 250.
    table->resize(600, 300);
    table->show();
    // An ASSERT macro returns without a value, which a function returning a table cannot do, hence
    // EXPECT.
    EXPECT_TRUE(pavu_test::settleLayout(*table));
    return table;
}

struct TableA11yCase {
    const char* what;
    PavuColumnFrozen numberFrozen;
};

const TableA11yCase kTableA11yCases[] = {
    {"the plain layout", PavuColumnFrozen::none},
    {"the link in a frozen end column", PavuColumnFrozen::end},
};

TEST_F(TableAccessibility, ALinkInACellIsPressedThroughItsCellAndTheCellsKeepTheirTexts) {
    for (const auto& c : kTableA11yCases) {
        SCOPED_TRACE(c.what);
        // A fresh list for each layout, so the comparison below sees this press alone.
        auto tapped = std::make_shared<QStringList>();
        auto table = tableA11yPavuTable(c.numberFrozen, 3, tapped);

        QAccessibleInterface* link = tableA11yFind(table.get(), QAccessible::Button, "PR1");
        ASSERT_NE(link, nullptr);
        tableA11yPress(link);
        EXPECT_EQ(*tapped, QStringList{"PR1"});

        // up from the link: its cell, whose table counts it among its children
        QAccessibleInterface* cell = link->parent();
        while (cell && cell->role() != QAccessible::Cell) cell = cell->parent();
        // The climb ends at the nearest Cell or at null, so this fails if no ancestor of the link
        // is a cell.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), "PR1");
        QAccessibleInterface* tableNode = cell->parent();
        ASSERT_EQ(tableNode->role(), QAccessible::Table);
        // Goes from the cell to its index and back, and must return the identical interface, not
        // an equal copy.
        EXPECT_EQ(tableNode->child(tableNode->indexOfChild(cell)), cell);
        // cellAt counts data rows without the header, so row 1 is PR1; column 1 stays the number
        // column even when it is drawn in a frozen part.
        EXPECT_EQ(tableNode->tableInterface()->cellAt(1, 1), cell);

        // the painted texts read as before, each once: the copies of a frozen layout's other parts are hidden
        for (const QString text : {"name0", "name2"})
            EXPECT_EQ(tableA11yAll(table.get(), QAccessible::Cell, text).size(), 1u) << text.toStdString();
        EXPECT_EQ(tableA11yAll(table.get(), QAccessible::Button, "PR2").size(), 1u);
    }
}

TEST_F(TableAccessibility, RowsThatGoAwayTakeTheirCellsAndLinksWithThem) {
    auto tapped = std::make_shared<QStringList>();
    auto table = tableA11yPavuTable(PavuColumnFrozen::none, 3, tapped);
    QAccessibleInterface* link = tableA11yFind(table.get(), QAccessible::Button, "PR2");
    ASSERT_NE(link, nullptr);
    // The link sits one widget deep in its cell, hence two steps up. The id is kept instead of the
    // pointer because an id can still be looked up once the cell has been deleted.
    const QAccessible::Id cellId = QAccessible::uniqueId(link->parent()->parent());

    table->setRows(tableA11yRows(1));
    ASSERT_TRUE(pavu_test::settleLayout(*table));
    EXPECT_EQ(QAccessible::accessibleInterface(cellId), nullptr);  // deleted, not left dangling
    pavu_test::drainPostedEvents();
    // Widgets released with deleteLater go only when this event type is delivered, and sending
    // posted events outside an event loop does not deliver it unless asked for by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tableA11yFind(table.get(), QAccessible::Button, "PR2"), nullptr);
    EXPECT_EQ(tableA11yFind(table.get(), QAccessible::Cell, "name2"), nullptr);
    QAccessibleInterface* kept = tableA11yFind(table.get(), QAccessible::Button, "PR0");
    ASSERT_NE(kept, nullptr);
    // The remaining row must still have a working link after the change; the list holds PR0 alone,
    // as PR2 was found but not pressed.
    tableA11yPress(kept);
    EXPECT_EQ(*tapped, QStringList{"PR0"});
}

TEST_F(TableAccessibility, RowsScrolledAwayAreNotShownAndTheirCellsHoldNoLink) {
    auto tapped = std::make_shared<QStringList>();
    auto table = tableA11yPavuTable(PavuColumnFrozen::none, 200, tapped);
    auto* view = table->bodyView("number");
    // Asks the table for the cell by position, since a walk skips hidden nodes and would not find
    // row 150.
    QAccessibleInterface* far = QAccessible::queryAccessibleInterface(view)->tableInterface()->cellAt(150, 1);
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->state().invisible);
    // No link exists for a row this far away, yet the name below still reads PR150, so it has to
    // come from the row's data and not from a widget.
    EXPECT_EQ(far->childCount(), 0);
    EXPECT_EQ(far->text(QAccessible::Name), "PR150");

    // Rows are kMinTouchTarget high, so row 150 begins at 150 times that height.
    table->verticalScrollBar()->setValue(kMinTouchTarget * 150);
    ASSERT_TRUE(pavu_test::settleLayout(*table));
    // The pointer was obtained before the scroll: the same cell object has to change its state and
    // gain a child.
    EXPECT_FALSE(far->state().invisible);
    ASSERT_EQ(far->childCount(), 1);
    // The cell's child is the widget around the link, and that widget's child is the link itself.
    tableA11yPress(far->child(0)->child(0));
    EXPECT_EQ(*tapped, QStringList{"PR150"});
}

TEST_F(TableAccessibility, AQtTableViewShowsItsHeaderTitlesAndItsIndexWidgets) {
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({"Order No.", "Amount"});
    for (int r = 0; r < 2; ++r) {
        model.setItem(r, 0, new QStandardItem(QString("SO%1").arg(r)));
        model.setItem(r, 1, new QStandardItem(QString("%1.00").arg(r + 1)));
    }
    QTableView view;
    view.setModel(&model);
    int taps = 0;
    view.setIndexWidget(model.index(1, 0), tableA11yLink("SO1", [&taps] { ++taps; }));
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(pavu_test::settleLayout(view));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_EQ(table->role(), QAccessible::Table);
    // Children run row by row with the titles first, so a data cell is child (row + 1) * 2 +
    // column. Row 1, column 1 gives 5, the "2.00" cell, and row 1, column 0 gives 4, the "SO1"
    // cell with the link.
    EXPECT_EQ(table->childCount(), 3 * 2);  // the header row and two rows
    EXPECT_EQ(table->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->child(1)->text(QAccessible::Name), "Amount");
    EXPECT_EQ(table->child(5)->text(QAccessible::Name), "2.00");
    // The header cell must be the same object as child 0, as the lists compare pointers.
    EXPECT_EQ(table->child(4)->tableCellInterface()->columnHeaderCells(), QList{table->child(0)});
    QAccessibleInterface* link = tableA11yFind(&view, QAccessible::Button, "SO1");
    ASSERT_NE(link, nullptr);
    // An index widget set directly on the view has no wrapper, so the link's parent is the cell at
    // once.
    EXPECT_EQ(link->parent(), table->child(4));
    tableA11yPress(link);
    EXPECT_EQ(taps, 1);

    // a cell found at a point on the screen is the same kept cell
    const QRect shown = table->child(5)->rect();
    EXPECT_EQ(table->childAt(shown.center().x(), shown.center().y()), table->child(5));

    // Child 4 belongs to row 1, which stays in the model when row 0 is removed, yet its old
    // interface is expected to be gone too. The remaining "SO1" is then read at (0 + 1) * 2 + 0 =
    // 2.
    const QAccessible::Id removed = QAccessible::uniqueId(table->child(4));
    model.removeRow(0);
    EXPECT_EQ(QAccessible::accessibleInterface(removed), nullptr);
    EXPECT_EQ(table->childCount(), 2 * 2);
    EXPECT_EQ(table->child(2)->text(QAccessible::Name), "SO1");

    QStandardItemModel other(1, 1);
    other.setItem(0, 0, new QStandardItem("fresh"));
    view.setModel(&other);
    // The table's interface is kept while the model changes under it: one title and one row in a
    // single column make 2 children, and the cell is child 1.
    EXPECT_EQ(table->childCount(), 2 * 1);
    EXPECT_EQ(table->child(1)->text(QAccessible::Name), "fresh");
}

TEST_F(TableAccessibility, ACellWithoutTextOfItsOwnReadsAsTheWidgetShownInIt) {
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({"Name", "Qty", "Note"});
    QTableView view;
    view.setModel(&model);
    view.setIndexWidget(model.index(0, 1), new QLabel("2"));  // a label as the cell
    auto* box = new QWidget;                                  // a box of texts as the cell
    auto* column = new QVBoxLayout(box);
    column->addWidget(new QLabel("Rice 2 kg"));
    column->addWidget(new QLabel("Gift"));
    view.setIndexWidget(model.index(0, 0), box);
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(pavu_test::settleLayout(view));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    // With three columns the titles are children 0 to 2 and the row is 3 to 5: the box, the label
    // and the blank cell. The box's two labels are joined with a space in layout order.
    EXPECT_EQ(table->child(3)->text(QAccessible::Name), "Rice 2 kg Gift");
    EXPECT_EQ(table->child(4)->text(QAccessible::Name), "2");
    EXPECT_EQ(table->child(5)->text(QAccessible::Name), "");  // a blank cell stays blank
    // the model's text wins over what is shown
    model.setData(model.index(0, 1), "two", Qt::AccessibleTextRole);
    // Child 4 read "2" a moment ago and now has to read "two", with no layout pass in between.
    EXPECT_EQ(table->child(4)->text(QAccessible::Name), "two");
}

// The cell of `view` whose text is `name`, found as a reader finds it: walking down from the view.
QAccessibleInterface* tableA11yCell(QWidget* root, const QString& name) {
    // Column titles have another role, so a title with the same text is not returned.
    return tableA11yFind(root, QAccessible::Cell, name);
}

// A press through the interface must do what a tap does: emit pressed and clicked once each, move
// the current index and select only where the view's mode allows it.
TEST_F(TableAccessibility, APlainCellIsPressedAsItIsTapped) {
    struct Case {
        const char* what;
        QAbstractItemView::SelectionMode mode;
        bool selects;
    };
    const Case cases[] = {
        {"a list that marks one row", QAbstractItemView::SingleSelection, true},
        {"a list that marks nothing", QAbstractItemView::NoSelection, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(3, 2);
        model.setHorizontalHeaderLabels({"No.", "Name"});
        for (int r = 0; r < 3; ++r) {
            model.setItem(r, 0, new QStandardItem(QString("E%1").arg(r)));
            model.setItem(r, 1, new QStandardItem(QString("person%1").arg(r)));
        }
        QTableView view;
        view.setModel(&model);
        // Selecting whole rows is why a press on "person2" must also mark "E2" in the other
        // column.
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(c.mode);
        QList<int> pressed, clicked;
        QObject::connect(&view, &QAbstractItemView::pressed,
                         [&](const QModelIndex& i) { pressed << i.row(); });
        QObject::connect(&view, &QAbstractItemView::clicked,
                         [&](const QModelIndex& i) { clicked << i.row(); });
        view.resize(400, 200);
        view.show();
        ASSERT_TRUE(pavu_test::settleLayout(view));

        QAccessibleInterface* cell = tableA11yCell(&view, "person2");
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->actionInterface(), nullptr);
        EXPECT_EQ(cell->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
        tableA11yPress(cell);
        // Comparing whole lists also catches a signal that is emitted twice.
        EXPECT_EQ(pressed, QList<int>{2});
        EXPECT_EQ(clicked, QList<int>{2});
        // Expected in both cases: the current row moves to 2 even where nothing can be selected.
        EXPECT_EQ(view.currentIndex().row(), 2);
        EXPECT_EQ(cell->state().selected, c.selects);
        EXPECT_EQ(tableA11yCell(&view, "E2")->state().selected, c.selects);  // the whole row

        // the titles take no press; a view that is off takes none either
        QAccessibleInterface* title = QAccessible::queryAccessibleInterface(&view)->child(0);
        ASSERT_EQ(title->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(title->actionInterface(), nullptr);
        // The cell is held from before the view was disabled, so its actions have to follow the
        // view's present state. The second press adds nothing, and clicked still holds the single
        // 2.
        view.setEnabled(false);
        EXPECT_TRUE(cell->actionInterface()->actionNames().isEmpty());
        tableA11yPress(cell);
        EXPECT_EQ(clicked, QList<int>{2});
    }
}

TEST_F(TableAccessibility, APressedRowThatItsHandlerRemovesIsLeftBehindSafely) {
    QStandardItemModel model(2, 1);
    for (int r = 0; r < 2; ++r) model.setItem(r, 0, new QStandardItem(QString("row%1").arg(r)));
    QTableView view;
    view.setModel(&model);
    int clicks = 0;
    // Removes the row while the press is still being carried out. The old row 1 then becomes row
    // 0, so a click sent by row number alone would land on it.
    QObject::connect(&view, &QAbstractItemView::pressed,
                     [&](const QModelIndex& i) { model.removeRow(i.row()); });
    QObject::connect(&view, &QAbstractItemView::clicked, [&] { ++clicks; });
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(pavu_test::settleLayout(view));
    QAccessibleInterface* cell = tableA11yCell(&view, "row0");
    ASSERT_NE(cell, nullptr);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // One row left means the pressed handler ran exactly once.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(clicks, 0);  // the row went away with the press: no click on whatever took its place
}

TEST_F(TableAccessibility, ARowOfTheDataGridIsChosenThroughAnyOfItsCells) {
    const auto column = [](const char* field) {
        return std::make_shared<PlutoColumn>(
            PlutoColumn::Params{.title = field, .field = field, .width = 150});
    };
    // Freezing this column puts it in a view of its own, so a row's cells are spread over two
    // views that must report the same row.
    auto op = std::make_shared<PlutoColumn>(
        PlutoColumn::Params{.title = "op", .field = "op", .frozen = PlutoColumnFrozen::end, .width = 100});
    QList<QVariantMap> rows;
    for (int i = 0; i < 3; ++i)
        rows << QVariantMap{
            {"no", QString("E%1").arg(i)}, {"name", QString("person%1").arg(i)}, {"op", "edit"}};
    QList<int> chosen;
    TableView table({.columns = {column("no"), column("name"), op}, .rows = rows, .onSelected = [&](int row) {
                         chosen << row;
                     }});
    // The columns take 150 + 150 + 100 = 400 pixels, so 500 shows them all and none is left out of
    // the walk. The table keeps the height it chose for itself.
    table.resize(500, table.height());
    table.show();
    ASSERT_TRUE(pavu_test::settleLayout(table));

    QAccessibleInterface* name = tableA11yCell(&table, "person1");
    ASSERT_NE(name, nullptr);
    tableA11yPress(name);
    EXPECT_EQ(chosen, QList<int>{1});
    const auto ops = tableA11yAll(&table, QAccessible::Cell, "edit");
    ASSERT_EQ(ops.size(), 3u);  // the frozen part's own view
    // The walk lists the column from top to bottom, so the third match is row 2, and the list of
    // chosen rows grows from {1} to {1, 2}.
    tableA11yPress(ops[2]);
    // The extra parentheses keep the comma in the list from splitting the macro's arguments.
    EXPECT_EQ(chosen, (QList<int>{1, 2}));
}

// Columns wider than the table are reached through the side scroll bar a reader is shown among the
// table's children; a table that neither fits nor scrolls cuts its last column, left to right and
// right to left alike.
TEST_F(TableAccessibility, ColumnsWiderThanTheTableAreReachedThroughItsSideScrollBar) {
    // Counts shown scroll bars that are direct children of a node with the Table role; bars
    // elsewhere in the window are ignored.
    const auto scrollBarsOf = [](QWidget& shown) {
        int bars = 0;
        tableA11yWalk(QAccessible::queryAccessibleInterface(&shown), [&](QAccessibleInterface* node) {
            if (node->role() != QAccessible::Table) return;
            for (int i = 0; i < node->childCount(); ++i)
                if (node->child(i)->role() == QAccessible::ScrollBar && !node->child(i)->state().invisible)
                    ++bars;
        });
        return bars;
    };
    // Four columns of 150 pixels, set below, need 600: a width of 700 fits them and 300 shows
    // about half.
    QStandardItemModel model(2, 4);
    model.setHorizontalHeaderLabels({"Item Name", "SKU Code", "Final Retail Price", "Total Amount"});
    const struct {
        const char* what;
        int width;
        Qt::ScrollBarPolicy sideBar;
        Qt::LayoutDirection direction;
        int bars;
        bool cut;
    } cases[] = {
        {"wide enough", 700, Qt::ScrollBarAsNeeded, Qt::LeftToRight, 0, false},
        {"narrow, scrolling", 300, Qt::ScrollBarAsNeeded, Qt::LeftToRight, 1, false},
        {"narrow, scrolling, right to left", 300, Qt::ScrollBarAsNeeded, Qt::RightToLeft, 1, false},
        {"narrow without a side scroll bar", 300, Qt::ScrollBarAlwaysOff, Qt::LeftToRight, 0, true},
        {"narrow without a side scroll bar, right to left", 300, Qt::ScrollBarAlwaysOff, Qt::RightToLeft, 0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setLayoutDirection(c.direction);
        auto* view = new QTableView(&window);
        view->setModel(&model);
        view->horizontalHeader()->setDefaultSectionSize(150);
        view->setHorizontalScrollBarPolicy(c.sideBar);
        view->setGeometry(0, 0, c.width, 200);
        // The window is 200 pixels wider than the view, so a column can only be cut by the table
        // and not by the window's edge.
        window.resize(c.width + 200, 300);
        window.show();
        ASSERT_TRUE(pavu_test::settleLayout(window));
        EXPECT_EQ(scrollBarsOf(window), c.bars);
        const QString cuts = pavu_test::cutTableColumnsOf(window).join("; ");
        // The title is matched with the punctuation around it in the report. The last column is
        // cut only where the side bar is switched off, while the first must not be reported in any
        // case, whichever side it starts from.
        EXPECT_EQ(cuts.contains(": Total Amount ("), c.cut) << cuts.toStdString();
        EXPECT_EQ(cuts.contains(": Item Name ("), false) << cuts.toStdString();
    }

    // the shared tables scroll the same way
    auto table = tableA11yPavuTable(PavuColumnFrozen::none, 3, std::make_shared<QStringList>());
    // Narrower than the 360 pixels its two columns need, so exactly one side bar has to appear and
    // no column may be reported as cut.
    table->resize(250, 300);
    ASSERT_TRUE(pavu_test::settleLayout(*table));
    EXPECT_EQ(scrollBarsOf(*table), 1);
    EXPECT_EQ(pavu_test::cutTableColumnsOf(*table), QStringList());
}

}  // namespace

namespace {

// A control a table shows in a cell below the fold comes into view when a reader presses it, as
// one in a scrolled list does.
TEST(TableCellWidgetsOutOfView, APressBelowTheFoldScrollsTheTableToItsCell) {
    installAccessibleControls();
    // Forty rows in a view 160 pixels high keep row 39 out of sight until something scrolls.
    QStandardItemModel model(40, 2);
    for (int r = 0; r < 40; ++r) model.setItem(r, 0, new QStandardItem(QString("Row %1").arg(r)));
    QTableView view;
    view.setModel(&model);
    int taps = 0;
    auto* holder = new QWidget;  // the screens put a box around the link
    auto* line = new QVBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(tableA11yLink("SO39", [&taps] { ++taps; }));
    view.setIndexWidget(model.index(39, 1), holder);
    view.resize(300, 160);
    view.show();
    ASSERT_TRUE(pavu_test::settleLayout(view));
    // a reader reaches it through the cell it still holds (the table lists the rows in view)
    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(holder->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_EQ(link->role(), QAccessible::Button);
    // Confirms the starting point: without it the test could pass on a link that was in view all
    // along.
    ASSERT_TRUE(link->state().invisible);
    tableA11yPress(link);
    // The tap has to arrive within the press itself, although the link was out of view when it was
    // pressed.
    EXPECT_EQ(taps, 1);
    // The view has not been scrolled before, so a value above 0 can only come from the press.
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
    // Waited for instead of read at once, which lets pending events put the cell's widget in its
    // new place first.
    EXPECT_TRUE(pavu_test::spinUntil([&] { return !link->state().invisible; }));
}

}  // namespace
