/*
 * Checks small controls: chip selectors, chips in a form row, touch sizes, the message dialog and
 * the line chart. The rules for the next selection, the column width and the curve are static
 * functions, tested on plain values; what depends on layout, the mouse or painting is tested in a
 * window that the test shows and waits for. A chip selector reports the next selection on a tap
 * and moves its marks when its owner sets the values. The dialog tests use the sheet host fixture
 * for its window and navigator.
 */
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "erp_module/src/ui/pavu_line_chart.h"
#include "erp_module/src/ui/pavu_message_dialog.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "erp_module/test/erp_selector_sheet_fixture.h"

#include "config_module/src/config.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "tests/support/test_paths.h"

#include <QImage>
#include <QVBoxLayout>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// nextSelection works on values alone, so no widget is built. A missing selection counts as an
// empty one, and the result is the whole new list, not the change: with {3, 1, 2} selected,
// tapping 1 gives {3, 2}.
TEST(ErpChipSelector, SingleAndMultipleChoiceGiveTheNextSelection) {
    using Chips = PavuChipSelector<int>;
    struct Case {
        const char* name;
        bool multi;
        std::optional<std::vector<int>> selected;
        int tapped;
        std::vector<int> next;
    };
    for (const Case& c : {
             Case{"single: the selected one again clears", false, std::vector<int>{2}, 2, {}},
             Case{"single: another one replaces", false, std::vector<int>{2}, 3, {3}},
             Case{"single: from none", false, std::nullopt, 1, {1}},
             Case{"multiple: appended at the end", true, std::vector<int>{3, 1}, 2, {3, 1, 2}},
             Case{"multiple: a selected one leaves, order kept", true, std::vector<int>{3, 1, 2}, 1, {3, 2}},
             Case{"multiple: from none", true, std::nullopt, 4, {4}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Chips::nextSelection(c.selected, c.multi, c.tapped), c.next);
    }
}

TEST(ErpChipSelector, ATapReportsAndOnlyTheOwnersRebuildMovesTheMarks) {
    std::vector<std::vector<int>> reported;
    PavuChipSelector<int> chips({.title = QStringLiteral("Status"),
                                 .items = {{QStringLiteral("Enabled"), 1}, {QStringLiteral("Disabled"), 0}},
                                 .selectedValues = std::vector<int>{1},
                                 .onChanged = [&](std::vector<int> next) { reported.push_back(next); }});
    ASSERT_EQ(chips.chips().size(), 2u);
    EXPECT_TRUE(chips.chips()[0]->isSelected());
    chips.chips()[1]->tap();
    // The report carries the chip's value and not its position: the second chip, Disabled, has the
    // value 0.
    EXPECT_EQ(reported, std::vector<std::vector<int>>{{0}});
    EXPECT_TRUE(chips.chips()[0]->isSelected());  // it keeps no selection of its own
    chips.setSelectedValues(std::vector<int>{0});
    EXPECT_FALSE(chips.chips()[0]->isSelected());
    EXPECT_TRUE(chips.chips()[1]->isSelected());
}

// The width gives up 8 for each chip after the first, counted over all chips and not per row. Four
// chips in two columns of a 400 wide selector lose 3 * 8 = 24, so each is (400 - 24) / 2 = 188
// wide. Without a column count there is no such width, and the chips keep their natural size.
TEST(ErpChipSelector, ColumnsDivideTheWidthLessEightPerChipBeyondTheFirst) {
    EXPECT_DOUBLE_EQ(*PavuChipSelectorView::columnChipWidth(400, 4, 2), (400 - 24) / 2.0);
    EXPECT_DOUBLE_EQ(*PavuChipSelectorView::columnChipWidth(300, 3, 3), (300 - 16) / 3.0);
    EXPECT_FALSE(PavuChipSelectorView::columnChipWidth(300, 3, std::nullopt).has_value());

    QWidget window;
    auto* chips = new PavuChipSelector<int>({.title = QStringLiteral("Kind"),
                                             .items = {{QStringLiteral("A"), 1},
                                                       {QStringLiteral("B"), 2},
                                                       {QStringLiteral("C"), 3},
                                                       {QStringLiteral("D"), 4}},
                                             .layout = {.columns = 2}},
                                            &window);
    chips->setGeometry(0, 0, 400, 200);
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(spinUntil([&] { return chips->chips()[0]->width() == 188; }));
    for (auto* chip : chips->chips()) EXPECT_EQ(chip->width(), 188);  // (400 - 24) / 2

    // This selector is never shown, so the minimum width is checked on the size hint and not on a
    // laid out width.
    PavuChipSelector<int> natural({.title = QStringLiteral("Kind"),
                                   .items = {{QStringLiteral("A"), 1}},
                                   .layout = {.itemMinWidth = 80}});
    EXPECT_GE(natural.chips()[0]->sizeHint().width(), 80);
}

// The initial value 7 belongs to no item, so no chip is chosen; setting 2 chooses the second item,
// index 1. The reports are 2 and 1, from the two taps alone: setValue() reports nothing, and a tap
// on the chip already chosen still does.
TEST(ErpInputChip, EveryTapReportsItsValueAndOnlyAMatchingValueIsChosen) {
    std::vector<int> reported;
    PavuInputChip<int> method(QStringLiteral("Delivery Method"),
                              {{QStringLiteral("Delivery"), 1}, {QStringLiteral("Pickup"), 2}}, 7,
                              [&](int value) { reported.push_back(value); });
    EXPECT_FALSE(method.chosenIndex().has_value());
    method.setValue(2);
    EXPECT_EQ(method.chosenIndex(), 1);
    static_cast<PavuChipItemView*>(method.chips()[1])->tap();  // the chosen one
    static_cast<PavuChipItemView*>(method.chips()[0])->tap();
    EXPECT_EQ(reported, (std::vector<int>{2, 1}));
}

// Chips and row icons are pressed by a finger: shown, each is a finger's size either way, however short
// its label or small its icon, in wrapping rows and in a form row alike.
TEST(ErpTouchTargets, ChipsAndRowIconsAreAFingersSizeEachWay) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* flowing =
        new PavuChipSelector<int>({.title = QStringLiteral("Status"),
                                   .items = {{QStringLiteral("A"), 1}, {QStringLiteral("Pending"), 2}}});
    auto* columns = new PavuChipSelector<int>(
        {.title = QStringLiteral("Date"), .items = {{QStringLiteral("x"), 1}}, .layout = {.columns = 2}});
    auto* form =
        new PavuInputChip<int>(QStringLiteral("Method"), {{QStringLiteral("i"), 1}}, std::nullopt, {});
    // The picture is 15 by 15, so the size checked below has to come from the control around it.
    auto* icon = wholeListSheetIconButton(QStringLiteral("images/edit.svg"), {15, 15}, std::nullopt,
                                          QStringLiteral("Edit Ann"), [] {});
    for (QWidget* part : std::vector<QWidget*>{flowing, columns, form, icon}) column->addWidget(part);
    window.resize(500, 400);
    window.show();
    std::vector<QWidget*> controls{icon};
    for (auto* chip : flowing->chips()) controls.push_back(chip);
    for (auto* chip : columns->chips()) controls.push_back(chip);
    for (auto* chip : form->chips()) controls.push_back(chip);
    // Sizes are read once the controls are visible, since the layout places them when the window
    // shows.
    ASSERT_TRUE(spinUntil([&] { return icon->isVisible() && form->chips()[0]->isVisible(); }));
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->accessibleName().toStdString());
        EXPECT_GE(control->width(), core_module::kMinTouchTarget);
        EXPECT_GE(control->height(), core_module::kMinTouchTarget);
    }
    EXPECT_EQ(icon->accessibleName(), QStringLiteral("Edit Ann"));
}

