#pragma once

#include <cstdint>
#include <string>

namespace erp_module {

// An employee of the company, chosen as the salesperson of a document.
struct EmployeeEntity {
    int64_t id = 0;
    std::string name;
    std::string number;

    bool operator==(const EmployeeEntity&) const = default;
};

}  // namespace erp_module
