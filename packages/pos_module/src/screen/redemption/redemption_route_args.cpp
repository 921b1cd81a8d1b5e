/*
 * Turns the arguments of the redemption routes into text. Each method hands its class name and its
 * name and value pairs, in a fixed order, to the shared formatter, so the texts differ only in
 * their entries.
 */
#include "pos_module/src/screen/redemption/redemption_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

// An unset id is written as "null" here, before the value helper is reached.
QString RedemptionRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName,
        {{"key", core_module::routeArgsValue(key)},
         {"customerId", customerId ? core_module::routeArgsValue(*customerId) : QStringLiteral("null")},
         {"customerName", core_module::routeArgsValue(customerName)}});
}

QString RedeemDetailsRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"id", core_module::routeArgsValue(id)}, {"key", core_module::routeArgsValue(key)}});
}

// Goods and customer are told apart only as null or present: two different goods give the same
// text. Testing the pointers is enough for that, so the forward declarations in the header
// suffice.
QString RedeemSerialRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName,
        {{"key", core_module::routeArgsValue(key)},
         {"item", item ? QStringLiteral("Instance of 'GoodsEntity'") : QStringLiteral("null")},
         {"customer", customer ? QStringLiteral("Instance of 'MemberEntity'") : QStringLiteral("null")},
         {"serials", core_module::routeArgsValue(std::optional<QStringList>(serials))}});
}

QString RedeemSerialSelectRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"goodsId", core_module::routeArgsValue(goodsId)},
                     {"serials", core_module::routeArgsValue(std::optional<QStringList>(serials))}});
}

}  // namespace pos_module
