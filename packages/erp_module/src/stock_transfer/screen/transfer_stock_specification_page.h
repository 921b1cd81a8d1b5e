#pragma once

#include "erp_module/src/goods_picking/frame/goods_line_sheet.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_specification_page_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;

namespace erp_module {

// What an opener of the line specification sheet gives it.
struct TransferStockSpecificationParams {
    int64_t destinationWarehouseId = 0;
    std::string destinationWarehouseName;
    TransferStockChosenLines chosenLines;  // only those of the goods are read
    int64_t goodsId = 0;
    bool showExpense = false;  // the user may see line expenses ("transfer_price")
    int64_t warehouseId = 0;   // the source warehouse, written into every returned line
    std::string warehouseName;
    QPointer<QWidget> addToCartFlyTargetKey;  // where the flight of new quantity lands; none: no flight
    std::optional<SkuItem> singleSkuSeed;     // the line being edited
};

// "Products": the lines of one goods for a transfer. The unit, a quantity per SKU, the goods' expense
// (with "transfer_price") and note; Confirm closes with the chosen unit's lines of a quantity above
// 0, the expense spread over them by quantity. The close control returns nothing.
class TransferStockSpecificationPage : public GoodsLineSheet {
    Q_OBJECT
public:
    explicit TransferStockSpecificationPage(TransferStockSpecificationParams params,
                                            QWidget* parent = nullptr);
    ~TransferStockSpecificationPage() override;

    // As a bottom sheet 92 % of the window high; the lines Confirm returned, or none.
    static QCoro::Task<std::optional<std::vector<SkuItem>>> show(TransferStockSpecificationParams params);
    // Whether the signed-in user holds "transfer_price".
    static bool expenseAllowed();
    // The expense as the input first shows it: rounded to the currency's digits, no trailing zeros.
    static QString shownExpense(const std::string& expense, int decimalDigits);

    TransferStockSpecificationPageBloc& pageBloc() const { return *pageBloc_; }
    GoodsSpecificationBloc& bloc() const { return specBloc(); }
    // Null without the expense flag.
    QLineEdit* expenseField() const { return expense_; }
    bool expenseEdited() const { return expenseEdited_; }

    void confirm() override;

private:
    QWidget* buildExpenseRow();

    TransferStockSpecificationParams params_;
    std::unique_ptr<TransferStockSpecificationPageBloc> pageBloc_;
    bool expenseEdited_ = false;
    QString shownExpenseText_;
    QLineEdit* expense_ = nullptr;
};

}  // namespace erp_module
