#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace pos_module {

// A waiting sale whose stored row no longer reads, so it is not sent: what the row still tells.
struct UnsentDamagedSale {
    QString number;
    QString time;    // empty when the row does not tell
    QString amount;  // likewise
    // what of its body still reads, for the cashier to check the sale by: its goods lines ("2 × Tea")
    // and payments ("Cash 57.00"), each list up to its first damaged element
    QStringList lines;
    bool linesWhole = false;
    QStringList payments;
    bool paymentsWhole = false;
    bool operator==(const UnsentDamagedSale&) const = default;
};

// What a damaged sales database set aside at start-up kept, and the waiting sales whose rows no
// longer read, as the sync worker tells them.
struct DamagedSalesData {
    QString aside;  // where the damaged file lies, for the shop's support; empty: nothing set aside
    int64_t kept = 0;
    int64_t unreadable = 0;
    bool nothingRead = false;
    std::vector<UnsentDamagedSale> unsent;
};

// The cashier's words for it, in the current language: the set-aside file, then the sales not sent,
// each named by its number with its time and amount where its row tells them.
QString damagedSalesDataText(const DamagedSalesData& damaged);

// Asks the sync worker once whether a damaged sales database was set aside or waiting sales can't
// be read; when so, the cashier is told (`show`, the common dialog when empty) and it is logged.
QCoro::Task<> tellDamagedSalesData(std::function<void(QString)> show = {});

}  // namespace pos_module
