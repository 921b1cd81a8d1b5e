/*
 * Asks for a refund's day through the shared calendar and reads the start of the financial period
 * from the session, each giving an empty optional when there is no answer.
 */
#include "pos_module/src/screen/refund/refund_day_picker.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "pos_module/src/repository/pos_session.h"

namespace pos_module {

QCoro::Task<std::optional<QDate>> pickRefundDay(QPointer<QWidget> context, QDate current,
                                                std::optional<QDate> firstDay, QDate lastDay) {
    core_module::ShowCalendarViewOptions options{.firstDay = firstDay,
                                                 .lastDay = lastDay,
                                                 .mode = core_module::PavuCalendarMode::single,
                                                 .rangeEndDay = current};
    auto picking = core_module::showCalendarView(context, current, current, options);
    const auto picked = co_await std::move(picking);
    if (!picked) co_return std::nullopt;
    // Single mode still answers with a range, so the picked day is its start, with the time of day
    // dropped.
    co_return picked->rangeStartDay.date();
}

std::optional<std::string> sessionFinancialStart() {
    const auto session = core_module::DI::tryGet<PosSession>();
    return session ? session->financialStart() : std::nullopt;
}

}  // namespace pos_module