// Gives the dialog tests a suite name of their own. The host is needed because show() is called
// without a parent, and the dialog is then looked up among the children of the host's window.
class ErpMessageDialogTest : public ErpSheetHostTest {};

TEST_F(ErpMessageDialogTest, ShowsItsPartsAndGotItClosesIt) {
    struct Case {
        const char* name;
        QStringList points;
    };
    for (const Case& c :
         {Case{"with points", {QStringLiteral("Paid in part"), QStringLiteral("Pushed to eTIMS")}},
          Case{"without points", {}}}) {
        SCOPED_TRACE(c.name);
        PavuMessageDialog::show(QStringLiteral("Cannot reverse"), QStringLiteral("This invoice:"), c.points);
        QPointer<PavuMessageDialog> dialog;
        ASSERT_TRUE(spinUntil([&] { return (dialog = window.findChild<PavuMessageDialog*>()) != nullptr; }));
        // texts() gives the title, the message and then the points in order. The fixed words Tip
        // and Got it are not part of it, so they are looked for in the text views instead.
        QStringList expected{QStringLiteral("Cannot reverse"), QStringLiteral("This invoice:")};
        expected += c.points;
        EXPECT_EQ(dialog->texts(), expected);
        QStringList shown;
        for (auto* text : dialog->findChildren<core_module::TextView*>()) shown << text->text();
        EXPECT_TRUE(shown.contains(QStringLiteral("Tip")));
        EXPECT_TRUE(shown.contains(QStringLiteral("Got it")));
        erpClick(dialog->gotItButton());
        // Sends the pending deferred deletions itself on each turn, so that the QPointer can
        // clear. The dialog has to be gone before the next case, whose findChild() could otherwise
        // return this one.
        ASSERT_TRUE(spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !dialog;
        }));
    }
}

