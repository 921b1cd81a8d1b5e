#pragma once

#include "service_module/src/pos/open_store_payment.h"

#include "pos_module/src/ui/painted_box.h"

#include <functional>
#include <optional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// One payment method of the store with its sub-methods. Online methods without a network show
// "No service" and take no taps; a method with sub-methods is picked through them only.
class PaymentCell : public PaintedBox {
    Q_OBJECT
public:
    struct Params {
        service_module::OpenStorePayment payment;
        std::optional<qint64> selectedId;
        bool connectedNetwork = true;
        std::function<void(const service_module::OpenStorePayment&)> onTap;
    };

    explicit PaymentCell(Params params, QWidget* parent = nullptr);
    void update(Params params);

    zu_devora_zar::SingleGestureDetector* methodRow() const { return methodRow_; }
    // The sub-method rows, in order.
    std::vector<zu_devora_zar::SingleGestureDetector*> subRows() const;
    bool showsNoService() const;
    // The tick of a sub-method row: "images/circle_checkbox_selected.svg" or "..._normal.svg".
    QString tickOf(int subRow) const;

private:
    void rebuild();
    bool usable() const;

    Params params_;
    zu_devora_zar::SingleGestureDetector* methodRow_ = nullptr;
    QWidget* body_ = nullptr;
};

// The method's icon (a network picture, the payment placeholder when there is none).
QWidget* paymentIcon(const QString& url, int side);

}  // namespace pos_module
