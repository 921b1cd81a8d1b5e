#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace pos_module {

// The status of a POS order; the server codes are 1, 2 and 3.
enum class OrderStatus { unfinished, completed, canceled };
// The payment status of a POS order; the server codes are 1 and 2.
enum class OrderPaymentStatus { partiallyPaid, paid };

// Text and fill colours of an order's status chip.
QColor orderStatusColor(OrderStatus status);
QColor orderStatusBackgroundColor(OrderStatus status);

// "Partially Paid" for 1, "Paid" for 2, "--" for any other code and none.
QString orderPaymentStatusLabel(std::optional<int> code);

}  // namespace pos_module
