#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/receive_payment_record_entity.h"
#include "erp_module/src/receipt/bloc/receive_payment_filter_data.h"
#include "erp_module/src/text/erp_named_event.h"
#include "erp_module/src/ui/erp_paged_list_bloc.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace erp_module {

struct ReceiptOrderQuery;

using ReceivePaymentPagingState = core_module::PagingState<int64_t, ReceivePaymentRecordEntity>;

// Starts the list over from page 1; none keeps the current keyword.
struct ReceivePaymentListRefresh {
    std::optional<std::string> searchKeyword;
    bool operator==(const ReceivePaymentListRefresh&) const = default;
    QString toString() const;
};

using ReceivePaymentListLoadMore = ErpNamedEvent<"ReceivePaymentListEvent.loadMore()">;

using ReceivePaymentListLoadStat = ErpNamedEvent<"ReceivePaymentListEvent.loadStat()">;

// Sets the filter and starts over with the current keyword.
struct ReceivePaymentListFilter {
    ReceivePaymentFilterData data;
    bool operator==(const ReceivePaymentListFilter&) const = default;
    QString toString() const {
        return QStringLiteral("ReceivePaymentListEvent.filter(data: Instance of 'ReceivePaymentFilterData')");
    }
};

using ReceivePaymentListEvent = std::variant<ReceivePaymentListRefresh, ReceivePaymentListLoadMore,
                                             ReceivePaymentListLoadStat, ReceivePaymentListFilter>;

struct ReceivePaymentListState {
    PAVU_STATE(ReceivePaymentListState);
    PAVU_FIELD(ReceivePaymentPagingState, pagingState) = loadingPages();
    PAVU_FIELD(int64_t, total) = 0;
    PAVU_FIELD(std::string, totalAmount) = "0";
    PAVU_FIELD(std::string, totalOffsetAmount) = "0";
    PAVU_FIELD(std::string, searchKeyword);
    PAVU_FIELD(std::optional<ReceivePaymentFilterData>, filterData);

    ReceiptOrderQuery query() const;
    QString toString() const;

    // No pages yet, a next page expected, loading.
    static ReceivePaymentPagingState loadingPages();
};

// The payment receipt list: pages of "/business/receiptOrder/record" 30 at a time and the two totals
// of the same query, loaded at once and again after every refresh. Each refresh starts a new
// generation and cancels the requests of the one before: a page or total asked for under an older
// keyword or filter never reaches the new list. ReceivePaymentListRefreshEvent on EventHub refreshes
// with the current keyword and filter.
class ReceivePaymentListBloc
    : public ErpPagedListBloc<ReceivePaymentListEvent, ReceivePaymentListState, ReceivePaymentRecordEntity> {
public:
    static constexpr int64_t kPageSize = 30;

    ReceivePaymentListBloc();
    ~ReceivePaymentListBloc() override;

private:
    QCoro::Task<> handleRefresh(const ReceivePaymentListRefresh& event);
    QCoro::Task<> handleLoadMore(const ReceivePaymentListLoadMore& event);
    QCoro::Task<> handleLoadStat(const ReceivePaymentListLoadStat& event);
    void handleFilter(const ReceivePaymentListFilter& event);
    QCoro::Task<PageAnswer> requestPage(zq_http_kit::ApiService& api, int64_t page, Token token) override;
    void takePage(ReceivePaymentListState& next, const PageEntity<ReceivePaymentRecordEntity>& page,
                  bool first) override;
};

}  // namespace erp_module
