#include "erp_module/src/sales_document/first_line_missing_tax.h"

namespace erp_module {

namespace {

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

}  // namespace erp_module
