#pragma once

#include <QString>

namespace data_module {
struct OrderCoupon;
}

namespace pos_module {

// The coupon's kind as a localised label: threshold (6), cash (4), otherwise discount.
QString typeLabel(const data_module::OrderCoupon& coupon);

// The coupon's value and condition as a localised sentence. A discount coupon's deduction is its
// rate, shown with "%" and never as money.
QString valueText(const data_module::OrderCoupon& coupon);

}  // namespace pos_module
