#pragma once

#include <cstdint>
#include <string>

namespace erp_module {

// A warehouse goods are shipped from.
struct WarehouseEntity {
    int64_t id = 0;
    std::string name;

    bool operator==(const WarehouseEntity&) const = default;
};

}  // namespace erp_module
