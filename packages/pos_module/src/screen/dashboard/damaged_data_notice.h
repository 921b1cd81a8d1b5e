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
    // Its body rebuilt from what reads: whether it may be sent once the cashier confirms it, else
    // why not ("lines", "payments", "identity", "shape"; empty when the worker did not judge it),
    // and the parts left out ("line 3: data").
    int64_t rowId = 0;
    bool sendable = false;
    QString refusal;
    QStringList missing;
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

// The question the cashier answers before a damaged sale that can be sent is sent: what was read of
// it and what was left out.
QString damagedSaleSendQuestion(const UnsentDamagedSale& sale);

// Answers whether the cashier confirmed the question.
using DamagedSaleConfirm = std::function<QCoro::Task<bool>(QString)>;

// Asks the sync worker once whether a damaged sales database was set aside or waiting sales can't
// be read; when so, the cashier is told (`show`, the common dialog when empty) and it is logged.
// Then each damaged sale that can be sent is offered (`confirm`; the common dialog with Cancel when
// both are empty, none asked when only `show` is given): a confirmed one waits for the upload, and
// the cashier is told so (or why not).
QCoro::Task<> tellDamagedSalesData(std::function<void(QString)> show = {}, DamagedSaleConfirm confirm = {});

}  // namespace pos_module
