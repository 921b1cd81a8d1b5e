#pragma once

#include <QString>

namespace erp_module {

// Asks the ERP dashboard on EventHub to show the tab of this title (in the current language).
struct DashboardTabChangedEvent {
    QString title;
};

}  // namespace erp_module
