#pragma once

#include "erp_module/src/entity/goods_batch_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct BatchEntity;
struct OtherStockDetailItemViewModel;

// What the quantity sheet shows of one line: a stock-in's as incoming, a stock-out's as outgoing.
struct OtherStockTraceSheet {
    bool stockIn = true;
    std::vector<std::string> serial;
    std::optional<GoodsBatchEntity> batch;  // none: the line names no batch
    std::optional<QString> unitName;
    bool operator==(const OtherStockTraceSheet&) const = default;
};

// The sheets of another feature the detail opens; the router gives them, so the detail needs no
// include of that feature. Unset: nothing opens.
struct OtherStockDetailSheets {
    std::function<void(OtherStockTraceSheet sheet)> openTrace;
    std::function<void(std::vector<TransferStockOrderDetailCost> costs, QString currencyLabel,
                       std::string total)>
        openExpenses;
};

// The batch a line names as the quantity sheet shows it: the found record (none: an empty one)
// with the line's batch text, its number or else the batch text, and the line's dates where the
// record has none.
GoodsBatchEntity otherStockTraceBatch(const OtherStockDetailItemViewModel& line,
                                      const std::optional<BatchEntity>& found);

// The batch and serials of one line: a line with a batch looks the batch up first (the first page
// of 20 of its warehouse, under the loading overlay); a failed lookup shows its message and opens
// nothing. `open` runs only while `owner` is there.
QCoro::Task<> otherStockLineTrace(OtherStockDetailItemViewModel line, QPointer<QWidget> owner,
                                  std::function<void(OtherStockTraceSheet sheet)> open);

}  // namespace erp_module
