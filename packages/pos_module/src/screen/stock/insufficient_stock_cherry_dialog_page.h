#pragma once

#include "pos_module/src/screen/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace data_module {
struct StockCherryEntity;
}

namespace pos_module {

// Whether a checked row stops the sale: other documents reserve it, or more is asked than is available.
bool isShortStockCherry(const data_module::StockCherryEntity& row);

// The checked rows that stop the sale, one per line with what was asked and what is available.
class InsufficientStockCherryDialogPage : public PosDialogFrame {
    Q_OBJECT
public:
    explicit InsufficientStockCherryDialogPage(const std::vector<data_module::StockCherryEntity>& rows,
                                               QWidget* parent = nullptr);

    int shownRows() const { return shownRows_; }

private:
    int shownRows_ = 0;
};

// Shows the dialog through the navigator; completes when it closes.
QCoro::Task<> showInsufficientStockCherryDialog(std::vector<data_module::StockCherryEntity> rows);

}  // namespace pos_module
