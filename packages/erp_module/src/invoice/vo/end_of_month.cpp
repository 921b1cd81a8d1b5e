/*
 * Moves a date to its month's last second: 10 February 2024 14:30 becomes 29 February 2024
 * 23:59:59.
 */
#include "erp_module/src/invoice/vo/end_of_month.h"

#include <QDateTime>

namespace erp_module {

QDateTime endOfMonth(const QDateTime& date) {
    const QDate day = date.date();
    const QDate last(day.year(), day.month(), day.daysInMonth());
    QDateTime end = date;
    end.setDate(last);
    end.setTime(QTime(23, 59, 59));
    return end;
}

}  // namespace erp_module
