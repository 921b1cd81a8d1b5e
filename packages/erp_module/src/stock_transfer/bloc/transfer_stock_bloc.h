#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/ui/erp_paged_list_bloc.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace erp_module {

struct TransferStockRecordFilter;

using TransferStockPagingState = core_module::PagingState<int64_t, TransferStockRecordEntity>;

// Reloads page 1 with these filters (an absent one clears its filter); an absent keyword keeps the
// list's own.
struct TransferStockRefreshEvent {
    std::optional<std::string> keyword;
    std::optional<WarehouseEntity> sourceWarehouse;
    std::optional<WarehouseEntity> destinationWarehouse;
    std::optional<QDateTime> startDateTime;
    std::optional<QDateTime> endDateTime;
    std::optional<UserElectEntity> userElect;
    std::optional<int64_t> examine;
    bool operator==(const TransferStockRefreshEvent&) const = default;
    QString toString() const;
};

struct TransferStockLoadMoreEvent {
    bool operator==(const TransferStockLoadMoreEvent&) const = default;
};

struct TransferStockLoadStatisticsEvent {
    bool operator==(const TransferStockLoadStatisticsEvent&) const = default;
};

using TransferStockEvent =
    std::variant<TransferStockRefreshEvent, TransferStockLoadMoreEvent, TransferStockLoadStatisticsEvent>;

struct TransferStockState {
    PAVU_STATE(TransferStockState);
    PAVU_FIELD(TransferStockPagingState, pagingState);
    PAVU_FIELD(int64_t, total) = 0;
    PAVU_FIELD(std::string, totalExpense) = "0";
    PAVU_FIELD(std::optional<WarehouseEntity>, sourceWarehouse);
    PAVU_FIELD(std::optional<WarehouseEntity>, destinationWarehouse);
    PAVU_FIELD(std::optional<QDateTime>, startDateTime);
    PAVU_FIELD(std::optional<QDateTime>, endDateTime);
    PAVU_FIELD(std::optional<UserElectEntity>, userElect);
    PAVU_FIELD(std::optional<int64_t>, examine);
    PAVU_FIELD(std::string, keyword);

    // The keyword and the six filters as a refresh.
    TransferStockRefreshEvent refreshEvent() const;
    // Whether any of the six filters is set.
    bool hasFilter() const;
    TransferStockRecordFilter filter() const;
    QString toString() const;
};

// The transfer list: pages of "/business/transfersOrder/record" 20 at a time, the cost sum before
// every page. Each refresh starts a new generation and cancels the requests of the one before;
// an answer of an older generation writes nothing. Any TransferStockOrderCreateOrEditEvent on
// EventHub refreshes with the filters in force.
class TransferStockBloc
    : public ErpPagedListBloc<TransferStockEvent, TransferStockState, TransferStockRecordEntity> {
public:
    static constexpr int64_t kPageSize = 20;

    TransferStockBloc();
    ~TransferStockBloc() override;

private:
    QCoro::Task<> handleRefresh(const TransferStockRefreshEvent& event);
    QCoro::Task<> handleLoadMore(const TransferStockLoadMoreEvent& event);
    QCoro::Task<> handleLoadStatistics(const TransferStockLoadStatisticsEvent& event);
    QCoro::Task<PageAnswer> requestPage(zq_http_kit::ApiService& api, int64_t page, Token token) override;
    void takePage(TransferStockState& next, const PageEntity<TransferStockRecordEntity>& page,
                  bool first) override;
};

}  // namespace erp_module