// Points for consecutive days of one month, so count should stay within 31. The amounts repeat
// 1000, 1250, 1500, 1750: the point at index 5 is day 06 with 1000 + 250 * (5 % 4) = 1250.
std::vector<PavuLineChartData> lineChartPoints(int count) {
    std::vector<PavuLineChartData> points;
    for (int i = 0; i < count; ++i)
        points.push_back(
            {QStringLiteral("2024-05-%1").arg(i + 1, 2, 10, QLatin1Char('0')), 1000.0 + 250 * (i % 4)});
    return points;
}

// The short axis label, the last two characters: 2024-05-07 becomes 07.
QString lineChartDay(const QString& label) {
    return label.right(2);
}

TEST(ErpLineChart, WithoutPointsShowsOnlyEmptyData) {
    PavuLineChart chart({}, 160, lineChartDay);
    EXPECT_EQ(chart.height(), 160);
    auto* empty = qobject_cast<core_module::ListEmptyView*>(chart.emptyView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QStringLiteral("empty data..."));
    EXPECT_TRUE(chart.bottomLabels().empty());
}

// Six labels divide the span from the first to the last index into five equal steps. With 31
// points the step is 30 / 5 = 6. With 8 points it is 7 / 5 = 1.4, so the positions fall between
// points and each text comes from the nearest one: 2.8 takes index 3, day 04. A single point has
// no span and gets one label at 0.
TEST(ErpLineChart, TheBottomAxisLabelsAboutSixPointsFirstAndLastAmongThem) {
    struct Case {
        int points;
        std::vector<double> at;
        std::vector<QString> texts;
    };
    for (const Case& c : {
             Case{31, {0, 6, 12, 18, 24, 30}, {"01", "07", "13", "19", "25", "31"}},
             Case{6, {0, 1, 2, 3, 4, 5}, {"01", "02", "03", "04", "05", "06"}},
             Case{8, {0, 1.4, 2.8, 4.2, 5.6, 7}, {"01", "02", "04", "05", "07", "08"}},
             Case{1, {0}, {"01"}},
         }) {
        SCOPED_TRACE(c.points);
        PavuLineChart chart(lineChartPoints(c.points), 160, lineChartDay);
        std::vector<double> at;
        std::vector<QString> texts;
        for (const auto& label : chart.bottomLabels()) {
            at.push_back(label.x);
            texts.push_back(label.text);
        }
        ASSERT_EQ(at.size(), c.at.size());
        // The positions are fractions such as 1.4, so they are compared with a small tolerance.
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.at[i], 1e-9);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(ErpLineChart, TheCurveStaysFlatBetweenEqualAmountsAndBendsElsewhere) {
    const QPainterPath flat = PavuLineChart::curveThrough({{0, 50}, {40, 50}, {80, 50}, {120, 50}});
    EXPECT_DOUBLE_EQ(flat.boundingRect().height(), 0);
    const std::vector<QPointF> hills{{0, 100}, {40, 20}, {80, 100}, {120, 20}};
    const QPainterPath curve = PavuLineChart::curveThrough(hills);
    // QPainterPath counts a move as one element and a cubic piece as three, so four points joined
    // by three pieces make 10.
    EXPECT_EQ(curve.elementCount(), 1 + 3 * 3);  // a move and three cubic pieces
    // the peaks are not overshot: no part of the curve lies beyond the highest and lowest point
    EXPECT_GE(curve.boundingRect().top(), 20 - 1e-6);
    // y grows downwards, so 20 is the highest point of the hills and 100 the lowest.
    EXPECT_LE(curve.boundingRect().bottom(), 100 + 1e-6);
}

TEST(ErpLineChart, TheTooltipShowsTheRawLabelAndTheAmountWithTheCompanysDigits) {
    const config_module::SymbolConfig before = config_module::Config::symbol();
    config_module::SymbolConfig symbol = before;
    symbol.decimalDigits = 3;
    config_module::Config::setSymbol(symbol);

    QWidget window;
    window.resize(360, 160);
    auto* chart = new PavuLineChart(lineChartPoints(31), 160, lineChartDay, &window);
    chart->setGeometry(0, 0, 360, 160);
    window.show();
    ASSERT_TRUE(spinUntil([&] { return chart->width() == 360; }));

    // the nearest point within 10 across
    PavuLineChart wide(lineChartPoints(6), 160, lineChartDay);
    wide.resize(360, 160);
    const QPointF second = wide.pointPosition(1);
    // Only the distance across counts: 40 further down still finds the point. The limit itself is
    // included, so 10 away matches and 11 does not.
    EXPECT_EQ(wide.pointNear(second + QPointF(9, 40)), 1);
    EXPECT_EQ(wide.pointNear(second - QPointF(10, 0)), 1);
    EXPECT_FALSE(wide.pointNear(second + QPointF(11, 0)).has_value());

    // point 5 has no label under the axis; the tooltip still names it
    const QPointF fifth = chart->pointPosition(5);
    // a move to where the cursor already is (an earlier run's last move) is dropped: come from elsewhere
    QTest::mouseMove(chart, chart->pointPosition(0).toPoint());
    QTest::mouseMove(chart, fifth.toPoint());
    ASSERT_TRUE(spinUntil([&] { return chart->touchedIndex() == 5; }));
    // The tooltip names the day in full, not by the axis label 06. Index 5 has the amount 1250,
    // which the three digits set above turn into 1,250.000.
    EXPECT_EQ(chart->tooltipText(5), QStringLiteral("2024-05-06\nSales Amount:1,250.000"));

    // kept inside the chart at both ends
    for (const int index : {0, 30}) {
        const QRectF box = chart->tooltipRect(index);
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), chart->width() + 1e-6);
    }

    const QImage picture = window.grab().toImage();
    const QRectF box = chart->tooltipRect(5);
    // Samples two pixels in from the tooltip's left edge at half its height, a spot that lies
    // within the box.
    const QColor inside = picture.pixelColor(QPoint(int(box.left()) + 2, int(box.center().y())));
    EXPECT_LT(inside.lightness(), 200);  // the dark tooltip is drawn there
    const QColor dot = picture.pixelColor(fifth.toPoint());
    // Bounds are used and not one exact colour: much red and green with little blue is yellow.
    EXPECT_GT(dot.red(), 200);
    EXPECT_GT(dot.green(), 150);
    EXPECT_LT(dot.blue(), 100);  // the yellow dot of the touched point
    // Leaves the picture in the binary directory to be looked at; save() returns false when it
    // cannot write, which fails the test.
    EXPECT_TRUE(picture.save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_line_chart_tooltip.png").string())));
    config_module::Config::setSymbol(before);
}

}  // namespace
}  // namespace erp_module::test
