#pragma once

namespace erp_module {

// On EventHub: the invoice list is out of date (an invoice was saved, approved, voided or deleted,
// or the company changed). An open list reloads with its filter and without its keyword.
struct InvoiceListRefreshEvent {
    bool operator==(const InvoiceListRefreshEvent&) const = default;
};

}  // namespace erp_module
