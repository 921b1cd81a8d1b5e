#pragma once

#include <QString>

#include <variant>

namespace pos_module {

struct OnlinePaymentInitialEvent {
    bool operator==(const OnlinePaymentInitialEvent&) const = default;
};
// Sends the one request of this step: the create while no payment id is known, else a status read.
struct OnlinePaymentStatusRefresh {
    bool operator==(const OnlinePaymentStatusRefresh&) const = default;
};
// The payment is still open: read it again after the wait, or give up once the window has passed.
struct OnlinePaymentCheckRefreshEvent {
    bool operator==(const OnlinePaymentCheckRefreshEvent&) const = default;
};
// The cashier's decision, sent to the server once.
struct OnlinePaymentUploadStatusEvent {
    bool isPaid = false;
    QString toString() const {
        return QStringLiteral("OnlinePaymentUploadStatusEvent(isPaid: %1)").arg(isPaid ? "true" : "false");
    }
    bool operator==(const OnlinePaymentUploadStatusEvent&) const = default;
};

using OnlinePaymentEvent = std::variant<OnlinePaymentInitialEvent, OnlinePaymentStatusRefresh,
                                        OnlinePaymentCheckRefreshEvent, OnlinePaymentUploadStatusEvent>;

}  // namespace pos_module
