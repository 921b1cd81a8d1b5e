// The chart dashboard page: its route, the desktop layout over the real bloc and tools/devserver,
// the key-figure cards, the trend chart's titles and pointer, and the payment and customer charts.
#include "pos_module/src/screen/chart_dashboard/view/chart_dashboard_page.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_ai_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_axis_titles.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_customer_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_metrics_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_product_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_trend_section.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/test/chart_section_fixture.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"

#include <QBarSeries>
#include <QImage>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using testing::spinPastQueued;
using testing::spinUntil;

// The labels are "1" to "n", so the text at position p is p + 1. The bottom title checks rely on
// this to tell whether a title still belongs to its position after others are left out.
std::vector<QString> pageLabels(int n) {
    std::vector<QString> labels;
    for (int i = 0; i < n; ++i) labels.push_back(QString::number(i + 1));
    return labels;
}

// Colour and axis side are derived from the selector, so a test decides which axes are in use, and
// with that whether mapping is needed, just by choosing selectors.
TrendLineData pageLine(SalesMetricsSelector selector, std::vector<double> values) {
    return {.selector = selector,
            .color = QColor(seriesColor(selector)),
            .values = std::move(values),
            .side = axisSide(selector)};
}

// The position is in the target's own coordinates. For a chart view the target has to be its
// viewport, because a QGraphicsView receives mouse events there. sendEvent delivers before it
// returns, so hover and selection can be checked on the next line without spinning.
void pageMove(QWidget* target, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

// ---- pure rules ----

TEST(ChartAxisTitlesTest, BottomTitlesByWidthAndCount) {
    struct Case {
        const char* name;
        int labels;
        double width;
        std::vector<int> positions;
        double lastExtra;  // -1: the last position has no title
    };
    // The widths agree with 130 per label: 1430 / 130 is 11, 1429 falls just short and gives 10,
    // and 650 gives 5. Twelve labels with 10 or 11 fitting are shown every second one, 20 labels
    // with 5 fitting every fourth. One pixel less width in the second row brings back the last
    // label, which is off the step.
    const Case cases[] = {
        {"11 fit: the last is hidden", 12, 1430, {0, 2, 4, 6, 8, 10}, -1},
        {"10 fit: the last with room", 12, 1429, {0, 2, 4, 6, 8, 10, 11}, 60},
        {"20 labels, 5 fit: every fourth", 20, 650, {0, 4, 8, 12, 16, 19}, 60},
        {"narrower than one label: one step over all", 5, 100, {0, 4}, 60},
        {"one label", 1, 650, {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto titles = trendBottomTitles(pageLabels(c.labels), c.width);
        std::vector<int> positions;
        for (const auto& t : titles) positions.push_back(t.position);
        EXPECT_EQ(positions, c.positions);
        // A single label is first and last at once, so it counts as shown, with an extra of 0.
        // That is why the marker for a hidden last title is -1 and not 0.
        const bool lastShown = !titles.empty() && titles.back().position == c.labels - 1;
        EXPECT_EQ(lastShown, c.lastExtra >= 0);
        if (lastShown) {
            EXPECT_EQ(titles.back().extraLeft, c.lastExtra);
        }
        for (const auto& t : titles) EXPECT_EQ(t.text, QString::number(t.position + 1));
    }
    // 129 is one short of a label's width and 0 holds none, yet both give 1, so a chart that is
    // too narrow still gets a title.
    EXPECT_EQ(trendLabelsThatFit(129), 1);
    EXPECT_EQ(trendLabelsThatFit(0), 1);
}

TEST(ChartAxisTitlesTest, SideTitlesLeaveOutTheEndsAndTheRightOneNeedsMapping) {
    // amounts up to 480 (scale 500) and counts up to 40 (scale 50): mapped with ratio 0.1
    const MetricsTrendViewData both({pageLine(SalesMetricsSelector::salesAmount, {100, 480}),
                                     pageLine(SalesMetricsSelector::salesOrderCount, {12, 40})},
                                    pageLabels(2));
    // This is asserted first because the right titles depend on it: without mapping the right side
    // is empty, as the amounts-only case below shows.
    ASSERT_TRUE(both.needMapping());
    EXPECT_EQ(trendLeftTitles(both), (std::vector<ChartAxisTitle>{{200, "200"}, {300, "300"}, {400, "400"}}));
    // Right titles sit at positions of the left scale and only their text is converted: position
    // 200 times 0.1 reads "20". So both sides share the same heights, 200, 300 and 400, and
    // neither 100 nor 500 gets a title.
    EXPECT_EQ(trendRightTitles(both), (std::vector<ChartAxisTitle>{{200, "20"}, {300, "30"}, {400, "40"}}));

    // One amount line alone has nothing to map. Its titles are shortened by thousands, 1000 to
    // "1K", and again stop before the top.
    const MetricsTrendViewData amounts({pageLine(SalesMetricsSelector::salesAmount, {0, 4200})},
                                       pageLabels(2));
    EXPECT_FALSE(amounts.needMapping());
    EXPECT_EQ(trendLeftTitles(amounts),
              (std::vector<ChartAxisTitle>{{1000, "1K"}, {2000, "2K"}, {3000, "3K"}, {4000, "4K"}}));
    EXPECT_TRUE(trendRightTitles(amounts).empty());
}

TEST(ChartAxisTitlesTest, TooltipAmountsOnTheLeftCountsUnchangedSharesAndSlices) {
    const MetricsTrendViewData data({pageLine(SalesMetricsSelector::salesAmount, {1234.5, 10}),
                                     pageLine(SalesMetricsSelector::salesOrderCount, {7, 3})},
                                    {QStringLiteral("Mon"), QStringLiteral("Tue")});
    const auto tooltip = trendTooltip(data, 0);
    EXPECT_EQ(tooltip.label, QStringLiteral("Mon"));
    ASSERT_EQ(tooltip.entries.size(), 2u);
    EXPECT_EQ(tooltip.entries[0].title, title(SalesMetricsSelector::salesAmount));
    // The amount goes through the money formatter, while the count keeps its own value, 7 with one
    // decimal, and not a height on the amounts' scale.
    EXPECT_EQ(tooltip.entries[0].value, core_module::MoneyFormatter::format(QStringLiteral("1234.5")));
    EXPECT_EQ(tooltip.entries[1].value, QStringLiteral("7.0"));

    struct Share {
        double ratio;
        const char* legend;
        const char* badge;
    };
    // The legend keeps two decimals, while the badge drops them when both are zero: 0.5 gives
    // "50.00" and "50", but 0.4512 gives "45.12" in both. 0.12345 is 12.345 percent and rounds up
    // to 12.35. Neither text carries the percent sign; the caller adds it.
    for (const auto& c : {Share{0.5, "50.00", "50"}, Share{0.4512, "45.12", "45.12"},
                          Share{0.45, "45.00", "45"}, Share{0.12345, "12.35", "12.35"}}) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(paymentLegendShare(c.ratio), QString::fromLatin1(c.legend));
        EXPECT_EQ(paymentBadgeShare(c.ratio), QString::fromLatin1(c.badge));
    }
    // a ring of 80 to 100: halves right (clockwise from the top) and left
    const std::vector<double> halves{0.5, 0.5};
    // The last two arguments are the offset from the ring's centre. (90, 0) is a quarter turn from
    // the top, 0.25 of the circle, inside the first half; (-90, 0) is at 0.75, in the second.
    // Distance counts as well: (10, 10) is about 14 from the centre, short of the inner radius 80.
    EXPECT_EQ(pieSliceAt(halves, 80, 100, 90, 0), 0);
    EXPECT_EQ(pieSliceAt(halves, 80, 100, -90, 0), 1);
    EXPECT_EQ(pieSliceAt(halves, 80, 100, 10, 10), -1);  // the hole
    EXPECT_EQ(pieSliceAt(halves, 80, 100, 150, 0), -1);  // outside
    // The offset lies on the ring, but with no slices there is still nothing to select.
    EXPECT_EQ(pieSliceAt({}, 80, 100, 90, 0), -1);
    EXPECT_DOUBLE_EQ(customerBarWidth(1144), 100);
    // Four bars of 100 leave 744 of the 1144, shared out as 186 for each customer.
    EXPECT_DOUBLE_EQ(customerGroupSpace(1144, 4), (1144 - 400) / 4.0);
}

// ---- widgets ----

class ChartDashboardPageTest : public testing::ChartSectionFixture {
protected:
    // The whole tab at 1440 wide, its analysis expanded and every part filled from the server.
    ChartDashboardPage* filledTab() {
        // The clock is fixed, so the period the page asks for does not move with the day the test
        // runs.
        auto* page = new ChartDashboardPage({.now = [] { return testing::kChartSectionNow; }});
        host(page, 1440);
        page->setFixedHeight(900);
        auto* tabBloc = page->bloc();
        // The helper returns a value, so gtest's ASSERT macros cannot be used in it. A timeout is
        // recorded as a failure and the page is returned all the same, perhaps only partly filled.
        EXPECT_TRUE(spinUntil([&] { return tabBloc->state().kpiSummaryCompleted; }));
        tabBloc->add(chart_event::UpdateExpandAnalysis{true});
        EXPECT_TRUE(spinUntil([&] {
            const auto& s = tabBloc->state();
            // A part that has not started is not loading either, so the loading flags alone could
            // pass too early. They are combined with the completed flags and with product rows
            // that have arrived.
            return s.kpiAnalysisCompleted && s.salesTrendCompleted && s.productSalesCompleted &&
                   !s.productData.empty() && !s.isLoadingPayment && !s.isLoadingCustomer &&
                   !s.isLoadingSalesTrend;
        }));
        // The state can look complete while a handler is still finishing. Waiting for zero keeps a
        // late change from altering the page while a test measures or draws it.
        EXPECT_TRUE(spinUntil([&] { return *tabBloc->runningHandlers() == 0; }));
        spinPastQueued();
        return page;
    }
};

TEST_F(ChartDashboardPageTest, KeyFigureCardsFromTheServerWithArrowsAndTips) {
    makeBloc();
    auto* section = new ChartSalesMetricsSection(bloc.get());
    host(section, 1200);
    // The tiles are built from the server's answer. This must hold before the indexed access
    // below, and it also keeps the loop from passing over an empty list.
    ASSERT_TRUE(spinUntil([&] { return section->tiles().size() == 3; }));
    settle();
    for (size_t i = 0; i < section->tiles().size(); ++i) {
        const auto* tile = section->tiles()[i];
        SCOPED_TRACE(tile->data().title.toStdString());
        // Tiles stand in the order of the state's figures: tile i shows entry i.
        EXPECT_EQ(tile->data(), bloc->state().metricsData[i]);
        EXPECT_EQ(tile->height(), ChartMetricsTile::kHeight);
        EXPECT_EQ(tile->tooltip(), metricsTooltip(tile->data().selector));
    }
    // three a row, 8 apart: (W - 16) / 3 wide
    const int inner = section->grid()->width();
    // Widths are whole pixels and the division may leave a fraction, hence the tolerance of 1. A
    // grid 1000 wide would give (1000 - 16) / 3 = 328.
    EXPECT_NEAR(section->tiles()[0]->width(), (inner - 16) / 3.0, 1);
    // QRect::right() is x + width - 1, so one more is taken off. A tile at 0 that is 328 wide has
    // its right at 327; with the next at 336 the gap is 336 - 327 - 1 = 8.
    EXPECT_EQ(section->tiles()[1]->x() - section->tiles()[0]->geometry().right() - 1, 8);

    struct Case {
        int trend;
        const char* arrow;
        QRgb color;
    };
    // No change counts as a rise: 0 gets the same arrow and colour as 1, and only the negative
    // trend differs.
    for (const auto& c : {Case{-1, "images/arrow_down_right.svg", 0xFFCE4C2C},
                          Case{0, "images/arrow_up_right.svg", 0xFF008F1A},
                          Case{1, "images/arrow_up_right.svg", 0xFF008F1A}}) {
        SCOPED_TRACE(c.trend);
        MetricsViewData data;
        data.trend = c.trend;
        ChartMetricsTile tile(data);
        EXPECT_EQ(tile.arrowPicture(), QString::fromLatin1(c.arrow));
        EXPECT_EQ(tile.changeColor().rgba(), c.color);
    }
    EXPECT_EQ(metricsTooltip(SalesMetricsSelector::netSalesAmount),
              QStringLiteral("Sales Amount - Return Amount"));

    // no figures chosen: only the top row
    bloc->add(chart_event::UpdateMetricsSelectors{{}});
    ASSERT_TRUE(spinUntil([&] { return section->tiles().empty(); }));
    // isHidden() tells that the grid itself was hidden, whereas isVisible() would also be false
    // because of a parent that is not shown.
    EXPECT_TRUE(section->grid()->isHidden());
}

TEST_F(ChartDashboardPageTest, TrendSectionLoadsShowsItsLinesAndEmptiesWithoutThem) {
    makeBloc();
    auto* section = new ChartSalesTrendSection(bloc.get());
    host(section, 1200);
    ASSERT_TRUE(spinUntil([&] { return section->shownBody() == section->chart(); }));
    settle();
    // The loading state is an edited copy rendered directly, so the bloc keeps its real state and
    // rendering that again must bring the chart back.
    ChartDashboardState loading = bloc->state();
    loading.isLoadingSalesTrend = true;
    section->render(loading);
    EXPECT_EQ(section->shownBody(), section->loadingView());
    section->render(bloc->state());
    // This refers into the bloc's current state, so it is used only before the next event is
    // added.
    const auto& data = *bloc->state().trendData;
    EXPECT_EQ(section->chart()->lineSeries().size(), data.lineData().size());
    // Each label has a point on the line.
    EXPECT_EQ(section->chart()->lineSeries()[0]->count(), static_cast<int>(data.labels().size()));
    EXPECT_EQ(section->legendTexts(), (QStringList{title(SalesMetricsSelector::salesAmount),
                                                   title(SalesMetricsSelector::salesOrderCount)}));
    EXPECT_EQ(section->chart()->height(), ChartSalesTrendSection::kChartHeight);
    // the plot keeps 80 at both sides, also without right titles
    const auto area = section->chart()->plotArea();
    EXPECT_EQ(area.left(), kTrendSideRoom);
    EXPECT_EQ(section->chart()->width() - area.right(), kTrendSideRoom);
    EXPECT_EQ(section->chart()->height() - area.bottom(), kTrendBottomRoom);

    // the pointer on the second position touches it; far from any position, nothing
    const auto at = section->chart()->pointAt(1, data.lineData()[0].spots[1].y());
    pageMove(section->chart()->viewport(), QPointF(at.x() - 4, at.y()));
    EXPECT_EQ(section->chart()->hoverIndex(), 1);
    // The middle of the plot must be free of positions for this to hold, so the outcome depends on
    // how many labels the seed yields.
    pageMove(section->chart()->viewport(), QPointF((area.left() + area.right()) / 2, at.y()));
    EXPECT_EQ(section->chart()->hoverIndex(), -1);

    bloc->add(chart_event::UpdateTrendSelectors{{}});
    ASSERT_TRUE(spinUntil([&] { return section->shownBody() == section->emptyView(); }));
    EXPECT_TRUE(section->legendTexts().isEmpty());
}

TEST_F(ChartDashboardPageTest, ANarrowTrendChartStillDraws) {
    ChartTrendChart chart;
    // With 80 kept free at each side, a width of 100 leaves no room for the plot. Drawing must
    // cope with that.
    chart.resize(100, ChartSalesTrendSection::kChartHeight);
    chart.setData(
        MetricsTrendViewData({pageLine(SalesMetricsSelector::salesAmount, {1, 5, 3, 2})}, pageLabels(4)));
    // grab() runs the real painting without the chart being shown in a window.
    const QImage image = chart.grab().toImage();
    EXPECT_FALSE(image.isNull());
    // At least one label is taken to fit at any width, so the list has a first title to read.
    EXPECT_EQ(chart.bottomTitles().front().position, 0);
}

TEST_F(ChartDashboardPageTest, PaymentAndCustomerChartsSideBySideFromAThousandAndTheirStates) {
    makeBloc();
    auto* section = new ChartSalesCustomerSection(bloc.get());
    host(section, 1000);
    // A pie that is not loading could also be showing its empty view, so the wait asks for payment
    // and customer data as well.
    ASSERT_TRUE(spinUntil([&] {
        return section->pieChart()->shownBody() != section->pieChart()->loadingView() &&
               !bloc->state().paymentData.empty() && !bloc->state().customerData.empty();
    }));
    settle();
    // A width of exactly 1000 still counts as wide enough; 999 below stacks the two charts.
    EXPECT_TRUE(section->sideBySide());
    EXPECT_EQ(section->pieChart()->height(), ChartPieChart::kHeight);
    section->setFixedWidth(999);
    // The new width takes effect through later layout and resize events, so the change is awaited
    // and not read at once.
    ASSERT_TRUE(spinUntil([&] { return !section->sideBySide(); }));

    // the seed's payments and customers
    const auto& payments = bloc->state().paymentData;
    const auto rows = section->pieChart()->legendRows();
    // The row count is asserted before the first row is read. The payments cannot be empty here,
    // because the wait above required them.
    ASSERT_EQ(rows.size(), payments.size());
    EXPECT_EQ(rows[0], (QStringList{payments[0].name, core_module::MoneyFormatter::format(payments[0].amount),
                                    paymentLegendShare(payments[0].ratio) + QStringLiteral("%")}));
    EXPECT_EQ(section->pieChart()->ring()->series()->count(), static_cast<int>(payments.size()));
    EXPECT_EQ(section->barChart()->shownBody(), section->barChart()->bars());

    // states of the failure table, one at a time
    ChartDashboardState state;
    state.isLoadingPayment = true;
    state.isLoadingCustomer = true;
    section->render(state);
    EXPECT_EQ(section->pieChart()->shownBody(), section->pieChart()->loadingView());
    EXPECT_EQ(section->barChart()->shownBody(), section->barChart()->loadingView());
    state.isLoadingPayment = false;
    state.isLoadingCustomer = false;
    section->render(state);
    EXPECT_EQ(section->pieChart()->shownBody(), section->pieChart()->emptyView());
    EXPECT_EQ(section->barChart()->shownBody(), section->barChart()->emptyView());
}

TEST_F(ChartDashboardPageTest, TheRingSelectsTheSliceUnderThePointerAndNothingInItsHole) {
    makeBloc();
    auto* pie = new ChartPieChart;
    host(pie, 1000);
    ChartDashboardState state;
    // Two equal shares split the ring along its vertical middle: Cash on the right, Card on the
    // left.
    state.paymentData = {{QColor(Qt::red), QStringLiteral("Cash"), QStringLiteral("150"), 0.5},
                         {QColor(Qt::blue), QStringLiteral("Card"), QStringLiteral("150"), 0.5}};
    pie->render(state);
    // The ring gets its place and size from the layout, so queued events have to run before its
    // centre is read.
    spinPastQueued();
    EXPECT_EQ(pie->legendRows()[0].last(), QStringLiteral("50.00%"));
    auto* ring = pie->ring();
    auto* surface = ring->findChild<QChartView*>()->viewport();
    // The centre is given in the ring's coordinates, but the mouse event needs those of the
    // viewport. mapFrom requires the ring to be an ancestor of the surface, which findChild
    // ensures.
    const QPointF c = surface->mapFrom(ring, ring->center().toPoint());
    pageMove(surface, c + QPointF(90, 0));
    EXPECT_EQ(ring->selectedIndex(), 0);
    EXPECT_FALSE(ring->badge()->isHidden());
    // The badge uses the short share, "50%", where the legend of the same slice reads "50.00%".
    EXPECT_EQ(ring->badgeText(),
              QStringLiteral("Cash: 50%\n") + core_module::MoneyFormatter::format(QStringLiteral("150")));
    pageMove(surface, c + QPointF(-90, 0));
    EXPECT_EQ(ring->selectedIndex(), 1);
    // This is about 7 from the centre, well inside the hole. Moving there must also clear the
    // slice selected before and hide its badge.
    pageMove(surface, c + QPointF(5, 5));
    EXPECT_EQ(ring->selectedIndex(), -1);
    EXPECT_TRUE(ring->badge()->isHidden());
}

TEST_F(ChartDashboardPageTest, CustomerNamesStandUpToFiveAndTurnFromSix) {
    auto* bars = new ChartCustomerBars;
    host(bars, 744);
    bars->setFixedHeight(300);
    // Both counts go into the same widget, so the second round also shows that setData replaces
    // the old bars: there is still one bar set afterwards.
    for (int n : {5, 6}) {
        SCOPED_TRACE(n);
        std::vector<ChartCustomerViewData> customers;
        for (int i = 0; i < n; ++i)
            customers.push_back({QStringLiteral("Customer %1").arg(i), 1000.0 * (i + 1), 0});
        bars->setData(customers);
        // Up to five names get a box of 100; from the sixth customer on it is halved.
        EXPECT_EQ(bars->nameBoxWidth(), n <= 5 ? 100 : 50);
        EXPECT_EQ(bars->nameTurnRadians(), n <= 5 ? 0 : -45);
        // The bar width follows from the chart's width and not from the number of customers, so it
        // is the same in both rounds.
        EXPECT_DOUBLE_EQ(bars->barWidth(), 60);
        EXPECT_EQ(bars->series()->barSets().size(), 1);
        EXPECT_EQ(bars->leftTitles().front(), QStringLiteral("0"));
        EXPECT_FALSE(bars->grab().toImage().isNull());
    }
    // The bars now hold the six customers of the last round, with 6000 as the highest value. The
    // axis runs to 10000 in steps of 2000.
    EXPECT_EQ(bars->axisMax(), 10000);
    EXPECT_EQ(bars->leftTitles(), (QStringList{"0", "2K", "4K", "6K", "8K"}));  // none at the top
}

TEST_F(ChartDashboardPageTest, TheRouteBuildsThePageWhichClosesItsBlocAndStreamsWhenItGoes) {
    // the summary never ends while the page lives
    server.setEventStream(
        "/api/ai/ai-agent/pos-kpi-summary",
        {.chunks = {{"data: {\"info\": {\"type\": \"data\", \"content\": \"Half\"}}\n\n", 5}},
         .holdOpen = true});
    const auto& pages = posRoutePages();
    const auto found = pages.find(QStringLiteral("ChartDashboardRoute"));
    ASSERT_NE(found, pages.end());
    // qobject_cast gives null when the route builds another kind of widget, which the next
    // assertion catches.
    auto* page = qobject_cast<ChartDashboardPage*>(found->second(core_module::PageRouteInfo(found->first)));
    ASSERT_NE(page, nullptr);
    host(page, 1440);
    auto* bloc = page->bloc();
    // The bloc and the page bar must share one controller; otherwise a page set by the bloc would
    // not reach the bar.
    EXPECT_EQ(bloc->paginatorController(), page->desktopLayout()->paginatorController());
    // Seeing the partial text proves that the stream is being read when the page is deleted.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().kpiSummary == QStringLiteral("Half"); }));
    // the page bar asked for page 1 when the bloc set it back at the start
    ASSERT_TRUE(spinUntil([&] { return !bloc->state().productData.empty(); }));
    // The counter is kept in a variable of its own because it is read again after the page has
    // taken the bloc with it.
    const auto running = bloc->runningHandlers();
    // Without a running handler here, reaching zero after the deletion would prove nothing.
    EXPECT_GT(*running, 0);
    delete page;
    // The fixture's pointer must not keep the address of the page just deleted.
    content = nullptr;
    // The server still holds the stream open, so the count can reach zero only if closing the page
    // ended the reading.
    EXPECT_TRUE(spinUntil([&] { return *running == 0; }));
}

TEST_F(ChartDashboardPageTest, TheWholeTabAt1440WideFilledFromTheServer) {
    auto* page = filledTab();
    auto* bloc = page->bloc();
    auto* layout = page->desktopLayout();
    EXPECT_EQ(layout->metricsSection()->tiles().size(), 3u);
    EXPECT_TRUE(layout->customerSection()->sideBySide());
    EXPECT_EQ(layout->productSection()->rows().size(), bloc->state().productData.size());
    // the whole column, below the window's height too
    QWidget* column = layout->scrollArea()->widget();
    EXPECT_GE(column->width(), 1400);
    const QImage image = column->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture goes under the build's own directory. Creating a directory that already exists
    // is not an error, so repeated runs simply write the image again.
    const auto path = pavu_test::binaryDir() / "Testing" / "chart_dashboard_1440.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
}

// The dashboard tab filled from the server, in the theme the root view gives the application.
TEST_F(ChartDashboardPageTest, TheTabDrawsInTheThemeFontWithFramedControls) {
    // The theme is in place before the page is built, so its widgets start out with it, and it
    // lasts until the test ends.
    const pavu_test::ApplicationThemeScope theme;
    auto* page = filledTab();
    // An empty report means nothing was found. Comparing the text itself makes a failure print the
    // findings.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

}  // namespace
}  // namespace pos_module
