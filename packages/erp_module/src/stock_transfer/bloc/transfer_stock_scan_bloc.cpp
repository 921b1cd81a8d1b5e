/*
 * Turns scanned barcodes into lines of a transfer list and shows the latest scanned line on a
 * card. A barcode found in the cache is merged at once; another is looked up, turned into a line,
 * cached and then merged, both ways ending in addLine. A timeout clears the card and keeps the
 * lines, while an edited list replaces the lines and keeps the card.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_scan_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"

#include <QStringList>

#include <memory>
#include <utility>

namespace erp_module {

namespace {

// Lines are compared by position, so the same two lines swapped count as different.
bool transferScanSameLines(const std::vector<SkuItem>& a, const std::vector<SkuItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]) || a[i].quantity != b[i].quantity) return false;
    return true;
}

QString transferScanLineText(const SkuItem& line) {
    return QStringLiteral("SkuItem(%1 x%2)").arg(line.skuId).arg(line.quantity.toString());
}

QString transferScanLinesText(const std::vector<SkuItem>& lines) {
    QStringList texts;
    for (const auto& line : lines) texts << transferScanLineText(line);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

bool TransferStockScanModifyItemsEvent::operator==(const TransferStockScanModifyItemsEvent& other) const {
    return transferScanSameLines(items, other.items);
}

QString transferStockScanEventText(const TransferStockScanEvent& event) {
    if (const auto* scan = std::get_if<TransferStockScanItemEvent>(&event))
        return QStringLiteral("TransferStockScanEvent.scanItem(barcode: %1)")
            .arg(QString::fromStdString(scan->barcode));
    if (const auto* modify = std::get_if<TransferStockScanModifyItemsEvent>(&event))
        return QStringLiteral("TransferStockScanEvent.modifyItems(items: %1)")
            .arg(transferScanLinesText(modify->items));
    // Timeout is the one alternative left here; a kind added to the variant needs its own branch
    // above, or it prints as a timeout.
    return QStringLiteral("TransferStockScanEvent.timeout()");
}

bool TransferStockScanState::operator==(const TransferStockScanState& other) const {
    // Presence is settled first, so the dereference of the other item below is valid.
    if (item.has_value() != other.item.has_value()) return false;
    if (item && (!(*item == *other.item) || item->quantity != other.item->quantity)) return false;
    return transferScanSameLines(items, other.items);
}

QString TransferStockScanState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{[](const SkuItem& line) { return transferScanLineText(line); }});
}

TransferStockScanBloc::TransferStockScanBloc(std::vector<SkuItem> items, int64_t warehouseId,
                                             std::string warehouseName)
    : BaseBloc(TransferStockScanState{std::move(items), std::nullopt}),
      warehouseId_(warehouseId),
      warehouseName_(std::move(warehouseName)) {
    on<TransferStockScanItemEvent>(&TransferStockScanBloc::onScanItem);
    on<TransferStockScanTimeoutEvent>(&TransferStockScanBloc::onTimeout);
    on<TransferStockScanModifyItemsEvent>(&TransferStockScanBloc::onModifyItems);
}

TransferStockScanBloc::~TransferStockScanBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> TransferStockScanBloc::onScanItem(const TransferStockScanItemEvent& event) {
    // Copied because the barcode is needed after the wait, when the event may be gone.
    const std::string barcode = event.barcode;
    if (const auto cached = cache_.find(barcode); cached != cache_.end()) {
        addLine(cached->second, true);
        co_return;
    }
    const auto alive = lifetime();
    auto lookup = lookUpScannedSku(alive, barcode);
    const std::optional<SkuEntity> sku = co_await std::move(lookup);
    // A barcode without a result changes nothing and is not cached, so scanning it again asks
    // again.
    if (!alive || !sku) co_return;
    SkuItem line = skuItemFromScannedSku(*sku, "1", warehouseName_, warehouseId_);
    // The cached line stays as the lookup built it: addLine takes it as const and merges into its
    // own copy of the list.
    cache_[barcode] = line;
    addLine(line, false);
}

void TransferStockScanBloc::onTimeout(const TransferStockScanTimeoutEvent&) {
    emit(TransferStockScanState{state().items, std::nullopt});
}

void TransferStockScanBloc::onModifyItems(const TransferStockScanModifyItemsEvent& event) {
    emit(TransferStockScanState{event.items, state().item});
}

void TransferStockScanBloc::addLine(const SkuItem& line, bool fromCache) {
    // Starts from the current lines, not those at scan time: if B answers before A, the merge of A
    // begins with a list that already holds B.
    std::vector<SkuItem> items = state().items;
    SkuItem shown = mergeScannedLine(items, line, fromCache);
    // Emitted first, since the announcement below reads the item back from the state.
    emit(TransferStockScanState{std::move(items), std::move(shown)});
    // the card of this line starts its time again
    if (fromCache) announceRepeatedScan(state().item);
}

}  // namespace erp_module
