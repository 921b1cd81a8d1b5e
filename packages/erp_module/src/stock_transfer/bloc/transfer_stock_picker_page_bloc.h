#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/goods_picking/bloc/goods_info_cache.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/cart_aggregate.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

class GoodsRepository;

// The picker's selection; the version rises with every handled event so an equal list still
// publishes a new state.
struct TransferStockPickerPageState {
    PAVU_STATE(TransferStockPickerPageState);
    PAVU_FIELD(std::vector<SkuItem>, selectedItems);
    PAVU_FIELD(int64_t, version) = 0;
};

struct TransferStockPickerPageInitialize {
    std::vector<SkuItem> initialItems;
};
// A goods row's quantity went from the shown value to a new one; the difference is applied.
struct TransferStockPickerPageUpdateQuantity {
    SpuItem item;
    core_module::QuantityElement oldQuantity;
    core_module::QuantityElement quantity;
};
struct TransferStockPickerPageAddSkuList {
    std::vector<SkuItem> items;
};
// The selected-products page's edited list, taken as it is.
struct TransferStockPickerPageReplaceAll {
    std::vector<SkuItem> items;
};

using TransferStockPickerPageEvent =
    std::variant<TransferStockPickerPageInitialize, TransferStockPickerPageUpdateQuantity,
                 TransferStockPickerPageAddSkuList, TransferStockPickerPageReplaceAll>;

// The transfer picker's selected lines. Quantity changes are applied one after another in the
// order they arrived: a raise waits for the goods details (and the last cost of other-stock
// documents), and a later change waits for it, so overlapping changes of one goods all count.
class TransferStockPickerPageBloc
    : public core_module::BaseBloc<TransferStockPickerPageEvent, TransferStockPickerPageState> {
public:
    TransferStockPickerPageBloc(std::optional<OtherStockDocumentType> otherStockDocumentType,
                                int64_t sourceWarehouseId, std::string sourceWarehouseName);
    ~TransferStockPickerPageBloc() override;

    const CartAggregate& store() const { return store_; }

private:
    void onInitialize(const TransferStockPickerPageInitialize& event);
    QCoro::Task<> onUpdateQuantity(const TransferStockPickerPageUpdateQuantity& event);
    void onAddSkuList(const TransferStockPickerPageAddSkuList& event);
    void onReplaceAll(const TransferStockPickerPageReplaceAll& event);

    QCoro::Task<> applyQuantity(TransferStockPickerPageUpdateQuantity change);
    QCoro::Task<std::string> lastCost(SkuItem line);
    void publish(std::vector<SkuItem> selected);

    std::optional<OtherStockDocumentType> otherStockDocumentType_;
    int64_t sourceWarehouseId_ = 0;
    std::string sourceWarehouseName_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::shared_ptr<GoodsRepository> repository_;
    GoodsInfoCache goodsInfo_;
    CartAggregate store_;
    std::deque<TransferStockPickerPageUpdateQuantity> pendingChanges_;
    bool applyingChanges_ = false;
};

}  // namespace erp_module
