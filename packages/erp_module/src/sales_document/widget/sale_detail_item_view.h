#pragma once

#include <QWidget>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

struct SaleItemViewModel;

// The header block of a sales order's detail: number and amount, the customer line that opens
// the customer's detail, the date and every status tag.
class SaleDetailItemView : public QWidget {
    Q_OBJECT
public:
    explicit SaleDetailItemView(const SaleItemViewModel& model, QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* customerLine() const { return customerLine_; }

private:
    zu_devora_zar::SingleGestureDetector* customerLine_;
};

}  // namespace erp_module
