/*
 * A missing total and an empty one are treated alike; the presence check comes first because the
 * second test dereferences the optional.
 */
#include "erp_module/src/other_stock/vo/other_stock_amount_text.h"

#include "core_base/src/helper/money_formatter.h"
#include "erp_module/src/entity/other_stock_record_entity.h"

namespace erp_module {

QString otherStockAmountText(const OtherStockRecordEntity& row) {
    if (!row.total || row.total->empty()) return QStringLiteral("--");
    return core_module::formatCurrency(std::string_view(*row.total));
}

}  // namespace erp_module
