#pragma once

#include <filesystem>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The payment receipts of the ERP receipt list (<seed>/receipt_order_record.json, a page whose "data"
// are the receipts). "/business/receiptOrder/record" answers them narrowed by the body's keyword
// ("appKeyWord" in the number or the payee's name), statuses, payee type, offset state and the
// chosen customers or stores, 30 (or the body's "size") a page. Slow or failing answers come from
// the server's faults; the bodies from its request log.
class ReceiptOrderStandIn {
public:
    ReceiptOrderStandIn();
    ~ReceiptOrderStandIn();
    ReceiptOrderStandIn(const ReceiptOrderStandIn&) = delete;
    ReceiptOrderStandIn& operator=(const ReceiptOrderStandIn&) = delete;

    // False for a seed that does not read; a missing file means no receipts.
    bool load(const std::filesystem::path& recordFile, const std::filesystem::path& detailFile);
    // True when the request was for its receipts (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
