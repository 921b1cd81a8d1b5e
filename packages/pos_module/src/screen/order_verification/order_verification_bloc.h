#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "core_module/src/ui/table/pluto_column.h"
#include "data_module/src/entity/order_channel_entity.h"
#include "pos_module/src/screen/order_verification/order_channel_status.h"
#include "zq_http_kit/src/http_types.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace core_module {
class NumberPaginatorController;
}

namespace pos_module {

struct OrderVerificationReceiptData;

struct OrderVerificationSearchTextChangedEvent {
    std::optional<QString> text;
};
struct OrderVerificationRefreshEvent {};
struct OrderVerificationLoadMoreEvent {};
struct OrderVerificationStatusFilterEvent {
    OrderChannelStatus status = OrderChannelStatus::all;
};
struct OrderVerificationSearchEvent {
    int64_t page = 1;
    std::optional<QString> externalNo;
    std::optional<QString> customerName;
    std::optional<QString> phone;
    std::optional<OrderChannelStatus> status;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QString> salesOrderNo;
};
using OrderVerificationEvent = std::variant<OrderVerificationSearchTextChangedEvent,
                                            OrderVerificationRefreshEvent, OrderVerificationLoadMoreEvent,
                                            OrderVerificationStatusFilterEvent, OrderVerificationSearchEvent>;

using OrderVerificationPagingState = core_module::PagingState<int64_t, data_module::OrderChannelRecordEntity>;

struct OrderVerificationState {
    PAVU_STATE(OrderVerificationState);
    PAVU_FIELD(OrderVerificationPagingState, pagingState);
    PAVU_FIELD(std::optional<OrderChannelStatus>, orderStatus);
    PAVU_FIELD(std::optional<QString>, searchText);
    PAVU_FIELD(std::optional<int64_t>, totalSize);
    PAVU_FIELD(std::optional<core_module::PlutoColumnList>, columnList);
    PAVU_FIELD(std::optional<QList<QVariantMap>>, rowsMaps);

    std::size_t hash() const;
    QString toString() const;
};

// What the table's row actions do; tests record them.
struct OrderVerificationListActions {
    std::function<void(int64_t id, bool canEditor)> openDetail;  // default: the detail dialog
    std::function<void(int64_t id)> print;                       // default: the bloc's printReceipt
};

// The filters of one page request, as the bloc stores them.
struct OrderVerificationFilters {
    std::optional<QString> number;
    std::optional<QString> externalNo;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
};

// The body of "/business/saleOrderChannel/pageList": texts trimmed, day bounds, absent values left out.
zq_http_kit::Json orderVerificationPageBody(int64_t page, const OrderVerificationFilters& filters,
                                            std::optional<OrderChannelStatus> status,
                                            const std::optional<QString>& searchText, int64_t warehouseId);

// The channel orders of the store, 20 a page, filtered by the list's filter card (or, in a narrow
// window, by a search text and status chips). Only the newest request's answer is applied.
class OrderVerificationBloc : public core_module::BaseBloc<OrderVerificationEvent, OrderVerificationState> {
public:
    static constexpr int64_t kPageSize = 20;

    explicit OrderVerificationBloc(bool showAllStatus, OrderVerificationListActions actions = {});
    ~OrderVerificationBloc() override;

    bool showAllStatus() const { return showAllStatus_; }
    const OrderVerificationFilters& filters() const { return filters_; }
    // The page of the last search that answered (from 1), none before the first.
    std::optional<int64_t> answeredPage() const { return answeredPage_; }
    // The desktop pager's controller; a verification moves it back to the first page.
    void attachController(core_module::NumberPaginatorController* controller);

    // The order's receipt, none when the request fails (toasted) or the company has no template.
    QCoro::Task<std::optional<OrderVerificationReceiptData>> loadReceiptData(int64_t id);
    QCoro::Task<> printReceipt(int64_t id);
    // The detail of an order: the list's action when set, else the detail dialog.
    void openDetail(int64_t id, bool canEditor);
    // A pending order, and a signed-in user who may verify.
    static bool canVerify(const data_module::OrderChannelRecordEntity& record);

    // The nine columns of the desktop table over `records`.
    core_module::PlutoColumnList buildColumns(std::vector<data_module::OrderChannelRecordEntity> records);

private:
    QCoro::Task<> handleSearchTextChanged(const OrderVerificationSearchTextChangedEvent& event);
    QCoro::Task<> handleRefresh(const OrderVerificationRefreshEvent& event);
    QCoro::Task<> handleLoadMore(const OrderVerificationLoadMoreEvent& event);
    QCoro::Task<> handleStatusFilter(const OrderVerificationStatusFilterEvent& event);
    QCoro::Task<> search(const OrderVerificationSearchEvent& event);
    zq_http_kit::Json pageBody(int64_t page) const;
    void failed(const QString& message);

    bool showAllStatus_;
    OrderVerificationListActions actions_;
    OrderVerificationFilters filters_;
    QPointer<core_module::NumberPaginatorController> controller_;
    uint64_t requestNumber_ = 0;
    std::optional<int64_t> answeredPage_;
};

}  // namespace pos_module
