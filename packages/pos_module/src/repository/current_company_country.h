#pragma once

#include <cstdint>

namespace pos_module {

// The signed-in company's country id, 0 when there is no session, company or country. The online
// payments default their country to it.
int64_t currentCompanyCountryId();

}  // namespace pos_module
