#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/order_entity.h"
#include "pos_module/src/screen/state_fields.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace pos_module {

struct OrderListVo;

struct RedemptionRecordsStartedEvent {};
struct RedemptionRecordsSearchEvent {
    std::optional<QString> productKeyword;
    std::optional<QString> customerKeyword;
    std::optional<QDateTime> redeemDate;
    std::optional<QString> keyword;
};
struct RedemptionRecordsLoadPageEvent {
    int64_t page = 1;
};
struct RedemptionRecordsReloadEvent {};  // the bus's RedemptionRecordsRefreshEvent
using RedemptionRecordsEvent = std::variant<RedemptionRecordsStartedEvent, RedemptionRecordsSearchEvent,
                                            RedemptionRecordsLoadPageEvent, RedemptionRecordsReloadEvent>;

using RedemptionRecordsPagingState = core_module::PagingState<int64_t, data_module::OrderEntity>;

struct RedemptionRecordsState {
    PAVU_STATE(RedemptionRecordsState);
    PAVU_FIELD(RedemptionRecordsPagingState, pageState){.isLoading = true};
    PAVU_FIELD(std::vector<data_module::OrderEntity>, items);
    PAVU_FIELD(int64_t, totalCount) = 0;
    PAVU_FIELD(int64_t, currentPage) = 1;
    PAVU_FIELD(bool, isLoading) = false;
    PAVU_FIELD(std::optional<QString>, errorMessage);
    PAVU_FIELD(std::optional<QString>, productKeyword);
    PAVU_FIELD(std::optional<QString>, customerKeyword);
    PAVU_FIELD(std::optional<QString>, appSearchKeyword);
    PAVU_FIELD(std::optional<QDateTime>, redeemDate);
};

// The record's points: the sum of its lines' points.
int64_t redemptionRecordPoints(const data_module::OrderEntity& record);
// The first line's goods name, "--" without one.
QString redemptionRecordDetails(const data_module::OrderEntity& record);
// The request body of a load of the state's filters.
OrderListVo redemptionRecordsQuery(const RedemptionRecordsState& state, int64_t page, int64_t storeId);

// The store's redemption orders, a page of 20 at a time, with the product, customer and day
// filters; reloads when a redemption is booked.
class RedemptionRecordsBloc : public core_module::BaseBloc<RedemptionRecordsEvent, RedemptionRecordsState> {
public:
    static constexpr int64_t kPageSize = 20;

    RedemptionRecordsBloc();
    ~RedemptionRecordsBloc() override;

private:
    QCoro::Task<> onStarted(const RedemptionRecordsStartedEvent& event);
    QCoro::Task<> onSearch(const RedemptionRecordsSearchEvent& event);
    QCoro::Task<> onLoadPage(const RedemptionRecordsLoadPageEvent& event);
    QCoro::Task<> onReload(const RedemptionRecordsReloadEvent& event);
    QCoro::Task<> load();

    int64_t page_ = 1;
    // only the newest load's answer is shown: a slow older one must not overwrite it
    uint64_t loadNumber_ = 0;
};

}  // namespace pos_module
