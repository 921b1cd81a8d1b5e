#pragma once

#include "erp_module/src/other_stock/screen/detail/other_stock_line_trace.h"

namespace erp_module {

// The other stock detail's quantity and expense sheets: the transfer feature's, which the other
// stock feature cannot include (the transfer picker uses the other stock last costs).
OtherStockDetailSheets otherStockDetailSheets();

}  // namespace erp_module
