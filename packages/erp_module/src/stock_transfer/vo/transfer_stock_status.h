#pragma once

// What screens show of a transfer's state (the states and their codes are TransferStockStatus
// with transferStockStatusOf and transferStockStatusCode, transfer_stock_record_entity.h).

#include "erp_module/src/entity/transfer_stock_record_entity.h"

#include <QColor>
#include <QString>

#include <optional>

namespace erp_module {

// The state's label in the current locale; empty for noStatus (nothing is shown).
QString transferStockStatusLabel(TransferStockStatus status);
// The fixed colour of the state's label; none for noStatus.
std::optional<QColor> transferStockStatusColor(TransferStockStatus status);

}  // namespace erp_module
