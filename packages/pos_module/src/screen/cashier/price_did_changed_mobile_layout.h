#pragma once

#include "core_module/src/ui/component/bottom_sheet_box.h"

#include <functional>
#include <vector>

namespace data_module {
struct SkuItem;
}

namespace pos_module {

class PriceChangeTableRow;

// The price-changed page on narrow screens: a bottom sheet with the warning, the table of changed
// lines and the two answers. "Check Out" answers true, "Return to Cart" false; the sheet's close
// button pops without a result.
class PriceDidChangedMobileLayout : public core_module::BottomSheetBox {
    Q_OBJECT
public:
    // Default: pops the sheet with the answer.
    using OnAnswer = std::function<void(bool)>;

    explicit PriceDidChangedMobileLayout(const std::vector<data_module::SkuItem>& changed,
                                         OnAnswer onAnswer = {}, QWidget* parent = nullptr);

    // The header row first, then one row per changed line.
    const std::vector<PriceChangeTableRow*>& rows() const { return rows_; }
    QWidget* returnButton() const { return return_; }
    QWidget* checkOutButton() const { return checkOut_; }

private:
    void answer(bool checkOut);

    OnAnswer onAnswer_;
    std::vector<PriceChangeTableRow*> rows_;
    QWidget* return_ = nullptr;
    QWidget* checkOut_ = nullptr;
};

}  // namespace pos_module
