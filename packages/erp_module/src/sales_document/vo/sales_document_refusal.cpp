/*
 * Checks the document's date, then the second date, then the goods lines, and returns the first
 * refusal met, or nullopt when all pass.
 */
#include "erp_module/src/sales_document/vo/sales_document_refusal.h"

#include "core_base/src/helper/app_date_format.h"
#include "erp_module/src/pricing/document_line_rules.h"

namespace erp_module {

std::optional<SalesOrdersCreationException> salesDocumentRefusal(const QDateTime& date,
                                                                 const SalesDocumentSecondDate& second,
                                                                 const std::vector<SkuItem>& lines) {
    if (!core_module::isDocumentDate(date)) return DateOutOfRangeException{};
    // An absent second date passes; one out of range carries its own field, unlike the default
    // used above.
    if (second.date && !core_module::isDocumentDate(*second.date))
        return DateOutOfRangeException{second.field};
    if (const auto refused = documentLinesRefusal(lines)) return GoodsLineRefusedException{*refused};
    return std::nullopt;
}

}  // namespace erp_module
