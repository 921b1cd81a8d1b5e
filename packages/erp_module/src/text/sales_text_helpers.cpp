/*
 * Reads a date strictly by parsing it, printing it again and refusing any text that does not come
 * back the same, such as one with an impossible day.
 */
#include "erp_module/src/text/sales_text_helpers.h"

#include <QString>

namespace erp_module {

std::optional<QDateTime> parseDateTimeText(std::string_view text) {
    const QString written = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QDateTime read = QDateTime::fromString(written, pattern);
    if (!read.isValid() || read.toString(pattern) != written) return std::nullopt;
    read.setTimeSpec(Qt::LocalTime);
    return read;
}

}  // namespace erp_module
