#pragma once

#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace pos_module {

// The first state: the payment is being created or followed.
struct OnlinePaymentWaiting {
    bool operator==(const OnlinePaymentWaiting&) const = default;
};
struct OnlinePaymentStatusSuccessful {
    PAVU_STATE(OnlinePaymentStatusSuccessful);
    PAVU_FIELD(std::optional<std::string>, paymentIdentifier);
    QString toString() const;
};
struct OnlinePaymentStatusFailed {
    bool operator==(const OnlinePaymentStatusFailed&) const = default;
};
// The outcome is unknown: the cashier decides with "Paid" or "Unpaid".
struct OnlinePaymentToBeConfirm {
    bool operator==(const OnlinePaymentToBeConfirm&) const = default;
};

using OnlinePaymentState = std::variant<OnlinePaymentWaiting, OnlinePaymentStatusSuccessful,
                                        OnlinePaymentStatusFailed, OnlinePaymentToBeConfirm>;

// What the dialog answers its opener.
struct OnlinePaymentSuccessful {
    std::optional<std::string> paymentIdentifier;
    bool operator==(const OnlinePaymentSuccessful&) const = default;
};
struct OnlinePaymentManualPaid {
    std::string tradeNo;  // the transaction number the cashier typed
    bool operator==(const OnlinePaymentManualPaid&) const = default;
};
struct OnlinePaymentManualUnPaid {
    bool operator==(const OnlinePaymentManualUnPaid&) const = default;
};
struct OnlinePaymentFailed {
    bool operator==(const OnlinePaymentFailed&) const = default;
};

using OnlinePaymentResult = std::variant<OnlinePaymentSuccessful, OnlinePaymentManualPaid,
                                         OnlinePaymentManualUnPaid, OnlinePaymentFailed>;

// Where a dialog picks up a payment of a sale that was interrupted (the checkout's crash safety).
struct OnlinePaymentKnownId {
    int64_t id = 0;
    bool operator==(const OnlinePaymentKnownId&) const = default;
};
// The process ended while the create was on its way: whether a payment exists is unknown.
struct OnlinePaymentCreatedIdUnknown {
    bool operator==(const OnlinePaymentCreatedIdUnknown&) const = default;
};
using OnlinePaymentResume = std::variant<OnlinePaymentKnownId, OnlinePaymentCreatedIdUnknown>;

}  // namespace pos_module
