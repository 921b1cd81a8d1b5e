#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/other_stock/bloc/other_stock_list_item_view_model.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/text/erp_named_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace erp_module {

using OtherStockListPagingState = core_module::PagingState<int64_t, OtherStockListItemViewModel>;

// Reloads page 1 and the totals. A given filter is used as it is, keyword included; without one
// the current filter stays with the keyword replaced by the given one (none keeps it too).
struct OtherStockListRefreshEvent {
    std::optional<std::string> keyword;
    std::optional<OtherStockFilterData> filter;
    bool operator==(const OtherStockListRefreshEvent&) const = default;
    QString toString() const;
};

using OtherStockListLoadMoreEvent = ErpNamedEvent<"OtherStockListEvent.loadMore()">;

// A refresh with the empty filter, keyword included.
struct OtherStockListClearFiltersEvent {
    bool operator==(const OtherStockListClearFiltersEvent&) const = default;
};

using OtherStockListEvent =
    std::variant<OtherStockListRefreshEvent, OtherStockListLoadMoreEvent, OtherStockListClearFiltersEvent>;

struct OtherStockListState {
    PAVU_STATE(OtherStockListState);
    PAVU_FIELD(OtherStockListPagingState, pagingState);
    PAVU_FIELD(OtherStockFilterData, filter);
    PAVU_FIELD(QString, totalAmount);
    PAVU_FIELD(QString, totalExpenses);

    QString toString() const;
};

// One kind's other stock documents, 20 a page, with the totals of the whole query. A refresh sends
// the page and the totals together and shows both once both answered. Each refresh is a new
// generation: the requests of the one before are cancelled, and any answer of an older generation
// (a page, a further page or the totals) is dropped.
class OtherStockListBloc : public core_module::BaseBloc<OtherStockListEvent, OtherStockListState> {
public:
    static constexpr int64_t kPageSize = 20;

    explicit OtherStockListBloc(OtherStockDocumentType type);
    ~OtherStockListBloc() override;

    const OtherStockDocumentType& type() const { return type_; }

private:
    QCoro::Task<> handleRefresh(const OtherStockListRefreshEvent& event);
    QCoro::Task<> handleLoadMore(const OtherStockListLoadMoreEvent& event);
    void handleClearFilters(const OtherStockListClearFiltersEvent& event);

    OtherStockDocumentType type_;
    std::shared_ptr<zq_http_kit::APIDisposeBag> generation_;
};

}  // namespace erp_module
