/*
 * Builds the text form of route arguments: erpRouteArgsValue() turns an optional field into text,
 * and erpRouteArgsText() joins the name and value pairs in the order given.
 */
#include "erp_module/src/route/erp_route_args.h"

#include <QStringList>

#include <initializer_list>

namespace erp_module {

QString erpRouteArgsValue(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

QString erpRouteArgsValue(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// An empty field list gives the class name followed by "{}".
QString erpRouteArgsText(const char* className,
                         std::initializer_list<std::pair<const char*, QString>> fields) {
    QStringList parts;
    for (const auto& [name, value] : fields)
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + value;
    return QString::fromLatin1(className) + QLatin1Char('{') + parts.join(QStringLiteral(", ")) +
           QLatin1Char('}');
}

}  // namespace erp_module
