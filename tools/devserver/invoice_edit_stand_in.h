#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The invoices the ERP invoice editor works on (<seed>/erp_invoice_edit_details.json: "invoices",
// each the detail "/business/fnSaleOrderInvoice/info" answers, {form, info}; "nextId", the id the
// first new invoice gets). A save with the id of one of them updates it, so a reload shows the
// change; a save without id but with a customer keeps a new one under the next id; "examine" approves (1) or
// revokes (0) them. Requests for other ids go on to the seed routes.
class InvoiceEditStandIn {
public:
    InvoiceEditStandIn();
    ~InvoiceEditStandIn();
    InvoiceEditStandIn(const InvoiceEditStandIn&) = delete;
    InvoiceEditStandIn& operator=(const InvoiceEditStandIn&) = delete;

    // False for a seed that does not read; a missing file means no invoices.
    bool load(const std::filesystem::path& file);
    // True when the request was for its invoices (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);
    // The ids of the invoices saved without id, in the order they were made.
    std::vector<int64_t> createdIds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
