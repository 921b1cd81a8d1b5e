#include "erp_module/src/tax/finance_data.h"

namespace erp_module {

std::string FinanceData::toString() const {
    // the last label has no comma before it: the developers' log readers expect it so
    return "FinanceData{\n  含税单价: " + unitPriceIncludingTax +
           ",\n  非含税单价: " + unitPriceExcludingTax + ",\n  折扣率: " + discountRate +
           ",\n  税额: " + taxAmount + ",\n  价税合计: " + totalIncludingTax +
           "\n  价不含税总和: " + totalExcludingTax + "\n}";
}

}  // namespace erp_module
