/*
 * Keeps the working lines of a scan page and the line its card shows. A scan takes its line from
 * the cache or from a server lookup, and both paths meet in addLine, which merges into a copy of
 * the list and emits it. A timeout only clears the card, and a confirmed cart only replaces the
 * list. Each new state comes from copyWith, whose raised version makes it differ from the one
 * before.
 */
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_bloc.h"

#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"
#include "erp_module/src/ui/sales_page_helpers.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace erp_module {

SalesOrderScanItemState SalesOrderScanItemState::copyWith(std::optional<std::vector<SkuItem>> newItems,
                                                          std::optional<SkuItem> newItem) const {
    return {newItems ? std::move(*newItems) : items, std::move(newItem), version + 1};
}

// A quantity going from 2 to 3 changes neither the list size nor the card's presence; the raised
// version is what tells the states apart.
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
    // Copied because the text is needed as the cache key after the wait, when the event reference
    // may no longer be valid.
    const std::string text = event.text;
    if (const auto cached = cache_.find(text); cached != cache_.end()) {
        addLine(cached->second, true);
        co_return;
    }
    const auto alive = lifetime();
    auto lookup = lookUpScannedSku(alive, text, customerId_);
    const std::optional<SkuEntity> sku = co_await std::move(lookup);
    if (!alive || !sku) co_return;
    SkuItem line = skuItemFromScannedSku(*sku, rate_, warehouse_, warehouseId_);
    // Stored as scanned and not touched by later merges, so a repeat starts from the scanned count
    // if its line has left the list.
    cache_[text] = line;
    addLine(line, false);
}

void SalesOrderScanItemBloc::handleTimeout(const SalesOrderScanItemTimeoutEvent&) {
    emit(state().copyWith());
}

void SalesOrderScanItemBloc::handleCartConfirmed(const SalesOrderScanItemCartConfirmedEvent& event) {
    // The card's line is passed on explicitly, since leaving it out would clear the card.
    emit(state().copyWith(event.items, state().item));
}

void SalesOrderScanItemBloc::addLine(const SkuItem& line, bool fromCache) {
    // Read now and not before the lookup, so lines merged by other lookups in the meantime are
    // kept.
    std::vector<SkuItem> items = state().items;
    SkuItem shown = mergeScannedLine(items, line, fromCache);
    emit(state().copyWith(std::move(items), std::move(shown)));
    // the card of this line starts its time again
    if (fromCache) announceRepeatedScan(state().item);
}

}  // namespace erp_module
