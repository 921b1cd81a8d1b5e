#pragma once

#include <cstdint>
#include <string>

namespace erp_module {

// A price level of the enterprise; lines carry their price in each level (SkuDataLevePriceData).
struct PriceGradeEntity {
    int64_t id = 0;
    std::string name;

    bool operator==(const PriceGradeEntity&) const = default;
};

}  // namespace erp_module
