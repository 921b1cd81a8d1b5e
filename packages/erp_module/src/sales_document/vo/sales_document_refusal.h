#pragma once

#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/vo/sales_orders_creation_exception.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace erp_module {

// What keeps a sales document with its header filled in from being saved: a date outside the
// years a document takes, or a goods line that breaks the line rules (server lines as typed ones).
// A second date is the delivery date or the due date, as its field tells.
struct SalesDocumentSecondDate {
    std::optional<QDateTime> date;
    DocumentDateField field = DocumentDateField::delivery;
};
std::optional<SalesOrdersCreationException> salesDocumentRefusal(const QDateTime& date,
                                                                 const SalesDocumentSecondDate& second,
                                                                 const std::vector<SkuItem>& lines);

}  // namespace erp_module
