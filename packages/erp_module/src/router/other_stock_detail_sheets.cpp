/*
 * Supplies the openTrace and openExpenses callbacks, which turn the other stock page's data into
 * the parameters of the stock transfer sheets and show them, ignoring what the sheets return.
 */
#include "erp_module/src/router/other_stock_detail_sheets.h"

#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"

namespace erp_module {

OtherStockDetailSheets otherStockDetailSheets() {
    return {
        .openTrace =
            [](OtherStockTraceSheet sheet) {
                // Only one side is filled. With stockIn true the serial and batch go to inSerial
                // and inBatch, and the out members keep their defaults; with false it is the other
                // way round.
                TransferStockQtyDetailPage::Params params;
                (sheet.stockIn ? params.inSerial : params.outSerial) = std::move(sheet.serial);
                (sheet.stockIn ? params.inBatch : params.outBatch) = std::move(sheet.batch);
                params.unitName = std::move(sheet.unitName);
                (void)TransferStockQtyDetailPage::show(std::move(params));  // runs until it closes
            },
        .openExpenses =
            [](std::vector<TransferStockOrderDetailCost> costs, QString currencyLabel, std::string total) {
                (void)TransferStockExpenseListBottomSheet::show({.costs = std::move(costs),
                                                                 .currencyLabel = std::move(currencyLabel),
                                                                 .total = std::move(total)});
            }};
}

}  // namespace erp_module
