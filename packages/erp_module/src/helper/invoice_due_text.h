#pragma once

#include <QString>

namespace erp_module {

struct InvoiceRecordEntity;

// The due line of an invoice list row: "Due: <date>" while the invoice is paid (nucleus 4) or not
// overdue, "Overdue by <n> days" once it is one day or more overdue. Empty (nothing shown) when a
// "Due" line has no due date.
QString invoiceDueText(const InvoiceRecordEntity& row);

}  // namespace erp_module
