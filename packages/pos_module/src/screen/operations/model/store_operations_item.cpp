#include "pos_module/src/screen/operations/model/store_operations_item.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

QString storeOperationsItemName(StoreOperationsItem item) {
    switch (item) {
        case StoreOperationsItem::all:
            return QStringLiteral("all");
        case StoreOperationsItem::itemReceive:
            return QStringLiteral("itemReceive");
        case StoreOperationsItem::inventoryReport:
            return QStringLiteral("inventoryReport");
        case StoreOperationsItem::exportHistory:
            return QStringLiteral("exportHistory");
        case StoreOperationsItem::orderVerification:
            return QStringLiteral("orderVerification");
        case StoreOperationsItem::redemption:
            return QStringLiteral("redemption");
        case StoreOperationsItem::redemptionRecords:
            return QStringLiteral("redemptionRecords");
        case StoreOperationsItem::shiftHandover:
            return QStringLiteral("shiftHandover");
    }
    return {};
}

QString storeOperationsItemTitle(StoreOperationsItem item) {
    const auto s = pos_module::PosTexts::current();
    switch (item) {
        case StoreOperationsItem::all:
            return s.store_operations();
        case StoreOperationsItem::itemReceive:
            return s.items_receive();
        case StoreOperationsItem::inventoryReport:
            return s.inventory_report();
        case StoreOperationsItem::exportHistory:
            return s.export_history();
        case StoreOperationsItem::orderVerification:
            return s.order_verification();
        case StoreOperationsItem::redemption:
            return s.redemption();
        case StoreOperationsItem::redemptionRecords:
            return s.redeem_records();
        case StoreOperationsItem::shiftHandover:
            return s.shift_handover();
    }
    return {};
}

QString storeOperationsItemDescription(StoreOperationsItem item) {
    const auto s = pos_module::PosTexts::current();
    switch (item) {
        case StoreOperationsItem::itemReceive:
            return s.items_received_desc();
        case StoreOperationsItem::inventoryReport:
            return s.inventory_report_desc();
        case StoreOperationsItem::exportHistory:
            return s.export_history_desc();
        case StoreOperationsItem::orderVerification:
            return s.order_verification_desc();
        case StoreOperationsItem::redemption:
            return s.redemption_desc();
        case StoreOperationsItem::shiftHandover:
            return s.transfer_of_shift_information_and_operational_updates();
        case StoreOperationsItem::all:
        case StoreOperationsItem::redemptionRecords:
            return {};
    }
    return {};
}

QString storeOperationsItemIcon(StoreOperationsItem item) {
    switch (item) {
        case StoreOperationsItem::itemReceive:
            return QStringLiteral("images/icon_item_received.svg");
        case StoreOperationsItem::inventoryReport:
            return QStringLiteral("images/icon_inventory_report.svg");
        case StoreOperationsItem::exportHistory:
            return QStringLiteral("images/icon_export_history.svg");
        case StoreOperationsItem::orderVerification:
            return QStringLiteral("images/icon_order_verification.svg");
        case StoreOperationsItem::redemption:
            return QStringLiteral("images/ic_gift2.svg");
        case StoreOperationsItem::shiftHandover:
            return QStringLiteral("images/ic_handshake.svg");
        case StoreOperationsItem::all:
        case StoreOperationsItem::redemptionRecords:
            return {};
    }
    return {};
}

QString StoreOperationsParameter::toString() const {
    return QStringLiteral("StoreOperationsParameter(item: ") + storeOperationsItemName(item) +
           QStringLiteral(", customer: ") +
           (customer ? QString::fromStdString(customer->name) : QStringLiteral("null")) + QLatin1Char(')');
}

std::optional<StoreOperationsItem>& pendingStoreOperationsItem() {
    static std::optional<StoreOperationsItem> pending;
    return pending;
}

}  // namespace pos_module
