#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/order_coupon_entity.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
class CustomPopup;
}

namespace pos_module {

class CouponSummaryRow;
class ShakeScaleText;

// The top of the desktop settlement: the amount to pay, its make-up (totals, and the tax with its
// summary popup or the tax-free amount) and the coupon line. Shows exactly what it is given.
class SettlementHeaderSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 495;

    struct Params {
        std::string actualAmount = "0";
        std::string totalAmount = "0";
        std::string discountAmount = "0";
        std::string orderDiscountAmount = "0";
        std::string totalTaxAmount = "0";
        std::string exemptAmount = "0";
        bool isExempt = false;
        std::vector<data_module::SkuItem> items;
        bool hasCoupons = false;
        std::optional<data_module::OrderCoupon> selectedCoupon;
        std::string couponAmount = "0";
        bool connectedNetwork = true;
        std::function<void()> onSelectCoupon;
        std::function<void()> onDeleteCoupon;
    };

    explicit SettlementHeaderSection(Params params, QWidget* parent = nullptr);

    ShakeScaleText* amountText() const { return amount_; }
    // The label and value texts of the grey card, top to bottom.
    QStringList cardTexts() const;
    // Null when exempt.
    core_module::CustomPopup* taxPopup() const { return taxPopup_; }
    // Null without coupons.
    CouponSummaryRow* couponRow() const { return couponRow_; }

private:
    QWidget* taxRow(QWidget* parent);

    Params params_;
    ShakeScaleText* amount_ = nullptr;
    QWidget* card_ = nullptr;
    core_module::CustomPopup* taxPopup_ = nullptr;
    CouponSummaryRow* couponRow_ = nullptr;
};

}  // namespace pos_module
