#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"

namespace pos_module {

// Whether the calendar day (year, month, day in local time) of `time` comes after that of `other`;
// the time of day does not count.
bool isAfterDay(data_module::LocalDateTime time, data_module::LocalDateTime other);

}  // namespace pos_module
