#pragma once

namespace erp_module {

// On EventHub: the payment receipt list is out of date; an open list reloads.
struct ReceivePaymentListRefreshEvent {
    bool operator==(const ReceivePaymentListRefreshEvent&) const = default;
};

}  // namespace erp_module
