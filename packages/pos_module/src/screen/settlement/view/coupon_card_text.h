#pragma once

#include <QColor>
#include <QString>

namespace data_module {
struct OrderCoupon;
}

namespace pos_module {

// The coupon's colour on the ticket and the tint of its main part: green for cash coupons,
// orange-red for the others.
struct CouponCardColors {
    QColor coupon;
    QColor tint;
};
CouponCardColors couponCardColors(const data_module::OrderCoupon& coupon);

// The value on the ticket's stub: a discount coupon's rate ("10.5%", followed by the "OFF"
// suffix), any other coupon's amount as currency.
QString couponStubValue(const data_module::OrderCoupon& coupon);
// " OFF" for a discount coupon, else empty.
QString couponStubSuffix(const data_module::OrderCoupon& coupon);

// "start - end", "Valid until end", or empty without an end date.
QString couponValidityText(const data_module::OrderCoupon& coupon);
// "Available over ..." for a positive threshold, else empty.
QString couponThresholdText(const data_module::OrderCoupon& coupon);
// "Specific Products", "Specific Categories" or "All Products".
QString couponScopeName(const data_module::OrderCoupon& coupon);
// The distinct product or category names, first seen first, joined by ", ".
QString couponScopeDetail(const data_module::OrderCoupon& coupon);
// Whether the scope row opens a detail: every scope but 0 (a missing one too).
bool couponScopeExpandable(const data_module::OrderCoupon& coupon);

}  // namespace pos_module
