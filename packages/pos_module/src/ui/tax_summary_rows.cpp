#include "pos_module/src/ui/tax_summary_rows.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "data_module/src/domain/policy/finance_utils.h"

namespace pos_module {

std::vector<data_module::SkuVoItem> taxSummaryRows(const std::vector<data_module::SkuItem>& lines,
                                                   std::string_view afterTaxDiscount) {
    auto rows = data_module::FinanceUtils::getTaxSummaryItems(lines, afterTaxDiscount);
    if (rows.isLeft()) return {};
    return std::move(rows).right();
}

QString taxSummaryLabel(const data_module::SkuVoItem& row) {
    if (row.goodsTaxType) {
        const QString label = row.goodsTaxType->displayText();
        if (!label.isEmpty()) return label;
    }
    return core_module::leftToRightRun(
        core_module::MoneyFormatter::format(std::string_view(row.rate),
                                            {.decimalDigits = 2, .isolated = false}) +
        QLatin1Char('%'));
}

}  // namespace pos_module
