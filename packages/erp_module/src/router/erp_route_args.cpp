/*
 * Gives the ERP route argument classes their text form. Each toString() lists its fields in
 * declaration order with key last and leaves the class name, separators and braces to
 * erpRouteArgsText(). Optional ids and keys go through erpRouteArgsValue(), while plain numbers
 * and flags are converted in place.
 */
#include "erp_module/src/router/erp_route_args.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace erp_module {

QString erpRouteArgsValue(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

QString erpRouteArgsValue(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString erpRouteArgsText(const char* className,
                         std::initializer_list<std::pair<const char*, QString>> fields) {
    QStringList parts;
    // Values are inserted as they are, without quoting or escaping, so a comma inside a value
    // looks like a field separator.
    for (const auto& [name, value] : fields)
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + value;
    return QString::fromLatin1(className) + QLatin1Char('{') + parts.join(QStringLiteral(", ")) +
           QLatin1Char('}');
}

QString GoodsDetailRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"goodsID", QString::number(goodsID)}, {"key", erpRouteArgsValue(key)}});
}

// Shows only whether goods are carried, since GoodsInfoV3Entity is just forward declared in the
// header and its fields cannot be read from here.
QString GoodsPriceInventoryRouteArgs::toString() const {
    return erpRouteArgsText(
        kClassName, {{"goodsInfo",
                      goodsInfo ? QStringLiteral("Instance of 'GoodsInfoV3Entity'") : QStringLiteral("null")},
                     {"key", erpRouteArgsValue(key)}});
}

QString GoodsCreateEditRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"goodsId", erpRouteArgsValue(goodsId)}, {"key", erpRouteArgsValue(key)}});
}

// The flag is spelled out because QString::number() would print it as 1 or 0.
QString HomeRouteArgs::toString() const {
    return erpRouteArgsText(
        kClassName, {{"noPermission", noPermission ? QStringLiteral("true") : QStringLiteral("false")},
                     {"key", erpRouteArgsValue(key)}});
}

QString ShippingAddressEditRouteArgs::toString() const {
    // dump() without an indent keeps the address on one line, as JSON with its own braces inside
    // the outer ones.
    const QString address = data ? QString::fromStdString(data->toJson().dump()) : QStringLiteral("null");
    return erpRouteArgsText(kClassName,
                            {{"customerId", QString::number(customerId)},
                             {"data", address},
                             {"isDefault", isDefault ? QStringLiteral("true") : QStringLiteral("false")},
                             {"key", erpRouteArgsValue(key)}});
}

}  // namespace erp_module
