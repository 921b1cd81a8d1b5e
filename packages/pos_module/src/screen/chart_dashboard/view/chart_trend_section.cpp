/*
 * Draws the dashboard's trend lines and surrounds them with a title, a legend and a chooser. Each
 * state passes through the section's render, which updates the chooser and legend, selects the
 * loading, empty or chart view, and hands changed data to the chart. The chart keeps a copy of
 * that data, and its series, axis ranges, painted titles, hover position and tooltip all derive
 * from it. A choice in the chooser goes to the bloc as an event and leaves the chart alone; the
 * lines change when a later state brings new data.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_trend_section.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_palette.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_selector_chooser.h"

#include <QChart>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace pos_module {

using core_module::R;

namespace {

// How far, in pixels to either side, the pointer may be from a position and still touch it.
constexpr double kTrendTouchThreshold = 10;
constexpr double kTrendTitleGap = 6;
constexpr double kTrendBottomGap = 12;
constexpr double kTrendTopRoom = 10;

// Used for measuring as well as painting, so text widths match what is drawn. A fractional size is
// cut to whole pixels.
QFont trendFont(qreal size, bool bold = false) {
    QFont font = R::style().bodySmall.font();
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    return font;
}

}  // namespace

ChartTrendChart::ChartTrendChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("chartTrendChart"));
    setRenderHint(QPainter::Antialiasing);
    // Without tracking, move events would come only while a button is held, and the tooltip needs
    // plain hovering.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // a picture of figures: nothing to do with the keyboard (the view's surface asks for it too)
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(250);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    axisX_ = new QValueAxis;
    axisX_->setLabelsVisible(false);
    axisX_->setGridLineVisible(false);
    axisX_->setLinePen(QPen(kChartGrid, 1));
    axisY_ = new QValueAxis;
    axisY_->setLabelsVisible(false);
    axisY_->setLineVisible(false);
    axisY_->setTickCount(6);  // grid lines every fifth of the top
    axisY_->setGridLinePen(QPen(kChartGrid, 0.5));
    // Both axes have to belong to the chart before setData can attach a series to them.
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    setChart(chart);
    setStyleSheet(QStringLiteral("background: transparent;"));
}

// Replaces everything shown. The old series are dropped first, the ranges are set from the new
// data, and the hover is cleared because its index belonged to the old labels.
void ChartTrendChart::setData(const MetricsTrendViewData& data) {
    data_ = data;
    for (auto* series : series_) {
        // Removing a series hands its ownership back from the chart, so it has to be deleted here.
        chart()->removeSeries(series);
        delete series;
    }
    series_.clear();
    const double maxY = trendMaxY(data_);
    const int n = static_cast<int>(data_.labels().size());
    // Positions run from 0 to the last label: five labels give 0 to 4. A single label, or none,
    // gives 0 to 1 so that the range is never empty.
    axisX_->setRange(0, std::max(1, n - 1));
    // A top that is not above the bottom would leave no height to scale by, so the range becomes
    // one unit: a minimum and maximum of 0 give 0 to 1.
    axisY_->setRange(data_.leftMin(), maxY > data_.leftMin() ? maxY : data_.leftMin() + 1);
    for (const auto& line : data_.lineData()) {
        auto* series = new QLineSeries;
        series->setName(title(line.selector));
        series->setPen(QPen(line.color, 1));
        series->setPointsVisible(false);
        for (const auto& spot : line.spots) series->append(spot);
        chart()->addSeries(series);
        // Attaching works only after the series is in the chart. Without it the line would not
        // follow the ranges set above.
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
        series_.push_back(series);
    }
    hoverIndex_ = -1;
    placePlotArea();
    viewport()->update();
}

QRectF ChartTrendChart::plotArea() const {
    return chart()->plotArea();
}

std::vector<ChartBottomTitle> ChartTrendChart::bottomTitles() const {
    return trendBottomTitles(data_.labels(), width());
}

QPointF ChartTrendChart::pointAt(double x, double y) const {
    return mapFromScene(chart()->mapToPosition(QPointF(x, y), series_.empty() ? nullptr : series_.front()));
}

// Fixes the plot area by hand so that the painted titles have their room at the sides and below.
// The lower bound of 1 keeps the area positive in a very small view, and mouseMoveEvent divides by
// its width.
void ChartTrendChart::placePlotArea() {
    const QRectF area(kTrendSideRoom, kTrendTopRoom, std::max(1.0, width() - 2 * kTrendSideRoom),
                      std::max(1.0, height() - kTrendTopRoom - kTrendBottomRoom));
    chart()->setPlotArea(area);
}

void ChartTrendChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    placePlotArea();
}

// Finds the label position nearest to the pointer by x alone; the height does not matter. With
// five labels on a 400 wide plot the positions are 100 apart: a pointer 208 from the left rounds
// to position 2 at 200, and 8 pixels is close enough. At 215 it still rounds to 2, but 15 pixels
// is too far and the hover ends.
void ChartTrendChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    const int n = static_cast<int>(data_.labels().size());
    if (n == 0 || series_.empty()) return setHoverIndex(-1);
    const QRectF area = plotArea();
    const double span = std::max(1, n - 1);
    // Clamping lets a pointer slightly outside the plot area still touch the first or last
    // position.
    const double x = event->position().x();
    const int nearest =
        std::clamp(static_cast<int>(std::lround((x - area.left()) / area.width() * span)), 0, n - 1);
    const double nearestX = area.left() + nearest / span * area.width();
    setHoverIndex(std::abs(nearestX - x) <= kTrendTouchThreshold ? nearest : -1);
}

void ChartTrendChart::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    setHoverIndex(-1);
}

// The early return spares a repaint for every mouse move that stays on the same position.
void ChartTrendChart::setHoverIndex(int index) {
    if (index == hoverIndex_) return;
    hoverIndex_ = index;
    viewport()->update();
}

// Painted over the finished scene, in this order: side titles, bottom titles, then the marker and
// tooltip, so the tooltip covers whatever lies beneath it. The painter's state is saved and
// restored around the font and pen changes.
void ChartTrendChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    // the scene's coordinates are the view's here: the chart fills the view
    const QRectF area = plotArea();
    const double maxY = trendMaxY(data_);
    const double minY = data_.leftMin();
    // Maps a value to a height, with y growing downwards: for a range of 0 to 100 on a 200 high
    // area, 25 lies 50 above the bottom. With no range everything sits on the bottom line, which
    // avoids dividing by zero.
    const auto yOf = [&](double value) {
        return maxY > minY ? area.bottom() - (value - minY) / (maxY - minY) * area.height() : area.bottom();
    };
    painter->setFont(trendFont(12));
    painter->setPen(kChartGrey);
    for (const auto& title : leftTitles()) {
        // The box is 20 high and starts 10 above the value, so the text is centred on its grid
        // height.
        const QRectF box(0, yOf(title.value) - 10, kTrendSideRoom - kTrendTitleGap, 20);
        painter->drawText(box, Qt::AlignCenter, title.text);
    }
    for (const auto& title : rightTitles()) {
        const QRectF box(area.right() + kTrendTitleGap, yOf(title.value) - 10,
                         kTrendSideRoom - kTrendTitleGap, 20);
        painter->drawText(box, Qt::AlignCenter, title.text);
    }
    const int n = static_cast<int>(data_.labels().size());
    const double span = std::max(1, n - 1);
    for (const auto& title : bottomTitles()) {
        const double x = area.left() + title.position / span * area.width();
        // extraLeft widens the box to the left while its right edge stays put, so centred text
        // moves left by half of it: 20 extra shifts the text by 10.
        const QRectF box(x - kTrendLabelWidth / 2 - title.extraLeft, area.bottom() + kTrendBottomGap,
                         kTrendLabelWidth + title.extraLeft, 20);
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop, title.text);
    }

    if (hoverIndex_ >= 0) {
        const double x = area.left() + hoverIndex_ / span * area.width();
        QPen dashed(kChartGrid, 1);
        dashed.setDashPattern({4, 4});
        painter->setPen(dashed);
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));

        const auto tooltip = trendTooltip(data_, hoverIndex_);
        QStringList lines{tooltip.label};
        for (const auto& entry : tooltip.entries) lines << entry.title + QStringLiteral(": ") + entry.value;
        // The bold font measures the whole line although only the value is painted bold.
        const QFontMetricsF metrics(trendFont(12, true));
        double boxWidth = 0;
        for (const auto& line : lines) boxWidth = std::max(boxWidth, metrics.horizontalAdvance(line));
        // The 16 is 8 of padding on each side, and the 12 below is 6 above and under the text.
        // Three lines of 15 make a box 57 high.
        boxWidth = std::min(300.0, boxWidth + 16);
        const double lineHeight = metrics.height();
        const double boxHeight = lineHeight * lines.size() + 12;
        // Looks for the highest point at the hovered position, so that the box can float 16 above
        // it. A line with fewer spots than that is passed over.
        double top = area.bottom();
        for (const auto& line : data_.lineData())
            if (hoverIndex_ < static_cast<int>(line.spots.size()))
                top = std::min(top, yOf(line.spots[hoverIndex_].y()));
        QRectF box(x - boxWidth / 2, top - 16 - boxHeight, boxWidth, boxHeight);
        // Keeps the box inside the view's sides. The inner maximum holds the upper limit at 0 when
        // the box is wider than the view, since clamp requires its limits in order.
        box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, width() - boxWidth)));
        box.moveTop(std::max(0.0, box.top()));
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        painter->fillPath(path, kChartPaleGrey);
        double y = box.top() + 6;
        painter->setFont(trendFont(12));
        painter->setPen(kChartGrey);
        painter->drawText(QRectF(box.left() + 8, y, box.width() - 16, lineHeight), Qt::AlignLeft,
                          tooltip.label);
        for (const auto& entry : tooltip.entries) {
            y += lineHeight;
            const QString head = entry.title + QStringLiteral(": ");
            painter->setFont(trendFont(12));
            painter->setPen(entry.color);
            painter->drawText(QRectF(box.left() + 8, y, box.width() - 16, lineHeight), Qt::AlignLeft, head);
            // The value starts where the regular-weight head ends, so the head is measured in the
            // font it was painted with.
            const double headWidth = QFontMetricsF(trendFont(12)).horizontalAdvance(head);
            painter->setFont(trendFont(12, true));
            painter->drawText(QRectF(box.left() + 8 + headWidth, y, box.width() - 16 - headWidth, lineHeight),
                              Qt::AlignLeft, entry.value);
        }
    }
    painter->restore();
}

ChartSalesTrendSection::ChartSalesTrendSection(ChartDashboardBloc* bloc, QWidget* parent)
    : ChartSection(bloc, parent) {
    setObjectName(QStringLiteral("chartTrendSection"));
    const auto s = pos_module::PosTexts::current();
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 40);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new ChartTitleSection(QStringLiteral("images/trend_up.svg"), s.sales_trends()));
    legendScroll_ = new QScrollArea;
    legendScroll_->setObjectName(QStringLiteral("chartTrendLegend"));
    legendScroll_->setFrameShape(QFrame::NoFrame);
    legendScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legendScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The legend has to fill the scroll area's width, or the stretch in front of its entries could
    // not push them to the right.
    legendScroll_->setWidgetResizable(true);
    legendScroll_->setFixedHeight(40);
    legendScroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    header->addWidget(legendScroll_, 1);
    // The popup can report a choice after the bloc has closed, and such a choice is dropped.
    chooser_ = chartSelectorChooser([this](std::vector<SalesMetricsSelector> selectors) {
        if (!bloc_->isClosed()) bloc_->add(chart_event::UpdateTrendSelectors{std::move(selectors)});
    });
    // the figures above have a Customize Values of their own
    chooser_->popup()->setAccessibleName(s.customize_values() + QLatin1Char(' ') + s.sales_trends());
    header->addWidget(chooser_);
    column->addLayout(header);

    chart_ = new ChartTrendChart;
    body_ = new LoadStateStack(chart_, 0);
    body_->setFixedHeight(kChartHeight);
    column->addWidget(body_);

    putInCard(body);
    // render uses the chooser, legend area, body and chart, so states are followed only once all
    // of them exist.
    followStates();
}

// Safe to call with an unchanged state: the legend and the chart are rebuilt only when their data
// differs.
void ChartSalesTrendSection::render(const ChartDashboardState& state) {
    showChosenSelectors(chooser_, state.trendSelectors);

    // Missing data counts as no lines. The reference keeps the temporary list alive until the end
    // of the call.
    const auto& lines = state.trendData ? state.trendData->lineData() : std::vector<TrendLineData>{};
    // The flag forces the first build even when there is no data, as an empty legendData_ would
    // already equal an empty trendData.
    if (!legendBuilt_ || legendData_ != state.trendData) {
        legendBuilt_ = true;
        legendData_ = state.trendData;
        legend_ = new QWidget;
        auto* row = core_module::rowLayout(legend_, {}, 12);
        row->addStretch(1);  // entries at the right end
        for (const auto& line : lines) {
            auto* entry = new QWidget;
            entry->setObjectName(QStringLiteral("chartTrendLegendEntry"));
            auto* entryRow = core_module::rowLayout(entry, {}, 8);
            auto* square = new core_module::PavuCard(new QWidget, {.color = line.color, .borderRadius = 4});
            square->setFixedSize(16, 16);
            entryRow->addWidget(square);
            auto* text =
                new core_module::TextView(title(line.selector), R::style().bodySmall.withColor(kChartGrey));
            entryRow->addWidget(text);
            entry->setAccessibleName(title(line.selector));
            row->addWidget(entry);
        }
        // Setting a new widget deletes the previous legend, so legend_ has to point at the new one
        // by now.
        legendScroll_->setWidget(legend_);
        auto* bar = legendScroll_->horizontalScrollBar();
        // The position is set only on a rebuild, so later renders with the same data leave the
        // cashier's scrolling alone.
        bar->setValue(bar->maximum());
    }

    body_->show(state.isLoadingSalesTrend, lines.empty());
    // The chart keeps its old lines while loading or empty. Equal data is not set again, as that
    // would drop the hover and restart the animation.
    if (!state.isLoadingSalesTrend && !lines.empty() &&
        (!(chart_->data() == *state.trendData) || chart_->lineSeries().empty()))
        chart_->setData(*state.trendData);
}

QStringList ChartSalesTrendSection::legendTexts() const {
    QStringList texts;
    if (!legend_) return texts;
    for (auto* entry : legend_->findChildren<QWidget*>(QStringLiteral("chartTrendLegendEntry")))
        texts << entry->accessibleName();
    return texts;
}

QWidget* ChartSalesTrendSection::shownBody() const {
    return body_->shown();
}

}  // namespace pos_module
