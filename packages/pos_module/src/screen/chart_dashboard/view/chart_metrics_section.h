#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/chart_dashboard/metrics_view_data.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section.h"

#include <QWidget>

#include <vector>

class QGridLayout;

namespace pos_module {

class ChartDashboardBloc;
struct ChartDashboardState;
class ChartFieldChooser;

// The explanation of a key figure, shown by the information icon of its card.
QString metricsTooltip(SalesMetricsSelector selector);

// One key-figure card: title with its explanation, value, the change with its arrow, the icon.
class ChartMetricsTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 150;
    explicit ChartMetricsTile(const MetricsViewData& data, QWidget* parent = nullptr);
    const MetricsViewData& data() const { return data_; }
    QString arrowPicture() const;
    QColor changeColor() const;
    QString tooltip() const;

private:
    MetricsViewData data_;
};

// The key-figure cards: the chooser of the figures, then three cards a row.
class ChartSalesMetricsSection : public ChartSection {
    Q_OBJECT
public:
    explicit ChartSalesMetricsSection(ChartDashboardBloc* bloc, QWidget* parent = nullptr);

    void render(const ChartDashboardState& state) override;

    ChartFieldChooser* chooser() const { return chooser_; }
    const std::vector<ChartMetricsTile*>& tiles() const { return tiles_; }
    QWidget* grid() const { return grid_; }

private:
    ChartFieldChooser* chooser_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    std::vector<ChartMetricsTile*> tiles_;
    std::vector<MetricsViewData> shown_;
};

}  // namespace pos_module
