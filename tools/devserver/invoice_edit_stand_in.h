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
// each the detail "/business/fnSaleOrderInvoice/info" answers, {form, info}). A save with the id of
// one of them updates it, so a reload shows the change; "examine" approves (1) or revokes (0) them.
// Requests for other ids (and new invoices: erp_document_store.h) go on.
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

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
