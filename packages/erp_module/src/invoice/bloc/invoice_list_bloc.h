#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/invoice/bloc/invoice_filter_data.h"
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

using InvoicePagingState = core_module::PagingState<int64_t, InvoiceRecordEntity>;

// Starts the list over from page 1 with this keyword (trimmed; none searches with "") and
// filter (none clears it).
struct InvoiceListRefresh {
    std::optional<std::string> keyword;
    std::optional<InvoiceFilterData> filterData;
    bool operator==(const InvoiceListRefresh&) const = default;
    QString toString() const;
};

using InvoiceListLoadmore = ErpNamedEvent<"InvoiceListEvent.loadmore()">;

using InvoiceListLoadStat = ErpNamedEvent<"InvoiceListEvent.loadStat()">;

using InvoiceListEvent = std::variant<InvoiceListRefresh, InvoiceListLoadmore, InvoiceListLoadStat>;

struct InvoiceListState {
    PAVU_STATE(InvoiceListState);
    PAVU_FIELD(InvoicePagingState, pagingState);
    PAVU_FIELD(int64_t, total) = 0;
    PAVU_FIELD(std::string, balanceDue) = "0";
    PAVU_FIELD(std::string, keyword);
    PAVU_FIELD(std::optional<InvoiceFilterData>, filterData);

    InvoiceRecordQuery query() const;
    QString toString() const;
};

// The sales-invoice list: pages of "/business/fnSaleOrderInvoice/record" 30 at a time, the
// balance due with every page. The list control's first loadmore loads the first page.
// Each refresh starts a new generation and cancels the requests of the one before: a page or
// total asked for under an older keyword or filter never reaches the new list.
// InvoiceListRefreshEvent on EventHub refreshes with the filter and without the keyword.
class InvoiceListBloc : public ErpPagedListBloc<InvoiceListEvent, InvoiceListState, InvoiceRecordEntity> {
public:
    static constexpr int64_t kPageSize = 30;

    InvoiceListBloc();
    ~InvoiceListBloc() override;

private:
    QCoro::Task<> handleRefresh(const InvoiceListRefresh& event);
    QCoro::Task<> handleLoadmore(const InvoiceListLoadmore& event);
    QCoro::Task<> handleLoadStat(const InvoiceListLoadStat& event);
    QCoro::Task<PageAnswer> requestPage(zq_http_kit::ApiService& api, int64_t page, Token token) override;
    void takePage(InvoiceListState& next, const PageEntity<InvoiceRecordEntity>& page, bool first) override;
};

}  // namespace erp_module
