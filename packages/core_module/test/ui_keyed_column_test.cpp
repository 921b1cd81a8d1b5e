#include "core_module/src/ui/keyed_column/keyed_column.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace core_module;

namespace {

// A row of a line: its name typed into a field named after it.
class KeyedNamedRow : public QWidget {
public:
    KeyedNamedRow() {
        field = new QLineEdit(this);
        field->setGeometry(0, 0, 200, 40);
        setMinimumHeight(60);
    }
    QSize sizeHint() const override { return {200, 60}; }
    QLineEdit* field = nullptr;
};

struct KeyedLine {
    std::string key;
    QString name;
};

struct KeyedRowView {
    QString name;
    bool operator==(const KeyedRowView&) const = default;
};

using NamedColumn = KeyedColumnOf<KeyedNamedRow, KeyedRowView>;

class KeyedColumnTest : public ::testing::Test {
protected:
    std::unique_ptr<NamedColumn> column(std::vector<KeyedLine>* lines) {
        return std::make_unique<NamedColumn>(
            NamedColumn::Rows{
                .make =
                    [this] {
                        ++made;
                        return new KeyedNamedRow;
                    },
                .view = [lines](std::size_t index) { return KeyedRowView{(*lines)[index].name}; },
                .draw =
                    [this](KeyedNamedRow& row, const KeyedRowView& view, std::size_t) {
                        ++draws;
                        row.field->setText(view.name);
                        row.field->setAccessibleName(view.name);
                    }},
            8);
    }
    static std::vector<std::string> keys(const std::vector<KeyedLine>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(line.key);
        return out;
    }
    static std::vector<KeyedLine> numbered(int count) {
        std::vector<KeyedLine> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back({std::to_string(i), QStringLiteral("Goods %1").arg(i)});
        return lines;
    }
    int made = 0;
    int draws = 0;
};

// Without a scroll area every line has its row; a row follows its key and redraws only when what it
// shows differs.
TEST_F(KeyedColumnTest, RowsFollowTheirKeysAndRedrawOnlyWhenTheirViewChanges) {
    auto lines = numbered(4);
    auto rows = column(&lines);
    rows->show(keys(lines));
    ASSERT_EQ(rows->rows().size(), 4u);
    EXPECT_EQ(draws, 4);
    const auto before = rows->rows();

    lines[2].name = QStringLiteral("Goods 2 renamed");
    rows->show(keys(lines));
    EXPECT_EQ(draws, 5) << "only the changed line is drawn again";
    EXPECT_EQ(rows->rows(), before);
    EXPECT_EQ(before[2]->field->text(), QStringLiteral("Goods 2 renamed"));

    lines.erase(lines.begin() + 1);
    rows->show(keys(lines));
    EXPECT_EQ(rows->rows(), (std::vector<KeyedNamedRow*>{before[0], before[2], before[3]}));
    EXPECT_EQ(rows->indexOf(before[2]), 1);
    EXPECT_EQ(rows->indexOf(before[1]), -1) << "a row whose line is gone names nothing";
    EXPECT_EQ(draws, 5);

    lines.insert(lines.begin(), KeyedLine{"new", QStringLiteral("New goods")});
    rows->show(keys(lines));
    EXPECT_EQ(made, 4) << "the row given back is taken for the new line";
    EXPECT_EQ(rows->row(0), before[1]);
    EXPECT_EQ(rows->row(0)->field->text(), QStringLiteral("New goods"));
}

class ScrolledKeyedColumnTest : public KeyedColumnTest {
protected:
    void SetUp() override {
        lines = numbered(500);
        area = std::make_unique<QScrollArea>();
        area->setWidgetResizable(true);
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto owned = column(&lines);
        rows = owned.release();
        layout->addWidget(rows);
        layout->addStretch(1);
        area->setWidget(page);
        area->resize(320, 400);
        area->show();
        rows->show(keys(lines));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return rows->height() > 400; }));
    }
    void scrollTo(int value) {
        area->verticalScrollBar()->setValue(value);
        QApplication::processEvents();
    }
    std::vector<KeyedLine> lines;
    std::unique_ptr<QScrollArea> area;
    NamedColumn* rows = nullptr;
};

