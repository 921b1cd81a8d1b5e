/*
 * Builds the text form of route arguments: each routeArgsValue overload renders one field type,
 * and routeArgsText joins the rendered fields behind the class name.
 */
#include "core_module/src/router/route_args.h"

namespace core_module {

QString routeArgsText(const char* className, std::initializer_list<std::pair<const char*, QString>> fields) {
    QStringList parts;
    for (const auto& [name, value] : fields)
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + value;
    // For class "A" with key "null" and id "7" this gives "A{key: null, id: 7}"; without fields it
    // gives "A{}".
    return QString::fromLatin1(className) + QLatin1Char('{') + parts.join(QStringLiteral(", ")) +
           QLatin1Char('}');
}

QString routeArgsValue(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

QString routeArgsValue(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString routeArgsValue(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString routeArgsValue(int64_t value) {
    return QString::number(value);
}

QString routeArgsValue(const std::optional<QStringList>& list) {
    // An absent list reads "null" but an empty one "[]", so the two stay distinct in the text.
    if (!list) return QStringLiteral("null");
    return QLatin1Char('[') + list->join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString routeArgsValue(const std::optional<std::vector<int64_t>>& list) {
    if (!list) return QStringLiteral("null");
    QStringList parts;
    for (const auto id : *list) parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace core_module
