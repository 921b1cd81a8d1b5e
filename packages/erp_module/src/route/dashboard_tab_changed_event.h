#pragma once

#include <QString>

namespace erp_module {

// Asks the ERP dashboard on EventHub for the tab of that title (the localised destination title,
// as S gives it: S().customers_t()); no tab of that title, nothing happens.
struct DashboardTabChangedEvent {
    QString title;
};

}  // namespace erp_module
