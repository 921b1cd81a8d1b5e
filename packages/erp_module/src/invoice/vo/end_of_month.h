#pragma once

class QDateTime;

namespace erp_module {

// The last day of the date's month at 23:59:59, in the date's own time zone.
QDateTime endOfMonth(const QDateTime& date);

}  // namespace erp_module