// Of 500 lines only those in and around the view have rows; scrolling to the end takes the rows
// scrolled out for the lines scrolled in, each showing its own line.
TEST_F(ScrolledKeyedColumnTest, OnlyTheLinesInViewHaveRowsAndScrolledRowsShowTheirNewLines) {
    EXPECT_EQ(rows->height(), 500 * 60 + 499 * 8);
    const std::size_t inView = rows->rows().size();
    EXPECT_GT(inView, 5u);
    EXPECT_LT(inView, 24u);
    std::set<KeyedNamedRow*> seen;
    for (int value = 0; value <= area->verticalScrollBar()->maximum(); value += 170) {
        scrollTo(value);
        for (KeyedNamedRow* row : rows->rows()) {
            seen.insert(row);
            const int index = rows->indexOf(row);
            ASSERT_GE(index, 0);
            EXPECT_EQ(row->field->text(), lines[std::size_t(index)].name);
            EXPECT_EQ(row->field->accessibleName(), lines[std::size_t(index)].name);
            EXPECT_EQ(row->y(), rows->rowTop(std::size_t(index)));
        }
    }
    scrollTo(area->verticalScrollBar()->maximum());
    ASSERT_NE(rows->row(499), nullptr);
    EXPECT_EQ(rows->row(499)->field->text(), QStringLiteral("Goods 499"));
    // a window of three and a half views of 68-px lines
    EXPECT_LE(seen.size(), 24u) << "rows are taken again, not made for every line";
    EXPECT_LE(made, 24);
}

// Calls `paint` on each paint of the widget it watches.
class KeyedPaintWatch : public QObject {
public:
    std::function<void()> paint;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && paint) paint();
        return false;
    }
};

// The rows in view are on screen before those around the view are made; those come after.
TEST_F(KeyedColumnTest, TheRowsAroundTheViewAreMadeOnceTheViewHasDrawn) {
    auto lines = numbered(500);
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    NamedColumn* rows = column(&lines).release();
    layout->addWidget(rows);
    layout->addStretch(1);
    area.setWidget(page);
    area.resize(320, 400);
    KeyedPaintWatch watch;
    bool painted = false;
    bool inViewAtFirstPaint = false;
    bool belowAtFirstPaint = true;
    watch.paint = [&] {
        if (painted) return;
        painted = true;
        inViewAtFirstPaint = rows->row(0) != nullptr;
        belowAtFirstPaint = rows->row(12) != nullptr;  // a view and a half below the view's top
    };
    page->installEventFilter(&watch);  // the scroll area's widget covers its viewport
    area.show();
    rows->show(keys(lines));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return rows->row(12) != nullptr; }));
    EXPECT_TRUE(painted);
    EXPECT_TRUE(inViewAtFirstPaint);
    EXPECT_FALSE(belowAtFirstPaint);
    EXPECT_EQ(rows->row(12)->field->text(), QStringLiteral("Goods 12"));
    page->removeEventFilter(&watch);
}

// The row being typed in stays with its line while the column scrolls away and back, its name and
// focus kept; a key typed into another line then redraws only that line's row.
TEST_F(ScrolledKeyedColumnTest, ScrollingKeepsTheFocusedRowWithItsLineAndItsName) {
    area->activateWindow();
    KeyedNamedRow* third = rows->row(3);
    ASSERT_NE(third, nullptr);
    third->field->setFocus();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return third->field->hasFocus(); }));
    scrollTo(area->verticalScrollBar()->maximum());
    EXPECT_EQ(rows->row(3), third);
    EXPECT_TRUE(third->field->hasFocus());
    EXPECT_EQ(third->field->accessibleName(), QStringLiteral("Goods 3"));

    lines[498].name = QStringLiteral("Goods 498, 5 pieces");
    const int drawsBefore = draws;
    rows->show(keys(lines));
    EXPECT_EQ(draws, drawsBefore + 1);
    EXPECT_EQ(rows->row(498)->field->text(), QStringLiteral("Goods 498, 5 pieces"));

    scrollTo(0);
    EXPECT_EQ(rows->row(3), third);
    EXPECT_TRUE(third->field->hasFocus());
    EXPECT_EQ(third->field->text(), QStringLiteral("Goods 3"));
}

