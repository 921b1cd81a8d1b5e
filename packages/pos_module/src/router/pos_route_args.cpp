/*
 * Renders the argument objects of the POS routes as text, one toString per class. Each passes its
 * kClassName and a list of name/value pairs to posRouteArgsText, after posRouteArgsValue or a
 * local rule has turned the values into strings. The pairs are written by hand, so a field added
 * to a struct in the header stays out of the text until it is added here too. The methods only
 * read their own object and share no state.
 */
#include "pos_module/src/router/pos_route_args.h"

namespace pos_module {

QString InventoryReportDetailRouteArgs::toString() const {
    // Stays "null" when the route carries no parameter object, which differs from a parameter
    // whose two ids are both empty.
    QString shown = QStringLiteral("null");
    if (parameter) {
        // Tests whether the optional holds a value, not the number itself, so an id of 0 prints as
        // 0 and only a missing id prints as null.
        const auto id = [](const std::optional<int64_t>& value) {
            return value ? QString::number(*value) : QStringLiteral("null");
        };
        // With goodsId 12 and no goodStockId this gives "InventoryReportParameter(goodsId: 12,
        // goodStockId: null)". Both texts go into one arg call, which fills %1 and %2 in a single
        // pass.
        shown = QStringLiteral("InventoryReportParameter(goodsId: %1, goodStockId: %2)")
                    .arg(id(parameter->goodsId), id(parameter->goodStockId));
    }
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"parameter", shown}});
}

QString PosRefundDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"id", posRouteArgsValue(id)}});
}

QString PosRefundEditRouteArgs::toString() const {
    // The sale order's id is a plain QString and goes in as it is; the optional fields go through
    // posRouteArgsValue, since they may hold nothing.
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)},
                                         {"id", id},
                                         {"goodsQtyMap", posRouteArgsValue(goodsQtyMap)},
                                         {"serverTime", posRouteArgsValue(serverTime)}});
}

QString PosOrderDetailRouteArgs::toString() const {
    // Here id comes before key, unlike in most classes of this file; the pairs follow the field
    // order of the struct.
    return posRouteArgsText(kClassName, {{"id", id}, {"key", posRouteArgsValue(key)}});
}

QString ReceiptEditRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"id", posRouteArgsValue(id)}});
}

QString ReceiptDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"id", posRouteArgsValue(id)}});
}

QString OrderVerificationRouteArgs::toString() const {
    return posRouteArgsText(
        kClassName, {{"key", posRouteArgsValue(key)}, {"showAllStatus", posRouteArgsValue(showAllStatus)}});
}

QString OrderVerificationDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"id", posRouteArgsValue(id)},
                                         {"canEditor", posRouteArgsValue(canEditor)},
                                         {"key", posRouteArgsValue(key)}});
}

QString RedemptionRouteArgs::toString() const {
    // customerId is unwrapped only after the test, and a missing one is spelled out as null. An id
    // of 0 still counts as present.
    return posRouteArgsText(
        kClassName, {{"key", posRouteArgsValue(key)},
                     {"customerId", customerId ? posRouteArgsValue(*customerId) : QStringLiteral("null")},
                     {"customerName", posRouteArgsValue(customerName)}});
}

QString RedeemDetailsRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"id", posRouteArgsValue(id)}, {"key", posRouteArgsValue(key)}});
}

QString RedeemSerialRouteArgs::toString() const {
    // The goods and the member are shown by a fixed type text or null, so none of their fields
    // reach the output and the forward declarations in the header are enough. The serials are
    // wrapped in an optional that always holds a list, so an empty list is passed as an empty list
    // and not as an absent one.
    return posRouteArgsText(
        kClassName,
        {{"key", posRouteArgsValue(key)},
         {"item", item ? QStringLiteral("Instance of 'GoodsEntity'") : QStringLiteral("null")},
         {"customer", customer ? QStringLiteral("Instance of 'MemberEntity'") : QStringLiteral("null")},
         {"serials", posRouteArgsValue(std::optional<QStringList>(serials))}});
}

QString RedeemSerialSelectRouteArgs::toString() const {
    // goodsId is a plain integer with default 0, so an unset one is passed on as 0 and never as
    // null.
    return posRouteArgsText(kClassName,
                            {{"key", posRouteArgsValue(key)},
                             {"goodsId", posRouteArgsValue(goodsId)},
                             {"serials", posRouteArgsValue(std::optional<QStringList>(serials))}});
}

}  // namespace pos_module
