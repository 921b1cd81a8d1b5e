#pragma once

#include <filesystem>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The "/api/business/transfersOrder/" receiving endpoints over the seed's transfer orders
// (<seed>/transfer_orders.json: "orders", each an order with its "lines" and optional
// "shippingAddress"). "recordAPP" pages them by number, status and day range, the statistics
// count them per status, "info" answers one, and "received" applies a receipt: the order is
// completed with the sent counts and serials, so the list shows the change.
class TransferReceiptStandIn {
public:
    TransferReceiptStandIn();
    ~TransferReceiptStandIn();
    TransferReceiptStandIn(const TransferReceiptStandIn&) = delete;
    TransferReceiptStandIn& operator=(const TransferReceiptStandIn&) = delete;

    // False for a seed that does not read; a missing file means no orders.
    bool load(const std::filesystem::path& file);
    // Orders of the ERP transfer screens (<seed>/erp_transfer_orders.json, the same shape): not in the
    // list or its statistics; "submit", "examine" and "destroy" change them, "outWarehouse" ships one
    // (refused with code "400006071" while a line goes at quantity 0 without "ignoreZeroQuantityGoods").
    // Each file read adds its orders to those read before.
    bool loadDocuments(const std::filesystem::path& file);
    // True when the request was one of the receiving endpoints (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
