/*
 * Turns one coupon record into the texts and colours a ticket shows. Each function reads the
 * coupon and keeps no state, so they can be called in any order. The numeric coupon type picks the
 * colours and how the value is written, while the numeric scope type picks the scope's name, its
 * detail and whether that detail opens. Missing optional data gives an empty text, a zero value or
 * the general case.
 */
#include "pos_module/src/screen/settlement/view/coupon_card_text.h"

#include "core_base/src/helper/text_direction.h"
#include "pos_module/src/helper/utils/display_text.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QStringList>

namespace pos_module {

namespace {

constexpr int64_t kDiscountCoupon = 2;
constexpr int64_t kCashCoupon = 4;
constexpr int64_t kProductScope = 1;
constexpr int64_t kCategoryScope = 2;

bool isDiscountCoupon(const data_module::OrderCoupon& coupon) {
    return coupon.couponType == kDiscountCoupon;
}

QString couponDate(const data_module::CouponDateTime& date) {
    return formatDateWith(date.toDateTime(), config_module::Config::symbol().dateTimeFormat);
}

// Keeps the order of first appearance: Tea, Milk, Tea leaves Tea, Milk. The comparison is exact,
// so names differing in case both stay.
void addDistinct(QStringList& names, const std::optional<std::string>& name) {
    const QString text = QString::fromStdString(name.value_or(""));
    if (!names.contains(text)) names << text;
}

}  // namespace

// The values are ARGB; the leading FF makes both colours opaque.
CouponCardColors couponCardColors(const data_module::OrderCoupon& coupon) {
    if (coupon.couponType == kCashCoupon)
        return {QColor::fromRgba(0xFF008F1Au), QColor::fromRgba(0xFFE5F4E8u)};
    return {QColor::fromRgba(0xFFFE7E5Fu), QColor::fromRgba(0xFFFFEFEBu)};
}

// The percent sign is added before leftToRightRun, so number and sign form one run. A missing
// amount is written as zero in either branch.
QString couponStubValue(const data_module::OrderCoupon& coupon) {
    const auto& amount = coupon.deductionAmount;
    const auto text = amount ? std::optional<std::string_view>(*amount) : std::nullopt;
    if (isDiscountCoupon(coupon))
        return core_module::leftToRightRun(
            QString::fromStdString(core_module::decimalText(core_module::parseDecimalOrZero(text))) +
            QLatin1Char('%'));
    return core_module::formatCurrency(text ? text : std::optional<std::string_view>("0"));
}

// The leading space belongs to the suffix, so it can be put straight after the value.
QString couponStubSuffix(const data_module::OrderCoupon& coupon) {
    return isDiscountCoupon(coupon) ? QLatin1Char(' ') + pos_module::PosTexts::current().discount_off()
                                    : QString();
}

// The end date decides: a start date alone gives no text.
QString couponValidityText(const data_module::OrderCoupon& coupon) {
    if (!coupon.validEndTime) return {};
    const auto s = pos_module::PosTexts::current();
    const QString end = couponDate(*coupon.validEndTime);
    if (coupon.validStartTime)
        return formatWithArgs(s.valid_from_to(), {couponDate(*coupon.validStartTime), end});
    return formatWithArgs(s.valid_until(), {end});
}

// The null check must stay first, because the amount is dereferenced right after it.
QString couponThresholdText(const data_module::OrderCoupon& coupon) {
    if (!coupon.thresholdAmount || !data_module::isPositiveAmount(*coupon.thresholdAmount)) return {};
    return formatWithArgs(pos_module::PosTexts::current().available_over(),
                          {core_module::formatCurrency(std::string_view(*coupon.thresholdAmount))});
}

QString couponScopeName(const data_module::OrderCoupon& coupon) {
    const auto s = pos_module::PosTexts::current();
    // A missing scope becomes -1 and lands in the default case, as does every number other than 1
    // and 2.
    switch (coupon.itemScopeType.value_or(-1)) {
        case kProductScope:
            return s.specific_products();
        case kCategoryScope:
            return s.specific_categories();
        default:
            return s.all_products();
    }
}

// A scope other than 1 or 2 leaves the list empty, and joining it gives an empty string.
QString couponScopeDetail(const data_module::OrderCoupon& coupon) {
    QStringList names;
    if (coupon.itemScopeType == kProductScope)
        for (const auto& item : coupon.items) addDistinct(names, item.goodsName);
    if (coupon.itemScopeType == kCategoryScope)
        for (const auto& category : coupon.categories) addDistinct(names, category.categoryName);
    return names.join(QStringLiteral(", "));
}

// An empty optional is unequal to any value, so a missing scope gives true without a check of its
// own.
bool couponScopeExpandable(const data_module::OrderCoupon& coupon) {
    return coupon.itemScopeType != int64_t{0};
}

}  // namespace pos_module
