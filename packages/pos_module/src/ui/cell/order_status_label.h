#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// An order's status as shown in lists: 1 uncompleted, 2 completed, 3 canceled, else "--".
QString orderStatusLabel(std::optional<int64_t> status);

}  // namespace pos_module
