/*
 * Writes request dates through one shared format, so the bounds of a day and single moments look
 * alike.
 */
#include "erp_module/src/text/erp_request_date_text.h"

#include "core_base/src/helper/app_date_format.h"

#include <QTime>

namespace erp_module {

std::string erpRequestDateTimeText(const QDateTime& dateTime) {
    return core_module::formatAs(dateTime, core_module::AppDateFormat::format6).toStdString();
}

std::string erpDayStartText(const QDate& day) {
    return erpRequestDateTimeText(QDateTime(day, QTime(0, 0, 0)));
}

std::string erpDayEndText(const QDate& day) {
    // The format stops at seconds, so the milliseconds are cut, not rounded into the next day.
    return erpRequestDateTimeText(QDateTime(day, QTime(23, 59, 59, 999)));
}

}  // namespace erp_module
