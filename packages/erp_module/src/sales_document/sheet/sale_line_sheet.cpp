/*
 * Packs one document line and its pricing context into the goods sheet's parameter, and wires the
 * sheet's confirmation back to the caller's callback.
 */
#include "erp_module/src/sales_document/sheet/sale_line_sheet.h"

#include <utility>

namespace erp_module {

GoodsSpecificationParameter saleLineSheetParameter(const SkuItem& line, std::string exchangeRate,
                                                   const std::optional<CurrencyEntity>& currency,
                                                   std::optional<int64_t> priceGradeId,
                                                   std::function<void(const SkuItem&)> onLine) {
    GoodsSpecificationParameter parameter;
    parameter.warehouseId = line.warehouseId;
    parameter.warehouseName = line.warehouse;
    parameter.goodsId = line.goodsId;
    parameter.exchangeRate = std::move(exchangeRate);
    parameter.skuItem = line;
    // Without a currency the symbol keeps the parameter's own default.
    if (currency) parameter.currencySymbol = currency->currencySymbol;
    parameter.priceGradeId = priceGradeId;
    // the sheet answers for the goods it was opened for; an answer for another goods is refused
    parameter.onConfirm = [onLine = std::move(onLine), goodsId = line.goodsId](
                              const std::vector<SkuItem>& lines, QPointer<QWidget>) {
        // Only the first confirmed line is handed on; an empty list calls nothing. onLine has to
        // hold a callable, since calling an empty std::function throws.
        if (!lines.empty() && lines.front().goodsId == goodsId) onLine(lines.front());
    };
    return parameter;
}

}  // namespace erp_module
