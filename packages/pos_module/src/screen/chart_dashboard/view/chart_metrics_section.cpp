/*
 * Shows the key figures of the sales dashboard as cards in a grid, with a chooser above that
 * decides which figures appear. A choice travels to the bloc as an event, and the cards change
 * only when a state with other metrics data is rendered. The section then deletes its tiles and
 * makes new ones, since a tile fills its widgets once, in its constructor, and has no way to
 * update them.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_metrics_section.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_palette.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_selector_chooser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

namespace {

// The top byte is the alpha, which fromRgba keeps: 0xFFCE4C2C is alpha 255, red 206, green 76,
// blue 44.
const QColor kMetricsIconCard = QColor::fromRgba(0xFFEEF0FFu);
const QColor kMetricsDown = QColor::fromRgba(0xFFCE4C2Cu);
const QColor kMetricsUp = QColor::fromRgba(0xFF008F1Au);

}  // namespace

// The switch has no default, so a compiler can warn when a new selector lacks a text. A value
// outside the cases gets a null string.
QString metricsTooltip(SalesMetricsSelector selector) {
    const auto s = pos_module::PosTexts::current();
    switch (selector) {
        case SalesMetricsSelector::salesAmount:
            return s.sales_amount_tip();
        case SalesMetricsSelector::salesOrderCount:
            return s.sales_order_count_tip();
        case SalesMetricsSelector::averageOrderValue:
            return s.average_order_value_tip();
        case SalesMetricsSelector::customers:
            return s.customers_tip();
        case SalesMetricsSelector::newCustomers:
            return s.new_customers_tip();
        case SalesMetricsSelector::refundAmount:
            return s.refund_amount_tip();
        case SalesMetricsSelector::refundOrderCount:
            return s.refund_order_count_tip();
        case SalesMetricsSelector::netSalesAmount:
            return s.net_sales_amount_tip();
    }
    return {};
}

// data_ is initialised before the body runs, so tooltip(), arrowPicture() and changeColor() can
// already be used here. Later changes to the caller's data do not reach the tile.
ChartMetricsTile::ChartMetricsTile(const MetricsViewData& data, QWidget* parent)
    : QWidget(parent), data_(data) {
    setObjectName(QStringLiteral("chartMetricsTile"));
    setFixedHeight(kHeight);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(new core_module::TextView(data_.title, R::style().bodyMedium));
    auto* info =
        new core_module::AssetImage(QStringLiteral("images/ic_info.svg"), QSizeF(20, 20), R::color().text2);
    info->setObjectName(QStringLiteral("chartMetricsInfo"));
    info->setToolTip(tooltip());
    titleRow->addWidget(info);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    auto* value = new core_module::TextView(data_.value, R::style().headlineMedium.bold());
    value->setObjectName(QStringLiteral("chartMetricsValue"));
    column->addWidget(value);

    auto* change = new QHBoxLayout;
    change->setSpacing(4);
    change->addWidget(new core_module::AssetImage(arrowPicture(), QSizeF(20, 20), changeColor()));
    auto* rate = new core_module::TextView(data_.changeRate, R::style().bodyMedium.withColor(changeColor()));
    rate->setObjectName(QStringLiteral("chartMetricsRate"));
    change->addWidget(rate);
    change->addWidget(
        new core_module::TextView(QStringLiteral(" ") + data_.comparisonLabel, R::style().bodyMedium));
    change->addStretch(1);
    column->addLayout(change);
    // Takes the spare height of the fixed-height tile, so the three lines stay together at the
    // top.
    column->addStretch(1);
    row->addLayout(column, 1);

    auto* icon = new core_module::AssetImage(data_.iconPath, QSizeF(32, 32), kChartBlue);
    row->addWidget(
        new core_module::PavuCard(icon, {.padding = QMargins(8, 8, 8, 8), .color = kMetricsIconCard}), 0,
        Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16), .color = kChartTileGrey}));
    setAccessibleName(data_.title + QStringLiteral(" ") + data_.value);
}

// Only a negative trend counts as down: -1 gives the down arrow, while 0 and 1 give the up arrow.
// changeColor() makes the same test, and the two must stay in step or arrow and colour would
// disagree.
QString ChartMetricsTile::arrowPicture() const {
    return data_.trend < 0 ? QStringLiteral("images/arrow_down_right.svg")
                           : QStringLiteral("images/arrow_up_right.svg");
}

QColor ChartMetricsTile::changeColor() const {
    return data_.trend < 0 ? kMetricsDown : kMetricsUp;
}

QString ChartMetricsTile::tooltip() const {
    return metricsTooltip(data_.selector);
}

ChartSalesMetricsSection::ChartSalesMetricsSection(ChartDashboardBloc* bloc, QWidget* parent)
    : ChartSection(bloc, parent) {
    setObjectName(QStringLiteral("chartMetricsSection"));
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 16);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    chooser_ = chartSelectorChooser([this](std::vector<SalesMetricsSelector> selectors) {
        if (!bloc_->isClosed()) bloc_->add(chart_event::UpdateMetricsSelectors{std::move(selectors)});
    });
    top->addWidget(chooser_);
    column->addLayout(top);
    grid_ = new QWidget;
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(8);
    // Equal stretch gives each column a third of the width, also when the last row has fewer than
    // three tiles.
    for (int c = 0; c < 3; ++c) gridLayout_->setColumnStretch(c, 1);
    column->addWidget(grid_);

    putInCard(body);
    // Comes last because render() uses the chooser, the grid and its layout.
    followStates();
}

void ChartSalesMetricsSection::render(const ChartDashboardState& state) {
    // Done before the early return, because the chosen selectors can change while the metrics data
    // stays the same.
    showChosenSelectors(chooser_, state.metricsSelectors);
    // With no tiles the code goes on even if the data is equal, so that a first state without data
    // still reaches the line that hides the grid.
    if (!tiles_.empty() && shown_ == state.metricsData) return;
    shown_ = state.metricsData;
    // Deleting a widget also takes it out of its layout, so the cells are free at once for the new
    // tiles.
    for (auto* tile : tiles_) delete tile;
    tiles_.clear();
    // tiles are ((W - 16) / 3) wide at a ratio of that to 150, so always 150 high
    for (size_t i = 0; i < state.metricsData.size(); ++i) {
        auto* tile = new ChartMetricsTile(state.metricsData[i]);
        // Fills row by row: index 4 goes to row 1, column 1, and index 6 starts row 2.
        gridLayout_->addWidget(tile, static_cast<int>(i / 3), static_cast<int>(i % 3));
        tiles_.push_back(tile);
    }
    grid_->setVisible(!tiles_.empty());
}

}  // namespace pos_module
