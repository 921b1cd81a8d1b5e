#pragma once

#include <cstdint>
#include <string_view>

namespace pos_module {

// The kind of a document that holds stock in reserve, from its type code.
enum class StockOrderType { unknown, saleOrder, transferOrder, retailOrder };

StockOrderType stockOrderTypeOf(std::string_view typeCode);
// Only transfer and retail orders can be opened from a reserved-stock list.
bool opensReservingDocument(StockOrderType type);

// Opens the reserving documents' own detail dialogs; tests register theirs in DI. A retail order
// opens the order detail dialog, a transfer order the goods-receiving detail. The defaults live in
// the router (reserving_document_opener.cpp), which includes those dialogs.
class ReservingDocumentOpener {
public:
    virtual ~ReservingDocumentOpener() = default;
    // The goods-receiving detail of a transfer order.
    virtual void openTransferOrder(int64_t documentId);
    // The order detail of a retail (POS) order.
    virtual void openRetailOrder(int64_t documentId);
};

// Opens the document above the current window, which stays open; other kinds open nothing.
void jumpToOrderDetail(StockOrderType type, int64_t documentId);

}  // namespace pos_module
