#pragma once

#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace core_module {
class PavuInputField;
}

namespace erp_module {

// One payment line entered in a sheet: fund account (of the line's currency), amount, reference and
// notes. Confirm names the first thing missing and stays open; the returned line has no relation.
class ReceiveEditAddPaymentBottomSheet : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<ReceivePaymentVo> initial;
        std::optional<int64_t> currencyId;
        std::function<void(ReceivePaymentVo)> onConfirm;
    };
    explicit ReceiveEditAddPaymentBottomSheet(Params params, QWidget* parent = nullptr);

    // Shows the sheet along the bottom of the window; onConfirm gets the line and the sheet closes.
    static void show(Params params);

    void confirm();
    // The amount as typed (shown formatted while it has no focus).
    core_module::PavuInputField* amountField() const { return amount_; }

private:
    void chooseAccount();

    Params params_;
    std::optional<BottomSheetSelectorEntity> account_;
    QString prefilledAmount_;
    QPushButton* accountButton_ = nullptr;
    core_module::PavuInputField* amount_ = nullptr;
    QLineEdit* settle_ = nullptr;
    QLineEdit* notes_ = nullptr;
};

// The line's amount printed with exactly that many decimals, rounded half away from zero.
QString receiptAmountPrefill(const std::string& money, int decimalDigits);

}  // namespace erp_module
