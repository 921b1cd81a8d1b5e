#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/order_coupon_entity.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
class CustomPopup;
}

namespace pos_module {

class CouponSummaryRow;

// The summary card at the top of the mobile settlement: the amount to pay, the totals, the tax
// (with its summary popup) or the tax-free amount, the coupon line, the balance due and the
// points to use. Shows exactly its inputs.
class SettlementHeader : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        std::string amountToPay = "0";
        std::string discountAmount = "0";
        std::string orderDiscountAmount = "0";  // only for the tax popup
        std::string totalAmount = "0";
        std::string totalTaxAmount = "0";
        std::string taxFreeAmount = "0";
        bool exempt = false;
        std::vector<data_module::SkuItem> cartLines;
        bool showPoints = false;
        int64_t pointsToUse = 0;
        std::string pointsDeductionAmount = "0";
        std::function<void()> onEditPoints;
        bool showBalanceDue = false;
        std::string balanceDue = "0";
        bool showCouponRow = false;
        std::optional<data_module::OrderCoupon> selectedCoupon;
        std::string couponAmount = "0";
        bool connectedNetwork = true;
        std::function<void()> onOpenCoupons;
        std::function<void()> onClearCoupon;
    };

    explicit SettlementHeader(Params params, QWidget* parent = nullptr);

    // The texts of the shown lines, top to bottom (label, value, label, value ...).
    QStringList lineTexts() const;
    // Null when exempt.
    core_module::CustomPopup* taxPopup() const { return taxPopup_; }
    CouponSummaryRow* couponRow() const { return couponRow_; }
    // Null unless the points card is shown.
    QWidget* pointsCard() const { return pointsCard_; }
    QWidget* pointsEditButton() const { return pointsEdit_; }
    QWidget* balanceCard() const { return balanceCard_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* taxLine();
    QWidget* pointsRow();
    QWidget* balanceRow();

    Params params_;
    core_module::CustomPopup* taxPopup_ = nullptr;
    CouponSummaryRow* couponRow_ = nullptr;
    QWidget* pointsCard_ = nullptr;
    QWidget* pointsEdit_ = nullptr;
    QWidget* balanceCard_ = nullptr;
};

}  // namespace pos_module
