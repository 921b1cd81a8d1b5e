#pragma once

#include <cstdint>
#include <string>

namespace erp_module {

// The price of a goods unit in one price grade, as the server sends it (a floating-point number).
struct SkuDataLevePriceData {
    std::string name;
    int64_t id = 0;  // the price grade
    double price = 0;

    bool operator==(const SkuDataLevePriceData&) const = default;
};

}  // namespace erp_module
