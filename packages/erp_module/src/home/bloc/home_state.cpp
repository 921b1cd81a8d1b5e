/*
 * Works out the first and last moment of a home period as text, and writes a HomeState out as
 * text. homeDateRangeOf refuses an index outside the nine choices before it asks homeRangeStart
 * for the first day, so the helper's empty date is never formatted. Nothing here reads the clock:
 * the caller passes the moment in.
 */
#include "erp_module/src/home/bloc/home_state.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/helper/app_date_format.h"

namespace erp_module {

namespace {

QDate homeRangeStart(int index, const QDate& today) {
    switch (index) {
        case 0:
            return today;
        case 1:
            // On a Wednesday (3) this steps back 2 days, on a Monday none.
            return today.addDays(1 - today.dayOfWeek());  // Monday is 1, Sunday 7
        case 2:
            return QDate(today.year(), today.month(), 1);
        case 3:
            // Whole-number division finds the quarter's first month: August gives 7 / 3 * 3 + 1 =
            // 7, July.
            return QDate(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
        case 4:
            return QDate(today.year(), 1, 1);
        case 5:
            // Today stays the end of the range, so on 10 March it runs from 3 to 10 March, eight
            // dates.
            return today.addDays(-7);
        case 6:
            return today.addDays(-30);
        case 7:
            return today.addDays(-90);
        case 8:
            return today.addDays(-365);
        default:
            return {};
    }
}

const char* loadingStatusText(LoadingStatus status) {
    switch (status) {
        case LoadingStatus::loading:
            return "loading";
        case LoadingStatus::ok:
            return "ok";
        case LoadingStatus::error:
            return "error";
    }
    return "";
}

}  // namespace

core_module::Either<QString, DateRange> homeDateRangeOf(int index, const QDateTime& now) {
    if (index < 0 || index >= kHomeDateChoiceCount)
        return core_module::Left(QStringLiteral("无效的 index: %1").arg(index));
    const QDate today = now.date();
    // written from the calendar day: a midnight the clocks skip still reads 00:00:00
    const auto day = [](const QDate& date) {
        return core_module::formatAs(QDateTime(date, QTime(12, 0)), core_module::AppDateFormat::format4);
    };
    return core_module::Right(DateRange{day(homeRangeStart(index, today)) + QStringLiteral(" 00:00:00"),
                                        day(today) + QStringLiteral(" 23:59:59")});
}

QString HomeState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const service_module::OpenCompany& company) { return company.id; },
            [](LoadingStatus status) { return QString::fromLatin1(loadingStatusText(status)); },
            [](const std::vector<CustomerSaleRankEntity>& ranks) { return QString::number(ranks.size()); }});
}

}  // namespace erp_module
