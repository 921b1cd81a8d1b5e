#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"  // held through QPointer
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_event.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

namespace zq_http_kit {
class ApiService;
class ByteStream;
}  // namespace zq_http_kit

namespace data_module {
struct PosConfig;
}

namespace pos_module {

struct ChartDashboardBlocOptions {
    std::function<QDateTime()> now;    // the clock; the system's local time when unset
    ChartRandomChannel randomChannel;  // colours of the payment methods past the palette
};

// The sales chart dashboard's state holder: loads the five kinds of figures of the chosen range,
// reads the four AI text streams and keeps the user's choices in the app database through the sync
// worker. Handlers run side by side; each emit changes only its own fields of the state current at
// that moment. The API comes from DI (ApiService), the user and store from PosSession. The owner
// closes it; closing cancels the streams.
class ChartDashboardBloc : public core_module::BaseBloc<ChartDashboardEvent, ChartDashboardState> {
public:
    explicit ChartDashboardBloc(ChartDashboardBlocOptions options = {});
    ~ChartDashboardBloc() override;

    // The product ranking's paginator (0-based pages), set by the desktop layout.
    void setPaginatorController(core_module::NumberPaginatorController* controller);
    core_module::NumberPaginatorController* paginatorController() const { return paginator_; }
    int64_t productPage() const { return productPage_; }
    const std::vector<MetricsViewData>& allMetrics() const { return allMetrics_; }
    const std::vector<TrendLineData>& allTrendLines() const { return allTrendLines_; }

    enum class AiKind { kpiSummary, kpiAnalysis, salesTrend, productSales };

private:
    struct AiSubscription;

    QCoro::Task<> onStarted(const chart_event::Started& event);
    void onRefresh(const chart_event::Refresh& event);
    QCoro::Task<> onUpdateMetricsSelectors(const chart_event::UpdateMetricsSelectors& event);
    QCoro::Task<> onUpdateTrendSelectors(const chart_event::UpdateTrendSelectors& event);
    QCoro::Task<> onUpdateProductFields(const chart_event::UpdateProductFields& event);
    QCoro::Task<> onJumpToIndexProductPage(const chart_event::JumpToIndexProductPage& event);
    void onSortByProducts(const chart_event::SortByProducts& event);
    QCoro::Task<> onRefreshPaymentMethod(const chart_event::RefreshPaymentMethod& event);
    QCoro::Task<> onRefreshCustomers(const chart_event::RefreshCustomers& event);
    QCoro::Task<> onRefreshSalesTrend(const chart_event::RefreshSalesTrend& event);
    QCoro::Task<> onRefreshSalesStatistics(const chart_event::RefreshSalesStatistics& event);
    QCoro::Task<> onUpdateDateTimeRange(const chart_event::UpdateDateTimeRange& event);
    void onUpdateExpandAnalysis(const chart_event::UpdateExpandAnalysis& event);

    // Emits the state current now with `change` applied.
    void emitWith(const std::function<void(ChartDashboardState&)>& change);
    QDateTime now() const;
    DateRangeTag currentTag() const;
    // The product section reloads page 1 through its paginator.
    void resetProductPaging();
    void applySavedConfig(const std::optional<data_module::PosConfig>& config);
    // The handler of a kind's request event.
    auto requestingAi(AiKind kind);
    // Opens one AI stream (cancelling the running one of its kind) and reads it into events.
    QCoro::Task<> requestAiStream(AiKind kind);
    QCoro::Task<> readAiStream(AiKind kind, std::shared_ptr<zq_http_kit::ByteStream> stream,
                               std::shared_ptr<AiSubscription> subscription);
    void cancelAiStream(AiKind kind);
    void cancelAiStreams();

    ChartDashboardBlocOptions options_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    QPointer<core_module::NumberPaginatorController> paginator_;
    std::vector<MetricsViewData> allMetrics_;
    std::vector<TrendLineData> allTrendLines_;
    int64_t productPage_ = 1;
    std::array<std::shared_ptr<AiSubscription>, 4> aiSubscriptions_;
};

}  // namespace pos_module
