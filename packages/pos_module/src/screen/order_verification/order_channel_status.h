#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

class QLabel;

namespace pos_module {

// The states of a channel order; the code is what the server sends as "orderStatus".
enum class OrderChannelStatus { all, pendingVerification, voided, completed };

// 1, 2 and 3; any other code reads as `all`.
OrderChannelStatus orderChannelStatusFromCode(std::optional<int64_t> code);
// None for `all`: no status filter.
std::optional<int64_t> orderChannelStatusCode(OrderChannelStatus status);
QString orderChannelStatusLabel(OrderChannelStatus status);
// None for `all`: the default text colour and no pill.
std::optional<QColor> orderChannelStatusTextColor(OrderChannelStatus status);
std::optional<QColor> orderChannelStatusBackgroundColor(OrderChannelStatus status);
// The rounded pill of a status: its label on one line in its colours, the label as tooltip.
QLabel* orderChannelStatusPill(OrderChannelStatus status);

}  // namespace pos_module
