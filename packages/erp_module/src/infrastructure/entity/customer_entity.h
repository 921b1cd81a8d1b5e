#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// A customer of ERP sales documents, with the salesperson who looks after it when it has one.
struct CustomerEntity {
    int64_t id = 0;
    std::string name;
    std::optional<int64_t> salesmanId;
    std::optional<std::string> salesmanName;

    bool operator==(const CustomerEntity&) const = default;
};

}  // namespace erp_module
