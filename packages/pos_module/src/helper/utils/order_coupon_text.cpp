#include "pos_module/src/helper/utils/order_coupon_text.h"

#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"

namespace pos_module {

namespace {

constexpr int64_t kCashCouponType = 4;
constexpr int64_t kThresholdCouponType = 6;

QString couponMoney(const std::optional<std::string>& amount) {
    return amount ? core_module::formatCurrency(std::string_view(*amount))
                  : core_module::formatCurrency(std::nullopt);
}

QString couponRate(const std::optional<std::string>& rate) {
    const auto text = rate ? std::optional<std::string_view>(*rate) : std::nullopt;
    return core_module::leftToRightRun(
        QString::fromStdString(core_module::decimalText(core_module::parseDecimalOrZero(text))) +
        QLatin1Char('%'));
}

}  // namespace

QString typeLabel(const data_module::OrderCoupon& coupon) {
    const auto s = pos_module::PosTexts::current();
    switch (coupon.couponType.value_or(0)) {
        case kThresholdCouponType:
            return s.threshold_coupon();
        case kCashCouponType:
            return s.cash_coupon();
        default:
            return s.discount_coupon();
    }
}

QString valueText(const data_module::OrderCoupon& coupon) {
    const auto s = pos_module::PosTexts::current();
    switch (coupon.couponType.value_or(0)) {
        case kCashCouponType:
            return formatWithArgs(s.deduct_amount(), {couponMoney(coupon.deductionAmount)});
        case kThresholdCouponType:
            return formatWithArgs(s.minimum_spend_deduct(),
                                  {couponMoney(coupon.thresholdAmount), couponMoney(coupon.deductionAmount)});
        default:
            return formatWithArgs(s.minimum_spend_discount_rate(),
                                  {couponMoney(coupon.thresholdAmount), couponRate(coupon.deductionAmount)});
    }
}

}  // namespace pos_module
