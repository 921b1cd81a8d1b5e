/*
 * Holds the editable list of the selected-products page and applies events to it by position. An
 * edit checks its index, changes a copy of the list and publishes that copy. Nothing here waits
 * for an answer, so an accepted edit is complete when its handler returns, except a replacement
 * with no quantity left, which is passed on as a remove event.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_selected_products_bloc.h"
#include "core_base/src/bloc/state_text.h"

#include <QStringList>

#include <utility>

namespace erp_module {

namespace {

// SKU 7 in unit 3 with a quantity printed as 2 reads "SkuItem(7_3 x 2)"; the unit tells apart
// lines of one SKU.
QString transferSelectedLineText(const SkuItem& line) {
    return QStringLiteral("SkuItem(%1_%2 x %3)")
        .arg(line.skuId)
        .arg(line.unitId)
        .arg(line.quantity.toString());
}

QString transferSelectedLinesText(const std::vector<SkuItem>& lines) {
    QStringList texts;
    for (const auto& line : lines) texts << transferSelectedLineText(line);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

QString TransferStockSelectedProductsState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{[](const SkuItem& line) { return transferSelectedLineText(line); }});
}

QString TransferStockSelectedProductsInitialize::toString() const {
    return QStringLiteral("TransferStockSelectedProductsEvent.initialize(items: %1)")
        .arg(transferSelectedLinesText(items));
}

QString TransferStockSelectedProductsRemoveAt::toString() const {
    return QStringLiteral("TransferStockSelectedProductsEvent.removeAt(index: %1)").arg(index);
}

QString TransferStockSelectedProductsUpdateQuantity::toString() const {
    return QStringLiteral("TransferStockSelectedProductsEvent.updateQuantity(index: %1, quantity: %2)")
        .arg(index)
        .arg(quantity.toString());
}

QString TransferStockSelectedProductsReplaceAtWithOptional::toString() const {
    return QStringLiteral("TransferStockSelectedProductsEvent.replaceAtWithOptional(index: %1, item: %2)")
        .arg(index)
        .arg(transferSelectedLineText(item));
}

TransferStockSelectedProductsBloc::TransferStockSelectedProductsBloc()
    : BaseBloc(TransferStockSelectedProductsState{}) {
    on<TransferStockSelectedProductsInitialize>(&TransferStockSelectedProductsBloc::onInitialize);
    on<TransferStockSelectedProductsRemoveAt>(&TransferStockSelectedProductsBloc::onRemoveAt);
    on<TransferStockSelectedProductsUpdateQuantity>(&TransferStockSelectedProductsBloc::onUpdateQuantity);
    on<TransferStockSelectedProductsReplaceAtWithOptional>(&TransferStockSelectedProductsBloc::onReplaceAt);
}

bool TransferStockSelectedProductsBloc::validIndex(int index) const {
    // With three lines, 0 to 2 pass while -1 and 3 fail; on an empty list no index passes. The
    // handlers then return without publishing, so the version stays.
    return index >= 0 && index < int(state().items.size());
}

void TransferStockSelectedProductsBloc::publish(std::vector<SkuItem> items) {
    // The version counts up from the state being replaced: 4 becomes 5, even when the list is
    // equal.
    emit({.items = std::move(items), .version = state().version + 1});
}

void TransferStockSelectedProductsBloc::onInitialize(const TransferStockSelectedProductsInitialize& event) {
    publish(event.items);
}

void TransferStockSelectedProductsBloc::onRemoveAt(const TransferStockSelectedProductsRemoveAt& event) {
    if (!validIndex(event.index)) return;
    std::vector<SkuItem> items = state().items;
    // Later lines move up by one: after removing index 1 from A, B, C, line C has index 1, and an
    // event still carrying index 2 is ignored.
    items.erase(items.begin() + event.index);
    publish(std::move(items));
}

void TransferStockSelectedProductsBloc::onUpdateQuantity(
    const TransferStockSelectedProductsUpdateQuantity& event) {
    if (!validIndex(event.index)) return;
    std::vector<SkuItem> items = state().items;
    // Zero or less removes the line: 3 to 0 shortens the list, while 3 to 2 changes nothing but
    // that line's quantity.
    if (event.quantity <= 0)
        items.erase(items.begin() + event.index);
    else
        items[std::size_t(event.index)].quantity = event.quantity;
    publish(std::move(items));
}

void TransferStockSelectedProductsBloc::onReplaceAt(
    const TransferStockSelectedProductsReplaceAtWithOptional& event) {
    if (!validIndex(event.index)) return;
    if (event.item.quantity <= 0) {
        // The removal goes through its own event, which checks the index again when it is handled;
        // this handler publishes nothing.
        add(TransferStockSelectedProductsRemoveAt{event.index});
        return;
    }
    std::vector<SkuItem> items = state().items;
    // The whole line is swapped, unit and cost included, and is not merged with an equal line
    // elsewhere in the list.
    items[std::size_t(event.index)] = event.item;
    publish(std::move(items));
}

}  // namespace erp_module
