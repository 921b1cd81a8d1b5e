/*
 * Sends real key presses through Qt focus to check how the table widgets behave for someone
 * without a mouse. The fixture stacks a search field, a button, the list under test and a closing
 * button in one window. Each test builds its list, passes it to show() and then asks for the view
 * that takes the keys. Focus goes in by Tab, or by Down from the search field. What follows is
 * read from the current row, the reported rows, the page's scroll position or the accessibility
 * interface.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/table/pluto_grid.h"
#include "core_module/src/ui/table/table_view.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace core_module;

namespace {

// Text and number both carry the row index, so a reported index can be matched with what the cell
// says: row 1 reads "Row 1".
QList<PavuTableRow> pavuRows(int count) {
    QList<PavuTableRow> out;
    for (int i = 0; i < count; ++i) out << PavuTableRow{{"name", QString("Row %1").arg(i)}, {"code", i}};
    return out;
}

// The tap callback keeps the bare pointer `taps`, so that vector has to be alive whenever a row is
// chosen. Freezing affects the NAME column alone, which is enough to split the table into a frozen
// and a scrolling part.
PavuTable::Params pavuParams(int rows, std::vector<int>* taps, bool frozen = false) {
    return {.columns = {{.title = "NAME",
                         .field = "name",
                         .width = 200,
                         .frozen = frozen ? PavuColumnFrozen::start : PavuColumnFrozen::none},
                        {.title = "CODE", .field = "code", .width = 200}},
            .rows = pavuRows(rows),
            .headerColor = R::color().tableHeader,
            .onRowTap = [taps](int row, const PavuTableRow&) { taps->push_back(row); },
            .textStyle = R::style().bodySmall,
            .headerTextStyle = R::style().bodySmall.bold()};
}

QList<QVariantMap> gridRecords(int count) {
    QList<QVariantMap> out;
    for (int i = 0; i < count; ++i) out << QVariantMap{{"name", QString("Employee %1").arg(i)}, {"id", i}};
    return out;
}

PlutoColumnList gridColumns() {
    return {
        std::make_shared<PlutoColumn>(PlutoColumn::Params{.title = "ID", .field = "id", .width = 100}),
        std::make_shared<PlutoColumn>(PlutoColumn::Params{.title = "NAME", .field = "name", .width = 300})};
}

// A window with a search field, a button, the list under test and a button after it.
class TableKeyboard : public ::testing::Test {
protected:
    // The accessibility support and the theme go in before any list is built, since the parameter
    // helpers read colours and styles from R at the moment they are called.
    void SetUp() override {
        installAccessibleControls();
        R::setColorThemeExtension({R::baseThemeColors()[0]});
        window.resize(700, 500);
        column = new QVBoxLayout(&window);
        search = new QLineEdit(&window);
        search->setObjectName("search");
        column->addWidget(search);
        clear = new QPushButton("Clear", &window);
        clear->setObjectName("clear");
        column->addWidget(clear);
    }

    // Call it once the list is complete. Qt's default Tab order follows the order in which widgets
    // join the window, so adding the list before creating `after` puts the list between `clear`
    // and `after`. It must return void, as ASSERT_TRUE needs.
    void show(QWidget* list) {
        column->addWidget(list, 1);
        after = new QPushButton("Page 1", &window);
        after->setObjectName("after");
        column->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        // Without an active window QApplication::focusWidget() is null, and the presses would go
        // to the window instead of the list.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        pavu_test::drainPostedEvents();
    }

    // The target is looked up anew for each press, so a key sent after Tab goes to the widget that
    // Tab reached.
    void press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, key);
    }

    // Tab from the search field until the focus is on `target`; the presses it took.
    int tabsFrom(QWidget* start, QWidget* target) {
        // Focus is put on `start` directly and not counted, so 1 means `target` is the very next
        // stop. The limit of 10 ends the search when the target can't be reached, and -1 then
        // fails the caller's comparison.
        start->setFocus(Qt::TabFocusReason);
        for (int presses = 1; presses <= 10; ++presses) {
            press(Qt::Key_Tab);
            if (QApplication::focusWidget() == target) return presses;
        }
        return -1;
    }

    // Gives null while the view has no ring.
    static QWidget* rowRing(QTableView* view) {
        return view->viewport()->findChild<QWidget*>("tableRowRing");
    }

    QWidget window;
    QVBoxLayout* column = nullptr;
    QLineEdit* search = nullptr;
    QPushButton* clear = nullptr;
    // Null until show() runs; each call creates a new one.
    QPushButton* after = nullptr;
};

TEST_F(TableKeyboard, ATablesRowsAreOneStopTheArrowsMoveAndEnterOrSpaceChoose) {
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "a column frozen at the start" : "every column scrolling");
        std::vector<int> taps;
        auto* table = new PavuTable(pavuParams(6, &taps, frozen));
        show(table);
        QTableView* rows = table->keyboardView();
        ASSERT_NE(rows, nullptr);

        EXPECT_EQ(tabsFrom(clear, rows), 1);  // one stop for the whole table, frozen parts or not
        EXPECT_EQ(rows->currentIndex().row(), 0);
        ASSERT_NE(rowRing(rows), nullptr);
        EXPECT_TRUE(rowRing(rows)->isVisible());

        // From row 0 the presses lead to 1, 2 and back to 1, so Return reports 1. Moving alone
        // reports nothing: the list of taps has a single entry.
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        press(Qt::Key_Return);
        EXPECT_EQ(taps, (std::vector<int>{1}));
        EXPECT_EQ(table->selectedIndex(), 1);
        // End goes to row 5, the last of six, and Space reports it. Home goes back to row 0, where
        // Key_Enter, the keypad's key, works like Return.
        press(Qt::Key_End);
        press(Qt::Key_Space);
        press(Qt::Key_Home);
        press(Qt::Key_Enter);
        EXPECT_EQ(taps, (std::vector<int>{1, 5, 0}));

        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);  // out of the list in one press
        EXPECT_FALSE(rowRing(rows)->isVisible());
        press(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), rows);
        EXPECT_EQ(rows->currentIndex().row(), 0);  // back on the row it left

        // Both passes share the fixture's window. Deleting the table and `after` also takes them
        // out of the layout, so the second pass starts with just the search field and the Clear
        // button.
        window.hide();
        delete table;
        delete after;
    }
}

TEST_F(TableKeyboard, DownInASearchFieldGoesIntoItsResultsOnlyWhenThereAreSome) {
    std::vector<int> selected;
    auto* list = new TableView({.columns = gridColumns(), .rows = gridRecords(0), .onSelected = [&](int row) {
                                    selected.push_back(row);
                                }});
    show(list);
    QTableView* rows = list->grid()->keyboardView();
    ASSERT_NE(rows, nullptr);

    search->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), search);  // nothing found: the field keeps the keys

    list->rebuild({.columns = list->columns(), .rows = gridRecords(3), .onSelected = [&](int row) {
                       selected.push_back(row);
                   }});
    // Asked for again, so the checks below don't depend on rebuild() keeping the same view.
    rows = list->grid()->keyboardView();
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), rows);  // past the Clear button, into the rows
    // The earlier Down just entered the list at row 0; this one moves to row 1, which Return then
    // reports.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(selected, (std::vector<int>{1}));

    auto* other = new QLineEdit(&window);  // a second text box between field and list
    other->setObjectName("other");
    // The layout holds search at 0, Clear at 1 and the list at 2, so index 2 puts the new box
    // directly before the list.
    column->insertWidget(2, other);
    pavu_test::drainPostedEvents();
    search->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), search);
}

TEST_F(TableKeyboard, TheKeyboardsRowComesIntoViewOfThePageAroundATableAsTallAsItsRows) {
    std::vector<int> selected;
    // The page is 200 high and holds 30 rows, so the last row starts out below its visible part.
    auto* page = new QScrollArea;
    page->setWidgetResizable(true);
    page->setFixedHeight(200);
    auto* list =
        new TableView({.columns = gridColumns(), .rows = gridRecords(30), .onSelected = [&](int row) {
                           selected.push_back(row);
                       }});
    page->setWidget(list);
    show(page);
    QTableView* rows = list->grid()->keyboardView();
    ASSERT_EQ(tabsFrom(clear, rows), 1);
    // Entering at row 0 leaves the page where it is, which gives the later scroll check its
    // starting point.
    EXPECT_EQ(page->verticalScrollBar()->value(), 0);

    press(Qt::Key_End);
    // The ring is mapped into the page's viewport, not the table's, because the page does the
    // scrolling here. The whole ring has to fit, not just its top edge; its y is printed on
    // failure.
    const QRect ring(rowRing(rows)->mapTo(page->viewport(), QPoint(0, 0)), rowRing(rows)->size());
    EXPECT_TRUE(page->viewport()->rect().contains(ring)) << ring.y();
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
    press(Qt::Key_Return);
    EXPECT_EQ(selected, (std::vector<int>{29}));
}

TEST_F(TableKeyboard, AScreenReaderHearsTheKeyboardsCellAsFocused) {
    std::vector<int> taps;
    auto* table = new PavuTable(pavuParams(3, &taps));
    show(table);
    QTableView* rows = table->keyboardView();
    ASSERT_EQ(tabsFrom(clear, rows), 1);
    press(Qt::Key_Down);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(rows);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->tableInterface(), nullptr);
    // Down moved the keyboard from row 0 to row 1. Checking the cell it reached and the one it
    // left shows that the focused state moves along and isn't set on both.
    QAccessibleInterface* current = view->tableInterface()->cellAt(1, 0);
    QAccessibleInterface* other = view->tableInterface()->cellAt(0, 0);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), "Row 1");
    EXPECT_TRUE(current->state().focused);
    EXPECT_TRUE(current->state().focusable);
    EXPECT_FALSE(other->state().focused);
    EXPECT_EQ(view->text(QAccessible::Name), "NAME, CODE");  // a stop is named, by its columns here
}

}  // namespace