// Tab goes from a line's row to the next line's, whichever row was made first, on to the last line
// (each row made as it comes), and back.
TEST_F(ScrolledKeyedColumnTest, TabGoesThroughTheRowsInTheirLinesOrder) {
    auto* after = new QLineEdit;
    after->setAccessibleName(QStringLiteral("After the lines"));
    area->widget()->layout()->addWidget(after);
    scrollTo(area->verticalScrollBar()->maximum() / 2);
    scrollTo(0);
    area->activateWindow();
    rows->row(0)->field->setFocus();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return rows->row(0)->field->hasFocus(); }));
    for (std::size_t i = 1; i < 500; ++i) {
        ASSERT_TRUE(rows->focusNextPrevChild(true));
        ASSERT_NE(rows->row(i), nullptr) << i;
        ASSERT_TRUE(rows->row(i)->field->hasFocus()) << "line " << i;
    }
    EXPECT_EQ(rows->row(499)->field->accessibleName(), QStringLiteral("Goods 499"));
    ASSERT_TRUE(rows->focusNextPrevChild(true));
    EXPECT_TRUE(after->hasFocus());
    rows->row(499)->field->setFocus();
    ASSERT_TRUE(rows->focusNextPrevChild(false));
    EXPECT_TRUE(rows->row(498)->field->hasFocus());
}

// The made rows' lines in the order the rows stand among the column's children, as assistive
// technology reads them.
std::vector<int> keyedLinesInChildOrder(const NamedColumn& rows) {
    std::vector<int> order;
    for (QObject* child : rows.children())
        if (auto* row = qobject_cast<QWidget*>(child); row && rows.indexOf(row) >= 0)
            order.push_back(rows.indexOf(row));
    return order;
}

// Whatever happens to the lines, in the plain column as in a grid, the made rows stand among the
// column's children in their lines' order, and the row being typed in stays with its line.
TEST_F(ScrolledKeyedColumnTest, TheMadeRowsStandAmongTheChildrenInTheirLinesOrder) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const auto showLines = [&] {
        rows->show(keys(lines));
        QApplication::processEvents();
    };
    const Case cases[] = {
        {"scrolled far and back",
         [&] {
             const int end = area->verticalScrollBar()->maximum();
             for (int value : {end, end / 2, end / 3 + 170, 0}) scrollTo(value);
         }},
        {"the lines in view reversed",
         [&] {
             std::reverse(lines.begin(), lines.begin() + 12);
             showLines();
         }},
        {"every line reversed",
         [&] {
             std::reverse(lines.begin(), lines.end());
             showLines();
         }},
        {"the first line moved last",
         [&] {
             std::rotate(lines.begin(), lines.begin() + 1, lines.end());
             showLines();
         }},
        {"a line in view removed",
         [&] {
             lines.erase(lines.begin() + 1);
             showLines();
         }},
        {"a key inserted in view",
         [&] {
             lines.insert(lines.begin() + 2, KeyedLine{"new", QStringLiteral("New goods")});
             showLines();
         }},
    };
    const std::optional<KeyedColumn::Grid> modes[] = {
        std::nullopt, KeyedColumn::Grid{.columns = 3, .lineSpacing = 4, .rowHeight = 60, .reach = 100}};
    for (const auto& mode : modes)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode ? ", as a grid" : ", as a column"));
            lines = numbered(500);
            rows->show(keys(lines));
            if (mode) rows->setGrid(*mode);
            scrollTo(0);
            // rows taken again before the change: the spare rows stand anywhere among the children
            scrollTo(area->verticalScrollBar()->maximum() / 2);
            scrollTo(0);
            area->activateWindow();
            KeyedNamedRow* typed = rows->row(3);
            ASSERT_NE(typed, nullptr);
            typed->field->setFocus();
            ASSERT_TRUE(pavu_test::spinUntil([&] { return typed->field->hasFocus(); }));

            c.change();
            for (int step = 0; step < 8; ++step) {
                const auto order = keyedLinesInChildOrder(*rows);
                EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "after " << step << " steps";
                EXPECT_EQ(order.size(), rows->rows().size());
                scrollTo(area->verticalScrollBar()->value() + 170);
            }
            const int typedLine = rows->indexOf(typed);
            ASSERT_GE(typedLine, 0);
            EXPECT_EQ(lines[std::size_t(typedLine)].key, "3");
            EXPECT_EQ(typed->field->text(), QStringLiteral("Goods 3"));
            EXPECT_TRUE(typed->field->hasFocus());
        }
}

