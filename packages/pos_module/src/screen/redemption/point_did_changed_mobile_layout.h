#pragma once

#include "core_module/src/ui/component/bottom_sheet_box.h"

#include <functional>
#include <vector>

namespace data_module {
struct RedeemConfigEntity;
struct SkuItem;
}  // namespace data_module

namespace pos_module {

class PriceChangeTableRow;

// The points-changed dialog on narrow screens: a bottom sheet with the notice, the four-column
// table of changed lines and two answers, "Return to Cart" false and "Check Out" true.
class PointDidChangedMobileLayout : public core_module::BottomSheetBox {
    Q_OBJECT
public:
    // Default: pops the sheet with the answer.
    using OnAnswer = std::function<void(bool)>;

    PointDidChangedMobileLayout(const std::vector<data_module::SkuItem>& changed,
                                const std::vector<data_module::RedeemConfigEntity>& configs,
                                OnAnswer onAnswer = {}, QWidget* parent = nullptr);

    // The head row first, then one row per changed line.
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
