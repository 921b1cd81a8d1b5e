#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"

namespace pos_module {

// Fired on the event bus after every server-time synchronisation: the time the counter now
// follows, as this device's wall-clock time.
struct GetServerTimeEvent {
    data_module::LocalDateTime time;
};

}  // namespace pos_module
