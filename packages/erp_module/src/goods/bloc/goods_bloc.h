#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/goods/bloc/goods_refresh_event.h"
#include "erp_module/src/ui/erp_paged_list_bloc.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <variant>

namespace erp_module {

using GoodsPagingState = core_module::PagingState<int64_t, SkuEntity>;

// The goods list: pages so far, the reply's total and the first record's total stock, and the
// filters the pages were read with (active goods only at the start).
struct GoodsState {
    PAVU_STATE(GoodsState);
    PAVU_FIELD(GoodsPagingState, pagingState);
    PAVU_FIELD(std::optional<int64_t>, total);
    PAVU_FIELD(std::optional<QuantityElement>, inventory);
    PAVU_FIELD(std::optional<std::string>, searchContent);
    PAVU_FIELD(std::optional<std::vector<BaseCategoryEntity>>, category);
    PAVU_FIELD(std::optional<std::vector<BrandEntity>>, brands);
    PAVU_FIELD(std::optional<int64_t>, status) = 1;
    PAVU_FIELD(std::optional<bool>, displayOutOfStock);

    // The filters of this state as a refresh.
    GoodsRefreshEvent refreshEvent() const;
    // Whether the filter icon shows a filter set: a status, a category or brand, an out-of-stock value.
    bool hasFilter() const;
    QString toString() const;
};

struct GoodsLoadMoreEvent {};

using GoodsEvent = std::variant<GoodsRefreshEvent, GoodsLoadMoreEvent>;

// Pages through "/base/goods/crmAppGoodsPage" 20 at a time. Each refresh cancels the requests of
// the one before (their "-1002" answers change nothing); a GoodsRefreshEvent on EventHub reloads
// with the state's own filters while the bloc is open.
class GoodsBloc : public ErpPagedListBloc<GoodsEvent, GoodsState, SkuEntity> {
public:
    static constexpr int64_t kPageSize = 20;

    GoodsBloc();
    ~GoodsBloc() override;

    // Whether a page follows: current x size < total, each absent as 0.
    static bool hasNextPage(std::optional<int64_t> current, std::optional<int64_t> size,
                            std::optional<int64_t> total);

private:
    QCoro::Task<> handleRefresh(const GoodsRefreshEvent& event);
    QCoro::Task<> handleLoadMore(const GoodsLoadMoreEvent& event);
    QCoro::Task<PageAnswer> requestPage(zq_http_kit::ApiService& api, int64_t page, Token token) override;
    void takePage(GoodsState& next, const PageEntity<SkuEntity>& page, bool first) override;
};

}  // namespace erp_module
