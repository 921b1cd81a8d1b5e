/*
 * Keeps the lines selected in the transfer picker in a store and publishes a list after each
 * handled change. Initializing, adding and replacing are done at once; a quantity change goes
 * through a queue, because a raise must first fetch goods details and, for other-stock documents,
 * a last cost. One drain loop works that queue, with applyQuantity doing a single change and
 * lastCost supplying the cost.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_picker_page_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/entity/spu_data.h"
#include "erp_module/src/http/goods_repository.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "zq_http_kit/src/api_service.h"

#include <utility>

namespace erp_module {

TransferStockPickerPageBloc::TransferStockPickerPageBloc(
    std::optional<OtherStockDocumentType> otherStockDocumentType, int64_t sourceWarehouseId,
    std::string sourceWarehouseName)
    : BaseBloc(TransferStockPickerPageState{}),
      otherStockDocumentType_(std::move(otherStockDocumentType)),
      sourceWarehouseId_(sourceWarehouseId),
      sourceWarehouseName_(std::move(sourceWarehouseName)),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    // Without a registered service both pointers stay null, and lastCost then answers with an
    // empty cost.
    if (api_) repository_ = std::make_shared<GoodsRepository>(api_);
    on<TransferStockPickerPageInitialize>(&TransferStockPickerPageBloc::onInitialize);
    on<TransferStockPickerPageUpdateQuantity>(&TransferStockPickerPageBloc::onUpdateQuantity);
    on<TransferStockPickerPageAddSkuList>(&TransferStockPickerPageBloc::onAddSkuList);
    on<TransferStockPickerPageReplaceAll>(&TransferStockPickerPageBloc::onReplaceAll);
}

TransferStockPickerPageBloc::~TransferStockPickerPageBloc() {
    if (!isClosed()) close();
}

void TransferStockPickerPageBloc::publish(std::vector<SkuItem> selected) {
    emit(TransferStockPickerPageState{std::move(selected), state().version + 1});
}

void TransferStockPickerPageBloc::onInitialize(const TransferStockPickerPageInitialize& event) {
    store_.addSkuList(event.initialItems);
    publish(event.initialItems);
}

void TransferStockPickerPageBloc::onAddSkuList(const TransferStockPickerPageAddSkuList& event) {
    store_.addSkuList(event.items);
    publish(store_.skuList());
}

// Publishes the given list itself; the next add or quantity change publishes the store's own list
// again.
void TransferStockPickerPageBloc::onReplaceAll(const TransferStockPickerPageReplaceAll& event) {
    store_.replaceAll(event.items);
    publish(event.items);
}

QCoro::Task<> TransferStockPickerPageBloc::onUpdateQuantity(
    const TransferStockPickerPageUpdateQuantity& event) {
    if (event.oldQuantity.value == event.quantity.value) co_return;
    // For 1 to 3 and then 3 to 2 on one goods, the second change waits here while the first loads
    // its details; the store gets the raise of 2 first, then the drop of 1.
    pendingChanges_.push_back(event);
    if (applyingChanges_) co_return;  // the running drain takes it in turn
    const auto alive = lifetime();
    applyingChanges_ = true;
    while (!pendingChanges_.empty()) {
        auto change = std::move(pendingChanges_.front());
        pendingChanges_.pop_front();
        auto applying = applyQuantity(std::move(change));
        co_await std::move(applying);
        // The flag is a member too, so it cannot be reset once the bloc is gone.
        if (!alive) co_return;
    }
    // No await lies between finding the queue empty and this reset, so no change can be queued in
    // between and left behind.
    applyingChanges_ = false;
}

QCoro::Task<> TransferStockPickerPageBloc::applyQuantity(TransferStockPickerPageUpdateQuantity change) {
    const auto alive = lifetime();
    const int64_t goodsId = change.item.goodsId;
    // A drop needs no details and passes the amount taken off, not the new quantity: 5 to 3 gives
    // 2.
    if (change.oldQuantity > change.quantity) {
        store_.updateSkuQuantity(goodsId, change.oldQuantity - change.quantity);
        publish(store_.skuList());
        co_return;
    }
    auto loading = goodsInfo_.get(lifetime(), repository_, goodsId, std::nullopt);
    const std::optional<GoodsInfoEntity> info = co_await std::move(loading);
    if (!alive) co_return;
    // Without details nothing is added, but the unchanged list is still published below.
    if (info && !info->skuData.empty()) {
        SkuItem line = SkuItem::fromSpuSku("", info->skuData.front(), info->spuData.value_or(SpuData{}),
                                           core_module::QuantityElement::from(0), sourceWarehouseName_,
                                           sourceWarehouseId_, std::nullopt);
        // Just the difference is added: 2 to 5 makes a line of 3, built from the first SKU of the
        // goods.
        line.quantity = change.quantity - change.oldQuantity;
        if (otherStockDocumentType_) {
            auto costing = lastCost(line);
            line.cost = co_await std::move(costing);
            if (!alive) co_return;
        }
        store_.addSkuList({line});
    }
    publish(store_.skuList());
}

QCoro::Task<std::string> TransferStockPickerPageBloc::lastCost(SkuItem line) {
    const auto api = api_;
    if (!api || !otherStockDocumentType_) co_return std::string();
    OtherStockLastCostItemVo item;
    item.warehouseId = line.warehouseId;
    item.goodSpecificsInfoId = line.skuId;
    item.multiUnitInfoId = line.unitId;
    const bool stockIn = isOtherStockIn(*otherStockDocumentType_);
    auto request = listLastCost(*api, stockIn, {item});
    const auto answer = co_await std::move(request);
    // An empty cost means the lookup failed or returned no row; a returned row without a cost
    // gives "0" instead.
    if (answer.isLeft() || !answer.right() || answer.right()->empty()) co_return std::string();
    const auto& first = answer.right()->front();
    co_return first.cost && !first.cost->empty() ? *first.cost : std::string("0");
}

}  // namespace erp_module
