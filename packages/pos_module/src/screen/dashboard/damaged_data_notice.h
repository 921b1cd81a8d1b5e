#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>

namespace pos_module {

// What a damaged sales database set aside at start-up kept, as the sync worker tells it.
struct DamagedSalesData {
    QString aside;  // where the damaged file lies, for the shop's support
    int64_t kept = 0;
    int64_t unreadable = 0;
    bool nothingRead = false;
};

// The cashier's words for it, in the current language.
QString damagedSalesDataText(const DamagedSalesData& damaged);

// Asks the sync worker once whether a damaged sales database was set aside; when one was, the
// cashier is told (`show`, the common dialog when empty) and it is logged.
QCoro::Task<> tellDamagedSalesData(std::function<void(QString)> show = {});

}  // namespace pos_module
