#include "pos_module/src/screen/redemption/redemption_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString RedemptionRouteArgs::toString() const {
    return posRouteArgsText(
        kClassName, {{"key", posRouteArgsValue(key)},
                     {"customerId", customerId ? posRouteArgsValue(*customerId) : QStringLiteral("null")},
                     {"customerName", posRouteArgsValue(customerName)}});
}

QString RedeemDetailsRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"id", posRouteArgsValue(id)}, {"key", posRouteArgsValue(key)}});
}

QString RedeemSerialRouteArgs::toString() const {
    return posRouteArgsText(
        kClassName,
        {{"key", posRouteArgsValue(key)},
         {"item", item ? QStringLiteral("Instance of 'GoodsEntity'") : QStringLiteral("null")},
         {"customer", customer ? QStringLiteral("Instance of 'MemberEntity'") : QStringLiteral("null")},
         {"serials", posRouteArgsValue(std::optional<QStringList>(serials))}});
}

QString RedeemSerialSelectRouteArgs::toString() const {
    return posRouteArgsText(kClassName,
                            {{"key", posRouteArgsValue(key)},
                             {"goodsId", posRouteArgsValue(goodsId)},
                             {"serials", posRouteArgsValue(std::optional<QStringList>(serials))}});
}

}  // namespace pos_module
