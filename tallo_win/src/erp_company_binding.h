#pragma once

namespace tallo_win {

// Registers the ERP documents' view of the signed-in company over the user module's session.
void registerErpCompanySource();

}  // namespace tallo_win
