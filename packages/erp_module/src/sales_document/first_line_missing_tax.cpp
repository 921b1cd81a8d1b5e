/*
 * Finds the first goods line whose tax data is incomplete and names it in a toast, so a save
 * reports one such line at a time.
 */
#include "erp_module/src/sales_document/first_line_missing_tax.h"

#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"

namespace erp_module {

namespace {

// The first source present decides alone: a line with an incomplete snapshot counts as missing
// even if its selection is complete. With neither source, either taxType or invoiceRate is enough.
bool firstMissingTaxIncomplete(const SkuItem& line) {
    if (line.taxSnapshot) return !line.taxSnapshot->isComplete();
    if (line.saleTaxSelection) return !line.saleTaxSelection->isComplete();
    return !line.taxType && !line.invoiceRate;
}

}  // namespace

std::optional<SkuItem> firstLineMissingTax(const std::vector<SkuItem>& lines) {
    for (const auto& line : lines)
        if (firstMissingTaxIncomplete(line)) return line;
    return std::nullopt;
}

bool toastFirstLineMissingTax(const std::vector<SkuItem>& lines) {
    const auto line = firstLineMissingTax(lines);
    if (!line) return false;
    core_module::showToast(erp_module::ErpTexts().tip_please_select_tax_type_for_the_product().replace(
        QStringLiteral("%s"), QString::fromStdString(line->goodsName)));
    return true;
}

}  // namespace erp_module
