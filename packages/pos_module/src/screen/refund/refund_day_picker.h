#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

namespace pos_module {

// The calendar of a refund's day: one day from firstDay to lastDay, opened on the current one; none
// when it is closed.
QCoro::Task<std::optional<QDate>> pickRefundDay(QPointer<QWidget> context, QDate current,
                                                std::optional<QDate> firstDay, QDate lastDay);

// Where the store's financial period starts; none without a session.
std::optional<std::string> sessionFinancialStart();

}  // namespace pos_module
