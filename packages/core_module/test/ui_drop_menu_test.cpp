/*
 * Checks the drop-down menu widgets through what they expose: the height of the option list, the
 * rows a search leaves, the scroll position on opening, and the path of a choice from a row click
 * through the popup to onChanged. Table-driven tests run each case under SCOPED_TRACE, so a
 * failure names its case. Where layout or focus matters, the widgets are really shown and the
 * event loop spins until a condition holds.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace core_module;

namespace {

// Labels count from 1 and values from 0, so a value doubles as its row index: value 1 is row 1,
// labelled "Option 2". The scroll and choice tests rely on this.
QList<PavuSelector> options(int n) {
    QList<PavuSelector> list;
    for (int i = 0; i < n; ++i) list.append({QStringLiteral("Option %1").arg(i + 1), i});
    return list;
}

TEST(DropMenuViewSize, AtMostFiveRowsPlusTheSearchBox) {
    struct Case {
        int items;
        bool search;
        int height;
    };
    // Each row takes 42, up to five rows: 3 * 42 = 126 and 5 * 42 = 210. Twelve items still stop
    // at 210, and the search box adds 50, giving 260.
    const Case cases[] = {{3, false, 126}, {12, true, 260}, {5, false, 210}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        DropMenuView view({.items = options(c.items), .showSearch = c.search});
        EXPECT_EQ(view.maximumHeight(), c.height);
        EXPECT_EQ(view.minimumHeight(), c.height);
    }
}

TEST(DropMenuViewSearch, MatchesTrimmedCaseFreeLabelsOrTheMatcherInItemOrder) {
    const QList<PavuSelector> items{{"Green Tea", 1}, {"Coffee", 2}, {"Black tea", 3}, {"Water", 4}};
    DropMenuView view(
        {.items = items, .showSearch = true, .searchMatcher = [](const QVariant& v, const QString& t) {
             return t == "te" && v.toInt() == 4;
         }});
    // "te" occurs in "Green Tea", "Black tea" and "Water" but not in "Coffee". "Water" also passes
    // the matcher, which accepts value 4, yet it must be listed once and in its original place.
    view.search(QStringLiteral("  TE "));
    QStringList labels;
    for (const auto& m : view.menus()) labels << m.label;
    EXPECT_EQ(labels, (QStringList{"Green Tea", "Black tea", "Water"}));
    view.search(QStringLiteral("zz"));
    EXPECT_TRUE(view.menus().isEmpty());
    ASSERT_NE(view.emptyView(), nullptr);
    EXPECT_FALSE(view.emptyView()->isHidden());
    EXPECT_NE(view.searchBar(), nullptr);
    view.search({});
    EXPECT_EQ(view.menus().size(), 4);
}

// Rows are 40 high with 2 between them: the list opens with the chosen row in view.
TEST(DropMenuViewScroll, OpensAtTheChosenRowsRealPosition) {
    struct Case {
        int items, chosen;
    };
    const Case cases[] = {{12, 9}, {30, 24}, {30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.items << " items, chosen " << c.chosen);
        DropMenuView view({.items = options(c.items), .value = QVariant(c.chosen)});
        view.resize(200, view.maximumHeight());
        view.show();
        EXPECT_EQ(view.rowPitch(), 42);
        // The offset is the plain product, not limited to the scroll range. For row 9 of 12 it is
        // 378, while twelve rows of 42 in a 210 viewport leave only about 294 to scroll. The bar
        // can stop short of the offset, so the checks below test whether the row is visible.
        EXPECT_EQ(view.initialOffset(), c.chosen * 42);
        // scrolled once the rows are laid out
        const auto rowInView = [&] {
            const int top = view.list()->verticalScrollBar()->value();
            const QRect row = view.row(c.chosen)->geometry();
            return row.top() >= top && row.bottom() <= top + view.list()->viewport()->height();
        };
        EXPECT_TRUE(pavu_test::spinUntil(rowInView));
        const int top = view.list()->verticalScrollBar()->value();
        const QRect row = view.row(c.chosen)->geometry();
        EXPECT_GE(row.top(), top);
        EXPECT_LE(row.bottom(), top + view.list()->viewport()->height());
    }
}

TEST(PavuInputDropMenuChoice, ClosesThePopupFirstThenReportsEvenTheChosenOption) {
    QWidget window;
    window.resize(400, 600);
    auto* field = new QLineEdit(&window);
    field->setGeometry(0, 500, 100, 30);
    std::vector<QVariant> reported;
    std::vector<bool> openWhenReported;
    // Declared ahead of the constructor call because onChanged captures the pointer by reference
    // and reads it when it fires, after the assignment.
    PavuInputDropMenu* menu = nullptr;
    menu = new PavuInputDropMenu({.items = options(3),
                                  .value = QVariant(1),
                                  .onChanged =
                                      [&](const PavuSelector& s) {
                                          reported.push_back(s.value);
                                          openWhenReported.push_back(menu->popup()->state()->isShowing());
                                      },
                                  .child = new QLabel("Gender")},
                                 &window);
    menu->setGeometry(20, 20, 200, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // The popup panel is expected to be as wide as the menu, so the width must have been measured
    // before the popup opens.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return menu->measuredWidth() == 200; }));
    ASSERT_TRUE(menu->chosen().has_value());
    EXPECT_EQ(menu->chosen()->label, "Option 2");

    menu->popup()->state()->show();
    EXPECT_FALSE(field->hasFocus());
    ASSERT_NE(menu->menuView(), nullptr);
    EXPECT_EQ(menu->popup()->state()->panel()->width(), 200);
    // Row 1 is already the chosen option, and picking it again must still be reported. The report
    // does not come from inside the click: the list is still empty right after it and fills once
    // the event loop runs, with the popup closed by then.
    QTest::mouseClick(menu->menuView()->row(1), Qt::LeftButton);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reported.empty(); }));
    EXPECT_EQ(reported, std::vector<QVariant>{QVariant(1)});
    EXPECT_EQ(openWhenReported, std::vector<bool>{false});
}

TEST(PavuInputDropMenuContentLook, ClearOnlyWithShowClearAndAValue) {
    struct Case {
        bool showClear;
        const char* value;
        bool expected;
    };
    const Case cases[] = {{true, "Male", true}, {true, "", false}, {false, "Male", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.showClear << " '" << c.value << "'");
        PavuInputDropMenuContent content(
            {.label = "Gender", .value = QString(c.value), .showClear = c.showClear});
        // A clear button that is not offered is never created, so the test compares with null
        // instead of asking about visibility.
        EXPECT_EQ(content.clearButton() != nullptr, c.expected);
    }
}

}  // namespace

namespace {

TEST(PavuInputSelectorLook, HintWhenEmptyAndAtMostTwoLinesOfValue) {
    int taps = 0;
    PavuInputSelector empty({.value = QString(), .hintText = "Select customer", .onTap = [&] { ++taps; }});
    EXPECT_EQ(empty.valueText()->text(), "Select customer");
    EXPECT_EQ(empty.valueText()->style().color, R::color().text3);
    empty.resize(300, 48);
    empty.show();
    QTest::mouseClick(&empty, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    PavuInputSelector chosen({.value = QString(200, 'x'), .hintText = "Select customer"});
    EXPECT_EQ(chosen.valueText()->maxLines(), 2);
    // The width is passed in, so this works on a widget that was never shown or laid out.
    EXPECT_TRUE(chosen.valueText()->isElided(200));
    EXPECT_EQ(PavuCard(nullptr, {}).borderRadius(), 8);
}

}  // namespace
