#pragma once

#include "core_module/src/ui/scanner/pavu_barcode_scanner.h"
#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/src/screen/refund/refund_qty_dialog_page_state.h"
#include "pos_module/src/screen/refund/refund_serial.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class PavuCheckbox;
}

namespace pos_module {

class RefundSerialQtyCubit;

// The refund quantity of a line with serial numbers: the cashier ticks the sold numbers that come
// back. A partial return of a bundle-sale line with serial-tracked items first asks for those
// items' numbers. Leaving without Confirm calls nothing.
class RefundSerialQtyDialog : public RefundQtyDialogPageState {
    Q_OBJECT
public:
    static constexpr const char* kScannerId = "refund_serial_qty_dialog";

    struct Params {
        data_module::OrderDetailInfoList orderDetail;
        std::optional<std::vector<RefundSerial>> serials;
        std::vector<data_module::RefundPromotionSerialSelection> promotionSelections;
        std::function<void(std::vector<RefundSerial>)> onSerialsConfirm;
        std::function<void(std::vector<data_module::RefundPromotionSerialSelection>)>
            onPromotionSerialsConfirm;
        core_module::PavuBarcodeScanner::Clock scanClock;  // tests; default: steady clock
    };

    explicit RefundSerialQtyDialog(Params params, QWidget* parent = nullptr);
    ~RefundSerialQtyDialog() override;

    // Over the root navigator.
    static QCoro::Task<void> open(Params params);

    RefundSerialQtyCubit* cubit() const { return cubit_.get(); }
    core_module::PavuBarcodeScanner* scanner() const { return scanner_; }
    core_module::PavuCheckbox* headerCheckbox() const { return headerBox_; }
    // The tick box of a shown row; none when the row is hidden.
    core_module::PavuCheckbox* rowCheckbox(const std::string& serialNo) const;
    int shownRowCount() const;
    bool isTyping() const { return typing_; }

    // Exactly when Confirm first asks for the bundle items' numbers.
    bool needsBundleSerials() const;
    QString confirmLabel() const;

    void search();
    void confirm();
    void onScanned(const QString& code);

private:
    void render();
    void renderRows();
    bool tickedUnchanged() const;
    QWidget* buildTable();

    Params params_;
    std::shared_ptr<RefundSerialQtyCubit> cubit_;
    core_module::PavuBarcodeScanner* scanner_ = nullptr;
    core_module::PavuCheckbox* headerBox_ = nullptr;
    QWidget* headerBoxHolder_ = nullptr;
    QWidget* rowsHolder_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    QWidget* confirm_ = nullptr;
    bool typing_ = false;
};

}  // namespace pos_module
