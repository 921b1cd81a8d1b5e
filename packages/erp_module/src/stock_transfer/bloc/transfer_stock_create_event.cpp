/*
 * Builds the log text of the transfer editor's events that carry data. Each toString names its
 * kind and fields and hands both to one shared helper, so the forms stay alike. Lists appear as
 * their size and warehouses as their id, which keeps the text short.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_event.h"

#include "zq_json_kit/src/state_field_key.h"

#include <string_view>

namespace erp_module {

namespace {

// Both arguments go into one arg call, which fills the markers together: a "%1" typed by the user
// inside fields stays as it is.
QString transferCreateEventText(const char* kind, const QString& fields) {
    return QStringLiteral("TransferStockCreateEvent.%1(%2)").arg(QLatin1String(kind), fields);
}

}  // namespace

QString TransferStockCreateModifyDateTime::toString() const {
    return transferCreateEventText("modifyDateTime", "dateTime: " + dateTime.toString(Qt::ISODateWithMs));
}

QString TransferStockCreateFieldChanged::toString() const {
    // The variant holds one of two member pointer types; a null pointer prints as "null" instead
    // of being looked up.
    const std::string_view name =
        std::visit([](auto member) { return member ? zq_json_kit::stateFieldKey(member) : "null"; }, field);
    return transferCreateEventText("fieldChanged",
                                   "field: " + QString::fromUtf8(name.data(), qsizetype(name.size())) +
                                       ", text: " + QString::fromStdString(text));
}

QString TransferStockCreateModifySourceWarehouse::toString() const {
    // A warehouse without an id prints as 0.
    return transferCreateEventText("modifySourceWarehouse",
                                   "warehouse: " + QString::number(warehouse.id.value_or(0)));
}

QString TransferStockCreateModifyDestinationWarehouse::toString() const {
    return transferCreateEventText("modifyDestinationWarehouse",
                                   "warehouse: " + QString::number(warehouse.id.value_or(0)));
}

QString TransferStockCreateModifyItems::toString() const {
    return transferCreateEventText("modifyItems", "items: " + QString::number(items.size()));
}

QString TransferStockCreateRemoveItemByIndex::toString() const {
    return transferCreateEventText("removeItemByIndex", "index: " + QString::number(index));
}

QString TransferStockCreateModifyCost::toString() const {
    return transferCreateEventText("modifyCost", "costs: " + QString::number(costs.size()));
}

}  // namespace erp_module
