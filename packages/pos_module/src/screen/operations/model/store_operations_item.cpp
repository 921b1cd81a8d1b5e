/*
 * Keeps the name, title, description and icon of each store-operations item in one constant table
 * and answers lookups from it. Titles and descriptions are held as pointers to message functions
 * and called on each read, so they come from the texts current at that moment. An item without a
 * row, or a row without the asked value, gives an empty string. The pending item at the end is
 * separate from the table: one process-wide slot through which a tab request is handed over.
 */
#include "pos_module/src/screen/operations/model/store_operations_item.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

namespace {

// A row of the message table.
using StoreOperationsText = QString (PosTexts::*)() const;

// What each item shows, one row an item; those without a home card have no description or icon.
struct StoreOperationsItemRow {
    // The key of the lookup. Rows are found by this value and not by position, so their order is
    // free, but a new enumerator needs its own row or its texts come back empty.
    StoreOperationsItem item;
    const char* name;
    StoreOperationsText title;
    StoreOperationsText description;
    const char* icon;
};

constexpr StoreOperationsItemRow kStoreOperationsItemRows[] = {
    {StoreOperationsItem::all, "all", &PosTexts::store_operations, nullptr, nullptr},
    {StoreOperationsItem::itemReceive, "itemReceive", &PosTexts::items_receive,
     &PosTexts::items_received_desc, "images/icon_item_received.svg"},
    {StoreOperationsItem::inventoryReport, "inventoryReport", &PosTexts::inventory_report,
     &PosTexts::inventory_report_desc, "images/icon_inventory_report.svg"},
    {StoreOperationsItem::exportHistory, "exportHistory", &PosTexts::export_history,
     &PosTexts::export_history_desc, "images/icon_export_history.svg"},
    {StoreOperationsItem::orderVerification, "orderVerification", &PosTexts::order_verification,
     &PosTexts::order_verification_desc, "images/icon_order_verification.svg"},
    {StoreOperationsItem::redemption, "redemption", &PosTexts::redemption, &PosTexts::redemption_desc,
     "images/ic_gift2.svg"},
    {StoreOperationsItem::redemptionRecords, "redemptionRecords", &PosTexts::redeem_records, nullptr,
     nullptr},
    {StoreOperationsItem::shiftHandover, "shiftHandover", &PosTexts::shift_handover,
     &PosTexts::transfer_of_shift_information_and_operational_updates, "images/ic_handshake.svg"},
};

// Returns a pointer into the constant table, valid for the whole run, or null when no row matches.
const StoreOperationsItemRow* storeOperationsItemRow(StoreOperationsItem item) {
    for (const auto& row : kStoreOperationsItemRows)
        if (row.item == item) return &row;
    return nullptr;
}

// `text` selects the column, title or description, and the function pointer found in that column
// is then called on the current texts.
QString storeOperationsItemText(StoreOperationsItem item, StoreOperationsText StoreOperationsItemRow::*text) {
    const auto* row = storeOperationsItemRow(item);
    // Calling through a null member pointer is undefined, so empty columns stop here: the
    // description of redemptionRecords is null and gives an empty string.
    if (!row || !(row->*text)) return {};
    return (PosTexts::current().*(row->*text))();
}

}  // namespace

QString storeOperationsItemName(StoreOperationsItem item) {
    const auto* row = storeOperationsItemRow(item);
    return row ? QString::fromLatin1(row->name) : QString();
}

QString storeOperationsItemTitle(StoreOperationsItem item) {
    return storeOperationsItemText(item, &StoreOperationsItemRow::title);
}

QString storeOperationsItemDescription(StoreOperationsItem item) {
    return storeOperationsItemText(item, &StoreOperationsItemRow::description);
}

QString storeOperationsItemIcon(StoreOperationsItem item) {
    const auto* row = storeOperationsItemRow(item);
    return row && row->icon ? QString::fromLatin1(row->icon) : QString();
}

QString StoreOperationsParameter::toString() const {
    return QStringLiteral("StoreOperationsParameter(item: ") + storeOperationsItemName(item) +
           QStringLiteral(", customer: ") +
           (customer ? QString::fromStdString(customer->name) : QStringLiteral("null")) + QLatin1Char(')');
}

// Returns a reference to a static made on first use, so setter and reader share one slot. Reading
// does not empty it; whoever takes the request has to reset it, and a second request set before
// that replaces the first.
std::optional<StoreOperationsItem>& pendingStoreOperationsItem() {
    static std::optional<StoreOperationsItem> pending;
    return pending;
}

}  // namespace pos_module
