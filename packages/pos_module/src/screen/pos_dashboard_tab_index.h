#pragma once

// Screens that switch the dashboard to another tab ask for its index here; the dashboard bloc
// answers (defined beside it), so a screen needs no include of the dashboard.
namespace pos_module {

// Index of the store-operations tab of the registered dashboard bloc; -1 when none is registered.
int posStoreOperationsTabIndex();
// Index of the refund tab of the registered dashboard bloc; -1 when none is registered.
int posRefundTabIndex();

}  // namespace pos_module
