#pragma once

#include <cstdint>
#include <string>

namespace pos_module {

// The ids of the registered PosSession; without one, 0 and an empty text.
int64_t sessionStoreId();
std::string sessionCompanyId();

}  // namespace pos_module
