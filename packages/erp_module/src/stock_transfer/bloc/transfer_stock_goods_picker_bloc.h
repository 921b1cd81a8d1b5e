#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_goods_picker_parameter.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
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

    QString toString() const;
};

struct TransferStockGoodsPickerInitialEvent {};

using TransferStockGoodsPickerEvent =
    std::variant<TransferStockGoodsPickerInitialEvent, GoodsPickerSelectPrimaryCategory,
                 GoodsPickerSelectSecondaryCategory, GoodsPickerSearchEvent, GoodsPickerScanEvent,
                 GoodsPickerListUpdateEvent, GoodsPickerRefreshList, GoodsPickerLoadMoreList>;

// The transfer picker's categories and pages of goods in the source warehouse, 20 at a time. Every
// first-page load (initial, category, search, scan, refresh) makes the answers of all loads started
// before it stale: they publish nothing, so a late answer for an older keyword or category never
// shows. A failed further page unmarks the list's loading and keeps has-next, so reaching the end
// of the list tries it again.
class TransferStockGoodsPickerBloc
    : public GoodsPickerBloc<TransferStockGoodsPickerEvent, TransferStockGoodsPickerState> {
public:
    explicit TransferStockGoodsPickerBloc(TransferStockGoodsPickerParameter parameter);
    ~TransferStockGoodsPickerBloc() override;

private:
    struct ListResult;

    QCoro::Task<> onInitial(const TransferStockGoodsPickerInitialEvent& event);

    QCoro::Task<ListResult> loadPage(ListUpdateType type, uint64_t generation);
    QCoro::Task<> loadList(ListUpdateType type) override;

    TransferStockGoodsPickerParameter parameter_;
};

}  // namespace erp_module
