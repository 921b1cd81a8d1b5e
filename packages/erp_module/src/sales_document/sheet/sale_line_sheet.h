#pragma once

#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_parameter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace erp_module {

// The goods sheet over one line of a sales document, priced in the document's rate, currency and
// price level; the confirmed line goes to `onLine`.
GoodsSpecificationParameter saleLineSheetParameter(const SkuItem& line, std::string exchangeRate,
                                                   const std::optional<CurrencyEntity>& currency,
                                                   std::optional<int64_t> priceGradeId,
                                                   std::function<void(const SkuItem&)> onLine);

}  // namespace erp_module
