#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"

#include <QDateTime>

namespace pos_module {

// The device's wall-clock time as a local QDateTime and back, to the millisecond.
QDateTime toQDateTime(data_module::LocalDateTime time);
data_module::LocalDateTime fromQDateTime(const QDateTime& value);

}  // namespace pos_module
