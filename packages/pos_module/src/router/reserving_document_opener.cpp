// The default openers of reserving documents open other features' dialogs, so the router, which
// includes every feature's pages, defines them; stock_order_type.h declares them.
#include "pos_module/src/screen/stock/stock_order_type.h"

#include "pos_module/src/screen/order_detail/dialog/new_order_detail_page.h"
#include "pos_module/src/screen/receive/page/receipt_pages.h"

namespace pos_module {

void ReservingDocumentOpener::openTransferOrder(int64_t documentId) {
    ReceiptDetailPage::open(documentId);
}

void ReservingDocumentOpener::openRetailOrder(int64_t documentId) {
    NewOrderDetailPage::open(RetailOrderDetailSource{.orderId = documentId});
}

}  // namespace pos_module
