/*
 * Builds the log text of route arguments: posRouteArgsValue turns each field into text, and
 * posRouteArgsText joins those texts with their names.
 */
#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString posRouteArgsText(const char* className,
                         std::initializer_list<std::pair<const char*, QString>> fields) {
    QStringList parts;
    for (const auto& [name, value] : fields)
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + value;
    return QString::fromLatin1(className) + QLatin1Char('{') + parts.join(QStringLiteral(", ")) +
           QLatin1Char('}');
}

// An absent text prints as null, while an empty one prints as nothing after the colon.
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

// Absent and empty lists stay apart: no list gives "null", an empty one "[]", and the ids 3 and 7
// give "[3, 7]".
QString posRouteArgsValue(const std::optional<std::vector<int64_t>>& list) {
    if (!list) return QStringLiteral("null");
    QStringList parts;
    for (const auto id : *list) parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace pos_module
