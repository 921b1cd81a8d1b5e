#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"
#include "pos_module/src/ui/price_change_table_row.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

class QScrollArea;

namespace data_module {
struct RedeemConfigEntity;
struct SkuItem;
}  // namespace data_module

namespace pos_module {

// The four texts of one changed goods line: name, specification ("--" for none), price with the
// company's separators and no symbol, and the points of the first configuration of its goods.
struct PointChangedRowTexts {
    QString name;
    QString specification;
    QString price;
    QString points;
};
PointChangedRowTexts pointChangedRowTexts(const data_module::SkuItem& line,
                                          const std::vector<data_module::RedeemConfigEntity>& configs);
// The rows of the changed lines, as both layouts show them.
std::vector<PriceChangeTableRow::Options> pointChangedLines(
    const std::vector<data_module::SkuItem>& changed,
    const std::vector<data_module::RedeemConfigEntity>& configs);

// The goods whose points changed since they were shown, before a redemption books them:
// "Confirm" closes with true, "Cancel" and the close mark with no result.
class PointDidChangedPage : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kDesktopWidth = 640;
    static constexpr int kListHeight = 250;
    static constexpr int kButtonHeight = 40;  // a finger high

    PointDidChangedPage(const std::vector<data_module::SkuItem>& changed,
                        const std::vector<data_module::RedeemConfigEntity>& configs,
                        QWidget* parent = nullptr);

    QScrollArea* list() const { return list_; }
    // The head row first, then one row per changed line.
    const std::vector<PriceChangeTableRow*>& rows() const { return rows_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }

    // Shows the dialog through the navigator: true from "Confirm" (or "Check Out" on a narrow
    // screen), false from "Return to Cart", none otherwise.
    static QCoro::Task<std::optional<bool>> show(std::vector<data_module::SkuItem> changed,
                                                 std::vector<data_module::RedeemConfigEntity> configs);

private:
    QScrollArea* list_ = nullptr;
    std::vector<PriceChangeTableRow*> rows_;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
