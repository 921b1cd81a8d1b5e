#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/ui/sales_page_helpers.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace erp_module {

SalesOrderScanItemState SalesOrderScanItemState::copyWith(std::optional<std::vector<SkuItem>> newItems,
                                                          std::optional<SkuItem> newItem) const {
    return {newItems ? std::move(*newItems) : items, std::move(newItem), version + 1};
}

bool SalesOrderScanItemState::operator==(const SalesOrderScanItemState& other) const {
    return version == other.version && items.size() == other.items.size() &&
           item.has_value() == other.item.has_value();
}

SalesOrderScanItemBloc::SalesOrderScanItemBloc(int64_t customerId, std::string rate,
                                               std::vector<SkuItem> items, std::string warehouse,
                                               int64_t warehouseId)
    : BaseBloc(SalesOrderScanItemState{std::move(items), std::nullopt}),
      customerId_(customerId),
      rate_(std::move(rate)),
      warehouse_(std::move(warehouse)),
      warehouseId_(warehouseId) {
    on<SalesOrderScanItemScanEvent>(&SalesOrderScanItemBloc::handleScan);
    on<SalesOrderScanItemTimeoutEvent>(&SalesOrderScanItemBloc::handleTimeout);
    on<SalesOrderScanItemUpdateSkuListEvent>(&noopAsyncHandler<SalesOrderScanItemUpdateSkuListEvent>);
    on<SalesOrderScanItemCartConfirmedEvent>(&SalesOrderScanItemBloc::handleCartConfirmed);
}

SalesOrderScanItemBloc::~SalesOrderScanItemBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> SalesOrderScanItemBloc::handleScan(const SalesOrderScanItemScanEvent& event) {
    const std::string text = event.text;
    if (const auto cached = cache_.find(text); cached != cache_.end()) {
        addLine(cached->second, true);
        co_return;
    }
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    const auto alive = lifetime();
    const std::optional<int64_t> customer = customerId_;
    auto lookup = crmAppScanBarcode(*api, text, customer);
    const auto answer = co_await std::move(lookup);
    if (!alive) co_return;
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    if (!answer.right()) {
        // an answer without a SKU has no line to add
        core_module::showToast(QString::fromLatin1(zq_http_kit::kDefaultErrorMessage));
        co_return;
    }
    SkuItem line = skuItemFromScannedSku(*answer.right(), rate_, warehouse_, warehouseId_);
    cache_[text] = line;
    addLine(line, false);
}

void SalesOrderScanItemBloc::handleTimeout(const SalesOrderScanItemTimeoutEvent&) {
    emit(state().copyWith());
}

void SalesOrderScanItemBloc::handleCartConfirmed(const SalesOrderScanItemCartConfirmedEvent& event) {
    emit(state().copyWith(event.items, state().item));
}

void SalesOrderScanItemBloc::addLine(const SkuItem& line, bool fromCache) {
    std::vector<SkuItem> items = state().items;
    SkuItem shown = mergeScannedLine(items, line, fromCache);
    emit(state().copyWith(std::move(items), std::move(shown)));
    // the card of this line starts its time again
    if (fromCache && state().item)
        core_module::EventHub::fire(
            SalesScanItemEvent{std::make_shared<const ScannedSkuLine>(*state().item)});
}

}  // namespace erp_module
