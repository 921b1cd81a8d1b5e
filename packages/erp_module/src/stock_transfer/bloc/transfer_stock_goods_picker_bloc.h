#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_goods_picker_parameter.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

class GoodsRepository;

struct TransferStockGoodsPickerState {
    PAVU_STATE(TransferStockGoodsPickerState);
    PAVU_FIELD(core_module::DataLoadingStatus, dataStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::vector<CategoryData>, primaryCategories);
    PAVU_FIELD(std::optional<CategoryData>, primaryCategoryData);
    PAVU_FIELD(std::optional<CategoryData>, secondaryCategoryData);
    PAVU_FIELD(bool, pageLoading) = false;
    PAVU_FIELD(GoodsOrdersPagingState, pagingState);

    // The category a goods query filters by: the sub-category's id, else the primary's, else 0.
    int64_t requestCategory() const;
    QString toString() const;
};

struct TransferStockGoodsPickerInitialEvent {};
struct TransferStockGoodsPickerSelectPrimaryCategoryEvent {
    CategoryData categoryData;
};
struct TransferStockGoodsPickerSelectSecondaryCategoryEvent {
    CategoryData categoryData;
};
struct TransferStockGoodsPickerSearchEvent {
    std::string keyword;
};
struct TransferStockGoodsPickerScanEvent {
    std::string keyword;
};
struct TransferStockGoodsPickerListUpdateEvent {
    ListUpdateType listUpdateType = ListUpdateType::refresh;
    std::function<void()> onCompletion;  // never called by the handler
};
struct TransferStockGoodsPickerRefreshListEvent {};
struct TransferStockGoodsPickerLoadMoreListEvent {};

using TransferStockGoodsPickerEvent =
    std::variant<TransferStockGoodsPickerInitialEvent, TransferStockGoodsPickerSelectPrimaryCategoryEvent,
                 TransferStockGoodsPickerSelectSecondaryCategoryEvent, TransferStockGoodsPickerSearchEvent,
                 TransferStockGoodsPickerScanEvent, TransferStockGoodsPickerListUpdateEvent,
                 TransferStockGoodsPickerRefreshListEvent, TransferStockGoodsPickerLoadMoreListEvent>;

// The transfer picker's categories and pages of goods in the source warehouse, 20 at a time. Every
// first-page load (initial, category, search, scan, refresh) makes the answers of all loads started
// before it stale: they publish nothing, so a late answer for an older keyword or category never
// shows. A failed further page unmarks the list's loading and keeps has-next, so reaching the end
// of the list tries it again.
class TransferStockGoodsPickerBloc
    : public core_module::BaseBloc<TransferStockGoodsPickerEvent, TransferStockGoodsPickerState> {
public:
    static constexpr int64_t kPageSize = 20;

    explicit TransferStockGoodsPickerBloc(TransferStockGoodsPickerParameter parameter);
    ~TransferStockGoodsPickerBloc() override;

    int64_t page() const { return page_; }
    const std::string& keyword() const { return keyword_; }
    // List loads whose answer arrived (applied or stale).
    int settledLoads() const { return settledLoads_; }

private:
    struct ListResult;

    QCoro::Task<> onInitial(const TransferStockGoodsPickerInitialEvent& event);
    void onSelectPrimary(const TransferStockGoodsPickerSelectPrimaryCategoryEvent& event);
    void onSelectSecondary(const TransferStockGoodsPickerSelectSecondaryCategoryEvent& event);
    QCoro::Task<> onSearch(const TransferStockGoodsPickerSearchEvent& event);
    void onScan(const TransferStockGoodsPickerScanEvent& event);
    QCoro::Task<> onListUpdate(const TransferStockGoodsPickerListUpdateEvent& event);
    void onRefresh(const TransferStockGoodsPickerRefreshListEvent& event);
    void onLoadMore(const TransferStockGoodsPickerLoadMoreListEvent& event);

    QCoro::Task<ListResult> loadPage(ListUpdateType type, uint64_t generation);
    QCoro::Task<> loadAndPublish(ListUpdateType type);

    TransferStockGoodsPickerParameter parameter_;
    std::shared_ptr<GoodsRepository> repository_;
    int64_t page_ = 1;
    std::string keyword_;
    uint64_t generation_ = 0;
    int settledLoads_ = 0;
};

}  // namespace erp_module
