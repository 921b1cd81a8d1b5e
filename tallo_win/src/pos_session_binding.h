#pragma once

namespace tallo_win {

// Registers the POS view of the signed-in session (user, company, store) over the user module's
// session, so the POS repositories and screens read the store the cashier chose.
void registerPosSession();

}  // namespace tallo_win
