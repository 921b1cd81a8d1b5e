#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"
#include "pos_module/src/ui/price_change_table_row.h"

#include <QCoro/QCoroTask>

#include <vector>

class QAbstractButton;
class QScrollArea;

namespace data_module {
struct SkuItem;
}

namespace pos_module {

// The changed lines' name, specification ("--" for none) and latest price with no symbol, as both
// layouts show them.
std::vector<PriceChangeTableRow::Options> priceChangedLines(const std::vector<data_module::SkuItem>& changed);

// The lines whose price changed during checkout, with their latest prices: "Check Out" closes
// with true, "Return to Cart" and the close button with no result.
class PriceDidChangedPage : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kDesktopWidth = 640;
    static constexpr int kListHeight = 250;

    explicit PriceDidChangedPage(const std::vector<data_module::SkuItem>& changed, QWidget* parent = nullptr);

    QScrollArea* list() const { return list_; }

private:
    QScrollArea* list_ = nullptr;
};

// Shows the page through the navigator; true only when the cashier chose "Check Out".
QCoro::Task<bool> showPriceDidChangedPage(std::vector<data_module::SkuItem> changed);

}  // namespace pos_module
