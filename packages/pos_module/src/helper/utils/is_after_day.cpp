#include "pos_module/src/helper/utils/is_after_day.h"

#include <chrono>

namespace pos_module {

bool isAfterDay(data_module::LocalDateTime time, data_module::LocalDateTime other) {
    return std::chrono::floor<std::chrono::days>(time) > std::chrono::floor<std::chrono::days>(other);
}

}  // namespace pos_module
