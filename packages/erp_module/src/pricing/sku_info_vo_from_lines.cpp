// The stock query's lines from goods lines: beside SkuItem, as the request bodies sit below it.
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/pricing/sku_item.h"

namespace erp_module {

SkuInfoVo SkuInfoVo::fromLines(int64_t customerId, const std::vector<SkuItem>& lines) {
    SkuInfoVo vo;
    vo.customerId = customerId;
    vo.skuUnitList.reserve(lines.size());
    for (const auto& line : lines) vo.skuUnitList.push_back({line.skuId, line.goodUnitId()});
    return vo;
}

}  // namespace erp_module
