#include "pos_module/src/helper/utils/local_date_time_qt.h"

namespace pos_module {

QDateTime toQDateTime(data_module::LocalDateTime time) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<milliseconds>(time - day)};
    return QDateTime(QDate(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))),
                     QTime(int(clock.hours().count()), int(clock.minutes().count()),
                           int(clock.seconds().count()), int(clock.subseconds().count())));
}

data_module::LocalDateTime fromQDateTime(const QDateTime& value) {
    using namespace std::chrono;
    const QDate date = value.date();
    const QTime time = value.time();
    const local_days day{year{date.year()} / month{unsigned(date.month())} / unsigned(date.day())};
    return data_module::LocalDateTime(day) + hours{time.hour()} + minutes{time.minute()} +
           seconds{time.second()} + milliseconds{time.msec()};
}

}  // namespace pos_module
