#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// The shown name of a document's delivery method: 1 "Delivery", 2 "Pickup", any other "--".
QString deliveryMethodText(int64_t method);

// The server's own description when it sent one; else the name of the method code; "--" without
// either, so a document kept with only its code still reads as what was chosen.
QString deliveryMethodText(const std::optional<std::string>& description, std::optional<int64_t> method);

}  // namespace erp_module
