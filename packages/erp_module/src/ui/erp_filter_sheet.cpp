/*
 * The parts of the filter sheet that don't depend on the filter's type, kept out of the header's
 * template: date text, whole-day ranges and closing.
 */
#include "erp_module/src/ui/erp_filter_sheet.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_module/src/ui/common/route_host.h"

namespace erp_module {

// No date gives an empty text, which leaves the range's box blank.
QString erpFilterDateText(const std::optional<QDateTime>& date) {
    if (!date) return {};
    // a company without a date format still shows the chosen day
    const QString& pattern = config_module::Config::symbol().dateTimeFormat;
    return pattern.isEmpty() ? core_module::displayDateAs(*date, core_module::AppDateFormat::format4)
                             : core_module::displayDateOrEmpty(*date, pattern);
}

void erpFilterTakeDays(const core_module::PavuCalendarResult& pick, std::optional<QDateTime>& start,
                       std::optional<QDateTime>& end) {
    // Both ends are overwritten. A pick of 3 to 7 May runs from the start of 3 May to the end of 7
    // May, so records made during the last day still fall inside.
    start = core_module::startOfDay(pick.rangeStartDay);
    end = core_module::endOfDay(pick.rangeEndDay);
}

void erpFilterSheetClose(QWidget* sheet) {
    core_module::RouteHost::pop(sheet);
}

}  // namespace erp_module