// As a grid the rows are cells three to a line at equal widths, the lines spaced as asked, made as far
// beyond the view as asked; the cells scrolled out are taken for those scrolled in, each showing its own
// line, and the made cells stand among the column's children in their lines' order. Lines added after the
// last leave the cells made as they are.
TEST_F(ScrolledKeyedColumnTest, AsAGridTheCellsStandSideBySideAndAreTakenForTheCellsScrolledIn) {
    rows->setGrid({.columns = 3, .columnSpacing = 8, .lineSpacing = 4, .rowHeight = 60, .reach = 100});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return rows->height() == 167 * 60 + 166 * 4; }));
    const int width = rows->width();
    const int cells = width - 2 * 8;
    std::set<KeyedNamedRow*> seen;
    for (int value = 0; value <= area->verticalScrollBar()->maximum(); value += 230) {
        scrollTo(value);
        std::vector<std::size_t> childOrder;
        for (QObject* child : rows->children())
            if (auto* row = qobject_cast<QWidget*>(child); row && !row->isHidden())
                childOrder.push_back(std::size_t(rows->indexOf(row)));
        EXPECT_TRUE(std::is_sorted(childOrder.begin(), childOrder.end())) << "assistive technology's order";
        for (KeyedNamedRow* row : rows->rows()) {
            seen.insert(row);
            const int index = rows->indexOf(row);
            ASSERT_GE(index, 0);
            SCOPED_TRACE(index);
            EXPECT_EQ(row->field->text(), lines[std::size_t(index)].name);
            const int column = index % 3;
            EXPECT_EQ(row->geometry(), QRect(column * 8 + cells * column / 3, (index / 3) * 64,
                                             cells * (column + 1) / 3 - cells * column / 3, 60));
        }
    }
    scrollTo(area->verticalScrollBar()->maximum());
    ASSERT_NE(rows->row(499), nullptr);
    EXPECT_EQ(rows->row(499)->field->text(), QStringLiteral("Goods 499"));
    // a window of the view and 100 px above and below of 64-px lines, three cells each
    EXPECT_LE(made, ((400 + 2 * 100) / 64 + 3) * 3) << "cells are taken again, not made for every line";

    const auto before = rows->rows();
    const int drawsBefore = draws;
    for (int i = 500; i < 510; ++i) lines.push_back({std::to_string(i), QStringLiteral("Goods %1").arg(i)});
    rows->appendKeys({"500", "501", "502", "503", "504", "505", "506", "507", "508", "509"});
    EXPECT_EQ(rows->count(), 510u);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return rows->height() == 170 * 60 + 169 * 4; }));
    for (KeyedNamedRow* row : before) EXPECT_EQ(rows->indexOf(row) >= 0, true);
    scrollTo(area->verticalScrollBar()->maximum());
    ASSERT_NE(rows->row(509), nullptr);
    EXPECT_EQ(rows->row(509)->field->text(), QStringLiteral("Goods 509"));
    EXPECT_GT(draws, drawsBefore);
}

}  // namespace
