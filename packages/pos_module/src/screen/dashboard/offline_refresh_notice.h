#pragma once

#include "pos_module/src/manager/offline_package/local_package_info.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace pos_module {

// The cashier's words for a refresh of the offline data that a kill cut short during its copy.
QString interruptedOfflineRefreshText();

// Asks the sync worker once to free what refreshes of the offline data killed during their copy
// left beside the databases; when one kept the data from before, the cashier is told (`show`, the
// common dialog when empty).
QCoro::Task<> tellInterruptedOfflineRefresh(std::function<void(QString)> show = {},
                                            OfflinePackageFolders folders = {});

}  // namespace pos_module
