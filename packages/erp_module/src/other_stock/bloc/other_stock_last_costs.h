#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// The lines with the server's last costs filled into those without a unit cost, asked once for all
// of them with the kind's direction. No line misses one, a failed request or an empty answer: the
// lines as they were.
QCoro::Task<std::vector<SkuItem>> fillMissingUnitCosts(zq_http_kit::ApiService& api,
                                                       OtherStockDocumentType type,
                                                       std::vector<SkuItem> items);

}  // namespace erp_module
