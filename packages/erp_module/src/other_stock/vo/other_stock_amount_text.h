#pragma once

#include <QString>

namespace erp_module {

struct OtherStockRecordEntity;

// The amount of an other-stock list row: "--" without a total, otherwise the total as money with
// the company currency's symbol and digits.
QString otherStockAmountText(const OtherStockRecordEntity& row);

}  // namespace erp_module
