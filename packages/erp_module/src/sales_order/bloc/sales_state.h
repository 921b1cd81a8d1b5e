#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct SaleListVo;

using SalesPagingState = core_module::PagingState<int64_t, SaleRecordEntity>;

// The sales order list: the pages so far, the statistics of the filter and the filter itself.
struct SalesState : SalesListFilter {
    PAVU_STATE_WITH_BASE(SalesState, SalesListFilter);
    PAVU_FIELD(SalesPagingState, pagingState);
    PAVU_FIELD(std::optional<int64_t>, total);
    PAVU_FIELD(std::optional<double>, totalAmount);

    // The nine filter values of this state as a refresh.
    SalesRefreshEvent refreshEvent() const;
    // A date, or a list with at least one entry.
    bool hasFilter() const;
    // The body of a page request (page from 1, 20 a page; repeated statuses once, the first kept).
    SaleListVo pageQuery(int64_t page) const;
    // The body of the statistics request (every status as chosen).
    SaleListVo statisticsQuery() const;
    QString toString() const;
};

// The page the list control asks for, with the customer filter from then on.
struct SalesLoadMoreEvent {
    std::optional<std::vector<CustomerEntity>> customers;
    bool operator==(const SalesLoadMoreEvent&) const = default;
};

}  // namespace erp_module
