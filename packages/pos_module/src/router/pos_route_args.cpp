#include "pos_module/src/router/pos_route_args.h"

namespace pos_module {

QString posRouteArgsText(const char* className,
                         std::initializer_list<std::pair<const char*, QString>> fields) {
    QStringList parts;
    for (const auto& [name, value] : fields)
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + value;
    return QString::fromLatin1(className) + QLatin1Char('{') + parts.join(QStringLiteral(", ")) +
           QLatin1Char('}');
}

QString posRouteArgsValue(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("null");
}

QString posRouteArgsValue(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString posRouteArgsValue(int64_t value) {
    return QString::number(value);
}

QString posRouteArgsValue(const std::optional<QStringList>& list) {
    if (!list) return QStringLiteral("null");
    return QLatin1Char('[') + list->join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString posRouteArgsValue(const std::optional<std::vector<int64_t>>& list) {
    if (!list) return QStringLiteral("null");
    QStringList parts;
    for (const auto id : *list) parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString PosRefundDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"id", posRouteArgsValue(id)}});
}

QString PosRefundEditRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)},
                                         {"id", id},
                                         {"goodsQtyMap", posRouteArgsValue(goodsQtyMap)},
                                         {"serverTime", posRouteArgsValue(serverTime)}});
}

QString PosOrderDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"id", id}, {"key", posRouteArgsValue(key)}});
}

QString PosSerialDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"serial", posRouteArgsValue(std::optional<QStringList>(serial))},
                                         {"key", posRouteArgsValue(key)}});
}

QString GoodsMulSpecRouteArgs::toString() const {
    return posRouteArgsText(kClassName,
                            {{"key", posRouteArgsValue(key)}, {"goodsId", posRouteArgsValue(goodsId)}});
}

QString MemberListRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"selectedMode", posRouteArgsValue(selectedMode)},
                                         {"supportOrder", posRouteArgsValue(supportOrder)},
                                         {"multiple", posRouteArgsValue(multiple)},
                                         {"selectedIds", posRouteArgsValue(selectedIds)},
                                         {"key", posRouteArgsValue(key)}});
}

QString MemberCouponListRouteArgs::toString() const {
    return posRouteArgsText(kClassName,
                            {{"memberId", posRouteArgsValue(memberId)}, {"key", posRouteArgsValue(key)}});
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

QString RedeemDetailsRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"id", posRouteArgsValue(id)}, {"key", posRouteArgsValue(key)}});
}

}  // namespace pos_module
