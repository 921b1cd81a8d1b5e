/*
 * Turns a document's type code into an order kind and sends a request to open a document to the
 * dialog for that kind.
 */
#include "pos_module/src/screen/stock/stock_order_type.h"

#include "core_base/src/di/di.h"

namespace pos_module {

// The comparison is exact and case-sensitive. Any other code, an empty one included, becomes
// unknown, which opens nothing.
StockOrderType stockOrderTypeOf(std::string_view typeCode) {
    if (typeCode == "WM_TRANSFERS_ORDER") return StockOrderType::transferOrder;
    if (typeCode == "POS_SALE_ORDER") return StockOrderType::retailOrder;
    if (typeCode == "SO_SALE_ORDER") return StockOrderType::saleOrder;
    return StockOrderType::unknown;
}

bool opensReservingDocument(StockOrderType type) {
    return type == StockOrderType::transferOrder || type == StockOrderType::retailOrder;
}

void jumpToOrderDetail(StockOrderType type, int64_t documentId) {
    if (!opensReservingDocument(type)) return;
    // An opener registered in DI wins; without one a default opener is made for this call.
    auto opener = core_module::DI::tryGet<ReservingDocumentOpener>();
    if (!opener) opener = std::make_shared<ReservingDocumentOpener>();
    // The guard above let only two kinds through, so the else branch is always a retail order.
    if (type == StockOrderType::transferOrder)
        opener->openTransferOrder(documentId);
    else
        opener->openRetailOrder(documentId);
}

}  // namespace pos_module
