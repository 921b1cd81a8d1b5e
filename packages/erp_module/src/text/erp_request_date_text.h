#pragma once

// The date texts ERP request bodies carry.

#include <QDate>
#include <QDateTime>

#include <string>

namespace erp_module {

// A request date: "yyyy-MM-dd HH:mm:ss" in English digits.
std::string erpRequestDateTimeText(const QDateTime& dateTime);
// The day at 00:00:00, and the day at 23:59:59.999 written to the second.
std::string erpDayStartText(const QDate& day);
std::string erpDayEndText(const QDate& day);

}  // namespace erp_module
