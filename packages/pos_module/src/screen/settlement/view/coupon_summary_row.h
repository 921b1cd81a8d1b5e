#pragma once

#include "data_module/src/entity/order_coupon_entity.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// The "Coupon:" line of the settlement headers: the applied coupon with its amount and a clear
// icon, or a prompt to choose one. Opening the coupons needs the network; clearing does not.
class CouponSummaryRow : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<data_module::OrderCoupon> selectedCoupon;
        std::string couponAmount = "0";
        bool connectedNetwork = true;
        std::function<void()> onOpen;
        std::function<void()> onClear;
    };

    explicit CouponSummaryRow(Params params, QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* row() const { return row_; }
    // Null without a selected coupon.
    zu_devora_zar::SingleGestureDetector* clearIcon() const { return clear_; }
    // What the row shows after "Coupon:".
    QString valueText() const { return valueText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* couponContent();
    QWidget* promptContent();
    void open();

    Params params_;
    zu_devora_zar::SingleGestureDetector* row_;
    zu_devora_zar::SingleGestureDetector* clear_ = nullptr;
    QString valueText_;
};

}  // namespace pos_module
