#pragma once

class QWidget;

namespace erp_module {

// The ERP screens' divider: a 1 px line in the divider grey across its row.
QWidget* erpDivider();

}  // namespace erp_module
