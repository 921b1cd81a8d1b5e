#pragma once

#include <string>

namespace erp_module {

// What the caption of a visit photo names: the visited customer and the sub-task.
struct ImgWaterInfo {
    std::string customerName;
    std::string subTaskName;

    bool operator==(const ImgWaterInfo&) const = default;
};

}  // namespace erp_module
