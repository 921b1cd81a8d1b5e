#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace pos_module {

// What the cashier is told as the dashboard starts: through `show` when given (tests, another
// surface), else in the common dialog, awaited until it closes.
QCoro::Task<> tellAtStart(QString text, std::function<void(QString)> show);

}  // namespace pos_module
