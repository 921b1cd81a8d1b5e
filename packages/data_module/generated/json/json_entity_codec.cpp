#include "data_module/generated/json/json_entity_codec.h"

namespace data_module::json::codec {

// 2024-03-05T14:07:09.120Z: milliseconds always, "Z" for a UTC time.
std::string dateTimeText(const QDateTime& time) {
    QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (time.timeSpec() == Qt::UTC) text += QLatin1Char('Z');
    return text.toStdString();
}

}  // namespace data_module::json::codec
