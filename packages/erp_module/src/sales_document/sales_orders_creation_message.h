#pragma once

#include "erp_module/src/sales_document/vo/sales_orders_creation_exception.h"

#include <QString>

namespace erp_module {

// The toast of a field a sales-document editor misses at "Save".
QString salesOrdersCreationMessage(const SalesOrdersCreationException& exception);

}  // namespace erp_module
