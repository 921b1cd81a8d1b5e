#pragma once

#include <QString>

namespace erp_module {

struct InvoiceRecordEntity;

// Whether an invoice list row is one day or more overdue and not paid (nucleus 2; older servers
// send 4). A paid invoice is never overdue.
bool invoiceIsOverdue(const InvoiceRecordEntity& row);

// The due line of an invoice list row: "Overdue by <n> days" while it is overdue, else
// "Due: <date>". Empty (nothing shown) when a "Due" line has no due date.
QString invoiceDueText(const InvoiceRecordEntity& row);

}  // namespace erp_module
