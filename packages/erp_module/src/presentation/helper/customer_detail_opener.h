#pragma once

#include <cstdint>
#include <optional>

namespace erp_module {

// Pushes the customer detail of the id; does nothing without one (or without a navigator).
void openCustomerDetail(std::optional<int64_t> customerId);

}  // namespace erp_module
