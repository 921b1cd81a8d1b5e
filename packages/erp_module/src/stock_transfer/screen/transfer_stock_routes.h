#pragma once

// The routes of the transfer list: the list itself and the editor it opens for a new order
// (pushed by name without arguments; the editor's page declares its row).

namespace erp_module {

inline constexpr const char* kTransferStockRouteName = "TransferStockRoute";
inline constexpr const char* kTransferStockCreateRouteName = "TransferStockCreateRoute";

}  // namespace erp_module
