#pragma once

namespace erp_module {

// Asks the ERP dashboard on EventHub to reload the signed-in user's information (after a company
// switch) and lay its tabs out again.
struct SyncUserInfoEvent {};

}  // namespace erp_module
